/*
 * Builds the financial indicator table in a new workbook, together with the statements its figures
 * come from. A list of steps is drawn up from the year asked for and the years that have vouchers;
 * each step builds one statement for its own month, renames the sheet and reads the needed amounts
 * into a shared set of inputs. The indicators are computed once after all steps and written into a
 * sheet made from the template. A failed balance sheet or income statement of the year itself ends
 * the job, while any other failure leaves just the indicator that depends on it empty. The steps
 * run one after another because they share the session's report period and the sheet names the
 * builders use.
 */
#include "statements/financial_indicator_table.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/binding.h"
#include "session/session.h"
#include "session/staged_output_sheet.h"
#include "statements/financial_indicators.h"
#include "statements/statement_export_workbook.h"
#include "workbook/cell_readers.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_values.h"
#include "workbook/sheet_catalogue.h"

#include <QDir>
#include <algorithm>
#include <map>

namespace statements {
namespace {

using numeric::Decimal;
using spreadsheet::SpreadsheetError;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

// Tells apart the uses of a statement, since one builder serves several: the income statement is
// built for the year itself, the year before and three years before, and each goes to a different
// input.
enum class IndicatorStatement { BalanceSheet, Income, CashFlow, PriorIncome, EarlyBalanceSheet, EarlyIncome };

// One statement to build. builtSheet is the name the builder gives its sheet; exportedSheet adds
// the month, so that the next run of the same builder does not meet the earlier result under its
// own name.
struct IndicatorStep {
    IndicatorStatement statement;
    StatementBuilder builder;
    lanhe::ReportPeriod period;
    QString builtSheet;
    QString exportedSheet;
};

// For the income statement of December 2023 the sheet is built as 利润表 and exported as 利润表2023-12.
// A builder that is neither the balance sheet nor the cash-flow statement is taken for the income
// statement.
IndicatorStep step(IndicatorStatement statement, StatementBuilder builder, int year, int month) {
    const QString built = builder == StatementBuilder::SmallEnterpriseBalanceSheet
                              ? QStringLiteral("资产负债表")
                          : builder == StatementBuilder::CashFlowStatement ? QStringLiteral("现金流量表")
                                                                           : QStringLiteral("利润表");
    return {statement, builder, lanhe::monthPeriod(year, month), built,
            QStringLiteral("%1%2-%3").arg(built).arg(year).arg(month)};
}

// The two statements of the year itself are always listed, the others when they are asked for or
// the vouchers reach back far enough. The same limits are tested again in
// buildFinancialIndicatorTable when gaps are filled, so both places must change together.
std::vector<IndicatorStep> indicatorSteps(int year, int endMonth, bool withCashFlow, int firstVoucherYear) {
    using enum StatementBuilder;
    std::vector<IndicatorStep> steps = {
        step(IndicatorStatement::BalanceSheet, SmallEnterpriseBalanceSheet, year, endMonth),
        step(IndicatorStatement::Income, SmallEnterpriseIncomeStatement, year, endMonth),
    };
    if (withCashFlow)
        steps.push_back(step(IndicatorStatement::CashFlow, CashFlowStatement, year, endMonth));
    if (year - 1 >= firstVoucherYear)
        steps.push_back(step(IndicatorStatement::PriorIncome, SmallEnterpriseIncomeStatement, year - 1, 12));
    // With vouchers from 2021, the year 2024 gets its early statements, as 2024 - 3 = 2021; with
    // vouchers from 2022 it gets the prior year alone. Earlier years are taken at December, so
    // their figures cover the full year.
    if (year - 3 >= firstVoucherYear) {
        steps.push_back(
            step(IndicatorStatement::EarlyBalanceSheet, SmallEnterpriseBalanceSheet, year - 3, 12));
        steps.push_back(step(IndicatorStatement::EarlyIncome, SmallEnterpriseIncomeStatement, year - 3, 12));
    }
    return steps;
}

// A figure of a statement as the spreadsheet computes it; empty cells and texts count as 0.
Decimal figure(Worksheet& sheet, int row, int column) {
    const spreadsheet::CellValue value = sheet.cell(row, column).value();
    if (!value.isNumber())
        return {};
    // A number that cannot be turned into a decimal counts as 0 too, so the callers need no error
    // path.
    return Decimal::fromDouble(value.toNumber()).value_or(Decimal());
}

// A statement's amounts by line number, read from the rows the template gives each line: the line
// numbers stand in column B (and F on the right-hand side of the balance sheet), so the cells are found
// whatever rows the account set's template puts the lines in.
class IndicatorStatementLines {
  public:
    // Indexes the rows once, so that each later amount costs one lookup and one cell. Rows must
    // not be inserted or removed while the object is in use.
    explicit IndicatorStatementLines(Worksheet& sheet) : sheet_(sheet) {
        // An empty sheet may report no used row; at least one is read, so the range stays valid.
        const int rows = std::max(sheet.lastUsedRow(), 1);
        const spreadsheet::CellBlock block = sheet.range(spreadsheet::RangeAddress{1, 1, rows, 8}).values();
        for (int row = 1; row <= block.rows(); ++row) {
            for (const int column : {2, 6}) {
                // Column and line together form the key, so equal numbers on the two sides of a
                // balance sheet stay apart. If a number occurs twice in one column, emplace keeps
                // the upper row.
                if (const std::optional<std::int32_t> line =
                        workbook::reportLineFromCell(block.at(row, column)))
                    rows_.emplace(std::pair{column, *line}, row);
            }
        }
    }
    // The amount of a line in the column; 0 when the template lacks the line.
    Decimal amount(int lineColumn, int line, int valueColumn) const {
        const auto found = rows_.find({lineColumn, line});
        return found == rows_.end() ? Decimal() : figure(sheet_, found->second, valueColumn);
    }
    // Tells a line the template lacks from a line whose amount is 0, which amount alone cannot do.
    bool has(int lineColumn, int line) const { return rows_.contains({lineColumn, line}); }

