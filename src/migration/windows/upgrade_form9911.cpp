/*
 * Offers two ways to upgrade the account workbook, along with a repair-tool download and a short
 * explanation. Both upgrade buttons end in runUpgrade, which checks the session's binding,
 * connects the progress callbacks to the line and caption of this window and calls
 * runWorkbookUpgrade. A completed upgrade sets upgradeEnded_, hides the window and ends the
 * program; an ordinary close brings the main panel back. Sizes and line positions are kept in
 * twips in the members, and the widgets are set from them.
 */
#include "migration/windows/upgrade_form9911.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include "platform/os/desktop.h"
#include "platform/os/download.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/session.h"

namespace migration {
namespace {

// Sizes and positions are in twips, 1440 to the inch. The controls for the repair tools start at
// 9360, beyond the narrow width of 8850, so they are out of sight until the window is widened.
constexpr int NarrowWidth = 8850;
constexpr int WideWidth = 15000;
constexpr int DesignHeight = 6555;
constexpr int LineStart = 720;
constexpr int TrackEnd = 8040;
const QString LightBlue = QStringLiteral("background-color: rgb(128, 128, 255)");
const QString LightRed = QStringLiteral("background-color: rgb(255, 192, 192)");
const QString ToolsFolderName = QStringLiteral("控件注册02");

// The list entries are paragraphs; join puts a blank line between them.
const QString ExplanationText =
    QStringList{
        QStringLiteral("    "
                       "Excel数据文件升级的过程就是：从软件服务器下载最新版本的excel数据文件模板，然后把当前E"
                       "xcel文件中的"
                       "数据复制到新下载的excel模板文件中。"),
        QStringLiteral("    通过对澜禾财务系统中的excel数据文件的升级，可以实现： "),
        QStringLiteral("    "
                       "1、使录入和保存数据的excel文件具有更多的最新功能，或者修改完善之前版本存在的问题，使"
                       "数据文件更好用。"),
        QStringLiteral(
            "    "
            "2、原有的数据文件中的vba代码如果被杀毒软件误删，造成宏不能启用时，可以使用此数据文件升级功能，"
            "恢复数据文件中的宏代码。"),
        QStringLiteral("    3、可以通过升级数据文件，重新规范原文件的格式或数据，解决大部分异常情况。"),
        QStringLiteral(
            "    4、升级后原数据文件仍然存在，用户可以根据情况选择使用升级后的文件或使用升级前的文件。"),
    }
        .join(QStringLiteral("\n\n"));

}  // namespace

std::vector<RepairTool> repairToolFiles() {
    return {{QStringLiteral("office2010.txt"), QStringLiteral("office2010.reg"), {}},
            {QStringLiteral("office2013.txt"), QStringLiteral("office2013.reg"), {}},
            {QStringLiteral("说明20181120.docx"), QStringLiteral("说明.docx"), {}}};
}

Form9911::Form9911(lanhe::Session& session, Form9911Settings settings, Form9911Links links, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      settings_(std::move(settings)),
      links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9911"));
    setWindowTitle(QStringLiteral(" 对EXCEL数据文件进行自动升级（更新到最新版本）"));
    // Without tracking, move events arrive only while a mouse button is held, and the bold hover
    // effect on Label13 could not be taken back.
    setMouseTracking(true);
    const auto label = [this](const char* name, const char* text, int left, int top, int width, int height) {
        auto* control = new QLabel(QString::fromUtf8(text), this);
        control->setObjectName(QString::fromUtf8(name));
        control->setGeometry(ui::twipsRect(left, top, width, height));
        return control;
    };
    const auto button = [this](const char* name, const char* text, int left, int top, const QString& style) {
        auto* control = new QPushButton(QString::fromUtf8(text), this);
        control->setObjectName(QString::fromUtf8(name));
        // Command5 and Command6 are 2415 twips wide, the other buttons 3500. Comparing with a
        // string_view compares the characters; two plain char pointers would be compared by
        // address.
        control->setGeometry(ui::twipsRect(
            left, top,
            name == std::string_view("Command5") || name == std::string_view("Command6") ? 2415 : 3500, 375));
        control->setStyleSheet(style);
        return control;
    };
    const auto line = [this](const char* name, const QString& style) {
        auto* control = new QFrame(this);
        control->setObjectName(QString::fromUtf8(name));
        control->setStyleSheet(style);
        return control;
    };
    Label1 = label("Label1", "本页即将完成的功能包括：", 720, 480, 3375, 255);
    Label13 = label("Label13", "为什么要升级excel数据文件", 5400, 480, 2775, 255);
    Label13->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
    Label13->setCursor(Qt::PointingHandCursor);
    Label13->setMouseTracking(true);
    Label13->installEventFilter(this);
    Label2 = label("Label2", "1、在当前excel文件所在的文件夹中新建一个最新版本的Excel数据文件。", 720, 1080,
                   7215, 255);
    Label3 =
        label("Label3", "2、将当前打开的已经有数据的Excel文件中的所有数据导入到新建的新版本excel文件中。",
              720, 1680, 7215, 255);
    Label4 =
        label("Label4", "3、新建的新版本excel文件导入数据完成后会自动关闭并有提示。", 720, 2280, 7215, 255);
    Label5 = label("Label5", "4、本页操作不会对当前的旧的excel数据文件有任何更改。", 720, 2880, 7215, 255);
    Label6 = label("Label6", "5、升级前请自行备份数据文件以防万一，升级前请关闭其他无关的excel文件。", 720,
                   3480, 7095, 255);
    Label7 = label("Label7", "6、完成后请打开使用新版本的Excel数据文件，澜禾本软件不变继续使用。", 720, 4080,
                   7215, 255);
    Command2 = button("Command2", "如有必要，升级前请先进行数据检查。", 720, 4560, LightRed);
    Command4 = button("Command4", "升级过程遇到不能打开此文件的错误处理", 4560, 4560, LightRed);
    Command1 = button("Command1", "Excel数据文件升级方案一（默认方案）", 720, 5160, LightBlue);
    Command3 = button("Command3", "升级方案二（方案一不成功时使用）", 4560, 5160, LightBlue);
    Command3->setToolTip(QStringLiteral("第一个升级方案服务器有意外时，可以使用此服务器进行升级。"));
    Line1 = line("Line1", QStringLiteral("border-left: 1px dashed gray"));
    Line1->setGeometry(ui::twipsRect(8650, 240, 15, 6120));
    Line2 = line("Line2", QStringLiteral("background-color: palette(mid)"));
    Line3 = line("Line3", QStringLiteral("background-color: rgb(255, 128, 0)"));
    // Line3 is the moving part of the progress line and stays hidden until an upgrade starts.
    Line3->hide();
    Label14 = label("Label14", "", 1320, 6240, 5895, 255);
    Label8 = label("Label8", "    部分电脑在使用本软件对excel文件进行升级过程中，如", 9360, 600, 4935, 255);
    Label9 = label("Label9", "果遇到以下错误提示，可以使用本软件提供的下载工具双击运", 9360, 1080, 4935, 255);
    Label10 = label("Label10", "进行修复。", 9360, 1560, 4935, 255);
    Label11 = label("Label11", "   “Office检测到本文件存在一个问题，要帮助保护您的计", 9360, 2040, 4935, 255);
    Label12 = label("Label12", "算机，不能打开此文件。”", 9360, 2520, 4935, 255);
    Command5 = button("Command5", "下载修复工具", 10440, 3480, LightBlue);
    Command6 = button("Command6", "打开修复工具所在文件夹", 10440, 4080, LightBlue);
    // Both lines must exist by now, since placeLines sets the geometry of Line2 and Line3.
    placeLines(6000);

    connect(Command1, &QPushButton::clicked, this, &Form9911::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9911::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9911::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form9911::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form9911::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form9911::Command6_Click);
    // Form_Load passes heightTwips_ back to setSizeTwips, so the height needs its value before
    // that call.
    heightTwips_ = DesignHeight;
    Form_Load();
}

void Form9911::Form_Load() {
    setSizeTwips(NarrowWidth, heightTwips_);
    Label14->clear();
}

// Remembers the size in twips as well as applying it, so later code can compare and reuse the
// design values without converting back from pixels.
void Form9911::setSizeTwips(int width, int height) {
    widthTwips_ = width;
    heightTwips_ = height;
    setFixedSize(ui::twipsSize(width, height));
}

void Form9911::placeLines(int y) {
    // linesY_ has to be stored before moveLine3 runs, as that function reads it to put Line3 on
    // the same height as Line2.
    linesY_ = y;
    Line2->setGeometry(ui::twipsRect(LineStart, y, TrackEnd - LineStart, 30));
    moveLine3(line3End_);
}

// Takes the right end of the line, not its length. The full track runs from 720 to 8040, which is
// 7320 twips; an end of 4380 gives a line of 3660, half the track.
void Form9911::moveLine3(int endX) {
    line3End_ = endX;
    Line3->setGeometry(ui::twipsRect(LineStart, linesY_, endX - LineStart, 30));
}

// Switches between the two widths: from 8850 to 15000 the repair instructions appear, and the next
// click hides them again. The height is kept.
void Form9911::Command4_Click() {
    setSizeTwips(widthTwips_ == NarrowWidth ? WideWidth : NarrowWidth, heightTwips_);
}

void Form9911::Command2_Click() {
    // hide() sends no close event, so the main panel is not brought up beside the check window.
    hide();
    if (links_.showCheckWindow)
        links_.showCheckWindow();
}

void Form9911::Label13_Click() {
    ui::MessageBox(ExplanationText);
}

QString Form9911::repairToolFolder() const {
    return QDir(settings_.programFolder).filePath(ToolsFolderName);
}

void Form9911::Command5_Click() {
    const QString folder = repairToolFolder();
    // Creates missing parent folders too, and does no harm when the folder is already there.
    QDir().mkpath(folder);
    bool allThere = true;
    // The loop goes on after a failure, so one missing tool does not keep the others from being
    // fetched.
    for (const RepairTool& tool : settings_.repairTools) {
        const QString saved = QDir(folder).filePath(tool.savedName);
        // Files are taken only with their digest; one already in the folder is not fetched again.
        if (!QFile::exists(saved) && !tool.sha256.isEmpty())
            os::download(QUrl(serverFileAddress(settings_.upgrade.helpServerAddress, tool.serverName)), saved,
                         tool.sha256);
        // Success is judged by the file being in the folder, not by the result of the download. A
        // single missing file, including one skipped for want of a digest, leads to the failure
        // message.
        allThere = allThere && QFile::exists(saved);
    }
    ui::MessageBox(
        allThere ? QStringLiteral("下载完成，请使用页面上的打开文件夹按钮打开修复工具所在的文件夹，然后运行"
                                  "对应的修复工具。")
                 : QStringLiteral("提示：下载过程遇到问题，下载未成功。"));
}

void Form9911::Command6_Click() {
    const QString folder = repairToolFolder();
    if (!QDir(folder).exists()) {
        ui::MessageBox(QStringLiteral("文件夹不存在"));
        return;
    }
    os::openWithDesktop(folder);
}

void Form9911::Command1_Click() {
    runUpgrade(UpgradeScheme::Default);
}

void Form9911::Command3_Click() {
    runUpgrade(UpgradeScheme::Fallback);
}

// Shared by both buttons. The scheme decides how the window looks during the run and is passed on
// to the upgrade itself.
void Form9911::runUpgrade(UpgradeScheme scheme) {
    const lanhe::BindingState& binding = session_.binding;
    // The pointers are tested before isOpen() is called, and both are dereferenced further down,
    // so this check must stay ahead of the rest.
    if (binding.spreadsheetApp == nullptr || binding.accountWorkbook == nullptr ||
        !binding.accountWorkbook->isOpen()) {
        ui::MessageBox(QStringLiteral("提示：未找到已打开的账套文件，请先打开要升级的excel数据文件。"));
        return;
    }
    UpgradeProgress progress;
    // The upgrade reports its progress as an x position in twips, which becomes the right end of
    // Line3. The callback holds this form by pointer, so the form has to outlive the run.
    progress.lineEnd = [this](int x) { moveLine3(x); };
    // The default scheme shrinks the window to a progress strip: the texts and buttons go, the
    // lines move up to 450 and Label14 goes below them at 830, inside the new height of 1900. The
    // fallback keeps the full page and leaves the caption callback unset.
    if (scheme == UpgradeScheme::Default) {
        for (QWidget* each :
             std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label13,
                                             Command1, Command2, Command3, Command4})
            each->hide();
        placeLines(450);
        Label14->setGeometry(ui::twipsRect(1320, 830, 5895, 255));
        // The width stays as it is, so a window widened by Command4 remains wide.
        setSizeTwips(widthTwips_, 1900);
        progress.caption = [this](const QString& text) { Label14->setText(text); };
    }
    Line3->show();
    // Works on a copy, so the time set next belongs to this run and the stored settings stay
    // unchanged for another try.
    UpgradeSettings upgrade = settings_.upgrade;
    upgrade.now = QDateTime::currentDateTime();
    const UpgradeOutcome outcome =
        runWorkbookUpgrade(*binding.spreadsheetApp, *binding.accountWorkbook, scheme, upgrade, progress);
    if (!outcome.completed)
        return;
    // The account set now lives in the new file: the program ends without the main panel's closing steps.
    upgradeEnded_ = true;
    hide();
    if (links_.endProgram)
        links_.endProgram();
}

void Form9911::closeEvent(QCloseEvent* event) {
    event->accept();
    // Holds for each close without a completed upgrade, including one after a failed attempt.
    if (!upgradeEnded_ && links_.showMainPanel)
        links_.showMainPanel();
}

// Moves that reach the window itself mean the pointer is off the link, so the bold set in
// eventFilter is taken back here.
void Form9911::mouseMoveEvent(QMouseEvent* event) {
    QFont regular = Label13->font();
    regular.setBold(false);
    Label13->setFont(regular);
    QWidget::mouseMoveEvent(event);
}

bool Form9911::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label13) {
        // Both events set bold, so the link reacts as the pointer comes in and stays bold while it
        // moves there. They are not used up and go on to the base class, unlike the release below.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            QFont bold = Label13->font();
            bold.setBold(true);
            Label13->setFont(bold);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            Label13_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace migration
