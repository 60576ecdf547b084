#include "gen/account_set_generator.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>

#include "gen/generated_chart.h"
#include "gen/seeded_random.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "templates/generator/account_set_workbook.h"
#include "templates/generator/template_files.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace bench {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using workbook::columnNumber;
using workbook::VoucherColumn;

// Lines are handed to the sheet in blocks of this many rows, so a million lines never sit twice in memory.
constexpr int kBlockRows = 65'536;
constexpr double kDollarRate = 7.1235;

const std::array<QString, 12> kSummaries = {
    QStringLiteral("收到货款"),   QStringLiteral("支付货款"),   QStringLiteral("提取备用金"),
    QStringLiteral("报销差旅费"), QStringLiteral("计提工资"),   QStringLiteral("发放工资"),
    QStringLiteral("销售商品"),   QStringLiteral("采购材料"),   QStringLiteral("结转成本"),
    QStringLiteral("支付电费"),   QStringLiteral("收到投资款"), QStringLiteral("支付手续费")};

double round(double value, double scale) {
    return std::nearbyint(value * scale) / scale;
}

class VoucherWriter {
  public:
    VoucherWriter(const GeneratedChart& chart, const AccountSetShape& shape, spreadsheet::Worksheet& sheet)
        : chart_(chart),
          shape_(shape),
          sheet_(sheet),
          random_(shape.seed),
          columns_(
              columnNumber(shape.markerFormulas ? VoucherColumn::CashFlow : VoucherColumn::FormatMarker)),
          block_(kBlockRows, columns_) {
        firstDay_ = *spreadsheet::serialFromDate(QDate(shape.firstYear, 1, 1));
        days_ = *spreadsheet::serialFromDate(QDate(shape.firstYear + shape.years, 1, 1)) - firstDay_;
        // About 3.5 lines a voucher.
        expectedVouchers_ = std::max(1.0, shape.voucherLines / 3.5);
    }

    void write() {
        int left = shape_.voucherLines;
        while (left > 0) {
            int size = static_cast<int>(random_.between(2, 6));
            if (left - size < 2)
                size = left;
            addVoucher(size);
            left -= size;
        }
        flush();
    }

  private:
    void addVoucher(int size) {
        const double day = std::min(firstDay_ + std::floor(days_ * voucherIndex_ / expectedVouchers_),
                                    firstDay_ + days_ - 1);
        ++voucherIndex_;
        const QDate date = spreadsheet::dateFromSerial(day);
        const int month = date.year() * 12 + date.month();
        number_ = month == month_ ? number_ + 1 : 1;
        month_ = month;
        const CellValue dateCell = CellValue::date(day);
        const CellValue numberCell = CellValue::text(workbook::voucherNumberText(
            workbook::DefaultVoucherWordPrefix, QStringLiteral("%1").arg(number_, 4, 10, QChar(u'0'))));
        const CellValue summary = CellValue::text(kSummaries[random_.between(0, kSummaries.size() - 1)]);
        marker_ = voucherIndex_ == 1 ? workbook::FirstFormatMarker : -marker_;

        // Debit lines first, then credit lines that share out the same total in cents.
        std::array<long long, 8> amounts{};
        const int debits = static_cast<int>(random_.between(1, size - 1));
        long long remaining = 0;
        for (int line = 0; line < debits; ++line) {
            amounts[static_cast<std::size_t>(line)] = random_.between(100, 5'000'000);
            remaining += amounts[static_cast<std::size_t>(line)];
        }
        for (int line = debits; line < size; ++line) {
            const int after = size - 1 - line;
            long long amount = remaining;
            if (after > 0) {
                const long long fair = remaining / (after + 1);
                amount = std::clamp(random_.between(fair / 2, fair * 3 / 2), 1LL, remaining - after);
            }
            amounts[static_cast<std::size_t>(line)] = amount;
            remaining -= amount;
        }
        for (int line = 0; line < size; ++line)
            addLine(dateCell, numberCell, summary, line < debits, amounts[static_cast<std::size_t>(line)],
                    line == 0);
    }

