/*
 * Shows the voucher sheet as a tree of years, months and vouchers beside a grid of lines, with
 * find and filters. showList loads the window on first use and afterwards only refreshes it.
 * readSheet is the one place that replaces the lines, the search, the fingerprint and the tree,
 * and it does so together. The tree click, find, filters and show-all call it first, so that they
 * act on the sheet as it is now, and give up when it fails. Closing stores the column widths and
 * marks the window as not loaded, so the next showList loads it afresh.
 */
#include "browsers/voucher_browser/windows/voucher_list_form9090.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTreeWidget>
#include <stdexcept>

#include "browsers/voucher_browser/voucher_list_search.h"
#include "browsers/voucher_browser/windows/voucher_list_model.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "platform/ui/wheel_paging.h"
#include "platform/ui/window_layer.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/cell_readers.h"
#include "workbook/sheet_block.h"
#include "workbook/voucher_input_helpers.h"
#include "workbook/voucher_sheet.h"

namespace browsers {
namespace {

const QString kVoucherSheet = QStringLiteral("凭证表");
const QString kInfoSheet = QStringLiteral("账套基础信息表");
constexpr int kFirstWidthRow = 81;  // C82 holds the width of column 1
// In twips, like the widths stored in the sheet; converted with ui::twips when applied.
constexpr int kBuiltInWidths[VoucherListColumns] = {600, 1300, 1000, 5000, 1600, 4000, 2000, 2000};
// Each tree item keeps the key of its node under this role.
constexpr int kNodeRole = Qt::UserRole + 1;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        const QString& toolTip = {}) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(ui::twipsRect(left, top, 780, 400));
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

// Nine rows below the top when the line lies further down than the first screen.
int firstVisibleRowFor(int sheetRow) {
    // The result is a grid row of the full list, whose row 0 is sheet row 3. Sheet row 40 is grid
    // row 37 and gives 29, so it appears eight rows below the top one.
    return sheetRow <= 25 ? 0 : sheetRow - 10 - 1;
}

}  // namespace

std::optional<int> storedColumnWidth(const spreadsheet::CellValue& cell) {
    if (!cell.isNumber())
        return std::nullopt;
    const std::optional<numeric::Decimal> width = workbook::exactAmountFromCell(cell);
    // Both limits are excluded, and so is exactly 960: 200 and 10000 are refused, 201 and 9999 are
    // taken. A refused width makes the caller keep the built-in one.
    if (!width || *width == numeric::Decimal::fromInteger(960) ||
        *width <= numeric::Decimal::fromInteger(200) || *width >= numeric::Decimal::fromInteger(10000))
        return std::nullopt;
    // Rounds a half to the even neighbour: 1300.5 becomes 1300.
    return static_cast<int>(width->roundHalfEven(0).toDouble());
}

