// The report buttons each accounting standard shows on the reports tab, with their captions and places.

#include <gtest/gtest.h>

#include <map>

#include "app/panel/reports_tab_layout.h"

namespace lanhe {
namespace {

// Checks the layout that reportsTabLayout returns for an accounting standard's code, without
// building a panel. For the comparison by standard, shownButtons reduces a layout to its visible
// buttons, keyed by name, with caption, left edge and width; the expected maps have the same
// shape, so a missing, extra or moved button makes them differ. Rows and tool tips are checked
// separately on the full list, which also holds the hidden buttons.
struct ShownButton {
    QString caption;
    int left;
    int width;
    // Comparing two maps of buttons needs this operator; the default compares caption, left edge
    // and width.
    friend bool operator==(const ShownButton&, const ShownButton&) = default;
};
using ShownButtons = std::map<QString, ShownButton>;

// GoogleTest finds this overload through the namespace of ShownButton, an argument of the map
// type, and uses it when a comparison fails. Each button prints as name=caption@left/width.
void PrintTo(const ShownButtons& buttons, std::ostream* out) {
    for (const auto& [name, button] : buttons) {
        *out << name.toStdString() << "=" << button.caption.toStdString() << "@" << button.left << "/"
             << button.width << " ";
    }
}

// Hidden buttons are dropped, so their captions and places do not affect the result. Names must be
// unique within a layout, as a repeated one would overwrite the earlier entry.
ShownButtons shownButtons(const ReportsTabLayout& layout) {
    ShownButtons shown;
    for (const ReportButtonLayout& button : layout.buttons) {
        if (button.visible)
            shown[button.name] = {button.caption, button.left, button.width};
    }
    return shown;
}

constexpr int W = ReportButtonWidth;
constexpr int Wide = WideReportButtonWidth;

// Buttons of a row stand 1360 apart, starting at 2000: 2000, 3360, 4720, 6080. Command12 is hidden
// in this layout.
const ShownButtons SmallEnterpriseButtons = {
    {"Command4", {"新准则格式", 2000, W}},  {"Command9", {"原制度格式", 3360, W}},
    {"Command13", {"小企业准则", 4720, W}}, {"Command6", {"新准则格式", 2000, W}},
    {"Command10", {"原制度格式", 3360, W}}, {"Command14", {"小企业准则", 4720, W}},
    {"Command22", {"利润表04", 6080, W}},   {"Command1", {"小企业准则", 2000, W}},
    {"Command15", {"报表导出", 3360, W}},   {"Command17", {"财务指标表", 4720, W}},
};

TEST(ReportsTabLayoutTest, EachStandardShowsItsOwnButtons) {
    struct Case {
        int code;
        ShownButtons buttons;
        QString label10;
        QString label11;
    };
    // A hidden button leaves no gap: under code 10 Command9 is absent, so Command13 moves from
    // 4720 to 3360, and Command12 takes the place at 2000 that Command1 has under code 0. Code 20
    // has one wide button per row, and its two label captions change as well. The spaces inside
    // captions are part of the comparison.
    const Case cases[] = {
        {0, SmallEnterpriseButtons, "利  润  表", "现金流量表"},
        {10,
         {{"Command4", {"民非格式", 2000, W}},
          {"Command13", {"小企业准则", 3360, W}},
          {"Command6", {"民非格式1", 2000, W}},
          {"Command10", {"民非格式2", 3360, W}},
          {"Command14", {"小企业准则", 4720, W}},
          {"Command12", {"民非格式", 2000, W}},
          {"Command15", {"报表导出", 3360, W}}},
         "利  润  表",
         "现金流量表"},
        {20,
         {{"Command4", {"行政事业单位制度", 2000, Wide}},
          {"Command6", {"行政事业单位制度", 2000, Wide}},
          {"Command15", {"报    表    导   出", 2000, Wide}}},
         "业务收支表",
         "报表  导出"},
        {30,
         {{"Command4", {"村集体制度", 2000, W}},
          {"Command9", {"原制度格式", 3360, W}},
          {"Command13", {"小企业准则", 4720, W}},
          {"Command6", {"村集体制度", 2000, W}},
          {"Command10", {"原制度格式", 3360, W}},
          {"Command14", {"小企业准则", 4720, W}},
          {"Command1", {"小企业准则", 2000, W}},
          {"Command15", {"报表导出", 3360, W}}},
         "利  润  表",
         "现金流量表"},
        // A code no standard has takes the small-enterprise layout.
        {5, SmallEnterpriseButtons, "利  润  表", "现金流量表"},
    };
    for (const Case& testCase : cases) {
        const ReportsTabLayout layout = reportsTabLayout(testCase.code);
        EXPECT_EQ(shownButtons(layout), testCase.buttons) << "standard " << testCase.code;
        EXPECT_EQ(layout.label10Caption, testCase.label10) << "standard " << testCase.code;
        EXPECT_EQ(layout.label11Caption, testCase.label11) << "standard " << testCase.code;
    }
}

TEST(ReportsTabLayoutTest, ButtonsStandInTheirRowsWithTheirTaxFilingTips) {
    const ReportsTabLayout layout = reportsTabLayout(0);
    // All eleven buttons are listed, including Command12, which this standard hides. The three
    // rows are 500 apart.
    const std::map<QString, int> tops = {{"Command4", 2540},  {"Command9", 2540},  {"Command13", 2540},
                                         {"Command6", 3040},  {"Command10", 3040}, {"Command14", 3040},
                                         {"Command22", 3040}, {"Command1", 3540},  {"Command12", 3540},
                                         {"Command15", 3540}, {"Command17", 3540}};
    // With equal sizes and unique names, the lookups below cover the whole table. A button unknown
    // to the table makes at() throw, which fails the test.
    ASSERT_EQ(layout.buttons.size(), tops.size());
    for (const ReportButtonLayout& button : layout.buttons) {
        EXPECT_EQ(button.top, tops.at(button.name)) << button.name.toStdString();
    }
    EXPECT_EQ(layout.find("Command13")->toolTip, "适用执行2013年新小企业会计准则的企业（税务申报用）");
    EXPECT_EQ(layout.find("Command1")->toolTip, "适用执行2013年新小企业会计准则的企业（税务申报用）");
    EXPECT_EQ(layout.find("Command14")->toolTip, "适用执行小企业会计准则的企业（税务申报用）");
    EXPECT_EQ(layout.find("Command22")->toolTip, "税务申报用格式02");
    // An unknown name gives a null pointer, so a caller must be sure of the name or check the
    // result before using it.
    EXPECT_EQ(layout.find("Command99"), nullptr);
}

}  // namespace
}  // namespace lanhe
