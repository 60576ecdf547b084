// One run of an income-statement builder: refuse before anything changes, read the sheets, compute, and
// only then write the new statement and put it in place of the previous one.

#include "balances/balance_data_error.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/operation_frame.h"
#include "session/staged_output_sheet.h"
#include "statements/income_computation.h"
#include "statements/income_statements.h"
#include "statements/report_line4_fill.h"
#include "statements/statement_frame.h"
#include "statements/statement_header.h"
#include "statements/statement_in_workbook.h"
#include "statements/statement_sheet_writer.h"
#include "statements/statement_workbook.h"
#include "workbook/cell_readers.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_values.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

namespace statements {
namespace {

using numeric::Decimal;
using workbook::StandardCode;

// Sheet columns by number, counted from A as 1.
constexpr int C = 3;
constexpr int D = 4;
constexpr int E = 5;
constexpr int F = 6;
constexpr int G = 7;
constexpr int H = 8;
// The computation sees no voucher column beyond this one; a rule that needs a column further right
// has to widen it.
constexpr int VoucherColumnsRead = workbook::columnNumber(workbook::VoucherColumn::Credit);  // A to G

using Amounts = std::vector<std::pair<int, Decimal>>;

StatementStatus status(StatementOutcome outcome, QString message = {}) {
    return {outcome, std::move(message)};
}

using workbook::cellText;

// The amount columns of the six-column non-profit statement: the unrestricted part and the restricted
// part of each total, the restricted column only where there is one.
Amounts restrictedSplit(const Decimal& total, const Decimal& restricted, int unrestrictedColumn,
                        int restrictedColumn) {
    if (total.isZero())
        return {};
    // Without a restricted part the restricted column gets no entry at all, rather than a zero.
    if (restricted.isZero())
        return {{unrestrictedColumn, total}};
    // A total of 100 with 30 restricted gives 70 and 30, so the two columns add up to the total
    // again.
    return {{unrestrictedColumn, total - restricted}, {restrictedColumn, restricted}};
}

// Describes the blocks of the form that take amounts: the columns each block owns and a function
// that turns one line's amounts into pairs of column and value. The functions are called after
// this one has returned, so they hold their own copy of the column numbers.
std::vector<StatementSide> statementSides(const StatementChoice& choice, StandardCode standard,
                                          bool periodFirst) {
    const ValueColumns columns = orderedValueColumns(choice, periodFirst);
    if (choice.builder == StatementBuilder::OldSystemIncomeStatement && standard == StandardCode::NonProfit) {
        // This form has fixed columns, so periodFirst moves nothing in it. E and H are not among
        // the owned columns and get no line amounts from here.
        return {{2, {C, D, F, G}, [](const LineAmounts& line) {
                     Amounts amounts = restrictedSplit(line.period, line.restrictedPeriod, C, D);
                     const Amounts year = restrictedSplit(line.year, line.restrictedYear, F, G);
                     amounts.insert(amounts.end(), year.begin(), year.end());
                     return amounts;
                 }}};
    }
    std::vector<int> owned = {columns.period, columns.year};
    // Zero stands for a column the form does not have. The function below tests the same
    // condition, so that the owned columns and the amounts written agree.
    if (columns.priorYear != 0)
        owned.push_back(columns.priorYear);
    std::vector<StatementSide> sides;
    sides.push_back({2, owned, [columns](const LineAmounts& line) {
                         Amounts amounts = {{columns.period, line.period}, {columns.year, line.year}};
                         if (columns.priorYear != 0)
                             amounts.emplace_back(columns.priorYear, line.priorYear);
                         return amounts;
                     }});
    // A form with a second block shows the same period and year amounts there, but no prior year.
    if (columns.rightPeriod != 0) {
        sides.push_back(
            {6, {columns.rightPeriod, columns.rightYear}, [columns](const LineAmounts& line) {
                 return Amounts{{columns.rightPeriod, line.period}, {columns.rightYear, line.year}};
             }});
    }
    return sides;
}

// Carries out one build and is then thrown away. It holds references to the session and the
// workbook, which therefore have to outlive it, and the session's report period has to be set
// before run is called.
class IncomeStatementRun {
  public:
    IncomeStatementRun(lanhe::Session& session, StatementBuilder builder, spreadsheet::Workbook& workbook)
        : session_(session),
          builder_(builder),
          workbook_(workbook),
          standard_(workbook::standardFromCode(session.binding.currentStandard)),
          choice_(statementChoice(builder, session.binding.currentStandard)),
          rules_(incomeRules(builder, standard_)) {}

