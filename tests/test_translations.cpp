// The windows in German and Japanese, and as written under English and the C locale: the
// captions, the messages made in the core, Qt's own dialogs, and the choice of language.

#include "app/translations.h"
#include "core/holiday_file.h"
#include "holidays/announcement.h"
#include "platform/bit_btn.h"
#include "platform/check_box.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/group_box.h"
#include "platform/label.h"
#include "platform/month_calendar.h"
#include "platform/string_grid.h"
#include "platform/up_down.h"
#include "ui_Unit3.h"
#include "window_fixture.h"
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

using namespace periodix::test;

namespace {

// The translation folder fixed at build time. The tests that run in this process hand it to
// installTranslations() themselves; only programFollowsTheSystemLocale() leaves the search to the
// built program.
const QString kTranslations = QStringLiteral(PERIODIX_TRANSLATIONS);

// The language a test row runs in: "de", "ja", or "en" for the texts as written.
periodix::Translations speak(const QString& language) {
    // Set before the early return for "en", because dates in messages follow the default locale
    // even when no translator is installed. cleanup() puts it back after the row.
    QLocale::setDefault(QLocale(language));
    if (language == QLatin1String("en"))
        return {};
    // Callers keep the result in a local declared before their WindowFixture. Locals are destroyed
    // in reverse order, so the translations outlive the fixture and its windows.
    periodix::Translations translations =
        periodix::installTranslations(QLocale(language), {kTranslations});
    // A missing translation would leave the windows in English and turn up later as many
    // misleading caption failures, so the run ends here instead. The QtTest macros return without
    // a value from the function they stand in, so they cannot be used in one that returns a
    // result.
    if (translations.language != language)
        qFatal("no translation for %s in %s", qPrintable(language), qPrintable(kTranslations));
    return translations;
}

// Finds a window by its object name, which is not the variable's name: AboutBox is found as
// "TAboutBox". The pointers are read and dereferenced at each call, so the fixture must have
// started the windows first.
QWidget* windowNamed(const QString& name) {
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3, AboutBox})
        if (window->objectName() == name)
            return window;
    qFatal("no window %s", qPrintable(name));
}

// "TForm1.CheckBox6" is a control, "TForm1" the window itself.
QObject* objectAt(const QString& path) {
    // "TForm1.CheckBox6" splits into two parts, the window and the control looked up inside it.
    // "TForm1" gives a single part and returns the window.
    const QStringList parts = path.split(QLatin1Char('.'));
    QWidget* window = windowNamed(parts.first());
    return parts.size() == 1 ? window : control<QObject>(window, parts.at(1));
}

// Every text a user sees or hears in a window, by where it is: captions, titles, tool tips,
// accessible names and descriptions, the grid's context menu and column titles. Texts without
// a letter (counts, dates, signs) are left out, and so are the memos' texts, which are the
// user's files.
QMap<QString, QString> textsOf(QWidget* window) {
    // Maps a place such as "TForm1.CheckBox6 text" to the text shown there. noEnglishLeft()
    // compares two such maps key by key, so a key must not depend on the language.
    QMap<QString, QString> texts;
    const auto add = [&texts](const QString& where, const QString& text) {
        // \p{L} matches a letter of any script, so "木曜日" is kept while "0" or "25.12.2026" is
        // dropped. The expression is static so that it is compiled once and not for each text.
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        if (text.contains(letter))
            texts.insert(where, text);
    };
    // findChildren() goes down through all levels but does not return the window itself, which is
    // put in front so that its own title and tool tip are read too.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Object names stay the same in every language, unlike captions, so they can tie an
        // English text to its translation.
        const QString where = window->objectName() + QLatin1Char('.') + widget->objectName();
        // The casts are tested one after another without else, so one widget can give several
        // texts. Classes derived from the Qt ones match as well.
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(where + QStringLiteral(" text"), label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(where + QStringLiteral(" text"), button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(where + QStringLiteral(" title"), group->title());
        // True for the prepended window and also for any child that is a window of its own, such
        // as a popup. Other widgets have no title that a user could see.
        if (widget->isWindow())
            add(where + QStringLiteral(" window title"), widget->windowTitle());
        add(where + QStringLiteral(" tool tip"), widget->toolTip());
        add(where + QStringLiteral(" accessible name"), widget->accessibleName());
        add(where + QStringLiteral(" accessible description"), widget->accessibleDescription());
        // Menu entries are keyed by position, so the entries must be in the same order in both
        // languages for the comparison to pair them rightly.
        const auto actions = widget->actions();
        for (qsizetype i = 0; i < actions.size(); ++i)
            add(where + QStringLiteral(" menu %1").arg(i), actions.at(i)->text());
        if (auto* grid = qobject_cast<TStringGrid*>(widget))
            for (int column = 0; column < grid->colCount(); ++column)
                add(where + QStringLiteral(" column %1").arg(column),
                    grid->model()->headerData(column, Qt::Horizontal).toString());
    }
    return texts;
}

// Joins the maps of the four windows. Each key starts with its window's object name, so controls
// of the same name, such as BitBtn1 in TForm2 and TForm3, do not overwrite one another.
QMap<QString, QString> textsOfEveryWindow() {
    QMap<QString, QString> texts;
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3, AboutBox})
        texts.insert(textsOf(window));
    return texts;
}

