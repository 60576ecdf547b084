/*
 * Runs both twins of the account window: the narrow picker view, where a double-click writes a
 * code into the voucher sheet, and the maximised ledger view, where a click fills the grid.
 * Form_Load binds the window to the workbook open at that moment and must succeed before the tree,
 * grid or settings are used; Form_Unload saves the column widths and lets the workbook go. The
 * controls are made once and reused from one opening to the next. Part of the state lives in the
 * controls: isMaximized() tells the view, Command2's caption the ledger kind and Command5's
 * caption the shift.
 */
#include "browsers/account_browser/windows/account_tree_window.h"

#include "browsers/account_browser/account_pick.h"
#include "browsers/account_browser/account_tree.h"
#include "browsers/account_browser/windows/account_tree_items.h"
#include "browsers/account_browser/windows/grid_ledger_model.h"
#include "ledgers/ledger_options.h"
#include "ledgers/ledger_source_sheets.h"
#include "ledgers/windows/account_list.h"
#include "ledgers/windows/books_tab_sheets.h"
#include "ledgers/windows/ledger_years_form9060.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "platform/ui/wheel_paging.h"
#include "platform/ui/window_layer.h"
#include "session/binding.h"
#include "session/session.h"
#include "workbook/info_values.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableView>
#include <QTreeWidget>
#include <stdexcept>

namespace browsers {
namespace {

using workbook::InfoSetting;

// Design geometry, twips.
constexpr int ButtonLeft = 5360;
// ButtonLeft less AreaShift: 5360 - 1200 = 4160. The three must change together.
constexpr int ShiftedButtonLeft = 4160;
constexpr int ButtonWidth = 800;
constexpr int ButtonHeight = 400;
constexpr int ImageLeft = 5400;
constexpr int NoteLeft = 5500;
constexpr int AccountLabelLeft = 6500;
constexpr int TitleLeft = 11160;
constexpr int YearLabelLeft = 13200;
constexpr int GridLeft = 6360;
constexpr int TreeWidth = 5015;
constexpr int TreeHeight = 8055;
constexpr int LowTreeHeight = 4055;
constexpr int PickerWidth = 6600;
constexpr int PickerHeight = 9000;
// Both low heights are 4000 less than the full ones (9000 to 5000, 8055 to 4055), so the space
// around the tree stays the same.
constexpr int LowPickerHeight = 5000;
constexpr int PickerTop = 500;
constexpr int PickerRightMargin = 600;
constexpr int AreaShift = 1200;
// The narrow full-height picker of a shifted ledger area.
constexpr int ShiftedPickerRightward = 1900;
constexpr int ShiftedPickerBottomMargin = 480;
// The same gap as in the unshifted picker: 9000 - 8055 = 945.
constexpr int ShiftedTreeMargin = 945;
// The maximised ledger view.
constexpr int LedgerTreeMargin = 1000;
constexpr int LedgerGridMargin = 1640;
// GridLeft plus 100, so an unshifted grid ends 100 twips before the screen's right edge.
constexpr int LedgerGridRightMargin = 6460;
constexpr int HeaderRowHeight = 350;
constexpr int RowHeight = 330;
constexpr std::int64_t BackgroundColour = 0xE0E0E0;  // RGB 224, 224, 224

// These two captions are also the record of whether the ledger area is shifted: Command1_Click and
// Command5_Click compare Command5's text with them.
const QString UnshiftedCaption = QStringLiteral("◀ 左移");
const QString ShiftedCaption = QStringLiteral("右移 ▶");
const QString UsedAccountsCaption = QStringLiteral("用过的科目");
const QString AllAccountsCaption = QStringLiteral("全部科目");

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(ui::twipsRect(left, top, width, height));
}
void setLeftTwips(QWidget* widget, int left) {
    widget->move(ui::twips(left), widget->y());
}
// Moves relative to the present place, so a repeated call adds up, unlike setLeftTwips, which
// gives the same result each time.
void moveLeftTwips(QWidget* widget, int by) {
    widget->move(widget->x() + ui::twips(by), widget->y());
}
void widenTwips(QWidget* widget, int by) {
    widget->resize(widget->width() + ui::twips(by), widget->height());
}
void setHeightTwips(QWidget* widget, int height) {
    widget->resize(widget->width(), ui::twips(height));
}

}  // namespace