// Builds the controls but reads nothing; the sheet is first read through showList. lines_ starts
// as an empty list rather than null, so it can be dereferenced before the first read.
Form9090::Form9090(lanhe::Session& session, VoucherListLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      links_(std::move(links)),
      lines_(std::make_shared<const std::vector<VoucherListLine>>()) {
    setObjectName(QStringLiteral("Form9090"));
    setWindowTitle(QStringLiteral("凭证列表"));
    buildControls();
}

Form9090::~Form9090() = default;

void Form9090::buildControls() {
    resize(ui::twipsSize(19200, 9600));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setGeometry(ui::twipsRect(195, 195, 2800, 8400));
    // Queued: a click may rebuild the tree, which must not happen under the item that sent the signal.
    connect(
        TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); }, Qt::QueuedConnection);
    connect(
        TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); },
        Qt::QueuedConnection);

    model_ = new VoucherListModel(this);
    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setModel(model_);
    MSFlexGrid1->setGeometry(ui::twipsRect(4080, 195, 14900, 8400));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->verticalHeader()->hide();
    // Rows keep one height, whatever their content, and cannot be dragged.
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(ui::twips(300));
    MSFlexGrid1->horizontalHeader()->setFixedHeight(ui::twips(350));
    MSFlexGrid1->setWordWrap(false);
    for (int column = 0; column < VoucherListColumns; ++column)
        MSFlexGrid1->setColumnWidth(column, ui::twips(kBuiltInWidths[column]));
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    ui::pageByWheelWhileFocused(*MSFlexGrid1);

    Command1 = makeButton(this, "Command1", QStringLiteral("缩 /放"), 3170, 360);
    Command1->setEnabled(false);
    Command4 = makeButton(this, "Command4", QStringLiteral("收 /展"), 3170, 960);
    Command2 = makeButton(this, "Command2", QStringLiteral("明细账"), 3170, 1560);
    Command2->setEnabled(false);
    Command9 = makeButton(this, "Command9", QStringLiteral("关 闭"), 3170, 3600);
    Command7 = makeButton(this, "Command7", QStringLiteral("查找"), 3120, 5760,
                          QStringLiteral("定位到包含查找内容的行"));
    Command6 = makeButton(this, "Command6", QStringLiteral("筛选1"), 3170, 6360,
                          QStringLiteral("仅显示所有包含查找内容的行"));
    Command8 = makeButton(this, "Command8", QStringLiteral("筛选2"), 3170, 6960,
                          QStringLiteral("显示所有包含查看内容的凭证"));
    Command10 =
        makeButton(this, "Command10", QStringLiteral("全显"), 3170, 7560, QStringLiteral("显示所有凭证"));
    connect(Command4, &QPushButton::clicked, this, &Form9090::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &Form9090::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form9090::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form9090::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form9090::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &Form9090::Command10_Click);

    Text9 = new QFrame(this);
    Text9->setObjectName(QStringLiteral("Text9"));
    Text9->setFrameShape(QFrame::Box);
    Text9->setGeometry(ui::twipsRect(3130, 5160, 860, 360));
    // A QFrame has no clicked signal, so its mouse presses are caught through the event filter.
    Text9->installEventFilter(this);
    Text6 = new QLineEdit(this);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setFrame(false);
    Text6->setGeometry(ui::twipsRect(3155, 5245, 800, 260));
    // The borderless edit lies inside the frame, 3155 to 3955 within 3130 to 3990 twips across,
    // and must stay above it to be seen and typed in.
    Text6->raise();
    // Enter in the search box finds, as the button beneath it does.
    connect(Text6, &QLineEdit::returnPressed, this, &Form9090::Command7_Click);
}

bool Form9090::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text9 && event->type() == QEvent::MouseButtonPress)
        Text9_Click();
    // The press is not swallowed: it goes on to the frame after the focus has moved.
    return QWidget::eventFilter(watched, event);
}

void Form9090::Text9_Click() {
    Text6->setFocus();
}

bool Form9090::showList() {
    // loaded_ is false before the first successful load and again after each close, so both cases
    // go through the full load.
    if (!loaded_)
        return Form_Load();
    // When the refresh fails, readSheet has already told the user; the window is left as it was,
    // with its previous list.
    if (!readSheet(Reload::WhenChanged))
        return false;
    showMaximized();
    raise();
    activateWindow();
    return true;
}

bool Form9090::Form_Load() {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    // Checked before the progress display and the window are touched, so the exception leaves
    // nothing to undo.
    if (workbook == nullptr || workbook->findSheet(kVoucherSheet) == nullptr)
        throw std::runtime_error(lanhe::MissingWorkbookMessage.toStdString());
    if (links_.showProgress)
        links_.showProgress(QStringLiteral("  状态提示："), QStringLiteral("  正在调入数据..."));
    // Closes the progress display on each way out, the failed read and exceptions included.
    const auto progressClosed = qScopeGuard([this] {
        if (links_.closeProgress)
            links_.closeProgress();
    });
    ui::SetFormTopmost(this, -1);
    if (!readSheet(Reload::Always)) {
        // A half-built list is no use: the window goes and the panel stays.
        ui::SetFormTopmost(this, 0);
        // loaded_ is still false here, so closeEvent neither stores widths nor calls
        // showMainPanel, which fits because the main panel has not been hidden yet.
        close();
        return false;
    }
    // Done before the window is shown, so the columns do not jump in front of the user.
    applyColumnWidths();
    if (links_.hideMainPanel)
        links_.hideMainPanel();
    showMaximized();
    layOutMaximised();
    ui::SetFormTopmost(this, 0);
    Text9->show();
    Text6->show();
    // Set last: from here on, closing stores the widths and brings the main panel back.
    loaded_ = true;
    return true;
}

