#pragma once
// The one way the core says that something could not be done: a Result holds either the value
// asked for or a Problem, a message for the user with its cause. The caller must look at it.
// (The windows turn a problem into an exception at their edge, where their handlers expect one;
// the command line turns its cause into an exit status.)

#include <QString>
#include <cassert>
#include <utility>
#include <variant>

namespace periodix {

struct Problem {
    enum class Cause {
        Invalid,         // the input is wrong: a bad date or line, a damaged file
        Missing,         // there is nothing by that name
        NotAFile,        // a folder, named pipe, device or socket, or a link that leads nowhere
        TooLarge,        // more than the reader takes
        Unreadable,      // there, but it cannot be read (permission, an input/output error)
        Unwritable,      // it cannot be written (permission, a full disk)
        Full,            // the holiday list has no room
        InUse,           // another copy of the program holds the folder
        HeldByOtherUser, // another user's program holds the folder, or their lock is left in it
        Cancelled,       // the user chose not to go on
        NoMemory,        // the memory or the threads the work needs could not be had
    };
    Cause cause = Cause::Invalid;
    // A sentence (or the end of one, where the caller says so) for the user.
    QString message;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Problem problem) : state_(std::move(problem)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        assert(ok());
        return std::get<0>(state_);
    }
    T& value() & {
        assert(ok());
        return std::get<0>(state_);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(state_));
    }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const Problem& problem() const {
        assert(!ok());
        return std::get<1>(state_);
    }
    const QString& message() const { return problem().message; }
    Problem::Cause cause() const { return problem().cause; }

private:
    std::variant<T, Problem> state_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Problem problem) : problem_(std::move(problem)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }

    const Problem& problem() const {
        assert(!ok_);
        return problem_;
    }
    const QString& message() const { return problem().message; }
    Problem::Cause cause() const { return problem().cause; }

private:
    Problem problem_;
    bool ok_ = true;
};

inline Problem problem(Problem::Cause cause, QString message) {
    return Problem{cause, std::move(message)};
}

} // namespace periodix
