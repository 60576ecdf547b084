#include "guides/windows/macro_module_prompt_form9006.h"

#include <QCloseEvent>

#include "guides/macro_free_note.h"
#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/units.h"

namespace guides {
namespace {

constexpr std::int64_t kRed = 0x0000FF;   // RGB(255,0,0)
constexpr std::int64_t kBlue = 0xFF0000;  // RGB(0,0,255)
constexpr int kLeft = 360;
constexpr int kWidth = 7700;
constexpr int kHeight = 375;

}  // namespace

Form9006::Form9006(os::ProgramSettings& settings, GuideLinks links, QWidget* parent)
    : GuidePage(QStringLiteral("Form9006"), parent), settings_(settings), links_(std::move(links)) {
    setWindowTitle(QStringLiteral("WPS环境下，首次运行本软件，宏模块安装提示（必须）："));
    setClientTwips(8175, 5520);

    Label16 = addLabel(
        QStringLiteral("Label16"),
        QStringLiteral("    提示：软件运行过程中发现，当前电脑尚未安装wps环境下运行宏需要的vba模块，需要"),
        kLeft, 480, kWidth, kHeight);
    Label15 = addLabel(
        QStringLiteral("Label15"),
        QStringLiteral("先下载安装vba模块再重新使用本软件打开excel文件，或双击打开excel文件并手动启用宏，"),
        kLeft, 960, kWidth, kHeight);
    Label14 = addLabel(QStringLiteral("Label14"), QStringLiteral("具体请按以下步骤操作："), kLeft, 1440,
                       kWidth, kHeight);
    Label13 = addLabel(QStringLiteral("Label13"),
                       QStringLiteral("    1、手工关闭所有打开的wps文档，包含关闭当前已经打开的账套文件。"),
                       kLeft, 1920, kWidth, kHeight);
    Label10 =
        addLink(QStringLiteral("Label10"), QStringLiteral("    2、点击下载vba模块并手动保存到本地电脑。"),
                kLeft, 2400, kWidth, kHeight);
    // Security software stays on: a blocked installer is allowed in it, never switched off.
    Label12 =
        addLabel(QStringLiteral("Label12"),
                 QStringLiteral("    3、双击安装第二步下载的vba模块安装程序，如安全软件拦截，请选择允许。"),
                 kLeft, 2880, kWidth, kHeight);
    Label11 =
        addLabel(QStringLiteral("Label11"),
                 QStringLiteral("    4、重启本软件打开excel账套文件或双击打开excel文件后按提示启用宏。"),
                 kLeft, 3360, kWidth, kHeight);
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("关  闭"), 5040, 3960, 1575, 375);
    macroFreeNote = addLabel(QStringLiteral("macroFreeNote"), MacroFreeNote, kLeft, 4500, kWidth, 900);
    macroFreeNote->setWordWrap(true);

    for (QLabel* label : {Label16, Label15, Label14})
        setTextColour(*label, kRed);
    Label10->setForeColor(ui::vbColor(kBlue));

    connect(Label10, &LinkLabel::clicked, this, &Form9006::Label10_Click);
    connect(Label10, &LinkLabel::mouseMoved, this, &Form9006::Label10_MouseMove);
    connect(this, &GuidePage::backgroundMouseMoved, this, &Form9006::Form_MouseMove);
    connect(Command1, &QPushButton::clicked, this, &Form9006::Command1_Click);
}

void Form9006::Form_Load() {
    centreOnScreen();
}

void Form9006::Label10_Click() {
    ui::openConfiguredAddress(settings_.macroModuleInstallerAddress(), QStringLiteral("vba模块下载"));
}

void Form9006::Label10_MouseMove() {
    Label10->setBold(true);
}

void Form9006::Form_MouseMove() {
    Label10->setBold(false);
}

// The button closes the page as its close box does.
void Form9006::Command1_Click() {
    close();
}

void Form9006::Form_QueryUnload() {
    follow(links_.showFloatingWindow);
}

void Form9006::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    QWidget::closeEvent(event);
}

}  // namespace guides
