/*
 * Checks the chart of accounts, and the opening balances by auxiliary item when they are given,
 * and returns what it finds as a list of messages with the cells to flag. One checker object runs
 * the tests in a fixed order: heading layout, duplicate codes, every row from the last one
 * upwards, the debit and credit totals, then duplicate pairs. Going upwards means that the
 * balances of sub-accounts have been summed by the time their parent is reached. A hard finding
 * ends the run at once, while soft findings and notices let it go on. Nothing is written to the
 * sheets here.
 */
#include "checks/chart_data_check.h"
#include "workbook/cell_readers.h"

#include <QHash>
#include <array>

#include "balances/cell_readers.h"
#include "checks/check_cells.h"
#include "platform/numeric/decimal.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"

namespace checks {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using workbook::ChartColumn;
using workbook::columnNumber;

const QString Break = QStringLiteral("\r\n");
// soft() and the hard finding for error values open with this text; the notices about a single row
// use Prefix2. Both end just before the row number, so the text after the number has to begin with
// the word for row.
const QString Prefix1 = QStringLiteral("    发现 科目设置表 中第 ");
const QString Prefix2 = QStringLiteral("错误提示：发现 科目设置表 中第 ");
const QString Question = Break + Break + QStringLiteral("    是否继续进行后续检查？");

// The message texts spell out the sheet letters themselves, so moving a column in ChartColumn
// means changing those texts too.
constexpr int ColA = columnNumber(ChartColumn::Code);
constexpr int ColB = columnNumber(ChartColumn::Level);
constexpr int ColC = columnNumber(ChartColumn::Name);
constexpr int ColD = columnNumber(ChartColumn::Category);
constexpr int ColE = columnNumber(ChartColumn::Direction);
constexpr int ColP = columnNumber(ChartColumn::OpeningDebit);
constexpr int ColQ = columnNumber(ChartColumn::OpeningCredit);
constexpr int ColV = columnNumber(ChartColumn::ReportLine1);
constexpr int ColX = columnNumber(ChartColumn::ReportLine2);
constexpr int ColZ = columnNumber(ChartColumn::ReportLine3);
constexpr int ColAA = columnNumber(ChartColumn::Notes);
// These two count columns in the auxiliary opening sheet, not in the chart.
constexpr int AuxCodeColumn = 1;
constexpr int AuxItemColumn = 6;

QString chartSheet() {
    return workbook::ChartSheet.toString();
}

// A cell's text with half-width blanks taken out, as the opening-balance columns are read.
CellValue withoutBlanks(const CellValue& cell) {
    // Numbers and error values pass through unchanged, so the tests that follow still see what
    // kind of cell it was.
    if (!cell.isText())
        return cell;
    QString text = cell.toText();
    text.remove(u' ');
    return CellValue::text(text);
}

// The net opening balance P - Q; a cell that holds no amount counts as 0.
numeric::Decimal netOpening(const CellBlock& chart, int row) {
    const auto debit = workbook::leadingAmountFromCell(withoutBlanks(cellAt(chart, row, ColP)));
    const auto credit = workbook::leadingAmountFromCell(withoutBlanks(cellAt(chart, row, ColQ)));
    // Debit balances come out positive and credit balances negative, so accounts of either
    // direction can be summed together: P 500 and Q 120 give 380, an empty P and Q 300 give -300.
    return debit.value_or(numeric::Decimal()) - credit.value_or(numeric::Decimal());
}

// A numeric level loses its fraction, so 2.7 counts as 2. Text must be a whole number once
// trimmed: " 3 " gives 3, while "2.0" and blank text give nothing, which callers treat as a level
// that cannot be compared.
std::optional<int> level(const CellBlock& chart, int row) {
    const CellValue& cell = cellAt(chart, row, ColB);
    if (cell.isNumber())
        return static_cast<int>(cell.toNumber());
    if (cell.isText()) {
        bool ok = false;
        const int value = cell.toText().trimmed().toInt(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

// "#,###.00 ": thousands grouped, two decimals, no leading zero below 1, one trailing blank.
QString totalText(const numeric::Decimal& value) {
    QString digits = QString::fromStdString(value.roundHalfEven(2).toString(2));
    // The sign is taken off before grouping; otherwise -123456 would become "-,123,456".
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = digits.left(point);
    const QString fraction = digits.mid(point);
    if (whole == QStringLiteral("0"))
        whole.clear();
    // Commas go in from the right, so the positions still to come do not shift: "1234567" becomes
    // "1234,567" and then "1,234,567". Three digits or fewer get no comma.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction + u' ';
}

// Holds the running totals and sums of a single check, so each object is meant for one run. It
// keeps references to the input and its chart, which must outlive it.
class ChartChecker {
  public:
    explicit ChartChecker(const ChartCheckInput& input) : input_(input), chart_(input.chart) {}

    std::vector<CheckFinding> run() {
        layout();
        // Later tests compare each code with its neighbours, so a repeated code stops the run
        // before any row is tested.
        if (duplicateCodes())
            return findings_;
        // Finds the last row that has a code. Rows below it are ignored, but a row without a code
        // above it is still tested and reported. When no row has a code the value stays 2 and the
        // row loop does not run.
        lastRow_ = 2;
        for (int row = chart_.rows(); row >= 3; --row)
            if (!isEmptyCell(cellAt(chart_, row, ColA))) {
                lastRow_ = row;
                break;
            }
        for (int row = lastRow_; row >= 3; --row)
            if (!mainPass(row))
                return findings_;
        openingTotals();
        auxiliaryPairs();
        return findings_;
    }

  private:
    // The returned reference points into findings_ and may become invalid with the next finding
    // added, so callers finish their changes to it straight away.
    CheckFinding& add(FindingKind kind, int row, int column, QString message) {
        CheckFinding finding;
        finding.kind = kind;
        finding.sheet = chartSheet();
        finding.row = row;
        finding.column = column;
        finding.message = std::move(message);
        findings_.push_back(std::move(finding));
        return findings_.back();
    }
    // The cell flagged and the column shown may differ: a blank code flags column A but shows
    // column C. The text is placed between the row number and the question whether to continue.
    CheckFinding& soft(int row, int flagged, int shown, const QString& text, double widen = 0) {
        CheckFinding& finding =
            add(FindingKind::Soft, row, shown, Prefix1 + QString::number(row) + text + Question);
        finding.flagged = {{row, flagged}};
        finding.widenTo = widen;
        return finding;
    }
    // Takes the whole message from the caller and may flag several cells of the row, for example
    // code and level together.
    CheckFinding& notice(int row, std::vector<int> flagged, int shown, QString message, double widen = 0) {
        CheckFinding& finding = add(FindingKind::Notice, row, shown, std::move(message));
        for (int column : flagged)
            finding.flagged.push_back({row, column});
        finding.widenTo = widen;
        return finding;
    }

    // Both tests give notices, so the run goes on even when the headings are not in place.
    void layout() {
        const QString a2 = cellAt(chart_, 2, ColA).asText();
        if (!a2.startsWith(QStringLiteral("科目编码")) && !a2.startsWith(QStringLiteral("科目代码"))) {
            CheckFinding& finding =
                add(FindingKind::Notice, 2, ColA,
                    QStringLiteral("错误提示：请检查是否在【科目设置表】标题行之前插入或删除了"
                                   "行，如有请恢复原状。（标题行及之前位置禁止插入或删除行）"));
            finding.show = ShowStyle::None;
        }
        // One of the two headings in its expected column is enough; the notice appears only when
        // both are missing there.
        if (!cellAt(chart_, 2, ColAA).asText().contains(QStringLiteral("科目说明")) &&
            !cellAt(chart_, 2, ColZ).asText().contains(QStringLiteral("归属报表项目3"))) {
            CheckFinding& finding = add(
                FindingKind::Notice, 2, 0,
                QStringLiteral(
                    "错误提示：请检查是否在列表中插入了列，如有请恢复原状。（科目设置表禁止插入或删除列）"));
            finding.show = ShowStyle::None;
        }
    }

    // A code stored as a number and the same code stored as text are the same code.
    bool duplicateCodes() {
        // Maps each code to the first row that holds it. The whole block is searched because
        // lastRow_ has not been worked out yet.
        QHash<QString, int> firstRows;
        for (int row = 3; row <= chart_.rows(); ++row) {
            const CellValue& code = cellAt(chart_, row, ColA);
            if (isEmptyCell(code))
                continue;
            // A cell that codeKey cannot turn into a key is compared by its trimmed text, so it
            // still takes part in the search.
            const QString key = codeKey(code).value_or(code.asText().trimmed());
            const auto found = firstRows.constFind(key);
            if (found == firstRows.constEnd()) {
                firstRows.insert(key, row);
                continue;
            }
            // Only the first repeat is reported. With the same code in rows 5 and 9 the finding
            // stands at row 9, names both rows and flags column A in both.
            CheckFinding& finding = add(FindingKind::Hard, row, ColC,
                                        QStringLiteral(" 错误提示：") + Break + Break +
                                            QStringLiteral("       科目设置表中科目代码： ") + code.asText() +
                                            QStringLiteral(" 在第 ") + QString::number(*found) +
                                            QStringLiteral(" 行和第 ") + QString::number(row) +
                                            QStringLiteral(" 行有重复，请检查处理后重新运行数据检查过程。"));
            finding.flagged = {{row, ColA}, {*found, ColA}};
            finding.closingFollows = false;
            return true;
        }
        return false;
    }

    // The tests of one row, foot of the chart first. False when a hard finding ends the check.
    bool mainPass(int row) {
        const CellValue& code = cellAt(chart_, row, ColA);
        // Only four-character codes, the first level, feed the totals. Adding their sub-accounts
        // too would count the same balances twice.
        if (code.asText().size() == 4) {
            if (!isEmptyCell(cellAt(chart_, row, ColP)))
                debitTotal_ += leading(cellAt(chart_, row, ColP));
            if (!isEmptyCell(cellAt(chart_, row, ColQ)))
                creditTotal_ += leading(cellAt(chart_, row, ColQ));
        }
        requiredColumns(row);
        if (!openingColumns(row))
            return false;
        const QString trimmedCode = code.asText().trimmed();
        if (trimmedCode.size() == 4)
            reportLines(row);
        else if (row > 3)
            againstRowAbove(row);
        // Has to run for every row, including those with findings of their own, because the sums
        // it carries upwards would otherwise lack this row.
        rollUp(row);
        return true;
    }

    // Gives an amount for the totals in any case: a number is converted directly, text is read
    // after its blanks are removed, and a cell without a readable amount counts as 0.
    static numeric::Decimal leading(const CellValue& cell) {
        if (cell.isNumber())
            return numeric::Decimal::fromDouble(cell.toNumber()).value_or(numeric::Decimal());
        QString text = cell.asText();
        text.remove(u' ');
        const qsizetype comma = text.indexOf(u',');
        if (comma >= 0)
            text.truncate(comma);
        return workbook::leadingNumber(text).value_or(numeric::Decimal());
    }

    // Each blank cell gets its own finding, so a row without code, name, category and direction
    // gives four. The level in column B is not asked for here.
    void requiredColumns(int row) {
        if (isEmptyCell(cellAt(chart_, row, ColA)))
            soft(row, ColA, ColC,
                 QStringLiteral(
                     "行 A列【科目编码】为空白，此处为必填项，请补充完整。另外科目表数据中间不可以留有空"
                     "行，如有空行请及时删除。") +
                     Break + Break +
                     QStringLiteral(
                         "    如需继续检查请选择是，如需中断检查对错误位置进行修改，请选择否，修改后请重新"
                         "运行本检查功能以完成全部数据检查。"));
        if (isEmptyCell(cellAt(chart_, row, ColC)))
            soft(row, ColC, ColC, QStringLiteral("行 C列【科目名称】为空白，此处为必填项，请补充完整。"));
        if (isEmptyCell(cellAt(chart_, row, ColD)))
            soft(row, ColD, ColC, QStringLiteral("行 D列【科目类别】为空白，此处为必填项，请补充完整。"));
        if (isEmptyCell(cellAt(chart_, row, ColE)))
            soft(row, ColE, ColC, QStringLiteral("行 E列【余额方向】为空白，此处为必填项，请补充完整。"));
    }

    // Text in any of the six columns that is not a number gives a soft finding and the row goes
    // on. An error value in R to U is hard: it returns false, which ends the whole check, and the
    // columns after it are not looked at.
    bool openingColumns(int row) {
        const auto notNumber = [&](int column) {
            const CellValue cell = withoutBlanks(cellAt(chart_, row, column));
            return !isEmptyCell(cell) && !isNumericCell(cell);
        };
        if (notNumber(ColP))
            soft(row, ColP, ColP,
                 QStringLiteral("行 P列【年初余额借方】输入的内容为非数值，此处应输入数值型数据，请检查。"),
                 16);
        if (notNumber(ColQ))
            soft(row, ColQ, ColQ,
                 QStringLiteral("行 Q列【年初余额贷方】输入的内容为非数值，此处应输入数值型数据，请检查。"),
                 16);
        struct Column {
            int number;
            const char16_t* title;
        };
        static constexpr std::array<Column, 4> further = {{
            {columnNumber(ChartColumn::OpeningForeignDebit), u"R列【年初余额(外币借方）】"},
            {columnNumber(ChartColumn::OpeningForeignCredit), u"S列【年初余额(外币贷方）】"},
            {columnNumber(ChartColumn::OpeningQuantityDebit), u"T列【年初余额(数量借方）】"},
            {columnNumber(ChartColumn::OpeningQuantityCredit), u"U列【年初余额(数量贷方）】"},
        }};
        for (const Column& column : further) {
            const QString title = QStringLiteral("行 ") + QString::fromUtf16(column.title);
            // Tested before notNumber so that an error value ends the check here and is not
            // reported as an ordinary non-number.
            if (cellAt(chart_, row, column.number).isError()) {
                CheckFinding& finding = add(
                    FindingKind::Hard, row, column.number,
                    Prefix1 + QString::number(row) + title +
                        QStringLiteral(
                            "输入的内容为非法值，此处应输入数值型数据，请检查处理后重新运行当前检查过程。") +
                        Break + Break);
                finding.flagged = {{row, column.number}};
                finding.widenTo = 16;
                return false;
            }
            if (notNumber(column.number))
                soft(row, column.number, column.number,
                     title + QStringLiteral("输入的内容为非数值，此处应输入数值型数据，请检查。"), 16);
        }
        return true;
    }

    // Called for four-character codes only. The first report line is required in every case, the
    // second and third only when the standard is 0 or below.
    void reportLines(int row) {
        const auto required = [&](int column, const char16_t* text) {
            if (isEmptyCell(cellAt(chart_, row, column)))
                notice(row, {column}, column, Prefix2 + QString::number(row) + QString::fromUtf16(text), 12);
        };
        required(ColV, u"行 V列【归属报表项目1】为空白，此处为必填项，请补充完整。");
        if (input_.standard <= 0) {
            required(ColX, u"行 X列【归属报表项目2】为空白，此处为必填项，请补充完整。");
            required(ColZ, u"行 Z列【归属报表项目3】为空白，此处为必填项，请补充完整。");
        }
    }

    // Codes are compared by key, so "100101" below "1001" is its child whether either is stored as text.
    void againstRowAbove(int row) {
        const QString category = cellAt(chart_, row, ColD).asText();
        const QString categoryAbove = cellAt(chart_, row - 1, ColD).asText();
        // Compares just the first three characters. A blank category on either side is passed
        // over, since requiredColumns reports blanks separately.
        if (!category.isEmpty() && !categoryAbove.isEmpty() && category.left(3) != categoryAbove.left(3))
            notice(
                row, {ColD}, ColD,
                Prefix2 + QString::number(row) +
                    QStringLiteral(
                        "行 D列【科目类别】 与 上行科目类别不一致，请检查。同一一级科目下科目类别应相同。"));
        const std::optional<int> own = level(chart_, row);
        const std::optional<int> above = level(chart_, row - 1);
        const QString key = codeKey(cellAt(chart_, row, ColA)).value_or(QString());
        const QString keyAbove = codeKey(cellAt(chart_, row - 1, ColA)).value_or(QString());
        // A key longer than five characters loses its last two, so a seven-character key has its
        // first five as parent. Shorter keys have no parent and give an empty text.
        const auto parentOf = [](const QString& childKey) {
            return childKey.size() > 5 ? childKey.left(childKey.size() - 2) : QString();
        };
        if (own && above) {
            const int step = *own - *above;
            // Going from level 1 to 3 is a gap; one level deeper requires the row above to be the
            // parent; the same level requires a shared parent. A step back up, such as 3 to 2, is
            // not tested here and is covered only by the first-level comparison below.
            if (step > 1)
                notice(row, {ColB}, ColB,
                       Prefix2 + QString::number(row) +
                           QStringLiteral("行 B列【科目级次】 与 "
                                          "上行科目级次顺序有问题，请检查。科目级次应该连续不可以间隔。"));
            else if (step == 1 && (key.isEmpty() || parentOf(key) != keyAbove))
                notice(row, {ColA, ColB}, ColB,
                       Prefix2 + QString::number(row) +
                           QStringLiteral("行 A列【科目编码】 与 上行科目的科目编码 "
                                          "的上下级关系有问题，请检查本行编码是否有录入错误。"));
            else if (step == 0 && (key.isEmpty() || parentOf(key) != parentOf(keyAbove)))
                notice(row, {ColA, ColB}, ColB,
                       Prefix2 + QString::number(row) +
                           QStringLiteral("行 A列【科目编码】 与 上行科目的【科目编码】 "
                                          "的上级科目不一致，请检查本行编码是否有录入错误。"));
        }
        // Runs whatever the levels say, so one row can receive this notice as well as one from the
        // tests above. A row without a usable key is reported here even when its level cannot be
        // read.
        if (key.isEmpty() || key.left(5) != keyAbove.left(5))
            notice(row, {ColA, ColB}, ColB,
                   Prefix2 + QString::number(row) +
                       QStringLiteral("行 A列【科目编码】 与 上行科目的【科目编码】 "
                                      "的一级科目不一致，请检查本行编码是否有录入错误。"));
    }

    // childSums_[n] gathers the level n rows passed since the last row one level higher. Suppose
    // two level 3 rows hold 30 and 20 and the level 2 row above them holds 50: the sum at 3 is 50,
    // the comparison agrees, the sum is cleared, and 50 is added to the sum at 2 for the level 1
    // row further up.
    void rollUp(int row) {
        const numeric::Decimal net = netOpening(chart_, row);
        const int own = level(chart_, row).value_or(0);
        // The last row has nothing beneath it to compare with, so it only adds its balance for its
        // parent.
        if (row == lastRow_) {
            if (own >= 2 && own <= 6)
                childSums_[own] += net;
            return;
        }
        // A level that is missing or outside 1 to 6 has no place in the sums, so the row is left
        // out and no finding is made here.
        if (own < 1 || own > 6)
            return;
        if (own <= 5) {
            // The row has sub-accounts only if the next row is exactly one level deeper; otherwise
            // its balance stands alone. Both sides are rounded to two decimals first, so smaller
            // remainders do not count as a difference.
            if (level(chart_, row + 1).value_or(0) == own + 1 &&
                net.roundHalfEven(2) != childSums_[own + 1].roundHalfEven(2)) {
                notice(row, {ColA, ColB}, ColB,
                       QStringLiteral("  错误提示：  科目设置表 第 ") + QString::number(row) +
                           QStringLiteral(" 行，科目代码 ") + cellAt(chart_, row, ColA).asText() +
                           QStringLiteral(", 科目名称 ") + cellAt(chart_, row, ColC).asText() +
                           QStringLiteral(" 的期初余额与其下级科目期初余额合计值不一致，请检查处理。"));
            }
            // Cleared after the comparison and also when there were no sub-accounts, so the next
            // account of this level further up starts from zero and does not take over these
            // balances.
            childSums_[own + 1] = numeric::Decimal();
        }
        // The row's own balance goes up, not the sum of its sub-accounts, so a mismatch is
        // reported at the row where it arises and is not repeated by every level above. Level 1
        // has no parent to add to.
        if (own >= 2)
            childSums_[own] += net;
    }

    void openingTotals() {
        // Rounded before the test, so a difference that vanishes at two decimals passes. Debits of
        // 1000.00 against credits of 998.50 leave 1.50; with the sides swapped the message shows
        // the same 1.50, as it prints the absolute value.
        const numeric::Decimal difference = (debitTotal_ - creditTotal_).roundHalfEven(2);
        if (difference == numeric::Decimal())
            return;
        const numeric::Decimal absolute = difference < numeric::Decimal() ? -difference : difference;
        // Row and column are 0 because the difference belongs to the columns as a whole and not to
        // one cell.
        CheckFinding& finding = add(
            FindingKind::Notice, 0, 0,
            QStringLiteral("  错误提示：") + Break + Break + QStringLiteral("发现科目设置表中 年初余额列：") +
                Break + Break + QStringLiteral("P列年初余额借方合计值为： ") + totalText(debitTotal_) +
                Break + Break + QStringLiteral("Q列年初余额贷方合计值为： ") + totalText(creditTotal_) +
                Break + Break + QStringLiteral("借贷方合计值不平，差额：  ") + totalText(absolute) + Break +
                Break + QStringLiteral("需要检查。"));
        finding.show = ShowStyle::None;
    }

    // The pair key keeps a separator between the account and the item, so "1001"+"0101" and "100101"+"01"
    // stay two pairs.
    void auxiliaryPairs() {
        if (!input_.auxOpenings)
            return;
        const CellBlock& aux = *input_.auxOpenings;
        QHash<QString, int> firstRows;
        for (int row = 3; row <= aux.rows(); ++row) {
            const CellValue& account = cellAt(aux, row, AuxCodeColumn);
            // A row without an account is skipped, but a blank item is not: two rows with the same
            // account and no item count as a repeated pair.
            if (isEmptyCell(account))
                continue;
            const CellValue& item = cellAt(aux, row, AuxItemColumn);
            const QString key = codeKey(account).value_or(account.asText().trimmed()) + u'\x1f' +
                                codeKey(item).value_or(item.asText().trimmed());
            const auto found = firstRows.constFind(key);
            if (found == firstRows.constEnd()) {
                firstRows.insert(key, row);
                continue;
            }
            // Built by hand because add() would name the chart sheet, and this finding belongs to
            // the auxiliary opening sheet.
            CheckFinding finding;
            finding.kind = FindingKind::Hard;
            finding.sheet = workbook::AuxOpeningSheet.toString();
            finding.row = row;
            finding.column = 3;
            finding.message = QStringLiteral(" 错误提示：") + Break + Break +
                              QStringLiteral("       <项目核算科目期初余额表> 中科目代码： ") +
                              account.asText() + QStringLiteral(" 及辅助核算项目代码 ") + item.asText() +
                              QStringLiteral(" 在第 ") + QString::number(*found) +
                              QStringLiteral(" 行和第 ") + QString::number(row) +
                              QStringLiteral(" 行有重复，请检查处理后重新运行数据检查过程。");
            // Flags columns 1 to 6 in both rows, so the two entries can be compared side by side.
            for (int column = 1; column <= AuxItemColumn; ++column) {
                finding.flagged.push_back({row, column});
                finding.flagged.push_back({*found, column});
            }
            finding.closingFollows = false;
            findings_.push_back(std::move(finding));
            // Stops at the first repeated pair; further ones come to light when the check is run
            // again.
            return;
        }
    }

    const ChartCheckInput& input_;
    const CellBlock& chart_;
    std::vector<CheckFinding> findings_;
    int lastRow_ = 2;
    numeric::Decimal debitTotal_;
    numeric::Decimal creditTotal_;
    // Seven entries let a level serve directly as the index. rollUp looks one level deeper only
    // from levels up to 5, so the index never passes 6.
    std::array<numeric::Decimal, 7> childSums_{};  // by level, 2 to 6 used
};

}  // namespace

// Findings come back in the order the tests made them, so those about rows run from the foot of
// the chart upwards.
std::vector<CheckFinding> checkChartData(const ChartCheckInput& input) {
    return ChartChecker(input).run();
}

}  // namespace checks
