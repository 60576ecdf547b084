// The workbook upgrade from an old account set to a new file beside it, in both schemes: everything the
// user entered arrives cell for cell, the trial balance is the same, and the old file is untouched.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <limits>

#include "balances/account_set_blocks.h"
#include "balances/trial_balance.h"
#include "migration/account_filter_list.h"
#include "migration/upgrade_files.h"
#include "migration/workbook_upgrade.h"
#include "platform/spreadsheet/dates.h"
#include "platform/ui/message_box.h"
#include "upgrade_fixture.h"

namespace migration {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

// Tests the upgrade from its small parts up to the complete run. The first tests need no account
// set on disk: they check how template and new file are named, and how the account filter list is
// computed and written. WorkbookUpgradeTest then writes a server folder and an old workbook, calls
// runWorkbookUpgrade, and reopens both files to compare them. The last tests spoil the template in
// different ways and expect a refusal that leaves the old workbook open.
TEST(UpgradeFilesTest, TemplateFollowsTheExtensionInAnyLetterCase) {
    struct Case {
        UpgradeScheme scheme;
        const char16_t* name;
        const QString& expected;
    };
    const Case cases[] = {
        {UpgradeScheme::Default, u"账套.xlsm", MacroTemplateFileName},
        {UpgradeScheme::Default, u"账套.XLSM", MacroTemplateFileName},
        {UpgradeScheme::Default, u"账套.xlsx", MacroTemplateFileName},
        {UpgradeScheme::Default, u"账套.Xlsb", MacroTemplateFileName},
        {UpgradeScheme::Default, u"账套.xls", LegacyTemplateFileName},
        {UpgradeScheme::Default, u"账套.xlsm.xls", LegacyTemplateFileName},
        {UpgradeScheme::Fallback, u"账套.XLSM", MacroTemplateFileName},
        {UpgradeScheme::Fallback, u"账套.xlsx", LegacyTemplateFileName},
    };
    for (const Case& each : cases)
        EXPECT_EQ(upgradeTemplateFileName(each.scheme, QString::fromUtf16(each.name)), each.expected)
            << QString::fromUtf16(each.name).toStdString();
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The set keeps its own name; an earlier upgrade's time gives way to this one's.
    EXPECT_EQ(upgradedFileName(QStringLiteral("示例账套.xlsm"), MacroTemplateFileName, at),
              QStringLiteral("示例账套_升级20260304050607.xlsm"));
    EXPECT_EQ(upgradedFileName(QStringLiteral("东风.商贸.xls"), LegacyTemplateFileName, at),
              QStringLiteral("东风.商贸_升级20260304050607.xls"));
    EXPECT_EQ(upgradedFileName(QStringLiteral("示例账套_升级20250101080000.xlsm"), MacroTemplateFileName, at),
              QStringLiteral("示例账套_升级20260304050607.xlsm"));
    EXPECT_EQ(serverFileAddress(QStringLiteral("file:///t"), QStringLiteral("a.xls")),
              QStringLiteral("file:///t/a.xls"));
    EXPECT_EQ(serverFileAddress(QStringLiteral("file:///t/"), QStringLiteral("a.xls")),
              QStringLiteral("file:///t/a.xls"));
}

// Columns A to C of the chart from its first data row (row 3) down, with an empty row after the last.
CellBlock chartBlock(std::initializer_list<std::tuple<double, double, const char16_t*>> rows) {
    // The block has one row more than there are accounts and that row is never filled: eight
    // accounts give nine rows, the ninth empty. Block indices start at 1.
    CellBlock block(static_cast<int>(rows.size()) + 1, 3);
    int row = 1;
    for (const auto& [code, level, name] : rows) {
        block.at(row, 1) = CellValue::number(code);
        block.at(row, 2) = CellValue::number(level);
        block.at(row, 3) = CellValue::text(QString::fromUtf16(name));
        ++row;
    }
    return block;
}

// Each level keeps the last name seen at it, and a full name joins the remembered names from level
// 1 down to the account's own. Names at deeper levels are not forgotten when a higher one changes,
// so the order of the rows matters.
TEST(AccountFilterListTest, FullNamesFollowTheRememberedLevels) {
    const CellBlock chart = chartBlock({{1002, 1, u"银行存款"},
                                        {100201, 2, u"工商银行"},
                                        {10020101, 3, u"美元户"},
                                        {1122, 1, u"应收账款"},
                                        {112201010, 3, u"甲"},
                                        {99, 7, u"七级"},
                                        {112202, 2, u"乙"},
                                        {11220201, 5, u"五级"}});
    const CellBlock rows = accountFilterRows(chart, 6);
    // The count is asserted because the checks below index up to row 8. The level-7 account is
    // included in it: it yields an empty row, not a missing one.
    ASSERT_EQ(rows.rows(), 8);
    EXPECT_EQ(rows.at(1, 3).toText(), QStringLiteral("银行存款"));
    EXPECT_EQ(rows.at(1, 4).toText(), QStringLiteral("1002\t银行存款"));
    EXPECT_EQ(rows.at(3, 3).toText(), QStringLiteral("银行存款-工商银行-美元户"));
    // A level-3 account straight under a level-1 one takes the last level-2 name seen.
    EXPECT_EQ(rows.at(5, 3).toText(), QStringLiteral("应收账款-工商银行-甲"));
    EXPECT_TRUE(rows.at(6, 1).isEmpty());  // level 7: an empty row keeps the list aligned
    EXPECT_EQ(rows.at(7, 3).toText(), QStringLiteral("应收账款-乙"));
    // Level 1 was last set by 1122, level 2 by 112202 and level 3 by 112201010, which came before
    // that level-2 row. Level 4 is empty, hence the two hyphens in a row.
    EXPECT_EQ(rows.at(8, 3).toText(), QStringLiteral("应收账款-乙-甲--五级"));
    // No level-4 account was seen: its part stays empty. The fallback scheme lists levels 1 to 4 only.
    EXPECT_TRUE(accountFilterRows(chart, 4).at(8, 1).isEmpty());
}

TEST(AccountFilterListTest, RebuildClearsTheLongerOldListAndKeepsRowOne) {
    embedded::EmbeddedApplication application;
    Workbook& book = *application.addWorkbook();
    Worksheet& chart = *book.sheet(1);
    // The sheets are found by their catalogue names, so this bare workbook needs only the chart
    // and the list.
    chart.setName(workbook::ChartSheet.toString());
    Worksheet& list = *book.addSheet(workbook::AccountFilterSheet.toString());
    list.range(QStringLiteral("A1")).setValue(QStringLiteral("代码"));
    // The old list fills rows 2 to 401, 400 rows against the 250 accounts to come, so a rebuild
    // that merely overwrote would leave 150 old rows behind.
    list.range(RangeAddress{2, 1, 401, 4}).setValue(QStringLiteral("旧"));
    CellBlock accounts(250, 3);
    for (int row = 1; row <= 250; ++row) {
        accounts.at(row, 1) = CellValue::number(1000 + row);
        accounts.at(row, 2) = CellValue::number(1);
        accounts.at(row, 3) = CellValue::text(QStringLiteral("科目%1").arg(row));
    }
    // Chart data starts at row 3, so 250 accounts end at row 252. The list starts at row 2 and
    // ends at row 251, where account 1250 must stand.
    chart.range(RangeAddress{3, 1, 252, 3}).setValues(accounts);
    // The largest int as level limit means that no account is left out for its level.
    BuildAccountFilterList(book, std::numeric_limits<int>::max());
    EXPECT_EQ(list.range(QStringLiteral("A1")).value().asText(), QStringLiteral("代码"));
    EXPECT_EQ(list.range(QStringLiteral("A251")).value(), CellValue::number(1250));
    EXPECT_EQ(list.range(QStringLiteral("D251")).value().asText(), QStringLiteral("1250\t科目250"));
    // Rows 252 to 401 of the old list must be gone, not just unused.
    EXPECT_EQ(list.lastUsedRow(), 251);
}

// Compares the same area of both sheets by value, so a formula replaced by its result would pass
// here and needs a check of its own. Every differing cell is reported under its sheet address: for
// an area starting at A3, block row 2 and column 1 are shown as A4.
void expectSameValues(Worksheet& oldSheet, Worksheet& newSheet, const RangeAddress& area) {
    const CellBlock before = oldSheet.range(area).values();
    const CellBlock after = newSheet.range(area).values();
    for (int row = 1; row <= before.rows(); ++row)
        for (int column = 1; column <= before.columns(); ++column)
            EXPECT_EQ(before.at(row, column), after.at(row, column))
                << oldSheet.name().toStdString() << '!'
                << spreadsheet::columnLetters(area.firstColumn + column - 1).toStdString()
                << area.firstRow + row - 1 << ": " << before.at(row, column).asText().toStdString() << " / "
                << after.at(row, column).asText().toStdString();
}

// Turns the trial balance into one line of text per account, so that two workbooks compare with a
// single string equality and a failure shows the differing rows. The checks are EXPECT because
// googletest's ASSERT macros cannot be used in a function that returns a value.
std::string trialBalanceText(Workbook& workbook, int year) {
    const auto blocks = balances::readAccountSetBlocks(workbook, false);
    EXPECT_TRUE(blocks);
    const auto result = balances::ComputeTrialBalance(*blocks, balances::readBalanceInfoSettings(workbook),
                                                      lanhe::ReportPeriod{year, 12, 12, 0}, {});
    EXPECT_TRUE(result);
    std::string text;
    // The closing figure is the debit if there is one, otherwise the credit, otherwise a default
    // Decimal, so each row has the same number of fields.
    for (const balances::TrialBalanceRow& row : result->rows)
        text += row.name.toStdString() + ' ' + row.openingDebit.toString() + ' ' +
                row.openingCredit.toString() + ' ' + row.yearDebit.toString() + ' ' +
                row.yearCredit.toString() + ' ' +
                row.closingDebit.value_or(row.closingCredit.value_or(numeric::Decimal())).toString() + '\n';
    return text;
}

// Serves both the parameterised test and the plain TEST_F tests below. Those name their scheme
// themselves and must not call GetParam(), which googletest allows only inside a TEST_P.
class WorkbookUpgradeTest : public ::testing::TestWithParam<UpgradeScheme> {
  protected:
    WorkbookUpgradeTest() : sink_(messages) {}

