#include "holiday_source.h"

#include "holiday_file.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace periodix::cli {

namespace {

// No holiday file comes near this; a larger one is something else.
constexpr qint64 kLargestHolidayFile = 16 * 1024 * 1024;

} // namespace

QCommandLineOption holidaysFileOption() {
    return QCommandLineOption(QStringLiteral("holidays"),
                              QStringLiteral("The holiday file (default: holidays.dat in the "
                                             "current folder, when there is one)."),
                              QStringLiteral("file"));
}

QCommandLineOption noHolidaysOption() {
    return QCommandLineOption(QStringLiteral("no-holidays"),
                              QStringLiteral("Count with no holidays at all."));
}

std::optional<int> chooseHolidays(const Command& command, const QCommandLineParser& parser,
                                  bool noneAllowed, HolidaySource& source) {
    const bool none = noneAllowed && parser.isSet(QStringLiteral("no-holidays"));
    const bool given = parser.isSet(QStringLiteral("holidays"));
    if (none && given)
        return command.fail(kBadInput, QStringLiteral("--holidays and --no-holidays exclude "
                                                      "each other"));
    source = {};
    if (none)
        return std::nullopt;
    if (given) {
        source.path = parser.value(QStringLiteral("holidays"));
        source.given = true;
    } else {
        source.path = QString::fromLatin1(kHolidayFileName);
    }
    return std::nullopt;
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::optional<int> readHolidayList(const Command& command, const HolidaySource& source,
                                   HolidayTable& table) {
    table = HolidayTable{};
    if (source.path.isEmpty())
        return std::nullopt;
    const QFileInfo info(source.path);
    const QString shown = shownPath(source.path);
    if (!info.exists()) {
        if (!source.given)
            return std::nullopt;
        return command.fail(kBadInput,
                            QStringLiteral("there is no holiday file \"%1\"").arg(shown));
    }
    if (!info.isFile())
        return command.fail(kBadInput, QStringLiteral("\"%1\" is not a file").arg(shown));
    if (info.size() > kLargestHolidayFile)
        return command.fail(kBadInput,
                            QStringLiteral("\"%1\" is too large to be a holiday file").arg(shown));
    QFile file(source.path);
    if (!file.open(QIODevice::ReadOnly))
        return command.fail(kNotDone, QStringLiteral("cannot read the holidays from \"%1\": %2")
                                          .arg(shown, file.errorString()));
    const QByteArray bytes = file.read(kLargestHolidayFile + 1);
    if (file.error() != QFileDevice::NoError)
        return command.fail(kNotDone, QStringLiteral("cannot read the holidays from \"%1\": %2")
                                          .arg(shown, file.errorString()));

    HolidayDecodeResult decoded = decodeHolidays(bytes);
    if (!decoded.problem.isEmpty())
        return command.fail(kBadInput,
                            QStringLiteral("The holiday file \"%1\" is damaged: %2. It was left "
                                           "as it is.")
                                .arg(shown, decoded.problem));
    table = std::move(decoded.table);
    return std::nullopt;
}

} // namespace periodix::cli
