#include "balances/generated_account_set.h"

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/dates.h"
#include "workbook/chart_sheet.h"
#include "workbook/voucher_sheet.h"

#include <QDate>
#include <QString>
#include <random>
#include <vector>

namespace bench {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using workbook::ChartColumn;
using workbook::VoucherColumn;

// 20 first-level accounts, each with 7 second-level accounts of one third-level account each.
constexpr int kFirstLevel = 20;
constexpr int kSecondPerFirst = 7;
constexpr int kAuxClasses = 3;
constexpr int kItemsPerClass = 20;
// One posting account in this many is kept by auxiliary item.
constexpr int kAuxEvery = 5;
static_assert(kFirstLevel * (1 + 2 * kSecondPerFirst) == GeneratedChartAccounts);

struct PostingAccount {
    long long code;
    int auxClass;  // 0: none
};

void set(CellBlock& block, int row, ChartColumn column, CellValue value) {
    block.at(row, workbook::columnNumber(column)) = std::move(value);
}
void set(CellBlock& block, int row, VoucherColumn column, CellValue value) {
    block.at(row, workbook::columnNumber(column)) = std::move(value);
}

CellBlock generateChart(std::mt19937_64& random, std::vector<PostingAccount>& posting) {
    CellBlock chart(2 + kFirstLevel * (1 + 2 * kSecondPerFirst), workbook::ChartLastColumn);
    std::uniform_int_distribution<int> openingCents(0, 50'000'000);
    const QString debit = QStringLiteral("借");
    const QString credit = QStringLiteral("贷");
    int row = workbook::ChartFirstDataRow;
    const auto addAccount = [&](long long code, const QString& name, const QString& direction, int auxClass) {
        set(chart, row, ChartColumn::Code, CellValue::number(static_cast<double>(code)));
        set(chart, row, ChartColumn::Name, CellValue::text(name));
        set(chart, row, ChartColumn::Category, CellValue::text(QStringLiteral("资产类")));
        set(chart, row, ChartColumn::Direction, CellValue::text(direction));
        if (auxClass != 0)
            set(chart, row, ChartColumn::AuxClass, CellValue::text(QString::number(auxClass)));
        const double opening = openingCents(random) / 100.0;
        set(chart, row, direction == debit ? ChartColumn::OpeningDebit : ChartColumn::OpeningCredit,
            CellValue::number(opening));
        set(chart, row, ChartColumn::ReportLine1, CellValue::number(row % 40));
        ++row;
    };
    for (int first = 0; first < kFirstLevel; ++first) {
        const long long firstCode = (first < kFirstLevel / 2 ? 1001 : 2001) + first * 10;
        const QString& direction = first < kFirstLevel / 2 ? debit : credit;
        addAccount(firstCode, QStringLiteral("一级科目%1").arg(first), direction, 0);
        for (int second = 1; second <= kSecondPerFirst; ++second) {
            const long long secondCode = firstCode * 100 + second;
            addAccount(secondCode, QStringLiteral("二级科目%1").arg(second), direction, 0);
            const long long leafCode = secondCode * 100 + 1;
            const int auxClass = posting.size() % kAuxEvery == 0
                                     ? 1 + static_cast<int>(posting.size() / kAuxEvery) % kAuxClasses
                                     : 0;
            addAccount(leafCode, QStringLiteral("明细科目%1").arg(second), direction, auxClass);
            posting.push_back({leafCode, auxClass});
        }
    }
    return chart;
}

// Per class a parent item with leaves below it: codes c01, c0101, c0102, ...
CellBlock generateItems() {
    CellBlock items(2 + kAuxClasses * (1 + kItemsPerClass), 4);
    int row = 3;
    for (int auxClass = 1; auxClass <= kAuxClasses; ++auxClass) {
        items.at(row, 1) = CellValue::number(auxClass * 100 + 1);
        items.at(row, 2) = CellValue::number(1);
        items.at(row, 3) = CellValue::text(QStringLiteral("项目类%1").arg(auxClass));
        ++row;
        for (int item = 1; item <= kItemsPerClass; ++item) {
            items.at(row, 1) = CellValue::number((auxClass * 100 + 1) * 100 + item);
            items.at(row, 2) = CellValue::number(2);
            items.at(row, 3) = CellValue::text(QStringLiteral("项目%1").arg(item));
            ++row;
        }
    }
    return items;
}

CellBlock generateItemOpenings(const std::vector<PostingAccount>& posting) {
    std::vector<std::pair<long long, int>> openings;
    for (const PostingAccount& account : posting) {
        if (account.auxClass != 0)
            openings.emplace_back(account.code, (account.auxClass * 100 + 1) * 100 + 1);
    }
    CellBlock block(2 + static_cast<int>(openings.size()), 9);
    int row = 3;
    for (const auto& [account, item] : openings) {
        block.at(row, 1) = CellValue::number(static_cast<double>(account));
        block.at(row, 6) = CellValue::number(item);
        block.at(row, 8) = CellValue::number(1000);
        ++row;
    }
    return block;
}

CellValue itemCell(std::mt19937_64& random, const PostingAccount& account) {
    if (account.auxClass == 0)
        return {};
    // One line in ten names no item and goes to the account's "未分类" row.
    std::uniform_int_distribution<int> pick(0, kItemsPerClass + kItemsPerClass / 9);
    const int item = pick(random);
    if (item == 0 || item > kItemsPerClass)
        return {};
    return CellValue::number((account.auxClass * 100 + 1) * 100 + item);
}

CellBlock generateVouchers(std::mt19937_64& random, const std::vector<PostingAccount>& posting,
                           const GeneratedAccountSetShape& shape) {
    const int lines = shape.voucherLines;
    CellBlock vouchers(2 + lines, workbook::VoucherColumnCount);
    const double firstDay = *spreadsheet::serialFromDate(QDate(shape.firstYear, 1, 1));
    const double days = *spreadsheet::serialFromDate(QDate(shape.firstYear + 2, 1, 1)) - firstDay;
    std::uniform_int_distribution<std::size_t> account(0, posting.size() - 1);
    std::uniform_int_distribution<long long> cents(1, 10'000'000);
    std::uniform_int_distribution<int> odd(0, 99);
    const QString summary = QStringLiteral("日常收支");
    QString number;
    for (int line = 0; line < lines; line += 2) {
        const int row = workbook::VoucherFirstDataRow + line;
        const CellValue date = CellValue::date(firstDay + std::floor(days * line / lines));
        number = QStringLiteral("记-%1").arg(line / 2 + 1);
        // One amount in a hundred has a third decimal and takes the exact rounding.
        const double amount = odd(random) == 0 ? static_cast<double>(cents(random)) / 1000.0
                                               : static_cast<double>(cents(random)) / 100.0;
        for (int side = 0; side < 2 && line + side < lines; ++side) {
            const PostingAccount& target = posting[account(random)];
            set(vouchers, row + side, VoucherColumn::Date, date);
            set(vouchers, row + side, VoucherColumn::VoucherNumber, CellValue::text(number));
            set(vouchers, row + side, VoucherColumn::Summary, CellValue::text(summary));
            set(vouchers, row + side, VoucherColumn::AccountCode,
                CellValue::number(static_cast<double>(target.code)));
            set(vouchers, row + side, side == 0 ? VoucherColumn::Debit : VoucherColumn::Credit,
                CellValue::number(amount));
            set(vouchers, row + side, VoucherColumn::AuxItem, itemCell(random, target));
            set(vouchers, row + side, VoucherColumn::FormatMarker,
                CellValue::number(line / 2 % 2 == 0 ? 1 : -1));
        }
    }
    return vouchers;
}

}  // namespace

balances::AccountSetBlocks generateAccountSet(const GeneratedAccountSetShape& shape) {
    std::mt19937_64 random(shape.seed);
    std::vector<PostingAccount> posting;
    balances::AccountSetBlocks blocks;
    blocks.chart = generateChart(random, posting);
    blocks.auxItems = generateItems();
    blocks.auxOpenings = generateItemOpenings(posting);
    blocks.vouchers = generateVouchers(random, posting, shape);
    return blocks;
}

}  // namespace bench