// The windows as a user meets them: counts shown, the offset row used once, the calendars'
// parts named.
void startWindows(WindowFixture& fixture) {
    // The controls used below exist only once the fixture has started. noEnglishLeft() runs this
    // same sequence in both languages, so that any difference between the two maps comes from the
    // language and not from the state of the windows.
    fixture.start();
    control<TEdit>("Edit3")->setText(QStringLiteral("5"));
    control<TDateTimePicker>("DateTimePicker1")->setDate(QDate(2026, 12, 1));
    // Showing a window makes Qt polish and lay it out, and hiding it again leaves no extra window
    // open while the texts are read.
    for (TForm* form : std::initializer_list<TForm*>{Form2, Form3, AboutBox}) {
        form->show();
        form->hide();
    }
}

} // namespace

// Qt Test calls each test slot once for every row that the slot of the same name ending in _data
// adds. The tests that need windows build their own WindowFixture for each row, so no row sees the
// list or the messages of another.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void languageChosen_data();
    void languageChosen();
    void captions_data();
    void captions();
    void noEnglishLeft_data();
    void noEnglishLeft();
    void coreMessages_data();
    void coreMessages();
    void listChangesInTheLanguage_data();
    void listChangesInTheLanguage();
    void qtDialogs_data();
    void qtDialogs();
    void programFollowsTheSystemLocale_data();
    void programFollowsTheSystemLocale();
};

// Qt Test calls this after every row, even when a failed check has left the test function early.
// That is why the locale is reset here and not at the end of each test.
void TestTranslations::cleanup() {
    // noEnglishLeft() reads its English texts before it calls speak(), so it depends on the
    // default locale being English again after a German or Japanese row.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    restoreWindowState();
}

// The language column holds what installTranslations() should report: the bare code without the
// country, or an empty string when the texts stay as written. English locales expect the empty
// string, not "en".
void TestTranslations::languageChosen_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("language");
    const QStringList built{kTranslations};
    QTest::newRow("de_DE") << "de_DE" << built << "de";
    QTest::newRow("de_AT, German of another country") << "de_AT" << built << "de";
    QTest::newRow("ja_JP") << "ja_JP" << built << "ja";
    QTest::newRow("en_US") << "en_US" << built << "";
    QTest::newRow("en_GB") << "en_GB" << built << "";
    QTest::newRow("C") << "C" << built << "";
    QTest::newRow("fr_FR, not translated") << "fr_FR" << built << "";
    // The folders are candidates in order. A first folder that does not exist must not end the
    // search, so Japanese is still found in the second.
    QTest::newRow("the installation's folder missing")
        << "ja_JP"
        << QStringList{QStringLiteral("/nonexistent/periodix/translations"), kTranslations} << "ja";
    QTest::newRow("no folder holds any") << "de_DE" << QStringList{"/nonexistent"} << "";
}

// Checks the choice in three ways: the language reported, the number of translators held, and a
// real lookup through the application.
void TestTranslations::languageChosen() {
    QFETCH(QString, locale);
    QFETCH(QStringList, folders);
    QFETCH(QString, language);
    const periodix::Translations translations =
        periodix::installTranslations(QLocale(locale), folders);
    QCOMPARE(translations.language, language);
    // The program's own and Qt's (qt6-translations-l10n), or none at all.
    QCOMPARE(translations.translators.size(), language.isEmpty() ? 0u : 2u);
    // translate() returns the source text when no installed translator knows it. "Mittwoch"
    // therefore proves that the translator is installed and not merely loaded, and "Wednesday" in
    // a row after the German and Japanese ones proves that theirs are gone.
    QCOMPARE(QCoreApplication::translate("TForm1", "Wednesday"),
             language == QLatin1String("de")   ? QStringLiteral("Mittwoch")
             : language == QLatin1String("ja") ? QStringLiteral("水曜日")
                                               : QStringLiteral("Wednesday"));
}