    // The time is fixed so that the new file's name is known beforehand: 2026-12-17 19:53:01
    // becomes 20261217195301 in newPath(). The two must be changed together.
    UpgradeSettings settings() const {
        return {.templateServerAddress = files.serverAddress(),
                .helpServerAddress = files.serverAddress(),
                .fixedAssetPassword = testing::Password,
                .now = QDateTime(QDate(2026, 12, 17), QTime(19, 53, 1))};
    }
    QString newPath() const {
        return QDir(files.booksFolder).filePath(QStringLiteral("旧账套_升级20261217195301.xlsm"));
    }

    embedded::EmbeddedApplication application;
    testing::OldAccountSetFiles files;
    ui::RecordingMessages messages;

  private:
    ui::ScopedMessageSink sink_;
};

TEST_P(WorkbookUpgradeTest, NewFileHoldsTheOldDataCellForCell) {
    const UpgradeScheme scheme = GetParam();
    const bool fallback = scheme == UpgradeScheme::Fallback;
    files.write(application);
    // Read before the workbook is opened, so that the later comparison covers the whole run, the
    // opening included.
    const QByteArray oldBytes = testing::fileBytes(files.oldPath);
    Workbook* old = application.open(files.oldPath);
    // Alerts are switched on here so that the check after the run can tell whether the upgrade
    // left them on.
    application.setDisplayAlerts(true);
    std::vector<int> line;
    const UpgradeOutcome outcome = runWorkbookUpgrade(
        application, *old, scheme, settings(), {.lineEnd = [&](int x) { line.push_back(x); }, .caption = {}});

    ASSERT_TRUE(outcome.completed) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(outcome.newFilePath, newPath());
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(messages.texts().back().startsWith(
        upgradeCompletedMessage(QStringLiteral("旧账套_升级20261217195301.xlsm"))))
        << messages.texts().join(u'\n').toStdString();
    // The run closes the old workbook as well as the new one, so old must not be used from here
    // on. Both files are opened again below, which also means that the saved contents are
    // compared.
    EXPECT_EQ(application.workbookCount(), 0);
    EXPECT_TRUE(application.displayAlerts());
    EXPECT_EQ(line.back(), 8040);
    // The progress line may pause but never move back, and it ends at 8040.
    EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
    EXPECT_EQ(testing::fileBytes(files.oldPath), oldBytes);  // byte for byte

    Workbook& before = *application.open(files.oldPath);
    Workbook& after = *application.open(newPath());
    // The return type is spelled out because a lambda cannot deduce one from a braced list. The
    // pair holds references, so the names bound to it below are the sheets themselves.
    const auto both = [&](QStringView name) -> std::pair<Worksheet&, Worksheet&> {
        return {before.sheetNamed(name.toString()), after.sheetNamed(name.toString())};
    };

    auto [oldVouchers, newVouchers] = both(workbook::VoucherSheet);
    const int voucherLast = oldVouchers.lastUsedRow(1);
    ASSERT_GT(voucherLast, 26);  // rows were inserted into the template's voucher table
    // The area runs one row past the last voucher, so a stray line after the end would show. It
    // also takes in P4, the text 007 that looks like a number.
    expectSameValues(oldVouchers, newVouchers, {3, 1, voucherLast + 1, 18});
    // The heading in A1 is built from the unit name that the fixture wrote to C3 of the old info
    // sheet.
    EXPECT_EQ(newVouchers.range(QStringLiteral("A1")).value().asText(),
              QStringLiteral(" 核算单位： 旧单位有限公司"));
    // The old cell shows two decimals, so a copy of the displayed text would arrive as 1234.57.
    EXPECT_EQ(newVouchers.range(QStringLiteral("R3")).value(), CellValue::number(1234.5678));
    EXPECT_TRUE(newVouchers.range(QStringLiteral("A3")).value().isDate());

    auto [oldChart, newChart] = both(workbook::ChartSheet);
    const int chartLast = oldChart.lastUsedRow(1);
    // Column 29 is AC, so the area includes the older layout's entries in AB5 and AC6.
    expectSameValues(oldChart, newChart, {3, 1, chartLast, 29});
    EXPECT_TRUE(newChart.range(RangeAddress{chartLast + 1, 1, chartLast + 1, 1}).value().isEmpty());
    EXPECT_EQ(newChart.range(QStringLiteral("AB5")).value(), CellValue::number(7));

    auto [oldInfo, newInfo] = both(workbook::InfoSheet);
    // The fallback scheme is held to C3:C70 only. The default scheme must bring C3:C99 and
    // C101:C152 but leave out C100, which the fixture filled for this purpose.
    expectSameValues(oldInfo, newInfo, {3, 3, fallback ? 70 : 99, 3});
    if (!fallback) {
        expectSameValues(oldInfo, newInfo, {101, 3, 152, 3});
        EXPECT_TRUE(newInfo.range(QStringLiteral("C100")).value().isEmpty());
    }

    auto [oldAssets, newAssets] = both(workbook::FixedAssetSheet);
    // The old register was cut until its total stood in row 40, so the new one must shrink from
    // the template's length to match.
    EXPECT_EQ(newAssets.range(QStringLiteral("B40")).value().asText(), QStringLiteral("合计"));
    // Columns 14 to 18 are left out of the comparison: they hold the register's formulas, while
    // the entries lie on either side of them.
    expectSameValues(oldAssets, newAssets, {4, 1, 39, 13});
    expectSameValues(oldAssets, newAssets, {4, 19, 39, 24});
    EXPECT_TRUE(newAssets.protection().isProtected());
    // Unprotecting with the configured password shows that the sheet was locked again with that
    // one and not another.
    EXPECT_NO_THROW(newAssets.protection().unprotect(testing::Password));

    auto [oldItems, newItems] = both(workbook::AuxItemSheet);
    // Items fill rows 3 to 12 and the fixture cleared what follows, so rows 13 to 50 check that
    // blanks arrive as blanks.
    expectSameValues(oldItems, newItems, {3, 1, 50, 4});
    auto [oldOpenings, newOpenings] = both(workbook::AuxOpeningSheet);
    expectSameValues(oldOpenings, newOpenings, {1, 1, 3, 9});

    if (!fallback) {
        auto [oldMemo, newMemo] = both(workbook::MemoSheet);
        expectSameValues(oldMemo, newMemo, {1, 1, 10, 6});
        auto [oldAllocation, newAllocation] = both(workbook::ExpenseAllocationSheet);
        expectSameValues(oldAllocation, newAllocation, {4, 1, 10, 18});
        // F4 is 1200.5 * 4 = 4802, so R4 shows about 400.17. Equal values alone would not reveal
        // that the formula had been replaced by that number.
        EXPECT_EQ(newAllocation.range(QStringLiteral("R4")).formula(), QStringLiteral("=F4/12"));
    }

    // The year comes from the first voucher's date, so the balance is computed for a period in
    // which the sample has entries.
    const int year =
        spreadsheet::dateFromSerial(oldVouchers.range(QStringLiteral("A3")).value().toNumber()).year();
    EXPECT_EQ(trialBalanceText(after, year), trialBalanceText(before, year));
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, WorkbookUpgradeTest,
                         ::testing::Values(UpgradeScheme::Default, UpgradeScheme::Fallback),
                         [](const auto& info) {
                             // googletest appends this name to the test's, and it must be unique
                             // and free of spaces and punctuation.
                             return info.param == UpgradeScheme::Default ? std::string("Default")
                                                                         : std::string("Fallback");
                         });

TEST_F(WorkbookUpgradeTest, StopsWithTheMessageWhenTheTemplateCannotBeFetched) {
    files.write(application);
    // The digest list still names the template, so the only thing wrong is the absent file.
    QFile::remove(QDir(files.serverFolder).filePath(MacroTemplateFileName));
    Workbook* old = application.open(files.oldPath);
    QStringList captions;
    const UpgradeOutcome outcome =
        runWorkbookUpgrade(application, *old, UpgradeScheme::Default, settings(),
                           {.lineEnd = {}, .caption = [&](const QString& c) { captions << c; }});
    EXPECT_FALSE(outcome.completed);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(
        QStringLiteral("提示：模板文件夹中没有所需的模板文件，升级未进行。")));
    // The last caption must be empty, so that no progress text is left standing after the failure.
    EXPECT_TRUE(captions.back().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(newPath()));
    EXPECT_TRUE(old->isOpen());
}

