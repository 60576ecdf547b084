/*
 * Names a newly created workbook and its folder, then lets the user open it, end the program or
 * reach help pages. The constructor builds and wires the controls, while Form_Load fills in what
 * depends on the shared NewWorkbookPath. loaded_ makes that filling happen on the first show and
 * on the first show after a close, not on a mere hide and show. Opening runs through
 * OpenAccountSetWorkbook, which answers through callbacks that hide this window, change the button
 * caption and may show the window again. Closing calls reloadWelcome.
 */
#include "accountset/windows/new_workbook_form9004.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "accountset/account_set_opening.h"
#include "accountset/windows/form_controls.h"
#include "accountset/windows/link_label.h"
#include "guides/macro_free_note.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"

namespace accountset {

namespace {

// Sizes and positions are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the window
// measures 575 by 513 pixels.
constexpr int kWidth = 8625;
constexpr int kHeight = 7695;
// Red sits in the lowest byte and blue in the highest, the reverse of web notation.
constexpr std::int64_t kRed = 0x0000FF;               // RGB(255,0,0)
constexpr std::int64_t kWorkbookLinkBlue = 0xFF0000;  // RGB(0,0,255)
const QString FileNameCaption = QStringLiteral("   文件名称为：");
// These captions are state as well as display: Command1_Click compares the button's text with
// OpenedCaption to decide whether there is still anything to open.
const QString OpenCaption = QStringLiteral("打开新建账套文件");
const QString OpeningCaption = QStringLiteral("打开中，请等待......");
const QString OpenedCaption = QStringLiteral("文件已打开");

QLabel* line(QWidget* parent, const char* name, const QString& caption, int top) {
    return makeLabel(parent, name, caption, 360, top, 8000, 255);
}

// Links are indented to 600 against 360 for plain lines. The font is replaced whole, so family and
// size are given again along with the underline.
LinkLabel* link(QWidget* parent, const char* name, const QString& caption, int top) {
    LinkLabel* label = makeLinkLabel(parent, name, caption, 600, top, 7700, 255);
    QFont font(QStringLiteral("宋体"), 9);
    font.setUnderline(true);
    label->setFont(font);
    setTextColour(label, ui::vbColor(kWorkbookLinkBlue));
    return label;
}

}  // namespace

// The session and the path object are kept by reference and must outlive the window. A path
// written later is therefore seen by the next Form_Load and the next press of Command1.
Form9004::Form9004(lanhe::Session& session, NewWorkbookPath& newWorkbookPath, QString preferredBackend,
                   NewWorkbookWindowLinks links, NewWorkbookHelpAddresses addresses, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      newWorkbookPath_(newWorkbookPath),
      preferredBackend_(std::move(preferredBackend)),
      links_(std::move(links)),
      addresses_(std::move(addresses)) {
    setObjectName(QStringLiteral("Form9004"));
    setWindowTitle(QStringLiteral("打开新建的账套文件："));
    setFixedSize(ui::twipsSize(kWidth, kHeight));
    setFont(QFont(QStringLiteral("宋体"), 9));

    Label16 = line(this, "Label16", QStringLiteral("3、新建Excel账套文件已完成。"), 240);
    QFont headline(QStringLiteral("宋体"), 15.75);
    headline.setBold(true);
    Label16->setFont(headline);
    // line() gives a height of 255 twips, but a 15.75 point font alone takes 315 (20 twips to the
    // point), so the headline gets a taller rectangle.
    Label16->setGeometry(ui::twipsRect(360, 200, 8000, 420));
    setTextColour(Label16, ui::vbColor(kRed));
    Label17 = line(this, "Label17", FileNameCaption, 720);
    Label18 = line(this, "Label18", QStringLiteral("   保存位置为当前文件夹。"), 1000);
    Line1 = makeLine(this, "Line1", 240, 1340, 8145);

    Label1 = line(
        this, "Label1",
        QStringLiteral("4、新建的账套文件为带宏程序的excel文件，微软Excel环境下可以直接启用并运行宏，金山"),
        1500);
    Label2 = line(
        this, "Label2",
        QStringLiteral("   wps环境下，需要安装专门的vba模块才能正常运行宏，wps程序用户未安装过vba模块的请"),
        1780);
    Label3 = line(this, "Label3", QStringLiteral("   先执行下面的下载安装过程。"), 2060);
    // The local keeps the LinkLabel type, which the connect below needs for clicked; the member
    // Label4 is only a QLabel pointer.
    LinkLabel* macroModule = link(
        this, "Label4",
        QStringLiteral("wps环境用户点击下载vba模块（下载完成后请手动安装，安装前请关闭所有文档）"), 2380);
    Label4 = macroModule;
    Label10 = line(
        this, "Label10",
        QStringLiteral("4、打开新建的excel账套文件后，录入财务数据和修改会计科目直接在文件的凭证表和科目"),
        2800);
    Label11 = line(
        this, "Label11",
        QStringLiteral("   设置表中录入和编辑即可，查看报表和明细账使用本软件提供的界面操作，计算结果会显"),
        3080);
    Label12 = line(this, "Label12", QStringLiteral("   示在账套文件的相应表页中。"), 3360);
    Label13 =
        line(this, "Label13",
             QStringLiteral("5、如需详细软件使用教程，可能下载软件使用教程手册，或查看软件官方网站。"), 3780);
    LinkLabel* tutorial = link(this, "Label14", QStringLiteral("点击下载word版软件使用教程"), 4100);
    Label14 = tutorial;
    LinkLabel* homePage = link(this, "Label15", QStringLiteral("打开软件网站查看更多介绍或视频演示"), 4420);
    Label15 = homePage;
    Label19 = line(this, "Label19", QStringLiteral("6、打开文件后保留此页面"), 4900);
    // Narrowed from 8000 so that the label ends at 2960, just before the check box at 3000. The
    // box has no caption of its own, and this label serves as its text.
    Label19->setGeometry(ui::twipsRect(360, 4900, 2600, 255));
    Check1 = makeCheck(this, "Check1", QString(), 3000, 4880, 300, 300);
    Command1 = makeButton(this, "Command1", OpenCaption, 1400, 5600, 2600, 615);
    Command2 = makeButton(this, "Command2", QStringLiteral("暂不打开  关闭退出"), 4600, 5600, 2600, 615);
    Line2 = makeLine(this, "Line2", 240, 6600, 8145);
    macroFreeNote = makeLabel(this, "macroFreeNote", guides::MacroFreeNote, 360, 6720, 8000, 600);
    macroFreeNote->setWordWrap(true);

    connect(Command1, &QPushButton::clicked, this, &Form9004::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9004::Command2_Click);
    connect(macroModule, &LinkLabel::clicked, this, &Form9004::Label4_Click);
    connect(tutorial, &LinkLabel::clicked, this, &Form9004::Label14_Click);
    connect(homePage, &LinkLabel::clicked, this, &Form9004::Label15_Click);

    // Two callbacks work together: linksResting takes the bold off all three links, and the one
    // given to watch makes a single link bold. The label is captured by value because the loop
    // variable is gone when the callback runs.
    auto* effects = new PointerEffects(this, [this] { linksResting(); });
    for (QLabel* label : {Label4, Label14, Label15}) {
        effects->watch(label, [label] {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        });
    }
}

// Works on a copy of each label's current font, so the underline set by link() survives.
void Form9004::linksResting() {
    for (QLabel* label : {Label4, Label14, Label15}) {
        QFont font = label->font();
        font.setBold(false);
        label->setFont(font);
    }
}

void Form9004::Form_Load() {
    loaded_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Adding the area's own origin keeps the window on the primary screen even if that screen
        // does not start at 0. A 575 pixel wide window on a 1920 pixel wide screen starting at 0
        // lands at x 672.
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    const QString& path = newWorkbookPath_.path;
    // The name after the last separator; a path without one shows whole.
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // In C:/sets/a.xlsm the last separator is at 7 and mid(8) gives a.xlsm. Without a separator
    // both searches give -1, and mid(0) keeps the whole text.
    Label17->setText(FileNameCaption + path.mid(separator + 1));
    // New account sets go to the documents folder, not the folder the program was started from.
    if (separator >= 0)
        Label18->setText(
            QStringLiteral("   保存位置为：%1").arg(QDir::toNativeSeparators(path.left(separator))));
    // Each load starts unticked and with the opening caption, so a window used for one workbook
    // can open the next.
    Check1->setChecked(false);
    Command1->setText(OpenCaption);
}

// A window hidden during opening and shown again still has loaded_ set, so its tick and its
// caption are kept.
void Form9004::showEvent(QShowEvent* event) {
    if (!loaded_)
        Form_Load();
    QWidget::showEvent(event);
    Check1->setFocus();  // Form_Activate
}

// Reached by closing, not by hide(), so hiding the window while a workbook opens does not bring
// the welcome window back. Clearing loaded_ makes the next show read the path again.
void Form9004::closeEvent(QCloseEvent* event) {
    // Still visible here, so the welcome window's exit rule lets the program run on.
    if (links_.reloadWelcome)
        links_.reloadWelcome();
    QWidget::closeEvent(event);
    loaded_ = false;
}

void Form9004::Command1_Click() {
    if (Command1->text() == OpenedCaption)
        return;
    Command1->setText(OpeningCaption);
    // The callbacks made here capture this, so the window must exist for as long as the opening
    // procedure may call them.
    OpeningLinks opening;
    opening.hideCaller = [this] { hide(); };
    opening.showFloatingWindow = links_.showFloatingWindow;
    opening.showMainPanel = links_.showMainPanel;
    opening.showMacroModulePrompt = links_.showMacroModulePrompt;
    opening.endProgram = links_.endProgram;
    opening.pause = links_.pause;
    opening.accountSetOpened = links_.accountSetOpened;
    opening.opened = [this] { Command1->setText(OpenedCaption); };
    // The tick is read when the callback runs, so a change made after the button was pressed still
    // counts.
    opening.afterPause = [this] {
        if (Check1->isChecked())
            show();
    };
    OpenAccountSetWorkbook(session_, {newWorkbookPath_.path, OpeningVariant::NewWorkbook, preferredBackend_},
                           opening);
}

void Form9004::Command2_Click() {
    if (links_.endProgram)
        links_.endProgram();
}

// The tests run left to right and stop at the first that holds: an empty address, no opener set,
// or an opener that returns false. All three end in the same message.
void Form9004::openPage(const QString& address) {
    if (address.isEmpty() || !links_.openWebAddress || !links_.openWebAddress(address))
        ui::MessageBox(QStringLiteral("提示：未能打开网页，请检查软件设置中的网页地址。"));
}

void Form9004::Label4_Click() {
    openPage(addresses_.macroModule);
}

void Form9004::Label14_Click() {
    openPage(addresses_.tutorialArchive);
}

void Form9004::Label15_Click() {
    openPage(addresses_.homePage);
}

}  // namespace accountset
