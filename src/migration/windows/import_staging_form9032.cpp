/*
 * Guides the user through preparing two exported sheets, copies either of them into the account
 * workbook and starts the import. The two copy buttons meet in stage, which checks the session's
 * binding and then takes the workbook in front or a file the user picks. The import button hands
 * runImportCommand a callback that closes this window. Closing normally brings the main panel
 * back, and the closedForImport flag tells closeEvent when it must not.
 */
#include "migration/windows/import_staging_form9032.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "migration/export_staging.h"
#include "migration/import_run.h"
#include "migration/windows/import_notes_form9033.h"
#include "platform/os/desktop.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/session.h"

namespace migration {
namespace {

// Makes a control at a position given in twips and sized to its text. The parameters run top
// before left, while ui::twips takes left first, so the two are swapped on the way; keep this
// order in mind when adding a call.
template <typename Control>
Control* place(QWidget* parent, const char* name, const QString& text, int top, int left) {
    auto* control = new Control(text, parent);
    control->setObjectName(QLatin1String(name));
    control->move(ui::twips(left, top));
    control->adjustSize();
    return control;
}

// A label that reacts to a click, shown in blue as a link.
QLabel* link(QWidget* parent, const char* name, const QString& text, int top, int left,
             std::function<void()> click) {
    auto* label = place<QLabel>(parent, name, text, top, left);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    label->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so an event filter watches for the button release. The class
    // adds no signals or slots and therefore needs no Q_OBJECT.
    class ClickFilter : public QObject {
      public:
        ClickFilter(QObject* parent, std::function<void()> click)
            : QObject(parent), click_(std::move(click)) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonRelease)
                click_();
            // Returning false lets the label go on handling the event itself.
            return false;
        }

      private:
        std::function<void()> click_;
    };
    // The label is the filter's parent, so the filter and the callback it holds live exactly as
    // long as the label.
    label->installEventFilter(new ClickFilter(label, std::move(click)));
    return label;
}

constexpr const char* DemoVideoFile = "daoruyanshi.mp4";

}  // namespace

Form9032::Form9032(lanhe::Session& session, const os::ProgramSettings& settings, ImportStagingLinks links,
                   QWidget* parent)
    : QWidget(parent), session_(session), settings_(settings), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9032"));
    setWindowTitle(QStringLiteral("从其他财务软件导入数据  （将本软件作为一个通用看账软件）"));
    Label1 = place<QLabel>(this, "Label1", QStringLiteral("一、功能介绍：  "), 480, 600);
    Label2 = link(this, "Label2", QStringLiteral("点击查看"), 480, 2400, [this] { Label2_Click(); });
    Label3 = place<QLabel>(this, "Label3", QStringLiteral("三、操作步骤："), 960, 600);
    Label4 = place<QLabel>(
        this, "Label4", QStringLiteral("1、新建一个文件夹，复制本软件到新文件夹。（如果已完成，按下一步）"),
        1440, 960);
    Label5 = place<QLabel>(
        this, "Label5",
        QStringLiteral(
            "2、双击打开本软件，新建一个空白账套，并保证空白账套已经打开。（如果已完成，按下一步）"),
        1920, 960);
    Label6 = place<QLabel>(this, "Label6",
                           QStringLiteral("3、将从其他财务软件导出的excel格式的余额表整表复制到新建的excel账"
                                          "套文件，并将复制过来的工作表名称修改为："),
                           2400, 960);
    Label31 = place<QLabel>(this, "Label31",
                            QStringLiteral("   "
                                           "余额表导入用。（注意是整个工作表复制而不是复制表中的数据，首次使"
                                           "用必须严格按右侧视频演示操作。）"),
                            2880, 960);
    Label11 =
        link(this, "Label11", QStringLiteral("点击查看视频演示"), 2880, 10920, [this] { Label11_Click(); });
    Label33 = place<QLabel>(
        this, "Label33",
        QStringLiteral(
            "   余额表标题行可以是一行或两行，标题行以上有空行或日期等数据时请手动删除保证标题行在最上面。"),
        3360, 960);
    Label7 = place<QLabel>(this, "Label7",
                           QStringLiteral("4、将从其他财务软件导出的excel格式的序时账整表复制到新建的excel账"
                                          "套文件，并将复制过来的工作表名称修改为："),
                           3840, 960);
    Label32 = place<QLabel>(this, "Label32",
                            QStringLiteral("   "
                                           "序时账导入用。（注意是整个工作表复制而不是复制表中的数据，首次使"
                                           "用必须严格按右侧视频演示操作。）"),
                            4320, 960);
    Label14 =
        link(this, "Label14", QStringLiteral("点击查看视频演示"), 4320, 10920, [this] { Label14_Click(); });
    Frame1 = new QGroupBox(
        QStringLiteral(
            "   "
            "以上第3、4步，也可以使用以下替代向导方案。（如果已按第3、4步操作则不需要再使用本框内替代方案）"),
        this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(QRect(ui::twips(960, 4680), ui::twipsSize(14655, 1575)));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(255, 128, 0); }"));
    Label12 = place<QLabel>(
        Frame1, "Label12",
        QStringLiteral(
            "3、手动打开从其他财务软件导出的科目余额表并使其处于最前面（激活状态），然后点击后方导入按"
            "钮。（本页面被遮挡时从状态栏找）"),
        480, 480);
    // Controls inside Frame1 are placed from the frame's corner, not the window's: top 360 here is
    // 5040 in the window, as the frame starts at 4680.
    Command3 =
        place<QPushButton>(Frame1, "Command3", QStringLiteral("复制科目余额表到账套数据表"), 360, 11640);
    Label13 = place<QLabel>(
        Frame1, "Label13",
        QStringLiteral(
            "4、手动打开从其他财务软件导出的【序时账】excel文件， 并使其处于最前面（激活状态），然后点"
            "击后方导入按钮。"),
        960, 480);
    Command2 = place<QPushButton>(Frame1, "Command2", QStringLiteral("复制 序时账 到账套数据表"), 890, 11640);
    Label8 = place<QLabel>(
        this, "Label8",
        QStringLiteral(
            "5、使用本窗口下方的 【开始导入】 按钮即可完成所有操作，中间有提示说明时，按确定即可继续进行。"),
        6720, 960);
    Label10 = place<QLabel>(this, "Label10", QStringLiteral("6、导入完成后，两个导入用的原工作表可以删除。"),
                            7200, 960);
    Command1 = place<QPushButton>(this, "Command1", QStringLiteral("开始导入"), 7320, 6960);
    Label9 = place<QLabel>(
        this, "Label9",
        QStringLiteral(
            "本功能一直在完善以便适应遇到的大部分财务软件数据格式，使用中有任何问题可以联系本软件免费"
            "处理导入问题。"),
        8040, 1080);
    Label9->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    connect(Command1, &QPushButton::clicked, this, &Form9032::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form9032::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9032::Command3_Click);
    // Runs last in the constructor and sets the size of the window; the controls keep the fixed
    // places given above.
    Form_Load();
}

