/*
 * Builds a fixed-size window of labels and buttons at twip coordinates and turns each button click
 * into one call on the shared session. The click handlers hold no check logic: most of them pass a
 * CheckWindowHooks through which the running check can move the window, open the workbook upgrade
 * or change a button's caption. The one-click chain calls six of these same handlers in turn, with
 * the session's batch mode held for the whole run. Size and position are worked out from
 * widthTwips_ and heightTwips_, so a size has to be set before the window is placed.
 */
#include "checks/windows/check_repair_form9200.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

#include "checks/chart_data_check.h"
#include "checks/chart_format_repair.h"
#include "checks/template_removal.h"
#include "checks/voucher_format_repair.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/check_batch_scope.h"
#include "session/session.h"

namespace checks {
namespace {

// Same text as Label12 gets in the constructor; the chain writes its progress into that label and
// puts this text back at the end.
const QString Heading = QStringLiteral("1、数据检查及格式修复：");
const QString BusyCaption = QStringLiteral("进行中...");
const QString ChainEndedMessage =
    QStringLiteral("完成全部检查，如有其他问题提示，请按提示处理，没有问题提示说明未发现问题。");
// Visual Basic colour order with blue in the high byte: blue FF, green C0, red C0, a light blue.
constexpr std::int64_t HighlightColour = 0xFFC0C0;  // &H00FFC0C0

// The available area leaves out task bars and may start away from 0,0, so callers add left() and
// top() to what they compute. Without a screen a 1024 by 768 pixel area stands in, which keeps the
// placement arithmetic meaningful.
QRect screenTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect pixels = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return {ui::toTwips(pixels.left()), ui::toTwips(pixels.top()), ui::toTwips(pixels.width()),
            ui::toTwips(pixels.height())};
}

}  // namespace

Form9200::Form9200(lanhe::Session& session, Form9200Links links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9200"));
    setWindowTitle(QStringLiteral("数据检查与格式修复"));
    // The window is the parent of each control and so deletes it. Positions are relative to the
    // window's client area, in twips.
    const auto label = [this](const char* name, const char* text, int left, int top, int width, int height) {
        auto* control = new QLabel(QString::fromUtf8(text), this);
        control->setObjectName(QString::fromUtf8(name));
        control->setGeometry(ui::twipsRect(left, top, width, height));
        return control;
    };
    const auto button = [this](const char* name, const char* text, int left, int top, int width, int height,
                               bool highlighted) {
        auto* control = new QPushButton(QString::fromUtf8(text), this);
        control->setObjectName(QString::fromUtf8(name));
        control->setGeometry(ui::twipsRect(left, top, width, height));
        if (highlighted)
            control->setStyleSheet(
                QStringLiteral("background-color: %1").arg(ui::vbColor(HighlightColour).name()));
        return control;
    };
    Label12 = label("Label12", "1、数据检查及格式修复：", 480, 480, 4815, 225);
    Command7 = button("Command7", "一键完成数据检查", 3120, 360, 1800, 375, true);
    Label3 = label("Label3", "（1）、科目设置表检查及修复：", 720, 960, 2895, 255);
    Command2 = button("Command2", "格式修复1", 960, 1320, 1080, 375, false);
    Command1 = button("Command1", "数据检查1", 2400, 1320, 1080, 375, false);
    Label2 = label("Label2", "（2）、凭证表检查及修复：", 720, 1920, 2655, 225);
    Command3 = button("Command3", "格式修复2", 960, 2280, 1080, 375, true);
    Command4 = button("Command4", "数据检查2", 2400, 2280, 1080, 375, false);
    Command5 = button("Command5", "平衡检查", 3840, 2280, 1080, 375, false);
    Label10 = label("Label10", "   （3）、其他检查：", 480, 2880, 1935, 225);
    Command8 = button("Command8", "数据检查3", 2400, 3000, 1080, 375, true);
    Label14 = label("Label14", "3、如果以上检查过程遇到运行错误或未能发现问题，请使", 480, 3600, 4815, 255);
    Label15 =
        label("Label15", "    用以下excel数据文件升级功能对数据文件模板进行升级。", 360, 3960, 5055, 255);
    Command6 = button("Command6", "转到Excel数据文件升级页面", 960, 4440, 2655, 375, false);
    // A left edge of 6480 lies beyond the 5800 twips that Form_Load sets; the button comes into
    // the window's area once Label11_Click has widened it to 11800.
    Command9 = button("Command9", "文件瘦身功能", 6480, 1200, 1695, 375, false);
    Command9->setToolTip(QStringLiteral("删除当前exceL文件中，当前账套制度下用不到的其他会计制度模板数据。"));
    Label1 = label("Label1", "本页功能不会修改原始数据，只对格式进行修复或对有问题位", 8400, 4680, 5295, 255);
    Label5 = label("Label5", "置给出提示，可以放心使用。", 8400, 5040, 5295, 255);
    Label4 = label("Label4", "遇到问题请优先使用本页面自检功能，点击按钮后请等待，", 8400, 5760, 4695, 255);
    Label6 = label("Label6", "运行完成会有提示。", 8520, 6240, 1815, 255);
    Label7 = label("Label7", "   如果Excel文件格式破坏严重或文件中的宏被杀毒软件误删", 8160, 6720, 4935, 255);
    Label8 = label("Label8", "   除造成宏无法启用，可以使用数据导出功能将当前excel文", 8160, 7080, 4935, 255);
    Label9 = label("Label9", "   件中的数据导出到新的数据表中。", 8160, 7440, 4935, 255);
    Label11 = label("Label11", "  >>>", 7560, 7920, 615, 255);
    // Tab follows the button numbers. Left alone it would follow the order of creation, which
    // starts at Command7 and puts Command2 before Command1.
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Command6);
    setTabOrder(Command6, Command7);
    setTabOrder(Command7, Command8);
    setTabOrder(Command8, Command9);

    connect(Command1, &QPushButton::clicked, this, &Form9200::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9200::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9200::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form9200::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form9200::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form9200::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form9200::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form9200::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form9200::Command9_Click);
    // Must come before centre(), which reads the twip size; both members are still 0 until
    // Form_Load sets them.
    Form_Load();
    centre();
}

