/*
 * Lets the user choose a month and a voucher word and generates the carry-forward voucher for
 * them. Form_Load fills the choices from the session's binding; the option handlers keep the
 * chosen word in pzzx, which Command3_Click reads later. Generating first runs Command2_Click to
 * show the month in the voucher sheet, then calls runCarryForward inside an operation frame.
 * Label7 and the bar Line3 report progress for the checks and the generation.
 */
#include "vouchers/windows/carry_forward_form9902.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "vouchers/generated_voucher_run.h"
#include "vouchers/voucher_word.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"

namespace vouchers {
namespace {

constexpr int kClientWidth = 7380;
constexpr int kClientHeight = 5700;
// The left edge of the bar. setProgressEnd takes the right edge, so a width is the difference of
// the two.
constexpr int kProgressStart = 680;
constexpr int kProgressTop = 2520;

// Word wrap matters for the long notes, which are made with this helper too; the short captions
// fit on one line.
QLabel* makeCarryForwardLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                              int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ui::twipsRect(left, top, width, height));
    label->setWordWrap(true);
    return label;
}

QPushButton* makeCarryForwardButton(QWidget* parent, const char* name, const QString& text, int top) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(ui::twipsRect(675, top, 5805, 375));
    return button;
}

const QString kNotes = QStringLiteral(
    "注意事项：\n"
    "1、本页自动生成损益结转凭证仅为辅助功能，需要手动配合。\n"
    "2、建议年底前各月不做损益结转，只在年底最后一个月一次性结转。（不结转不影响报表，想结转也可以。）\n"
    "3、结转后以前的凭证也是可以修改的，修改后如损益科目有变化请删除原结转凭证重新结转。\n"
    "4、结转期间的结转金额，已经包含至结转期间所有累计未结转的金额。\n"
    "再次建议本页功能只在每年12月底使用一次。本软件具有生成报表时自动按结转后计算功能非年底不需要结转。\n"
    "提  示：\n"
    "1、如果选择的期间已经结转过损益，请在重新结转前，删除所有原结转凭证整行。\n"
    "2、生成的凭证会写入到凭证表对应月份的最后，凭证号自动排序。\n"
    "3、如果选择的损益结转期间的以后期间也已经结转过损益，请将所有以后期间的\n"
    "   损益结转凭证删除后重新结转。");

}  // namespace

