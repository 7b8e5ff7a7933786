#include "app/user_folder.h"

#include "core/data_folder.h"
#include "core/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace periodix {

namespace {

// The shipped texts are small; anything this large is not one of them.
constexpr qint64 kLargestText = 16 * 1024 * 1024;

QString sameFolder(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A text with every line break (CR LF, CR or LF) made LF: the About window writes its texts back
// with CR LF, an editor may write them with LF, and either is still the text shipped.
QByteArray withLineFeeds(QByteArray text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// A text as one source ships it: as written, and in every language it is translated into.
struct ShippedText {
    // Where it was found, and the problem met instead.
    QString source;
    QString problem;
    // The text as written (English), then its translations, each as in the file.
    QByteArray asWritten;
    QMap<QString, QByteArray> translations; // by language ("de")

    const QByteArray& in(const QString& language) const {
        const auto translated = translations.constFind(language);
        return translated == translations.cend() ? asWritten : *translated;
    }
    // Whether `text` is one of its versions, line breaks aside.
    bool isVersion(const QByteArray& text) const {
        const QByteArray plain = withLineFeeds(text);
        if (plain == withLineFeeds(asWritten))
            return true;
        return std::any_of(translations.cbegin(), translations.cend(),
                           [&](const QByteArray& t) { return plain == withLineFeeds(t); });
    }
};

// The translations of a text shipped as `name` are shipped beside it as NAME_LANGUAGE.SUFFIX:
// memo1_de.txt, memo1_ja.txt.
QString translationPrefix(const QString& name) {
    return QFileInfo(name).completeBaseName() + QLatin1Char('_');
}

// `name` from the first source holding it, with its translations from the same source. A
// translation that cannot be read is left out: the text as written stands in for it.
ShippedText findShipped(const QString& name, const QStringList& sources) {
    ShippedText shipped;
    for (const QString& source : sources) {
        const QString path = QDir(source).filePath(name);
        const Result<std::optional<QByteArray>> file = readWholeFile(path, kLargestText);
        if (file && !*file)
            continue;
        if (!file) {
            shipped.problem = QCoreApplication::translate("UserFolder", "Cannot read %1: %2")
                                  .arg(path, file.message());
            return shipped;
        }
        shipped.source = source;
        shipped.asWritten = **file;
        const QString prefix = translationPrefix(name);
        const QString suffix = QLatin1Char('.') + QFileInfo(name).suffix();
        const QStringList names = QDir(source).entryList({prefix + QLatin1Char('*') + suffix},
                                                         QDir::Files | QDir::Readable);
        for (const QString& translated : names) {
            const QString language =
                translated.mid(prefix.size(), translated.size() - prefix.size() - suffix.size());
            const Result<std::optional<QByteArray>> text =
                readWholeFile(QDir(source).filePath(translated), kLargestText);
            if (!language.isEmpty() && text && *text)
                shipped.translations.insert(language, **text);
        }
        return shipped;
    }
    shipped.problem =
        QCoreApplication::translate("UserFolder", "Cannot find %1 among the program's files in %2.")
            .arg(name, sources.join(QStringLiteral(", ")));
    return shipped;
}

// What `folder` holds as `name`, when it may be replaced by a shipped text: a regular file of
// its own (no link, which leads to a file someone put elsewhere on purpose) that can be read.
std::optional<QByteArray> replaceableText(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    const Result<std::optional<QByteArray>> text = readWholeFile(path, kLargestText);
    if (!text || !*text)
        return std::nullopt;
    return **text;
}

} // namespace

QStringList shippedTexts() {
    return {QStringLiteral("memo1.txt"), QStringLiteral("memo2.txt")};
}

QStringList shippedTextFolders() {
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders{sameFolder(program + QStringLiteral("/" PERIODIX_DATA_FROM_PROGRAM)),
                        sameFolder(program)};
    const QStringList system =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("periodix"),
                                  QStandardPaths::LocateDirectory);
    // The user's own folder shows up among them; it is the target, never a source.
    const QString own = sameFolder(dataFolder());
    for (const QString& folder : system) {
        const QString clean = sameFolder(folder);
        if (clean != own && !folders.contains(clean))
            folders << clean;
    }
    return folders;
}

QStringList copyShippedTexts(const QString& folder, const QStringList& sources,
                             const QString& language) {
    QStringList problems;
    for (const QString& name : shippedTexts()) {
        const QString target = QDir(folder).filePath(name);
        const QFileInfo there(target);
        const bool present = there.exists() || there.isSymLink();
        std::optional<QByteArray> current;
        if (present) {
            current = replaceableText(target);
            if (!current)
                continue;
        }
        const ShippedText shipped = findShipped(name, sources);
        if (!shipped.problem.isEmpty()) {
            // A text the folder holds needs no source: only a missing one is a problem.
            if (!present)
                problems << shipped.problem;
            continue;
        }
        const QByteArray& wanted = shipped.in(language);
        // The user's own text is kept; a shipped one already in the language is left as it is.
        if (current &&
            (!shipped.isVersion(*current) || withLineFeeds(*current) == withLineFeeds(wanted)))
            continue;
        if (const Result<void> written = writeFileAtomically(target, wanted); !written)
            problems << QCoreApplication::translate("UserFolder", "Cannot create file %1: %2")
                            .arg(target, written.message());
    }
    return problems;
}

FolderSetup prepareDataFolder(const QString& folder, const QStringList& sources,
                              const QString& language) {
    FolderSetup setup;
    if (const Result<void> made = makeFolder(folder); !made) {
        setup.problems << QCoreApplication::translate("UserFolder",
                                                      "Cannot create the folder %1: %2")
                              .arg(folder, made.message());
        return setup;
    }
    setup.usable = true;
    setup.problems = copyShippedTexts(folder, sources, language);
    return setup;
}

FolderSetup enterFolder(const QString& named) {
    const QString folder = named.isEmpty() ? dataFolder() : QDir(named).absolutePath();
    if (folder.isEmpty())
        return {false,
                {QCoreApplication::translate("UserFolder", "No folder for your data was found.")}};
    if (const Result<void> made = makeFolder(folder); !made)
        return {false,
                {QCoreApplication::translate("UserFolder", "Cannot create the folder %1: %2")
                     .arg(folder, made.message())}};
    if (!QDir::setCurrent(folder))
        return {false,
                {QCoreApplication::translate("UserFolder", "Cannot work in the folder %1.")
                     .arg(folder)}};
    return {true, {}};
}

} // namespace periodix
