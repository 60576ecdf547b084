/*
 * Protects the voucher sheet down to a chosen row, or removes that protection. Form_Load fills the
 * controls from the last binding and picks the option that fits the recorded state; the option
 * handlers then push the user back to a choice that state allows. Command1_Click hands over to
 * runChosenOption, which checks the input, opens an operation frame and calls the protecting or
 * unprotecting function. The options are wired to toggled, so setChecked from code runs the same
 * handlers as a click.
 */
#include "vouchers/windows/voucher_protection_form9906.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <variant>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "vouchers/voucher_protection.h"
#include "vouchers/voucher_protection_run.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

QLabel* makeVoucherProtectionLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                                   int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ui::twipsRect(left, top, width, 300));
    return label;
}

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& text, int top) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setGeometry(ui::twipsRect(360, top, 5200, 330));
    return option;
}

// Returns the widget with its own type, so creating, placing and assigning it to a member fit in
// one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name, int left, int top, int width) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(ui::twipsRect(left, top, width, 330));
    return widget;
}

// Gives null for no workbook, a closed one or a missing sheet, so callers test the pointer. They
// also keep the call inside a try block for spreadsheet errors.
spreadsheet::Worksheet* boundSheet(const lanhe::Session& session, QStringView name) {
    spreadsheet::Workbook* workbook = session.binding.accountWorkbook;
    if (workbook == nullptr || !workbook->isOpen())
        return nullptr;
    return workbook->findSheet(name.toString());
}

}  // namespace

Form9906::Form9906(lanhe::Session& session, ProtectionWindowLinks links, QWidget* parent)
    : QWidget(parent), session_(session), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9906"));
    setWindowTitle(QStringLiteral("凭证表 数据保护设置"));
    setFixedSize(ui::twipsSize(8600, 6500));
    Label1 = makeVoucherProtectionLabel(
        this, "Label1",
        QStringLiteral("本页面的功能是对凭证表中的数据的指定部分设置保护密码以防止误操作修改。"), 240, 120,
        8200);
    Option1 = makeOption(this, "Option1", QStringLiteral("  设置凭证表数据保护自开始至以下期间："), 600);
    Label5 = makeVoucherProtectionLabel(this, "Label5", QStringLiteral("年："), 900, 1000, 500);
    Combo1 = named(new QComboBox(this), "Combo1", 1400, 980, 1300);
    Label6 = makeVoucherProtectionLabel(this, "Label6", QStringLiteral("月："), 2950, 1000, 500);
    Combo2 = named(new QComboBox(this), "Combo2", 3450, 980, 1000);
    Option2 = makeOption(this, "Option2", QStringLiteral("  设置凭证表数据保护自开始至以下行："), 1500);
    Label7 = makeVoucherProtectionLabel(this, "Label7", QStringLiteral("行："), 900, 1900, 500);
    Text2 = named(new QLineEdit(this), "Text2", 1400, 1880, 1300);
    Option3 = makeOption(this, "Option3", QStringLiteral("  取消已经设置的凭证表数据保护"), 2400);
    Label8 = makeVoucherProtectionLabel(
        this, "Label8", QStringLiteral("请输入设置或取消保护需要的密码（不设密码不输入）"), 360, 2900, 6000);
    Label9 = makeVoucherProtectionLabel(this, "Label9", QStringLiteral("密码限定为非0开头四位纯数字"), 360,
                                        3250, 6000);
    Text1 = named(new QLineEdit(this), "Text1", 360, 3600, 1800);
    // This only limits typing. The actual password rule is applied in runChosenOption before
    // anything is changed.
    Text1->setMaxLength(8);
    Command1 = new QPushButton(QStringLiteral("确定 + 关闭"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(5600, 3500, 2000, 500));
    Label10 = makeVoucherProtectionLabel(this, "Label10", {}, 360, 4150, 8000);
    Label2 = makeVoucherProtectionLabel(
        this, "Label2",
        QStringLiteral(
            "提示： 本excel文件的安全性和其他excel文件一样，并不比其他excel文件更安全或更不安全。"),
        240, 4700, 8200);
    Label3 = makeVoucherProtectionLabel(
        this, "Label3",
        QStringLiteral("作为重要财务数据，除了设置保护外，一定要制作副本保存到其他位置，同时定期上传到邮箱"),
        240, 5050, 8200);
    Label4 = makeVoucherProtectionLabel(
        this, "Label4", QStringLiteral("以防万一。本财务软件并不获取或保存用户财务数据的任何副本。"), 240,
        5400, 8200);
    // The months never change, so they are added once here, while Form_Load refills the years from
    // the binding.
    for (int month = 1; month <= 12; ++month)
        Combo2->addItem(QString::number(month));
    // Selecting an option from code runs its handler, as a click does.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    // toggled fires for the button being switched off as well, hence the test of on.
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &Form9906::Command1_Click);
    // QLineEdit has no signal for gaining focus, so eventFilter watches for it.
    Text2->installEventFilter(this);
}

