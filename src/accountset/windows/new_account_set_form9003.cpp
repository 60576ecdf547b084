/*
 * Lets the user choose a file format and an accounting standard, then fetches the matching
 * template as a new workbook. The constructor builds the controls, and Form_Load sets the defaults
 * on the first showing and on the first one after each close. Command1_Click turns choice() into a
 * planned file, fetches it, records its path and leads on to the new-workbook window or back to
 * the welcome window. x173 tells closeEvent whether a start was made, so that only one of the two
 * brings up the welcome window.
 */
#include "accountset/windows/new_account_set_form9003.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "accountset/windows/form_controls.h"
#include "accountset/windows/link_label.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"

namespace accountset {

using workbook::StandardCode;
using workbook::WorkbookFormat;

namespace {

// VB colours keep blue in the highest of the three bytes and red in the lowest, so this value is
// blue 255, green 0, red 0.
constexpr std::int64_t kLinkBlue = 0xFF0000;  // RGB(0,0,255)
const QString StartCaption = QStringLiteral("开始新建账套");

}  // namespace

Form9003::Form9003(TemplateSource source, QString programFolder, NewWorkbookPath& newWorkbookPath,
                   NewAccountSetLinks links, QString officeInstallerPageAddress, QWidget* parent)
    : QWidget(parent, Qt::Window),
      source_(std::move(source)),
      programFolder_(std::move(programFolder)),
      newWorkbookPath_(newWorkbookPath),
      links_(std::move(links)),
      officeInstallerPageAddress_(std::move(officeInstallerPageAddress)) {
    setObjectName(QStringLiteral("Form9003"));
    setWindowTitle(QStringLiteral("新建账套步骤及说明："));
    setFixedSize(ui::twipsSize(8400, 6000));

    Label1 =
        makeLabel(this, "Label1",
                  QStringLiteral("新建的账套文件为Excel格式，创建过程需要本软件远程服务器支持，请保持在网。"),
                  240, 120, 7900, 300);
    Frame1 = makeFrame(
        this, "Frame1",
        QStringLiteral("1、新建账套文件版本选择（如果不知道可以选择第二项，高低版本程序都可以打开）："), 240,
        480, 7900, 2300);
    // Radio buttons exclude each other within one parent. Options 1 and 2 belong to Frame1 and
    // options 3 to 6 to Frame2, so the two questions keep separate answers; moving an option to
    // another parent would break that.
    Option1 =
        makeOption(Frame1, "Option1", QStringLiteral("  新建excel2010格式账套文件 （文件名后缀为 .xlsm)"),
                   240, 360, 7400, 300);
    Label5 = makeLabel(Frame1, "Label5",
                       QStringLiteral(" 【用户电脑安装微软office2010或以上版本、或安装金山wps时。】"), 480,
                       700, 7200, 255);
    // The local pointer keeps the LinkLabel type, which the connect call below needs for the
    // clicked signal.
    LinkLabel* installer = makeLinkLabel(
        Frame1, "Label11", QStringLiteral(" 【office2010可以打开所有版本的excel文件，需要安装程序请点击。】"),
        480, 980, 7200, 255);
    Label11 = installer;
    Option2 =
        makeOption(Frame1, "Option2", QStringLiteral("  新建excel97-2003格式账套文件（文件名后缀为 .xls)"),
                   240, 1400, 7400, 300);
    Label8 =
        makeLabel(Frame1, "Label8", QStringLiteral(" 【用户电脑未安装wps，微软office为2010以下版本时 】"),
                  480, 1740, 7200, 255);

    Frame2 = makeFrame(this, "Frame2", QStringLiteral("2、会计制度选择"), 240, 2900, 7900, 2000);
    Option3 = makeOption(Frame2, "Option3", QStringLiteral("  小企业会计准则（公司企业类的一般选此项）"), 240,
                         360, 7400, 300);
    Option4 = makeOption(Frame2, "Option4", QStringLiteral("  民间非盈利组织会计制度"), 240, 760, 7400, 300);
    Option5 = makeOption(Frame2, "Option5", QStringLiteral("  政府会计制度 2019版"), 240, 1160, 7400, 300);
    Option6 = makeOption(Frame2, "Option6", QStringLiteral("  村集体经济组织会计制度"), 240, 1560, 7400, 300);

    Command1 = makeButton(this, "Command1", StartCaption, 2900, 5100, 2600, 495);

    connect(Command1, &QPushButton::clicked, this, &Form9003::Command1_Click);
    connect(installer, &LinkLabel::clicked, this, &Form9003::Label11_Click);

    // Under the pointer the link turns blue and underlined; over its frame it rests again.
    auto* effects = new PointerEffects(Frame1, [this] { linkResting(); });
    // The lambda runs when the pointer enters the label. effects has Frame1 as its parent and is
    // deleted with it, so no member has to hold it.
    effects->watch(Label11, [this] {
        setTextColour(Label11, ui::vbColor(kLinkBlue));
        QFont font = Label11->font();
        font.setUnderline(true);
        Label11->setFont(font);
    });
    linkResting();
}

void Form9003::linkResting() {
    // The colour comes from the form's palette and not from the label's, whose text colour the
    // pointer effect has changed.
    setTextColour(Label11, palette().color(QPalette::Highlight));
    QFont font = Label11->font();
    font.setUnderline(false);
    Label11->setFont(font);
}

// Checking Option1 and Option3 unchecks the others in their frames, so earlier choices do not
// outlast a close. The flag and the caption are reset as well, because Command1_Click changes
// both.
void Form9003::Form_Load() {
    loaded_ = true;
    Option1->setChecked(true);
    Option3->setChecked(true);
    x173 = 0;
    Command1->setText(StartCaption);
}

void Form9003::showEvent(QShowEvent* event) {
    // Show events also come when a minimised window is restored; loaded_ keeps the user's choices
    // in that case.
    if (!loaded_)
        Form_Load();
    QWidget::showEvent(event);
}

void Form9003::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    loaded_ = false;  // the next showing starts from the load defaults
    // x173 is still 0 only if the window closes without a start since the last load. After a
    // start, Command1_Click opens the following window itself.
    if (x173 == 0 && links_.showWelcome)
        links_.showWelcome();
}

