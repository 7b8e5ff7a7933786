#pragma once
// The one exception type of the program: a message for the user, shown by the application's
// error display when it leaves an event handler.

#include <QString>
#include <stdexcept>

namespace periodix {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace periodix