void TestTranslations::captions_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");
    // Names each row after its language, object and property, for example "de TForm1.CheckBox6
    // text", so a failure says which caption is wrong. The first three are plain ASCII; the text
    // is a QString because it may hold umlauts or Japanese.
    const auto row = [](const char* language, const char* object, const char* property,
                        const QString& text) {
        QTest::addRow("%s %s %s", language, object, property)
            << QString::fromLatin1(language) << QString::fromLatin1(object) << QByteArray(property)
            << text;
    };
    // Taken from the build's own definition, so the rows for the home page button follow when the
    // address changes.
    const QString home = QStringLiteral(PERIODIX_HOME_PAGE);
    // As written: the English of the layouts and the code, word for word.
    row("en", "TForm1", "windowTitle", "Periodix 1.1");
    row("en", "TForm1.GroupBox2", "title", "this period includes with:");
    row("en", "TForm1.CheckBox6", "text", "Thursday");
    row("en", "TForm1.BitBtn4", "text", "Cancel");
    row("en", "TForm1.BitBtn3", "toolTip", "To input list of annual holidays");
    // The space at the end is part of the expected text, as is the one at the start of " Add
    // holiday in list" below. The comparison is exact, so trimming either would fail the row.
    row("en", "TForm1.Edit1", "toolTip", "Click here for entering an amount of days ");
    row("en", "TForm1.CheckBox9", "accessibleDescription", "Sundays counted: 0");
    row("en", "TForm2", "windowTitle", "Holidays");
    row("en", "TForm2.BitBtn2", "text", " Add holiday in list");
    row("en", "TForm2.BitBtn1", "text", "Close");
    row("en", "TForm2.BitBtn1", "accessibleName", "Close");
    row("en", "TForm3.Label1", "text", "Enter name of holiday below");
    row("en", "TForm3.BitBtn1", "text", "OK");
    row("en", "TAboutBox.BitBtn2", "text", "Home page: " + home);
    row("en", "TAboutBox.Version", "text", "Version: 1.0 May 2001");
    // German.
    row("de", "TForm1", "windowTitle", "Periodix 1.1");
    row("de", "TForm1.GroupBox2", "title", "Dieser Zeitraum umfasst:");
    // The boxes are narrow: their captions are the short names, their accessible names the full.
    row("de", "TForm1.CheckBox6", "text", "Do.");
    row("de", "TForm1.CheckBox6", "accessibleName", "Donnerstag");
    row("de", "TForm1.BitBtn4", "text", "Abbrechen");
    row("de", "TForm1.BitBtn2", "text", "Info");
    row("de", "TForm1.BitBtn3", "toolTip", "Liste der jährlichen Feiertage eingeben");
    row("de", "TForm1.DateTimePicker1", "accessibleName", "Anfangsdatum des Zeitraums");
    row("de", "TForm1.CheckBox9", "accessibleDescription", "Gezählte Sonntage: 0");
    row("de", "TForm2", "windowTitle", "Feiertage");
    row("de", "TForm2.BitBtn3", "text", "Feiertag löschen");
    row("de", "TForm2.BitBtn1", "text", "Schließen");
    row("de", "TForm2.BitBtn1", "accessibleName", "Schließen");
    row("de", "TForm3", "windowTitle", "Feiertag und Datum angeben");
    row("de", "TForm3.Label1", "text", "Name des Feiertags:");
    row("de", "TAboutBox.BitBtn2", "text", "Homepage: " + home);
    row("de", "TAboutBox.GroupBox2", "title", "Nutzungsbedingungen");
    // Japanese.
    row("ja", "TForm1", "windowTitle", "Periodix 1.1");
    row("ja", "TForm1.GroupBox2", "title", "この期間に含めるもの:");
    row("ja", "TForm1.CheckBox6", "text", "木曜日");
    row("ja", "TForm1.BitBtn4", "text", "キャンセル");
    row("ja", "TForm1.BitBtn3", "text", "祝日一覧");
    row("ja", "TForm1.Edit3", "accessibleName", "ずらす日数");
    row("ja", "TForm1.CheckBox10", "accessibleDescription", "該当した祝日: 0");
    row("ja", "TForm2.Label1", "text",
        "注意: このプログラムでは年を考慮しません。今年入力した祝日の日付は翌年以降にも適用され、"
        "前年以前にも同じ祝日があったものとみなします。");
    row("ja", "TForm2.BitBtn1", "text", "閉じる");
    row("ja", "TForm2.BitBtn1", "accessibleName", "閉じる");
    row("ja", "TForm3.BitBtn1", "text", "OK");
    row("ja", "TForm3.MonthCalendar1", "accessibleName", "祝日の日付");
    row("ja", "TAboutBox", "windowTitle", "バージョン情報");
    row("ja", "TAboutBox.BitBtn3", "text", "連絡先: " + QStringLiteral(PERIODIX_CONTACT));
}

