/*
 * Lists the account sets a user can open and hands the chosen one to the shared opening procedure.
 * Form_Load fills the list from the recent sets and the program folder, and if both give nothing,
 * offerFirstSteps adds its offers. The data stored in an item tells Command1_Click how to treat
 * it. The list, the file dialog and the downloaded sample all end in the member
 * OpenAccountSetWorkbook, which passes the callbacks of handOver_ on. Closing or unload() clears
 * loaded_, so the next show builds the list again.
 */
#include "accountset/windows/welcome_form9002.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "accountset/sample_offer.h"
#include "accountset/windows/form_controls.h"
#include "accountset/windows/link_label.h"
#include "platform/os/desktop.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/file_dialog_folder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/session.h"

namespace lanhe {

namespace {

using accountset::makeButton;
using accountset::makeLabel;
using accountset::OpeningVariant;

// In twips; at 96 dpi, with 15 twips to the pixel, the window is 525 by 414 pixels.
constexpr int kWidth = 7875;
constexpr int kHeight = 6210;
// Red is the lowest byte and blue the highest, so 0x0080FF below reads as red 255, green 128, blue
// 0.
constexpr std::int64_t kButtonFace = 0xE0E0E0;   // RGB(224,224,224)
constexpr std::int64_t kButtonHover = 0xC0C0C0;  // RGB(192,192,192)
constexpr std::int64_t kLinkBlue = 0xFF0000;     // RGB(0,0,255)
constexpr std::int64_t kLinkResting = 0xFF8080;  // RGB(128,128,255)
constexpr std::int64_t kNoteOrange = 0x0080FF;   // RGB(255,128,0)

// The full path of an account set the list offers because it was opened last.
constexpr int RecentPathRole = Qt::UserRole + 1;

// The sample has one name on disk and another on the server; Command5_Click asks for the second
// and stores under the first.
const QString SampleFileName = QStringLiteral("示例账套.xls");
const QString SampleServerFileName = QStringLiteral("shilizhangtao.xls");
const QString SampleButtonCaption = QStringLiteral("示例账套下载");

// Workbooks are the files whose extension begins with "x" (.xls, .xlsx, .xlsm); the lock files another
// program keeps beside an open workbook are not workbooks.
bool isListedWorkbook(const QFileInfo& file) {
    // The prefixes must be tested first, because ~$a.xlsx has the extension xlsx and would pass
    // the test below.
    const QString name = file.fileName();
    if (name.startsWith(QLatin1String("~$")) || name.startsWith(QLatin1String(".~lock.")))
        return false;
    // suffix() is the part after the last dot, so 2024.01.xls gives xls, and a name in capitals
    // such as A.XLS counts as well.
    return file.suffix().startsWith(QLatin1Char('x'), Qt::CaseInsensitive);
}

// Links start in the full blue and turn to the paler one when restingLook first runs.
accountset::LinkLabel* makeLink(QWidget* parent, const char* name, const QString& caption, int top) {
    accountset::LinkLabel* link = accountset::makeLinkLabel(parent, name, caption, 6000, top, 1600, 255);
    QFont font(QStringLiteral("宋体"), 9);
    font.setUnderline(true);
    link->setFont(font);
    accountset::setTextColour(link, ui::vbColor(kLinkBlue));
    return link;
}

// The three buttons differ only in their left edge. At 600, 2887 and 5175 with a width of 2100
// they end at 7275, flush with the right edge of the list.
QPushButton* makeFaceButton(QWidget* parent, const char* name, const QString& caption, int left) {
    QPushButton* button = makeButton(parent, name, caption, left, 4740, 2100, 495);
    accountset::setBackColour(button, ui::vbColor(kButtonFace));
    return button;
}

QString sampleQuestion() {
    return QStringLiteral("    示例账套下载完成!\n\n    账套文件名称为：    ") + SampleFileName +
           QStringLiteral("\n\n    保存位置为当前文件夹   \n\n    需要现在打开已下载的示例账套吗 ?   ");
}

}  // namespace

// With a null newWorkbookPath the reference binds to the window's own object, so Command5_Click
// can store a path without a check. An object passed in must outlive the window, as must the
// session.
Form9002::Form9002(Session& session, WelcomeHandOver handOver, QString programFolder,
                   QString preferredBackend, WelcomeSources sources,
                   accountset::NewWorkbookPath* newWorkbookPath, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      handOver_(std::move(handOver)),
      programFolder_(std::move(programFolder)),
      preferredBackend_(std::move(preferredBackend)),
      sources_(std::move(sources)),
      newWorkbookPath_(newWorkbookPath != nullptr ? *newWorkbookPath : ownNewWorkbookPath_) {
    setObjectName(QStringLiteral("Form9002"));
    setWindowTitle(QStringLiteral("欢迎使用最简单最好用的澜禾财务软件"));
    setFixedSize(ui::twipsSize(kWidth, kHeight));

    accountset::LinkLabel* tutorials = makeLink(this, "Label3", QStringLiteral("    教程下载"), 120);
    accountset::LinkLabel* videos = makeLink(this, "Label4", QStringLiteral("    视频演示"), 400);
    accountset::LinkLabel* shared = makeLink(this, "Label6", QStringLiteral("    共享资料"), 680);
    Label3 = tutorials;
    Label4 = videos;
    Label6 = shared;

    Label5 = makeLabel(this, "Label5", QStringLiteral("澜禾财务软件Excel版"), 600, 300, 5200, 600);
    QFont titleFont(QStringLiteral("楷体"), 18);
    titleFont.setBold(true);
    Label5->setFont(titleFont);
    // Taken from the palette, so the title follows the highlight colour of the user's desktop.
    accountset::setTextColour(Label5, palette().color(QPalette::Highlight));

    Label2 = makeLabel(this, "Label2", QStringLiteral("选择文件（当前文件夹）"), 600, 1140, 4000, 300);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(ui::twipsRect(600, 1500, 6675, 3000));

    Command1 = makeFaceButton(this, "Command1", QStringLiteral("打开选中账套"), 600);
    Command2 = makeFaceButton(this, "Command2", QStringLiteral("新建空白账套"), 2887);
    Command5 = makeFaceButton(this, "Command5", SampleButtonCaption, 5175);
    // Keeps its default colour and is left out of the pointer effects below.
    chooseFileButton =
        makeButton(this, "chooseFileButton", QStringLiteral("选择其他账套文件…"), 600, 5300, 2400, 375);

    Line1 = accountset::makeLine(this, "Line1", 0, 5760, kWidth, kButtonFace);
    Label1 =
        makeLabel(this, "Label1", QStringLiteral("绿色版 免安装  单文件 打开即用"), 240, 5850, 4000, 300);
    accountset::setTextColour(Label1, ui::vbColor(kNoteOrange));

    connect(Command1, &QPushButton::clicked, this, &Form9002::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9002::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &Form9002::Command5_Click);
    connect(chooseFileButton, &QPushButton::clicked, this, &Form9002::chooseFileButton_Click);
    // A double click makes the row current before the signal arrives, so Command1_Click finds it
    // through currentItem(); the signal's item argument is dropped.
    connect(List1, &QListWidget::itemDoubleClicked, this, &Form9002::Command1_Click);
    connect(tutorials, &accountset::LinkLabel::clicked, this, &Form9002::Label3_Click);
    connect(videos, &accountset::LinkLabel::clicked, this, &Form9002::Label4_Click);
    connect(shared, &accountset::LinkLabel::clicked, this, &Form9002::Label6_Click);

    // restingLook resets everything at once, while each callback given to watch highlights one
    // control. Pointers are captured by value because the loop variables do not outlast the loops.
    auto* effects = new accountset::PointerEffects(this, [this] { restingLook(); });
    for (QPushButton* button : {Command1, Command2, Command5})
        effects->watch(button, [button] { accountset::setBackColour(button, ui::vbColor(kButtonHover)); });
    for (QLabel* link : {Label3, Label4, Label6})
        effects->watch(link, [link] { accountset::setTextColour(link, ui::vbColor(kLinkBlue)); });

    // Defaults for two replaceable functions. Their users check for an empty function first, so
    // clearing either one leads to a quiet return or a message, not to an exception.
    chooseFile = [](QWidget* parentWindow) {
        return ui::chooseFileToOpen(parentWindow, QStringLiteral("选择账套文件"),
                                    QStringLiteral("Excel 账套文件 (*.xlsm *.xlsx *.xls)"));
    };
    openWebAddress = [](const QString& address) { return os::openWebAddress(address); };
}

// Resets all six controls, so nothing has to remember which one was highlighted.
void Form9002::restingLook() {
    for (QPushButton* button : {Command1, Command2, Command5})
        accountset::setBackColour(button, ui::vbColor(kButtonFace));
    for (QLabel* link : {Label3, Label4, Label6})
        accountset::setTextColour(link, ui::vbColor(kLinkResting));
}

void Form9002::Form_Load() {
    loaded_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Dividing by 2.9 and not by 2 raises the window: with a height of 414 on a 1080 pixel
        // screen, 666 pixels are spare and 229 go above it, where exact centring would put 333.
        const QRect area = screen->geometry();
        // A little above the middle, where the eye falls first.
        move(area.x() + (area.width() - width()) / 2,
             area.y() + static_cast<int>((area.height() - height()) / 2.9));
    }
    List1->clear();
    // The account sets opened last come first, each with its folder; a file gone since is left out.
    QStringList listed;
    // Without the callback the loop runs over an empty list, and only the program folder is
    // searched.
    for (const QString& path : handOver_.recentAccountSets ? handOver_.recentAccountSets() : QStringList()) {
        const QFileInfo file(path);
        if (!file.isFile())
            continue;
        auto* item =
            new QListWidgetItem(QStringLiteral("%1    （%2）")
                                    .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
        // The shown text mixes name and folder and cannot serve as a path, so the path travels
        // with the item.
        item->setData(RecentPathRole, file.absoluteFilePath());
        List1->addItem(item);
        // Kept in the same absolute form that the folder search below compares with, so a recent
        // set lying in the program folder is not listed twice.
        listed << file.absoluteFilePath();
    }
    const QFileInfoList files = QDir(programFolder_).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        // These items carry a bare name and no data; Command1_Click joins the name to the program
        // folder again.
        if (isListedWorkbook(file) && !listed.contains(file.absoluteFilePath()))
            List1->addItem(file.fileName());
    }
    // The set opened last is the one chosen.
    if (!listed.isEmpty())
        List1->setCurrentRow(0);
    // Must follow both sources, since it judges by whether the list is still empty.
    offerFirstSteps();
}

// The account sets found beside the program, the first-start offers left out.
int Form9002::listedWorkbookCount() const {
    // Only the offers hold data under Qt::UserRole. Recent sets use RecentPathRole and are counted
    // wherever they lie, so two recent sets and one from the folder give 3, while the sample and
    // the new set alone give 0.
    int count = 0;
    for (int row = 0; row < List1->count(); ++row) {
        if (List1->item(row)->data(Qt::UserRole).toString().isEmpty())
            ++count;
    }
    return count;
}

// With no account set beside the program, the list offers the sample and a new account set.
void Form9002::offerFirstSteps() {
    if (List1->count() > 0)
        return;
    // The sample is offered only if a path for it is found. It then becomes the current row, so
    // the open button works at once.
    if (const QString sample = installedSamplePath(programFolder_); !sample.isEmpty()) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1（试用：一个单位一年的账）").arg(SampleAccountSetTitle));
        item->setData(Qt::UserRole, sample);
        List1->addItem(item);
        List1->setCurrentItem(item);
    }
    auto* newSet = new QListWidgetItem(QStringLiteral("新建账套…"));
    // This marker shares the role with the sample's path, so Command1_Click has to test for it
    // before treating the value as a file.
    newSet->setData(Qt::UserRole, QStringLiteral("new"));
    List1->addItem(newSet);
}

