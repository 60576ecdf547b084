// The reports tab on the window: the voucher extent it measures, the buttons of the account set's
// standard, and the period selectors that set the shared period and draw it.

#include <QPushButton>
#include <map>

#include "app/panel/panel_colours.h"
#include "app/panel/panel_label.h"
#include "panel_fixture.h"

namespace lanhe {
namespace {

using panel_testing::dateCell;
using spreadsheet::CellValue;

namespace colours = panel_colours;

// Opens account sets with chosen vouchers and standards, clicks through the reports tab, and
// compares the window with the session. Label6_Click measures the voucher dates, sets
// session.reportPeriod to the last voucher's month, fills the year row and lays out the standard's
// buttons. The selector labels then change that same shared period and redraw themselves from it.
// Tests therefore check both the period and the drawn selection, since the two have to agree after
// every accepted, refused or borrowed change.
class ReportsTabTest : public panel_testing::PanelTest {
  protected:
    // The name has to belong to a PanelLabel on the panel, because the result of findChild is used
    // without a null check.
    std::int64_t colourOf(const QString& label) { return panel().findChild<PanelLabel*>(label)->backColor(); }

    // The selectors drawn selected, in the reset order: years, months, quarters.
    QStringList selectedLabels() {
        // The result follows the order of selectorLabels(), so expected lists name the year before
        // the month or quarter, as in Label48 and then Label16.
        QStringList selected;
        for (const QString& label : selectorLabels()) {
            if (colourOf(label) == colours::SelectedColour)
                selected << label;
        }
        return selected;
    }

