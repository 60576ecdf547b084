#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/spreadsheet/embedded/vba/module_source.h"

namespace embedded::vba {
namespace {

const std::string kHeader = "Attribute VB_Name = \"Module1\"\r\n";

TEST(ModuleSource, CountsLinesAsTheEditorShowsThem) {
    struct Case {
        const char* label;
        std::string source;
        int lines;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"attributes only", kHeader + "Attribute VB_Exposed = True\r\n", 0},
        {"one line", kHeader + "Option Explicit\r\n", 1},
        {"last line without a break", kHeader + "Sub A()\r\nEnd Sub", 2},
        {"a trailing break adds no line", kHeader + "Sub A()\r\nEnd Sub\r\n", 2},
        {"blank lines count", kHeader + "\r\n\r\nX = 1\r\n", 3},
        {"a lone blank line", kHeader + "\r\n", 1},
        {"LF breaks", "Attribute VB_Name = \"M\"\nA\nB\n", 2},
        {"CR breaks", "Attribute VB_Name = \"M\"\rA\rB", 2},
        {"attribute keyword in any case",
         "attribute vb_name = \"M\"\r\nATTRIBUTE VB_Base = \"0{1}\"\r\nX\r\n", 1},
        {"a member's attribute is hidden",
         kHeader + "Sub A()\r\nAttribute A.VB_Description = \"d\"\r\nEnd Sub\r\n", 2},
        {"not an attribute line", kHeader + "Attributes = 1\r\nAttribute = 2\r\n' Attribute VB_Name\r\n", 3},
        {"only a header line, no break", "Attribute VB_Name = \"M\"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(visibleLineCount(c.source), c.lines) << c.label;
}

TEST(ModuleSource, VisibleTextLeavesAttributesOut) {
    const std::string source = kHeader + "Sub A()\r\nAttribute A.VB_UserMemId = 0\r\n  X = 1\r\nEnd Sub\r\n";
    EXPECT_EQ(visibleText(source), "Sub A()\r\n  X = 1\r\nEnd Sub");
}

TEST(ModuleSource, DeletesShownLinesAndKeepsAttributes) {
    const std::string body =
        "Sub A()\r\nAttribute A.VB_Description = \"d\"\r\n  X = 1\r\nEnd Sub\r\nSub B()\r\nEnd Sub";
    struct Case {
        const char* label;
        int first;
        int count;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"everything", 1, 5, kHeader},
        {"first procedure with its hidden attribute", 1, 3, kHeader + "Sub B()\r\nEnd Sub"},
        {"a middle line", 2, 1,
         kHeader + "Sub A()\r\nAttribute A.VB_Description = \"d\"\r\nEnd Sub\r\nSub B()\r\nEnd Sub"},
        {"the last line, which has no break", 5, 1,
         kHeader + "Sub A()\r\nAttribute A.VB_Description = \"d\"\r\n  X = 1\r\n"
                   "End Sub\r\nSub B()\r\n"},
        {"nothing", 3, 0, kHeader + body},
        {"line zero", 0, 1, std::nullopt},
        {"past the end", 5, 2, std::nullopt},
        {"start past the end", 6, 1, std::nullopt},
        {"negative count", 1, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string source = kHeader + body;
        const bool done = deleteVisibleLines(source, c.first, c.count);
        EXPECT_EQ(done, c.result.has_value()) << c.label;
        EXPECT_EQ(source, c.result.value_or(kHeader + body)) << c.label;
    }
}

TEST(ModuleSource, DeletionWorksOnCodePageBytes) {
    // GBK text: the second byte of a character is never a line break, so lines split on bytes safely.
    const std::string source = kHeader + "' \xBB\xE3\xD7\xDC\r\n' \xBA\xCF\xBC\xC6\r\n";
    std::string edited = source;
    ASSERT_TRUE(deleteVisibleLines(edited, 1, 1));
    EXPECT_EQ(edited, kHeader + "' \xBA\xCF\xBC\xC6\r\n");
}

}  // namespace
}  // namespace embedded::vba