void TestTranslations::captions() {
    QFETCH(QString, language);
    QFETCH(QString, object);
    QFETCH(QByteArray, property);
    QFETCH(QString, text);
    // The language comes before the fixture, so that the windows start with the translators
    // already installed.
    const periodix::Translations translations = speak(language);
    WindowFixture fixture;
    fixture.start();
    // Reads the property by name through Qt's meta-object system, so one test serves titles,
    // captions, tool tips and accessible texts. An unknown property gives an invalid QVariant and
    // thus an empty string, so a misspelt name fails the row.
    QCOMPARE(objectAt(object)->property(property.constData()).toString(), text);
    // The parts Qt builds a control from are named in the same language.
    auto* upDown = control<TUpDown>("UpDown1");
    // The two arrow buttons are told apart only by their order among the children: the one that
    // increases is expected first, the one that decreases second.
    const QStringList arrows{upDown->findChildren<QToolButton*>().at(0)->accessibleName(),
                             upDown->findChildren<QToolButton*>().at(1)->accessibleName()};
    const QStringList named = language == QLatin1String("de") ? QStringList{"Erhöhen", "Verringern"}
                              : language == QLatin1String("ja")
                                  ? QStringList{"増やす", "減らす"}
                                  : QStringList{"Increase", "Decrease"};
    QCOMPARE(arrows, named);
}

void TestTranslations::noEnglishLeft_data() {
    QTest::addColumn<QString>("language");
    // Words that are the same in both languages.
    QTest::addColumn<QStringList>("same");
    // The addresses contain letters, so textsOf() collects them, yet they are equal in every
    // language and have to be excused.
    const QStringList addresses{PERIODIX_HOME_PAGE, PERIODIX_CONTACT};
    // German months of the calendar's month menu included.
    QTest::newRow("de") << "de" << addresses + QStringList{"Periodix 1.1", "OK",      "Links",
                                                           "plus",         "April",   "August",
                                                           "September",    "November"};
    QTest::newRow("ja") << "ja" << addresses + QStringList{"Periodix 1.1", "OK"};
}

// Reads all texts twice, in English and in the row's language, and lists each place whose text has
// vanished or stayed the same. A new control with an untranslated caption is caught here without a
// row of its own, if startWindows() brings it up.
void TestTranslations::noEnglishLeft() {
    QFETCH(QString, language);
    QFETCH(QStringList, same);
    QMap<QString, QString> english;
    {
        // The inner scope destroys the English fixture before speak() changes the language and
        // before the second fixture starts. Only the map of strings outlives it.
        WindowFixture fixture;
        startWindows(fixture);
        english = textsOfEveryWindow();
    }
    // Guards the loop below, which would find nothing wrong in an empty or nearly empty map and
    // let the test pass without having compared anything.
    QVERIFY(english.size() > 80);
    const periodix::Translations translations = speak(language);
    WindowFixture fixture;
    startWindows(fixture);
    const QMap<QString, QString> translated = textsOfEveryWindow();
    QStringList left;
    // Goes by the English keys, so a text found only in the translated windows is not reported.
    // For German, "Thursday" against "Do." passes, "OK" against "OK" passes because the row
    // excuses it, and any other equal pair is listed.
    for (auto text = english.cbegin(); text != english.cend(); ++text) {
        if (!translated.contains(text.key()))
            left << text.key() + QStringLiteral(": gone");
        else if (translated.value(text.key()) == text.value() && !same.contains(text.value()))
            left << text.key() + QStringLiteral(": ") + text.value();
    }
    // All findings are joined into one message, one to a line, so a single run shows everything
    // still to be translated.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
}