  private:
    // Amounts are read from the live sheet at the time of the call, not from the block above, so
    // the sheet has to outlive this object.
    Worksheet& sheet_;
    std::map<std::pair<int, int>, int> rows_;
};

// Sheet columns by letter, counted from 1. On the balance sheet B and F hold line numbers, C and G
// the closing amounts, D and H the opening ones.
constexpr int B = 2, C = 3, D = 4, F = 6, G = 7, H = 8;

// Assets are looked up on the left by the numbers in column B, liabilities and equity on the right
// by those in column F. A line the template lacks gives 0 without any notice, so a changed line
// number would show up only as a wrong indicator.
IndicatorBalanceSheet readBalanceSheet(Worksheet& sheet) {
    const IndicatorStatementLines lines(sheet);
    const auto left = [&lines](int line, int column) { return lines.amount(B, line, column); };
    const auto right = [&lines](int line, int column) { return lines.amount(F, line, column); };
    IndicatorBalanceSheet b;
    b.receivablesEnd = left(4, C);
    b.receivablesStart = left(4, D);
    b.prepaymentsEnd = left(5, C);
    b.inventoriesEnd = left(9, C);
    b.inventoriesStart = left(9, D);
    b.currentAssetsEnd = left(15, C);
    b.fixedAssetsCostEnd = left(18, C);
    b.fixedAssetsCostStart = left(18, D);
    b.fixedAssetsNetEnd = left(20, C);
    b.fixedAssetsNetStart = left(20, D);
    b.intangiblesEnd = left(25, C);
    b.totalAssetsEnd = left(30, C);
    b.totalAssetsStart = left(30, D);
    b.currentLiabilitiesEnd = right(41, G);
    b.totalLiabilitiesEnd = right(47, G);
    b.equityEnd = right(52, G);
    b.equityStart = right(52, H);
    return b;
}

// The statement's column of amounts from January, whichever order its info flag gives the columns.
int yearToDateColumn(const Workbook& workbook, StatementBuilder builder, int standardCode) {
    const StatementChoice choice = statementChoice(builder, standardCode);
    bool periodFirst = false;
    // The flag comes from the info sheet of the workbook passed in, which must therefore contain
    // that sheet. A statement without a flag uses the default order.
    if (choice.periodFirstFlag) {
        Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
        periodFirst = workbook::infoFlagFromCell(lanhe::readInfoCell(info, *choice.periodFirstFlag));
    }
    return orderedValueColumns(choice, periodFirst).year;
}

// Net cash flow of operating activities: line 7 of the small-enterprise form, line 24 (of business
// activities) of the non-profit form that the account set's cash-flow statement uses under that standard.
std::optional<Decimal> operatingCashFlow(Worksheet& sheet, int column, int standardCode) {
    const StatementChoice choice = statementChoice(StatementBuilder::CashFlowStatement, standardCode);
    const int line = choice.templateSheet == u"现金流量表模板10" ? 24 : 7;
    const IndicatorStatementLines lines(sheet);
    const int lineColumn = choice.lineNumberCells.front().column;
    // An absent line is reported as empty rather than 0, so that the caller can leave the
    // indicator blank instead of showing a figure that was never read.
    if (!lines.has(lineColumn, line))
        return std::nullopt;
    return lines.amount(lineColumn, line, column);
}

// Numbers are written as numbers and texts as texts, so the template's number formats still apply
// to the figures.
void writeIndicatorCells(Worksheet& sheet, const std::vector<IndicatorCell>& cells) {
    for (const IndicatorCell& cell : cells) {
        spreadsheet::Range target = sheet.range(cell.cell);
        if (const double* number = std::get_if<double>(&cell.value))
            target.setValue(*number);
        else
            target.setValue(std::get<QString>(cell.value));
    }
}

}  // namespace

QString indicatorTemplateMissingMessage() {
    return QStringLiteral(
        " 提示：此功能需要最新版本的excel数据文件支持，请按澜禾财务软件使用教程中的方法对当前的excel数据文件"
        "进行升级后再"
        "使用此功能。");
}

// Works through the steps, computes the indicators and hands the workbook to keepExport. Every
// cancellation or failure returns before that call. Spreadsheet errors are caught here and come
// back as a failed result together with the statements that had already failed.
IndicatorResult buildFinancialIndicatorTable(lanhe::Session& session, spreadsheet::Application& application,
                                             const Workbook& accountSet, const IndicatorJob& job,
                                             const IndicatorProgress& progress) {
    if (!lanhe::hasSheetNamedExactly(accountSet, IndicatorTemplateSheet))
        return failedExport(indicatorTemplateMissingMessage());
    const lanhe::BindingState& binding = session.binding;
    // An empty text means the year is acceptable; otherwise the text is the message for the user.
    if (const QString fault = analysisYearFault(job.year, binding.firstVoucherYear, binding.lastVoucherYear);
        !fault.isEmpty())
        return failedExport(fault);

    // An explicit month wins. If none is given and the vouchers end in September 2024, the year
    // 2024 is taken to month 9 and 2023 to month 12.
    const int endMonth = job.endMonth != 0                     ? job.endMonth
                         : job.year == binding.lastVoucherYear ? binding.lastVoucherMonth
                                                               : 12;
    const std::vector<IndicatorStep> steps =
        indicatorSteps(job.year, endMonth, job.withCashFlow, binding.firstVoucherYear);
    // One entry per step, so the income statement builder can appear up to three times.
    std::vector<StatementBuilder> builders;
    for (const IndicatorStep& s : steps)
        builders.push_back(s.builder);
    const int standard = binding.currentStandard;
    // The extra unit stands for the calculation. With three statements the total is 4: the steps
    // report 0, 1 and 2, the calculation 3 and the saving 4.
    const int total = static_cast<int>(steps.size()) + 1;

    // Every step sets the session's report period through this object. It is declared outside the
    // try block, so its scope spans every return and the error path.
    lanhe::ScopedReportPeriod period(session.reportPeriod);
    CollectedMessages messages;
    IndicatorResult result;
    try {
        StatementExportWorkbook exported(application, accountSet, builders, standard,
                                         {IndicatorTemplateSheet});
        Workbook& workbook = exported.workbook();
        {
            // The table's own sheet is made first, so a template that cannot be copied stops the
            // job before any statement is built. The block ends the staging before the builders
            // start to add sheets of their own.
            lanhe::StagedOutputSheet staged(workbook,
                                            lanhe::outputRequest(IndicatorSheet, IndicatorTemplateSheet),
                                            lanhe::StagingName::WorkingCopy);
            if (staged.sheet() == nullptr)
                return failedExport(staged.failure());
            staged.commit();
        }
        result.exportedSheets.append(IndicatorSheet);

        // An input left unset means there was nothing to read and shows as "--". This differs from
        // a failed statement, whose input becomes 0 and whose cell is then left out.
        IndicatorInputs inputs;
        std::vector<QString> emptied;  // cells of statements that failed: left empty, not "--"
        bool mainStatementsBuilt = true;
        {
            // Within this block the messages of the builders are collected instead of shown, so a
            // run over several statements is not held up by boxes. Their texts later serve as
            // failure reasons and notes.
            ui::ScopedMessageSink sink(messages);
            for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
                const IndicatorStep& s = steps[i];
                // The callback may be empty, in which case the job cannot be cancelled. It is
                // asked before each statement, so a cancellation takes effect between statements
                // and not in the middle of one.
                if (progress && !progress(i, total, QStringLiteral("正在生成 %1 ...").arg(s.exportedSheet))) {
                    result.status = ReportExportStatus::Cancelled;
                    return result;
                }
                period.set(s.period);
                // The number of messages so far marks where this step's own begin, so that a
                // failure is not explained by a message from an earlier statement.
                const qsizetype before = messages.texts().size();
                const BalanceSheetStatus built = exported.build(session, s.builder);
                // The sheet is renamed only if it was built. A failed rename counts as a failed
                // statement, because the sheet could not be found under its exported name below.
                if (!built.built() || !exported.rename(s.builtSheet, s.exportedSheet)) {
                    result.failed.push_back({s.exportedSheet, messages.reasonFor(built.status, before)});
                    // Maps the failed statement to the cell that depends on it. These addresses
                    // must match the cells that computeFinancialIndicators returns and the places
                    // in the template, or the wrong indicator would be left empty.
                    switch (s.statement) {
                        case IndicatorStatement::BalanceSheet:
                        case IndicatorStatement::Income:
                            mainStatementsBuilt = false;
                            break;
                        case IndicatorStatement::CashFlow:
                            emptied.push_back(QStringLiteral("D10"));
                            break;
                        case IndicatorStatement::PriorIncome:
                            emptied.push_back(QStringLiteral("D39"));
                            break;
                        case IndicatorStatement::EarlyBalanceSheet:
                            emptied.push_back(QStringLiteral("D44"));
                            break;
                        case IndicatorStatement::EarlyIncome:
                            emptied.push_back(QStringLiteral("D43"));
                            break;
                    }
                    // The remaining steps still run, even after a main statement has failed, so
                    // the user learns of every failure at once.
                    continue;
                }
                result.exportedSheets.append(s.exportedSheet);
                // A balance sheet whose totals disagree is still used; it is noted so that the
                // final message can say the indicators may be inaccurate.
                if (!built.totalsAgree)
                    result.unbalancedSheets.append(s.exportedSheet);
                // The totals are the templates' formulas: read them as the spreadsheet computes them.
                workbook.calculate();
                Worksheet& sheet = workbook.sheetNamed(s.exportedSheet);
                const int ytd = yearToDateColumn(workbook, s.builder, standard);
                switch (s.statement) {
                    case IndicatorStatement::BalanceSheet:
                        inputs.balance = readBalanceSheet(sheet);
                        break;
                    case IndicatorStatement::Income:
                        // These figures are read by sheet row, not by line number, so the income
                        // template must keep its rows in place. The values are assigned by
                        // position and have to stay in the order of the fields.
                        inputs.income = {figure(sheet, 5, ytd),  figure(sheet, 6, ytd),
                                         figure(sheet, 7, ytd),  figure(sheet, 23, ytd),
                                         figure(sheet, 34, ytd), figure(sheet, 36, ytd)};
                        break;
                    case IndicatorStatement::CashFlow:
                        inputs.operatingCashFlow = operatingCashFlow(sheet, ytd, standard);
                        // The statement was built but lacks the line. The 0 keeps the calculation
                        // going, and the entry in emptied then removes the indicator it would have
                        // produced.
                        if (!inputs.operatingCashFlow) {
                            inputs.operatingCashFlow = Decimal();
                            emptied.push_back(QStringLiteral("D10"));
                        }
                        break;
                    case IndicatorStatement::PriorIncome:
                        inputs.priorYearRevenue = IndicatorStatementLines(sheet).amount(B, 1, ytd);
                        break;
                    // Built for December three years back, so the closing column G is the equity
                    // at the end of that year.
                    case IndicatorStatement::EarlyBalanceSheet:
                        inputs.equityThreeYearsBefore = IndicatorStatementLines(sheet).amount(F, 52, G);
                        break;
                    case IndicatorStatement::EarlyIncome:
                        inputs.profitThreeYearsBefore = IndicatorStatementLines(sheet).amount(B, 30, ytd);
                        break;
                }
            }
        }
        // Checked after the loop and not inside it, so the list of failures passed on is complete.
        if (!mainStatementsBuilt) {
            return failedExport(
                QStringLiteral("提示：计算财务指标需要的资产负债表或利润表未能生成，未生成财务指标分析表。"),
                std::move(result.failed));
        }
        // A statement that was asked for but failed leaves its indicator empty rather than "--".
        if (job.withCashFlow && !inputs.operatingCashFlow)
            inputs.operatingCashFlow = Decimal();
        // The condition repeats the one that listed the step: an input that is still unset here
        // belongs to a statement that was tried and failed. For a year before the first vouchers
        // it stays unset, which gives "--".
        if (job.year - 1 >= binding.firstVoucherYear && !inputs.priorYearRevenue)
            inputs.priorYearRevenue = Decimal();
        if (job.year - 3 >= binding.firstVoucherYear) {
            if (!inputs.equityThreeYearsBefore)
                inputs.equityThreeYearsBefore = Decimal();
            if (!inputs.profitThreeYearsBefore)
                inputs.profitThreeYearsBefore = Decimal();
        }
        std::vector<IndicatorCell> cells = computeFinancialIndicators(inputs);
        // Cells of failed statements are dropped from the list rather than written as blanks, so
        // the template's cells are not touched. This has to follow the calculation, which ran with
        // 0 in their place.
        std::erase_if(cells, [&emptied](const IndicatorCell& cell) {
            return std::find(emptied.begin(), emptied.end(), cell.cell) != emptied.end();
        });

        if (progress && !progress(total - 1, total, QStringLiteral("正在计算财务指标..."))) {
            result.status = ReportExportStatus::Cancelled;
            return result;
        }
        Worksheet& indicators = workbook.sheetNamed(IndicatorSheet);
        indicators.range(QStringLiteral("A4")).setValue(indicatorUnitCaption(binding.currentUnitName));
        indicators.range(QStringLiteral("I4"))
            .setValue(indicatorPeriodCaption(job.year, job.endMonth != 0 ? job.year : binding.lastVoucherYear,
                                             endMonth));
        writeIndicatorCells(indicators, cells);
        // The failure reasons are taken out of the collected messages, since the result already
        // lists them by statement and the user would read them twice.
        result.notes = messages.notesBesides(failureReasons(result.failed));
        // This is the last chance to cancel; after it the workbook is handed over to be kept.
        if (progress && !progress(total, total, QStringLiteral("正在保存财务指标分析表..."))) {
            result.status = ReportExportStatus::Cancelled;
            return result;
        }
        keepExport(exported, job.outputPath, result);
        return result;
    } catch (const SpreadsheetError& error) {
        // The result is declared outside the try block, so the failures gathered before the error
        // can still be passed on.
        return failedExport(
            QStringLiteral("提示：生成财务指标分析表时出错，未生成新文件：%1").arg(error.message()),
            std::move(result.failed));
    }
}

