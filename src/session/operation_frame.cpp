/*
 * Wraps one workbook operation between a constructor that finds the workbook, copies the shared
 * state and quiets the spreadsheet, and restoreAndSave, which ends the quiet, rolls the state back
 * after a failure and saves. Both finish() and the destructor lead there, and finished_ lets only
 * the first of them do the work. When no workbook is found, the frame is not ready, and quieting
 * and saving are skipped.
 */
#include "session/operation_frame.h"

#include <QtGlobal>
#include <cassert>
#include <exception>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"

namespace lanhe {

// The switches are read before the body turns them off, so a scope nested in another reads false
// and puts false back, and the outer one restores the first values.
QuietSpreadsheet::QuietSpreadsheet(spreadsheet::Application& application)
    : application_(application),
      displayAlerts_(application.displayAlerts()),
      screenUpdating_(application.screenUpdating()),
      enableEvents_(application.enableEvents()) {
    application_.setDisplayAlerts(false);
    application_.setScreenUpdating(false);
    application_.setEnableEvents(false);
}

QuietSpreadsheet::~QuietSpreadsheet() {
    application_.setEnableEvents(enableEvents_);
    application_.setScreenUpdating(screenUpdating_);
    application_.setDisplayAlerts(displayAlerts_);
}

void showMessages(const QStringList& messages) {
    for (const QString& message : messages)
        ui::MessageBox(message);
}

OperationFrame::OperationFrame(Session& session, OperationOptions options)
    : session_(session), exceptionsAtStart_(std::uncaught_exceptions()) {
    if (options.bind) {
        // Files changed on disk since they were loaded come in first, so the binding measures what the
        // user sees in the file.
        showMessages(refreshBeforeBinding(session_));
        attach_ = AttachWorkbook(session_);
        const bool missing = attach_.failure == AttachFailure::NoSpreadsheet ||
                             attach_.failure == AttachFailure::NotAnAccountSet;
        if (!attach_.bound() && (!missing || options.reportMissingWorkbook))
            ui::MessageBox(attach_.message);
        if (attach_.bound()) {
            application_ = session_.binding.spreadsheetApp;
            workbook_ = session_.binding.accountWorkbook;
        }
    } else {
        // A spreadsheet that went away, or the account set closed in it, is noticed here too: asking for
        // the running spreadsheet offers to open the account set again, and what was opened again is bound.
        if (runningSpreadsheet(session_) != nullptr && session_.binding.accountWorkbook != nullptr &&
            !session_.binding.accountWorkbook->isOpen())
            AttachWorkbook(session_);
        // Read after the possible rebind above, so the frame takes the reopened workbook; attach_
        // is not assigned on this path.
        const BindingState& binding = session_.binding;
        if (binding.spreadsheetApp != nullptr && binding.accountWorkbook != nullptr &&
            binding.accountWorkbook->isOpen()) {
            application_ = binding.spreadsheetApp;
            workbook_ = binding.accountWorkbook;
        } else if (options.reportMissingWorkbook) {
            ui::MessageBox(MissingWorkbookMessage);
        }
    }
    // Copied after binding, so a rollback keeps the workbook just bound.
    saved_ = session_.sharedState();
    saveChangedWorkbooks_ = options.saveChangedWorkbooks;
    if (application_ == nullptr)
        return;

    quiet_.emplace(*application_);
    if (options.automaticCalculation)
        application_->setCalculation(spreadsheet::CalculationMode::Automatic);
}

OperationFrame::~OperationFrame() {
    if (finished_)
        return;
    // Comparing counts keeps a frame built during unwinding from taking the older exception for
    // its own: with 1 at entry, only 2 or more means failure here.
    restoreAndSave(failed_ || std::uncaught_exceptions() > exceptionsAtStart_);
}

spreadsheet::Application& OperationFrame::application() const {
    assert(ready());
    return *application_;
}

spreadsheet::Workbook& OperationFrame::workbook() const {
    assert(ready());
    return *workbook_;
}

bool OperationFrame::finish() {
    // A repeated call saves nothing and returns the first outcome.
    if (finished_)
        return !saveFailed_;
    return restoreAndSave(failed_);
}

bool OperationFrame::restoreAndSave(bool failed) noexcept {
    finished_ = true;
    // The quiet ends before the save, so the messages below appear with the switches as they were
    // before the frame.
    quiet_.reset();
    // Only the state in memory goes back; cells the operation already wrote are not undone here.
    if (failed)
        session_.sharedState() = saved_;
    if (application_ == nullptr || !saveChangedWorkbooks_)
        return true;
    try {
        const QStringList problems = application_->saveChangedWorkbooks();
        saveFailed_ = !problems.isEmpty();
        showMessages(problems);
    } catch (const spreadsheet::SpreadsheetError& error) {
        saveFailed_ = true;
        ui::MessageBox(error.message());
    } catch (const std::exception& error) {
        saveFailed_ = true;
        // Nothing may leave a destructor; the message still reaches the user.
        ui::MessageBox(QString::fromUtf8(error.what()));
    }
    return !saveFailed_;
}

}  // namespace lanhe