void Form9090::layOutMaximised() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the sizes given in buildControls remain.
    if (screen == nullptr)
        return;
    const QSize available = screen->availableGeometry().size();
    TreeView1->resize(TreeView1->width(), available.height() - ui::twips(1200));
    // The grid starts 4080 twips from the left, so taking off 4200 leaves a margin of 120 at the
    // right. Tree and grid start at 195 from the top and, at the same height, end level 1005 twips
    // above the bottom of the available area.
    MSFlexGrid1->resize(available.width() - ui::twips(4200), available.height() - ui::twips(1200));
}

// Reads and checks the sheet into locals first and replaces the members only when everything has
// passed, so a refused sheet leaves the previous list, tree and search usable. Each failure shows
// its own message here; callers just return. With WhenChanged, an unchanged sheet counts as
// success and nothing is rebuilt.
bool Form9090::readSheet(Reload reload) {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    // Read in place: the list keeps the cells it shows, not the sheet.
    std::optional<spreadsheet::CellBlockView> block;
    try {
        // Columns up to the credit column are enough for the lines. A null workbook leaves block
        // empty and ends in the same message as a failed read.
        if (workbook != nullptr)
            block = workbook::viewSheetBlock(*workbook, kVoucherSheet,
                                             workbook::columnNumber(workbook::VoucherColumn::Credit));
    } catch (const spreadsheet::SpreadsheetError&) {
        block.reset();
    }
    if (!block) {
        ui::MessageBox(lanhe::MissingWorkbookMessage);
        return false;
    }
    VoucherListLines read;
    if (const std::optional<VoucherListReadError> error = readVoucherListLines(*block, read)) {
        // The reader reports two kinds of error: a gap, with dated lines below an empty date, has
        // its own message, while an unreadable date uses the tree's message with its row.
        ui::MessageBox(error->gap ? workbook::voucherGapError(*error->gap).message
                                  : voucherTreeErrorMessage(error->sheetRow));
        return false;
    }
    // Returning here also leaves an active filter and the opened tree nodes as they are. The block
    // was still read in full; what is saved is the rebuilding.
    if (reload == Reload::WhenChanged && loaded_ && read.fingerprint == fingerprint_)
        return true;
    VoucherTree tree;
    if (const std::optional<VoucherTreeError> error = buildVoucherTree(read.lines, tree)) {
        ui::MessageBox(voucherTreeErrorMessage(error->sheetRow));
        return false;
    }
    // A new vector replaces the old one instead of changing it, so other holders of the old
    // pointer keep a consistent list. The search holds a span into this vector, so whoever
    // replaces lines_ must replace search_ too.
    lines_ = std::make_shared<const std::vector<VoucherListLine>>(std::move(read.lines));
    // Set up with the list, so that the first find or filter answers as fast as the next.
    search_ = std::make_unique<VoucherListSearch>(*lines_);
    fingerprint_ = read.fingerprint;
    tree_ = std::move(tree);
    fillTree();
    model_->showAll(lines_);
    return true;
}

void Form9090::fillTree() {
    // Painting is held back until the tree is complete, which avoids flicker and repeated redraws
    // with many vouchers.
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    // Runs parallel to the nodes. Because a parent node stands before its children, its item is
    // already there when a child asks for it.
    std::vector<QTreeWidgetItem*> items(tree_.nodes.size(), nullptr);
    QList<QTreeWidgetItem*> years;
    for (std::size_t index = 0; index < tree_.nodes.size(); ++index) {
        const VoucherTreeNode& node = tree_.nodes[index];
        QTreeWidgetItem* parent = node.parent >= 0 ? items[static_cast<std::size_t>(node.parent)] : nullptr;
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem();
        item->setText(0, node.text);
        // The key is stored rather than the node's index, because a rebuilt tree may number its
        // nodes differently.
        item->setData(0, kNodeRole, node.key);
        items[index] = item;
        // Years are gathered and added in one call after the loop, with their months and vouchers
        // already attached.
        if (parent == nullptr)
            years.append(item);
    }
    TreeView1->addTopLevelItems(years);
    TreeView1->collapseAll();
    TreeView1->setUpdatesEnabled(true);
}

