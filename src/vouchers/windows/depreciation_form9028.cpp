/*
 * Shows the period in the fixed-asset register's report date and generates the depreciation
 * voucher for it. Form_Load reads that date for display alone; runDepreciation is given the
 * workbook and the voucher word, not the date shown. The word travels in pzzx, set on loading and
 * by the two options. Command1_Click shrinks the window while it works, and Form_Load puts size
 * and texts back, so it must run before each showing.
 */
#include "vouchers/windows/depreciation_form9028.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "vouchers/depreciation.h"
#include "vouchers/generated_voucher_run.h"
#include "vouchers/voucher_word.h"
#include "workbook/sheet_catalogue.h"

namespace vouchers {
namespace {

// The full size. Command1_Click cuts the height down for the calculation, and Form_Load restores
// it from these values.
constexpr int kDepreciationClientWidth = 8400;
constexpr int kDepreciationClientHeight = 3900;

QLabel* makeDepreciationLabel(QWidget* parent, const char* name, const QString& text, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ui::twipsRect(240, top, 7900, 300));
    return label;
}

// The report date of the register, or an invalid date when it cannot be read.
QDate registerReportDate(spreadsheet::Workbook* workbook) {
    try {
        spreadsheet::Worksheet* assets =
            workbook != nullptr ? workbook->findSheet(workbook::FixedAssetSheet.toString()) : nullptr;
        if (assets == nullptr)
            return {};
        const spreadsheet::CellValue date =
            assets->cell(FixedAssetReportDateRow, FixedAssetReportDateColumn).value();
        // A date counts only as a serial number: in the usual 1900 system 45291 is 31 December
        // 2023. Text that merely looks like a date gives an invalid date.
        return date.isNumber() ? spreadsheet::dateFromSerial(date.toNumber()) : QDate();
    } catch (const spreadsheet::SpreadsheetError&) {
        return {};
    }
}

}  // namespace