void TestTranslations::coreMessages_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    // Two valid holidays, so the messages need their plural: "2 holidays", "2 Feiertage". The
    // calendar below imports only one and asks for the singular: "1 holiday", "1 Feiertag".
    const QByteArray good = "date,name\n2026-12-25,Christmas\n2026-01-01,New Year\n";
    const QByteArray badMonth = "date,name\n2026-13-01,Nothing\n";
    // Two events: the first has a plain date and is imported, the second has a time of day and is
    // skipped. Hence "Imported 1" and "Skipped 1" in one message.
    const QByteArray timed = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261003\r\n"
                             "SUMMARY:Unity\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\n"
                             "DTSTART:20261004T100000Z\r\nSUMMARY:Meeting\r\nEND:VEVENT\r\n"
                             "END:VCALENDAR\r\n";
    QTest::newRow("en imported") << "en"
                                 << "public.csv" << good
                                 << "Imported 2 holidays from \"public.csv\": 2 added, 0 renamed.";
    QTest::newRow("de imported") << "de"
                                 << "public.csv" << good
                                 << "2 Feiertage aus „public.csv“ importiert: 2 hinzugefügt, "
                                    "0 umbenannt.";
    QTest::newRow("ja imported") << "ja"
                                 << "public.csv" << good
                                 << "「public.csv」から祝日 2 件をインポートしました: 追加 2 件、"
                                    "名前の変更 0 件。";
    QTest::newRow("en bad date")
        << "en"
        << "bad.csv" << badMonth
        << "Cannot import \"bad.csv\": line 2: the date \"2026-13-01\": the month is 13; months "
           "run from 01 to 12. Nothing was imported.";
    QTest::newRow("de bad date")
        << "de"
        << "bad.csv" << badMonth
        << "„bad.csv“ kann nicht importiert werden: Zeile 2: das Datum „2026-13-01“: der Monat "
           "ist 13; Monate reichen von 01 bis 12. Es wurde nichts importiert.";
    QTest::newRow("ja bad date")
        << "ja"
        << "bad.csv" << badMonth
        << "「bad.csv」をインポートできません: 2 行目: 日付「2026-13-01」: "
           "月が 13 です。月は 01 から 12 までです。何もインポートしていま"
           "せん。";
    QTest::newRow("en skipped") << "en"
                                << "timed.ics" << timed
                                << "Imported 1 holiday from \"timed.ics\": 1 added, 0 renamed. "
                                   "Skipped 1 timed event.";
    QTest::newRow("de skipped") << "de"
                                << "timed.ics" << timed
                                << "1 Feiertag aus „timed.ics“ importiert: 1 hinzugefügt, 0 "
                                   "umbenannt. Übersprungen: 1 Termin mit Uhrzeit.";
    QTest::newRow("ja skipped") << "ja"
                                << "timed.ics" << timed
                                << "「timed.ics」から祝日 1 件をインポートしました: 追加 1 件、"
                                   "名前の変更 0 件。時刻付きのイベント 1 件は読み飛ばしました。";
}

void TestTranslations::coreMessages() {
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    const periodix::Translations translations = speak(language);
    WindowFixture fixture;
    fixture.start();
    fixture.write(file, contents);
    // Called directly with a path, so no file dialog has to be driven. The file must have been
    // written to the fixture's folder before.
    Form2->ImportHolidays(fixture.path(file));
    // Compares the whole list, so a second message, or none at all, fails as well as a wrong text.
    QCOMPARE(fixture.messages, QStringList{message});
}

