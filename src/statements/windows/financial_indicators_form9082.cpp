/*
 * Lets the user choose a year and whether to include cash flow indicators, then builds the
 * financial indicator table in a new workbook. showWindow resets the inputs through Form_Load
 * before each showing. Command3_Click checks the template sheet and the year, shrinks the form to
 * a waiting note and runs the build inside an operation frame. The result, kept outside that
 * frame, then decides whether the form closes or returns to its inputs, and which messages follow.
 */
#include "statements/windows/financial_indicators_form9082.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "statements/balance_sheets.h"
#include "statements/financial_indicator_table.h"
#include "statements/financial_indicators.h"
#include "statements/windows/statement_progress_window.h"

namespace statements {
namespace {

constexpr int ClientWidth = 9600;
constexpr int ClientHeight = 4200;

// Positions and sizes are in twips and the height is fixed at 300; the object name is the one the
// member carries.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(ui::twipsRect(left, top, width, 300));
    return label;
}

// Kept as a constant because showAsNote overwrites Label1 during a run and has to put this text
// back.
const QString Label1Caption =
    QStringLiteral("1、本功能将首先自动生成计算财务指标需要的财务报表，并根据报表数据计算财务指标值。");

}  // namespace

Form9082::Form9082(lanhe::Session& session, IndicatorWindowLinks links, QWidget* parent)
    : QWidget(parent), session_(session), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9082"));
    setFixedSize(ui::twipsSize(ClientWidth, ClientHeight));
    Label1 = makeLabel(this, "Label1", Label1Caption, 240, 240, 9200);
    Label2 =
        makeLabel(this, "Label2",
                  QStringLiteral(
                      "2、生成的财务报表和由此计算得出的财务指标表，最终将存放在一个打开的新的excel文件中。"),
                  240, 640, 9200);
    Label3 = makeLabel(
        this, "Label3",
        QStringLiteral("3、用户可以根据需要保留计算过程用到的财务报表，也可以删除财务报表只保留财务指标表。"),
        240, 1040, 9200);
    Label4 = makeLabel(
        this, "Label4",
        QStringLiteral("4、计算结束后，新生成的财务指标表文件保存在账套文件所在的文件夹，并处于打开状态。"),
        240, 1440, 9200);
    Label5 = makeLabel(this, "Label5", QStringLiteral("5、财务指标分析年度"), 240, 1920, 2400);
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setGeometry(ui::twipsRect(2700, 1880, 1200, 330));
    Check1 = new QCheckBox(QStringLiteral("包含现金流量表指标"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(ui::twipsRect(4300, 1900, 3000, 300));
    Command3 = new QPushButton(QStringLiteral("生成财务指标计算表"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(ui::twipsRect(3000, 2600, 3600, 500));
    Label6 = makeLabel(this, "Label6", QStringLiteral("选择包含现金流量表指标时，时间会稍长10-20秒。"), 240,
                       3400, 9200);
    connect(Command3, &QPushButton::clicked, this, &Form9082::Command3_Click);
}

void Form9082::showWindow() {
    Form_Load();
    show();
    raise();
    activateWindow();
}

void Form9082::Form_Load() {
    showAsNote(false);
    Check1->setChecked(false);
    const lanhe::BindingState& binding = session_.binding;
    // The first branch applies when the vouchers cover a single year: first and last both 2023
    // gives 2023. With vouchers from 2021 to 2023 the default is the year before today's, so 2023
    // when today is in 2024.
    const int year = binding.lastVoucherYear - 1 < binding.firstVoucherYear ? binding.lastVoucherYear
                                                                            : links_.today().year() - 1;
    Text4->setText(QString::number(year));
}

// Label1 is missing from the list because it stays visible in both states and carries the waiting
// text.
void Form9082::showAsNote(bool note) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label2, Label3, Label4, Label5, Label6, Text4, Check1, Command3})
        control->setVisible(!note);
    if (note) {
        setFixedSize(ui::twipsSize(6800, 1320));
        Label1->move(ui::twips(240, 320));
        Label1->setText(QStringLiteral("        计算中，请稍候......"));
    } else {
        setFixedSize(ui::twipsSize(ClientWidth, ClientHeight));
        Label1->move(ui::twips(240, 240));
        Label1->setText(Label1Caption);
    }
}

void Form9082::Command3_Click() {
    const lanhe::BindingState& binding = session_.binding;
    const spreadsheet::Workbook* bound = binding.accountWorkbook;
    // Checked before the frame is opened, so a missing workbook or template sheet ends the click
    // with a message and the form unchanged.
    if (bound == nullptr || !lanhe::hasSheetNamedExactly(*bound, IndicatorTemplateSheet)) {
        ui::MessageBox(indicatorTemplateMissingMessage());
        return;
    }
    const int year = analysisYear(Text4->text());
    // The typed year is tested against the first and last voucher years, again before any work
    // starts.
    if (const QString fault = analysisYearFault(year, binding.firstVoucherYear, binding.lastVoucherYear);
        !fault.isEmpty()) {
        ui::MessageBox(fault);
        return;
    }

    // Both are declared outside the block because the messages and bringToFront below need them
    // after the frame and the progress window are gone.
    IndicatorResult result;
    spreadsheet::Application* application = nullptr;
    {
        lanhe::OperationFrame frame(
            session_, {.bind = false, .reportMissingWorkbook = true, .saveChangedWorkbooks = false});
        if (!frame.ready())
            return;
        const QString folder = frame.workbook().path();
        // A workbook that was never saved has no folder, and the path of the table is made from
        // it. The frame is finished before the message is shown, and the form has not yet become a
        // note.
        if (folder.isEmpty()) {
            frame.finish();
            ui::MessageBox(QStringLiteral(
                "提示：账套文件尚未保存到磁盘，无法确定导出文件的保存位置，请先保存账套文件。"));
            return;
        }
        application = &frame.application();
        showAsNote(true);
        StatementProgressWindow progress(this, QStringLiteral("财务指标分析"));
        const IndicatorJob job{year, Check1->isChecked(), 0,
                               indicatorTablePath(folder, QDateTime::currentDateTime())};
        // The builder reports each step through the callback and gets back what advance returns.
        result = buildFinancialIndicatorTable(session_, *application, frame.workbook(), job,
                                              [&progress](int done, int total, const QString& caption) {
                                                  return progress.advance(done, total, caption);
                                              });
        if (result.workbook != nullptr)
            result.workbook->activate();
    }
    // Without a workbook the inputs come back for another try. With one, close() runs closeEvent
    // and so handBack, which must leave this object alive: session_ and links_ may still be read
    // below.
    if (result.workbook == nullptr)
        showAsNote(false);
    else
        close();
    if (const QString message = indicatorTableMessage(result); !message.isEmpty())
        ui::MessageBox(message);
    for (const QString& note : result.notes)
        ui::MessageBox(note);
    if (!result.unbalancedSheets.isEmpty())
        offerChecksForUnbalancedBalanceSheet(session_, links_.checks);
    // Comes last, after the message boxes, so the spreadsheet ends up in front with the new
    // workbook activated above.
    if (result.workbook != nullptr && application != nullptr)
        application->bringToFront();
}

void Form9082::Form_QueryUnload() {
    // The callback is optional; an empty std::function would throw if called.
    if (links_.handBack)
        links_.handBack();
}

// Hands back on every close event, whether the user closes the window or a finished run does, and
// never refuses the close.
void Form9082::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}

}  // namespace statements
