// The batch driver's balance sheet: its variants, a run into another file that leaves the books' own file
// untouched, and a data error that fails the run with its message.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "statements/balance_sheet_batch.h"
#include "statements/balance_sheet_fixture.h"

namespace statements {
namespace {

// Checks how variant names choose a statement builder, then runs the batch on books saved to disk.
// The run, the reading back and the faulty books each use their own embedded application, so what
// is read back comes from the files and not from workbooks still in memory. Bad books and an
// unknown variant both end in a SpreadsheetError.
TEST(BalanceSheetBatchTest, Variants) {
    EXPECT_EQ(balanceSheetVariant({}), StatementBuilder::SmallEnterpriseBalanceSheet);
    EXPECT_EQ(balanceSheetVariant(QStringLiteral("own")), StatementBuilder::BalanceSheet);
    EXPECT_EQ(balanceSheetVariant(QStringLiteral("20")), StatementBuilder::BalanceSheet);
    EXPECT_EQ(balanceSheetVariant(QStringLiteral("Old")), StatementBuilder::OldSystemBalanceSheet);
    EXPECT_FALSE(balanceSheetVariant(QStringLiteral("04")).has_value());
}

// The application ends with the function, so only the file and its path remain. Openings are
// written after the account set exists, because they go into its chart sheet.
QString saveBooks(const QTemporaryDir& folder, const testing::BalanceBooks& books, const QString& name) {
    const QString path = folder.filePath(name);
    embedded::EmbeddedApplication application;
    testing::AccountSet set;
    set.chart = books.chart;
    set.vouchers = books.vouchers;
    set.templates = {QStringLiteral("资产负债表模板03")};
    spreadsheet::Workbook& workbook = testing::addAccountSet(application, set);
    testing::writeOpenings(workbook, books);
    workbook.saveAs(path);
    return path;
}

TEST(BalanceSheetBatchTest, BuildsIntoTheOutputFileAndFailsOnADataError) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    const QString input = saveBooks(folder, testing::tradingCompanyBooks(), QStringLiteral("账套.xlsx"));
    const QString output = folder.filePath(QStringLiteral("资产负债表.xlsx"));
    {
        embedded::EmbeddedApplication application;
        EXPECT_TRUE(runBalanceSheetBatch(application, *application.open(input),
                                         {{}, QStringLiteral("2024Q2"), output}));
    }
    embedded::EmbeddedApplication application;
    EXPECT_EQ(application.open(input)->findSheet(QStringLiteral("资产负债表")), nullptr);
    spreadsheet::Workbook* built = application.open(output);
    // Total at the end of June: bank 1000 - 300 + 1000 - 20.25 = 1679.75, inventories 300 + 400 +
    // 100 = 800, fixed assets 2000 - 250 = 1750, together 4229.75. The 999 of September lies
    // outside Q2.
    EXPECT_EQ(testing::valueAt(*built, QStringLiteral("资产负债表"), QStringLiteral("C36")),
              testing::number(4229.75));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();

    testing::BalanceBooks faulty = testing::tradingCompanyBooks();
    // Clears the template 03 line of 原材料, which still carries a balance of 300.
    faulty.chart[1].z = 0;
    const QString broken = saveBooks(folder, faulty, QStringLiteral("有误.xlsx"));
    embedded::EmbeddedApplication other;
    EXPECT_THROW(
        runBalanceSheetBatch(other, *other.open(broken),
                             {{}, QStringLiteral("2024-06"), folder.filePath(QStringLiteral("x.xlsx"))}),
        spreadsheet::SpreadsheetError);
    // These are the books that built before, so it is the request that has to be refused; 05 is
    // not a name the first test maps.
    EXPECT_THROW(runBalanceSheetBatch(other, *other.open(input), {QStringLiteral("05"), {}, output}),
                 spreadsheet::SpreadsheetError);
}

}  // namespace
}  // namespace statements