// Words the result for the user. The note on unbalanced sheets is added where a table was
// produced; a cancelled job gives an empty text, as the user ended it and needs no message.
QString indicatorTableMessage(const IndicatorResult& result) {
    const QString unbalanced =
        unbalancedSheetsNote(result.unbalancedSheets, QStringLiteral("相关指标可能不准确，"));
    switch (result.status) {
        case ReportExportStatus::Complete:
            return QStringLiteral(
                       "财务指标分析表：  "
                       "已经生成到新文件中，新文件已保存在账套文件所在的文件夹并处于打开状态。") +
                   QStringLiteral("\r\n") + QDir::toNativeSeparators(result.path) + unbalanced;
        case ReportExportStatus::Incomplete: {
            QString message =
                QStringLiteral("提示：财务指标分析表已生成到新文件“%1”，以下报表未能生成，相应指标留空：")
                    .arg(QDir::toNativeSeparators(result.path));
            return message + failedStatementLines(result.failed) + unbalanced;
        }
        case ReportExportStatus::Cancelled:
            return {};
        case ReportExportStatus::Failed:
            return result.failure + failedStatementLines(result.failed);
    }
    // Every status returns inside the switch; this line covers a value outside the enumeration and
    // gives the function a result on every path.
    return result.failure;
}

// The time is passed in rather than read here, so the caller decides which moment goes into the
// name.
QString indicatorTablePath(const QString& folder, const QDateTime& now) {
    return exportFilePath(folder, IndicatorSheet, now);
}

}  // namespace statements