// The controls are loaded before the window appears. Form_Activate is called directly as well as
// from changeEvent, so hiding the panel does not depend on the window system granting activation;
// the link may thus be called twice.
void Form9906::showWindow() {
    Form_Load();
    show();
    raise();
    activateWindow();
    Form_Activate();
}

// Asks the sheet itself, whereas protectionFlagSet reads the info cell. The two can differ, for
// example when the sheet was protected by other means. A missing sheet or a read error counts as
// unprotected.
bool Form9906::sheetProtected() const {
    try {
        spreadsheet::Worksheet* vouchers = boundSheet(session_, workbook::VoucherSheet);
        return vouchers != nullptr && vouchers->protection().isProtected();
    } catch (const spreadsheet::SpreadsheetError&) {
        return false;
    }
}

// Reads the recorded flag only. A missing info sheet or a read error counts as not set, so the
// window then offers protecting.
bool Form9906::protectionFlagSet() const {
    try {
        spreadsheet::Worksheet* info = boundSheet(session_, workbook::InfoSheet);
        return info != nullptr &&
               isProtectedFlag(lanhe::readInfoCell(*info, workbook::InfoSetting::VoucherSheetProtected));
    } catch (const spreadsheet::SpreadsheetError&) {
        return false;
    }
}

void Form9906::Form_Load() {
    const lanhe::BindingState& binding = session_.binding;
    Combo1->clear();
    for (int year = binding.firstVoucherYear; year <= binding.lastVoucherYear; ++year)
        Combo1->addItem(QString::number(year));
    spreadsheet::CellValue firstDate;
    try {
        if (spreadsheet::Worksheet* vouchers = boundSheet(session_, workbook::VoucherSheet))
            firstDate = vouchers->cell(workbook::VoucherFirstDataRow, 1).value();
    } catch (const spreadsheet::SpreadsheetError&) {
        // No first voucher to read: the preset takes the month before the last.
    }
    const ProtectionPeriod preset = presetProtectionPeriod(binding.firstVoucherYear, binding.lastVoucherYear,
                                                           binding.lastVoucherMonth, firstDate);
    // These lists are not editable, so setCurrentText selects a matching entry and changes nothing
    // if there is none. The lists must therefore be filled first.
    Combo1->setCurrentText(QString::number(preset.year));
    Combo2->setCurrentText(QString::number(preset.month));
    Text1->clear();
    Text2->clear();
    if (protectionFlagSet()) {
        // If this changes the selection, Option3_Click runs, finds the flag set and stays silent.
        Option3->setChecked(true);
        int row = 0;
        spreadsheet::CellValue date;
        try {
            spreadsheet::Worksheet* info = boundSheet(session_, workbook::InfoSheet);
            const spreadsheet::CellValue reach =
                info != nullptr ? lanhe::readInfoCell(*info, workbook::InfoSetting::VoucherProtectedToRow)
                                : spreadsheet::CellValue();
            // The row may be stored as a number or as text: both 120 and " 120 " give 120, while
            // text that is no whole number gives 0.
            row = reach.isNumber() ? static_cast<int>(reach.toNumber()) : reach.toText().trimmed().toInt();
            spreadsheet::Worksheet* vouchers = boundSheet(session_, workbook::VoucherSheet);
            // Row 0 or one past the sheet's end is not read; the date stays empty and the status
            // text is built from the row alone. The same holds if reading the date fails.
            if (vouchers != nullptr && row >= 1 && row <= spreadsheet::kMaxRows)
                date = vouchers->cell(row, 1).value();
        } catch (const spreadsheet::SpreadsheetError&) {
        }
        Label10->setText(protectionStatusText(row, date));
    } else {
        Option1->setChecked(true);
    }
}

