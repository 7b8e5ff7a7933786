#include "app/translations.h"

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

Translations installTranslations(const QLocale& locale, const QStringList& folders) {
    Translations installed;
    // In the order the user gave them: a language listed before any translated one (English
    // first of all) keeps the texts as written rather than giving way to a later one.
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return installed;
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

} // namespace periodix