    StatementStatus run();

  private:
    std::optional<StatementStatus> refusal() const;
    void completeReportLine4(spreadsheet::Worksheet& chartSheet, spreadsheet::CellBlock& chart);
    void write(const IncomeComputation& computation, const spreadsheet::CellBlockView& vouchers);
    void writeTransfer(spreadsheet::Worksheet& sheet, const NetAssetTransfer& transfer) const;
    // The same pair of builder and standard makes statementSides choose the six columns and
    // incomeRules switch on the restricted split, so the three conditions have to change together.
    bool nonProfitSixColumns() const {
        return builder_ == StatementBuilder::OldSystemIncomeStatement && standard_ == StandardCode::NonProfit;
    }

    lanhe::Session& session_;
    StatementBuilder builder_;
    spreadsheet::Workbook& workbook_;
    // Members are initialised in the order they are declared, and rules_ is made from standard_,
    // so standard_ has to stay above it.
    StandardCode standard_;
    StatementChoice choice_;
    IncomeRules rules_;
    // This and periodFirst_ hold their defaults until run has read the info sheet; write relies on
    // both.
    QString taxpayerId_;
    bool periodFirst_ = false;
};

// Only looks at which sheets exist and returns the first reason found, or nothing when the run may
// go on. It changes nothing, which lets the message promise that the previous statement stays.
std::optional<StatementStatus> IncomeStatementRun::refusal() const {
    const bool needsCurrentTemplates = builder_ == StatementBuilder::SmallEnterpriseIncomeStatement ||
                                       builder_ == StatementBuilder::IncomeStatement04;
    if (needsCurrentTemplates && !lanhe::hasSheetNamedExactly(workbook_, CurrentTemplateMarker))
        return toldStatus(StatementOutcome::Refused, currentTemplateMissingMessage());
    const QString templateSheet = choice_.templateSheet.toString();
    if (workbook_.findSheet(templateSheet) == nullptr) {
        // The six-column form has its own upgrade message, so the general one below is for the
        // other forms.
        if (nonProfitSixColumns())
            return toldStatus(StatementOutcome::Refused, nonProfitTemplateMissingMessage());
        QString message = QStringLiteral("提示：账套文件中缺少模板表“%1”，无法生成“%2”。")
                              .arg(templateSheet, choice_.outputSheet);
        if (workbook_.findSheet(choice_.outputSheet.toString()) != nullptr)
            message += QStringLiteral("原有的“%1”保持不变。").arg(choice_.outputSheet);
        return toldStatus(StatementOutcome::Refused, message);
    }
    if (workbook_.findSheet(workbook::ChartSheet.toString()) == nullptr)
        return toldStatus(StatementOutcome::Refused,
                          balances::missingSheetError(workbook::ChartSheet).message);
    return std::nullopt;
}

// The order of the steps protects the previous statement: everything that can be refused or found
// faulty in the books is dealt with before write, the one step that replaces the statement.
StatementStatus IncomeStatementRun::run() {
    if (std::optional<StatementStatus> refused = refusal())
        return *refused;

    spreadsheet::Worksheet& infoSheet = workbook_.sheetNamed(workbook::InfoSheet.toString());
    taxpayerId_ = cellText(lanhe::readInfoCell(infoSheet, workbook::InfoSetting::TaxpayerId)).trimmed();
    // A form without such a flag keeps periodFirst_ false.
    if (choice_.periodFirstFlag)
        periodFirst_ = workbook::infoFlagFromCell(lanhe::readInfoCell(infoSheet, *choice_.periodFirstFlag));

    spreadsheet::Worksheet& chartSheet = workbook_.sheetNamed(workbook::ChartSheet.toString());
    // The chart is read into a block of its own because completeReportLine4 may fill gaps in it;
    // the vouchers are only looked at.
    spreadsheet::CellBlock chart = workbook::readSheetBlock(chartSheet, workbook::ChartLastColumn);
    const spreadsheet::CellBlockView vouchers =
        workbook::viewSheetBlock(workbook_.sheetNamed(workbook::VoucherSheet.toString()), VoucherColumnsRead);
    // Checked before the chart is completed, so a fault in the vouchers returns while the chart
    // sheet is still unchanged.
    if (std::optional<workbook::DataError> error = workbook::voucherLinesError(vouchers))
        return toldStatus(StatementOutcome::DataError, error->message);
    // Has to come before the computation, which for this builder takes each account's line from
    // the very column filled here.
    if (builder_ == StatementBuilder::IncomeStatement04)
        completeReportLine4(chartSheet, chart);

    const workbook::DataResult<IncomeComputation> computed =
        computeIncomeStatement(chart, vouchers, session_.reportPeriod, rules_);
    if (!computed)
        return toldStatus(StatementOutcome::DataError, computed.error().message);
    // These are hints and do not stop the build. They appear one box per row, and only once the
    // computation has succeeded.
    for (const int row : computed->carryForwardWarningRows)
        ui::MessageBox(carryForwardWarningMessage(row));

    write(*computed, vouchers);
    return status(StatementOutcome::Built);
}

// Makes sure the chart has the line column that income statement 04 reads, with its title, formats
// and missing line numbers. Each value is written twice, to the sheet for the user and to the
// block for the computation that follows; leaving out the second would compute from the old gaps.
void IncomeStatementRun::completeReportLine4(spreadsheet::Worksheet& chartSheet,
                                             spreadsheet::CellBlock& chart) {
    const int column = workbook::columnNumber(workbook::ChartColumn::ReportLine4);
    // Once the title is in place, later runs skip this part and leave the column's formats alone.
    if (chartSheet.cell(workbook::ChartHeaderRow, column).value() !=
        spreadsheet::CellValue::text(ReportLine4Title.toString())) {
        chartSheet.cell(workbook::ChartHeaderRow, column).setValue(ReportLine4Title.toString());
        chart.at(workbook::ChartHeaderRow, column) =
            spreadsheet::CellValue::text(ReportLine4Title.toString());
        // The new column looks like its neighbour AA.
        const spreadsheet::Range notes = chartSheet.cell(1, column - 1).resize(chart.rows(), 1);
        chartSheet.formatting().pasteSpecial(notes, {1, column}, spreadsheet::PasteKind::Formats);
        chartSheet.formatting().pasteSpecial(notes, {1, column + 1}, spreadsheet::PasteKind::Formats);
    }
    // The template chart is optional: without that sheet the fills are worked out with no template
    // to go by, and the run is not refused.
    std::optional<spreadsheet::CellBlock> chartTemplate;
    if (spreadsheet::Worksheet* sheet =
            workbook_.findSheet(workbook::chartTemplateSheet(StandardCode::SmallEnterprise).toString()))
        chartTemplate = workbook::readSheetBlock(*sheet, workbook::ChartLastColumn);
    const std::vector<ReportLine4Fill> fills = reportLine4Fills(chart, chartTemplate);
    // With no gaps to fill, the user gets no message.
    if (fills.empty())
        return;
    // Only the gaps are written, cell by cell: the rest of the column keeps what the user put there.
    for (const ReportLine4Fill& fill : fills) {
        chart.at(fill.row, column) = spreadsheet::CellValue::number(fill.line);
        chartSheet.cell(fill.row, column).setValue(fill.line);
    }
    ui::MessageBox(reportLine4FillMessage(fills));
}

// Fills a staged copy made from the template and commits it near the end. An exception on the way
// leaves before commit, so the previous statement has not yet been replaced.
void IncomeStatementRun::write(const IncomeComputation& computation,
                               const spreadsheet::CellBlockView& vouchers) {
    const QString output = choice_.outputSheet.toString();
    lanhe::RebuildRequest request = lanhe::outputRequest(output, choice_.templateSheet);
    if (builder_ == StatementBuilder::IncomeExpenseDetail)
        request.placement = spreadsheet::Placement::Before;
    lanhe::StagedOutputSheet staged(workbook_, request, lanhe::StagingName::WorkingCopy);
    if (staged.sheet() == nullptr)
        throw spreadsheet::SpreadsheetError(staged.failure());
    spreadsheet::Worksheet& sheet = *staged.sheet();

    if (choice_.formatLineNumbers) {
        for (const ColumnCells& cells : choice_.lineNumberCells) {
            if (!cells.formatted)
                continue;
            // Both ends count: rows 5 to 20 are 20 - 5 + 1 = 16 rows.
            sheet.cell(cells.firstRow, cells.column)
                .resize(cells.lastRow - cells.firstRow + 1, 1)
                .setNumberFormat(LineNumberFormat.toString());
        }
    }
    fillStatementLines(sheet, choice_.firstRow, choice_.lastRow,
                       statementSides(choice_, standard_, periodFirst_), computation.lines);
    writeTransfer(sheet, computation.transfer);
    // The values are matched by position, so their order has to follow the fields of the input
    // type. The plan also names the cell selected at the end.
    const HeaderPlan header = headerPlan({builder_, standard_, session_.reportPeriod,
                                          session_.binding.currentUnitName, taxpayerId_, periodFirst_});
    writeHeader(sheet, header);
    if (nonProfitSixColumns()) {
        // J8:J20 of the six-column template holds notes for an account set without vouchers yet.
        const auto dated = [&vouchers](int row) {
            // The row count is tested first, so that a short voucher sheet is never asked for a
            // row it does not have. A row counts as dated when its first column is not empty.
            return row <= vouchers.rows() && !vouchers.at(row, 1).isEmpty();
        };
        if (dated(20) || dated(200))
            sheet.range(QStringLiteral("J8:J20")).clearContents();
    }

    // The work cell the statements reset before they read the vouchers.
    workbook_.sheetNamed(workbook::VoucherSheet.toString())
        .cell(workbook::StatementWorkCell.row, workbook::StatementWorkCell.column)
        .setValue(0);
    // Comes after all the filling, so the statement that takes the old one's place is complete.
    staged.commit();
    // Uses the sheet reference taken before the commit, which relies on commit keeping that same
    // worksheet.
    sheet.range(header.selectedCell).select();
}

void IncomeStatementRun::writeTransfer(spreadsheet::Worksheet& sheet,
                                       const NetAssetTransfer& transfer) const {
    // Set by incomeRules only for the non-profit standard, and there only for IncomeStatement and
    // OldSystemIncomeStatement.
    if (!rules_.netAssetTransfer)
        return;
    // Unlike the ordinary lines, the transfer line also writes E and H itself.
    if (nonProfitSixColumns()) {
        writeTransferLine(sheet, choice_.firstRow, choice_.lastRow,
                          {{C, transfer.period},
                           {D, transfer.period},
                           {E, transfer.period},
                           {F, transfer.year},
                           {G, transfer.year},
                           {H, transfer.year}});
        return;
    }
    // Only IncomeStatement under the non-profit standard comes this far.
    writeTransferLine(sheet, choice_.firstRow, choice_.lastRow, {{C, transfer.period}, {D, transfer.year}});
}

}  // namespace

QString currentTemplateMissingMessage() {
    return QStringLiteral(
        " 提示： "
        "当前功能需要使用最新版本的excel数据文件配合，请先使用澜禾软件升级当前的excel数据文件到最新版本，"
        "再使用此功能。升级方法请打开澜禾软件：凭证标签下--软件设置、软件升级--Excel文件升级向导--方案一");
}

QString nonProfitTemplateMissingMessage() {
    return QStringLiteral(
        "提示，使用此功能前需要先对当前的excel数据文件进行升级，请使用澜禾财务软件中的 "
        "“凭证--常用选项或设置--数据导出”  功能对当前数据文件进行升级。");
}

// For a caller that already has the workbook: it runs the same steps without the operation frame,
// so it takes neither a save choice nor the calculation and window settings.
StatementStatus buildIncomeStatementInWorkbook(lanhe::Session& session, StatementBuilder builder,
                                               spreadsheet::Workbook& workbook) {
    return runTellingFailure([&] { return IncomeStatementRun(session, builder, workbook).run(); });
}

StatementStatus buildIncomeStatement(lanhe::Session& session, StatementBuilder builder,
                                     bool saveChangedWorkbooks) {
    // The income-and-expense detail leaves the calculation mode and the user where they are.
    return buildInOperationFrame(session, saveChangedWorkbooks,
                                 {.automaticCalculation = builder != StatementBuilder::IncomeExpenseDetail,
                                  .bringToFront = builder != StatementBuilder::IncomeExpenseDetail},
                                 [&](spreadsheet::Workbook& workbook) {
                                     // Each call makes a fresh run, so no taxpayer number or
                                     // column order is carried over from an earlier statement. The
                                     // frame supplies the workbook.
                                     return IncomeStatementRun(session, builder, workbook).run();
                                 });
}

}  // namespace statements
