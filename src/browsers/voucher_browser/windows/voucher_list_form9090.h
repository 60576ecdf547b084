#pragma once
// The voucher list "凭证列表": a tree of years, months and vouchers beside a grid of every voucher line of
// "凭证表", with find, two filters, show all, collapse and expand, and a double-click that opens a line's
// voucher in the viewer. The list follows the sheet: when the voucher sheet changed since the list was
// read, the next press reads it again before it works.

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "browsers/voucher_browser/voucher_list_lines.h"
#include "browsers/voucher_browser/voucher_tree.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace lanhe {
struct Session;
}

namespace browsers {

class VoucherListModel;
class VoucherListSearch;

struct VoucherListLinks {
    std::function<void()> showMainPanel;
    std::function<void()> hideMainPanel;
    // Shows the voucher of this line's date and number in the viewer.
    std::function<void(const QDate& date, const QString& voucherNumber)> showVoucher;
    // The progress window: shown with its caption and text while the list loads, closed after.
    std::function<void(const QString& caption, const QString& text)> showProgress;
    std::function<void()> closeProgress;
};

class Form9090 : public QWidget {
    Q_OBJECT
  public:
    Form9090(lanhe::Session& session, VoucherListLinks links, QWidget* parent = nullptr);
    ~Form9090() override;

    // Reads the voucher sheet and shows the list maximised. A sheet whose tree or dates cannot be read gives
    // one message naming its row, and the window closes again: false then. Throws std::runtime_error when
    // no account-set workbook with "凭证表" is bound.
    bool Form_Load();
    // Shows the window; loads it when it is not loaded, or reads the sheet again when it changed.
    bool showList();

    void TreeView1_Click();
    void TreeView1_DblClick();
    void MSFlexGrid1_DblClick();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Text9_Click();

    // The grid row (0-based, below the header) of a line's first shown row, for tests and the tree.
    VoucherListModel& listModel() { return *model_; }

    QTreeWidget* TreeView1;
    QTableView* MSFlexGrid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;
    QFrame* Text9;
    QLineEdit* Text6;
    // Whether the last press of "收 /展" expanded the tree.
    bool ex = false;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Reload { WhenChanged, Always };

    void buildControls();
    // Reads the voucher sheet; rebuilds lines, tree and full list when it changed (or always). False, after
    // one message, when it cannot be read.
    bool readSheet(Reload reload);
    void fillTree();
    void applyColumnWidths();
    void saveColumnWidths();
    void LocateVoucherInGrid(std::size_t line);
    const VoucherListSearch& search();
    void layOutMaximised();

    lanhe::Session& session_;
    VoucherListLinks links_;
    VoucherListModel* model_;
    std::shared_ptr<const std::vector<VoucherListLine>> lines_;
    std::uint64_t fingerprint_ = 0;
    VoucherTree tree_;
    std::unique_ptr<VoucherListSearch> search_;
    bool loaded_ = false;
};

// The width a stored width cell gives a column: a number strictly between 200 and 10000 twips other than
// 960, rounded to whole twips; nothing for any other value.
std::optional<int> storedColumnWidth(const spreadsheet::CellValue& cell);

}  // namespace browsers
