#include "repair_batch_operation.h"
#include "batch_binding.h"
#include "batch_files.h"

#include <QFileInfo>

#include "checks/chart_format_repair.h"
#include "checks/chart_tools.h"
#include "checks/template_removal.h"
#include "checks/voucher_format_repair.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "session/session.h"

namespace batch {
namespace {

// Prints like the console sink and answers every question Yes.
class AnswerYes : public ui::MessageSink {
  public:
    ui::Answer show(const QString& text, const QString& title, ui::Buttons buttons) override {
        console_.show(text, title, ui::Buttons::Ok);
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }

  private:
    ui::ConsoleMessages console_;
};
// The repairs save the workbook they change, once, at the end of their operation: they work on the copy at
// --out, never on the input, and the copy's backup is the input as it was. A copy in another format is
// written by the spreadsheet; otherwise it is the input's bytes.
spreadsheet::Workbook& workingCopy(spreadsheet::Application& application, spreadsheet::Workbook& input,
                                   const QString& output) {
    const QString inputPath = input.fullName();
    if (QFileInfo(inputPath).suffix().compare(QFileInfo(output).suffix(), Qt::CaseInsensitive) != 0) {
        input.saveAs(output);
        return input;
    }
    if (sameFile(inputPath, output))
        return input;
    placeFile(inputPath, output, Placement::Copy);
    input.close(false);
    return *application.open(output);
}

}  // namespace

const std::vector<BatchOption>& repairBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"yes", nullptr,
         "repair: answer Yes to every question (rows to delete, sheets to remove, confirmations)"},
    };
    return options;
}

void runRepair(spreadsheet::Application& application, spreadsheet::Workbook& input,
               const BatchArguments& arguments) {
    spreadsheet::Workbook& workbook = workingCopy(application, input, arguments.output);
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const QString which = arguments.options.value(QStringLiteral("which"));
    AnswerYes yes;
    std::optional<ui::ScopedMessageSink> answers;
    if (arguments.options.contains(QStringLiteral("yes")))
        answers.emplace(yes);
    if (which == QStringLiteral("chart"))
        checks::runChartFormatRepair(session);
    else if (which == QStringLiteral("vouchers"))
        checks::runVoucherFormatRepair(session);
    else if (which == QStringLiteral("templates"))
        checks::runTemplateRemoval(session);
    else if (which == QStringLiteral("report-lines"))
        checks::runReportLineReset(session);
    else if (which == QStringLiteral("used-accounts"))
        checks::runUsedAccountMarking(session, {});
    else
        throw spreadsheet::SpreadsheetError(
            QStringLiteral(
                "--which 只能是 chart、vouchers、templates、report-lines 或 used-accounts，而不是“%1”。")
                .arg(which));
    if (workbook.hasUnsavedChanges())
        workbook.save();
}

}  // namespace batch
