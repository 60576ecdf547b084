#pragma once
// The window the account browser Form9100 and its picker twin Form9098 share: the chart as a tree, the
// ledger of the clicked account in a grid beside it, and the buttons between them. As a narrow picker at
// the screen's right edge a double-click on a leaf writes its code into the voucher sheet; maximised it
// is a ledger viewer. Both work on the workbook they were loaded from.

#include "browsers/account_browser/grid_ledger.h"
#include "browsers/account_browser/ledger_grid_widths.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace spreadsheet {
class Workbook;
}
namespace lanhe {
struct Session;
}

namespace browsers {

class GridLedgerModel;

enum class AccountTreeTwin {
    Browser,  // Form9100, opened by the panel's view switch
    Picker,   // Form9098, opened by the panel's "3、打开科目选择界面"
};

// What the window reaches outside itself.
struct AccountTreeWindowLinks {
    std::function<void()> showMainPanel;
    // The ledger year-range window, beside this window's Label49.
    std::function<void()> showYearRangeWindow;
    // The voucher viewer, for the voucher of a ledger line: its date and voucher number.
    std::function<void(const QDate& date, const QString& number)> openVoucher;
};

class AccountTreeWindow : public QWidget {
    Q_OBJECT
  public:
    AccountTreeWindow(lanhe::Session& session, AccountTreeWindowLinks links, AccountTreeTwin twin);
    ~AccountTreeWindow() override;

    // Loads the window from the workbook of the last binding, in the picker view and on top. Throws
    // std::runtime_error with the message for the user when there is no workbook to read.
    void Form_Load();
    bool isLoaded() const { return workbook_ != nullptr; }
    // Shows the window, loading it first when it is not loaded.
    void openPickerView();
    // The view switch: the window shown, maximised into the ledger view and no longer on top.
    void openLedgerView();

    // Writes the grid's column widths into the workbook the window was loaded from and saves it, as closing
    // does; the program's end calls it for a window still open.
    void keepGridWidths();

    // The grid styling pass: row heights and the shading of the month and year total rows.
    void Command3_Click();
    // True when the last expand-or-collapse expanded every node.
    bool ex = false;

    // Handlers, named after their controls.
    void TreeView1_Click();
    void TreeView1_DblClick();
    void MSFlexGrid1_DblClick();
    void Command1_Click();  // the twin's "高 /低"; the browser's is disabled
    void Command2_Click();  // ledger mode, or into the ledger view
    void Command4_Click();  // collapse or expand all
    void Command5_Click();  // shift the ledger area over the tree and back
    void Command6_Click();  // all or used accounts
    void Command9_Click();  // close
    void Image2_Click();    // minimise, show the main panel
    void Label49_Click();   // the year-range window

    QTreeWidget* TreeView1;
    QTableView* MSFlexGrid1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command9;
    QLabel* Image2 = nullptr;  // the browser only
    QLabel* Label1 = nullptr;  // the browser only: "更新中"
    QLabel* Label2 = nullptr;  // the browser only: " 完成"
    QLabel *Label3, *Label4, *Label49;

    // The tree node of an account code, for tests and the double-click; nullptr when not shown.
    QTreeWidgetItem* nodeOfCode(const QString& code) const;
    const GridLedgerModel& gridModel() const { return *gridModel_; }
    // The workbook the window was loaded from.
    spreadsheet::Workbook* loadedWorkbook() const { return workbook_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void Form_Unload();
    void rebuildTree();
    void setAllExpanded(bool expanded);
    void placePickerView();
    void applyLedgerViewSizing();
    void restoreDesignLayout();
    void shiftLedgerArea(bool left);
    LedgerGridWidths currentGridWidths() const;
    int screenWidthTwips() const;
    int screenHeightTwips() const;
    bool hasWorkbook() const;

    lanhe::Session& session_;
    AccountTreeWindowLinks links_;
    const AccountTreeTwin twin_;
    GridLedgerModel* gridModel_;
    spreadsheet::Workbook* workbook_ = nullptr;
    QHash<QString, QTreeWidgetItem*> nodes_;
    QHash<QWidget*, QRect> designGeometry_;
    // The widths as loaded, in twips and as set in pixels: a column the user left alone goes back with its
    // stored twips, which the pixel grid cannot hold exactly.
    LedgerGridWidths loadedWidths_ = DefaultLedgerGridWidths;
    // While the tree is refilled its current item moves without the user.
    bool rebuildingTree_ = false;
};

}  // namespace browsers