// Builds the controls without touching a workbook; the data waits for Form_Load.
AccountTreeWindow::AccountTreeWindow(lanhe::Session& session, AccountTreeWindowLinks links,
                                     AccountTreeTwin twin)
    : QWidget(nullptr, Qt::Window), session_(session), links_(std::move(links)), twin_(twin) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, ui::vbColor(BackgroundColour));
    setPalette(background);
    createControls();
}

AccountTreeWindow::~AccountTreeWindow() = default;

// Creates the controls at their design places for both twins, records those places and connects
// the signals. The handlers take no arguments from the signals and read the current item or cell
// themselves.
void AccountTreeWindow::createControls() {
    const auto button = [this](const char* name, const QString& caption, int top) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(QString::fromLatin1(name));
        placeTwips(created, ButtonLeft, top, ButtonWidth, ButtonHeight);
        return created;
    };
    const auto label = [this](const char* name, const QString& caption, int left, int top, int width,
                              int height) {
        auto* created = new QLabel(caption, this);
        created->setObjectName(QString::fromLatin1(name));
        placeTwips(created, left, top, width, height);
        return created;
    };
    const bool picker = twin_ == AccountTreeTwin::Picker;

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    placeTwips(TreeView1, 200, 200, TreeWidth, TreeHeight);

    gridModel_ = new GridLedgerModel(this);
    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setModel(gridModel_);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // While the grid has the focus, one notch of the wheel pages it.
    ui::pageByWheelWhileFocused(*MSFlexGrid1);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A stored width may be as narrow as the user dragged it.
    MSFlexGrid1->horizontalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->horizontalHeader()->setFixedHeight(ui::twips(HeaderRowHeight));
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(ui::twips(RowHeight));
    placeTwips(MSFlexGrid1, GridLeft, 840, 15255, 9495);

    Command1 = button("Command1", picker ? QStringLiteral("高 /低") : QStringLiteral("缩 /放"), 240);
    // Only the picker has two heights to switch between; Command1_Click returns at once for the
    // browser.
    Command1->setEnabled(picker);
    Command4 = button("Command4", QStringLiteral("收 /展"), 840);
    Command2 = button("Command2", DetailModeCaption.toString(), 1440);
    Command5 = button("Command5", UnshiftedCaption, 3480);
    Command5->setToolTip(QStringLiteral("明细账区域左移"));
    Command6 = button("Command6", AllAccountsCaption, 4200);
    Command6->setToolTip(QStringLiteral("在【显示全部科目】和【只显示使用过的科目】间切换"));
    Command9 = button("Command9", QStringLiteral("关 闭"), 5640);
    Command3 = new QPushButton(QStringLiteral("测试"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    placeTwips(Command3, 9120, 120, 1095, 375);
    Command3->hide();

    // The picker goes without these three controls, which is why other methods test Image2, Label1
    // or Label2 for null before using them.
    if (!picker) {
        Image2 = label("Image2", QStringLiteral("▁"), ImageLeft, 4920, 720, 400);
        Image2->setAlignment(Qt::AlignCenter);
        Image2->setToolTip(QStringLiteral("不关闭本窗体（只最小化），同时显示主程序窗体。"));
        Image2->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so its mouse releases are caught in eventFilter.
        Image2->installEventFilter(this);
        Label1 = label("Label1", QStringLiteral("更新中"), NoteLeft, 2520, 600, 255);
        Label1->hide();
        Label2 = label("Label2", QStringLiteral(" 完成"), NoteLeft, 2880, 600, 255);
        Label2->hide();
    }
    Label4 = label("Label4", QStringLiteral("科目名称："), AccountLabelLeft, 600, 5655, 255);
    Label3 = label("Label3", DetailModeCaption.toString(), TitleLeft, 120, 5535, 375);
    Label3->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label3->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    Label49 = label("Label49", QStringLiteral("年度： 2016-2016"), YearLabelLeft, 600, 2055, 180);
    Label49->setToolTip(QStringLiteral("点击选择起止年度"));
    Label49->setCursor(Qt::PointingHandCursor);
    Label49->installEventFilter(this);

    // Must follow the creation of the last control and come before anything moves one:
    // restoreDesignLayout puts back just the controls and places recorded here.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        designGeometry_.insert(control, control->geometry());

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
    // Moving through the tree with the keys shows each account's ledger as a click does; a mouse press
    // also moves the current item, and its click follows.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // The current item is null when the tree loses its selection. During a rebuild the current
        // item may change by itself, and rebuildingTree_ keeps that from computing a ledger.
        if (current != nullptr && !rebuildingTree_ && QGuiApplication::mouseButtons() == Qt::NoButton)
            TreeView1_Click();
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
}

// Reacts to the release of whichever mouse button and swallows the event, so the label itself does
// not see it.
bool AccountTreeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Image2) {
            Image2_Click();
            return true;
        }
        if (watched == Label49) {
            Label49_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The pointer alone is not enough, because the user can close the workbook in the spreadsheet
// while this window stays open.
bool AccountTreeWindow::hasWorkbook() const {
    return workbook_ != nullptr && workbook_->isOpen();
}

// Measures the whole screen, not its working area; without a screen the result is 0.
int AccountTreeWindow::screenWidthTwips() const {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? ui::toTwips(screen->geometry().width()) : 0;
}

int AccountTreeWindow::screenHeightTwips() const {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? ui::toTwips(screen->geometry().height()) : 0;
}

// Fails by throwing std::runtime_error with the text for the user, so callers must be ready to
// catch it. The used-accounts flag has to be read before rebuildTree, which filters by it.
void AccountTreeWindow::Form_Load() {
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    if (workbook == nullptr || !workbook->isOpen())
        throw std::runtime_error(lanhe::MissingWorkbookMessage.toStdString());
    workbook_ = workbook;

    // The year-range window knows an open account tree window by its caption, so only a loaded one bears
    // it; a window closed in another view or shift opens as it was designed.
    setWindowTitle(twin_ == AccountTreeTwin::Picker ? lanhe::AccountTreeWindowCaption
                                                    : lanhe::AccountBrowserCaption);
    // Leaves a maximised state first, so that the sizes set below apply to a normal window.
    setWindowState(Qt::WindowNoState);
    restoreDesignLayout();
    if (Label1 != nullptr) {
        Label1->hide();
        Label2->hide();
    }
    try {
        lanhe::LedgerOptions& options = session_.ledgerOptions;
        options.usedAccountsOnly =
            workbook::infoFlagFromCell(lanhe::readLedgerSetting(*workbook, InfoSetting::UsedAccountsOnly));
        Command6->setText(options.usedAccountsOnly ? UsedAccountsCaption : AllAccountsCaption);
        ui::SetFormTopmost(this, -1);
        rebuildTree();
        placePickerView();

        // An empty year cell follows the voucher years; a reversed range is told, and the vouchers' used.
        const lanhe::BindingState& binding = session_.binding;
        const ledgers::VoucherSpan span{binding.firstVoucherYear, binding.lastVoucherYear,
                                        binding.lastVoucherMonth};
        const auto years = ledgers::resolveLedgerYearRange(
            lanhe::readLedgerSetting(*workbook, InfoSetting::LedgerStartYear),
            lanhe::readLedgerSetting(*workbook, InfoSetting::LedgerEndYear), span);
        if (const QString* message = std::get_if<QString>(&years)) {
            ui::MessageBox(*message);
            options.years = {span.firstYear, span.lastYear};
        } else {
            options.years = std::get<workbook::LedgerYearRange>(years);
        }
        Label49->setText(ledgers::ledgerYearCaption(options.years));

        // Kept as read, so that currentGridWidths can tell dragged columns from untouched ones.
        loadedWidths_ = readLedgerGridWidths(*workbook);
        for (int column = 0; column < GridLedgerColumns; ++column)
            MSFlexGrid1->setColumnWidth(column, ui::twips(loadedWidths_[static_cast<std::size_t>(column)]));
    } catch (const spreadsheet::SpreadsheetError& error) {
        // Undoes the binding and the caption, so that a half-loaded window is not taken for an
        // open one.
        workbook_ = nullptr;
        setWindowTitle(QString());
        throw std::runtime_error(error.message().toStdString());
    }
    // The window object is reused, so the last opening's ledger kind, headings and rows are
    // cleared here.
    Command2->setText(DetailModeCaption.toString());
    Label3->setText(DetailModeCaption.toString());
    Label4->setText(QStringLiteral("科目名称："));
    gridModel_->clearLedger();
}

// Reads the chart again and refills the tree; the voucher codes are read just when the filter
// needs them. Throws SpreadsheetError when a read fails, which both callers catch.
void AccountTreeWindow::rebuildTree() {
    const spreadsheet::CellBlock chart = lanhe::readChartBlock(*workbook_);
    const bool usedOnly = session_.ledgerOptions.usedAccountsOnly;
    lanhe::UsedAccounts used;
    if (usedOnly)
        used = lanhe::markUsedAccounts(chart, lanhe::readVoucherCodes(*workbook_));
    const AccountTree tree =
        buildAccountTree(chart, [&used, usedOnly](int row) { return !usedOnly || used.isUsed(row); });

    // Restores the flag on leaving the method, also when something below throws.
    const QScopedValueRollback rebuilding(rebuildingTree_, true);
    nodes_ = fillAccountTreeItems(*TreeView1, tree);
    // Filling leaves the whole tree expanded, so the next Command4 click must collapse it.
    ex = true;
    if (const QString message = hierarchyFaultMessage(tree.faults); !message.isEmpty())
        ui::MessageBox(message);
}

void AccountTreeWindow::setAllExpanded(bool expanded) {
    if (expanded)
        TreeView1->expandAll();
    else
        TreeView1->collapseAll();
    ex = expanded;
}

// Gives null for an unknown code. The pointer holds until the tree is next refilled or cleared.
QTreeWidgetItem* AccountTreeWindow::nodeOfCode(const QString& code) const {
    return nodes_.value(code, nullptr);
}

// On a screen 28800 twips wide the left edge is 28800 - 6600 - 600 = 21600, which leaves 600 twips
// free on the right.
void AccountTreeWindow::placePickerView() {
    resize(ui::twipsSize(PickerWidth, PickerHeight));
    move(ui::twips(screenWidthTwips() - PickerWidth - PickerRightMargin), ui::twips(PickerTop));
}

// A window that is already loaded is shown as it stands, with its view, ledger and width changes
// kept; an exception from Form_Load passes on to the caller before anything is shown.
void AccountTreeWindow::openPickerView() {
    if (!isLoaded())
        Form_Load();
    show();
    raise();
}

void AccountTreeWindow::openLedgerView() {
    openPickerView();
    showMaximized();
    applyLedgerViewSizing();
    // Must come after openPickerView, because a fresh Form_Load sets the topmost state with -1.
    ui::SetFormTopmost(this, 0);
}

// The window's maximised height is the screen's working area: the window manager may size it later.
void AccountTreeWindow::applyLedgerViewSizing() {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    const int windowHeight = screen != nullptr ? ui::toTwips(screen->availableGeometry().height()) : 0;
    // With a working area 15600 twips high the tree gets 14600 and the grid 13960. From their tops
    // at 200 and 840 both end at 14800, so their lower edges line up.
    setHeightTwips(TreeView1, windowHeight - LedgerTreeMargin);
    MSFlexGrid1->resize(ui::twips(screenWidthTwips() - LedgerGridRightMargin),
                        ui::twips(windowHeight - LedgerGridMargin));
    if (Label2 != nullptr)
        Label2->hide();
}

// Computes and shows the current account's ledger, in the ledger view alone; in the picker view a
// click merely selects. Mouse clicks, key moves and a double-click on a leaf all arrive here.
void AccountTreeWindow::TreeView1_Click() {
    if (!isMaximized())
        return;
    const QTreeWidgetItem* item = TreeView1->currentItem();
    if (item == nullptr)
        return;
    if (!hasWorkbook()) {
        ui::MessageBox(lanhe::MissingWorkbookMessage);
        return;
    }
    if (Label1 != nullptr) {
        Label1->show();
        Label2->hide();
    }
    const lanhe::BindingState& binding = session_.binding;
    const ledgers::VoucherSpan span{binding.firstVoucherYear, binding.lastVoucherYear,
                                    binding.lastVoucherMonth};
    // The ledger kind comes from Command2's caption. The picker's button keeps the detail caption,
    // so that twin shows detail ledgers.
    const ledgers::LedgerRequest request =
        gridLedgerRequest(item->data(0, AccountCodeRole).toString(),
                          browserLedgerModeFromCaption(Command2->text()), session_.ledgerOptions.years);
    // Source sheets that cannot be read, an error from the engine and a thrown SpreadsheetError
    // all end up as a DataError in this one variant, so a single branch below reports them.
    std::variant<GridLedger, workbook::DataError> outcome;
    try {
        const auto sheets = ledgers::LedgerSourceSheets::viewFrom(*workbook_);
        if (sheets)
            outcome = computeGridLedger(request, sheets->sources(span, binding.currentUnitName));
        else
            outcome = sheets.error();
    } catch (const spreadsheet::SpreadsheetError& error) {
        outcome = workbook::generalDataError(error.message());
    }
    if (Label1 != nullptr)
        Label1->hide();
    if (const auto* error = std::get_if<workbook::DataError>(&outcome)) {
        // Empties the grid so that the previous account's rows do not stay beside the newly chosen
        // account.
        gridModel_->clearLedger();
        ui::MessageBox(error->message, ui::Buttons::Ok, error->title);
        return;
    }
    auto& ledger = std::get<GridLedger>(outcome);
    // Both captions must be read before the ledger is moved into the model.
    Label3->setText(ledger.title);
    Label4->setText(ledger.accountCaption);
    gridModel_->setLedger(std::move(ledger));
    if (Label2 != nullptr)
        Label2->show();
    // The hidden button's handler serves as the last step: it sets the row height, shades the
    // totals and moves to the first row.
    Command3_Click();
}

void AccountTreeWindow::Command3_Click() {
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(ui::twips(RowHeight));
    gridModel_->setTotalRowsShaded(true);
    // A new ledger starts at its top, whatever row was current in the one before; column 1 is the
    // period.
    MSFlexGrid1->setCurrentIndex(gridModel_->index(0, 1));
}

void AccountTreeWindow::TreeView1_DblClick() {
    const QTreeWidgetItem* item = TreeView1->currentItem();
    // In the ledger view the tree chooses ledgers: a leaf shows its own, as its click did, instead of being
    // written into a voucher sheet that is not in front.
    if (isMaximized()) {
        if (item != nullptr && item->childCount() == 0)
            TreeView1_Click();
        return;
    }
    // The user may have moved the selection or changed sheets since the window was loaded, and the
    // pick is checked against this binding.
    lanhe::AttachWorkbook(session_);
    // Double-clicking a parent opens or closes its branch; only a leaf is picked.
    if (item != nullptr && item->childCount() == 0) {
        const PickedAccount account{item->data(0, AccountCodeRole).toString(), true};
        if (const std::optional<QString> refusal =
                pickAccountIntoVoucherSheet(session_.binding, workbook_, account)) {
            ui::MessageBox(*refusal);
        } else {
            // A successful pick means the bound workbook is the tree's own, as another one is
            // refused, so workbook_ is valid here. Each workbook that could not be saved gets its
            // own message.
            for (const QString& problem : workbook_->application().saveChangedWorkbooks())
                ui::MessageBox(problem);
        }
    }
    // Done after a refusal and after opening a branch as well, so the user is back in the
    // spreadsheet each time.
    if (spreadsheet::Application* application = session_.binding.spreadsheetApp)
        application->bringToFront();
}

void AccountTreeWindow::MSFlexGrid1_DblClick() {
    const GridLedger* ledger = gridModel_->ledger();
    if (ledger == nullptr || !links_.openVoucher)
        return;
    // Without a current cell the row is -1, which voucherOfGridRow answers with nothing, as it
    // does for total and filler rows.
    if (const auto voucher = voucherOfGridRow(*ledger, MSFlexGrid1->currentIndex().row()))
        links_.openVoucher(voucher->date, voucher->number);
}

// For the picker the button switches between the two views. For the browser it changes the ledger
// kind when maximised, and otherwise just maximises and leaves the kind alone.
void AccountTreeWindow::Command2_Click() {
    if (twin_ == AccountTreeTwin::Picker) {
        if (!isMaximized()) {
            showMaximized();
            applyLedgerViewSizing();
            return;
        }
        // The window must be back to normal before it is resized and moved; the design layout
        // undoes the ledger view's tree and grid sizes.
        showNormal();
        restoreDesignLayout();
        placePickerView();
        return;
    }
    if (isMaximized()) {
        // Changes the caption and not the grid; the new kind takes effect with the next account
        // click.
        Command2->setText(browserLedgerModeFromCaption(Command2->text()) == BrowserLedgerMode::Detail
                              ? GeneralModeCaption.toString()
                              : DetailModeCaption.toString());
    } else {
        showMaximized();
    }
    applyLedgerViewSizing();
    ui::SetFormTopmost(this, 0);
}

// Brings the picker back to its narrow view and switches its height. A shifted area is put back
// first, since the sizes below are those of the unshifted layout.
void AccountTreeWindow::Command1_Click() {
    if (twin_ != AccountTreeTwin::Picker)
        return;
    Command2->setText(DetailModeCaption.toString());
    if (isMaximized())
        showNormal();
    if (Command5->text() == ShiftedCaption)
        restoreDesignLayout();
    // True when the window now has its full height and is to become low: 9000 goes to 5000 with a
    // tree of 4055. Every other height goes to 9000 with a tree of 8055.
    const bool low = height() == ui::twips(PickerHeight);
    resize(ui::twipsSize(PickerWidth, low ? LowPickerHeight : PickerHeight));
    move(ui::twips(screenWidthTwips() - PickerWidth - PickerRightMargin), ui::twips(PickerTop));
    setHeightTwips(TreeView1, low ? LowTreeHeight : TreeHeight);
    ui::SetFormTopmost(this, -1);
}

// Every control to its design place, the ledger area unshifted.
void AccountTreeWindow::restoreDesignLayout() {
    for (auto placed = designGeometry_.cbegin(); placed != designGeometry_.cend(); ++placed)
        placed.key()->setGeometry(placed.value());
    // The caption is the record of the shift, so it must go back together with the positions.
    Command5->setText(UnshiftedCaption);
}

void AccountTreeWindow::Command4_Click() {
    setAllExpanded(!ex);
}

void AccountTreeWindow::Command5_Click() {
    shiftLedgerArea(Command5->text() == UnshiftedCaption);
}

// Moves the ledger area by 1200 twips and gives the tree's lost width to the grid: shifting left
// takes the tree from 5015 to 3815 and the grid from 15255 to 16455. Label3, Label49 and the
// widths change relative to their present values, so calls must alternate between left and right;
// Command5's caption sees to that.
void AccountTreeWindow::shiftLedgerArea(bool left) {
    const int shift = left ? -AreaShift : AreaShift;
    for (QWidget* button : {Command1, Command2, Command4, Command5, Command6, Command9})
        setLeftTwips(button, left ? ShiftedButtonLeft : ButtonLeft);
    if (Image2 != nullptr) {
        setLeftTwips(Image2, ImageLeft + (left ? -AreaShift : 0));
        setLeftTwips(Label1, NoteLeft + (left ? -AreaShift : 0));
        setLeftTwips(Label2, NoteLeft + (left ? -AreaShift : 0));
    }
    setLeftTwips(Label4, AccountLabelLeft + (left ? -AreaShift : 0));
    moveLeftTwips(Label3, shift);
    moveLeftTwips(Label49, shift);
    setLeftTwips(MSFlexGrid1, GridLeft + (left ? -AreaShift : 0));
    widenTwips(MSFlexGrid1, -shift);
    widenTwips(TreeView1, shift);
    Command5->setText(left ? ShiftedCaption : UnshiftedCaption);
    if (isMaximized())
        return;
    // In the picker view the window follows: narrow and full height at the right edge, or back.
    if (left) {
        // Starts from the present width: 6600 - 1200 = 5400. The way back below adds the 1200
        // again.
        const int width = ui::toTwips(this->width()) - AreaShift;
        const int height = screenHeightTwips() - ShiftedPickerBottomMargin;
        resize(ui::twipsSize(width, height));
        move(x() + ui::twips(ShiftedPickerRightward), 0);
        setHeightTwips(TreeView1, height - ShiftedTreeMargin);
        return;
    }
    const int width = ui::toTwips(this->width()) + AreaShift;
    // The height goes back to the full 9000, even if the picker was low before the shift.
    resize(ui::twipsSize(width, PickerHeight));
    move(ui::twips(screenWidthTwips() - width - PickerRightMargin), ui::twips(PickerTop));
    setHeightTwips(TreeView1, TreeHeight);
}

void AccountTreeWindow::Command6_Click() {
    lanhe::LedgerOptions& options = session_.ledgerOptions;
    options.usedAccountsOnly = !options.usedAccountsOnly;
    Command6->setText(options.usedAccountsOnly ? UsedAccountsCaption : AllAccountsCaption);
    if (!hasWorkbook()) {
        ui::MessageBox(lanhe::MissingWorkbookMessage);
        return;
    }
    // The flag is kept in the workbook as 1 for on and as empty text for off.
    const spreadsheet::CellValue stored = options.usedAccountsOnly ? spreadsheet::CellValue::number(1)
                                                                   : spreadsheet::CellValue::text(QString());
    // A failed store is reported but does not stop the switch: the tree is still rebuilt from the
    // session's flag.
    if (const std::optional<QString> message =
            lanhe::writeLedgerSetting(*workbook_, InfoSetting::UsedAccountsOnly, stored)) {
        ui::MessageBox(*message);
    }
    try {
        rebuildTree();
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
    for (const QString& problem : workbook_->application().saveChangedWorkbooks())
        ui::MessageBox(problem);
}

void AccountTreeWindow::Command9_Click() {
    close();
}

// The window stays loaded while minimised, so its workbook, ledger and caption remain.
void AccountTreeWindow::Image2_Click() {
    showMinimized();
    if (links_.showMainPanel)
        links_.showMainPanel();
}

void AccountTreeWindow::Label49_Click() {
    if (links_.showYearRangeWindow)
        links_.showYearRangeWindow();
}

LedgerGridWidths AccountTreeWindow::currentGridWidths() const {
    LedgerGridWidths widths = DefaultLedgerGridWidths;
    for (int column = 1; column < GridLedgerColumns; ++column) {
        const int loaded = loadedWidths_[static_cast<std::size_t>(column)];
        const int pixels = MSFlexGrid1->columnWidth(column);
        // Going from twips to pixels and back can lose a little: at 15 twips to the pixel, 1000
        // falls between 66 and 67 pixels, which are 990 and 1005 twips. A column still at its
        // loaded pixel width therefore returns the loaded figure, and repeated openings do not
        // make it drift.
        widths[static_cast<std::size_t>(column)] = pixels == ui::twips(loaded) ? loaded : ui::toTwips(pixels);
    }
    return widths;
}

// The widths go back into the workbook the window was loaded from; when that workbook has been closed
// there is nowhere to keep them.
void AccountTreeWindow::Form_Unload() {
    // Must come before workbook_ is cleared, as the widths are written through it.
    keepGridWidths();
    workbook_ = nullptr;
    setWindowTitle(QString());
    TreeView1->clear();
    // The map points at the items that clear() has just deleted, so it must be emptied along with
    // the tree.
    nodes_.clear();
    gridModel_->clearLedger();
    if (links_.showMainPanel)
        links_.showMainPanel();
}

// A failure is reported and goes no further, so that closing carries on even when the widths
// cannot be stored.
void AccountTreeWindow::keepGridWidths() {
    if (hasWorkbook()) {
        try {
            writeLedgerGridWidths(*workbook_, currentGridWidths());
            for (const QString& problem : workbook_->application().saveChangedWorkbooks())
                ui::MessageBox(problem);
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(QStringLiteral("提示：明细账表格列宽无法保存（%1）。").arg(error.message()));
        }
    }
}

void AccountTreeWindow::closeEvent(QCloseEvent* event) {
    // A window that is not loaded has nothing to put away, so closing it skips the unload and the
    // call that shows the main panel.
    if (isLoaded())
        Form_Unload();
    QWidget::closeEvent(event);
}

}  // namespace browsers
