// The renumbering plan: numbers made of the voucher word and digits move by the offset, other lines stay
// (those with the word but no plain number are reported), a number below 1 or one another voucher of the
// month keeps refuses the whole renumbering, and each voucher's folder moves once, in an order that never
// lands on a folder still in place.

#include <gtest/gtest.h>

#include "support/account_set_builder.h"
#include "vouchers/voucher_renumbering.h"

namespace vouchers {
namespace {

using lanhe::testing::dateCell;
using lanhe::testing::number;
using lanhe::testing::text;
using spreadsheet::CellBlock;
using spreadsheet::CellValue;

struct Line {
    int month;  // 0: no date
    CellValue number;
};

// "凭证表" columns A and B with the lines from row 3.
CellBlock voucherBlock(const std::vector<Line>& lines) {
    CellBlock block(2 + static_cast<int>(lines.size()), 2);
    int row = 3;
    for (const Line& line : lines) {
        if (line.month != 0)
            block.at(row, 1) = dateCell(2021, line.month, 8);
        block.at(row, 2) = line.number;
        ++row;
    }
    return block;
}

RenumberingPlan planOf(const std::vector<Line>& lines, int first, int last, int offset,
                       const QString& prefix = QStringLiteral("记-")) {
    auto result = planVoucherRenumbering(voucherBlock(lines), {first, last, prefix, offset});
    if (const auto* refusal = std::get_if<QString>(&result))
        ADD_FAILURE() << refusal->toStdString();
    return std::holds_alternative<RenumberingPlan>(result) ? std::get<RenumberingPlan>(result)
                                                           : RenumberingPlan{};
}

QString refusalOf(const std::vector<Line>& lines, int first, int last, int offset) {
    auto result = planVoucherRenumbering(voucherBlock(lines), {first, last, QStringLiteral("记-"), offset});
    EXPECT_TRUE(std::holds_alternative<QString>(result));
    return std::holds_alternative<QString>(result) ? std::get<QString>(result) : QString();
}

QStringList newNumbers(const RenumberingPlan& plan) {
    QStringList numbers;
    for (const VoucherNumberChange& change : plan.changes)
        numbers.append(QStringLiteral("%1:%2").arg(change.row).arg(change.newNumber));
    return numbers;
}

TEST(VoucherRenumberingPlan, NumbersOfTheWordAndDigitsMoveByTheOffsetAndOthersStay) {
    const RenumberingPlan plan = planOf({{3, text(u"记-7")},
                                         {4, text(u"记-07")},
                                         {3, text(u"转-3")},
                                         {3, text(u"记-1a")},
                                         {3, text(u"记-")},
                                         {0, text(u"记-9")},
                                         {3, {}}},
                                        3, 9, 1);
    EXPECT_EQ(newNumbers(plan),
              (QStringList{QStringLiteral("3:记-8"), QStringLiteral("4:记-8"), QStringLiteral("8:记-10")}));
    ASSERT_EQ(plan.skipped.size(), 2u);
    EXPECT_EQ(plan.skipped[0].row, 6);
    EXPECT_EQ(plan.skipped[1].number, QStringLiteral("记-"));
    EXPECT_EQ(
        renumberingClosingMessage(plan),
        QStringLiteral("提示：凭证号整理已完成其余各行，但选中的 2 行凭证号不是凭证字加数字，未做修改：第 6 "
                       "行“记-1a”、第 7 行“记-”。请检查修改后重新操作。"));
    // The undated line has no folder to move.
    EXPECT_EQ(plan.folderMoves, (std::vector<AttachmentFolderMove>{
                                    {2021, 3, QStringLiteral("记-7"), QStringLiteral("记-8")},
                                    {2021, 4, QStringLiteral("记-07"), QStringLiteral("记-8")},
                                }));
}

TEST(VoucherRenumberingPlan, OffsetZeroOnlyDropsLeadingZerosAndTheEmptyWordTakesEveryNumber) {
    EXPECT_EQ(newNumbers(planOf({{3, text(u"记-07")}, {3, text(u"记-8")}}, 3, 4, 0)),
              QStringList{QStringLiteral("3:记-7")});
    const RenumberingPlan plain =
        planOf({{3, number(12)}, {3, text(u"13")}, {3, text(u"记-1")}}, 3, 5, 2, {});
    EXPECT_EQ(newNumbers(plain), (QStringList{QStringLiteral("3:14"), QStringLiteral("4:15")}));
    EXPECT_EQ(plain.changes[0].newValue, number(14));
    EXPECT_EQ(plain.changes[1].newValue, text(u"15"));
    EXPECT_EQ(renumberingClosingMessage(planOf({{3, text(u"记-1")}}, 3, 3, 1)), RenumberingDoneMessage);
}

TEST(VoucherRenumberingPlan, ANumberBelowOneOrOneAnotherVoucherKeepsRefusesEverything) {
    EXPECT_EQ(
        refusalOf({{3, text(u"记-1")}, {3, text(u"记-2")}}, 3, 4, -2),
        QStringLiteral("错误提示：凭证表第 3 行的凭证号 记-1 调整 -2 后将小于 1。凭证号整理未做任何修改。"));
    // Voucher 6 of March is not selected: moving 5 up would join it.
    EXPECT_EQ(refusalOf({{3, text(u"记-5")}, {3, text(u"记-6")}, {4, text(u"记-5")}}, 3, 3, 1),
              QStringLiteral(
                  "错误提示：凭证表第 3 行的凭证号 记-5 将改为 记-6，与第 4 行 2021 年 3 月的同号凭证重复。"
                  "凭证号整理未做任何修改，请调整选中的行或调整数后重新操作。"));
    // The same number in another month, or a kept line of the voucher itself, is no collision.
    EXPECT_EQ(newNumbers(planOf({{3, text(u"记-5")}, {4, text(u"记-6")}, {3, text(u"记-5")}}, 3, 3, 1)),
              QStringList{QStringLiteral("3:记-6")});
    EXPECT_EQ(newNumbers(planOf({{3, text(u"记-5")}, {3, text(u"记-5")}}, 3, 4, 0)), QStringList{});
    // Two spellings of one number would bring two folders onto one name.
    const auto clash = planVoucherRenumbering(voucherBlock({{3, text(u"记-07")}, {3, text(u"记-7")}}),
                                              {3, 4, QStringLiteral("记-"), 1});
    EXPECT_TRUE(std::holds_alternative<QString>(clash));
}

TEST(VoucherRenumberingPlan, EachVoucherFolderMovesOnceAndTheWayUpStartsFromTheTop) {
    const std::vector<Line> lines = {
        {3, text(u"记-5")}, {3, text(u"记-5")}, {3, text(u"记-6")}, {3, text(u"记-6")}, {4, text(u"记-1")}};
    const RenumberingPlan up = planOf(lines, 3, 6, 1);
    EXPECT_EQ(up.folderMoves, (std::vector<AttachmentFolderMove>{
                                  {2021, 3, QStringLiteral("记-6"), QStringLiteral("记-7")},
                                  {2021, 3, QStringLiteral("记-5"), QStringLiteral("记-6")},
                              }));
    const RenumberingPlan down = planOf({{3, text(u"记-2")}, {3, text(u"记-3")}}, 3, 4, -1);
    EXPECT_EQ(down.folderMoves, (std::vector<AttachmentFolderMove>{
                                    {2021, 3, QStringLiteral("记-2"), QStringLiteral("记-1")},
                                    {2021, 3, QStringLiteral("记-3"), QStringLiteral("记-2")},
                                }));
    // Only some lines of a voucher: those lines alone move on, and take the folder with them.
    const RenumberingPlan split = planOf(lines, 3, 3, 2);
    EXPECT_EQ(newNumbers(split), QStringList{QStringLiteral("3:记-7")});
}

TEST(VoucherRenumberingPlan, TheOffsetIsAWholeNumberRoundedHalfToEven) {
    EXPECT_EQ(renumberingOffset(QStringLiteral("3")), 3);
    EXPECT_EQ(renumberingOffset(QStringLiteral("-2")), -2);
    EXPECT_EQ(renumberingOffset(QStringLiteral("2.5")), 2);
    EXPECT_EQ(renumberingOffset(QStringLiteral("3.5")), 4);
    EXPECT_EQ(renumberingOffset(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(renumberingOffset(QString()), std::nullopt);
}

}  // namespace
}  // namespace vouchers
