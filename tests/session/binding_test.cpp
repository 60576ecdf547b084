// Binding to the running spreadsheet: the voucher extent, the settings it reads, and the binding that
// stays whole when the active workbook is no account set or holds data that cannot be read.

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "session/binding.h"
#include "support/account_set_builder.h"
#include "workbook/voucher_date.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;
using testing::AccountSetLayout;
using testing::addAccountSet;
using testing::dateCell;

const QDate kToday(2025, 6, 18);

class BindingTest : public ::testing::Test {
  protected:
    BindingTest() { testing::registerSpreadsheet(session, application); }

    AttachResult attach() { return AttachWorkbook(session, kToday); }

    embedded::EmbeddedApplication application;
    Session session;
};

struct ExtentCase {
    const char* name;
    AccountSetLayout layout;
    int voucherUsedRows;
    int lastDatedRow;
    int voucherLastRow;
    int firstVoucherYear;
    int lastVoucherYear;
    int lastVoucherMonth;
};

AccountSetLayout vouchersWithMarkers() {
    AccountSetLayout layout;
    layout.dates[3] = dateCell(2023, 12, 31);
    for (int row = 4; row < 120; ++row)
        layout.dates[row] = dateCell(2024, 1 + (row % 11), 1);
    layout.dates[120] = dateCell(2024, 11, 30);
    layout.voucherCells[QStringLiteral("U500")] = CellValue::number(1);
    return layout;
}

std::vector<ExtentCase> extentCases() {
    std::vector<ExtentCase> cases;
    cases.push_back({"title and header only", {}, 2, 2, 0, 2025, 2025, 6});
    cases.push_back({"vouchers to row 120, format markers to row 500", vouchersWithMarkers(), 500, 120, 120,
                     2023, 2024, 11});
    {
        AccountSetLayout layout;
        layout.dates[7] = dateCell(2024, 3, 1);
        cases.push_back({"A3 empty but A7 dated", layout, 7, 7, 0, 2025, 2025, 6});
    }
    {
        AccountSetLayout layout;
        layout.dates[3] = CellValue::text(QStringLiteral("2023-02-01"));
        layout.dates[5] = CellValue::text(QStringLiteral("2024年3月15日"));
        cases.push_back({"dates written as text", layout, 5, 5, 5, 2023, 2024, 3});
    }
    {
        AccountSetLayout layout;
        layout.dates[3] = CellValue::number(*spreadsheet::serialFromDate(QDate(2024, 7, 1)));
        cases.push_back({"a serial without a date format", layout, 3, 3, 3, 2024, 2024, 7});
    }
    {
        AccountSetLayout layout;
        layout.dates[3] = dateCell(2024, 1, 2);
        layout.dates[4] = dateCell(2024, 2, 3);
        layout.voucherCells[QStringLiteral("C10")] = CellValue::text(QStringLiteral("备注"));
        cases.push_back({"content below the last date in another column", layout, 10, 4, 4, 2024, 2024, 2});
    }
    return cases;
}

TEST_F(BindingTest, MeasuresTheVoucherExtent) {
    for (const ExtentCase& extentCase : extentCases()) {
        SCOPED_TRACE(extentCase.name);
        spreadsheet::Workbook& workbook = addAccountSet(application, extentCase.layout);
        ASSERT_TRUE(attach().bound());
        const BindingState& binding = session.binding;
        EXPECT_EQ(binding.accountWorkbook, &workbook);
        EXPECT_EQ(binding.voucherUsedRows, extentCase.voucherUsedRows);
        EXPECT_EQ(binding.lastDatedRow, extentCase.lastDatedRow);
        EXPECT_EQ(binding.voucherLastRow, extentCase.voucherLastRow);
        EXPECT_EQ(binding.firstVoucherYear, extentCase.firstVoucherYear);
        EXPECT_EQ(binding.lastVoucherYear, extentCase.lastVoucherYear);
        EXPECT_EQ(binding.lastVoucherMonth, extentCase.lastVoucherMonth);
    }
}

