/*
 * Brings another program's trial balance and journal into the bound account set and saves the
 * result under the output path. Each file given is opened and staged first, the chart before the
 * journal, and the import then works on the workbook with the bound accounting standard. Staging
 * and import run under a message sink of their own, which replaces the batch's sink once binding
 * is done.
 */
#include "import_batch_operation.h"
#include "batch_binding.h"

#include <cstdio>

#include "migration/export_staging.h"
#include "migration/import_run.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "session/session.h"

namespace batch {
namespace {

// Prints every message, as the batch's own sink does, but confirms the import's question: the command line
// asked for the import.
class ConfirmingMessages : public ui::MessageSink {
  public:
    ui::Answer show(const QString& text, const QString&, ui::Buttons buttons) override {
        std::fputs(qPrintable(text), stderr);
        std::fputc('\n', stderr);
        // A box with only an OK button gets Ok; every other button set is answered Yes.
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
};

// Opens the file named by the option and stages its sheet in the workbook. An option that was not
// given is no error: that stage is left out and nothing is opened. A failed copy throws, so
// neither the import nor the save follows.
void stage(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
           const BatchArguments& arguments, const QString& option, migration::StagingKind kind) {
    if (!arguments.options.contains(option))
        return;
    spreadsheet::Workbook* exported = application.open(arguments.options.value(option));
    exported->activate();
    if (!migration::StageExportSheet(application, workbook, exported, kind))
        throw spreadsheet::SpreadsheetError(QStringLiteral("未能复制 --%1 的工作表。").arg(option));
}

}  // namespace

const std::vector<BatchOption>& importBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"chart", "FILE", "import: the trial balance exported by another program"},
        {"journal", "FILE", "import: the journal exported by another program"},
    };
    return options;
}

void importBooks(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                 const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    // Declared before the sink that refers to it, so it is destroyed after it.
    ConfirmingMessages confirming;
    ui::ScopedMessageSink sink(confirming);
    stage(application, workbook, arguments, QStringLiteral("chart"), migration::StagingKind::TrialBalance);
    stage(application, workbook, arguments, QStringLiteral("journal"), migration::StagingKind::Journal);
    const migration::ImportOutcome outcome =
        migration::importBooks(workbook, session.binding.currentStandard);
    // Thrown before saveAs, so an import that did not start leaves no output file from this run.
    if (!outcome.started)
        throw spreadsheet::SpreadsheetError(QStringLiteral("未导入。"));
    workbook.saveAs(arguments.output);
}

}  // namespace batch
