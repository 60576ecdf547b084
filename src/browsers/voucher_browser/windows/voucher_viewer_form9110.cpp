/*
 * Shows one voucher in a window, opens its attachment picture and jumps to its row in the voucher
 * sheet. The session's voucher locator is the shared state behind all of this: showVoucher writes
 * it, Form_Load reads it to fill the labels and grid, and the two action buttons read it again
 * when pressed. Loading takes a block of the sheet, lets the view functions pick out and lay out
 * the voucher, and rebuilds the grid from the resulting rows. A workbook that is not bound or
 * fails while being read leads to an empty view and not to an error.
 */
#include "browsers/voucher_browser/windows/voucher_viewer_form9110.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "browsers/voucher_browser/voucher_view.h"
#include "platform/os/desktop.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "platform/ui/wheel_paging.h"
#include "session/session.h"
#include "vouchers/voucher_attachments.h"
#include "vouchers/voucher_word.h"
#include "workbook/sheet_block.h"
#include "workbook/voucher_sheet.h"

namespace browsers {
namespace {

const QString kViewerVoucherSheet = QStringLiteral("凭证表");
// Upper limit on the rows the jump reads from the sheet, however far its used area reaches.
constexpr int kJumpLastRow = 60002;

const QString kNoAttachmentMessage = QStringLiteral(
    "提示： 此凭证未上传过附件照片或扫描件。需要上传凭证附件扫描件或照片请在凭证表中附件扫描列进行操作。");

struct GridColumn {
    const char16_t* header;
    Qt::Alignment alignment;
    int widthTwips;
};
// The order must match the columns of the rows that voucherViewRows returns, since Form_Load uses
// one index for both. Widths are in twips and are converted in setUpGrid.
const GridColumn kColumns[VoucherViewColumns] = {
    {u" ", Qt::AlignCenter, 450},
    {u"摘    要", Qt::AlignLeft | Qt::AlignVCenter, 4000},
    {u"科目代码", Qt::AlignLeft | Qt::AlignVCenter, 1800},
    {u"科目名称", Qt::AlignLeft | Qt::AlignVCenter, 3600},
    {u"借方金额", Qt::AlignRight | Qt::AlignVCenter, 2000},
    {u"贷方金额", Qt::AlignRight | Qt::AlignVCenter, 2000},
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QPushButton* makeViewerButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

}  // namespace

QString voucherNotFoundText() {
    return QStringLiteral("未找到");
}

Form9110::Form9110(lanhe::Session& session, VoucherViewerLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), links_(std::move(links)) {
    // With a default in place Command2_Click can call the link without testing it. The minimise
    // link gets no default, so Command3_Click tests it first.
    if (!links_.openPicture)
        links_.openPicture = &os::openWithDesktop;
    setObjectName(QStringLiteral("Form9110"));
    setWindowTitle(QStringLiteral("凭证查询页"));
    // Closing only hides the window. The same object can then be shown again for another voucher,
    // and Command3_Click can go on using its members after close().
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
}

void Form9110::buildControls() {
    resize(ui::twipsSize(14700, 9540));
    Label1 = makeLabel(this, "Label1", QStringLiteral("记 账 凭 证"), ui::twipsRect(0, 240, 14700, 600));
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label2 = makeLabel(this, "Label2", QString(), ui::twipsRect(4800, 960, 5100, 300));
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = makeLabel(this, "Label3", QString(), ui::twipsRect(240, 1380, 7200, 300));
    Label4 = makeLabel(this, "Label4", QString(), ui::twipsRect(10800, 1380, 3600, 300));
    Label5 = makeLabel(this, "Label5", QString(), ui::twipsRect(5400, 8580, 4200, 300));
    // This label carries the warnings, so its text colour is changed on a copy of its palette and
    // leaves the other labels as they are.
    QPalette warning = Label5->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    Label5->setPalette(warning);
    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(ui::twipsRect(240, 1740, 14220, 6660));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setWordWrap(true);
    MSFlexGrid1->verticalHeader()->hide();
    ui::pageByWheelWhileFocused(*MSFlexGrid1);
    Command2 =
        makeViewerButton(this, "Command2", QStringLiteral("查看附件"), ui::twipsRect(240, 8580, 1800, 450));
    Command3 = makeViewerButton(this, "Command3", QStringLiteral("到凭证表编辑"),
                                ui::twipsRect(2220, 8580, 2100, 450));
    Command1 =
        makeViewerButton(this, "Command1", QStringLiteral("关  闭"), ui::twipsRect(12660, 8580, 1800, 450));
    connect(Command1, &QPushButton::clicked, this, &Form9110::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9110::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9110::Command3_Click);
}

// clear() drops the header items together with the cells, so the headers are made afresh on each
// load. The row count is set before the heights, which can only be given to rows that exist.
void Form9110::setUpGrid(int bodyRows) {
    MSFlexGrid1->clear();
    MSFlexGrid1->setColumnCount(VoucherViewColumns);
    MSFlexGrid1->setRowCount(bodyRows);
    for (int column = 0; column < VoucherViewColumns; ++column) {
        auto* header = new QTableWidgetItem(QString::fromUtf16(kColumns[column].header));
        header->setTextAlignment(Qt::AlignCenter);
        MSFlexGrid1->setHorizontalHeaderItem(column, header);
        MSFlexGrid1->setColumnWidth(column, ui::twips(kColumns[column].widthTwips));
    }
    MSFlexGrid1->horizontalHeader()->setFixedHeight(ui::twips(450));
    for (int row = 0; row < bodyRows; ++row)
        MSFlexGrid1->setRowHeight(row, ui::twips(680));
}

// Derives the locator's parts from the one date, so they cannot disagree: 5 March 2024 gives year
// 2024, month 3 and period "2024-03". The locator belongs to the session, so the choice outlasts
// this call and is what the buttons work on later.
void Form9110::showVoucher(const QDate& date, const QString& voucherNumber) {
    lanhe::VoucherLocator& locator = session_.voucherLocator;
    locator.queryVoucherDate = date;
    locator.queryVoucherYear = static_cast<std::int16_t>(date.year());
    locator.queryVoucherMonth = static_cast<std::int16_t>(date.month());
    locator.queryVoucherPeriod = date.toString(QStringLiteral("yyyy-MM"));
    locator.queryVoucherNumber = voucherNumber;
    showFromLocator();
}

// Filling comes before showing, so a window that was hidden does not appear with the previous
// voucher. Raising and activating matter when it is already open behind others.
void Form9110::showFromLocator() {
    Form_Load();
    show();
    raise();
    activateWindow();
}

void Form9110::Form_Load() {
    const lanhe::VoucherLocator& locator = session_.voucherLocator;
    // Stays empty when no workbook is bound or when reading throws; both cases continue with a
    // default view, and the window is still filled.
    std::optional<spreadsheet::CellBlockView> block;
    if (spreadsheet::Workbook* workbook = session_.binding.accountWorkbook) {
        try {
            block = workbook::viewSheetBlock(*workbook, kViewerVoucherSheet,
                                             workbook::columnNumber(workbook::VoucherColumn::Credit));
        } catch (const spreadsheet::SpreadsheetError&) {
            // A workbook that no longer answers shows as a voucher that is not there.
        }
    }
    const VoucherView view = block ? voucherView(*block, locator.queryVoucherYear, locator.queryVoucherMonth,
                                                 locator.queryVoucherNumber)
                                   : VoucherView{};
    const std::vector<VoucherViewRow> rows = voucherViewRows(view);
    setUpGrid(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; column < VoucherViewColumns; ++column) {
            auto* item =
                new QTableWidgetItem(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
            item->setTextAlignment(kColumns[column].alignment);
            MSFlexGrid1->setItem(row, column, item);
        }
    }
    // A missing voucher is tested first, so it is reported as missing and not as unbalanced. The
    // last branch has to clear the label because the window is reused and would otherwise keep the
    // warning of the voucher before.
    if (!view.found())
        Label5->setText(voucherNotFoundText());
    else if (view.unbalanced())
        Label5->setText(QStringLiteral("借贷不平，请检查！"));
    else
        Label5->clear();
    Label3->setText(QStringLiteral("核算单位： ") + session_.binding.currentUnitName);
    // Year and month come from the locator, but the day comes from the voucher lines that were
    // found.
    Label2->setText(voucherViewDateLine(locator.queryVoucherYear, locator.queryVoucherMonth, view.day));
    Label4->setText(QStringLiteral("凭证号： ") + locator.queryVoucherNumber);
}

void Form9110::Command1_Click() {
    close();
}

// Works on the voucher the locator names at the moment of the press. Having no workbook, a
// workbook without a path, no folder or a folder without pictures all end in the same message.
void Form9110::Command2_Click() {
    const lanhe::VoucherLocator& locator = session_.voucherLocator;
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    QStringList pictures;
    // The attachment folder is derived from the workbook's path, so a workbook without one has
    // nowhere to look.
    if (workbook != nullptr && !workbook->path().isEmpty()) {
        const QString base = vouchers::attachmentBaseFolder(workbook->path());
        // Generated vouchers carry the transfer word; every other voucher the account set's own.
        for (const QString& prefix :
             {vouchers::boundVoucherWord(workbook), workbook::TransferVoucherWordPrefix.toString()}) {
            const QString folder =
                vouchers::findAttachmentFolder(base, locator.queryVoucherYear, locator.queryVoucherMonth,
                                               locator.queryVoucherNumber, prefix);
            if (!folder.isEmpty()) {
                // The first prefix that has a folder decides, even if that folder holds no
                // pictures; the transfer word is then not tried.
                pictures = vouchers::attachmentPictures(folder);
                break;
            }
        }
    }
    if (pictures.isEmpty()) {
        ui::MessageBox(kNoAttachmentMessage);
        return;
    }
    // One press opens one picture, the first of the list. The empty list was dealt with above, so
    // first() is valid here.
    if (!links_.openPicture(pictures.first()))
        ui::MessageBox(QStringLiteral("提示： 无法打开附件 ") + pictures.first());
}

// The viewer and the browser windows get out of the way first, so that the sheet can be seen. This
// happens even when there is no workbook or no voucher sheet to jump to.
void Form9110::Command3_Click() {
    close();
    if (links_.minimiseBrowserWindows)
        links_.minimiseBrowserWindows();
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    if (workbook == nullptr)
        return;
    const lanhe::VoucherLocator& locator = session_.voucherLocator;
    try {
        spreadsheet::Worksheet* sheet = workbook->findSheet(kViewerVoucherSheet);
        if (sheet == nullptr)
            return;
        const int usedRows = sheet->lastUsedRow();
        // Keeps the block between the first data row and the limit: 1 used row still reads down to
        // the first data row, and 80000 used rows are cut to 60002. The range is therefore never
        // empty.
        const int readRows = std::clamp(usedRows, workbook::VoucherFirstDataRow, kJumpLastRow);
        // Matching needs only columns A and B, so no other column is read.
        const spreadsheet::CellBlockView columnsAB =
            sheet->range(spreadsheet::RangeAddress{1, 1, readRows, 2}).view();
        const VoucherJump jump =
            findVoucherRow(columnsAB, usedRows, locator.queryVoucherDate, locator.queryVoucherNumber);
        workbook->application().bringToFront();
        sheet->activate();
        // The cell is selected whether or not the voucher was found; on a miss the selection goes
        // to the row findVoucherRow returned, and the message follows.
        sheet->cell(jump.row, workbook::columnNumber(workbook::VoucherColumn::Summary)).select();
        if (!jump.found)
            ui::MessageBox(voucherNotFoundText());
    } catch (const spreadsheet::SpreadsheetError&) {
        // Bringing the sheet forward is a courtesy; a workbook that no longer answers leaves things as they
        // are.
    }
}

}  // namespace browsers