const VoucherListSearch& Form9090::search() {
    // search_ is null until a sheet has been read successfully; then the search is made from the
    // current lines.
    if (!search_)
        search_ = std::make_unique<VoucherListSearch>(*lines_);
    return *search_;
}

// Marks the voucher from the given line on, brings it into view and moves the current cell to its
// last marked line. The grid must show the full list, because the scroll position is worked out
// from the sheet row; both callers lift a filter first.
void Form9090::LocateVoucherInGrid(std::size_t line) {
    const std::vector<std::size_t> located = locatedVoucherLines(*lines_, line);
    if (located.empty())
        return;
    model_->markLocated(located);
    const int row = model_->rowOfLine(line);
    MSFlexGrid1->setCurrentIndex(model_->index(row, 3));
    const int top = firstVisibleRowFor((*lines_)[line].sheetRow);
    // Near the top of the sheet firstVisibleRowFor gives 0 and the grid shows its beginning.
    MSFlexGrid1->scrollTo(model_->index(std::max(0, top), 1), QAbstractItemView::PositionAtTop);
    // Find starts after the current grid row, so making the last marked line current lets the next
    // find go on behind this voucher instead of stopping at its other lines.
    MSFlexGrid1->setCurrentIndex(model_->index(model_->rowOfLine(located.back()), 1));
}

void Form9090::TreeView1_Click() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (item == nullptr)
        return;
    // The key is copied before the sheet is read, because readSheet may clear the tree and delete
    // this item.
    const QString key = item->data(0, kNodeRole).toString();
    if (!readSheet(Reload::WhenChanged))
        return;
    // A filter may hide the voucher's lines, so it is lifted before locating.
    if (!model_->isFullList())
        model_->showAll(lines_);
    // Searches the nodes as they are after the read, so firstLine fits the current lines even when
    // rows were inserted or removed.
    for (const VoucherTreeNode& node : tree_.nodes) {
        if (node.key == key) {
            LocateVoucherInGrid(node.firstLine);
            return;
        }
    }
    // The node's voucher went from the sheet since the tree was built; the rebuilt tree no longer has it.
    ui::MessageBox(QStringLiteral("未找到"));
}

void Form9090::TreeView1_DblClick() {
    // Attached anew first, since the two steps below use the workbook and the application from the
    // binding.
    lanhe::AttachWorkbook(session_);
    // Housekeeping only: whatever of it fails, the user still gets the spreadsheet.
    if (spreadsheet::Workbook* workbook = session_.binding.accountWorkbook) {
        try {
            workbook::hideVoucherInputHelpers(*workbook);
        } catch (const spreadsheet::SpreadsheetError&) {
        }
    }
    if (spreadsheet::Application* application = session_.binding.spreadsheetApp)
        application->bringToFront();
}

void Form9090::MSFlexGrid1_DblClick() {
    // While a filter is on, grid rows and line indices differ, so the model translates the row.
    const std::optional<std::size_t> line = model_->lineAt(MSFlexGrid1->currentIndex().row());
    if (!line)
        return;
    const VoucherListLine& shown = (*lines_)[*line];
    // A line whose text in grid column 3 is empty opens nothing.
    if (model_->data(model_->index(MSFlexGrid1->currentIndex().row(), 3), Qt::DisplayRole)
            .toString()
            .isEmpty())
        return;
    if (links_.showVoucher)
        links_.showVoucher(shown.date, shown.voucherNumber);
}

void Form9090::Command4_Click() {
    ex = !ex;
    if (ex)
        TreeView1->expandAll();
    else
        TreeView1->collapseAll();
}

