#include "app/translations.h"

#include "core/file_read.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace periodix {

namespace {

QString cleanFolder(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A translator for `name` in `language` from `folder`, installed; null where there is none.
std::unique_ptr<QTranslator> install(const QLocale& language, const QString& name,
                                     const QString& folder) {
    // Qt opens the file it picks as it finds it: a folder holding anything but files by those
    // names (a named pipe would leave the window waiting for a writer) is passed over.
    const QStringList candidates =
        QDir(folder).entryList({name + QStringLiteral("*.qm")}, QDir::AllEntries | QDir::System);
    for (const QString& candidate : candidates)
        if (!checkOrdinaryFile(QDir(folder).filePath(candidate)))
            return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(language, name, QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

QStringList translationFolders() {
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders{
        cleanFolder(program + QStringLiteral("/" PERIODIX_DATA_FROM_PROGRAM "/translations")),
        cleanFolder(program + QStringLiteral("/translations"))};
    folders.removeDuplicates();
    return folders;
}

QStringList messageLanguages() {
    // The locale of messages, from the first of LC_ALL, LC_MESSAGES and LANG that is set (read
    // from the environment, as Qt reads it, so that a locale the system has not generated still
    // names its language): in the C locale LANGUAGE counts for nothing.
    QByteArray locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = qgetenv(variable); !locale.isEmpty())
            break;
    if (locale.isEmpty() || locale == "C" || locale == "POSIX")
        return {};
    const QByteArray listed = qgetenv("LANGUAGE");
    QStringList languages;
    for (QByteArray name : (listed.isEmpty() ? locale : listed).split(':')) {
        // de_DE.UTF-8@euro: the language and country matter here.
        for (const char end : {'.', '@'})
            if (const qsizetype at = name.indexOf(end); at >= 0)
                name.truncate(at);
        if (!name.isEmpty())
            languages << QString::fromLatin1(name);
    }
    return languages;
}

Translations installTranslations(const QStringList& languages, const QStringList& folders) {
    Translations installed;
    // In the order the user gave them: a language listed before any translated one (English
    // first of all) keeps the texts as written rather than giving way to a later one; a language
    // unknown to the system is passed over, as gettext passes over one it has no texts for.
    for (const QString& name : languages) {
        const QLocale language(name);
        if (name == QLatin1String("C") || name == QLatin1String("POSIX") ||
            language.language() == QLocale::English)
            return installed;
        if (language.language() == QLocale::C)
            continue;
        for (const QString& folder : folders) {
            std::unique_ptr<QTranslator> own =
                install(language, QStringLiteral("periodix"), folder);
            if (!own)
                continue;
            installed.language = QLocale::languageToCode(language.language());
            installed.translators.push_back(std::move(own));
            // Qt's dialogs and standard buttons in the same language, where Qt's translations are
            // installed; without them those stay in English.
            if (std::unique_ptr<QTranslator> qt =
                    install(language, QStringLiteral("qtbase"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                installed.translators.push_back(std::move(qt));
            return installed;
        }
    }
    return installed;
}

Translations installTranslations(const QLocale& locale, const QStringList& folders) {
    return installTranslations(locale.uiLanguages(), folders);
}

} // namespace periodix
