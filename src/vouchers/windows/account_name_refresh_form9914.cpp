/*
 * Takes a range of rows from two text boxes and refreshes the account names of those voucher
 * lines. One button fills the boxes from the session's binding; the other validates the text,
 * opens an operation frame, validates again against the bound sheet and hands the rows to
 * runAccountNameRefresh. The boxes are the sole link between the two handlers, so a caller that
 * wants all the rows runs Command2_Click before Command1_Click.
 */
#include "vouchers/windows/account_name_refresh_form9914.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "vouchers/account_name_refresh_run.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

// Positions are in twips and converted by twipsRect. The parent widget owns the label, so the
// pointers kept in the form need no delete.
QLabel* makeAccountNameRefreshLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                                    int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ui::twipsRect(left, top, width, 300));
    return label;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(ui::twipsRect(left, top, 1400, 330));
    return box;
}

QPushButton* makeAccountNameRefreshButton(QWidget* parent, const char* name, const QString& text, int left,
                                          int top) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(ui::twipsRect(left, top, 1800, 450));
    return button;
}

}  // namespace

Form9914::Form9914(lanhe::Session& session, std::function<void()> showMainPanel, QWidget* parent)
    : QWidget(parent), session_(session), showMainPanel_(std::move(showMainPanel)) {
    setObjectName(QStringLiteral("Form9914"));
    setWindowTitle(QStringLiteral("根据凭证表科目代码自动刷新科目名称："));
    setFixedSize(ui::twipsSize(6600, 4300));
    Label1 = makeAccountNameRefreshLabel(this, "Label1", QStringLiteral("填写更新开始行"), 360, 300, 1700);
    Text1 = makeBox(this, "Text1", 2100, 280);
    Label2 = makeAccountNameRefreshLabel(this, "Label2", QStringLiteral("填写更新结束行"), 360, 780, 1700);
    Text2 = makeBox(this, "Text2", 2100, 760);
    Command2 = makeAccountNameRefreshButton(this, "Command2", QStringLiteral("选择全部"), 4200, 280);
    Command1 = makeAccountNameRefreshButton(this, "Command1", QStringLiteral("开始更新"), 4200, 760);
    // Label3 to Label5 carry one sentence broken by hand over three lines, and Label6 and Label7
    // another text over two. A change of wording has to be split again to fit the width of 6000.
    Label3 = makeAccountNameRefreshLabel(
        this, "Label3", QStringLiteral("    本功能针对：科目设置表中科目名称修改后，更新凭证"), 360, 1500,
        6000);
    Label4 = makeAccountNameRefreshLabel(
        this, "Label4", QStringLiteral("表中科目代码对应的科目名称用，或批量复制粘贴凭证表科"), 360, 1850,
        6000);
    Label5 = makeAccountNameRefreshLabel(
        this, "Label5", QStringLiteral("目代码后自动更新对应的科目名称使用。"), 360, 2200, 6000);
    Label6 = makeAccountNameRefreshLabel(
        this, "Label6", QStringLiteral("    更新开始后请勿进行其他操作以防误操作修改其他表格"), 360, 2800,
        6000);
    Label7 = makeAccountNameRefreshLabel(this, "Label7", QStringLiteral("数据。数据较多时请耐心等待。"), 360,
                                         3150, 6000);
    connect(Command1, &QPushButton::clicked, this, &Form9914::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9914::Command2_Click);
}

// raise and activateWindow bring the window forward when it is already open behind others, where
// show alone does nothing.
void Form9914::showWindow() {
    show();
    raise();
    activateWindow();
}

void Form9914::Command2_Click() {
    // The rows come from this binding alone; a failed binding leaves the last one's extent.
    (void)lanhe::AttachWorkbook(session_);
    const int lastRow = session_.binding.voucherLastRow;
    Text1->setText(QString::number(workbook::VoucherFirstDataRow));
    // With no voucher line below the header, the end falls back to the first data row, so both
    // boxes show the same row instead of an end above the start.
    Text2->setText(
        QString::number(lastRow > workbook::VoucherHeaderRow ? lastRow : workbook::VoucherFirstDataRow));
}

void Form9914::Command1_Click() {
    // Hiding is not closing: closeEvent does not run, so the main panel is not called up here. The
    // window also stays hidden after a refusal.
    hide();
    // The boxes are checked before anything is bound; the real last row comes with the binding.
    const auto checked = refreshRowsFromText(Text1->text(), Text2->text(), spreadsheet::kMaxRows);
    // The message itself tells which box was wrong, so the two constants must stay the very texts
    // that refreshRowsFromText returns. Other refusals leave both boxes as typed.
    if (const auto* message = std::get_if<QString>(&checked)) {
        if (*message == NonNumericStartRowMessage)
            Text1->clear();
        else if (*message == NonNumericEndRowMessage)
            Text2->clear();
        ui::MessageBox(*message);
        return;
    }
    lanhe::OperationFrame frame(session_, {.bind = true, .reportMissingWorkbook = true});
    if (!frame.ready())
        return;
    // The same text is read again with the bound sheet's last row as the limit. An end row of 5000
    // typed for a sheet of 200 rows can get past the first check and meets the real limit here.
    // Text that is not numeric has already returned, so no box needs clearing.
    const auto rows = refreshRowsFromText(Text1->text(), Text2->text(), session_.binding.voucherLastRow);
    if (const auto* message = std::get_if<QString>(&rows)) {
        ui::MessageBox(*message);
        return;
    }
    try {
        runAccountNameRefresh(frame.workbook(), std::get<NameRefreshRows>(rows));
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The frame learns of the failure while it is still in scope; the message box is shown
        // before the frame is destroyed.
        frame.fail();
        ui::MessageBox(error.message());
    }
}

// The callback may be empty, in which case closing just closes.
void Form9914::Form_Unload() {
    if (showMainPanel_)
        showMainPanel_();
}

// Reached by the title bar and by close() alike, but not by the hide() in Command1_Click.
void Form9914::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace vouchers
