#pragma once
// What every statement command of the panel does around its run: the operation frame binds the account set
// and puts back what the run changed when it stops early, the calculation mode ends as the outcome asks, and
// a spreadsheet failure becomes a status the user was told.

#include <QString>
#include <functional>

#include "statements/income_statements.h"

namespace lanhe {
class OperationFrame;
struct Session;
}  // namespace lanhe

namespace spreadsheet {
class Workbook;
}

namespace statements {

// A status whose message the user has been shown.
StatementStatus toldStatus(StatementOutcome outcome, const QString& message);

// The frame's refusal as a status: no account-set workbook, or one whose data cannot be read (the frame has
// told the user).
StatementStatus frameRefusal(const lanhe::OperationFrame& frame);

// Runs a statement; a spreadsheet failure becomes Failed, told to the user.
StatementStatus runTellingFailure(const std::function<StatementStatus()>& run);

struct StatementFrameEnd {
    bool automaticCalculation = true;  // calculation becomes automatic after a complete run
    bool bringToFront = true;          // the spreadsheet comes to the front after a complete run
};

// Runs a statement on the bound account set inside an operation frame. saveChangedWorkbooks false leaves
// saving to a caller that saves once itself (the batch driver).
StatementStatus buildInOperationFrame(lanhe::Session& session, bool saveChangedWorkbooks,
                                      StatementFrameEnd end,
                                      const std::function<StatementStatus(spreadsheet::Workbook&)>& run);

}  // namespace statements
