#pragma once
// Small chart and voucher blocks for the check tests, laid out where the sheets hold them: headers in
// row 2, data from row 3. A test starts from a clean account set and spoils one cell.

#include <QDate>
#include <QString>
#include <ostream>
#include <vector>

#include "checks/check_finding.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/dates.h"

inline void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

namespace checks::testing {

using spreadsheet::CellValue;

inline CellValue num(double value) {
    return CellValue::number(value);
}
inline CellValue txt(const char16_t* value) {
    return CellValue::text(QString::fromUtf16(value));
}
inline CellValue date(int year, int month, int day) {
    return CellValue::date(*spreadsheet::serialFromDate(QDate(year, month, day)));
}

// Chart columns: A code, B level, C name, D category, E direction, F item flag, P Q openings, V X Z lines.
struct ChartLine {
    CellValue code;
    int level;
    const char16_t* name;
    const char16_t* category = u"资产类";
    double debit = 0;
    double credit = 0;
    const char16_t* itemFlag = u"";
};

inline spreadsheet::CellBlock chartBlock(const std::vector<ChartLine>& lines) {
    spreadsheet::CellBlock block(static_cast<int>(lines.size()) + 2, 29);
    block.at(2, 1) = txt(u"科目编码");
    block.at(2, 2) = txt(u"科目级次");
    block.at(2, 26) = txt(u"归属报表项目3");
    block.at(2, 27) = txt(u"科目说明（是否已使用）");
    int row = 3;
    for (const ChartLine& line : lines) {
        block.at(row, 1) = line.code;
        block.at(row, 2) = num(line.level);
        block.at(row, 3) = txt(line.name);
        block.at(row, 4) = txt(line.category);
        block.at(row, 5) = txt(line.category == std::u16string_view(u"负债类") ? u"贷" : u"借");
        if (line.itemFlag[0] != 0)
            block.at(row, 6) = txt(line.itemFlag);
        if (line.debit != 0)
            block.at(row, 16) = num(line.debit);
        if (line.credit != 0)
            block.at(row, 17) = num(line.credit);
        if (line.level == 1)
            for (int column : {22, 24, 26})
                block.at(row, column) = num(row);
        ++row;
    }
    return block;
}

// A balanced chart: cash and bank with two sub-accounts, capital, the closing account and revenue.
inline std::vector<ChartLine> cleanChart() {
    return {
        {num(1001), 1, u"库存现金", u"资产类", 100},
        {num(1002), 1, u"银行存款", u"资产类", 900},
        {num(100201), 2, u"工行", u"资产类", 600},
        {num(100202), 2, u"建行", u"资产类", 300},
        {num(1122), 1, u"应收账款", u"资产类", 0, 0, u"是"},
        {num(3001), 1, u"实收资本", u"负债类", 0, 1000},
        {num(3103), 1, u"本年利润", u"损益类"},
        {num(5001), 1, u"主营业务收入", u"损益类"},
    };
}

// Voucher columns: A date, B number, C summary, D code, E name, F debit, G credit, M item.
struct VoucherLine {
    CellValue date;
    CellValue number;
    CellValue code;
    const char16_t* name;
    CellValue debit = {};
    CellValue credit = {};
    CellValue item = {};
};

inline spreadsheet::CellBlock voucherBlock(const std::vector<VoucherLine>& lines) {
    spreadsheet::CellBlock block(static_cast<int>(lines.size()) + 2, 21);
    block.at(1, 1) = txt(u" 核算单位： 澜禾测试公司");
    block.at(2, 1) = txt(u"年-月-日");
    block.at(2, 2) = txt(u"凭证号");
    block.at(2, 6) = txt(u"本币借方");
    block.at(2, 21) = txt(u"格式标识");
    int row = 3;
    for (const VoucherLine& line : lines) {
        block.at(row, 1) = line.date;
        block.at(row, 2) = line.number;
        block.at(row, 3) = txt(u"摘要");
        block.at(row, 4) = line.code;
        block.at(row, 5) = txt(line.name);
        block.at(row, 6) = line.debit;
        block.at(row, 7) = line.credit;
        block.at(row, 13) = line.item;
        ++row;
    }
    return block;
}

inline std::vector<VoucherLine> cleanVouchers() {
    return {
        {date(2024, 1, 5), txt(u"记-1"), num(1001), u"库存现金", num(50)},
        {date(2024, 1, 5), txt(u"记-1"), num(100201), u"银行存款-工行", {}, num(50)},
        {date(2024, 1, 9), txt(u"记-2"), num(1122), u"应收账款", num(20), {}, num(101)},
        {date(2024, 1, 9), txt(u"记-2"), num(5001), u"主营业务收入", {}, num(20)},
        {date(2024, 2, 1), txt(u"记-1"), num(5001), u"主营业务收入", num(20)},
        {date(2024, 2, 1), txt(u"记-1"), num(3103), u"本年利润", {}, num(20)},
    };
}

// A finding as the tests compare it: kind, row, column letters and the message's start.
struct Seen {
    FindingKind kind;
    int row;
    QString column;
    QString message;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend void PrintTo(const Seen& seen, std::ostream* stream) {
        *stream << static_cast<int>(seen.kind) << " " << seen.row << seen.column.toStdString() << " "
                << seen.message.toStdString();
    }
};

inline std::vector<Seen> seen(const std::vector<CheckFinding>& findings) {
    std::vector<Seen> result;
    for (const CheckFinding& finding : findings)
        result.push_back({finding.kind, finding.row, columnLetters(finding.column), finding.message});
    return result;
}

}  // namespace checks::testing
