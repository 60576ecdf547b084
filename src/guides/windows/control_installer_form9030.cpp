/*
 * Lays out five numbered steps for a user whose windows fail to open, with buttons for the steps
 * that can be acted on. The check button gathers facts, turns them into problems and shows these
 * as one report; the other buttons open the templates folder, open a further address or close the
 * page. However the page is closed, closeEvent asks for the main panel.
 */
#include "guides/windows/control_installer_form9030.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>

#include "guides/installation_check.h"
#include "platform/os/desktop.h"
#include "platform/os/program_settings.h"
#include "platform/ui/configured_address.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"

namespace guides {
namespace {

constexpr std::int64_t kButtonBlue = 0xFF8080;  // RGB(128,128,255)
constexpr int kClientWidth = 12075;
// Tall enough for step five, which would otherwise sit below the bottom edge out of reach.
constexpr int kClientHeight = 6660;

}  // namespace

Form9030::Form9030(os::ProgramSettings& settings, InstallationCheckSetup setup, GuideLinks links,
                   QWidget* parent)
    : GuidePage(QStringLiteral("Form9030"), parent),
      settings_(settings),
      setup_(std::move(setup)),
      links_(std::move(links)) {
    setWindowTitle(QStringLiteral("  窗体打开出错时，请按以下方法检查本软件的运行环境："));
    // Takes the button colour of the current palette, so the page's background follows the desktop
    // theme.
    setBackground(palette().color(QPalette::Button));
    setClientTwips(kClientWidth, kClientHeight);

    Label1 = addLabel(QStringLiteral("Label1"),
                      QStringLiteral("一、本软件使用的表格、树形列表和选项卡控件已包含在程序中，"
                                     "无需另外下载、安装或注册控件。"),
                      480, 360, 9855, 300);
    Label3 = addLabel(QStringLiteral("Label3"),
                      QStringLiteral("二、使用以下按钮，检查本软件需要的运行环境：表格程序、中文字体、"
                                     "账套模板文件夹和本软件所在文件夹。"),
                      480, 1080, 9855, 300);
    Command2 = addButton(QStringLiteral("Command2"), QStringLiteral("开始检查运行环境（点击后请等待）"), 960,
                         1515, 4695, 375);
    Label4 = addLabel(QStringLiteral("Label4"),
                      QStringLiteral("三、使用以下按钮，打开本软件的账套模板文件夹，确认其中有各会计制度的"
                                     "账套模板文件，"),
                      480, 2160, 9375, 300);
    Label5 = addLabel(QStringLiteral("Label5"),
                      QStringLiteral("文件名以01、11、21、31开头。如文件夹不存在或模板文件不全，"
                                     "请重新安装本软件。"),
                      840, 2640, 9015, 300);
    Command4 = addButton(QStringLiteral("Command4"), QStringLiteral("点击打开“账套模板”文件夹"), 960, 3075,
                         4695, 375);
    Label6 = addLabel(QStringLiteral("Label6"),
                      QStringLiteral("四、完成以上操作后，关闭本窗体，重新运行之前有问题的页面即可。"), 480,
                      3720, 5775, 300);
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("关闭本页"), 7560, 3960, 1935, 375);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    // The width is written as right edge minus left edge: 10320 - 480 = 9840 twips.
    line->setGeometry(ui::twipsRect(480, 4800, 10320 - 480, 15));
    Line1 = line;

    Label7 = addLabel(QStringLiteral("Label7"),
                      QStringLiteral("五、特殊情况下，如果使用以上方法仍有问题，请点击以下按钮打开其他解决"
                                     "方案说明，按说明中方法处理。"),
                      480, 5520, 9855, 300);
    // Ends at 5955 + 375 = 6330 twips, inside the client height of 6660. A step added below it
    // needs a larger kClientHeight, because the page has a fixed size and does not scroll.
    Command3 =
        addButton(QStringLiteral("Command3"), QStringLiteral("打开其他解决方案说明"), 960, 5955, 4695, 375);

    // Command1 is left out, so the close button keeps the ordinary button face.
    for (QPushButton* button : {Command2, Command4, Command3})
        setButtonFace(*button, kButtonBlue);

    connect(Command2, &QPushButton::clicked, this, &Form9030::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form9030::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9030::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &Form9030::Command1_Click);
}

void Form9030::Form_Load() {
    // Sets the constructor's size again at each opening. Unlike the other pages here that have a
    // Form_Load, this one does not centre itself.
    setClientTwips(kClientWidth, kClientHeight);
}

void Form9030::Command2_Click() {
    // Calling an empty std::function throws, so a setup without a finder yields an empty path,
    // which stands for no program found. The search runs at each click, so a user can put
    // something right and check again without reopening the page.
    const QString office = setup_.findOfficeProgram ? setup_.findOfficeProgram() : QString();
    const InstallationFacts facts =
        gatherInstallationFacts(settings_, setup_.programFolder, setup_.libreOfficeBackendBuilt, office);
    ui::MessageBox(installationReport(installationProblems(facts)));
}

void Form9030::Command4_Click() {
    const QString folder = localTemplatesFolder(settings_.templateServerAddress());
    // An empty name is caught first; isDir() is false both for a missing path and for a plain file
    // of that name. In each case the message is shown and nothing is opened.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ui::MessageBox(FolderMissingMessage);
        return;
    }
    os::openWithDesktop(folder);
}

void Form9030::Command3_Click() {
    ui::openConfiguredAddress(settings_.solutionsArchiveAddress(), QStringLiteral("其他解决方案说明"));
}

void Form9030::Command1_Click() {
    // close() goes through closeEvent, so this button and the window's own close button end the
    // same way.
    close();
}

void Form9030::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Placed here rather than in Command1_Click so that each way of closing brings the main panel
    // back.
    follow(links_.showMainPanel);
}

}  // namespace guides
