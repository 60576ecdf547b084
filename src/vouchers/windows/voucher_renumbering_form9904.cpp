/*
 * Shifts the voucher numbers of the rows selected in the voucher sheet by a chosen offset.
 * Command1_Click hides the window, runs renumberSelection and shows the window again.
 * renumberSelection opens an operation frame first, then checks the offset and the selection, and
 * only then passes both to runVoucherRenumbering together with the folder-rename callback. Closing
 * the window calls the main-panel callback.
 */
#include "vouchers/windows/voucher_renumbering_form9904.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "vouchers/voucher_renumbering.h"
#include "workbook/sheet_catalogue.h"

namespace vouchers {
namespace {

QLabel* makeVoucherRenumberingLabel(QWidget* parent, const char* name, const QString& text, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ui::twipsRect(240, top, 9800, 300));
    return label;
}

QPushButton* makeVoucherRenumberingButton(QWidget* parent, const char* name, const QString& text, int left) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(ui::twipsRect(left, 4700, 1800, 450));
    return button;
}

const QString OffsetNotWholeMessage =
    QStringLiteral("错误提示：凭证号增加数应为整数，请在列表中选择或直接输入数字。");
const QString SelectionNotOnVoucherSheetMessage =
    QStringLiteral("提示：请先在凭证表中选中要整理凭证号的行，再点击“确   定”。本次未做任何修改。");

}  // namespace

Form9904::Form9904(lanhe::Session& session, std::function<void()> showMainPanel, FolderRename renameFolder,
                   QWidget* parent)
    : QWidget(parent),
      session_(session),
      showMainPanel_(std::move(showMainPanel)),
      renameFolder_(std::move(renameFolder)) {
    setObjectName(QStringLiteral("Form9904"));
    setWindowTitle(QStringLiteral("凭证号整理"));
    setFixedSize(ui::twipsSize(10300, 5500));
    Label1 = makeVoucherRenumberingLabel(
        this, "Label1",
        QStringLiteral(
            "     "
            "本页的功能是：当在月份的中间插入或删除了凭证后，导致之后的凭证的凭证号需要顺延增加或减少时，"),
        240);
    Label2 = makeVoucherRenumberingLabel(
        this, "Label2",
        QStringLiteral("使用本页的功能可以批量对选中的凭证的凭证号进行序号增加或减少。操作时需"
                       "要先选中要修改凭证号的行，"),
        560);
    Label3 = makeVoucherRenumberingLabel(
        this, "Label3",
        QStringLiteral("选中行时可以不选中整行，只要选中区域与该行有交叉即可，可以选中多行区域。"), 880);
    Label4 = makeVoucherRenumberingLabel(
        this, "Label4", QStringLiteral("      本功能仅对凭证字与设置的自动添加凭证字一致的凭证有效。"), 1300);
    Label5 = makeVoucherRenumberingLabel(this, "Label5", QStringLiteral("操作方法："), 1720);
    Label6 = makeVoucherRenumberingLabel(
        this, "Label6", QStringLiteral("    第一步：在凭证表中选中要整理凭证号的行。"), 2040);
    Label7 = makeVoucherRenumberingLabel(
        this, "Label7", QStringLiteral("    第二步：确认将选中的所有凭证的凭证号在原凭证号的基础上都增加："),
        2360);
    // Narrowed from the helper's 9800 so that the text ends at 7240, just short of the combo box
    // at 7300.
    Label7->setGeometry(ui::twipsRect(240, 2360, 7000, 300));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Editable so that an offset outside the list, such as 12, can be typed. The text is therefore
    // free input and is checked in renumberSelection.
    Combo1->setEditable(true);
    Combo1->setGeometry(ui::twipsRect(7300, 2320, 1200, 330));
    Label8 = makeVoucherRenumberingLabel(
        this, "Label8", QStringLiteral("            如为减少选负数，列表中没有的数字直接输入。"), 2780);
    Label11 = makeVoucherRenumberingLabel(
        this, "Label11",
        QStringLiteral(
            "      如果要修改凭证号的凭证有对应的附件扫描子文件夹，附件扫描子文件夹的名称也会自动修改。"),
        3300);
    Command1 = makeVoucherRenumberingButton(this, "Command1", QStringLiteral("确   定"), 2600);
    Command2 = makeVoucherRenumberingButton(this, "Command2", QStringLiteral("关   闭"), 5800);
    connect(Command1, &QPushButton::clicked, this, &Form9904::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9904::Command2_Click);
    // Loaded once here and not in showWindow, so the offset last used is still there when the
    // window returns after a run.
    Form_Load();
}

void Form9904::showWindow() {
    show();
    raise();
    activateWindow();
}

void Form9904::Form_Load() {
    Combo1->clear();
    // Gives -5 to -1 and 1 to 5; zero is left out because it would change no number.
    for (int offset = -5; offset <= 5; ++offset)
        if (offset != 0)
            Combo1->addItem(QString::number(offset));
    Combo1->setCurrentText(QStringLiteral("1"));
}

// hide does not raise a close event, so the main panel is not called up during the run.
// renumberSelection reports refused input and spreadsheet errors itself and returns, so the window
// comes back after those too.
void Form9904::Command1_Click() {
    hide();
    renumberSelection();
    showWindow();
}

void Form9904::renumberSelection() {
    // The frame is opened with bind = true before session_.binding is read below. Keep that order:
    // the active sheet and the selected rows are to be taken from the binding as it stands after
    // this step.
    lanhe::OperationFrame frame(session_, {.bind = true, .reportMissingWorkbook = true});
    if (!frame.ready())
        return;
    const std::optional<int> offset = renumberingOffset(Combo1->currentText());
    if (!offset) {
        ui::MessageBox(OffsetNotWholeMessage);
        return;
    }
    const lanhe::BindingState& binding = session_.binding;
    // Rows selected on another sheet are no voucher lines the user meant.
    spreadsheet::Worksheet* selected = binding.attachActiveSheet;
    // Stays false when no sheet is attached or its name cannot be read, so those cases get the
    // same message as a selection on another sheet.
    bool onVoucherSheet = false;
    try {
        onVoucherSheet = selected != nullptr && selected->name() == workbook::VoucherSheet;
    } catch (const spreadsheet::SpreadsheetError&) {
    }
    // Rows count from 1, so a first row below that means there is no usable selection.
    if (!onVoucherSheet || binding.selectionFirstRow < 1) {
        ui::MessageBox(SelectionNotOnVoucherSheetMessage);
        return;
    }
    try {
        // The callback is passed on because the scan folders of renumbered vouchers are to be
        // renamed with them.
        runVoucherRenumbering(frame.workbook(), binding.selectionFirstRow, binding.selectionLastRow, *offset,
                              renameFolder_);
    } catch (const spreadsheet::SpreadsheetError& error) {
        frame.fail();
        ui::MessageBox(error.message());
    }
}

void Form9904::Command2_Click() {
    close();
}

void Form9904::Form_Unload() {
    if (showMainPanel_)
        showMainPanel_();
}

// Both the close button and the title bar end here, so the panel callback runs either way; hide in
// Command1_Click does not pass through it.
void Form9904::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace vouchers
