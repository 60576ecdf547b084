/*
 * Feeds small hand-built tables to readJournal and single cells to journalDate. A reading carries
 * the recognised columns, the accepted lines, the problems found in single cells and the messages
 * about the table as a whole. A bad cell costs only its own line, while a missing year column or a
 * gap in a split date sets stopped. Rows and columns are counted from 1 over the whole table,
 * title rows included.
 */
#include "migration/journal_reading.h"

#include <gtest/gtest.h>

#include "import_fixture.h"
#include "migration/import_messages.h"

namespace migration {
namespace {

using testing::dec;
using testing::E;
using testing::N;
using testing::T;
using testing::table;

// Row 4 has no date, number or summary and takes them from row 3. Its code cell "1002.01 工商银行"
// becomes 100201, without the dot and the name. Row 6 is blank and gives neither a line nor a
// problem.
TEST(JournalReading, TitleRowsCarriedDownDatesNumbersAndDottedCodes) {
    const auto source = table({
        {T(u"序时账")},
        {T(u"日期"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方"), T(u"凭证编号")},
        {T(u"2024.01.05"), E, T(u"提现"), T(u"1001"), T(u"1,200.00"), E, T(u"记-1")},
        {E, E, E, T(u"1002.01 工商银行"), E, N(1200), E},
        {N(20240106), E, T(u"付款"), T(u"合计"), N(5), E, T(u"记-2")},
        {E, E, E, E, E, E, E},
        {T(u"2024/1/7"), E, T(u"还款"), T(u"2001"), T(u"(50)"), E, T(u"记-3")},
        {E, E, E, T(u"1001"), E, T(u"abc"), E},
    });
    const JournalReading reading = readJournal(source);
    EXPECT_TRUE(reading.messages.isEmpty());
    EXPECT_EQ(reading.columns.headerRow, 2);
    EXPECT_EQ(reading.columns.voucherNumber, 7);  // the rightmost number header
    ASSERT_EQ(reading.lines.size(), 3u);
    EXPECT_EQ(reading.lines[0].date, QDate(2024, 1, 5));
    // Text amounts lose their thousands separator: "1,200.00" reads as 1200.
    EXPECT_EQ(reading.lines[0].debit, dec("1200"));
    EXPECT_EQ(reading.lines[1].date, QDate(2024, 1, 5));
    EXPECT_EQ(reading.lines[1].voucherNumber, T(u"记-1"));
    EXPECT_EQ(reading.lines[1].summary, T(u"提现"));
    EXPECT_EQ(reading.lines[1].code, QStringLiteral("100201"));
    EXPECT_EQ(reading.lines[1].credit, dec("1200"));
    // A blank amount cell stays unset instead of becoming zero.
    EXPECT_FALSE(reading.lines[1].debit);
    EXPECT_EQ(reading.lines[2].date, QDate(2024, 1, 7));
    // Brackets mean a negative amount, so "(50)" reads as -50.
    EXPECT_EQ(reading.lines[2].debit, dec("-50"));
    // A total line and a line whose amount is no number are told with their place, and the lines after
    // them still come in.
    ASSERT_EQ(reading.problems.size(), 2u);
    // Row 5 is reported at its code cell, which holds the total label, and row 8 at the credit
    // cell holding "abc".
    EXPECT_EQ(reading.problems[0].row, 5);
    EXPECT_EQ(reading.problems[0].column, 4);
    EXPECT_EQ(reading.problems[1].row, 8);
    EXPECT_EQ(reading.problems[1].column, 6);
}

// Once there is a direction column the single amount column counts, so the 999 under the credit
// header is ignored. Sides are accepted with blanks around them or as "借方"; "D" is neither side
// and is reported at its own cell, row 4, column 5.
TEST(JournalReading, DirectionLayoutTakesTheAmountColumnAndReportsUnknownSides) {
    const auto source = table({
        {T(u"记账日期"), T(u"凭证字号"), T(u"业务说明"), T(u"科目"), T(u"方向"), T(u"金额"), T(u"贷方")},
        {T(u"2024-01-05"), T(u"记-1"), T(u"提现"), T(u"1001"), T(u"借方"), N(100), N(999)},
        {E, E, E, T(u"1002"), T(u" 贷 "), N(100), E},
        {E, E, E, T(u"1002"), T(u"D"), N(100), E},
    });
    const JournalReading reading = readJournal(source);
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_EQ(reading.lines[0].debit, dec("100"));
    EXPECT_FALSE(reading.lines[0].credit);
    EXPECT_EQ(reading.lines[1].credit, dec("100"));
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_EQ(reading.problems[0].row, 4);
    EXPECT_EQ(reading.problems[0].column, 5);
}

TEST(JournalReading, YearMonthDayColumnsAndTheirGaps) {
    const auto complete = table({
        {T(u"年"), T(u"月"), T(u"日"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
        {N(2020), N(1), N(5), N(1), T(u"x"), T(u"1001"), N(0), N(50)},
        {N(2020), N(1), N(5), N(1), T(u"x"), T(u"1002"), N(80), N(0)},
    });
    const JournalReading reading = readJournal(complete);
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_EQ(reading.lines[0].date, QDate(2020, 1, 5));
    EXPECT_EQ(reading.lines[0].credit, dec("50"));
    // A zero in one amount column counts as no amount, so each line ends up with one side only.
    EXPECT_FALSE(reading.lines[0].debit);
    EXPECT_EQ(reading.lines[1].debit, dec("80"));

    // The day is blank in row 2. Unlike a bad amount, this stops the reading with no lines at all,
    // and the message names the row.
    const JournalReading gap = readJournal(table({
        {T(u"年"), T(u"月"), T(u"日"), T(u"凭证号"), T(u"摘要"), T(u"科目编码"), T(u"借方"), T(u"贷方")},
        {N(2020), N(1), E, N(1), T(u"x"), T(u"1001"), N(0), N(50)},
    }));
    EXPECT_TRUE(gap.stopped);
    EXPECT_TRUE(gap.lines.empty());
    EXPECT_EQ(gap.messages.back(), incompleteYearMonthDayMessage(2));

    // Month and day headers without a year cannot form a date, so the reading stops at the header
    // with this one message.
    const JournalReading noYear = readJournal(table({{T(u"月"), T(u"日"), T(u"科目编码")}}));
    EXPECT_EQ(noYear.messages, QStringList{noYearColumnMessage()});
    EXPECT_TRUE(noYear.stopped);
}

// Text with dots, slashes or no separators, a plain eight-digit number and a real date cell all
// lead to the same day. Text that is no date gives an invalid QDate, which callers have to test
// with isValid().
TEST(JournalReading, DateForms) {
    EXPECT_EQ(journalDate(T(u"2020.01.05")), QDate(2020, 1, 5));
    EXPECT_EQ(journalDate(T(u"2020/1/5")), QDate(2020, 1, 5));
    EXPECT_EQ(journalDate(T(u"20200105")), QDate(2020, 1, 5));
    EXPECT_EQ(journalDate(N(20200105)), QDate(2020, 1, 5));
    EXPECT_EQ(journalDate(lanhe::testing::dateCell(2020, 1, 5)), QDate(2020, 1, 5));
    EXPECT_FALSE(journalDate(T(u"上月")).isValid());
}

}  // namespace
}  // namespace migration