void TestTranslations::listChangesInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("said"); // the menu's undo entry, then what screen readers hear
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("replace");
    // The holiday names are the user's own data and stay as entered in every row. Only the words,
    // the quotation marks and the date format change: 12/25/2026, 25.12.2026 or 2026/12/25.
    QTest::newRow("en") << "en"
                        << QStringList{"Undo delete \"Neujahr\"", "\"Neujahr\" deleted",
                                       "Undone: delete \"Neujahr\"",
                                       "\"Neujahr\" changed to \"Christmas\" on 12/25/2026"}
                        << "The list already holds \"Weihnachten\" (12/25/2027) on the same day "
                           "and month. Replace it with \"Christmas\"?"
                        << "Replace";
    QTest::newRow("de") << "de"
                        << QStringList{"Rückgängig: Löschen von „Neujahr“", "„Neujahr“ gelöscht",
                                       "Rückgängig gemacht: Löschen von „Neujahr“",
                                       "„Neujahr“ geändert in „Christmas“ am 25.12.2026"}
                        << "Die Liste enthält am selben Tag und Monat bereits „Weihnachten“ "
                           "(25.12.2027). Durch „Christmas“ ersetzen?"
                        << "Ersetzen";
    QTest::newRow("ja") << "ja"
                        << QStringList{"元に戻す: 「Neujahr」の削除", "「Neujahr」を削除しました",
                                       "元に戻しました: 「Neujahr」の削除",
                                       "「Neujahr」を 2026/12/25 の「Christmas」に変更しました"}
                        << "一覧には同じ月日に「Weihnachten」（2027/12/25）がすでにあります。"
                           "「Christmas」で置き換えますか？"
                        << "置き換える";
}

// The undo entries, what screen readers are told of a change and the question before a
// holiday replaces another, in the windows' language with its dates.
void TestTranslations::listChangesInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, said);
    QFETCH(QString, question);
    QFETCH(QString, replace);
    const periodix::Translations translations = speak(language);
    WindowFixture fixture;
    fixture.start();
    // "Weihnachten" is on 25 December 2027 and the edit below picks 25 December 2026. The years
    // differ but day and month agree, which is what brings up the question.
    Form1->Holidays = holidayTable(holidayList({{day(2027, 1, 1), "Neujahr"},
                                                {day(2027, 5, 1), "Maifeiertag"},
                                                {day(2027, 12, 25), "Weihnachten"}}));
    Form2->show();
    auto* grid = control<TStringGrid>(Form2, "StringGrid1");
    const auto* note = Form2->findChild<Announcement*>();
    QVERIFY(note);
    // Row 0 holds "Neujahr", the earliest date. The delete action works on the current row, so it
    // has to be set first.
    grid->setCurrentIndex(grid->model()->index(0, 0));

    QStringList heard;
    control<QAction>(Form2, "DeleteAction")->trigger();
    // Each text is read right after its step, because the one note label carries every
    // announcement and the next step replaces it. The list thus fills in the order of the row's
    // "said" column.
    heard << control<QAction>(Form2, "UndoAction")->text() << note->text();
    control<QAction>(Form2, "UndoAction")->trigger();
    heard << note->text();

    // Has to exist before the edit starts, since the question comes up while the trigger() call
    // below has not yet returned. It is given the button's caption in the row's language, so an
    // untranslated button would not be matched.
    const BoxAnswer answer(replace);
    // The row is chosen again so that the edit works on "Neujahr" whatever row the undo left
    // current.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The first function opens the modal dialog and does not return until it closes; the second
    // fills it in and confirms while it is open.
    driveModal([] { control<QAction>(Form2, "EditAction")->trigger(); },
               [](QWidget*) {
                   Form3->ui->MonthCalendar1->setSelectedDate(QDate(2026, 12, 25));
                   Form3->ui->Edit1->setText(QStringLiteral("Christmas"));
                   Form3->ui->BitBtn1->click();
               });
    heard << note->text();
    QCOMPARE(heard, said);
    QCOMPARE(answer.text(), question);
    // Three holidays at the start, and three again after the undo. Editing "Neujahr" into
    // "Christmas" replaces "Weihnachten", which leaves "Christmas" and "Maifeiertag".
    QCOMPARE(Form1->Holidays.HolidayCount, 2);
}

void TestTranslations::qtDialogs_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("en") << "en"
                        << "Import holidays"
                        << "Cancel";
    QTest::newRow("de") << "de"
                        << "Feiertage importieren"
                        << "Abbrechen";
    QTest::newRow("ja") << "ja"
                        << "祝日のインポート"
                        << "キャンセル";
}