// Leaves the window and its list as they are; the list is rebuilt at the next show event.
void Form9002::unload() {
    loaded_ = false;
}

// hide() leaves loaded_ set, so a window brought back by showCaller keeps its list and selection.
void Form9002::showEvent(QShowEvent* event) {
    if (!loaded_)
        Form_Load();
    QWidget::showEvent(event);
    // Form_Activate: the sample button has the focus.
    Command5->setFocus();
}

// hide() does not come here, so handing over to another window cannot end the program. If
// programWindowVisible is not set, nothing counts as carrying the program on, and the close ends
// it.
void Form9002::closeEvent(QCloseEvent* event) {
    // The welcome window is the program's last window when nothing else carries it on.
    const bool carriedOn = handOver_.programWindowVisible && handOver_.programWindowVisible();
    QWidget::closeEvent(event);
    loaded_ = false;
    if (!carriedOn && handOver_.endProgram)
        handOver_.endProgram();
}

// The item's data decides, in this order: a recent path, an offer, and last a plain name in the
// program folder. The text alone would not do, since recent sets and offers show more than a file
// name.
void Form9002::Command1_Click() {
    const QListWidgetItem* selected = List1->currentItem();
    if (selected == nullptr || selected->text().isEmpty()) {
        ui::MessageBox(QStringLiteral("提示，请先选择要打开的账套文件。"));
        return;
    }
    if (const QString recent = selected->data(RecentPathRole).toString(); !recent.isEmpty()) {
        OpenAccountSetWorkbook(recent);
        return;
    }
    if (const QString offered = selected->data(Qt::UserRole).toString(); !offered.isEmpty()) {
        if (offered == QStringLiteral("new")) {
            hide();
            if (handOver_.showNewAccountSet)
                handOver_.showNewAccountSet();
            return;
        }
        // The path opened is the one userSampleCopy returns, not the offered path itself.
        // sampleFolder replaces the usual dialog folder if it is set. A SpreadsheetError from the
        // copying or the opening ends as a message here and does not reach Qt's event loop.
        try {
            OpenAccountSetWorkbook(
                userSampleCopy(offered, sampleFolder ? sampleFolder() : ui::fileDialogFolder()));
        } catch (const spreadsheet::SpreadsheetError& error) {
            ui::MessageBox(error.message());
        }
        return;
    }
    OpenAccountSetWorkbook(QDir(programFolder_).filePath(selected->text()));
}

