/*
 * Surrounds a statement run with what it needs. buildInOperationFrame opens the operation frame,
 * notes the calculation mode and hands the frame's workbook to the run, while runTellingFailure
 * turns a spreadsheet exception into a shown message and a Failed status. That status decides the
 * ending: one not built fails the frame, a built one settles the calculation mode.
 */
#include "statements/statement_frame.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "statements/statement_workbook.h"

namespace statements {

StatementStatus toldStatus(StatementOutcome outcome, const QString& message) {
    ui::MessageBox(message);
    return {outcome, message};
}

// Every attach failure other than UnreadableData is reported as NoWorkbook.
StatementStatus frameRefusal(const lanhe::OperationFrame& frame) {
    const bool unreadable = frame.attachResult().failure == lanhe::AttachFailure::UnreadableData;
    return {unreadable ? StatementOutcome::DataError : StatementOutcome::NoWorkbook,
            frame.attachResult().message};
}

StatementStatus runTellingFailure(const std::function<StatementStatus()>& run) {
    try {
        return run();
    } catch (const spreadsheet::SpreadsheetError& error) {
        return toldStatus(StatementOutcome::Failed, error.message());
    }
}

StatementStatus buildInOperationFrame(lanhe::Session& session, bool saveChangedWorkbooks,
                                      StatementFrameEnd end,
                                      const std::function<StatementStatus(spreadsheet::Workbook&)>& run) {
    lanhe::OperationFrame frame(
        session, {.bind = true, .reportMissingWorkbook = true, .saveChangedWorkbooks = saveChangedWorkbooks});
    if (!frame.ready())
        return frameRefusal(frame);
    spreadsheet::Application& application = frame.application();
    // Declared after the frame, so it is destroyed first and sets the mode while the frame still
    // exists. On an early return built() was not called, and the former mode comes back.
    CalculationOnExit calculation(application, end.automaticCalculation);
    const StatementStatus result = runTellingFailure([&] { return run(frame.workbook()); });
    if (!result.built()) {
        frame.fail();
        return result;
    }
    calculation.built();
    if (end.bringToFront)
        application.bringToFront();
    return result;
}

}  // namespace statements
