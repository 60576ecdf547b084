#include "voucher_tool_batch_operations.h"
#include "batch_binding.h"

#include <QRegularExpression>
#include <variant>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/session.h"
#include "vouchers/account_name_refresh.h"
#include "vouchers/account_name_refresh_run.h"
#include "vouchers/voucher_renumbering.h"
#include "vouchers/voucher_renumbering_run.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

struct RowsOption {
    QString first;
    QString last;
};

// "--rows 3-120"; nothing when the option is not given.
std::optional<RowsOption> rowsOption(const BatchArguments& arguments) {
    if (!arguments.options.contains(QStringLiteral("rows")))
        return std::nullopt;
    const QString text = arguments.options.value(QStringLiteral("rows"));
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)\\s*-\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        throw SpreadsheetError(QStringLiteral("--rows 须为“开始行-结束行”，例如 3-120：“%1”。").arg(text));
    return RowsOption{match.captured(1), match.captured(2)};
}

}  // namespace

const std::vector<BatchOption>& voucherToolBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"rows", "A-B", "refresh-names, renumber: the voucher-sheet rows, e.g. 3-120"},
        {"offset", "N",
         "renumber: the number added to each voucher number (default 1; negative to decrease)"},
    };
    return options;
}

void refreshAccountNames(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                         const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const RowsOption given = rowsOption(arguments).value_or(RowsOption{});
    const auto rows = vouchers::refreshRowsFromText(given.first, given.last, session.binding.voucherLastRow);
    if (const auto* message = std::get_if<QString>(&rows))
        throw SpreadsheetError(*message);
    if (!vouchers::runAccountNameRefresh(workbook, std::get<vouchers::NameRefreshRows>(rows)).completed)
        throw SpreadsheetError(QStringLiteral("未更新科目名称。"));
    workbook.saveAs(arguments.output);
}

void renumberVouchers(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                      const BatchArguments& arguments) {
    lanhe::Session session;
    bindAccountSet(session, application, workbook);
    const std::optional<RowsOption> rows = rowsOption(arguments);
    if (!rows)
        throw SpreadsheetError(QStringLiteral("renumber 须给出 --rows 开始行-结束行。"));
    std::optional<int> offset = 1;
    if (arguments.options.contains(QStringLiteral("offset")))
        offset = vouchers::renumberingOffset(arguments.options.value(QStringLiteral("offset")));
    if (!offset)
        throw SpreadsheetError(QStringLiteral("--offset 须为整数：“%1”。")
                                   .arg(arguments.options.value(QStringLiteral("offset"))));
    const vouchers::RenumberingOutcome outcome =
        vouchers::runVoucherRenumbering(workbook, rows->first.toInt(), rows->last.toInt(), *offset);
    if (!outcome.applied)
        throw SpreadsheetError(QStringLiteral("未整理凭证号。"));
    workbook.saveAs(arguments.output);
}

}  // namespace batch