void Form9032::Form_Load() {
    resize(ui::twipsSize(16710, 9270));
}

// Defined here, where Form9033 is a complete type. The header only declares that class, and the
// unique_ptr in notes_ needs the full type to delete it.
Form9032::~Form9032() = default;

void Form9032::Command1_Click() {
    // The import decides when to call this. The flag has to be set before close(), because close()
    // runs closeEvent before it returns, and with the flag still false the main panel would come
    // up during the import.
    runImportCommand(session_, {.hideStagingWindow = [this] {
                         closedForImport = true;
                         close();
                     }});
}

void Form9032::Label2_Click() {
    // The notes window is made on the first click and kept, so later clicks bring the same one
    // back. It has no parent, which makes it a window of its own; notes_ deletes it together with
    // this form.
    if (!notes_)
        notes_ = std::make_unique<Form9033>();
    notes_->show();
    notes_->raise();
}

void Form9032::Label11_Click() {
    openDemoVideo();
}

void Form9032::Label14_Click() {
    openDemoVideo();
}

void Form9032::openDemoVideo() {
    const QString address =
        settings_.templateServerAddress() + QLatin1Char('/') + QLatin1String(DemoVideoFile);
    const QUrl url(address);
    // The configured base may be a file URL instead of a web address. A local video is checked for
    // existence first, so the user gets one message when the file is missing and another when no
    // program opens it.
    if (url.isLocalFile()) {
        const QString file = url.toLocalFile();
        if (!QFileInfo::exists(file)) {
            ui::MessageBox(
                QStringLiteral("提示：本机未安装导入演示视频（未找到文件“%1”），请参照本窗口中的操作步骤"
                               "和【点击查看】中的导入说明操作。")
                    .arg(QDir::toNativeSeparators(file)));
            return;
        }
        if (!os::openWithDesktop(file))
            ui::MessageBox(QStringLiteral("提示：无法打开导入演示视频“%1”，本机可能没有能播放视频的程序。")
                               .arg(QDir::toNativeSeparators(file)));
    } else if (!os::openWebAddress(address)) {
        ui::MessageBox(QStringLiteral("提示：无法打开导入演示视频的网址“%1”。").arg(address));
    }
}

void Form9032::closeEvent(QCloseEvent* event) {
    // The panel comes back on an ordinary close, provided a callback was given; an empty
    // std::function would throw when called.
    if (!closedForImport && links_.showMainPanel)
        links_.showMainPanel();
    // The flag holds for one close. Left set, it would keep the panel hidden the next time the
    // user closes this window.
    closedForImport = false;
    event->accept();
}

// Takes the kind as an int and casts it back to StagingKind below, so callers must pass the value
// of one of its enumerators.
void Form9032::stage(int kind) {
    lanhe::BindingState& binding = session_.binding;
    // The null tests come first because isOpen() is called through the pointer. A workbook object
    // can still be there after its file was closed, hence the third test.
    if (binding.spreadsheetApp == nullptr || binding.accountWorkbook == nullptr ||
        !binding.accountWorkbook->isOpen()) {
        ui::MessageBox(lanhe::MissingWorkbookMessage);
        return;
    }
    spreadsheet::Application& application = *binding.spreadsheetApp;
    spreadsheet::Workbook& accountWorkbook = *binding.accountWorkbook;
    const auto staging = static_cast<StagingKind>(kind);
    // An exported workbook the user already put in front is taken as it is; otherwise (the program's own
    // spreadsheet holds only the account set) the user chooses the exported file here.
    spreadsheet::Workbook* inFront = application.activeWorkbook();
    // With two workbooks open and an export in front, that export is staged at once. If the
    // account workbook is in front, or it is the only one open, the file dialog below is used, so
    // the account workbook is not staged into itself.
    if (application.workbookCount() >= 2 && inFront != nullptr && inFront != &accountWorkbook) {
        StageExportSheet(application, accountWorkbook, inFront, staging);
        return;
    }
    // An empty path ends the step with nothing copied and no message.
    const QString path = ui::chooseFileToOpen(this, exportFileDialogTitle(staging), spreadsheetFileFilter());
    if (!path.isEmpty())
        StageExportFile(application, accountWorkbook, path, staging);
}

void Form9032::Command2_Click() {
    stage(static_cast<int>(StagingKind::Journal));
}

void Form9032::Command3_Click() {
    stage(static_cast<int>(StagingKind::TrialBalance));
}

}  // namespace migration
