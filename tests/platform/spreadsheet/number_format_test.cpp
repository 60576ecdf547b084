#include "platform/spreadsheet/number_format.h"

#include <gtest/gtest.h>

#include <random>

namespace spreadsheet {
namespace {

struct DisplayCase {
    double value;
    const char* format;
    const char* shown;
};

void expectShown(const DisplayCase& c, bool asDate = false) {
    const CellValue value = asDate ? CellValue::date(c.value) : CellValue::number(c.value);
    EXPECT_EQ(formatDisplayText(value, QString::fromUtf8(c.format)).toStdString(), std::string(c.shown))
        << c.value << " as " << c.format;
}

const char* const kAccounting = R"(_ * #,##0.00_ ;_ * -#,##0.00_ ;_ * "-"??_ ;_ @_ )";
const char* const kAccountingFourDecimals = R"(_ * #,##0.0000_ ;_ * -#,##0.0000_ ;_ * "-"??_ ;_ @_ )";

TEST(GeneralFormat, ShowsElevenCharactersAsTheSpreadsheetDoes) {
    const DisplayCase cases[] = {
        {0, "General", "0"},
        {1, "General", "1"},
        {-1234.5, "General", "-1234.5"},
        {0.1 + 0.2, "General", "0.3"},
        {2.675, "General", "2.675"},
        {1.0 / 3, "General", "0.333333333"},
        {-2.0 / 3, "General", "-0.666666667"},
        {123.456789012345, "General", "123.456789"},
        {12345678901, "General", "12345678901"},
        {123456789012, "General", "1.23457E+11"},
        {99999999999.5, "General", "1E+11"},
        {1e20, "General", "1E+20"},
        {-1.5e20, "General", "-1.5E+20"},
        {0.000123456789, "General", "0.000123457"},
        {1.5e-9, "General", "1.5E-09"},
        {1e-20, "General", "1E-20"},
        {1.23456789e-100, "General", "1.2346E-100"},
        {0.5, "", "0.5"},
        {0.5, "G/通用格式", "0.5"},
        {1234.5, "@", "1234.5"},  // the text format leaves numbers in General
    };
    for (const auto& c : cases)
        expectShown(c);
}

TEST(NumberFormats, RoundHalfAwayFromZeroOnTheDecimalValue) {
    const DisplayCase cases[] = {
        {2.675, "0", "3"},
        {-2.675, "0", "-3"},
        {0, "0", "0"},
        {1234.5, "0", "1235"},
        {123456789012.0, "0", "123456789012"},
        {123456789012345678.0, "0", "123456789012346000"},  // 15 significant digits, as the spreadsheet keeps
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},
        {0, "0.00", "0.00"},
        {-0.001, "0.00", "-0.00"},
        {0.1 + 0.2, "0.00000000000000000", "0.30000000000000000"},
        {1234567.891, "#,##0", "1,234,568"},
        {-1234.5, "#,##0", "-1,235"},
        {999.5, "#,##0", "1,000"},
        {0.4, "#,##0", "0"},
        {123456789012, "#,##0", "123,456,789,012"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-0.125, "#,##0.00", "-0.13"},
        {2.675, "#,##0.00", "2.68"},
        {3, "0_ ", "3 "},
        {-3, "0_ ", "-3 "},
        {2.675, "0.00_ ", "2.68 "},
        {1234.5, "#,##0.00_ ", "1,234.50 "},
        {-1234.5, "#,##0.00_ ", "-1,234.50 "},
        {0.125, "0%", "13%"},
        {-0.125, "0%", "-13%"},
        {2.675, "0%", "268%"},
        {0.125, "0.00%", "12.50%"},
        {0.02675, "0.00%", "2.68%"},
        {0, "0.00%", "0.00%"},
        {1234567, "0.0,,", "1.2"},
        {1234567, "#,##0,", "1,235"},
        {0.5, "#.00", ".50"},
        {12.5, ".00", "12.50"},
        {1.5, "0.0#", "1.5"},
        {1.5, "0.0?", "1.5 "},
        {5, "000", "005"},
        {5, "0,000", "0,005"},
        {1234, "000-0000", "000-1234"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {9.999, "0.00E+00", "1.00E+01"},
        {0, "0.00E+00", "0.00E+00"},
        {12345, "##0.0E+0", "12.3E+3"},
        {1.5, "# ?/?", "1 1/2"},
        {1.25, "# ?/4", "1 1/4"},
        {3.75, "?/?", "15/4"},
        {1e20, "# ?/?", "100000000000000000000    "},
        {1e20, "?/?", "100000000000000000000/1"},
    };
    for (const auto& c : cases)
        expectShown(c);
}

TEST(NumberFormats, SectionsLiteralsAndBrackets) {
    const DisplayCase cases[] = {
        {1234.5, kAccounting, "  1,234.50 "},
        {-1234.5, kAccounting, "  -1,234.50 "},
        {0, kAccounting, "  -   "},
        {2.675, kAccounting, "  2.68 "},
        {0.001, kAccounting, "  0.00 "},
        {1.23456, kAccountingFourDecimals, "  1.2346 "},
        {-0.00005, kAccountingFourDecimals, "  -0.0001 "},
        {0, kAccountingFourDecimals, "  -   "},
        {1234.5, R"("¥"#,##0.00)", "¥1,234.50"},
        {-5, R"(\¥#,##0.00;\¥-#,##0.00)", "¥-5.00"},
        {2.675, R"(0.00"元")", "2.68元"},
        {1234.5, "#,##0.00_);[Red](#,##0.00)", "1,234.50 "},
        {-1234.5, "#,##0.00_);[Red](#,##0.00)", "(1,234.50)"},
        {-1, "[红色]0.00", "-1.00"},
        {1234.5, "[$¥-804]#,##0.00", "¥1,234.50"},
        {12345, R"([>=1000]#,##0,"K";0)", "12K"},
        {999, R"([>=1000]#,##0,"K";0)", "999"},
        {-5, R"([<0]"欠"0;0)", "欠5"},
        {50, "[>100]0;[<-100]0", "########"},
        {0, "0;;", ""},
        {-3, "0;;", ""},
        {0, "0;-0;;@", ""},
        {5, "0;-0;;@", "5"},
        {-5, "0;0", "5"},
        {0, "0.00;-0.00;\"零\"", "零"},
        {7, R"("第"0"页")", "第7页"},
        {7, R"(0\-0)", "0-7"},
        {3, "*-0", "-3"},
        {-3, R"("负数")", "-负数"},
    };
    for (const auto& c : cases)
        expectShown(c);
}

TEST(DateFormats, ShowSerialsAsDatesAndTimes) {
    const DisplayCase cases[] = {
        {45000, "yyyy-mm-dd", "2023-03-15"},
        {45000, "yyyy/m/d", "2023/3/15"},
        {45000, "yyyy年m月d日", "2023年3月15日"},
        {45000, R"(yyyy"年"m"月"d"日")", "2023年3月15日"},
        {45000, "m月d日", "3月15日"},
        {45000, "yyyy年m月", "2023年3月"},
        {45000, "mm-dd", "03-15"},
        {45000, "yy.mm.dd", "23.03.15"},
        {45000, "d-mmm-yy", "15-Mar-23"},
        {45000, "mmmm dddd", "March Wednesday"},
        {45000, "ddd mmmmm", "Wed M"},
        {45000, "aaaa", "星期三"},
        {45000, "aaa", "三"},
        {45000, "[$-804]mmmm dddd", "三月 星期三"},
        {45000, R"([DBNum1][$-804]yyyy"年"m"月"d"日")", "二〇二三年三月十五日"},
        {45000, "[Red]yyyy-mm-dd;@", "2023-03-15"},
        {45000.75, "yyyy-mm-dd hh:mm:ss", "2023-03-15 18:00:00"},
        {45000.75, "yyyy/m/d h:mm", "2023/3/15 18:00"},
        {0.75, "h:mm AM/PM", "6:00 PM"},
        {0.25, "h:mm am/pm", "6:00 am"},
        {0.5, "h A/P", "12 P"},
        {0.5 + 0.6 / 86400, "h:mm:ss", "12:00:01"},
        {0.5 + 59.6 / 86400, "h:mm", "12:01"},  // seconds round first, then minutes show
        {0.5 + 1.25 / 86400, "mm:ss.00", "00:01.25"},
        {1.5, "[h]:mm", "36:00"},
        {0.05, "[mm]:ss", "72:00"},
        {45000.9999999, "yyyy-mm-dd", "2023-03-16"},
        {60, "yyyy-mm-dd", "1900-02-29"},
        {0, "yyyy-mm-dd", "1900-01-00"},
        {-1, "yyyy-mm-dd", "########"},
        {2958466, "yyyy-mm-dd", "########"},
        {1e300, "[h]:mm", "########"},
    };
    for (const auto& c : cases)
        expectShown(c, true);
}

TEST(DisplayText, TextsBooleansErrorsAndEmptyCells) {
    const struct {
        CellValue value;
        const char* format;
        const char* shown;
    } cases[] = {
        {CellValue::text(QStringLiteral("摘要")), kAccounting, " 摘要 "},
        {CellValue::text(QStringLiteral("abc")), "0.00", "abc"},
        {CellValue::text(QStringLiteral("abc")), "yyyy-mm-dd", "abc"},
        {CellValue::text(QStringLiteral("货款")), R"("收到"@)", "收到货款"},
        {CellValue::text(QStringLiteral("x")), "@", "x"},
        {CellValue::text(QStringLiteral("x")), "0;0;0;", ""},
        {CellValue::text(QStringLiteral("2023-03-15")), "General", "2023-03-15"},
        {CellValue::boolean(true), "0.00", "TRUE"},
        {CellValue::boolean(false), kAccounting, "FALSE"},
        {CellValue::error(CellError::Div0), "0.00", "#DIV/0!"},
        {CellValue::error(CellError::NA), "General", "#N/A"},
        {CellValue(), "0.00", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDisplayText(c.value, QString::fromUtf8(c.format)).toStdString(), std::string(c.shown))
            << c.format;
    }
}

TEST(DisplayText, ManyDistinctCodesStayCorrect) {
    // More codes than the cache keeps: older ones are parsed again and still give the same text.
    for (int decimals = 0; decimals < 3000; ++decimals) {
        const QString code = QStringLiteral("0.") + QString(decimals % 12 + 1, u'0') + QStringLiteral("\"#") +
                             QString::number(decimals) + u'"';
        const QString shown = formatDisplayText(CellValue::number(1), code);
        ASSERT_EQ(shown,
                  QStringLiteral("1.") + QString(decimals % 12 + 1, u'0') + u'#' + QString::number(decimals));
    }
    EXPECT_EQ(formatDisplayText(CellValue::number(2.675), QStringLiteral("0.00")), QStringLiteral("2.68"));
}

TEST(DisplayText, ArbitraryCodesNeitherCrashNorThrow) {
    // Codes come from files; any mix of format characters must yield some text.
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("0#?.,%E+-/@*_\\\"[]$;ymdhsaAPMG:<>=!1 年");
    const double values[] = {0, -2.675, 0.125, 45000.5, 1e300, -1e-300, 2958465.9999999};
    for (int round = 0; round < 3000; ++round) {
        QString code;
        for (int i = static_cast<int>(random() % 14); i > 0; --i)
            code += alphabet[random() % alphabet.size()];
        for (const double value : values)
            formatDisplayText(CellValue::number(value), code);
        formatDisplayText(CellValue::text(QStringLiteral("t")), code);
        isDateFormat(code);
    }
}

TEST(IsDateFormat, FindsDatePartsOutsideQuotesAndBrackets) {
    const struct {
        const char* format;
        bool isDate;
    } cases[] = {
        {"General", false},
        {"", false},
        {"0.00", false},
        {"0.00E+00", false},
        {"#,##0.00_);[Red](#,##0.00)", false},
        {"[Red]0", false},
        {R"("d"0)", false},
        {R"(0\d)", false},
        {R"(0 "days")", false},
        {"@", false},
        {kAccounting, false},
        {"[DBNum1]0", false},
        {"yyyy-mm-dd", true},
        {"yyyy年m月d日", true},
        {R"(yyyy"年")", true},
        {"mm:ss", true},
        {"[h]:mm", true},
        {"[ss]", true},
        {"h:mm AM/PM", true},
        {"[$-804]aaaa", true},
        {"yyyy-mm-dd;@", true},
        {"G/通用格式", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDateFormat(QString::fromUtf8(c.format)), c.isDate) << c.format;
}

TEST(AsText, UsesFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {2.675, "2.675"},
        {-1234.5, "-1234.5"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {1.5e-12, "1.5E-12"},
        {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellValue::number(c.value).asText().toStdString(), c.text) << c.value;
}

}  // namespace
}  // namespace spreadsheet