// The wizard comes up only while no account set is listed. The else belongs to the whole
// condition, so a missing wizard callback also falls through to the new account set window.
void Form9002::Command2_Click() {
    hide();
    if (listedWorkbookCount() == 0 && handOver_.showFirstUseWizard)
        handOver_.showFirstUseWizard();
    else if (handOver_.showNewAccountSet)
        handOver_.showNewAccountSet();
}

void Form9002::Command5_Click() {
    // Put back to the normal caption before each message box below, so the button never reads as
    // downloading while a message waits for an answer.
    Command5->setText(QStringLiteral("下载中..."));
    const QString samplePath = QDir(programFolder_).filePath(SampleFileName);
    // An existing sample may hold the user's own entries, so it is neither fetched again nor
    // replaced.
    if (QFileInfo::exists(samplePath)) {
        Command5->setText(SampleButtonCaption);
        ui::MessageBox(QStringLiteral("提示，当前文件夹中已有示例账套，不需要再下载，本过程将结束。"));
        return;
    }
    const accountset::TemplateFetchResult fetched = accountset::fetchTemplateFile(
        sources_.templates, SampleServerFileName, programFolder_, SampleFileName);
    Command5->setText(SampleButtonCaption);
    if (!fetched.ok()) {
        ui::MessageBox(accountset::templateFetchMessage(
            fetched, QStringLiteral("网络存在问题，文件下载未成功。"), QStringLiteral("文件下载未成功。")));
        return;
    }
    if (ui::MessageBox(sampleQuestion(), ui::Buttons::YesNo,
                       QStringLiteral(" 示例账套下载完成，是否需要立即打开。")) != ui::Answer::Yes) {
        return;
    }
    // Stored only after the user agrees to open the sample; a refusal leaves the earlier path in
    // place.
    newWorkbookPath_.path = fetched.path;
    OpenAccountSetWorkbook(fetched.path, OpeningVariant::Sample);
}

