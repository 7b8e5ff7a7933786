#include "cli/json.h"

#include "core/text.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace periodix::cli {

namespace {

// A value as QJsonDocument writes it, taken out of the one-element array it writes. QJsonDocument
// escapes the control characters below 32; the others that would act on a terminal (DEL, C1
// controls, direction marks, line separators) are escaped here, as JSON allows for any character,
// so that a name from a crafted file reaches a terminal as text.
QByteArray written(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    const QByteArray text = array.mid(1, array.size() - 2);
    if (!std::any_of(text.begin(), text.end(), [](char c) { return c == 0x7F || c < 0; }))
        return text;
    QString escaped;
    for (const QChar c : QString::fromUtf8(text))
        escaped += actsOnTerminal(c.unicode())
                       ? QStringLiteral("\\u") +
                             QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')
                       : QString(c);
    return escaped.toUtf8();
}

} // namespace

JsonObject& JsonObject::add(const QString& key, const QJsonValue& value) {
    member(key) += written(value);
    return *this;
}

JsonObject& JsonObject::add(const QString& key, const JsonObject& object) {
    member(key) += object.text();
    return *this;
}

JsonObject& JsonObject::add(const QString& key, const QList<JsonObject>& array) {
    QByteArray& out = member(key);
    out += '[';
    for (qsizetype i = 0; i < array.size(); ++i)
        out += (i > 0 ? "," : "") + array[i].text();
    out += ']';
    return *this;
}

QByteArray& JsonObject::member(const QString& key) {
    if (!members_.isEmpty())
        members_ += ',';
    members_ += written(key) + ':';
    return members_;
}

QByteArray JsonObject::text() const {
    return '{' + members_ + '}';
}

} // namespace periodix::cli
