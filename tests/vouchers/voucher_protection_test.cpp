// The voucher-sheet protection: the checks of the typed row and password, the preset period, the row of a
// month, the status line, protecting and removing with a password that is checked, info cells C24 to C26
// in step with the sheet, a round trip of the protection through the file, and the window's option guards.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "bulk_tool_fixture.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "vouchers/voucher_protection.h"
#include "vouchers/voucher_protection_run.h"
#include "vouchers/windows/voucher_protection_form9906.h"

namespace vouchers {
namespace {

using lanhe::testing::dateCell;
using lanhe::testing::number;
using lanhe::testing::text;
using spreadsheet::CellValue;

// Both ends count as valid: 10 and 60000 pass, while 9 and 60001, one step outside, are refused. A
// half goes to the even neighbour, so 10.5 gives 10 and 11.5 gives 12. Empty text gets the
// not-numeric message, as letters do, and not the range message.
TEST(VoucherProtectionRules, TheTypedRowMustLieBetweenTenAndSixtyThousand) {
    const struct {
        const char* typed;
        // Holds either the accepted row or the refusal text, so a single comparison checks which
        // of the two came back as well as its value.
        std::variant<int, QString> expected;
    } cases[] = {
        {"9", RowOutOfRangeMessage},
        {"60001", RowOutOfRangeMessage},
        {"10", 10},
        {"60000", 60000},
        {"10.5", 10},
        {"11.5", 12},
        {"abc", RowNotNumericMessage},
        {"", RowNotNumericMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typedProtectionRow(QString::fromUtf8(c.typed)), c.expected);
    }
}

TEST(VoucherProtectionRules, APasswordIsNoneOrFourDigitsNotBeginningWithZero) {
    for (const char* accepted : {"", "1234", "9000"})
        EXPECT_TRUE(isAcceptedProtectionPassword(QString::fromUtf8(accepted))) << accepted;
    // Length alone is not enough: 12.3, -123 and +123 have four characters too. The last entry is
    // four full-width digits, which a Unicode digit test such as QChar::isDigit would let through.
    for (const char* refused : {"0123", "12.3", "-123", "+123", "123", "12345", "12a4", "１２３４"})
        EXPECT_FALSE(isAcceptedProtectionPassword(QString::fromUtf8(refused))) << refused;
}

TEST(VoucherProtectionRules, ThePresetPeriodFollowsTheVoucherYearsAndMonths) {
    EXPECT_EQ(presetProtectionPeriod(2024, 2024, 3, dateCell(2024, 3, 1)), (ProtectionPeriod{2024, 3}));
    // Within one year, 6 gives month 5, the month before, whereas 3 with a date in March stays at
    // 3 in the case above.
    EXPECT_EQ(presetProtectionPeriod(2024, 2024, 6, dateCell(2024, 3, 1)), (ProtectionPeriod{2024, 5}));
    // With different years, 2022 and 2024, the result is December 2023, the end of the year before
    // the later one, and not May 2024.
    EXPECT_EQ(presetProtectionPeriod(2022, 2024, 6, dateCell(2022, 3, 1)), (ProtectionPeriod{2023, 12}));
    // Month 1 has no earlier month in its year, so it comes back unchanged; an empty date cell is
    // accepted here.
    EXPECT_EQ(presetProtectionPeriod(2024, 2024, 1, CellValue()), (ProtectionPeriod{2024, 1}));
}

TEST(VoucherProtectionRules, TheMonthReachesToItsLowestRowAtOrBelowRowTen) {
    spreadsheet::CellBlock dates(16, 1);
    // January stands in rows 3 to 9 and nowhere else, so the last check has to give no row
    // although the month does occur.
    for (int row = 3; row <= 9; ++row)
        dates.at(row, 1) = dateCell(2024, 1, 5);
    for (int row = 10; row <= 13; ++row)
        dates.at(row, 1) = dateCell(2024, 2, 5);
    // A date typed as text counts like a real one and carries February from row 13 to row 14.
    dates.at(14, 1) = text(u"2024-02-28");
    // Row 15 stays empty, so finding March at row 16 shows that a gap does not end the search.
    dates.at(16, 1) = dateCell(2024, 3, 5);
    EXPECT_EQ(lastProtectionRowOfMonth(dates, 2024, 2), 14);
    EXPECT_EQ(lastProtectionRowOfMonth(dates, 2024, 3), 16);
    EXPECT_EQ(lastProtectionRowOfMonth(dates, 2024, 1), std::nullopt);
}

TEST(VoucherProtectionRules, TheStatusLineNamesTheRowAndItsMonth) {
    EXPECT_EQ(protectionStatusText(120, dateCell(2021, 3, 15)),
              QStringLiteral("提示：当前保护区域至 120 行。 （至2021年3月份）"));
    // An empty cell, or text that is no date, drops the bracketed month part; the row is still
    // named.
    EXPECT_EQ(protectionStatusText(120, CellValue()), QStringLiteral("提示：当前保护区域至 120 行。"));
    EXPECT_EQ(protectionStatusText(7, text(u"备注")), QStringLiteral("提示：当前保护区域至 7 行。"));
}

class VoucherProtectionTest : public ::testing::Test {
  protected:
    VoucherProtectionTest() : sink_(messages_) {
        std::map<int, CellValue> dates;
        // Rows 3 to 15 fall in March 2024 and rows 16 to 30 in April, which makes 15 the last row
        // of March in the window test.
        for (int row = 3; row <= 30; ++row)
            dates[row] = dateCell(2024, row < 16 ? 3 : 4, 10);
        workbook_ = &lanhe::testing::addAccountSet(application_, testing::layoutWithDates(dates));
        lanhe::testing::registerSpreadsheet(session_, application_);
        // AttachWorkbook is given just the session, so the application has to be registered there
        // first. EXPECT is used because a fatal ASSERT returns a value-less result, which a
        // constructor does not allow.
        EXPECT_TRUE(lanhe::AttachWorkbook(session_));
    }