TEST_F(BindingTest, ReadsUnitNameAndStandardCode) {
    struct Case {
        CellValue unitName;
        CellValue standard;
        QString expectedName;
        int expectedStandard;
    };
    const std::vector<Case> cases = {
        {CellValue::text(QStringLiteral("澜禾商贸有限公司")), CellValue(), QStringLiteral("澜禾商贸有限公司"),
         0},
        {CellValue(), CellValue::number(10), QString(), 10},
        {CellValue::number(123), CellValue::text(QStringLiteral("20")), QStringLiteral("123"), 20},
        // Any other code is kept as the cell holds it; readers map it to the small-enterprise standard.
        {CellValue(), CellValue::number(15), QString(), 15},
        {CellValue(), CellValue::number(10.5), QString(), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard.asText().toStdString());
        AccountSetLayout layout;
        layout.infoCells[QStringLiteral("C3")] = c.unitName;
        layout.infoCells[QStringLiteral("C53")] = c.standard;
        addAccountSet(application, layout);
        ASSERT_TRUE(attach().bound());
        EXPECT_EQ(session.binding.currentUnitName, c.expectedName);
        EXPECT_EQ(session.binding.currentStandard, c.expectedStandard);
    }
}

TEST_F(BindingTest, TakesSelectionActiveSheetAndSwitchesDisplayedPrecisionOff) {
    spreadsheet::Workbook& workbook = addAccountSet(application, {});
    workbook.setPrecisionAsDisplayed(true);
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(QStringLiteral("凭证表"));
    vouchers.range(QStringLiteral("D5:D9")).select();

    ASSERT_TRUE(attach().bound());
    EXPECT_EQ(session.binding.spreadsheetApp, &application);
    EXPECT_EQ(session.binding.attachActiveSheet, &vouchers);
    EXPECT_EQ(session.binding.selectionFirstRow, 5);
    EXPECT_EQ(session.binding.selectionLastRow, 9);
    EXPECT_EQ(session.binding.selectionColumn, 4);
    EXPECT_FALSE(workbook.precisionAsDisplayed());
}

// Binding state as a comparable tuple, to show that a failed binding changed nothing at all.
auto snapshot(const BindingState& b) {
    return std::make_tuple(b.spreadsheetApp, b.accountWorkbook, b.attachActiveSheet, b.selectionFirstRow,
                           b.selectionLastRow, b.selectionColumn, b.voucherUsedRows, b.lastDatedRow,
                           b.voucherLastRow, b.firstVoucherYear, b.lastVoucherYear, b.lastVoucherMonth,
                           b.currentUnitName, b.currentStandard);
}

TEST_F(BindingTest, WorkbookWithoutBothAccountSheetsKeepsThePreviousBinding) {
    AccountSetLayout good;
    good.dates[3] = dateCell(2024, 5, 6);
    good.infoCells[QStringLiteral("C3")] = CellValue::text(QStringLiteral("原单位"));
    spreadsheet::Workbook& bound = addAccountSet(application, good);
    ASSERT_TRUE(attach().bound());
    const auto before = snapshot(session.binding);

    AccountSetLayout noInfo;
    noInfo.withInfoSheet = false;
    AccountSetLayout noVouchers;
    noVouchers.withVoucherSheet = false;
    for (const AccountSetLayout& layout : {noInfo, noVouchers}) {
        spreadsheet::Workbook& other = addAccountSet(application, layout);
        ASSERT_EQ(application.activeWorkbook(), &other);
        const AttachResult result = attach();
        EXPECT_EQ(result.failure, AttachFailure::NotAnAccountSet);
        EXPECT_EQ(result.message, MissingWorkbookMessage);
        EXPECT_EQ(snapshot(session.binding), before);
    }
    EXPECT_EQ(session.binding.accountWorkbook, &bound);
}

TEST_F(BindingTest, VoucherSheetNameMustMatchExactly) {
    spreadsheet::Workbook& workbook = addAccountSet(application, {});
    workbook.sheetNamed(QStringLiteral("凭证表")).setName(QStringLiteral("凭证表 "));
    EXPECT_FALSE(isAccountSetWorkbook(workbook));
    EXPECT_EQ(attach().failure, AttachFailure::NotAnAccountSet);
    EXPECT_EQ(session.binding.accountWorkbook, nullptr);
}

