/*
 * Writes one account's ledger sheet into the workbook and saves it under the output path. The
 * account and builder options are checked before the session is bound; the request and the job
 * around it are then filled from the options, the binding and the builder profile. The outcome of
 * the build tests false on failure and its text becomes an exception, so the save runs only after
 * a successful build.
 */
#include "ledger_batch_operation.h"
#include "batch_binding.h"

#include <QStringList>

#include "ledgers/ledger_builder_profile.h"
#include "ledgers/ledger_sheet_build.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/session.h"

namespace batch {

using spreadsheet::SpreadsheetError;

const std::vector<BatchOption>& ledgerBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"account", "CODE", "ledger: the account code"},
        {"format", "1..4", "ledger: 1 three-column, 2 quantity-amount, 3 foreign-currency, 4 multi-column"},
        {"side", "1..3", "ledger: multi-column side, 1 debit, 2 credit, 3 both with credits negative"},
        {"general", nullptr, "ledger: the general ledger instead of the detail ledger"},
        {"years", "Y1-Y2", "ledger: the year range (default: the voucher years)"},
        {"builder", "earlier|backup",
         "ledger: the earlier three-column builder or the backup builder (default: the books tab's)"},
    };
    return options;
}

namespace {

// A missing or empty --builder selects the books tab's profile. An unknown name throws instead of
// falling back to it, so a misspelling cannot quietly produce a ledger of another builder.
ledgers::LedgerBuilderProfile builderProfile(const BatchArguments& arguments) {
    const QString builder = arguments.options.value(QStringLiteral("builder"));
    if (builder.isEmpty())
        return ledgers::LedgerBuilderProfile::booksTab();
    if (builder == QStringLiteral("earlier"))
        return ledgers::LedgerBuilderProfile::earlierBuilder();
    if (builder == QStringLiteral("backup"))
        return ledgers::LedgerBuilderProfile::backupBuilder();
    throw SpreadsheetError(QStringLiteral("用法：--builder 只能是 earlier 或 backup。"));
}

}  // namespace

void writeLedger(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                 const BatchArguments& arguments) {
    if (!arguments.options.contains(QStringLiteral("account")))
        throw SpreadsheetError(QStringLiteral("用法：--op ledger 须给出 --account 科目编码。"));
    // Resolved before the binding, so a wrong --builder fails before that work starts.
    const ledgers::LedgerBuilderProfile profile = builderProfile(arguments);

    lanhe::Session session;
    bindAccountSet(session, application, workbook);

    const lanhe::BindingState& binding = session.binding;
    ledgers::LedgerRequest request;
    request.accountCode = arguments.options.value(QStringLiteral("account"));
    // The number is cast straight to the enum, so the values of LedgerFormat have to match the
    // 1..4 of the help text: --format 2 must be the quantity-amount ledger.
    request.format =
        static_cast<ledgers::LedgerFormat>(wholeNumberOption(arguments, QStringLiteral("format"), 1, 4, 1));
    request.side =
        ledgers::multiColumnSideFromCode(wholeNumberOption(arguments, QStringLiteral("side"), 1, 3, 1));
    request.type = arguments.options.contains(QStringLiteral("general")) ? ledgers::LedgerType::General
                                                                         : ledgers::LedgerType::Detail;
    request.years = yearsOption(arguments, binding);
    // The profile is split in two: its variant goes into the request, its look into the job below.
    // Both have to come from the same profile.
    request.variant = profile.variant;

    ledgers::LedgerSheetJob job;
    // The request has to be complete by this point, since the build sees only what the job holds.
    job.request = request;
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    job.look = profile.look;
    const ledgers::LedgerSheetOutcome outcome = ledgers::buildLedgerSheet(workbook, job);
    if (!outcome)
        throw SpreadsheetError(outcome.failure);
    workbook.saveAs(arguments.output);
}

}  // namespace batch
