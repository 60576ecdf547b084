#pragma once
// The embedded spreadsheet's application window: the active workbook, one tab per visible sheet in
// workbook order, the active sheet in front with the selection the program made. Cells are edited here as
// in the spreadsheet's window (typing, clearing, copy and paste, inserting and deleting rows, undo and redo,
// Ctrl+S saving with the backups the save keeps). It shows the file's name and whether it is saved, and
// hands the file to the desktop's spreadsheet program. Choosing a tab or cells here activates and selects
// them in the spreadsheet, as the user's clicks in a spreadsheet window do.

#include <QMainWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/spreadsheet/embedded/viewer/sheet_links.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace embedded {
class EmbeddedApplication;
class EmbeddedWorkbook;
class EmbeddedWorksheet;
}  // namespace embedded

namespace embedded::viewer {

class SheetEditor;
class SheetGrid;

class SheetViewerWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit SheetViewerWindow(EmbeddedApplication& application, QWidget* parent = nullptr);
    ~SheetViewerWindow() override;

    // Shows what the application holds now: its active workbook, the active sheet in front, each sheet's
    // selection selected. Tabs build their grids when first shown.
    void refresh();
    // Refreshes, shows and raises the window.
    void bringToFront();

    QTabWidget& sheetTabs() const { return *tabs_; }
    // The grid of the tab in front (built when needed); nullptr when no workbook is shown.
    SheetGrid* currentGrid();
    // The tab of a sheet by name, -1 when it has none.
    int tabOf(const QString& sheetName) const;
    // Goes where the link leads: a place in this workbook, or a web address in the browser.
    void followLink(const SheetLink& link, EmbeddedWorksheet& from);

    // How files are handed to the desktop (tests replace it).
    void setDesktopOpener(std::function<bool(const QString& path)> opener) {
        openWithDesktop_ = std::move(opener);
    }
    void openInDesktopProgram();

    SheetEditor& editor() const { return *editor_; }
    // The window's commands by name: "undo", "redo", "save", "copy", "paste", "clear", "insertRows",
    // "deleteRows".
    QAction* command(const QString& name) const;
    // Goes to the cell or range typed in the name box ("D120", "A3:G20") and selects it; a text that names
    // no cell of the sheet is told in the status line.
    bool goToCells(const QString& typed);
    // Saves the workbook shown and says in the status line what was saved and where the earlier version
    // went; a refused save is told in a message. Returns whether it saved.
    bool saveShown();
    // The status line tells what was saved to path and, when it replaced an earlier version, where that
    // went (a new file has none).
    void showSaved(const QString& path, bool replacedEarlier);
    // The width at the right of the screen that other windows of the program take; the first placing
    // leaves it free.
    void reserveScreenRight(int pixels) { reservedRight_ = std::max(0, pixels); }
    void copySelection();
    void pasteAtSelection();
    void clearSelection();
    void insertRowsAtSelection();
    void deleteSelectedRows();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void clearTabs();
    SheetGrid* gridAt(int tab);
    void tabChosen(int tab);
    void workbookChosen(int index);
    void selectionChosen(EmbeddedWorksheet& sheet, const spreadsheet::RangeAddress& range);
    void updateFileState();
    void showCell(EmbeddedWorksheet& sheet, const spreadsheet::RangeAddress& range);
    void makeCommands();
    // The first time it shows: maximised when the sheet's used columns need most of the screen, else as
    // wide as they are and most of the screen's height.
    void placeOnScreen();
    void sheetEdited(EmbeddedWorksheet* sheet, bool rows);
    // The sheet in front and its selected cells; std::nullopt when nothing is selected.
    std::optional<std::pair<EmbeddedWorksheet*, spreadsheet::RangeAddress>> frontSelection();

    EmbeddedApplication& application_;
    EmbeddedWorkbook* shown_ = nullptr;
    std::vector<EmbeddedWorksheet*> tabSheets_;  // the sheet of each tab
    QComboBox* workbooks_;
    QLabel* fileState_;
    QPushButton* openInDesktop_;
    QPushButton* refreshButton_;
    QTabWidget* tabs_;
    QLabel* empty_;
    QLabel* cell_;
    QLineEdit* nameBox_ = nullptr;
    std::function<bool(const QString&)> openWithDesktop_;
    SheetEditor* editor_;
    EmbeddedWorkbook* edited_ = nullptr;    // the workbook the editing history belongs to
    const void* editedContents_ = nullptr;  // its contents then: a reload from its file replaces them
    // While the window shows the spreadsheet's state, tab and selection changes are not the user's.
    bool showingState_ = false;
    bool placed_ = false;
    int reservedRight_ = 0;
};

}  // namespace embedded::viewer