Form9028::Form9028(lanhe::Session& session, std::function<void()> showFloatingWindow, QWidget* parent)
    : QWidget(parent), session_(session), showFloatingWindow_(std::move(showFloatingWindow)) {
    setObjectName(QStringLiteral("Form9028"));
    setWindowTitle(
        QStringLiteral("根据固定资产表选定期间的折旧额，自动生成对应期间的折旧计提凭证到凭证表。"));
    setFixedSize(ui::twipsSize(kDepreciationClientWidth, kDepreciationClientHeight));
    // The labels created without text get it in Form_Load, which also resets Label1 after a run
    // has changed it.
    Label1 = makeDepreciationLabel(this, "Label1", {}, 240);
    Label5 = makeDepreciationLabel(
        this, "Label5", QStringLiteral("（如需修改折旧期间，请在关闭本窗体后在excel文件中修改）："), 600);
    Label2 = makeDepreciationLabel(this, "Label2", {}, 960);
    Label3 = makeDepreciationLabel(this, "Label3", {}, 1320);
    Label4 = makeDepreciationLabel(this, "Label4", {}, 1680);
    Label4->setWordWrap(true);
    Label6 = makeDepreciationLabel(this, "Label6", QStringLiteral(" 3、请选择结转凭证使用的凭证字："), 2280);
    Option1 = new QRadioButton(QStringLiteral(" 记 - XX"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(ui::twipsRect(3600, 2260, 1400, 300));
    Option2 = new QRadioButton(QStringLiteral(" 转 - XX"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(ui::twipsRect(5200, 2260, 1400, 300));
    Command1 = new QPushButton(QStringLiteral("生成凭证"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(2400, 2900, 2400, 450));
    // Label7 is a flat button in spite of its name, so that it looks like text but can be clicked.
    Label7 = new QPushButton(QStringLiteral("转到修改位置"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFlat(true);
    Label7->setGeometry(ui::twipsRect(6000, 2950, 1600, 350));
    connect(Command1, &QPushButton::clicked, this, &Form9028::Command1_Click);
    connect(Label7, &QPushButton::clicked, this, &Form9028::Label7_Click);
    // The word is read at the click. Checking the option from code does not emit clicked, which is
    // why Form_Load sets pzzx itself.
    connect(Option1, &QRadioButton::clicked, this,
            [this] { pzzx = boundVoucherWord(session_.binding.accountWorkbook); });
    connect(Option2, &QRadioButton::clicked, this, [this] { pzzx = QStringLiteral("转-"); });
}

void Form9028::showWindow() {
    Form_Load();
    show();
    raise();
    activateWindow();
}

void Form9028::Form_Load() {
    setFixedSize(ui::twipsSize(kDepreciationClientWidth, kDepreciationClientHeight));
    const QDate date = registerReportDate(session_.binding.accountWorkbook);
    Label1->move(ui::twips(240, 240));
    // QDate returns 0 for the year and the month of an invalid date, so an unreadable report date
    // appears as 0 年 0 月份.
    Label1->setText(
        QStringLiteral("1、请确认折旧计提期间为：  %1 年 %2 月份。 ").arg(date.year()).arg(date.month()));
    Label2->setText(QStringLiteral("2、请确认该期间尚未计提折旧，防止重复计提。"));
    Label3->setText(QStringLiteral("   如无异义请继续后续操作。"));
    Label4->setText(QStringLiteral(
        "   如要修改生成凭证的期间请关闭本窗体退出，在Excel文件中修改固定资产表的报表日期后重新执行。"));
    // The caption depends on the word, so the word is fetched first.
    pzzx = boundVoucherWord(session_.binding.accountWorkbook);
    Option1->setText(firstWordOptionCaption(pzzx));
    Option1->setChecked(true);
}

void Form9028::Command1_Click() {
    // At this height the options at 2260 and the buttons from 2900 down lie outside the window,
    // which leaves the waiting text in Label1 at the top.
    setFixedSize(ui::twipsSize(kDepreciationClientWidth, 1385));
    Label1->move(ui::twips(240, 280));
    Label1->setText(QStringLiteral("       计算中，请等待..."));
    // Declared outside the braces so that the result can still be read once the frame is
    // destroyed. It keeps its default values when the frame is not ready or the run throws.
    GeneratedVoucherOutcome outcome;
    {
        lanhe::OperationFrame frame(session_, {.bind = false, .reportMissingWorkbook = true});
        if (frame.ready()) {
            try {
                outcome = runDepreciation(frame.workbook(), {pzzx, Option2->isChecked()});
            } catch (const spreadsheet::SpreadsheetError& error) {
                frame.fail();
                ui::MessageBox(error.message());
            }
        }
    }
    // Closing reaches showFloatingWindow_ through closeEvent, so calling it in this branch as well
    // would run it twice. When nothing was written, this window stays open and the callback is
    // made directly.
    if (outcome.written)
        close();
    else if (showFloatingWindow_)
        showFloatingWindow_();
}

void Form9028::Label7_Click() {
    // Closing first also calls up the floating window by way of closeEvent; the spreadsheet is
    // brought forward after that.
    close();
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    if (workbook == nullptr)
        return;
    // Each step is optional: whatever cannot be shown is left.
    try {
        workbook->application().bringToFront();
    } catch (const spreadsheet::SpreadsheetError&) {
    }
    // A separate try block: an application that will not come to the front still gets its sheet
    // and cell selected.
    try {
        if (spreadsheet::Worksheet* assets = workbook->findSheet(workbook::FixedAssetSheet.toString())) {
            // The sheet is activated first, since a cell can be selected only on the active sheet.
            // Selecting I1 brings the top of the sheet into view, and L2 is the cell left
            // selected.
            assets->activate();
            assets->range(QStringLiteral("I1")).select();
            assets->range(QStringLiteral("L2")).select();
        }
    } catch (const spreadsheet::SpreadsheetError&) {
    }
}

void Form9028::Form_QueryUnload() {
    if (showFloatingWindow_)
        showFloatingWindow_();
}

// Both the user's closing and the close() calls above end here, so the callback has this one place
// on the way out.
void Form9028::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}

}  // namespace vouchers
