#pragma once
// JSON output with its keys in a fixed order: scripts compare the command line's JSON byte for
// byte, and QJsonObject would sort the keys. Each value is written by QJsonDocument; only the
// order of the keys is ours.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace periodix::cli {

class JsonObject {
public:
    JsonObject& add(const QString& key, const QJsonValue& value);
    JsonObject& add(const QString& key, const JsonObject& object);
    JsonObject& add(const QString& key, const QList<JsonObject>& array);

    // Compact, as one line without its line break.
    QByteArray text() const;

private:
    // Starts the member `key`; its value follows.
    QByteArray& member(const QString& key);

    QByteArray members_;
};

} // namespace periodix::cli
