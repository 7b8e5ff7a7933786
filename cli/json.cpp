#include "cli/json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace periodix::cli {

namespace {

// A value as QJsonDocument writes it, taken out of the one-element array it writes.
QByteArray written(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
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