TemplateChoice Form9003::choice() const {
    TemplateChoice choice;
    choice.format = Option1->isChecked() ? WorkbookFormat::Xlsm : WorkbookFormat::Xls;
    // Small enterprise is the fallback as well as Option3's meaning, so a standard is always set.
    // Option2 with Option4, for example, gives Xls and NonProfit.
    if (Option4->isChecked())
        choice.standard = StandardCode::NonProfit;
    else if (Option5->isChecked())
        choice.standard = StandardCode::Government2019;
    else if (Option6->isChecked())
        choice.standard = StandardCode::VillageCollective;
    else
        choice.standard = StandardCode::SmallEnterprise;
    return choice;
}

void Form9003::Command1_Click() {
    // Must be set before close() is reached: close() runs closeEvent at once, which would
    // otherwise bring up the welcome window too.
    x173 = 1;
    Command1->setText(QStringLiteral("开始新建, 请等待......"));
    const NewAccountSetFile file = planNewAccountSet(choice(), clock());
    // The written file may bear another name than planned, as fetchTemplateFile moves on to a
    // numbered one when file.fileName is taken. On success the path is therefore read from the
    // result.
    const TemplateFetchResult fetched =
        fetchTemplateFile(source_, file.serverFileName, programFolder_, file.fileName);
    // The path is kept whatever the outcome: it names the file that was meant.
    newWorkbookPath_.path = fetched.ok() ? fetched.path : QDir(programFolder_).filePath(file.fileName);
    if (fetched.ok()) {
        close();
        if (links_.showNewWorkbookWindow)
            links_.showNewWorkbookWindow();
        return;
    }
    ui::MessageBox(templateFetchMessage(
        fetched, QStringLiteral("网络存在问题，新建excel账套数据文件未成功，程序将返回到上一步。"),
        QStringLiteral("新建excel账套数据文件未成功，程序将返回到上一步。")));
    // closeEvent stays silent here because x173 is 1, so this call is what brings the welcome
    // window back.
    if (links_.showWelcome)
        links_.showWelcome();
    close();
}

void Form9003::Label11_Click() {
    // Evaluated left to right, so openWebAddress is called only when it is set and there is an
    // address. A false result from it leads to the same message.
    if (officeInstallerPageAddress_.isEmpty() || !links_.openWebAddress ||
        !links_.openWebAddress(officeInstallerPageAddress_)) {
        ui::MessageBox(QStringLiteral("提示：未能打开安装程序网页，请检查软件设置中的网页地址。"));
    }
}

}  // namespace accountset
