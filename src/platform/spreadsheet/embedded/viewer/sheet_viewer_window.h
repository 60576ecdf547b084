#pragma once
// The embedded spreadsheet's application window: a read-only view of the active workbook, one tab per
// visible sheet in workbook order, the active sheet in front with the selection the program made. It shows
// the file's name and whether it is saved, and hands the file to the desktop's spreadsheet program for
// editing. Choosing a tab or cells here activates and selects them in the spreadsheet, as the user's
// clicks in a spreadsheet window do.

#include <QMainWindow>
#include <functional>
#include <vector>

#include "platform/spreadsheet/embedded/viewer/sheet_links.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace embedded {
class EmbeddedApplication;
class EmbeddedWorkbook;
class EmbeddedWorksheet;
}  // namespace embedded

namespace embedded::viewer {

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
    std::function<bool(const QString&)> openWithDesktop_;
    // While the window shows the spreadsheet's state, tab and selection changes are not the user's.
    bool showingState_ = false;
};

}  // namespace embedded::viewer