void TestTranslations::qtDialogs() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, cancel);
    const periodix::Translations translations = speak(language);
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    // What to do with a calendar of several years, asked with Qt's buttons.
    QString shownTitle, shownCancel;
    // chooseImport() blocks in the dialog's own event loop, so the test cannot go on to look at
    // the dialog. The timer fires inside that loop and does the reading and closing.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up at the first ticks, or another window may be modal. Such a tick
        // does nothing and the next one, 10 ms later, tries again.
        if (!dialog || !dialog->isVisible() ||
            dialog->objectName() != QLatin1String("ImportChoiceDialog"))
            return;
        poll.stop();
        shownTitle = dialog->windowTitle();
        const auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // Qt may mark a shortcut letter with an ampersand, as in "&Cancel". It is removed so that
        // only the word is compared.
        shownCancel = buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
        // Closes the dialog and lets chooseImport() return; both texts are copied before that.
        dialog->reject();
    });
    poll.start(10);
    // A rejected dialog must count as no choice. The title checked next is the program's own text
    // while the Cancel caption is Qt's, so each row needs both translations in place.
    QVERIFY(!Form2->chooseImport(Form2, QStringLiteral("years.ics"), {2026, 2027}, 2026));
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownCancel, cancel);
}

void TestTranslations::programFollowsTheSystemLocale_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("languages"); // LANGUAGE, unset when null
    QTest::addColumn<QString>("notice");
    // The %1 stands for the full path of the damaged file, which is known only once the test has
    // made its temporary folder.
    const QString english =
        QStringLiteral("The holiday file \"%1\" is damaged: the file is empty.");
    const QString german =
        QStringLiteral("Die Feiertagsdatei „%1“ ist beschädigt: die Datei ist leer.");
    QTest::newRow("C") << "C" << QString() << english;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << QString() << english;
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << QString() << english;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << QString() << german;
    QTest::newRow("ja_JP.UTF-8") << "ja_JP.UTF-8" << QString()
                                 << "祝日ファイル「%1」が破損しています: ファイルが空です。";
    // LANGUAGE as gettext reads it: a list, languages without texts passed over, English a
    // language of its own, and nothing in the C locale.
    QTest::newRow("LANGUAGE German") << "en_US.UTF-8"
                                     << "de" << german;
    QTest::newRow("LANGUAGE unknown, then German") << "en_US.UTF-8"
                                                   << "xx:de" << german;
    // French has no texts and is passed over, and de_AT is served by the German ones, as in
    // languageChosen().
    QTest::newRow("LANGUAGE French, then German") << "en_US.UTF-8"
                                                  << "fr_FR:de_AT" << german;
    // English needs no translation but still counts as found, so the search ends there and does
    // not go on to German.
    QTest::newRow("LANGUAGE English, then German") << "en_US.UTF-8"
                                                   << "en:de" << english;
    QTest::newRow("LANGUAGE empty") << "de_DE.UTF-8"
                                    << "" << german;
    QTest::newRow("LANGUAGE in the C locale") << "C"
                                              << "de" << english;
}

void TestTranslations::programFollowsTheSystemLocale() {
    QFETCH(QString, lang);
    QFETCH(QString, languages);
    QFETCH(QString, notice);
    // The built program finds its translations beside it and speaks as LANG says: offscreen, its
    // messages go to standard error.
    QTemporaryDir dir;
    // Opening for writing creates the file and closing it at once leaves it with no bytes. The
    // program then has a notice to give at start, which shows its language without any window
    // being read.
    QFile damaged(dir.filePath(QStringLiteral("holidays.dat")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.close();
    // Starts empty instead of copying the test's own environment, because an LC_ALL or LANGUAGE
    // set there would override the row's LANG and change the result.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    // The home and runtime folders point into the temporary folder, so the program does not pick
    // up or change the files of the user who runs the tests.
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), lang);
    // Tests for null and not for empty, because a variable that is unset and one set to nothing
    // are separate cases with rows of their own.
    if (!languages.isNull())
        env.insert(QStringLiteral("LANGUAGE"), languages);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PERIODIX_PROGRAM),
                  {QStringLiteral("--folder"), dir.path(), QStringLiteral("--quit-after-start")});
    // Also false when the program could not be started, so a wrong path fails here and not in the
    // checks on its output.
    QVERIFY(program.waitForFinished(30000));
    // A damaged holiday file is reported, but the program still has to start and end normally.
    QCOMPARE(program.exitCode(), 0);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // Looks for the notice within the output, so other lines on standard error do no harm. On
    // failure the whole output is shown, which tells the language the program really used.
    QVERIFY2(err.contains(notice.arg(dir.filePath(QStringLiteral("holidays.dat")))),
             qPrintable(err));
}

PERIODIX_WINDOW_TEST_MAIN(TestTranslations)
#include "test_translations.moc"