    // The year row as text: each shown caption, "-" for a hidden label.
    QString yearRowText() {
        QStringList row;
        for (const QString& label : yearLabels()) {
            const auto* year = panel().findChild<PanelLabel*>(label);
            // isHidden() reads the label's own flag and so does not depend on the panel being on
            // screen. Captions are padded with blanks, as in "   2024", hence the trimming.
            row << (year->isHidden() ? QStringLiteral("-") : year->text().trimmed());
        }
        return row.join(' ');
    }
};

TEST_F(ReportsTabTest, OpeningResetsThePeriodToTheLastVouchersMonth) {
    openAccountSet(
        {.voucherDates = {{3, dateCell(2021, 1, 4)}, {4, dateCell(2022, 6, 1)}, {5, dateCell(2024, 3, 28)}}});
    // A stale period from another year and quarter shows that opening the tab overwrites whatever
    // was there before.
    session.reportPeriod = quarterPeriod(2020, 4);

    panel().Label6_Click();

    EXPECT_EQ(session.reportPeriod, monthPeriod(2024, 3));
    // The row covers every year from the first voucher to the last, so 2023 appears although none
    // of the vouchers falls in it.
    EXPECT_EQ(yearRowText(), "2021 2022 2023 2024");
    EXPECT_EQ(selectedLabels(), QStringList({"Label48", "Label16"}));
    EXPECT_EQ(panel().Label48->text(), "   2024");
    // The last voucher is in March 2024, so the quarters starting in April, July and October are
    // refused. A refusal gives one message and leaves both the period and the drawn selection
    // alone. Emitting clicked() also tests the connection from label to handler.
    for (int quarter = 2; quarter <= 4; ++quarter) {
        messages.clear();
        panel().findChild<PanelLabel*>(quarterLabel(quarter))->clicked();
        EXPECT_EQ(messages.texts(), QStringList{quarterRefusedMessage()}) << quarter;
        EXPECT_EQ(session.reportPeriod, monthPeriod(2024, 3));
        EXPECT_EQ(selectedLabels(), QStringList({"Label48", "Label16"}));
    }
    messages.clear();
    // The first quarter holds vouchers and is accepted. It replaces the month, so Label16 loses
    // its selection while the year stays selected.
    panel().Label44_Click();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(session.reportPeriod, quarterPeriod(2024, 1));
    EXPECT_EQ(selectedLabels(), QStringList({"Label48", "Label44"}));
}

TEST_F(ReportsTabTest, AnEmptyVoucherSheetReportsOnTheCurrentMonth) {
    // The only date stands in row 7, while the other tests' vouchers start in row 3. With row 3
    // empty the sheet counts as having no vouchers, so the last row is 0 and the 2020 date has no
    // influence on the period.
    openAccountSet({.voucherDates = {{7, dateCell(2020, 5, 1)}}});
    panel().Label6_Click();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(session.reportPeriod, monthPeriod(today.year(), today.month()));
    EXPECT_EQ(yearRowText(), QStringLiteral("%1 - - -").arg(today.year()));
    EXPECT_EQ(session.binding.voucherLastRow, 0);
}

TEST_F(ReportsTabTest, SelectorsChooseMonthsQuartersAndYearsAndDrawWhatTheyChose) {
    openAccountSet({.voucherDates = {{3, dateCell(2023, 2, 1)}, {4, dateCell(2024, 4, 30)}}});
    panel().Label6_Click();
    EXPECT_EQ(yearRowText(), "2023 2024 - -");

    panel().Label45_Click();  // the second quarter: April holds vouchers
    EXPECT_EQ(session.reportPeriod, quarterPeriod(2024, 2));
    // Changing the year replaces just the year part of the period: the second quarter of 2024
    // becomes the second quarter of 2023.
    panel().Label26_Click();  // an earlier year keeps the quarter
    EXPECT_EQ(session.reportPeriod, quarterPeriod(2023, 2));
    EXPECT_EQ(selectedLabels(), QStringList({"Label26", "Label45"}));

    messages.clear();
    panel().Label47_Click();  // every quarter of an earlier year is open
    EXPECT_TRUE(messages.messages().empty());
    panel().Label25_Click();  // a month clears the quarter, also one after the last voucher
    // Choosing a month drops the quarter but keeps the year picked before, so the period is
    // December 2023 and not 2024.
    EXPECT_EQ(session.reportPeriod, monthPeriod(2023, 12));
    EXPECT_EQ(selectedLabels(), QStringList({"Label26", "Label25"}));
    EXPECT_TRUE(messages.messages().empty());

    // Two years fit on the row: neither paging label moves it.
    panel().Label65_Click();
    panel().Label66_Click();
    EXPECT_EQ(yearRowText(), "2023 2024 - -");
    EXPECT_EQ(session.reportPeriod.reportYear, 2023);
}

TEST_F(ReportsTabTest, PagingLabelsWalkTheYearRowAndSelectItsLastYear) {
    openAccountSet({.voucherDates = {{3, dateCell(2015, 1, 1)}, {4, dateCell(2024, 8, 8)}}});
    panel().Label6_Click();
    panel().Label17_Click();
    // Ten years, 2015 to 2024, are paged in fours from the newest end: 2021 to 2024, then 2017 to
    // 2020, then the remaining 2015 and 2016.
    EXPECT_EQ(yearRowText(), "2021 2022 2023 2024");

    panel().Label65_Click();
    EXPECT_EQ(yearRowText(), "2017 2018 2019 2020");
    // Paging selects the last year shown, here 2020, and keeps April from the click on Label17.
    EXPECT_EQ(session.reportPeriod, monthPeriod(2020, 4));
    panel().Label65_Click();
    // A short page reached by paging back fills from the right, so its last year stays in Label48.
    // A row that holds all the years fills from the left instead, as in "2023 2024 - -".
    EXPECT_EQ(yearRowText(), "- - 2015 2016");
    EXPECT_EQ(selectedLabels(), QStringList({"Label48", "Label17"}));
    // No earlier years remain, so a further click leaves the row unchanged.
    panel().Label65_Click();
    EXPECT_EQ(yearRowText(), "- - 2015 2016");
    panel().Label66_Click();
    EXPECT_EQ(yearRowText(), "2017 2018 2019 2020");
    EXPECT_EQ(session.reportPeriod, monthPeriod(2020, 4));
}

TEST_F(ReportsTabTest, AVoucherDateThatIsNoDateIsReportedAndTheExtentKeptWhole) {
    spreadsheet::Workbook& workbook =
        openAccountSet({.voucherDates = {{3, dateCell(2023, 1, 1)}, {4, dateCell(2023, 9, 30)}}});
    // This is a copy, not a reference, so it still holds the old extent after the tab has measured
    // again.
    const BindingState before = session.binding;
    // Text in the date column cannot be read as a date, and the message has to name its row, 9.
    workbook.findSheet("凭证表")->cell(9, 1).setValue(CellValue::text("九月底"));

    panel().Label6_Click();

    // This has to stop the test on failure, because front() below needs at least one message.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.texts().front().contains("第 9 行")) << messages.texts().front().toStdString();
    // A failed measurement must not leave a half-updated extent: both row counts keep their
    // earlier values, and the period still comes from the last good date, 30 September 2023.
    EXPECT_EQ(session.binding.voucherUsedRows, before.voucherUsedRows);
    EXPECT_EQ(session.binding.voucherLastRow, before.voucherLastRow);
    EXPECT_EQ(session.reportPeriod, monthPeriod(2023, 9));
}

// An office notices the account set closed in it only when asked for the running spreadsheet, which offers
// to open it again: the tab asks before reading, so it measures the account set opened again.
TEST_F(ReportsTabTest, AnAccountSetClosedUnderTheProgramIsOpenedAgainBeforeTheTabMeasuresIt) {
    spreadsheet::Workbook& closed = openAccountSet({.voucherDates = {{3, dateCell(2023, 2, 1)}}});
    bool reopened = false;
    session.spreadsheetBackends.add({
        .name = QStringLiteral("office"),
        .running = [&]() -> spreadsheet::Application* {
            if (!reopened) {
                reopened = true;
                buildAccountSet({.voucherDates = {{3, dateCell(2023, 2, 1)}, {4, dateCell(2023, 11, 5)}}});
            }
            return &application;
        },
        .start = {},
    });
    closed.close(false);

    panel().Label6_Click();

    EXPECT_TRUE(reopened);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    // Only the address of the closed workbook is compared; nothing is read through the reference
    // after close().
    ASSERT_NE(session.binding.accountWorkbook, &closed);
    EXPECT_TRUE(session.binding.accountWorkbook->isOpen());
    // The first account set ended in February and the reopened one ends in November, so this month
    // proves that the new one was measured.
    EXPECT_EQ(session.reportPeriod, monthPeriod(2023, 11));
}

TEST_F(ReportsTabTest, TheTabFollowsTheStandardAndForgetsAnEarlierStandardsLayout) {
    // Cell C53 of the information sheet carries the code of the standard; 20 gives the layout with
    // single wide buttons.
    openAccountSet({.infoCells = {{"C53", CellValue::number(20)}}});
    panel().Label6_Click();
    EXPECT_FALSE(panel().Command4->isHidden());
    EXPECT_EQ(panel().Command4->text(), "行政事业单位制度");
    EXPECT_EQ(panel().Command4->geometry(), twipsRect(2000, 2540, 2580, 375));
    EXPECT_EQ(panel().Command15->geometry(), twipsRect(2000, 3540, 2580, 375));
    EXPECT_TRUE(panel().Command13->isHidden());
    EXPECT_EQ(panel().Label10->text(), "业务收支表");
    EXPECT_EQ(panel().Label11->text(), "报表  导出");

    // The workbook is re-initialised for the small-enterprise standard in the same run.
    session.binding.currentStandard = 0;
    // The standard is changed in the binding without opening the account set again, so this click
    // has to lay everything out afresh. Command4 shrinks from 2580 to 1335 twips, and Command15
    // also moves from 2000 to 3360.
    panel().Label6_Click();
    EXPECT_EQ(panel().Command4->text(), "新准则格式");
    EXPECT_EQ(panel().Command4->geometry(), twipsRect(2000, 2540, 1335, 375));
    EXPECT_EQ(panel().Command15->geometry(), twipsRect(3360, 3540, 1335, 375));
    EXPECT_FALSE(panel().Command17->isHidden());
    EXPECT_EQ(panel().Label10->text(), "利  润  表");
    EXPECT_EQ(panel().Label11->text(), "现金流量表");
}

TEST_F(ReportsTabTest, ThePanelShowsTheButtonsOfEachStandardAndOnlyThose) {
    struct Button {
        QString caption;
        int left;
    };
    using Buttons = std::map<QString, Button>;
    // These buttons belong to every standard and are merged into each case's own set below.
    const Buttons common = {{"Command2", {"科目余额表", 2000}},
                            {"Command8", {"科目汇总表", 3360}},
                            {"Command19", {"科目余额表02", 4720}}};
    const Buttons smallEnterprise = {
        {"Command4", {"新准则格式", 2000}},  {"Command9", {"原制度格式", 3360}},
        {"Command13", {"小企业准则", 4720}}, {"Command6", {"新准则格式", 2000}},
        {"Command10", {"原制度格式", 3360}}, {"Command14", {"小企业准则", 4720}},
        {"Command22", {"利润表04", 6080}},   {"Command1", {"小企业准则", 2000}},
        {"Command15", {"报表导出", 3360}},   {"Command17", {"财务指标表", 4720}}};
    struct Case {
        int code;
        Buttons buttons;
        QString label10;
        QString label11;
    };
    // Run in one panel, so each standard also shows that it forgets the one before.
    const Case cases[] = {
        {20,
         {{"Command4", {"行政事业单位制度", 2000}},
          {"Command6", {"行政事业单位制度", 2000}},
          {"Command15", {"报    表    导   出", 2000}}},
         "业务收支表",
         "报表  导出"},
        {0, smallEnterprise, "利  润  表", "现金流量表"},
        {10,
         {{"Command4", {"民非格式", 2000}},
          {"Command13", {"小企业准则", 3360}},
          {"Command6", {"民非格式1", 2000}},
          {"Command10", {"民非格式2", 3360}},
          {"Command14", {"小企业准则", 4720}},
          {"Command12", {"民非格式", 2000}},
          {"Command15", {"报表导出", 3360}}},
         "利  润  表",
         "现金流量表"},
        {30,
         {{"Command4", {"村集体制度", 2000}},
          {"Command9", {"原制度格式", 3360}},
          {"Command13", {"小企业准则", 4720}},
          {"Command6", {"村集体制度", 2000}},
          {"Command10", {"原制度格式", 3360}},
          {"Command14", {"小企业准则", 4720}},
          {"Command1", {"小企业准则", 2000}},
          {"Command15", {"报表导出", 3360}}},
         "利  润  表",
         "现金流量表"},
        {5, smallEnterprise, "利  润  表", "现金流量表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        openAccountSet(
            {.voucherDates = {{3, dateCell(2024, 5, 6)}}, .infoCells = {{"C53", CellValue::number(c.code)}}});
        panel().Label6_Click();
        Buttons expected = c.buttons;
        expected.insert(common.begin(), common.end());
        QStringList shownButtons;
        for (const QPushButton* button : panel().findChildren<QPushButton*>()) {
            // The vertical range picks out the rows of report buttons, so push buttons elsewhere
            // on the panel do not enter the comparison.
            if (shown(button) && button->y() >= ui::twips(2040) && button->y() <= ui::twips(3540))
                shownButtons << button->objectName();
        }
        // findChildren returns the buttons in child order while the map iterates by name, so both
        // lists need the same text order, in which Command10 comes before Command2.
        shownButtons.sort();
        QStringList expectedNames;
        for (const auto& entry : expected)
            expectedNames << entry.first;
        EXPECT_EQ(shownButtons, expectedNames);
        for (const auto& [name, button] : expected) {
            // Matching names alone would miss a caption or position left over from the previous
            // standard, so each expected button is checked for both.
            const auto* control = panel().findChild<QPushButton*>(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_EQ(control->text(), button.caption) << name.toStdString();
            EXPECT_EQ(control->x(), ui::twips(button.left)) << name.toStdString();
        }
        EXPECT_TRUE(shown(panel().Image3));
        EXPECT_EQ(panel().Label10->text(), c.label10);
        EXPECT_EQ(panel().Label11->text(), c.label11);
    }
}

TEST_F(ReportsTabTest, ABatchThatBorrowsThePeriodLeavesSelectorsAndPeriodAgreeing) {
    openAccountSet({.voucherDates = {{3, dateCell(2024, 1, 2)}, {4, dateCell(2024, 11, 3)}}});
    panel().Label6_Click();
    panel().Label46_Click();
    {
        // The guard borrows the shared period and puts it back when the inner block ends, which is
        // why the checks stand after the closing brace.
        ScopedReportPeriod batch(session.reportPeriod);
        for (int month = 1; month <= 3; ++month)
            batch.set(monthPeriod(2023, month));
    }
    EXPECT_EQ(session.reportPeriod, quarterPeriod(2024, 3));
    // The batch went through months of 2023, yet the labels still show the third quarter of 2024.
    // All vouchers are from 2024, so that year stands in the first place, Label26.
    EXPECT_EQ(selectedLabels(), QStringList({"Label26", "Label46"}));
}

}  // namespace
}  // namespace lanhe