void Form9200::Form_Load() {
    setSizeTwips(5800, 5820);
}

// The twip values are kept because converting back from whole pixels could round them, and
// Label11_Click compares them for equality. Resize through here, or the placement functions will
// work with a stale size.
void Form9200::setSizeTwips(int width, int height) {
    widthTwips_ = width;
    heightTwips_ = height;
    setFixedSize(ui::twipsSize(width, height));
}

// Leaves 95% of the free space above and to the left. With a screen 20000 twips wide and a window
// of 5800, left is 0.95 * 14200 = 13490, and the fraction is cut off.
void Form9200::placeNearCorner() {
    const QRect screen = screenTwips();
    const int top = static_cast<int>(0.95 * (screen.height() - heightTwips_));
    const int left = static_cast<int>(0.95 * (screen.width() - widthTwips_));
    move(ui::twips(screen.left() + left), ui::twips(screen.top() + top));
}

// Half of the free space goes on each side: (20000 - 5800) / 2 = 7100 twips from the left edge of
// the available area.
void Form9200::centre() {
    const QRect screen = screenTwips();
    move(ui::twips(screen.left() + (screen.width() - widthTwips_) / 2),
         ui::twips(screen.top() + (screen.height() - heightTwips_) / 2));
}

// The callbacks capture this window, so they must not be called after it is gone. The button and
// its caption are captured by value because they are parameters of this call.
CheckWindowHooks Form9200::hooks(QPushButton* button, const QString& caption) {
    CheckWindowHooks result;
    result.placeNearCorner = [this] { placeNearCorner(); };
    result.openWorkbookUpgrade = [this] {
        if (links_.openWorkbookUpgrade)
            links_.openWorkbookUpgrade();
    };
    // Without a button busyCaption stays empty. The idle caption is passed in rather than read
    // from the button, so it must match the constructor's text.
    if (button != nullptr)
        result.busyCaption = [button, caption](bool running) {
            button->setText(running ? BusyCaption : caption);
            // Painted directly, since a check that keeps the event loop waiting would otherwise
            // hold back the new caption.
            button->repaint();
        };
    return result;
}

