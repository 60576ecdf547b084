// Every ledger format of an account of the generated sample account set, through the ledger builder as
// the panel and lanhe_batch call it, on the workbook the template generator builds with its own templates;
// and the rows the earlier builder shares with it.
#include "ledger_workbook.h"
#include "ledgers/ledger_run.h"
#include "ledgers/ledger_sheet_build.h"
#include "ledgers/ledger_source_sheets.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "support/account_set_builder.h"
#include "templates/generator/account_set_workbook.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"

#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

std::string marked(int blanks, const char* word) {
    return std::string(static_cast<std::size_t>(blanks), ' ') + word;
}

class SampleAccountSet : public ::testing::Test {
  protected:
    void SetUp() override {
        lanhe::testing::registerSpreadsheet(session, application);
        ASSERT_TRUE(lanhe::AttachWorkbook(session));
    }

    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook =
        templates::generator::buildSampleWorkbook(application, QStringLiteral("x"));
    lanhe::Session session;
};

TEST_F(SampleAccountSet, EveryFormatOfASampleAccount) {
    session.ledgerOptions.years = {session.binding.firstVoucherYear, session.binding.lastVoucherYear};
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);

    struct Case {
        const char* account;
        LedgerFormat format;
        MultiColumnSide side;
        LedgerType type;
        const char* sheet;
        std::string openingRow;   // the first ledger row, A to H or A to N
        std::string lastRowKind;  // column D of the last ledger row
    };
    const Case cases[] = {
        {"1002", LedgerFormat::ThreeColumn, MultiColumnSide::DebitDetailOnly, LedgerType::Detail, "明细账",
         "2025-01|1||" + marked(20, "期初余额") + "|||借|451884", marked(20, "本年累计")},
        {"1002", LedgerFormat::ThreeColumn, MultiColumnSide::DebitDetailOnly, LedgerType::General, "明细账",
         "2025-01|1||" + marked(20, "期初余额") + "|||借|451884", marked(20, "本年累计")},
        {"140501", LedgerFormat::QuantityAmount, MultiColumnSide::DebitDetailOnly, LedgerType::Detail,
         "数量金额明细账", "2025-01|1||" + marked(8, "期初余额") + "|||||||借|200|150|30000",
         marked(8, "本年累计")},
        {"100202", LedgerFormat::ForeignCurrency, MultiColumnSide::DebitDetailOnly, LedgerType::Detail,
         "数量金额明细账", "2025-01|1||" + marked(8, "期初余额") + "|||||||借|10000|7.1884|71884",
         marked(8, "本年累计")},
        // The general type plays no part on the quantity sheet.
        {"140501", LedgerFormat::QuantityAmount, MultiColumnSide::DebitDetailOnly, LedgerType::General,
         "数量金额明细账", "2025-01|1||" + marked(8, "期初余额") + "|||||||借|200|150|30000",
         marked(8, "本年累计")},
        {"100202", LedgerFormat::ForeignCurrency, MultiColumnSide::DebitDetailOnly, LedgerType::General,
         "数量金额明细账", "2025-01|1||" + marked(8, "期初余额") + "|||||||借|10000|7.1884|71884",
         marked(8, "本年累计")},
        // Expenses have no opening; every month's carry-forward brings the account back to level.
        {"5602", LedgerFormat::MultiColumn, MultiColumnSide::BothSidesCreditNegative, LedgerType::Detail,
         "明细账", "", marked(20, "本年累计")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.sheet);
        session.ledgerOptions.format = c.format;
        session.ledgerOptions.side = c.side;
        session.ledgerOptions.type = c.type;
        ASSERT_TRUE(runLedgerBuilder(session, {QString::fromUtf8(c.account), std::nullopt, false}, {}))
            << messages.texts().join(u'\n').toStdString();
        spreadsheet::Worksheet& sheet = workbook.sheetNamed(QString::fromUtf8(c.sheet));
        const int lastColumn = usesQuantitySheet(c.format) ? 14 : 8;
        if (!c.openingRow.empty()) {
            EXPECT_EQ(rowTexts(sheet, {6, 1, 6, lastColumn}).front(), c.openingRow);
        }
        const int lastRow = sheet.lastUsedRow(4);
        EXPECT_EQ(cellText(sheet, lastRow, 4), c.lastRowKind);
        EXPECT_EQ(sheet.pageSetup().printArea()->lastRow, std::max(lastRow, 21));
        // Only the general ledger of "明细账" leaves the voucher lines out.
        bool voucherLines = false;
        for (int row = 6; row <= lastRow; ++row)
            voucherLines = voucherLines || !cellText(sheet, row, 3).empty();
        EXPECT_EQ(voucherLines, c.type == LedgerType::Detail || usesQuantitySheet(c.format));
        EXPECT_EQ(cellText(sheet, 1, 1).ends_with("  明细账"), voucherLines);
    }
    spreadsheet::Worksheet& multiColumn = workbook.sheetNamed(QStringLiteral("明细账"));
    const int lastRow = multiColumn.lastUsedRow(4);
    EXPECT_EQ(cellText(multiColumn, lastRow, 7), "平");
    EXPECT_EQ(cellText(multiColumn, 4, 9), "借方明细（贷方以负数列示）");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Every account of the generated sample account set: the earlier builder's rows are the books tab's in the