    // The sheet is looked up afresh on each call, because the round trip points workbook_ at a
    // reopened book and a kept reference would refer to the closed one.
    spreadsheet::Worksheet& vouchers() { return workbook_->sheetNamed(QStringLiteral("凭证表")); }
    spreadsheet::Worksheet& info() { return workbook_->sheetNamed(QStringLiteral("账套基础信息表")); }
    QString infoText(const char* cell) { return info().range(QString::fromLatin1(cell)).value().asText(); }
    // Reads the lock flag in the cell format, which says nothing about whether the sheet's
    // protection is switched on.
    bool locked(int row, int column) { return vouchers().formatting().format({row, column}).locked; }

    embedded::EmbeddedApplication application_;
    ui::RecordingMessages messages_;
    // Built from messages_, so it must stay declared after it; it is then also destroyed first.
    ui::ScopedMessageSink sink_;
    spreadsheet::Workbook* workbook_ = nullptr;
    lanhe::Session session_;
};

TEST_F(VoucherProtectionTest, ProtectionLocksTheRowsSurvivesSaveAndLoadAndNeedsItsPasswordToGo) {
    // An old value is put in C25 so that finding it empty later proves it was cleared, not merely
    // never written.
    info().range(QStringLiteral("C25")).setValue("旧密码");
    const ProtectionOutcome protectedOutcome = protectVoucherSheet(*workbook_, 12, QStringLiteral("1234"));
    EXPECT_TRUE(protectedOutcome.done);
    EXPECT_EQ(protectedOutcome.statusText, QStringLiteral("提示：当前保护区域至 12 行。 （至2024年3月份）"));
    EXPECT_EQ(messages_.texts(), QStringList{ProtectionDoneMessage});

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    workbook_->saveAs(path);
    workbook_->close(false);
    // From here on the accessors read the reopened book, so the checks below show what the file
    // kept and not what was left in memory.
    workbook_ = application_.open(path);
    ASSERT_NE(workbook_, nullptr);

    EXPECT_TRUE(vouchers().protection().isProtected());
    EXPECT_TRUE(vouchers().protection().hasPassword());
    EXPECT_TRUE(vouchers().protection().options().formatCells);
    EXPECT_FALSE(vouchers().protection().options().insertRows);
    EXPECT_TRUE(locked(1, 1));
    EXPECT_TRUE(locked(12, 20));
    // Row 13 is the first free row. Row 500 lies far below the dated rows and is unlocked as well,
    // so new vouchers can be entered there.
    EXPECT_FALSE(locked(13, 1));
    EXPECT_FALSE(locked(500, 30));
    EXPECT_EQ(infoText("C24"), QStringLiteral("1"));
    // The sheet has a password, yet the info cell does not repeat it; C24 holds the protected mark
    // and C26 the last protected row.
    EXPECT_EQ(infoText("C25"), QString());
    EXPECT_EQ(infoText("C26"), QStringLiteral("12"));
    EXPECT_THROW(vouchers().cell(12, 3).setValue("改"), spreadsheet::SpreadsheetError);
    vouchers().cell(13, 3).setValue("可改");

    messages_.clear();
    // The empty text is tried too, since a blank password box must not open a sheet that has a
    // password. After either refusal the sheet and C24 still agree.
    for (const char* wrong : {"", "4321"}) {
        EXPECT_FALSE(unprotectVoucherSheet(*workbook_, QString::fromLatin1(wrong)).done);
        EXPECT_TRUE(vouchers().protection().isProtected());
        EXPECT_EQ(infoText("C24"), QStringLiteral("1"));
    }
    EXPECT_EQ(messages_.texts(), (QStringList{WrongPasswordMessage, WrongPasswordMessage}));

    messages_.clear();
    const ProtectionOutcome removed = unprotectVoucherSheet(*workbook_, QStringLiteral("1234"));
    EXPECT_TRUE(removed.done);
    EXPECT_EQ(removed.statusText, NoProtectionStatusText);
    EXPECT_FALSE(vouchers().protection().isProtected());
    EXPECT_EQ(infoText("C24"), QString());
    // Removing the protection empties C24 but leaves the last row in C26.
    EXPECT_EQ(infoText("C26"), QStringLiteral("12"));
    EXPECT_EQ(messages_.texts(), QStringList{UnprotectionDoneMessage});
}

TEST_F(VoucherProtectionTest, ASheetProtectedByOtherMeansIsLeftAsItIs) {
    // Protecting the sheet directly leaves C24 empty, which is how this state differs from one
    // made by protectVoucherSheet.
    vouchers().protection().protect(QStringLiteral("5555"));
    EXPECT_FALSE(protectVoucherSheet(*workbook_, 12, QString()).done);
    EXPECT_EQ(messages_.texts(), QStringList{ForeignProtectionMessage});
    // Row 20 lies below the requested row 12 and would have been unlocked had the call gone ahead.
    EXPECT_TRUE(locked(20, 1));
    EXPECT_EQ(infoText("C24"), QString());
    EXPECT_EQ(infoText("C26"), QString());
}

TEST_F(VoucherProtectionTest, TheWindowGuardsItsOptionsAndProtectsDownToTheChosenMonth) {
    int panelShown = 0;
    int panelHidden = 0;
    Form9906 window(session_,
                    {.showMainPanel = [&] { ++panelShown; }, .hideMainPanel = [&] { ++panelHidden; }});
    window.showWindow();
    EXPECT_GE(panelHidden, 1);
    EXPECT_TRUE(window.Option1->isChecked());
    // The vouchers run from March to April 2024, so the preset is March, the month before the
    // last.
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(window.Combo2->currentText(), QStringLiteral("3"));

    // Choosing removal on an unprotected sheet brings a message and puts the choice back on
    // Option1.
    window.Option3->setChecked(true);
    EXPECT_EQ(messages_.texts(), QStringList{NotProtectedMessage});
    EXPECT_TRUE(window.Option1->isChecked());

    messages_.clear();
    window.Text1->setText(QStringLiteral("0123"));
    window.Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList{PasswordRuleMessage});
    EXPECT_FALSE(vouchers().protection().isProtected());

