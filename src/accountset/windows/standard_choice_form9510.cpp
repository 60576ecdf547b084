/*
 * Re-initialises the open account set for a chosen standard, or fetches a blank workbook without
 * touching the open one. Re-initialising runs inside an OperationFrame: plan, rebuild, record the
 * new standard, save, and only then change windows. Fetching uses the template source and the
 * program folder and needs no session. A close brings the main panel back, which the successful
 * re-initialisation has to undo.
 */
#include "accountset/windows/standard_choice_form9510.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "accountset/new_account_set_plan.h"
#include "accountset/reinitialisation.h"
#include "accountset/windows/form_controls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"

namespace accountset {

using workbook::StandardCode;
using workbook::WorkbookFormat;

// The session is kept by reference and must outlive the window; the other arguments are moved into
// members.
form9510::form9510(lanhe::Session& session, TemplateSource source, QString programFolder,
                   StandardWindowLinks links, QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      source_(std::move(source)),
      programFolder_(std::move(programFolder)),
      links_(std::move(links)) {
    setObjectName(QStringLiteral("form9510"));
    setWindowTitle(QStringLiteral("选择核算单位类别"));
    setFixedSize(ui::twipsSize(8400, 5700));

    constexpr int left = 480;
    constexpr int width = 7400;
    // The four options share one parent, and Qt keeps radio buttons of one parent exclusive, so
    // checking one clears the others.
    Option1 = makeOption(this, "Option1", QStringLiteral("  小企业会计准则 （非以下三项的均选此项）"), left,
                         240, width, 300);
    Option2 = makeOption(this, "Option2", QStringLiteral("  民间非盈利组织会计制度 （民间非盈利组织选此项）"),
                         left, 600, width, 300);
    Option3 = makeOption(this, "Option3", QStringLiteral("  政府会计制度 2019"), left, 960, width, 300);
    Option4 = makeOption(this, "Option4", QStringLiteral("  村集体经济组织会计制度 （农村专业合作社制度）"),
                         left, 1320, width, 300);
    Label1 =
        makeLabel(this, "Label1", QStringLiteral("注：不同的会计制度所包含的预设科目表和报表格式是不同的。"),
                  left, 1740, width, 255);
    Command1 = makeButton(this, "Command1", QStringLiteral("清空当前excel账套文件数据，初始化为新的空白账套"),
                          left, 2100, 5400, 495);
    Command4 = makeButton(this, "Command4", QStringLiteral("关闭退出"), 6000, 2100, 1900, 495);
    Line1 = makeLine(this, "Line1", 240, 2800, 7920);
    Label2 = makeLabel(this, "Label2",
                       QStringLiteral("如果不想清空当前excel文件数据，可以直接下载空白excel数据文件，"), left,
                       2960, width, 255);
    Label3 = makeLabel(this, "Label3",
                       QStringLiteral("新下载的空白数据文件的科目和报表是企业类的，如果需要其他会计制度的，"),
                       left, 3240, width, 255);
    Label4 = makeLabel(this, "Label4",
                       QStringLiteral("可以在下载后打开空白文件按以上方法重新初始化一次。下载后请自行修改"),
                       left, 3520, width, 255);
    Label5 = makeLabel(this, "Label5", QStringLiteral("Excel文件名称。"), left, 3800, width, 255);
    Command2 = makeButton(this, "Command2", QStringLiteral("下载空白excel数据文件到当前文件夹  .xlsm格式"),
                          left, 4200, width, 435);
    Command3 = makeButton(this, "Command3", QStringLiteral("下载空白excel数据文件到当前文件夹  .xls 格式"),
                          left, 4740, width, 435);

    connect(Command1, &QPushButton::clicked, this, &form9510::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &form9510::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &form9510::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &form9510::Command4_Click);
}

// Checking the first option also clears a choice left from before, so the window starts at the
// small enterprise standard after each close.
void form9510::Form_Load() {
    loaded_ = true;
    Option1->setChecked(true);
}

void form9510::showEvent(QShowEvent* event) {
    if (!loaded_)
        Form_Load();
    QWidget::showEvent(event);
}

// Runs for the close box, Command4 and the close() in Command1_Click alike, so the main panel is
// called up in each case.
void form9510::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    loaded_ = false;
    if (links_.showMainPanel)
        links_.showMainPanel();
}

// The small enterprise standard is the fallback: it is returned when Option1 is checked and also
// when no option is.
StandardCode form9510::chosenStandard() const {
    if (Option2->isChecked())
        return StandardCode::NonProfit;
    if (Option3->isChecked())
        return StandardCode::Government2019;
    if (Option4->isChecked())
        return StandardCode::VillageCollective;
    return StandardCode::SmallEnterprise;
}

// The inner block ends the frame's life before the windows change. Each early return inside it
// leaves this window open with its choice intact, so the user can try again.
void form9510::Command1_Click() {
    const ReinitialisationPlan plan = planReinitialisation(chosenStandard());
    {
        // The frame binds, keeps the spreadsheet quiet while sheets go and come, and saves the workbook with
        // its previous version kept beside it.
        lanhe::OperationFrame frame(session_, {.bind = true, .reportMissingWorkbook = true});
        // Nothing has been changed yet at this point, so leaving needs no fail().
        if (!frame.ready())
            return;
        const ReinitialisationResult result = reinitialiseAccountSet(frame.workbook(), plan);
        if (!result.done) {
            // The frame is told of the failure before the message box holds up the procedure, and
            // the session keeps its former standard.
            frame.fail();
            ui::MessageBox(result.failure);
            return;
        }
        // Set only once the rebuild is done, but before saving: if finish() fails, the open
        // workbook already has the new sheets, and the session must agree with them.
        session_.binding.currentStandard = static_cast<std::int16_t>(workbook::codeNumber(plan.standard));
        if (!frame.finish())
            return;  // the frame has said what could not be saved; the work stays in the spreadsheet
    }
    // The order matters: close() runs closeEvent, which shows the main panel, so hiding the panel
    // has to come after it. The other way round, the panel would stay on screen beside the
    // floating window.
    close();
    if (links_.hideMainPanel)
        links_.hideMainPanel();
    if (links_.showFloatingWindow)
        links_.showFloatingWindow();
    // Comes last, so the windows have already changed places when the user reads it.
    ui::MessageBox(reinitialisationDoneMessage());
}

// The plan supplies two names, one to ask the server for and one to store under in the program
// folder. The time comes from clock, which a caller can replace to get a fixed name.
void form9510::fetchBlankWorkbook(WorkbookFormat format) {
    const NewAccountSetFile file = planBlankWorkbook(format, clock());
    const TemplateFetchResult fetched =
        fetchTemplateFile(source_, file.serverFileName, programFolder_, file.fileName);
    if (fetched.ok()) {
        ui::MessageBox(
            QStringLiteral("下载完成，文件夹中文件名带空白字样的文件即是，使用前请及时修改文件名称。"));
        return;
    }
    // Two texts are handed over, one blaming the network and one giving no cause; the fetch result
    // goes with them.
    ui::MessageBox(templateFetchMessage(fetched, QStringLiteral("网络存在问题，下载最新版数据文件未成功。"),
                                        QStringLiteral("下载最新版数据文件未成功。")));
}

// The options above play no part here: the file depends on the format and the time, not on
// chosenStandard().
void form9510::Command2_Click() {
    fetchBlankWorkbook(WorkbookFormat::Xlsm);
}

void form9510::Command3_Click() {
    fetchBlankWorkbook(WorkbookFormat::Xls);
}

void form9510::Command4_Click() {
    close();
}

}  // namespace accountset