void Form9002::chooseFileButton_Click() {
    // An unset chooser gives an empty path and is treated like a cancelled dialog.
    const QString path = chooseFile ? chooseFile(this) : QString();
    if (path.isEmpty())
        return;  // the user cancelled the dialog
    OpenAccountSetWorkbook(path);
}

// An empty address, an unset opener and an opener that returns false share one message; the order
// of the tests keeps an unset function from being called.
void Form9002::openTutorialPage() {
    if (sources_.tutorialPageAddress.isEmpty() || !openWebAddress ||
        !openWebAddress(sources_.tutorialPageAddress))
        ui::MessageBox(QStringLiteral("提示：未能打开教程网页，请检查软件设置中的网页地址。"));
}

void Form9002::Label3_Click() {
    openTutorialPage();
}

// Leads to the same address as Label3.
void Form9002::Label4_Click() {
    openTutorialPage();
}

void Form9002::Label6_Click() {
    if (handOver_.showHelpDownloads)
        handOver_.showHelpDownloads();
}

// Bundles this window's hide and show with the callbacks of handOver_. The lambdas capture this,
// so the window must live for as long as the procedure may call them. True comes back for
// HandedOver alone; any other outcome gives false.
bool Form9002::OpenAccountSetWorkbook(const QString& path, OpeningVariant variant) {
    accountset::OpeningLinks links;
    links.hideCaller = [this] { hide(); };
    links.showCaller = [this] { show(); };
    links.showFloatingWindow = handOver_.showFloatingWindow;
    links.showMainPanel = handOver_.showMainPanel;
    links.showWorkbookUpgrade = handOver_.showWorkbookUpgrade;
    links.showMacroModulePrompt = handOver_.showMacroModulePrompt;
    links.endProgram = handOver_.endProgram;
    links.pause = handOver_.pause;
    links.accountSetOpened = handOver_.accountSetOpened;
    // The namespace must be written out, because the plain name would find this member function.
    const accountset::OpeningOutcome outcome =
        accountset::OpenAccountSetWorkbook(session_, {path, variant, preferredBackend_}, links);
    return outcome == accountset::OpeningOutcome::HandedOver;
}

}  // namespace lanhe