// three formats it shares with them (the sample's vouchers start in January, so the openings fall in the
// same month, and no sample account opens at 0).
TEST_F(SampleAccountSet, EarlierBuilderMakesTheBooksTabsRows) {
    const lanhe::BindingState& binding = session.binding;
    const LedgerSourceSheets sheets = LedgerSourceSheets::viewFrom(workbook).value();
    const LedgerSources sources =
        sheets.sources({binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth},
                       binding.currentUnitName);

    auto rowsOf = [&sources](LedgerRequest request, const LedgerBuilderProfile& profile) {
        request.variant = profile.variant;
        const LedgerOutcome outcome = computeLedger(request, sources);
        EXPECT_TRUE(std::holds_alternative<LedgerResult>(outcome));
        std::vector<std::string> rows;
        if (const LedgerResult* result = std::get_if<LedgerResult>(&outcome)) {
            for (const LedgerRow& row : result->rows)
                rows.push_back(describe(row) + " " + describeQuantities(row) + " " + describeKeys(row));
        }
        return rows;
    };

    int accounts = 0;
    for (int row = 3; row <= sources.chart.lastRow(); ++row) {
        const auto code = workbook::codeDigitsFromCell(sources.chart.at(row, 1));
        if (!code)
            break;
        ++accounts;
        for (const LedgerFormat format :
             {LedgerFormat::ThreeColumn, LedgerFormat::QuantityAmount, LedgerFormat::ForeignCurrency}) {
            SCOPED_TRACE(code->toStdString() + " format " + std::to_string(static_cast<int>(format)));
            LedgerRequest ask;
            ask.accountCode = *code;
            ask.format = format;
            ask.years = {binding.firstVoucherYear, binding.lastVoucherYear};
            EXPECT_EQ(rowsOf(ask, LedgerBuilderProfile::earlierBuilder()),
                      rowsOf(ask, LedgerBuilderProfile::booksTab()));
        }
    }
    EXPECT_GT(accounts, 20);
}

// The ledgers read the workbook's cells in place while ledger sheets go into the same workbook between
// them: each one equals the ledger computed from copies of the sheets taken before anything was written.
TEST_F(SampleAccountSet, LedgersReadInPlaceWhileSheetsAreWrittenEqualThoseOfCopies) {
    const lanhe::BindingState& binding = session.binding;
    const VoucherSpan span{binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    const LedgerSourceSheets sheets = LedgerSourceSheets::viewFrom(workbook).value();
    const LedgerSources inPlace = sheets.sources(span, binding.currentUnitName);

    std::vector<spreadsheet::CellBlock> copies;
    for (const QStringView name :
         {workbook::ChartSheet, workbook::VoucherSheet, workbook::AuxItemSheet, workbook::AuxOpeningSheet})
        copies.push_back(workbook::readSheetBlock(workbook, name).value_or(spreadsheet::CellBlock()));
    LedgerSources copied = inPlace;
    copied.chart = workbook::SheetView(copies[0]);
    copied.vouchers = workbook::SheetView(copies[1]);
    copied.auxItems = workbook::SheetView(copies[2]);
    copied.auxOpenings = workbook::SheetView(copies[3]);

    // A ledger's rows, or the message of the data error that stopped it.
    auto rowsOf = [](const LedgerRequest& request, const LedgerSources& sources) {
        const LedgerOutcome outcome = computeLedger(request, sources);
        std::vector<std::string> rows;
        if (const LedgerResult* result = std::get_if<LedgerResult>(&outcome)) {
            for (const LedgerRow& row : result->rows)
                rows.push_back(describe(row) + " " + describeQuantities(row) + " " + describeKeys(row));
        } else {
            rows.push_back(std::get<workbook::DataError>(outcome).message.toStdString());
        }
        return rows;
    };

    int computed = 0;
    int written = 0;
    for (int row = 3; row <= copied.chart.lastRow(); ++row) {
        const auto code = workbook::codeDigitsFromCell(copied.chart.at(row, 1));
        if (!code)
            break;
        SCOPED_TRACE(code->toStdString());
        LedgerRequest ask;
        ask.accountCode = *code;
        ask.format = LedgerFormat::MultiColumn;
        ask.side = MultiColumnSide::BothSidesCreditNegative;
        ask.years = {binding.firstVoucherYear, binding.lastVoucherYear};
        const std::vector<std::string> fromCopies = rowsOf(ask, copied);
        EXPECT_EQ(rowsOf(ask, inPlace), fromCopies);
        computed += fromCopies.size() > 1 ? 1 : 0;

        ask.format = LedgerFormat::ThreeColumn;
        LedgerSheetJob job;
        job.request = ask;
        job.voucherSpan = span;
        job.unitName = binding.currentUnitName;
        if (buildLedgerSheet(workbook, job).failure.isEmpty())
            ++written;
    }
    EXPECT_GT(computed, 20);
    EXPECT_GT(written, 20);
}

}  // namespace
}  // namespace ledgers::testing