// The upgrade takes only our own template, as a new account set does: a served file that is not what the
// digest list says, or one the list does not name, is refused before anything lands beside the old workbook.
TEST_F(WorkbookUpgradeTest, RefusesATemplateItsDigestDoesNotVouchFor) {
    files.write(application);
    const QString served = QDir(files.serverFolder).filePath(MacroTemplateFileName);
    const QString list = QDir(files.serverFolder).filePath(QStringLiteral("SHA256SUMS"));
    QFile file(served);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("tampered");
    // The file has to be closed so that the added bytes are on disk before the upgrade reads it.
    file.close();
    // The folder's listing is kept for the end of the test, where it must be the same after both
    // refused attempts.
    const QStringList before = QDir(files.booksFolder).entryList(QDir::Files);
    Workbook* old = application.open(files.oldPath);
    EXPECT_FALSE(runWorkbookUpgrade(application, *old, UpgradeScheme::Default, settings()).completed);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(
        messages.texts().front().startsWith(QStringLiteral("提示：下载的文件与本软件的模板不符，已丢弃，")))
        << messages.texts().front().toStdString();

    messages.clear();
    QFile::remove(list);
    // The old file is an .xlsm, for which both schemes take the same template, so only the missing
    // list accounts for the different message. The refused first run left old open, so it can be
    // used again.
    EXPECT_FALSE(runWorkbookUpgrade(application, *old, UpgradeScheme::Fallback, settings()).completed);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(
        messages.texts().front().startsWith(QStringLiteral("提示：无法核对模板文件是否完整可靠，未下载，")));
    EXPECT_EQ(QDir(files.booksFolder).entryList(QDir::Files), before);
    EXPECT_TRUE(old->isOpen());
}