    messages_.clear();
    window.Text1->setText(QStringLiteral("2468"));
    window.Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList{ProtectionDoneMessage});
    // After success the window turns to the removal option by itself and empties the password box,
    // so the next click needs the password typed again.
    EXPECT_TRUE(window.Option3->isChecked());
    EXPECT_EQ(window.Text1->text(), QString());
    EXPECT_EQ(window.Label10->text(), QStringLiteral("提示：当前保护区域至 15 行。 （至2024年3月份）"));
    EXPECT_EQ(infoText("C26"), QStringLiteral("15"));
    EXPECT_TRUE(locked(15, 1));
    EXPECT_FALSE(locked(16, 1));

    messages_.clear();
    // setFocus delivers a focus event just while the window is active, so the handler is also
    // called directly. The message may therefore come once or twice, and the first one is
    // compared.
    window.Text2->setFocus();
    window.Text2_GotFocus();
    EXPECT_TRUE(window.Option3->isChecked());
    EXPECT_EQ(messages_.texts().value(0), AlreadyProtectedMessage);

    window.close();
    EXPECT_EQ(panelShown, 1);
    // The second window shares nothing with the first but the session, so its option and status
    // line have to come from the workbook.
    Form9906 reopened(session_, {});
    reopened.showWindow();
    EXPECT_TRUE(reopened.Option3->isChecked());
    EXPECT_EQ(reopened.Label10->text(), QStringLiteral("提示：当前保护区域至 15 行。 （至2024年3月份）"));

    messages_.clear();
    reopened.Text1->setText(QStringLiteral("2468"));
    reopened.Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList{UnprotectionDoneMessage});
    EXPECT_TRUE(reopened.Option1->isChecked());
    EXPECT_EQ(reopened.Label10->text(), NoProtectionStatusText);
    EXPECT_FALSE(vouchers().protection().isProtected());
}

TEST_F(VoucherProtectionTest, TheTypedRowOptionChecksTheRowBeforeAnythingChanges) {
    Form9906 window(session_, {});
    window.showWindow();
    window.Option2->setChecked(true);
    window.Text2->setText(QStringLiteral("9"));
    window.Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList{RowOutOfRangeMessage});
    EXPECT_FALSE(vouchers().protection().isProtected());

    messages_.clear();
    // 20.5 is a half and goes to the even row 20. The password box is left blank, which protects
    // the sheet without a password.
    window.Text2->setText(QStringLiteral("20.5"));
    window.Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList{ProtectionDoneMessage});
    EXPECT_EQ(infoText("C26"), QStringLiteral("20"));
    EXPECT_FALSE(vouchers().protection().hasPassword());
}

}  // namespace
}  // namespace vouchers