    void addLine(const CellValue& date, const CellValue& number, const CellValue& summary, bool debit,
                 long long amountCents, bool firstOfVoucher) {
        if (row_ == kBlockRows)
            flush();
        ++row_;
        const PostingAccount& posting = chart_.postingAccounts()[static_cast<std::size_t>(
            random_.between(0, chart_.postingAccounts().size() - 1))];
        const templates::ChartAccount& account = *posting.account;
        const double amount = static_cast<double>(amountCents) / 100.0;
        set(VoucherColumn::Date, date);
        set(VoucherColumn::VoucherNumber, number);
        set(VoucherColumn::Summary, summary);
        set(VoucherColumn::AccountCode, CellValue::number(static_cast<double>(account.code.toLongLong())));
        set(VoucherColumn::AccountName, CellValue::text(posting.fullName));
        set(debit ? VoucherColumn::Debit : VoucherColumn::Credit, CellValue::number(amount));
        if (account.traits.isForeignCurrency()) {
            set(debit ? VoucherColumn::ForeignDebit : VoucherColumn::ForeignCredit,
                CellValue::number(round(amount / kDollarRate, 100)));
            set(VoucherColumn::UnitPrice, CellValue::number(kDollarRate));
        } else if (account.traits.quantity) {
            const long long quantity = random_.between(1, 500);
            set(debit ? VoucherColumn::QuantityDebit : VoucherColumn::QuantityCredit,
                CellValue::number(static_cast<double>(quantity)));
            set(VoucherColumn::UnitPrice,
                CellValue::number(round(amount / static_cast<double>(quantity), 10000)));
        }
        if (posting.auxClass != 0) {
            const std::span<const QStringView> items = chart_.itemsOfClass(posting.auxClass);
            set(VoucherColumn::AuxItem,
                CellValue::number(
                    items[static_cast<std::size_t>(random_.between(0, items.size() - 1))].toDouble()));
        }
        if (!shape_.markerFormulas)
            set(VoucherColumn::FormatMarker, CellValue::number(marker_));
        if (firstOfVoucher && random_.oneIn(2))
            set(VoucherColumn::AttachmentCount,
                CellValue::number(static_cast<double>(random_.between(1, 4))));
    }

    void set(VoucherColumn column, CellValue value) {
        block_.at(row_, columnNumber(column)) = std::move(value);
    }

    void flush() {
        if (row_ == 0)
            return;
        const int first = workbook::VoucherFirstDataRow + written_;
        CellBlock lines(row_, columns_);
        if (row_ == kBlockRows) {
            lines = std::move(block_);
        } else {
            for (int row = 1; row <= row_; ++row)
                for (int column = 1; column <= columns_; ++column)
                    lines.at(row, column) = std::move(block_.at(row, column));
        }
        sheet_.range(spreadsheet::RangeAddress{first, 1, first + row_ - 1, columns_}).setValues(lines);
        written_ += row_;
        row_ = 0;
        block_ = CellBlock(kBlockRows, columns_);
    }

    const GeneratedChart& chart_;
    const AccountSetShape& shape_;
    spreadsheet::Worksheet& sheet_;
    SeededRandom random_;
    double firstDay_ = 0;
    double days_ = 0;
    double expectedVouchers_ = 1;
    long long voucherIndex_ = 0;
    int month_ = 0;
    int number_ = 0;
    int marker_ = workbook::FirstFormatMarker;
    // Columns A to Q, and U when the lines carry the marker values.
    int columns_;
    CellBlock block_;
    int row_ = 0;
    int written_ = 0;
};

}  // namespace

spreadsheet::Workbook& generateAccountSet(spreadsheet::Application& app, const AccountSetShape& shape) {
    if (shape.voucherLines < 2 || shape.voucherLines > MaxGeneratedVoucherLines || shape.years < 1 ||
        shape.firstYear < 1901 || shape.firstYear + shape.years > 9999)
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：生成账套的规模超出范围（凭证行 2 至 %1）。").arg(MaxGeneratedVoucherLines));
    const GeneratedChart chart(shape.standard, shape.seed);
    templates::generator::AccountSetContent content;
    content.chart = chart.accounts();
    content.openings = chart.openings();
    content.auxItems = chart.auxItems();
    content.auxOpenings = chart.auxOpenings();
    content.voucherLinesToCome = shape.voucherLines;
    content.voucherMarkers = shape.markerFormulas ? templates::generator::MarkerColumn::Formulas
                                                  : templates::generator::MarkerColumn::LeftToCaller;
    spreadsheet::Workbook& workbook = templates::generator::buildAccountSetWorkbook(
        app, shape.standard, content, templates::generator::defaultFixedAssetPassword());
    VoucherWriter(chart, shape, workbook.sheetNamed(workbook::VoucherSheet.toString())).write();
    return workbook;
}

}  // namespace bench
