/*
 * Runs the chosen workbook checks, prints their findings to stdout and turns the outcome into a
 * normal return or an exception. The session is bound first, because the checks are given the
 * accounting standard held in its binding. A table pairs each --which name with its check and
 * decides whether its findings count as errors.
 */
#include "check_batch_operation.h"
#include "batch_binding.h"

#include <cstdio>

#include "checks/check_operations.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "session/session.h"

namespace batch {
namespace {

struct Which {
    const char* name;
    checks::CheckKind kind;
    bool findsErrors;  // its findings are faults of the data; the environment check only advises
};

// The row order is the output order when all checks run. A new row makes its check selectable and
// part of "all", but the help and error texts list the names separately.
constexpr Which Checks[] = {
    {"env", checks::CheckKind::Environment, false},
    {"chart", checks::CheckKind::Chart, true},
    {"vouchers", checks::CheckKind::Vouchers, true},
    {"balance", checks::CheckKind::Balance, true},
};

}  // namespace

const std::vector<BatchOption>& checkBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"which", "CHECK", "check: chart, vouchers, balance, env or all (default); repair: which repair"},
    };
    return options;
}

void runChecks(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
               const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const QString which = arguments.options.value(QStringLiteral("which"), QStringLiteral("all"));
    // Stays false only when --which matches no row: "all" sets it here, a single name sets it in
    // the loop.
    bool known = which == QStringLiteral("all");
    int errors = 0;
    for (const Which& check : Checks) {
        if (which != QStringLiteral("all") && which != QLatin1String(check.name))
            continue;
        known = true;
        for (const checks::CheckFinding& finding :
             checks::collectFindings(workbook, session.binding.currentStandard, check.kind)) {
            std::fputs(qPrintable(checks::findingLine(finding)), stdout);
            std::fputc('\n', stdout);
            // Two chart findings and five environment findings print seven lines but count as 2
            // errors.
            if (check.findsErrors)
                ++errors;
        }
    }
    // Flushed before either throw, so the findings are out ahead of the error text.
    std::fflush(stdout);
    if (!known)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("--which 只能是 chart、vouchers、balance、env 或 all，而不是“%1”。").arg(which));
    // Like any checker: a run that found errors ends with a failing exit status.
    if (errors > 0)
        throw spreadsheet::SpreadsheetError(QStringLiteral("检查发现 %1 处数据错误。").arg(errors));
}

}  // namespace batch
