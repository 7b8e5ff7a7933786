#pragma once
// The holiday list window. It shows and edits the main window's holiday table (holidays 1 to
// HolidayCount, kept in order of month and day), gets each new holiday, and each correction of
// one, from the entry dialog, and writes the table to holidays.dat when it closes with changes
// and again when it is destroyed at shutdown, so that a crash later in the run loses nothing.
// Its one closing button is "Close": it keeps the list. Every change made while it is open
// (an addition, a deletion, a correction, an import) can be taken back and made again, one at a
// time. The list's context menu holds undo and redo, named after the change, the row's own
// commands, and imports holidays from an iCalendar or CSV file, or a file dropped on it, and
// exports them. "Calendars…" in the same menu lists the calendars kept in the folder, which count
// on their exact dates, and adds and removes them; a calendar of several years, imported or
// dropped, is offered first to be kept as one.

#include "core/holiday_list.h"
#include "holidays/calendar_dialogs.h"
#include "platform/forms.h"
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Announcement;
class QAction;
class QUndoStack;

namespace Ui {
class TForm2;
}

class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Takes the holidays as loaded at start-up as the ones saved.
    void FormCreate() override;
    void FormDestroy() override;
    void CommitData() override;
    // Writes the main window's holiday table to holidays.dat, replacing the file atomically.
    // A file that was there at start-up but could not be read is left as it is: the holidays are
    // then not saved, which is reported when the table holds changes not reported yet. Throws
    // periodix::Exception with the message for a failed save.
    void SaveHolidays();
    // Shows holiday k in grid row k - 1; rows beyond the holidays are left as they are.
    void GrRefresh();

    // Adds the holidays of an .ics or .csv file by the list's rules, all or none, and says what
    // was done.
    void ImportHolidays(const QString& path);
    // Writes the list to an .ics or .csv file.
    void ExportHolidays(const QString& path);

    // Keeps a copy of the calendar file at `path` in the folder, counted on its exact dates from
    // now on, and says so; offers to remove the yearly entries it contradicts (as one change
    // that undo takes back). Returns whether it was kept.
    bool KeepCalendar(const QString& path);
    // Stops counting the kept calendar `name`, once the user agrees, removing its copy.
    // Returns whether it was removed.
    bool RemoveCalendar(const QString& name);

    enum class FileUse { Import, Export, KeepCalendar };
    // Asks for the file to import or export, starting at `start` (a folder, or for an export the
    // file proposed in it); an empty string when the user cancels. A file dialog unless replaced
    // (as tests do).
    std::function<QString(QWidget* parent, FileUse use, const QString& start)> chooseFile;
    // The name an export proposes.
    static QString proposedExportName();
    // Asks whether to keep a calendar of several years as a calendar or to import one of its
    // years, offering `proposed`; nothing when the user cancels. A small dialog unless replaced
    // (as tests do).
    std::function<std::optional<ImportChoice>(QWidget* parent, const QString& fileName,
                                              const std::vector<int>& years, int proposed)>
        chooseImport;

    // The changes made since the list was opened: Ctrl+Z, or "Undo" in the context menu, takes
    // the last one back, Ctrl+Shift+Z makes it again.
    QUndoStack* Changes = nullptr;

    std::unique_ptr<Ui::TForm2> ui;

protected:
    // Files dragged over the grid.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the holiday entry dialog (Form3) unless it is made.
    void MakeEntryDialog();
    class Change;

    // The holidays as saved last (or as loaded, or as last reported unsaved), encoded: what
    // "changes" are measured against.
    QByteArray settled_;

    // Tells screen readers what an action did.
    Announcement* announcement_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    // The row's own commands, offered while the list holds a holiday.
    QAction* editAction_ = nullptr;
    QAction* deleteAction_ = nullptr;

    void FormActivate();
    // The window closed: save the table when it changed, and forget the changes made.
    void FormClose();
    // " Add holiday in list": asks for a date and a name, then renames the holiday on that
    // date or adds a new one, and sorts the list again.
    void BitBtn2Click();
    // "Delete holiday from list", or the Delete key on the grid: removes the holiday in the
    // grid's current row.
    void BitBtn3Click();
    // A double-click on a row, or Enter or F2 on the grid: opens the entry dialog on the
    // holiday in the current row; OK puts the date and name given in its place. Moved onto a
    // day and month other holidays are on, it replaces them once the user agrees.
    void StringGrid1DblClick();
    // "Undo …" and "Redo …" of the grid's context menu, Ctrl+Z and Ctrl+Shift+Z.
    void UndoClick();
    void RedoClick();
    // "Import holidays…" and "Export holidays…" of the grid's context menu.
    void ImportClick();
    void ExportClick();
    // "Calendars…" of the grid's context menu: the kept calendars, to add and remove.
    void CalendarsClick();

    // Makes a change of the list, one step for undo: `what` names it in the menu ("delete
    // \"Neujahr\""), `done` is what screen readers are told; `row` is the grid row to select
    // afterwards.
    void change(const periodix::HolidayList& after, int row, const QString& what,
                const QString& done);
    // Asks whether a corrected holiday may replace the ones already on its day and month, which
    // `question` names.
    bool confirmReplace(const QString& question);
    // The kept calendars dialog while it is open, to show what changed.
    TCalendarsDialog* calendars_ = nullptr;
    void showKeptCalendars(const QString& current = {});

    // Shows `list` in the table and the grid and selects `row` (kept within the list).
    void showList(const periodix::HolidayList& list, int row);
    // The undo and redo entries say what they would take back or make again.
    void nameUndoActions();
};

extern TForm2* Form2;
