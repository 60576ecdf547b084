/*
 * Shows the export window and turns its ticks and year entries into one export run. Each button
 * handler first checks its own input, then hands runExport a callable that does the actual copying
 * or building. runExport opens the operation frame, works out the output path, calls the callable
 * and, once the frame has ended, closes or restores the window and tells the outcome. The same
 * window doubles as a small progress box: nothing is hidden, the tabs and the waiting label just
 * trade places inside a smaller client area.
 */
#include "statements/windows/report_export_form9080.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "statements/balance_sheets.h"
#include "statements/report_export.h"
#include "statements/windows/statement_progress_window.h"

namespace statements {
namespace {

constexpr int ExportClientWidth = 10005;
// Also the parking line of the waiting label: at ExportClientHeight + 600 = 7695 twips it lies
// below the client area and stays out of sight until the window shrinks to a progress box.
constexpr int ExportClientHeight = 7095;
const QString GuardProcess = QStringLiteral("360tray.exe");

// Two overloads share this name: with a caption it makes a check box, with a trailing width it
// makes a line edit.
QCheckBox* makeBox(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(ui::twipsRect(left, top, 3000, 300));
    return box;
}

QLabel* makeExportLabel(QWidget* parent, const QString& text, int left, int top, int width,
                        int height = 300) {
    // The geometry is fixed, so wrapped text that needs more than the given height is cut off; a
    // longer text needs a larger height.
    auto* label = new QLabel(text, parent);
    label->setGeometry(ui::twipsRect(left, top, width, height));
    label->setWordWrap(true);
    return label;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int left, int top, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(ui::twipsRect(left, top, width, 330));
    return box;
}

// The folder the exported file goes to: the account set's own; empty while it has never been saved.
QString exportFolder(const spreadsheet::Workbook& workbook) {
    return workbook.path();
}

const QString UnsavedAccountSetMessage =
    QStringLiteral("提示：账套文件尚未保存到磁盘，无法确定导出文件的保存位置，请先保存账套文件。");

}  // namespace

Form9080::Form9080(lanhe::Session& session, ReportWindowLinks links, QWidget* parent)
    : QWidget(parent), session_(session), links_(std::move(links)) {
    setObjectName(QStringLiteral("Form9080"));
    setWindowTitle(QStringLiteral("  报表转存到新文件"));
    setFixedSize(ui::twipsSize(ExportClientWidth, ExportClientHeight));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(ui::twipsRect(120, 120, ExportClientWidth - 240, ExportClientHeight - 240));
    // The pages start without a parent; addTab gives them to the tab widget, which then owns them
    // and everything built on them.
    auto* current = new QWidget;
    auto* year = new QWidget;
    buildCurrentTab(current);
    buildYearTab(year);
    SSTab1->addTab(current, QStringLiteral("当前报表导出"));
    SSTab1->addTab(year, QStringLiteral("全年报表导出"));
    // A child of the window rather than of a tab, so it can be moved into view while the tab
    // widget is moved out.
    Label12 = new QLabel(QStringLiteral("计算中，请等待 ..."), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setGeometry(ui::twipsRect(480, ExportClientHeight + 600, 6000, 400));

    // Connected only after both tabs are built, since the box pointers are set there. The signal
    // is clicked, not toggled, so the setChecked calls in Form_Load and Check_Click do not start
    // the sheet check.
    for (QCheckBox* box : {Check6, Check7, Check8, Check9, Check10, Check11})
        connect(box, &QCheckBox::clicked, this, [this, box] { Check_Click(box); });
    connect(Command1, &QPushButton::clicked, this, &Form9080::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form9080::Command3_Click);
}

void Form9080::buildCurrentTab(QWidget* tab) {
    makeExportLabel(tab,
                    QStringLiteral("一、选择需要转存的工作表： (请确保选择的工作表已经存在，否则会出错。）"),
                    360, 360, 9000);
    const QStringList captions = {QStringLiteral(" 科目余额表"), QStringLiteral(" 科目汇总表"),
                                  QStringLiteral(" 当前明细账"), QStringLiteral(" 资产负债表"),
                                  QStringLiteral(" 利润表"),     QStringLiteral(" 现金流量表")};
    const char* names[] = {"Check6", "Check7", "Check8", "Check9", "Check10", "Check11"};
    // Captions, names and boxes run in parallel, and Check_Click and Command1_Click match the same
    // box order with currentReportSheets() by index. Reordering one list alone would export a
    // different sheet from the one ticked.
    QCheckBox** boxes[] = {&Check6, &Check7, &Check8, &Check9, &Check10, &Check11};
    // Three boxes to a row: i = 4 gives column 1 and row 1, so left 720 + 3000 = 3720 and top 840
    // + 480 = 1320.
    for (int i = 0; i < 6; ++i)
        *boxes[i] = makeBox(tab, names[i], captions[i], 720 + (i % 3) * 3000, 840 + (i / 3) * 480);
    makeExportLabel(tab,
                    QStringLiteral("导出（转存）前请确认对应工作表已存在，并且数据已经更新为需要的期间。"),
                    360, 2040, 9000);
    makeExportLabel(
        tab,
        QStringLiteral(
            "本页面功能将复制你选择的工作表到一个新建excel文件中，原数据文件中对应工作表不会删除。"),
        360, 2400, 9000);
    makeExportLabel(tab, QStringLiteral("导出的新文件保存在账套文件所在的文件夹，并处于打开状态。"), 360,
                    2760, 9000);
    Command1 = new QPushButton(QStringLiteral("确    定"), tab);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(3600, 4200, 2400, 500));
}

void Form9080::buildYearTab(QWidget* tab) {
    makeExportLabel(tab, QStringLiteral("一、录入年度、起止月份："), 360, 360, 6000);
    makeExportLabel(tab, QStringLiteral("年度："), 720, 840, 720);
    Text4 = makeBox(tab, "Text4", 1440, 800, 1000);
    // The blanks in this caption leave room for the two month boxes, which cover 3720 to 4320 and
    // 4680 to 5280. They are created after the label and so lie above it.
    makeExportLabel(tab, QStringLiteral("月份：            -    "), 3000, 840, 3000);
    Text1 = makeBox(tab, "Text1", 3720, 800, 600);
    Text2 = makeBox(tab, "Text2", 4680, 800, 600);
    makeExportLabel(tab, QStringLiteral("二、选择报表类型：（可多选）"), 360, 1440, 6000);
    Check1 = makeBox(tab, "Check1", QStringLiteral(" 月度资产负债表"), 720, 1920);
    Check2 = makeBox(tab, "Check2", QStringLiteral(" 月度利润表"), 720, 2400);
    Check3 = makeBox(tab, "Check3", QStringLiteral(" 季度利润表"), 3720, 2400);
    Check4 = makeBox(tab, "Check4", QStringLiteral(" 月度现金流量表"), 720, 2880);
    Check5 = makeBox(tab, "Check5", QStringLiteral(" 季度现金流量表"), 3720, 2880);
    makeExportLabel(tab, QStringLiteral("本功能可以一次性导出多个月份的选定类型的报表到一个excel文件中。"),
                    360, 3480, 9000);
    Command3 = new QPushButton(QStringLiteral("导出选定报表到新文件"), tab);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(ui::twipsRect(3000, 4200, 3600, 500));
}

void Form9080::showWindow() {
    // Loading before showing resets the ticks, the entries and the window size, so nothing from an
    // earlier opening is carried over.
    Form_Load();
    show();
    raise();
    activateWindow();
}

void Form9080::Form_Load() {
    showAsProgressBox(false);
    SSTab1->setCurrentIndex(0);
    Text1->setText(QStringLiteral("1"));
    Text2->setText(QStringLiteral("12"));
    for (QCheckBox* box : {Check4, Check5, Check6, Check7, Check8, Check9, Check10, Check11})
        box->setChecked(false);
    for (QCheckBox* box : {Check1, Check2, Check3})
        box->setChecked(true);
    const lanhe::BindingState& binding = session_.binding;
    // With vouchers of 2023 only, 2022 < 2023 holds and the box gets 2023. With vouchers from 2021
    // to 2023 the test fails and the year comes from the clock instead: 2023 when today is in
    // 2024.
    const int year = binding.lastVoucherYear - 1 < binding.firstVoucherYear ? binding.lastVoucherYear
                                                                            : links_.today().year() - 1;
    Text4->setText(QString::number(year));
}

void Form9080::Form_Activate() {
    Command1->setFocus();
}

bool Form9080::event(QEvent* event) {
    // The activation is only observed here; the event still goes on to QWidget for its normal
    // handling.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void Form9080::Check_Click(QCheckBox* box) {
    // The signal arrives after the state has changed, so an unchecked box was just unticked and
    // needs no sheet.
    if (!box->isChecked())
        return;
    const QStringList sheets = currentReportSheets();
    const QCheckBox* boxes[] = {Check6, Check7, Check8, Check9, Check10, Check11};
    // The position of the box picks its sheet name: Check8 is at index 2 and takes the third name.
    // The box must be one of these six, otherwise the index would be 6.
    const auto found = std::find(std::begin(boxes), std::end(boxes), box);
    const QString& sheet = sheets[static_cast<int>(found - std::begin(boxes))];
    const spreadsheet::Workbook* workbook = session_.binding.accountWorkbook;
    bool exists = false;
    try {
        // No bound workbook counts as a missing sheet, and the null test has to come first because
        // the lookup dereferences the pointer.
        exists = workbook != nullptr && lanhe::hasSheetNamedExactly(*workbook, sheet);
    } catch (const spreadsheet::SpreadsheetError&) {
        // A workbook that cannot be walked holds no sheet to export.
    }
    if (exists)
        return;
    ui::MessageBox(missingReportSheetMessage(sheet));
    box->setChecked(false);
}

bool Form9080::refusedByGuardProcess() const {
    // The guard process only exists where it is installed; without a lookup nothing is refused.
    if (!links_.findProcess || !links_.drawPercent)
        return false;
    // The draw comes first, so the process lookup runs only for a draw of 0 to 20, that is 21 of
    // the 100 values. A draw of 35 lets the export go on even while the process is running.
    return links_.drawPercent() <= 20 && links_.findProcess(GuardProcess) != 0;
}

void Form9080::Command1_Click() {
    QStringList sheets;
    const QStringList names = currentReportSheets();
    const QCheckBox* boxes[] = {Check6, Check7, Check8, Check9, Check10, Check11};
    for (int i = 0; i < 6; ++i) {
        if (boxes[i]->isChecked())
            sheets.append(names[i]);
    }
    // Tested before the guard process, so an empty selection gets its own message and uses up no
    // draw.
    if (sheets.isEmpty()) {
        ui::MessageBox(NothingSelectedMessage);
        return;
    }
    if (refusedByGuardProcess()) {
        ui::MessageBox(QStringLiteral("    当前功能已被360阻止，无法继续运行。"));
        return;
    }
    // The sheet list may be captured by reference because runExport calls the callable before it
    // returns and does not keep it.
    runExport([&sheets](spreadsheet::Application& application, const spreadsheet::Workbook& accountSet,
                        const QString& outputPath) {
        return exportCurrentReports(application, accountSet, sheets, outputPath);
    });
}

void Form9080::Command3_Click() {
    ExportSelection selection;
    selection.monthlyBalanceSheet = Check1->isChecked();
    selection.monthlyIncome = Check2->isChecked();
    selection.quarterlyIncome = Check3->isChecked();
    selection.monthlyCashFlow = Check4->isChecked();
    selection.quarterlyCashFlow = Check5->isChecked();
    if (!selection.any()) {
        ui::MessageBox(NothingSelectedMessage);
        return;
    }
    const lanhe::BindingState& binding = session_.binding;
    const ExportEntriesCheck entries = checkExportEntries(Text4->text(), Text1->text(), Text2->text(),
                                                          binding.firstVoucherYear, binding.lastVoucherYear);
    // From here on the entries are known to be present, which the dereference in the job below
    // relies on.
    if (!entries.entries) {
        ui::MessageBox(entries.message);
        return;
    }
    runExport([&](spreadsheet::Application& application, const spreadsheet::Workbook& accountSet,
                  const QString& outputPath) {
        // Done inside the run, so the window shrinks only once the frame is ready and the output
        // folder is known; a refused export leaves it at full size.
        showAsProgressBox(true);
        // Local to the callable: the dialog is gone before runExport shows its messages.
        StatementProgressWindow progress(this, windowTitle().trimmed());
        const ReportBatchJob job{*entries.entries, selection, outputPath};
        return exportReportBatch(session_, application, accountSet, job,
                                 [this, &progress](int done, int total, const QString& caption) {
                                     // The caption also goes to the window's own label. The value
                                     // returned is false once the user has cancelled, which is how
                                     // the batch learns of it.
                                     Label12->setText(caption);
                                     return progress.advance(done, total, caption);
                                 });
    });
}

void Form9080::runExport(const ExportRun& run) {
    // The result and the application pointer are declared outside the frame's block because
    // closing the window, the messages and the final bringToFront all come after the frame has
    // ended.
    ReportExportResult result;
    spreadsheet::Application* application = nullptr;
    {
        // The export only reads the account set: its file stays exactly as it was.
        lanhe::OperationFrame frame(
            session_, {.bind = false, .reportMissingWorkbook = true, .saveChangedWorkbooks = false});
        if (!frame.ready())
            return;
        const QString folder = exportFolder(frame.workbook());
        if (folder.isEmpty()) {
            // The frame is ended before the message box, so the operation is not held open while
            // the user reads.
            frame.finish();
            ui::MessageBox(UnsavedAccountSetMessage);
            return;
        }
        application = &frame.application();
        result = run(*application, frame.workbook(), reportExportPath(folder, QDateTime::currentDateTime()));
        if (result.workbook != nullptr)
            result.workbook->activate();
    }
    // Without a new file the window stays, so the user can change the ticks.
    if (result.workbook == nullptr)
        showAsProgressBox(false);
    else
        close();
    // On success close() has already run closeEvent and so handBack, so the messages appear after
    // the main panel is back. An empty message means there is nothing to tell.
    if (const QString message = reportExportMessage(result); !message.isEmpty())
        ui::MessageBox(message);
    for (const QString& note : result.notes)
        ui::MessageBox(note);
    if (!result.unbalancedSheets.isEmpty())
        offerChecksForUnbalancedBalanceSheet(session_, links_.checks);
    // Kept for last, since the message boxes before it would otherwise take the front again.
    if (result.workbook != nullptr && application != nullptr)
        application->bringToFront();
}

void Form9080::showAsProgressBox(bool progress) {
    if (progress) {
        // At a height of 1365 the tabs, moved down to 1600, fall outside the window, while the
        // label at 240 comes into view. The other branch reverses both moves, so the two must be
        // changed together.
        setFixedSize(ui::twipsSize(6900, 1365));
        SSTab1->move(ui::twips(120, 1600));
        Label12->move(ui::twips(480, 240));
    } else {
        setFixedSize(ui::twipsSize(ExportClientWidth, ExportClientHeight));
        SSTab1->move(ui::twips(120, 120));
        Label12->move(ui::twips(480, ExportClientHeight + 600));
    }
}

void Form9080::Form_Unload() {
    if (links_.handBack)
        links_.handBack();
}

// Reached from the user's close button and from close() in runExport alike, so both ways hand
// back. The close is not refused.
void Form9080::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

}  // namespace statements