TEST_F(BindingTest, UnreadableDataNamesTheCellAndLeavesNoHalfRefreshedState) {
    AccountSetLayout good;
    good.dates[3] = dateCell(2024, 5, 6);
    addAccountSet(application, good);
    ASSERT_TRUE(attach().bound());
    const auto before = snapshot(session.binding);

    struct Case {
        const char* name;
        AccountSetLayout layout;
        QStringList expectedInMessage;
    };
    std::vector<Case> cases;
    {
        AccountSetLayout layout;
        layout.dates[3] = dateCell(2024, 1, 1);
        layout.dates[9] = CellValue::text(QStringLiteral("月末"));
        cases.push_back(
            {"last dated row holds text", layout, {QStringLiteral("第 9 行"), QStringLiteral("月末")}});
    }
    {
        AccountSetLayout layout;
        layout.dates[3] = CellValue::text(QStringLiteral("期初"));
        layout.dates[4] = dateCell(2024, 1, 1);
        cases.push_back({"A3 holds text", layout, {QStringLiteral("第 3 行"), QStringLiteral("期初")}});
    }
    {
        AccountSetLayout layout;
        layout.infoCells[QStringLiteral("C53")] = CellValue::text(QStringLiteral("小企业"));
        cases.push_back({"C53 holds a name", layout, {QStringLiteral("C53"), QStringLiteral("小企业")}});
    }
    {
        AccountSetLayout layout;
        layout.infoCells[QStringLiteral("C53")] = CellValue::number(40000);
        cases.push_back(
            {"C53 beyond the 16-bit range", layout, {QStringLiteral("C53"), QStringLiteral("40000")}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addAccountSet(application, c.layout);
        const AttachResult result = attach();
        EXPECT_EQ(result.failure, AttachFailure::UnreadableData);
        for (const QString& part : c.expectedInMessage)
            EXPECT_TRUE(result.message.contains(part)) << result.message.toStdString();
        EXPECT_EQ(snapshot(session.binding), before);
    }
}

TEST_F(BindingTest, EmptyVoucherSheetFails) {
    spreadsheet::Workbook& workbook = addAccountSet(application, {});
    workbook.sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("A1:B2")).clearContents();
    const AttachResult result = attach();
    EXPECT_EQ(result.failure, AttachFailure::UnreadableData);
    EXPECT_TRUE(result.message.contains(QStringLiteral("凭证表")));
}

TEST_F(BindingTest, NoSpreadsheetRunningLeavesTheStateEmpty) {
    const AttachResult result = attach();
    EXPECT_EQ(result.failure, AttachFailure::NoSpreadsheet);
    EXPECT_EQ(session.binding.spreadsheetApp, nullptr);
    EXPECT_EQ(session.binding.accountWorkbook, nullptr);
}

TEST_F(BindingTest, ClosedWorkbookKeepsThePreviousBindingAndFails) {
    spreadsheet::Workbook& workbook = addAccountSet(application, {});
    ASSERT_TRUE(attach().bound());
    const auto before = snapshot(session.binding);
    workbook.close(false);
    EXPECT_FALSE(attach().bound());
    EXPECT_EQ(snapshot(session.binding), before);
}

TEST_F(BindingTest, BindsTheFirstBackendThatHasASpreadsheetRunning) {
    embedded::EmbeddedApplication second;
    testing::registerSpreadsheet(session, second);
    spreadsheet::Workbook& inSecond = addAccountSet(second, {});
    ASSERT_TRUE(attach().bound());
    EXPECT_EQ(session.binding.spreadsheetApp, &second);
    EXPECT_EQ(session.binding.accountWorkbook, &inSecond);

    spreadsheet::Workbook& inFirst = addAccountSet(application, {});
    ASSERT_TRUE(attach().bound());
    EXPECT_EQ(session.binding.spreadsheetApp, &application);
    EXPECT_EQ(session.binding.accountWorkbook, &inFirst);
}

TEST_F(BindingTest, NeverClosesAnotherWorkbook) {
    application.addWorkbook();
    addAccountSet(application, {});
    ASSERT_TRUE(attach().bound());
    EXPECT_EQ(application.workbookCount(), 2);
}

TEST(VoucherDateTest, ReadsDatesAsTheSpreadsheetWould) {
    struct Case {
        CellValue cell;
        std::optional<VoucherMonth> expected;
    };
    const std::vector<Case> cases = {
        {dateCell(2024, 3, 15), VoucherMonth{2024, 3}},
        {CellValue::text(QStringLiteral("2024-03-15")), VoucherMonth{2024, 3}},
        {CellValue::text(QStringLiteral("2024/3/5")), VoucherMonth{2024, 3}},
        {CellValue::text(QStringLiteral(" 2024年12月1日 ")), VoucherMonth{2024, 12}},
        {CellValue::text(QStringLiteral("2024-3-15 10:30")), VoucherMonth{2024, 3}},
        {CellValue::text(QStringLiteral("2024-02-30")), std::nullopt},
        {CellValue::text(QStringLiteral("三月")), std::nullopt},
        {CellValue::boolean(true), std::nullopt},
        {CellValue::error(spreadsheet::CellError::NA), std::nullopt},
        {CellValue(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.asText().toStdString());
        EXPECT_EQ(voucherMonth(c.cell), c.expected);
    }
}

}  // namespace
}  // namespace lanhe
