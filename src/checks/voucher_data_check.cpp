/*
 * Tests the voucher sheet against its layout and the chart of accounts and collects the findings.
 * One pass goes from the headers to gaps in the dates, then the chart, then each voucher line from
 * the foot up, and last the profit carry-forward vouchers. The chart pass fills lookups by account
 * key that the line and carry-forward tests read, so it has to come before them. A hard finding
 * ends the run with what has been found so far; soft findings and notices let it go on.
 */
#include "checks/voucher_data_check.h"

#include <QHash>
#include <array>

#include "checks/check_cells.h"
#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_group.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

namespace checks {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellBlockView;
using spreadsheet::CellValue;
using workbook::columnNumber;
using workbook::VoucherColumn;

// These strings are built in the order they stand, and later ones are joined from earlier ones, so
// Break and GoOnNote must stay above the questions that use them.
const QString Break = QStringLiteral("\r\n");
const QString Prefix1 = QStringLiteral("    发现 凭证表 中第 ");
const QString Prefix2 = QStringLiteral("  错误提示： 发现凭证表第 ");
const QString Prefix3 = QStringLiteral("    发现凭证表第 ");
const QString GoOnNote = QStringLiteral(
    "    "
    "如需继续检查请选择是，如需中断检查对错误位置进行修改，请选择否，修改后请重新运行本检查功能以完成全部数据"
    "检查。");
const QString Question1 =
    Break + Break + GoOnNote + Break + Break + QStringLiteral("    是否继续进行后续检查？");
// Differs from Question1 in lacking the final line that asks whether to go on.
const QString Question2 = Break + Break + GoOnNote;
const QString NotNumberTail =
    QStringLiteral("            录入有错误，不是数值型数据，请检查修改后重新运行本检查过程。");
// Compared with the whole text of the account name column; a longer name that merely contains it
// does not count.
const QString ClosingAccountName = QStringLiteral("本年利润");

constexpr int ColA = columnNumber(VoucherColumn::Date);
constexpr int ColB = columnNumber(VoucherColumn::VoucherNumber);
constexpr int ColC = columnNumber(VoucherColumn::Summary);
constexpr int ColD = columnNumber(VoucherColumn::AccountCode);
constexpr int ColE = columnNumber(VoucherColumn::AccountName);
constexpr int ColF = columnNumber(VoucherColumn::Debit);
constexpr int ColG = columnNumber(VoucherColumn::Credit);
constexpr int ColM = columnNumber(VoucherColumn::AuxItem);
constexpr int ColU = columnNumber(VoucherColumn::FormatMarker);
constexpr int ChartCode = workbook::columnNumber(workbook::ChartColumn::Code);
constexpr int ChartCategory = workbook::columnNumber(workbook::ChartColumn::Category);
constexpr int ChartAuxFlag = workbook::columnNumber(workbook::ChartColumn::AuxFlag);
// Limits how many rows the carry-forward pass looks at below and above a closing line.
constexpr int CarryForwardReach = 800;

// A column that may hold only numbers, with the message tail that follows the row number.
struct NumericColumn {
    int column;
    const char16_t* text;
};
// Tested in this order, and only the first wrong cell of a line is reported because it ends the
// check.
constexpr std::array<NumericColumn, 8> AmountColumns = {{
    {6, u" 行，本币借方列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {7, u" 行，本币贷方列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {8, u" 行，外币借方列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {9, u" 行，外币贷方列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {10, u" 行，数量借方列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {11, u" 行，数量贷方列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {12, u" 行，单价列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {13, u" 行，核算项目列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
}};
// Kept apart from the amounts because these are tested after the rule on required auxiliary items.
constexpr std::array<NumericColumn, 4> FurtherColumns = {{
    {14, u" 行，核算项目2列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {15, u" 行，核算项目3方列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {16, u" 行，附件张数列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
    {17, u" 行，现金流量列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"},
}};

// One voucher: lines of the same year and month with the same number. The year counts, so the same number
// in the same month of two years never makes one voucher.
bool sameVoucher(const CellBlockView& vouchers, int row, int other) {
    const auto month = lanhe::voucherMonth(cellAt(vouchers, row, ColA));
    const auto otherMonth = lanhe::voucherMonth(cellAt(vouchers, other, ColA));
    // A date that gives no month makes this false even when a row is compared with itself;
    // carryForwardPass has to allow for that.
    return month && otherMonth && *month == *otherMonth &&
           cellAt(vouchers, row, ColB) == cellAt(vouchers, other, ColB);
}

// Holds the state of a single check. The input is kept by reference and must outlive the object.
// Findings and lookups are filled as the passes run and are not cleared, so each object serves one
// call of run.
class VoucherChecker {
  public:
    explicit VoucherChecker(const VoucherCheckInput& input)
        : input_(input), vouchers_(input.vouchers), chart_(input.chart) {}

    std::vector<CheckFinding> run() {
        if (!layout())
            return findings_;
        // Must be known before the line tests, which start at this row, and before dateTests,
        // which treats it specially.
        lastDated_ = lastDatedRow(vouchers_);
        if (!gapTest())
            return findings_;
        if (!chartPass())
            return findings_;
        // Both tests of a row are done before the next row up. Findings therefore come foot first,
        // and a hard one leaves the rows above it untested.
        for (int row = lastDated_; row >= 3; --row)
            if (!lineTests(row) || !dateTests(row))
                return findings_;
        // The carry-forward pass is made only for standard code 0, and only when no hard finding
        // has ended the run.
        if (input_.standard == 0)
            carryForwardPass();
        return findings_;
    }

  private:
    // The returned reference points into findings_ and holds only until the next add, which may
    // move the vector's contents. Callers adjust the finding at once. All flagged columns are on
    // the finding's own row.
    CheckFinding& add(FindingKind kind, int row, int column, QString message, std::vector<int> flagged) {
        CheckFinding finding;
        finding.kind = kind;
        finding.sheet = workbook::VoucherSheet.toString();
        finding.row = row;
        finding.column = column;
        finding.message = std::move(message);
        for (int flaggedColumn : flagged)
            finding.flagged.push_back({row, flaggedColumn});
        findings_.push_back(std::move(finding));
        return findings_.back();
    }
    // The flagged cell and the column given to the finding can differ: for an empty voucher number
    // B is flagged while the finding names C.
    void soft(int row, int flagged, int shown, const QString& text) {
        add(FindingKind::Soft, row, shown, Prefix1 + QString::number(row) + text + Question1, {flagged});
    }
    // Hard findings of the line pass: the cell is flagged and its column widened when it was hidden.
    void hard(int row, int flagged, QString message) {
        CheckFinding& finding = add(FindingKind::Hard, row, ColC, std::move(message), {flagged});
        finding.widenTo = 14;
        finding.widenOnlyHidden = true;
    }

    bool layout() {
        // A wrong date header is only a notice, and the later tests still run.
        if (!workbook::isVoucherDateHeader(cellAt(vouchers_, 2, ColA).asText()))
            add(FindingKind::Notice, 2, ColA,
                QStringLiteral(
                    "错误提示：请检查是否在标题行之前插入或删除了行，如有请恢复原状。凭证表中标题行的正确位"
                    "置应该是第二行，请检查是否正确。（标题行及之前位置禁止插入或删除行）"),
                {})
                .show = ShowStyle::None;
        // A header found in row 3 ends the check, since the passes take row 3 as the first line of
        // data.
        if (workbook::isHeaderMovedDown(cellAt(vouchers_, 3, ColB).asText(),
                                        cellAt(vouchers_, 3, ColF).asText())) {
            CheckFinding& finding =
                add(FindingKind::Hard, 3, 0,
                    QStringLiteral(
                        "错误提示：请检查【凭证表】第三行数据，是否在标题行（应为第二行）之上之下有重复插入了"
                        "行，如有请恢复原状。") +
                        Break + Break +
                        QStringLiteral(
                            "凭证表中标题行的正确位置应该是第二行，请检查当前标题行是否因为插入行移到了第三"
                            "行，请处理后重新执行数据检查功能。（标题行及之前位置禁止插入或删除行）"),
                    {});
            finding.show = ShowStyle::None;
            // This finding is marked as having no closing message after it.
            finding.closingFollows = false;
            return false;
        }
        if (!workbook::isFormatMarkerHeader(cellAt(vouchers_, 2, ColU).asText()))
            add(FindingKind::Notice, 2, ColU,
                QStringLiteral(
                    "错误提示：请检查是否在列表中插入了列，如有请恢复原状。（凭证表禁止插入或删除列）"),
                {})
                .show = ShowStyle::None;
        return true;
    }

    // Every report reads the lines down to the first empty date: lines below a gap would drop out of them.
    bool gapTest() {
        const std::optional<workbook::VoucherGap> gap = workbook::findVoucherGap(vouchers_);
        if (!gap)
            return true;
        // The text fits between the words for "row" in the message: a gap of row 7 alone gives 7,
        // and one from 7 to 9 gives both numbers. The message then names row 10 as the place where
        // vouchers go on.
        const QString rows = gap->firstRow == gap->lastRow
                                 ? QString::number(gap->firstRow)
                                 : QStringLiteral("%1 行至第 %2").arg(gap->firstRow).arg(gap->lastRow);
        std::vector<int> flagged;
        // Only the first row of the gap is flagged, from A to G.
        for (int column = ColA; column <= ColG; ++column)
            flagged.push_back(column);
        add(FindingKind::Hard, gap->firstRow, ColA,
            Prefix2 + rows +
                QStringLiteral(" 行，日期列为空白，但其下第 %1 行起还有凭证。凭证须从第 3 行起逐行连续录入，"
                               "中间不能有空行，否则空行以下的凭证不会计入任何报表。请删除空行或补全日期后"
                               "重新运行本检查功能。")
                    .arg(gap->lastRow + 1),
            flagged);
        return false;
    }

    // add stamps every finding with the voucher sheet, so chart findings have their sheet replaced
    // here.
    CheckFinding& chartFinding(int row, QString message) {
        CheckFinding& finding = add(FindingKind::Hard, row, ChartCode, std::move(message), {ChartCode});
        finding.sheet = workbook::ChartSheet.toString();
        return finding;
    }

    // Leaf accounts by key: a row is a leaf when the row below is no sub-account of it.
    bool chartPass() {
        // With no account in the chart this stays at the header row, the loop below does not run,
        // and each readable voucher code is then reported as no leaf account.
        int lastAccount = 2;
        for (int row = chart_.rows(); row >= 3; --row)
            if (!isEmptyCell(cellAt(chart_, row, ChartCode))) {
                lastAccount = row;
                break;
            }
        QString keyBelow;
        for (int row = lastAccount; row >= 3; --row) {
            const CellValue& code = cellAt(chart_, row, ChartCode);
            const std::optional<QString> key = codeKey(code);
            if (!key) {
                chartFinding(row, QStringLiteral("错误提示：") + Break + Break +
                                      QStringLiteral("            发现科目设置表中，第 ") +
                                      QString::number(row) + QStringLiteral("行，第一列，科目代码  ") +
                                      code.asText() + Break + Break + NotNumberTail);
                return false;
            }
            // Only key lengths are compared, so sub-accounts must stand directly below their
            // parent. Going up through 1001, 100101 and 100102, the last row is a leaf, the middle
            // one is as long as the key below and is a leaf too, and 1001 is shorter and is not.
            const bool leaf = row == lastAccount || key->size() >= keyBelow.size();
            // Set before the early continue, because a parent row must also serve as the row below
            // for the next one up.
            keyBelow = *key;
            if (!leaf)
                continue;
            // Only leaves are compared for duplicates. The row already stored is the lower one on
            // the sheet, as the loop climbs.
            const auto found = leafRows_.constFind(*key);
            if (found != leafRows_.constEnd()) {
                CheckFinding& finding =
                    chartFinding(row, QStringLiteral("错误提示：") + Break + Break +
                                          QStringLiteral("发现科目设置表中, 科目代码：") + code.asText() +
                                          Break + Break + QStringLiteral(" 在第 ") + QString::number(row) +
                                          QStringLiteral(" 行和第 ") + QString::number(*found) +
                                          QStringLiteral(" 行有重复错误，请检查处理后重新运行数据检查。"));
                // The second cell is added by hand, since add flags cells of one row only.
                finding.flagged.push_back({*found, ChartCode});
                finding.show = ShowStyle::SkipUpperStep;
                return false;
            }
            // The three lookups get the same keys, so a key missing from leafRows_ gives an empty
            // category and an empty item flag.
            leafRows_.insert(*key, row);
            categories_.insert(*key, cellAt(chart_, row, ChartCategory).asText());
            itemFlags_.insert(*key, cellAt(chart_, row, ChartAuxFlag).asText());
        }
        return true;
    }

    // The tests of one voucher line, foot of the sheet first. False when a hard finding ends the check.
    bool lineTests(int row) {
        const auto empty = [&](int column) { return isEmptyCell(cellAt(vouchers_, row, column)); };
        if (empty(ColB))
            soft(row, ColB, ColC, QStringLiteral("行 B列【凭证号】为空白，此处为必填项，请补充完整。"));
        if (empty(ColC))
            soft(row, ColC, ColC, QStringLiteral("行 C列【摘要】为空白，此处为必填项，请补充完整。"));
        // Stays without a value when the code is empty, which turns off the auxiliary item test
        // further down.
        std::optional<QString> key;
        if (empty(ColD)) {
            soft(row, ColD, ColC, QStringLiteral("行 D列【科目编码】为空白，此处为必填项，请补充完整。"));
        } else {
            const CellValue& code = cellAt(vouchers_, row, ColD);
            key = codeKey(code);
            // A code that gives no key ends the check, while a readable code that is no leaf is
            // only a soft finding.
            if (!key) {
                add(FindingKind::Hard, row, ColD,
                    QStringLiteral("错误提示：") + Break + Break +
                        QStringLiteral("            发现凭证表中，第 ") + QString::number(row) +
                        QStringLiteral("行，第四列，科目代码  ") + code.asText() + Break + Break +
                        NotNumberTail,
                    {ColD});
                return false;
            }
            if (!leafRows_.contains(*key))
                soft(row, ColD, ColD,
                     QStringLiteral("行 D列【科目编码】为非末级科目或其他错误值，请重新录入。"));
        }
        if (empty(ColE))
            soft(row, ColE, ColC, QStringLiteral("行 E列【科目名称】为空白，此处为必填项，请补充完整。"));
        // Comes before the general number test, which also covers F and G, so that an error value
        // gets the message naming both columns.
        if (cellAt(vouchers_, row, ColF).isError() || cellAt(vouchers_, row, ColG).isError()) {
            hard(row, ColF,
                 Prefix2 + QString::number(row) +
                     QStringLiteral(" 行，本币借方列或贷方列，录入了非数值字符，请检查处理后再重新使用本功能"
                                    "检查其他区域。"));
            return false;
        }
        // One finding flags both cells, so it calls add directly; soft can flag only one.
        if (empty(ColF) && empty(ColG))
            add(FindingKind::Soft, row, ColC,
                Prefix1 + QString::number(row) +
                    QStringLiteral(
                        "行 F、G列【本币借方】【本币贷方】均为空白，此处其中一列为必填项，请补充完整。") +
                    Question1,
                {ColF, ColG});
        if (!numbersIn(row, AmountColumns))
            return false;
        // Placed after the number test, so what it reads in F and G is numeric or empty.
        beyondCents(row);
        // Applies to leaf accounts whose chart row has 是 in the auxiliary flag column; a key that
        // is no leaf looks up an empty flag and passes.
        if (empty(ColM) && key && itemFlags_.value(*key) == QStringLiteral("是")) {
            hard(row, ColM,
                 Prefix2 + QString::number(row) +
                     QStringLiteral(" 行，核算项目列，未录入核算项目代码，当前科目为辅助核算科目，请将辅助核"
                                    "算项目列填写完"
                                    "整。请检查处理后再重新使用本功能检查其他区域。"));
            return false;
        }
        return numbersIn(row, FurtherColumns);
    }

    // An amount typed with more than two decimals shows rounded, so a voucher that balances on the sheet
    // may not in the books by a cent: name the amount and what the sheet shows.
    void beyondCents(int row) {
        for (const auto& [column, label] :
             {std::pair{ColF, u"F列【本币借方】"}, std::pair{ColG, u"G列【本币贷方】"}}) {
            const std::optional<numeric::Decimal> amount =
                workbook::exactAmountFromCell(cellAt(vouchers_, row, column));
            // The rounding mode does not matter for this test, because any rounding to two places
            // leaves an amount with at most two decimals unchanged. The figure in the message
            // comes from amountAsShown instead: 10.115 is reported as shown 10.12.
            if (!amount || *amount == amount->roundHalfEven(2))
                continue;
            soft(
                row, column, ColC,
                QStringLiteral("行 %1金额 %2 超过两位小数，表中显示为 %3，请改为两位小数，以免借贷相差一分。")
                    .arg(QString::fromUtf16(label), QString::fromStdString(amount->toString()),
                         QString::fromStdString(amountAsShown(*amount).toString(2))));
        }
    }

    template <std::size_t N>
    bool numbersIn(int row, const std::array<NumericColumn, N>& columns) {
        for (const NumericColumn& column : columns) {
            const CellValue& cell = cellAt(vouchers_, row, column.column);
            // Empty cells pass here; columns that must be filled have their own tests in
            // lineTests.
            if (!isEmptyCell(cell) && !isNumericCell(cell)) {
                hard(row, column.column, Prefix2 + QString::number(row) + QString::fromUtf16(column.text));
                return false;
            }
        }
        return true;
    }

    // Dates are tested as date values: a cell that gives no calendar date stops the check at that row, the
    // last dated row included; the year and month never go back from one line to the next.
    bool dateTests(int row) {
        // Each row tests the date of the row above it. The last dated row has no such row below,
        // so it tests its own date first.
        if (row == lastDated_ && !lanhe::voucherMonth(cellAt(vouchers_, row, ColA)))
            return dateError(row);
        // Row 3 has the header above it, which must not be read as a date.
        if (row < 4)
            return true;
        const auto above = lanhe::voucherMonth(cellAt(vouchers_, row - 1, ColA));
        // The finding belongs to the row above, whose date is the one that failed.
        if (!above)
            return dateError(row - 1);
        // This row's date was already tested, either as the last dated row or from the row below
        // it.
        const auto own = lanhe::voucherMonth(cellAt(vouchers_, row, ColA));
        if (!own)
            return true;
        // The day is left empty on both sides, so lines out of order within one month are not
        // reported.
        const workbook::DateOrder order =
            workbook::dateOrder({above->year, above->month, {}}, {own->year, own->month, {}});
        if (order == workbook::DateOrder::YearGoesBack)
            add(FindingKind::Soft, row, ColC,
                Prefix3 + QString::number(row) +
                    QStringLiteral(" 行，日期中的年份小于上一行日期年份，请检查录入是否准确。") + Question1,
                {ColA});
        else if (order == workbook::DateOrder::MonthGoesBack)
            add(FindingKind::Soft, row, ColC,
                Prefix3 + QString::number(row) +
                    QStringLiteral(" 行，日期中的月份小于上一行日期月份，请检查录入是否准确。") + Question2,
                {ColA});
        return true;
    }

    // Returns false so that dateTests can report and end the run in one statement.
    bool dateError(int row) {
        std::vector<int> flagged;
        for (int column = ColA; column <= 16; ++column)
            flagged.push_back(column);
        add(FindingKind::Hard, row, ColA,
            Prefix2 + QString::number(row) +
                QStringLiteral(" 行，日期列，录入了非数值字符，请检查处理后再重新使用本功能检查其他区域。"),
            flagged);
        return false;
    }

    // True only for a leaf account in one of the three categories named below. An unreadable code,
    // or one that is no leaf, counts as false, so lineTests alone reports it.
    bool notProfitAndLoss(int row) const {
        const auto key = codeKey(cellAt(vouchers_, row, ColD));
        if (!key)
            return false;
        const QString category = categories_.value(*key);
        return category == QStringLiteral("资产类") || category == QStringLiteral("负债类") ||
               category == QStringLiteral("成本类");
    }

    void carryForwardPass() {
        const int usedRows = vouchers_.rows();
        int row = lastDated_;
        while (row >= 3) {
            // Climbs to the next closing line. Coming from below, it meets the lowest closing line
            // of a voucher first.
            if (cellAt(vouchers_, row, ColE).asText() != ClosingAccountName) {
                --row;
                continue;
            }
            // Takes the closing line and the voucher's lines below it, stopping at the first line
            // of another voucher, at the reach or at the end of the data.
            for (int line = row; line <= std::min(row + CarryForwardReach, usedRows); ++line) {
                if (!sameVoucher(vouchers_, line, row))
                    break;
                if (notProfitAndLoss(line) && !carryForwardFinding(line, true))
                    return;
            }
            int line = row;
            // Takes the lines above in the same way. Afterwards line stands on the first row not
            // covered: for a voucher in rows 10 to 14 with its closing line in 13, rows 13 down to
            // 10 are tested and the search goes on at row 9.
            for (; line >= std::max(row - CarryForwardReach, 3); --line) {
                if (!sameVoucher(vouchers_, line, row))
                    break;
                if (notProfitAndLoss(line) && !carryForwardFinding(line, false))
                    return;
            }
            // When the closing line does not even match itself, the upward loop stops at once with
            // line equal to row. Without this step the outer loop would stay on the same row for
            // good.
            if (line >= row)
                line = row - 1;  // a line that is no voucher of its own: go on above it
            if (line <= 3)
                return;
            // Jumping past the tested lines keeps a voucher with several closing lines from being
            // listed once for each of them.
            row = line;
        }
    }

    // Both findings are soft; the check goes on only while the user answers Yes, which the presenter
    // decides, so here every finding is listed.
    bool carryForwardFinding(int row, bool belowClosingLine) {
        const QString head =
            Prefix1 + QString::number(row) +
            QStringLiteral(
                "行所在的凭证可能为损益结转凭证，但凭证中出现了不属于损益结转类型的其他业务发生的凭证。");
        QString message;
        // Lines from the closing line downwards get the longer text on how the closing account is
        // to be used; the upward pass gets the shorter one.
        if (belowClosingLine)
            message =
                head + Break + Break +
                QStringLiteral(
                    "    请仔细检查此凭证是否异。注意本年利润科目要严格按会计制度规定使用，只结转损益类科目"
                    "余额到本科目，如果有其他业务，请分开成两个或多个凭证号，不要合并在一张凭证中。") +
                Break + Break +
                QStringLiteral(
                    "    本软件要求损益结转凭证必须由软件自动生成，不可由手工录入。并且损益结转凭证要单独使"
                    "用一个凭证号，不可与其他业务凭证在同一凭证号中。") +
                Break + Break + Break +
                QStringLiteral(
                    "    本软件对包含有 本年利润 科目的凭证，自动识别为损益结转凭证，如果不是损益结转凭证，"
                    "请不要使用本年利润科目。有收支先通过损益科目核算。不需要通过损益的请直接通过 "
                    "利润分配-未分配利润 科目。") +
                Break + Break + QStringLiteral("    是否继续进行后续检查？");
        else
            message =
                head + Break + Break + QStringLiteral("    请仔细检查此凭证是否有异常。") + Break + Break +
                QStringLiteral(
                    "    本软件要求损益结转凭证必须由软件自动生成，不可由手工录入。并且损益结转凭证要求单"
                    "独使用一个凭证号，不可与其他业务凭证在同一凭证号中。") +
                Break + Break + QStringLiteral("    如有错误请检查处理。") + Break + Break +
                QStringLiteral("    是否继续进行后续检查？");
        // The account name is flagged, since it shows which line does not belong.
        add(FindingKind::Soft, row, ColC, message, {ColE});
        return true;
    }

    const VoucherCheckInput& input_;
    const CellBlockView& vouchers_;
    const CellBlock& chart_;
    std::vector<CheckFinding> findings_;
    // Row 2 is the header, so before it is set the value stands for no dated line at all.
    int lastDated_ = 2;
    // Leaf account key to its chart row; the row serves the message about duplicates, and the keys
    // tell lineTests which codes may be used.
    QHash<QString, int> leafRows_;
    // Leaf account key to the category text of the chart, read by notProfitAndLoss.
    QHash<QString, QString> categories_;
    // Leaf account key to the auxiliary flag text of the chart.
    QHash<QString, QString> itemFlags_;
};

}  // namespace

// Gives 2 when no line has a date, so a loop from the result up to row 3 does nothing. Only
// emptiness is tested: a date cell with unusable content still counts.
int lastDatedRow(const CellBlockView& vouchers) {
    for (int row = vouchers.rows(); row >= 3; --row)
        if (!isEmptyCell(cellAt(vouchers, row, ColA)))
            return row;
    return 2;
}

// Makes a new checker for each call, so no findings or lookups carry over from one check to the
// next.
std::vector<CheckFinding> checkVoucherData(const VoucherCheckInput& input) {
    return VoucherChecker(input).run();
}

}  // namespace checks