Form9902::Form9902(lanhe::Session& session, CarryForwardWindowLinks links, QWidget* parent)
    : QWidget(parent), session_(session), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9902"));
    setWindowTitle(QStringLiteral("期末损益结转"));
    setFixedSize(ui::twipsSize(kClientWidth, kClientHeight));
    // The runs of spaces in this caption leave room for the two lists, which lie over the label
    // and stack above it because they are created later. Text and list positions have to change
    // together.
    Label10 = makeCarryForwardLabel(this, "Label10",
                                    QStringLiteral("  请选择要结转损益的会计期间：   年：              月："),
                                    240, 240, 6900, 255);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(ui::twipsRect(3400, 200, 1000, 300));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(ui::twipsRect(5200, 200, 800, 300));
    Label6 = makeCarryForwardLabel(this, "Label6", QStringLiteral("  请选择结转凭证使用的凭证字："), 240, 720,
                                   3200, 255);
    Option1 = new QRadioButton(QStringLiteral(" 记 - XX"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(ui::twipsRect(3400, 700, 1400, 300));
    Option2 = new QRadioButton(QStringLiteral(" 转 - XX"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(ui::twipsRect(5000, 700, 1400, 300));
    Command2 = makeCarryForwardButton(this, "Command2", QStringLiteral("转到选择月份"), 1200);
    Command1 = makeCarryForwardButton(this, "Command1",
                                      QStringLiteral("1、损益结转前先对录入数据进行数据检查。"), 1620);
    Command3 = makeCarryForwardButton(this, "Command3",
                                      QStringLiteral("2、生成选择月份的损益结转凭证到凭证表。"), 2040);
    Label7 = makeCarryForwardLabel(this, "Label7", {}, 675, 2640, 5805, 255);
    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    // Ends at 6480, the same right edge as the buttons and the value that Command3_Click passes
    // for a full bar.
    Line2->setGeometry(ui::twipsRect(675, kProgressTop, 6480 - 675, 15));
    Line3 = new QFrame(this);
    Line3->setObjectName(QStringLiteral("Line3"));
    Line3->setStyleSheet(QStringLiteral("background-color: #2080ff;"));
    // Starts one twip wide and hidden; setProgressEnd widens and shows it.
    Line3->setGeometry(ui::twipsRect(kProgressStart, kProgressTop, 1, 30));
    Line3->hide();
    // No member keeps this pointer: the text does not change, and the window owns the label.
    makeCarryForwardLabel(this, "Label1", kNotes, 240, 3000, 6900, 2600);

    connect(Option1, &QRadioButton::clicked, this, &Form9902::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form9902::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form9902::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9902::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9902::Command3_Click);
}

// The choices are loaded anew on each showing, so the window follows the current binding and
// earlier selections are dropped.
void Form9902::showWindow() {
    Form_Load();
    show();
    raise();
    activateWindow();
    Combo2->setFocus();
}

void Form9902::Form_Load() {
    Option1->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; otherwise pzzx would
    // keep the word of the previous showing.
    Option1_Click();
    const lanhe::BindingState& binding = session_.binding;
    Combo1->clear();
    // Both ends are included: 2022 to 2024 gives three entries. A first year after the last gives
    // an empty list.
    for (int year = binding.firstVoucherYear; year <= binding.lastVoucherYear; ++year)
        Combo1->addItem(QString::number(year));
    Combo1->setCurrentText(QString::number(binding.lastVoucherYear));
    Combo2->clear();
    for (int month = 1; month <= 12; ++month)
        Combo2->addItem(QString::number(month));
    // A month outside 1 to 12 matches no entry and leaves the list on its first one, 1.
    Combo2->setCurrentText(QString::number(binding.lastVoucherMonth));
}

// The word is read from the workbook again at each call, so a changed info cell shows up in both
// pzzx and the caption.
void Form9902::Option1_Click() {
    pzzx = boundVoucherWord(session_.binding.accountWorkbook);
    Option1->setText(firstWordOptionCaption(pzzx));
}

void Form9902::Option2_Click() {
    pzzx = QStringLiteral("转-");
}

void Form9902::Command1_Click() {
    // The links are pointed at this window before each run. The lambda captures this, so the
    // window must live until the chain returns. Closing the progress does nothing, as the label is
    // part of the window.
    links_.checks.showProgress = [this](const QString& caption) { Label7->setText(caption); };
    links_.checks.closeProgress = [] {};
    balances::runDataCheckChain(session_, links_.checks, balances::CheckChainLength::WithEnvironmentCheck);
    // Marks the end of the run, not its findings.
    Label7->setText(QStringLiteral("  完成数据检查。"));
    try {
        // The workbook is taken from the session after the checks, not from a pointer saved before
        // them, which a changed binding could have made stale.
        if (session_.binding.accountWorkbook != nullptr)
            if (spreadsheet::Worksheet* vouchers =
                    session_.binding.accountWorkbook->findSheet(workbook::VoucherSheet.toString()))
                vouchers->activate();
    } catch (const spreadsheet::SpreadsheetError&) {
        // The workbook went away during the checks; there is nothing to show.
    }
}

// Selects the last voucher line of the chosen month. An empty list reads as 0 and matches no
// month, which leaves the selection on row 2.
void Form9902::Command2_Click() {
    const int year = Combo1->currentText().toInt();
    const int month = Combo2->currentText().toInt();
    spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    if (workbook == nullptr)
        return;
    try {
        spreadsheet::Worksheet* vouchers = workbook->findSheet(workbook::VoucherSheet.toString());
        if (vouchers == nullptr)
            return;
        // At least two rows are read, even from an empty sheet. The search then has no row to
        // visit, because it stops at row 3.
        const int last = std::max(vouchers->lastUsedRow(), 2);
        const spreadsheet::CellBlock dates =
            vouchers->range(spreadsheet::RangeAddress{1, 1, last, 1}).values();
        int found = 2;
        // Searched from the bottom so that the first hit is the month's last line, next to where
        // the generated voucher is to go. Cells that give no month are passed over.
        for (int row = last; row >= 3; --row) {
            const std::optional<lanhe::VoucherMonth> date = lanhe::voucherMonth(dates.at(row, 1));
            if (date && date->year == year && date->month == month) {
                found = row;
                break;
            }
        }
        vouchers->activate();
        // The first two selections serve to scroll, so that lines below and above the target come
        // into view; the third one stays. For row 40 they are 70, 35 and 40. Up to row 6 the
        // upward step is left out, so the smallest row it selects is 2.
        vouchers->cell(found + 30, 3).select();
        if (found > 6)
            vouchers->cell(found - 5, 3).select();
        vouchers->cell(found, 3).select();
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

void Form9902::Command3_Click() {
    Command2_Click();
    Label7->setText(QStringLiteral("  开始进行损益结转计算..."));
    // The bar shows fixed stages, not measured progress: the ends 1200, 2650 and 6480 give widths
    // of 520, 1970 and 5800.
    setProgressEnd(1200);
    // The choice is taken before the frame opens: the word and whether the second option is on.
    const VoucherWordChoice word{pzzx, Option2->isChecked()};
    {
        // The inner braces destroy the frame before the bar is filled and the closing text is set.
        lanhe::OperationFrame frame(session_, {.reportMissingWorkbook = true});
        if (frame.ready()) {
            try {
                setProgressEnd(2650);
                runCarryForward(session_, frame.workbook(), Combo1->currentText().toInt(),
                                Combo2->currentText().toInt(), word);
            } catch (const spreadsheet::SpreadsheetError& error) {
                frame.fail();
                ui::MessageBox(error.message());
            }
        }
    }
    setProgressEnd(6480);
    Label7->setText(QStringLiteral("  完成损益结转。"));
}

void Form9902::Form_Unload() {
    // The flag belongs to the session and outlives this window, so closing clears it for whatever
    // runs next.
    session_.checkBatchMode.chainRunning = false;
    if (links_.showMainPanel)
        links_.showMainPanel();
}

void Form9902::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// An end at or left of the start gives a width of 1 instead of zero or a negative one.
void Form9902::setProgressEnd(int x2Twips) {
    Line3->setGeometry(
        ui::twipsRect(kProgressStart, kProgressTop, std::max(1, x2Twips - kProgressStart), 30));
    Line3->show();
}

}  // namespace vouchers
