#include "platform/spreadsheet/common/formula_tokens.h"

#include "platform/spreadsheet/common/formula_notation.h"

#include <gtest/gtest.h>

#include <random>

namespace spreadsheet {

void PrintTo(const FormulaToken& token, std::ostream* out) {
    *out << static_cast<int>(token.kind) << " \"" << token.text.toStdString() << "\" @" << token.position;
}

namespace {

using Kind = FormulaTokenKind;

TEST(FormulaTokens, TellsReferencesFromEverythingElse) {
    const QString formula = QStringLiteral(R"(=SUM(凭证表!$A$1:B2, hh)&"A1"&#N/A>=1.5E+3)");
    const std::vector<FormulaToken> expected = {
        {Kind::Operator, QStringLiteral("="), 0},   {Kind::Function, QStringLiteral("SUM"), 1},
        {Kind::OpenParen, QStringLiteral("("), 4},  {Kind::Reference, QStringLiteral("凭证表!$A$1:B2"), 5},
        {Kind::Separator, QStringLiteral(","), 16}, {Kind::Whitespace, QStringLiteral(" "), 17},
        {Kind::Name, QStringLiteral("hh"), 18},     {Kind::CloseParen, QStringLiteral(")"), 20},
        {Kind::Operator, QStringLiteral("&"), 21},  {Kind::String, QStringLiteral(R"("A1")"), 22},
        {Kind::Operator, QStringLiteral("&"), 26},  {Kind::Error, QStringLiteral("#N/A"), 27},
        {Kind::Operator, QStringLiteral(">="), 31}, {Kind::Number, QStringLiteral("1.5E+3"), 33},
    };
    EXPECT_EQ(tokenizeFormula(formula, ReferenceStyle::A1), expected);
}

TEST(FormulaTokens, ReferenceShapesInBothStyles) {
    const struct {
        const char* text;
        ReferenceStyle style;
        Kind kind;
    } cases[] = {
        {"A1", ReferenceStyle::A1, Kind::Reference},
        {"$XFD$1048576", ReferenceStyle::A1, Kind::Reference},
        {"A:C", ReferenceStyle::A1, Kind::Reference},
        {"2:5", ReferenceStyle::A1, Kind::Reference},
        {"'x y'!A1:B2", ReferenceStyle::A1, Kind::Reference},
        {"XFE1", ReferenceStyle::A1, Kind::Name},
        {"A0", ReferenceStyle::A1, Kind::Name},
        {"ABC", ReferenceStyle::A1, Kind::Name},
        {"R1C1", ReferenceStyle::A1, Kind::Name},
        {"TRUE", ReferenceStyle::A1, Kind::Name},
        {"_xlfn.A1", ReferenceStyle::A1, Kind::Name},
        {"R1C1", ReferenceStyle::R1C1, Kind::Reference},
        {"R[-1]C[2]:R[1]C", ReferenceStyle::R1C1, Kind::Reference},
        {"RC", ReferenceStyle::R1C1, Kind::Reference},
        {"R", ReferenceStyle::R1C1, Kind::Reference},
        {"C[3]", ReferenceStyle::R1C1, Kind::Reference},
        {"账套基础信息表!R[1]C[2]", ReferenceStyle::R1C1, Kind::Reference},
        {"A1", ReferenceStyle::R1C1, Kind::Name},
        {"Rate", ReferenceStyle::R1C1, Kind::Name},
        {"R0C1", ReferenceStyle::R1C1, Kind::Name},
        {"Sheet1!aa", ReferenceStyle::R1C1, Kind::Name},
    };
    for (const auto& c : cases) {
        const auto tokens = tokenizeFormula(QString::fromUtf8(c.text), c.style);
        ASSERT_EQ(tokens.size(), 1u) << c.text;
        EXPECT_EQ(tokens[0].kind, c.kind) << c.text;
    }
}

TEST(FormulaTokens, JoiningGivesBackTheFormula) {
    const char* formulas[] = {
        R"(=IF(AND($A2<>"",B2>=0),TEXT(C2,"yyyy年m月"),"—"))",
        R"(="unterminated)",
        "=SUM(Table1[[#Headers],[a]]) + [1]Sheet1!A1 ^ -2%",
        "= { 1 , 2 ; 3 , 4 } ~ ` \t",
        "=A1#+@B2",
        "'quoted but no bang",
        "",
    };
    for (const char* formula : formulas) {
        const QString text = QString::fromUtf8(formula);
        for (const ReferenceStyle style : {ReferenceStyle::A1, ReferenceStyle::R1C1}) {
            const auto tokens = tokenizeFormula(text, style);
            EXPECT_EQ(joinFormulaTokens(tokens), text) << formula;
            qsizetype position = 0;
            for (const auto& token : tokens) {
                EXPECT_EQ(token.position, position) << formula;
                position += token.text.size();
            }
        }
    }
}

TEST(FormulaTokens, ArbitraryTextStaysWhole) {
    std::mt19937 random(11);
    const QString alphabet = QStringLiteral("=AaRrCc19$:!'\"[]()#,;{}+-*/ .E_表xX");
    for (int round = 0; round < 3000; ++round) {
        QString formula = QStringLiteral("=");
        for (int i = static_cast<int>(random() % 16); i > 0; --i)
            formula += alphabet[random() % alphabet.size()];
        for (const ReferenceStyle style : {ReferenceStyle::A1, ReferenceStyle::R1C1}) {
            ASSERT_EQ(joinFormulaTokens(tokenizeFormula(formula, style)), formula);
        }
        formulaToA1(formulaToR1C1(formula, {3, 3}), {3, 3});
        formulaToR1C1(formulaToA1(formula, {1, 1}), {1, 1});
    }
}

TEST(FormulaReference, ParsesAndWritesOneReference) {
    const CellAddress base{10, 10};
    const auto reference = parseFormulaReference(u"'a b'!$B3:C$4", ReferenceStyle::A1, base);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->sheetPrefix, QStringLiteral("'a b'!"));
    EXPECT_EQ(reference->first, (ReferenceEnd{3, 2, false, true}));
    EXPECT_EQ(reference->last, (ReferenceEnd{4, 3, true, false}));
    EXPECT_TRUE(reference->isRange);
    EXPECT_EQ(formulaReferenceText(*reference, ReferenceStyle::R1C1, base),
              QStringLiteral("'a b'!R[-7]C2:R4C[-7]"));
    EXPECT_EQ(formulaReferenceText(*reference, ReferenceStyle::A1, base), QStringLiteral("'a b'!$B3:C$4"));

    EXPECT_FALSE(parseFormulaReference(u"A1+B2", ReferenceStyle::A1, base));
    EXPECT_FALSE(parseFormulaReference(u"R[-10]C", ReferenceStyle::R1C1, base));
    EXPECT_FALSE(parseFormulaReference(u"", ReferenceStyle::A1, base));
}

}  // namespace
}  // namespace spreadsheet
