// The voucher search on plain blocks: the search text as a pattern, the text each cell is searched in, and
// where the next match lies from a selection (successive hits, the wrap-around and its limits).

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "app/panel/voucher_search.h"
#include "app/panel/voucher_search_pattern.h"
#include "platform/spreadsheet/dates.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;

VoucherSearchPattern patternOf(const QString& text) {
    auto parsed = VoucherSearchPattern::parse(text);
    EXPECT_TRUE(std::holds_alternative<VoucherSearchPattern>(parsed)) << text.toStdString();
    return std::get<VoucherSearchPattern>(std::move(parsed));
}

TEST(VoucherSearchPatternTest, PatternCharactersKeepTheirMeaningAndCaseCounts) {
    struct Case {
        const char* pattern;
        const char* text;
        bool found;
    };
    const std::vector<Case> cases = {
        {"收入", "主营业务收入", true}, {"收入", "收 入", false},    {"A?C", "xAbCx", true},
        {"A?C", "xabcx", false},        {"1#", "2019", true},        {"1#", "1a", false},
        {"a*d", "xabcdx", true},        {"a*d", "da", false},        {"*", "任何文字", true},
        {"[甲乙]方", "乙方", true},     {"[甲乙]方", "丙方", false}, {"[!甲乙]方", "丙方", true},
        {"[!甲乙]方", "甲方", false},   {"[0-3]月", "2月", true},    {"[0-3]月", "5月", false},
        {"[[]1]", "[1]", true},         {"a[]b", "ab", true},        {"5]", "[5]", true},
        {"50%", "利率50%", true},       {"[-]", "A-B", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        EXPECT_EQ(patternOf(QString::fromUtf8(c.pattern)).foundIn(QString::fromUtf8(c.text)), c.found);
    }
}

TEST(VoucherSearchPatternTest, AnInvalidPatternIsAMessageNamingIt) {
    for (const char* text : {"[", "收入[", "[abc", "[z-a]"}) {
        SCOPED_TRACE(text);
        const auto parsed = VoucherSearchPattern::parse(QString::fromUtf8(text));
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        EXPECT_TRUE(std::get<QString>(parsed).contains(QString::fromUtf8(text)));
    }
}

TEST(VoucherSearchTextTest, CellsAreSearchedInTheirPlainText) {
    const QLocale china(QLocale::Chinese, QLocale::China);
    const double serial = *spreadsheet::serialFromDate(QDate(2024, 1, 5));
    struct Case {
        const char* name;
        CellValue value;
        std::optional<QString> text;
    };
    const std::vector<Case> cases = {
        {"empty", {}, std::nullopt},
        {"error", CellValue::error(spreadsheet::CellError::Div0), std::nullopt},
        {"text", CellValue::text(QStringLiteral("收入")), QStringLiteral("收入")},
        {"number without its format", CellValue::number(1234.5), QStringLiteral("1234.5")},
        {"whole number", CellValue::number(2019), QStringLiteral("2019")},
        {"date", CellValue::date(serial), QStringLiteral("2024/1/5")},
        {"date and time", CellValue::date(serial + 0.5), QStringLiteral("2024/1/5 12:00:00")},
        {"truth value", CellValue::boolean(true), QStringLiteral("True")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(voucherSearchText(c.value, china), c.text);
    }
}

// A block of columns A to K with rows 1 to usedRows, holding texts at the given cells.
spreadsheet::CellBlock block(int usedRows, const std::map<std::pair<int, int>, QString>& texts) {
    spreadsheet::CellBlock cells(usedRows, VoucherSearchColumns);
    for (const auto& [at, text] : texts)
        cells.at(at.first, at.second) = CellValue::text(text);
    return cells;
}

std::optional<SheetCell> next(const spreadsheet::CellBlock& cells, SheetCell from, const char* text) {
    return nextVoucherMatch(cells, from, patternOf(QString::fromUtf8(text)), QLocale::c());
}

TEST(VoucherSearchTest, SuccessiveClicksWalkThroughTheMatchesAndWrapAround) {
    const auto cells = block(12, {{{5, 5}, "销售收入"}, {{9, 3}, "其他收入"}, {{4, 1}, "收入调整"}});
    SheetCell selected{5, 3};
    const std::vector<SheetCell> expected = {{5, 5}, {9, 3}, {4, 1}, {5, 5}};
    for (const SheetCell& hit : expected) {
        const std::optional<SheetCell> found = next(cells, selected, "收入");
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, hit);
        selected = *found;
    }
}

TEST(VoucherSearchTest, WhereTheSearchStartsAndWhetherItWraps) {
    struct Case {
        const char* name;
        std::map<std::pair<int, int>, QString> texts;
        SheetCell selected;
        const char* search;
        std::optional<SheetCell> expected;
    };
    const std::vector<Case> cases = {
        {"below the used range starts right of the column in row 3",
         {{{3, 3}, "收入"}, {{3, 1}, "收入"}},
         {40, 2},
         "收入",
         SheetCell{3, 3}},
        {"below the used range never tests A3 and B3 and does not wrap",
         {{{3, 1}, "收入"}, {{3, 2}, "收入"}},
         {40, 2},
         "收入",
         std::nullopt},
        {"row 3 does not wrap to a match left of the selection",
         {{{3, 1}, "收入"}},
         {3, 4},
         "收入",
         std::nullopt},
        {"row 1 searches the header row too", {{{2, 2}, "凭证号"}}, {1, 1}, "凭证号", SheetCell{2, 2}},
        {"row 2 does not wrap", {{{2, 1}, "凭证号"}}, {2, 5}, "凭证号", std::nullopt},
        {"column K searches its whole row",
         {{{6, 1}, "收入"}, {{8, 2}, "收入"}},
         {6, 11},
         "收入",
         SheetCell{6, 1}},
        {"a lone match in column K is selected again",
         {{{6, 11}, "收入"}},
         {6, 11},
         "收入",
         SheetCell{6, 11}},
        {"a lone match elsewhere is found again by the wrap-around",
         {{{6, 4}, "收入"}},
         {6, 4},
         "收入",
         SheetCell{6, 4}},
        {"the wrap-around begins at row 3",
         {{{2, 1}, "收入"}, {{4, 1}, "收入"}},
         {6, 4},
         "收入",
         SheetCell{4, 1}},
        {"nothing anywhere", {{{6, 4}, "支出"}}, {6, 2}, "收入", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(next(block(12, c.texts), c.selected, c.search), c.expected);
    }
}

TEST(VoucherSearchTest, EmptyAndErrorCellsNeverMatch) {
    spreadsheet::CellBlock cells(5, VoucherSearchColumns);
    cells.at(3, 2) = CellValue::error(spreadsheet::CellError::NA);
    cells.at(4, 6) = CellValue::text(QStringLiteral("#N/A"));
    EXPECT_EQ(next(cells, {3, 1}, "*"), (SheetCell{4, 6}));
    EXPECT_EQ(next(cells, {3, 1}, "[#]N/A"), (SheetCell{4, 6}));
}

}  // namespace
}  // namespace lanhe