void Form9090::Command6_Click() {
    if (!readSheet(Reload::WhenChanged))
        return;
    // search() must be called after readSheet, which may have replaced the search object. An empty
    // search text matches each line, so this filter then lists them all.
    model_->showOnly(search().matchingLines(Text6->text()), false, QColor());
    MSFlexGrid1->scrollToTop();
}

void Form9090::Command8_Click() {
    if (!readSheet(Reload::WhenChanged))
        return;
    // Whole vouchers stay together here, so unlike the first filter it passes true and a band
    // colour.
    model_->showOnly(search().matchingVoucherLines(Text6->text()), true, filterBandColour());
    MSFlexGrid1->scrollToTop();
}

void Form9090::Command7_Click() {
    if (!readSheet(Reload::WhenChanged))
        return;
    // Find takes the current grid row as a line index, which holds only in the full list, so a
    // filter is lifted before the row is read.
    if (!model_->isFullList())
        model_->showAll(lines_);
    MSFlexGrid1->setFocus();
    const QModelIndex current = MSFlexGrid1->currentIndex();
    std::optional<std::size_t> currentLine;
    // The list may have become shorter since the row was chosen. Without a usable current row the
    // search starts at the top.
    if (current.isValid() && static_cast<std::size_t>(current.row()) < lines_->size())
        currentLine = static_cast<std::size_t>(current.row());
    const std::optional<std::size_t> found = search().findNext(Text6->text(), currentLine);
    if (!found) {
        ui::MessageBox(QStringLiteral("未找到内容"));
        return;
    }
    LocateVoucherInGrid(*found);
}

void Form9090::Command9_Click() {
    close();
}

void Form9090::Command10_Click() {
    if (!readSheet(Reload::WhenChanged))
        return;
    model_->showAll(lines_);
}

void Form9090::applyColumnWidths() {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    spreadsheet::Worksheet* info = workbook != nullptr ? workbook->findSheet(kInfoSheet) : nullptr;
    for (int column = 0; column < VoucherListColumns; ++column) {
        int width = kBuiltInWidths[column];
        // Column 0 keeps its built-in width; without the info sheet all columns do.
        if (column > 0 && info != nullptr) {
            // Caught per column, so one unreadable cell costs only that column its stored width.
            try {
                // Column 1 is read from C82, column 2 from C83, and so on, the same cells
                // saveColumnWidths writes.
                if (const std::optional<int> stored =
                        storedColumnWidth(info->cell(kFirstWidthRow + column, 3).value()))
                    width = *stored;
            } catch (const spreadsheet::SpreadsheetError&) {
                // An unreadable width cell leaves the built-in width.
            }
        }
        MSFlexGrid1->setColumnWidth(column, ui::twips(width));
    }
}

void Form9090::saveColumnWidths() {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    spreadsheet::Worksheet* info = workbook != nullptr ? workbook->findSheet(kInfoSheet) : nullptr;
    if (info == nullptr)
        return;
    // One try covers all columns: the first failure ends the writing, and the widths written
    // before it remain in the sheet.
    try {
        // Pixels are turned back into twips, the unit applyColumnWidths expects. A stored width
        // that storedColumnWidth refuses, such as 150, gives way to the built-in one at the next
        // load.
        for (int column = 1; column < VoucherListColumns; ++column)
            info->cell(kFirstWidthRow + column, 3).setValue(ui::toTwips(MSFlexGrid1->columnWidth(column)));
    } catch (const spreadsheet::SpreadsheetError&) {
        // The workbook went away: the widths cannot be kept this time.
    }
}

void Form9090::closeEvent(QCloseEvent* event) {
    // Only a fully loaded window has widths to store and a main panel to bring back. Clearing
    // loaded_ makes a second close do nothing more and the next showList load everything again.
    if (loaded_) {
        saveColumnWidths();
        loaded_ = false;
        if (links_.showMainPanel)
            links_.showMainPanel();
    }
    QWidget::closeEvent(event);
}

}  // namespace browsers