TEST_F(WorkbookUpgradeTest, RefusesATemplateThatAlreadyHoldsVouchers) {
    files.write(application);
    // The "template" on the server is an account set with vouchers.
    const QString served = QDir(files.serverFolder).filePath(MacroTemplateFileName);
    // QFile::copy does not overwrite an existing file, so the real template has to go first.
    QFile::remove(served);
    QFile::copy(files.oldPath, served);
    // The digests are computed again for the swapped file. With the former list the upgrade would
    // stop at the digest check and never reach the one for vouchers.
    files.listDigests();
    const QByteArray oldBytes = testing::fileBytes(files.oldPath);
    Workbook* old = application.open(files.oldPath);
    application.setDisplayAlerts(true);
    const UpgradeOutcome outcome = runWorkbookUpgrade(application, *old, UpgradeScheme::Default, settings());
    EXPECT_FALSE(outcome.completed);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().front(), TargetHasVouchersMessage);
    EXPECT_FALSE(messages.texts().back().isEmpty());  // the text the new A3 shows
    EXPECT_TRUE(application.displayAlerts());
    EXPECT_TRUE(old->isOpen());
    // The refusal must leave the old workbook unmodified in memory too, not only on disk.
    EXPECT_FALSE(old->hasUnsavedChanges());
    old->close(false);
    EXPECT_EQ(testing::fileBytes(files.oldPath), oldBytes);
}

}  // namespace
}  // namespace migration