void Form9906::Form_Activate() {
    if (links_.hideMainPanel)
        links_.hideMainPanel();
}

void Form9906::Form_Unload() {
    if (links_.showMainPanel)
        links_.showMainPanel();
}

// While the flag is set the choice moves on to Option3, whose own handler accepts that state, so
// the two do not bounce back and forth.
void Form9906::Option1_Click() {
    if (protectionFlagSet()) {
        ui::MessageBox(AlreadyProtectedMessage);
        Option3->setChecked(true);
    }
}

// Also reached by entering the row field: Text2_GotFocus checks Option2, so on a flagged workbook
// merely clicking into the field brings this message.
void Form9906::Option2_Click() {
    if (protectionFlagSet()) {
        ui::MessageBox(AlreadyProtectedMessage);
        Option3->setChecked(true);
    }
}

// A protection the program did not record can still be removed here.
void Form9906::Option3_Click() {
    // Both must be clear before removal is refused. Option1_Click then finds no flag and lets the
    // selection stand.
    if (!protectionFlagSet() && !sheetProtected()) {
        ui::MessageBox(NotProtectedMessage);
        Option1->setChecked(true);
    }
}

void Form9906::Text2_GotFocus() {
    Option2->setChecked(true);
}

// Only observes the event: the base class returns false, so the field still handles its focus as
// usual.
bool Form9906::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text2 && event->type() == QEvent::FocusIn)
        Text2_GotFocus();
    return QWidget::eventFilter(watched, event);
}

// runChosenOption has several early returns, and clearing the field here covers them all.
void Form9906::Command1_Click() {
    runChosenOption();
    // The password served this one call and is not kept.
    Text1->clear();
}

// The typed row and the password are checked before the frame opens, so bad input ends here
// without starting an operation. The password rule applies to removal too.
void Form9906::runChosenOption() {
    int lastRow = 0;
    if (Option2->isChecked()) {
        // Holds either the row number or the message that explains why the text was refused.
        const auto typed = typedProtectionRow(Text2->text());
        if (const auto* message = std::get_if<QString>(&typed)) {
            ui::MessageBox(*message);
            return;
        }
        lastRow = std::get<int>(typed);
    }
    const QString password = Text1->text();
    if (!isAcceptedProtectionPassword(password)) {
        ui::MessageBox(PasswordRuleMessage);
        return;
    }
    // With bind = false the frame works on the workbook of the last binding, the same one the
    // controls were loaded from.
    lanhe::OperationFrame frame(session_, {.bind = false, .reportMissingWorkbook = true});
    if (!frame.ready())
        return;
    try {
        ProtectionOutcome outcome;
        if (Option1->isChecked() || Option2->isChecked()) {
            if (Option1->isChecked()) {
                const int year = Combo1->currentText().toInt();
                const int month = Combo2->currentText().toInt();
                const spreadsheet::CellBlock dates = workbook::readSheetBlock(
                    frame.workbook().sheetNamed(workbook::VoucherSheet.toString()), 1);
                // A month without a voucher row has no end to protect to, so it ends with a
                // message before the sheet is touched.
                const std::optional<int> row = lastProtectionRowOfMonth(dates, year, month);
                if (!row) {
                    ui::MessageBox(monthWithoutProtectionRowMessage(year, month));
                    return;
                }
                lastRow = *row;
            }
            outcome = protectVoucherSheet(frame.workbook(), lastRow, password);
            // Must come after the protecting: Option3_Click looks at the state again, and on a
            // still unprotected sheet it would complain and jump back to Option1. The switch to
            // Option1 after a removal depends on the order in the same way.
            if (outcome.done)
                Option3->setChecked(true);
        } else if (Option3->isChecked()) {
            outcome = unprotectVoucherSheet(frame.workbook(), password);
            if (outcome.done)
                Option1->setChecked(true);
        }
        // When the work was not done, the label keeps its earlier text.
        if (outcome.done)
            Label10->setText(outcome.statusText);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The frame learns of the failure before the message box holds up the code.
        frame.fail();
        ui::MessageBox(error.message());
    }
}

// Coming back to the window hides the panel again, as its first showing did.
void Form9906::changeEvent(QEvent* event) {
    // This event comes for losing activation as well as gaining it; isActiveWindow keeps only the
    // gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QWidget::changeEvent(event);
}

void Form9906::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace vouchers
