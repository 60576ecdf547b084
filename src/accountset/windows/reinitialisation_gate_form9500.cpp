/*
 * Holds the user back from the standard window until one of two exact confirmations has been
 * typed. Both the text box and the button lead to accept(), which empties the box, hides the
 * window and calls showStandardWindow. Closing the window instead goes back to the main panel.
 */
#include "accountset/windows/reinitialisation_gate_form9500.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accountset/windows/form_controls.h"
#include "platform/ui/units.h"

namespace accountset {

namespace {

// Text1_Change accepts only this one without a button press; the worded confirmation needs
// Command1.
const QString ShortConfirmation = QStringLiteral("999999");
const QString WordConfirmation = QStringLiteral("确认初始化");

}  // namespace

Form9500::Form9500(ReinitialisationGateLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9500"));
    setWindowTitle(QStringLiteral("新建账套 （账套初始化）"));
    setFixedSize(ui::twipsSize(9000, 5200));

    // All labels share this left edge and width, so only their tops differ.
    constexpr int left = 360;
    constexpr int width = 8300;
    Label1 =
        makeLabel(this, "Label1", QStringLiteral("账套初始化过程将执行以下操作："), left, 240, width, 255);
    Label2 = makeLabel(this, "Label2", QStringLiteral("1、删除当前凭证表及表中数据，新生成空白凭证表。"),
                       left, 560, width, 255);
    Label3 = makeLabel(
        this, "Label3",
        QStringLiteral("2、删除当前科目设置表及表中数据，新生成带一级预设科目和报表公式的科目设置表。"), left,
        880, width, 255);
    Label4 = makeLabel(this, "Label4", QStringLiteral("初始化完成后用户需要（可以）进行的操作："), left, 1320,
                       width, 255);
    Label5 = makeLabel(
        this, "Label5",
        QStringLiteral(
            "1、在科目设置表增加需要的明细科目或一级科目（使用插入行功能），期初有余额的对应录入。"),
        left, 1640, width, 255);
    Label10 =
        makeLabel(this, "Label10",
                  QStringLiteral("  （用不到的科目可删除，所有科目包括一级的代码和名称都可以任意修改）"),
                  left, 1920, width, 255);
    Label6 = makeLabel(this, "Label6", QStringLiteral("2、在凭证表中录入凭证。"), left, 2240, width, 255);
    Label7 =
        makeLabel(this, "Label7", QStringLiteral("3、使用本软件的报表或其他功能。"), left, 2560, width, 255);
    Label8 =
        makeLabel(this, "Label8",
                  QStringLiteral("如有必要，请在操作前对excel基础数据表进行备份。初始化后原数据不可恢复。"),
                  left, 3000, width, 255);
    setTextColour(Label8, Qt::red);
    Label9 = makeLabel(
        this, "Label9",
        QStringLiteral("如需直接初始化，请在以下文本框内输入验证信息：\"确认初始化\"或“999999”后按下一步。"),
        left, 3440, width, 255);
    // Made before the button, so the Tab key goes from the box to the button.
    Text1 = makeTextBox(this, "Text1", left, 3900, 4000, 375);
    Command1 = makeButton(this, "Command1", QStringLiteral("下 一 步"), 4700, 3860, 1800, 450);

    connect(Text1, &QLineEdit::textChanged, this, &Form9500::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form9500::Command1_Click);
}

// The whole text must match: 99999 and 9999999 both do nothing, while a pasted 999999 passes just
// as a typed one does.
void Form9500::Text1_Change() {
    if (Text1->text() == ShortConfirmation)
        accept();
}

void Form9500::Command1_Click() {
    // Compared as typed, without trimming, so a trailing space makes the confirmation fail.
    const QString typed = Text1->text();
    if (typed == WordConfirmation || typed == ShortConfirmation)
        accept();
}

void Form9500::accept() {
    // The gate stays loaded, hidden and empty, for the next "新建账套".
    const QSignalBlocker quiet(Text1);
    // Clearing changes the text, which without the blocker would call Text1_Change again, possibly
    // from within itself.
    Text1->clear();
    // hide() raises no close event, so the main panel is not called up on the way to the standard
    // window.
    hide();
    if (links_.showStandardWindow)
        links_.showStandardWindow();
}

// A half-typed confirmation does not survive closing. The signal is not blocked here, but
// Text1_Change finds an empty text and does nothing.
void Form9500::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Text1->clear();
    if (links_.showMainPanel)
        links_.showMainPanel();
}

}  // namespace accountset