void Form9200::Command1_Click() {
    runChartDataCheck(session_, hooks(Command1, QStringLiteral("数据检查1")));
}

void Form9200::Command2_Click() {
    runChartFormatRepair(session_, hooks(Command2, QStringLiteral("格式修复1")));
}

void Form9200::Command3_Click() {
    // No button is passed, so the caption does not change during this run; the corner placement
    // and the upgrade link are still supplied.
    runVoucherFormatRepair(session_, hooks());
}

void Form9200::Command4_Click() {
    runVoucherDataCheck(session_, hooks());
}

void Form9200::Command5_Click() {
    runVoucherBalanceCheck(session_, hooks());
}

void Form9200::Command8_Click() {
    runEnvironmentCheck(session_, hooks());
}

void Form9200::Command6_Click() {
    // Hiding is not closing: closeEvent does not run, so the main panel is not brought up beside
    // the upgrade page.
    hide();
    if (links_.openWorkbookUpgrade)
        links_.openWorkbookUpgrade();
}

void Form9200::Command9_Click() {
    runTemplateRemoval(session_);
}

// The chain shows only its progress line while it runs, and comes back centred at its full height however
// it ends.
void Form9200::Command7_Click() {
    {
        // Declared before the layout guard and therefore destroyed after it: the window is
        // restored while the batch scope is still in force.
        lanhe::CheckBatchScope batch(session_.checkBatchMode);
        Command7->hide();
        setSizeTwips(widthTwips_, 1485);
        Label12->move(Label12->x(), ui::twips(360));
        // A guard rather than plain statements, so that the layout also comes back when a step
        // throws. It recentres because the height changes and a step may have moved the window
        // through placeNearCorner.
        const auto restoreLayout = qScopeGuard([this] {
            Label12->setText(Heading);
            setSizeTwips(widthTwips_, 5700);
            Command7->show();
            centre();
        });
        struct Step {
            const char16_t* progress;
            std::function<void()> run;
        };
        // The environment comes first, and each sheet's format repair runs before its data check.
        // The handlers return nothing, so the loop goes on to the next step whatever the last one
        // found.
        const Step steps[] = {
            {u"  正在进行运行环境检查...", [this] { Command8_Click(); }},
            {u"  正在进行科目设置表格式修复...", [this] { Command2_Click(); }},
            {u"  正在进科目设置表数据检查...", [this] { Command1_Click(); }},
            {u"  正在进行凭证表格式修复...", [this] { Command3_Click(); }},
            {u"  正在进行凭证表数据检查...", [this] { Command4_Click(); }},
            {u"  正在进行凭证表平衡检查...", [this] { Command5_Click(); }},
        };
        for (const Step& step : steps) {
            Label12->setText(QString::fromUtf16(step.progress));
            // A queued update could wait until the step is over, so the progress line is painted
            // before the step starts.
            Label12->repaint();
            step.run();
        }
        // Shown inside the block, so the window is still at its short height and batch mode still
        // holds until the user closes the message.
        ui::MessageBox(ChainEndedMessage);
    }
}

void Form9200::Label11_Click() {
    // Each dimension flips between two values, and any other size goes to the first: 5800 by 5820
    // becomes 6100 by 3990, the next call gives 11800 by 4245, the one after 6100 by 3990 again.
    // The second call passes on the height the first has just stored.
    setSizeTwips(widthTwips_, heightTwips_ == 3990 ? 4245 : 3990);
    setSizeTwips(widthTwips_ == 6100 ? 11800 : 6100, heightTwips_);
}

void Form9200::mousePressEvent(QMouseEvent* event) {
    // QLabel has no clicked signal and leaves the press to its parent, so the hit is tested here;
    // the event position and the label's geometry are both in window coordinates.
    if (Label11->geometry().contains(event->position().toPoint()))
        Label11_Click();
    QWidget::mousePressEvent(event);
}

void Form9200::closeEvent(QCloseEvent* event) {
    event->accept();
    // The link is optional: with an empty function the window just closes.
    if (links_.showMainPanel)
        links_.showMainPanel();
}

}  // namespace checks
