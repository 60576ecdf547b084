#pragma once
// The frame every workbook operation runs in. It binds once and hands that one workbook to the operation,
// keeps the spreadsheet quiet while the operation writes, puts the shared state back when the operation
// fails, and at the end writes the changed workbooks to disk and tells the user what could not be saved.

#include <QStringList>
#include <optional>

#include "session/binding.h"
#include "session/session.h"

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace lanhe {

// Switches alerts, screen updating and events off and puts each back as it was, however the scope ends.
class QuietSpreadsheet {
  public:
    explicit QuietSpreadsheet(spreadsheet::Application& application);
    ~QuietSpreadsheet();
    QuietSpreadsheet(const QuietSpreadsheet&) = delete;
    QuietSpreadsheet& operator=(const QuietSpreadsheet&) = delete;

  private:
    spreadsheet::Application& application_;
    bool displayAlerts_;
    bool screenUpdating_;
    bool enableEvents_;
};

struct OperationOptions {
    // Most operations begin by binding afresh; a few work on what the last binding left.
    bool bind = true;
    // Show the missing-workbook message when there is no account set to work on; otherwise the operation
    // simply does not run. Data that cannot be read is always reported.
    bool reportMissingWorkbook = false;
    // Operations that read formula results back (statement totals) need the spreadsheet to calculate.
    bool automaticCalculation = false;
    // An operation that only reads the account set and writes elsewhere (the export of all ledgers) leaves
    // its file exactly as it is: changes still pending are saved by the next operation that writes.
    bool saveChangedWorkbooks = true;
};

class OperationFrame {
  public:
    explicit OperationFrame(Session& session, OperationOptions options = {});
    ~OperationFrame();
    OperationFrame(const OperationFrame&) = delete;
    OperationFrame& operator=(const OperationFrame&) = delete;

    // An application and an account-set workbook are at hand: the operation may run.
    bool ready() const { return workbook_ != nullptr; }
    const AttachResult& attachResult() const { return attach_; }

    // The application and workbook of this operation's one binding, whatever a nested call binds later.
    // Only while ready().
    spreadsheet::Application& application() const;
    spreadsheet::Workbook& workbook() const;

    // The operation reported its own failure: the shared state goes back to how it was after binding.
    // (An exception that leaves the frame does the same without this call.)
    void fail() { failed_ = true; }

    // Ends the operation now instead of at the end of the scope: restores the spreadsheet's switches
    // (and, after a failure, the shared state), saves the changed workbooks and shows what went wrong.
    // False when a changed workbook could not be saved, so the caller does not claim it was.
    bool finish();

  private:
    bool restoreAndSave(bool failed) noexcept;

    Session& session_;
    AttachResult attach_;
    spreadsheet::Application* application_ = nullptr;
    spreadsheet::Workbook* workbook_ = nullptr;
    SharedState saved_;
    std::optional<QuietSpreadsheet> quiet_;
    int exceptionsAtStart_;
    bool failed_ = false;
    bool finished_ = false;
    bool saveFailed_ = false;
    bool saveChangedWorkbooks_ = true;
};

// Shows each message of a list with an OK button, in order.
void showMessages(const QStringList& messages);

}  // namespace lanhe
