#pragma once
// The language of the windows: the program's own translations (share/periodix/translations) and
// Qt's for its dialogs and buttons, in the first of the user's languages the program is
// translated into. The program's texts are written in English, so English anywhere before that
// language, or the C locale, keeps every text as written. The command line never loads them:
// its results and messages stay as written.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <vector>

namespace periodix {

// Folders that may hold the program's translations, best first: the installation's
// (share/periodix/translations beside its bin folder), then the program's own folder's (a build).
QStringList translationFolders();

struct Translations {
    // The language chosen, as "de" or "ja"; empty for the texts as written.
    QString language;
    // Installed in the application object while they live.
    std::vector<std::unique_ptr<QTranslator>> translators;
};

// The user's languages for messages, best first, as gettext reads them: the list in LANGUAGE
// ("xx:de"), else the locale of messages (LC_ALL, else LC_MESSAGES, else LANG); none in the C
// locale, where LANGUAGE counts for nothing. Names as "de_AT", without codeset or modifier.
QStringList messageLanguages();

// Installs the translations for the first of `languages` ("de_AT", "ja") found in `folders`,
// with Qt's own for that language from Qt's translations folder where they are installed
// (qt6-translations-l10n). English (or C) before any of them keeps the texts as written; a
// language the system does not know is passed over. Needs the application object.
Translations installTranslations(const QStringList& languages, const QStringList& folders);
// The same for `locale`'s languages (QLocale::uiLanguages).
Translations installTranslations(const QLocale& locale, const QStringList& folders);

} // namespace periodix
