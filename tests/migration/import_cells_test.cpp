/*
 * Checks how single cells of an exported sheet are read: amounts, debit or credit directions, and
 * account codes. The readers accept full-width characters, blanks and the usual spellings, and
 * keep an empty cell apart from one they cannot read. The import relies on that difference to pass
 * over the first and report the second.
 */
#include "migration/import_cells.h"

#include <gtest/gtest.h>

#include "import_fixture.h"

namespace migration {
namespace {

using testing::N;
using testing::T;

TEST(ImportCells, AmountsWrittenAsTextAreReadOrRefused) {
    // valid and value are separate: a valid cell may hold no amount, while an unreadable one is
    // invalid and also gives none.
    struct Case {
        spreadsheet::CellValue cell;
        bool valid;
        const char* value;  // nullptr: no amount
    };
    // Brackets mean a negative amount, so (1,234.56) reads as -1234.56, also in full-width
    // characters. A lone dash counts as no amount, but a number with a letter behind it is refused
    // whole and not read as 12.
    const Case cases[] = {
        {N(1234.56), true, "1234.56"},
        {T(u"1,234.56"), true, "1234.56"},
        {T(u"(1,234.56)"), true, "-1234.56"},
        {T(u"-1234.56"), true, "-1234.56"},
        {T(u"１２３４．５６"), true, "1234.56"},
        {T(u"（１，２３４．５６）"), true, "-1234.56"},
        {T(u" 80 "), true, "80"},
        {T(u"-"), true, nullptr},
        {T(u""), true, nullptr},
        {spreadsheet::CellValue(), true, nullptr},
        {T(u"十元"), false, nullptr},
        {T(u"12a"), false, nullptr},
    };
    for (const Case& c : cases) {
        const ImportedAmount amount = importedAmount(c.cell);
        SCOPED_TRACE(c.cell.asText().toStdString());
        EXPECT_EQ(amount.valid, c.valid);
        if (c.value == nullptr)
            EXPECT_FALSE(amount.value.has_value());
        else
            EXPECT_EQ(amount.value, numeric::Decimal::fromString(c.value));
    }
}

TEST(ImportCells, DirectionsInTheirUsualSpellings) {
    EXPECT_EQ(importedDirection(T(u"借")), ImportedDirection::Debit);
    EXPECT_EQ(importedDirection(T(u"借方")), ImportedDirection::Debit);
    EXPECT_EQ(importedDirection(T(u" 借 ")), ImportedDirection::Debit);
    EXPECT_EQ(importedDirection(T(u"贷方")), ImportedDirection::Credit);
    EXPECT_EQ(importedDirection(T(u"平")), ImportedDirection::Even);
    // An unfamiliar text is Unknown and an empty cell is Empty, so a caller can tell a bad
    // direction from a missing one.
    EXPECT_EQ(importedDirection(T(u"D")), ImportedDirection::Unknown);
    EXPECT_EQ(importedDirection(spreadsheet::CellValue()), ImportedDirection::Empty);
}

TEST(ImportCells, CodesLoseTheirDotsAndTrailingNames) {
    // Dots are dropped without padding, so 1002.01 becomes 100201 and equals the code given as a
    // number.
    EXPECT_EQ(importedCodeDigits(T(u"1002.01")), QStringLiteral("100201"));
    EXPECT_EQ(importedCodeDigits(N(100201)), QStringLiteral("100201"));
    EXPECT_EQ(importedCodeDigits(T(u"1001 库存现金")), QStringLiteral("1001"));
    EXPECT_EQ(importedCodeDigits(T(u"１００１")), QStringLiteral("1001"));
    // A text without a leading code, such as a totals label, gives no value at all.
    EXPECT_FALSE(importedCodeDigits(T(u"合计")));
    EXPECT_FALSE(importedCodeDigits(spreadsheet::CellValue()));
}

}  // namespace
}  // namespace migration
