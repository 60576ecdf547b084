// The report export window and the indicator window: their defaults, the existence test of the boxes, the
// refusals before anything runs, the guard-process refusal only where that process runs, and a batch
// from the window that leaves its file beside the account set and hands back to the panel.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include "export_fixture.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/dates.h"
#include "platform/ui/message_box.h"
#include "statements/balance_sheet_fill.h"
#include "statements/financial_indicator_table.h"
#include "statements/report_export_plan.h"
#include "statements/windows/financial_indicators_form9082.h"
#include "statements/windows/report_export_form9080.h"
#include "templates/data/sample_account_set.h"

namespace statements {
namespace {

constexpr int Year = templates::SampleYear;

// Puts the books out by a cent from `month` on: the first voucher line of that month debits 0.01 more.
void unbalanceFrom(spreadsheet::Workbook& workbook, int month) {
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(QStringLiteral("凭证表"));
    // Voucher rows start at row 3, below the headings; column 1 holds the date and column 6 the
    // debit.
    for (int row = 3; row <= vouchers.lastUsedRow(); ++row) {
        const spreadsheet::CellValue date = vouchers.cell(row, 1).value();
        // The number test comes first so that blank or text cells never reach the date conversion.
        if (!date.isNumber() || spreadsheet::dateFromSerial(date.toNumber()).month() != month)
            continue;
        vouchers.cell(row, 6).setValue(vouchers.cell(row, 6).value().toNumber() + 0.01);
        // Stopping after one row keeps the books out by exactly 0.01, however many vouchers the
        // month has.
        return;
    }
    // FAIL returns from this helper only. The test is marked as failed, but its body goes on.
    FAIL() << "no voucher in month " << month;
}

class ReportWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = testing::copyOfSample(folder, QStringLiteral("账套.xlsm"));
        sample = std::make_unique<testing::BoundSample>(path);
        ASSERT_NE(sample->workbook, nullptr);
    }

    // Replaces the window's outside dependencies with fixed answers: process is the id reported
    // for the guard process, 0 meaning that it is not running, and draw is the percentage drawn.
    // With the defaults the guard check never refuses.
    ReportWindowLinks links(qint64 process = 0, int draw = 50) {
        ReportWindowLinks links;
        links.handBack = [this] { ++handedBack; };
        // Only the one process name is answered, in any letter case; every other name gets 0.
        links.findProcess = [process](const QString& name) {
            return name.compare(QStringLiteral("360TRAY.EXE"), Qt::CaseInsensitive) == 0 ? process : 0;
        };
        links.drawPercent = [draw] { return draw; };
        // The date lies in the year after the sample's, so "the system year minus 1" gives the
        // sample year.
        links.today = [] { return QDate(Year + 1, 3, 1); };
        return links;
    }

    IndicatorWindowLinks indicatorLinks() {
        IndicatorWindowLinks links;
        links.handBack = [this] { ++handedBack; };
        links.today = [] { return QDate(Year + 1, 3, 1); };
        return links;
    }

    // The account set's copy is in this folder too, so a count of 1 means that nothing was
    // exported.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<testing::BoundSample> sample;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    // Counts returns to the panel: a finished batch has to raise it once, a refusal not at all.
    int handedBack = 0;
};

TEST_F(ReportWindowsTest, TheExportWindowsDefaultsAndTheExistenceTestOfItsBoxes) {
    Form9080 window(sample->session, links());
    // The tests call Form_Load themselves, so the defaults are in place without the window being
    // shown.
    window.Form_Load();
    EXPECT_EQ(window.Text4->text(), QString::number(Year));  // all vouchers in one year
    EXPECT_EQ(window.Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(window.Text2->text(), QStringLiteral("12"));
    EXPECT_TRUE(window.Check1->isChecked() && window.Check2->isChecked() && window.Check3->isChecked());
    EXPECT_FALSE(window.Check4->isChecked() || window.Check6->isChecked());

    // A sheet whose name only begins with 明细账 does not count.
    sample->workbook->addSheet(QStringLiteral("明细账 (2)"));
    // setChecked does not emit Qt's clicked signal, so the handler is called separately with the
    // box already ticked, the state it finds after a real click.
    window.Check8->setChecked(true);
    window.Check_Click(window.Check8);
    EXPECT_FALSE(window.Check8->isChecked());
    // The handler takes the tick back and shows exactly one message naming the missing sheet.
    EXPECT_EQ(messages.texts(), QStringList({missingReportSheetMessage(QStringLiteral("明细账"))}));
    messages.clear();
    // Clearing a box must not look for its sheet: the sheet is still missing, yet no message may
    // appear.
    window.Check8->setChecked(false);
    window.Check_Click(window.Check8);
    EXPECT_TRUE(messages.texts().isEmpty());

    // Moving the first voucher year back makes the vouchers span two years, so the default now
    // comes from today's date. The expected text is the same as before, but it is reached the
    // other way: Year + 1 - 1.
    sample->session.binding.firstVoucherYear = Year - 1;
    window.Form_Load();
    EXPECT_EQ(window.Text4->text(), QString::number(Year));  // the system year minus 1
}

TEST_F(ReportWindowsTest, TheBatchTabRefusesBeforeAnythingRuns) {
    Form9080 window(sample->session, links());
    window.Form_Load();
    // Remembered because a refused batch must leave the window at its size.
    const QSize size = window.size();
    for (QCheckBox* box : {window.Check1, window.Check2, window.Check3})
        box->setChecked(false);
    window.Command3_Click();
    EXPECT_EQ(messages.texts(), QStringList({NothingSelectedMessage}));
    EXPECT_EQ(window.size(), size);

    messages.clear();
    window.Check1->setChecked(true);
    window.Text4->setText(QStringLiteral("abc"));
    window.Command3_Click();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("年度值录入有误")));
    // The year is made valid again so that the month check is reached. The earlier message was not
    // cleared, so the new one is read from the back of the list.
    window.Text4->setText(QString::number(Year));
    window.Text2->setText(QStringLiteral("13"));
    window.Command3_Click();
    EXPECT_TRUE(messages.texts().back().startsWith(QStringLiteral("月份值录入有误")));
    // One file and one open workbook are the account set itself, so none of the three refusals
    // created anything.
    EXPECT_EQ(files().size(), 1);
    EXPECT_EQ(sample->application.workbookCount(), 1);
}

TEST_F(ReportWindowsTest, TheGuardProcessRefusesOnlyWhereItRunsAndOnAFifthOfTheDraws) {
    struct Case {
        qint64 process;
        int draw;
        bool refused;
    };
    // Without the process even a draw of 0 passes. With it, 20 is refused and 21 passes, which
    // fixes the limit between the two.
    for (const Case& c : {Case{0, 0, false}, Case{4711, 20, true}, Case{4711, 21, false}}) {
        SCOPED_TRACE(c.draw);
        messages.clear();
        Form9080 window(sample->session, links(c.process, c.draw));
        window.Form_Load();
        window.Check10->setChecked(true);  // the sample has no "利润表": the export then names it
        window.Command1_Click();
        // Every case shows some message, either the refusal or the note about the missing report,
        // so the first text can be read and only its wording decides.
        ASSERT_FALSE(messages.texts().isEmpty());
        EXPECT_EQ(messages.texts().front() == QStringLiteral("    当前功能已被360阻止，无法继续运行。"),
                  c.refused);
    }
}

TEST_F(ReportWindowsTest, ABatchFromTheWindowSavesItsFileAndHandsBack) {
    Form9080 window(sample->session, links());
    window.Form_Load();
    // March alone closes the first quarter, so the range gives the monthly balance sheet and also
    // the Q1 income statement.
    window.Text1->setText(QStringLiteral("3"));
    window.Text2->setText(QStringLiteral("3"));
    window.Check2->setChecked(false);
    // Shown first, since a window that was never visible would pass the isVisible check below
    // without having been closed or hidden.
    window.show();
    window.Command3_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(handedBack, 1);
    // Workbooks are numbered from 1 and the account set is the first, so the export is number 2.
    // The count is asserted before that pointer is dereferenced.
    ASSERT_EQ(sample->application.workbookCount(), 2);
    spreadsheet::Workbook& exported = *sample->application.workbook(2);
    EXPECT_EQ(testing::sheetNames(exported), QStringList({"资产负债表3", "利润表Q1"}));
    // The account set and the one exported file.
    EXPECT_EQ(files().size(), 2);
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("报表导出已经完成")))
        << messages.texts().join(u'\n').toStdString();
}

// Books a cent out from February: the closing message names the one unbalanced balance sheet, and the data
// checks are offered once and run on Yes.
TEST_F(ReportWindowsTest, AnUnbalancedBalanceSheetIsNamedAndTheChecksAreOffered) {
    // The change is made in the open workbook and not saved. January is left alone, so of the two
    // exported balance sheets only February's can be out.
    unbalanceFrom(*sample->workbook, 2);
    int checksRun = 0;
    // All five check hooks share one counter, so the test sees how many checks ran but not in
    // which order.
    ReportWindowLinks withChecks = links();
    for (std::function<void()>* check :
         {&withChecks.checks.chartFormatRepair, &withChecks.checks.chartDataCheck,
          &withChecks.checks.voucherFormatRepair, &withChecks.checks.voucherDataCheck,
          &withChecks.checks.voucherBalanceCheck})
        *check = [&checksRun] { ++checksRun; };
    Form9080 window(sample->session, withChecks);
    window.Form_Load();
    window.Text1->setText(QStringLiteral("1"));
    window.Text2->setText(QStringLiteral("2"));
    window.Check2->setChecked(false);
    window.Check3->setChecked(false);
    // Every question is answered Yes; whatever notes precede it are acknowledged.
    struct YesToQuestions : ui::RecordingMessages {
        ui::Answer showWithDefault(const QString& text, const QString& title, ui::Buttons buttons,
                                   ui::Answer enterAnswer) override {
            // The base class still records the message. Its return value is dropped, and the
            // answer depends only on the buttons shown.
            RecordingMessages::showWithDefault(text, title, buttons, enterAnswer);
            return buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
        }
    } answers;
    // Takes over from the fixture's sink for the rest of the test, so the texts have to be read
    // from answers and not from messages.
    ui::ScopedMessageSink answering(answers);
    window.Command3_Click();

    ASSERT_EQ(sample->application.workbookCount(), 2);
    EXPECT_EQ(testing::sheetNames(*sample->application.workbook(2)),
              QStringList({"资产负债表1", "资产负债表2"}));
    const auto& shown = answers.messages();
    // The closing message comes first and the question last. Other notes may stand between them,
    // so only a minimum of two is required.
    ASSERT_GE(shown.size(), 2u) << answers.texts().join(u'\n').toStdString();
    const QString closing = shown.front().text;
    EXPECT_TRUE(closing.startsWith(QStringLiteral("报表导出已经完成"))) << closing.toStdString();
    EXPECT_TRUE(closing.contains(QDir::toNativeSeparators(folder.path()))) << closing.toStdString();
    // The expected ending runs from the explanation to the last character, so 资产负债表1 listed before
    // February's sheet would break the match.
    EXPECT_TRUE(
        closing.endsWith(QStringLiteral("借贷合计不平（资产总计与负债和所有者权益总计不相等），"
                                        "请运行数据检查查找原因，处理后重新生成：\r\n资产负债表2")))
        << closing.toStdString();
    EXPECT_EQ(shown.back().text, unbalancedBalanceSheetQuestion());
    EXPECT_EQ(shown.back().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(checksRun, 5);
}

// The indicators read an unbalanced balance sheet: the closing message says they may be off.
TEST_F(ReportWindowsTest, IndicatorsOverAnUnbalancedBalanceSheetAreFlagged) {
    unbalanceFrom(*sample->workbook, 3);
    Form9082 window(sample->session, indicatorLinks());
    window.Form_Load();
    window.Text4->setText(QString::number(Year));
    // The answer has to be scripted before the click, because the question is asked while the
    // handler runs. No declines the data checks.
    messages.scriptAnswer(ui::Answer::No);
    window.Command3_Click();

    ASSERT_EQ(sample->application.workbookCount(), 2);
    const auto& shown = messages.messages();
    ASSERT_GE(shown.size(), 2u) << messages.texts().join(u'\n').toStdString();
    const QString closing = shown.front().text;
    // The sheet is named by year and month of the last voucher, for instance a name ending in -12
    // if that month is December. The cent added in March therefore has to carry through to that
    // month's balance sheet.
    const QString balanceSheet =
        QStringLiteral("资产负债表%1-%2").arg(Year).arg(sample->session.binding.lastVoucherMonth);
    EXPECT_TRUE(closing.contains(QStringLiteral("相关指标可能不准确"))) << closing.toStdString();
    EXPECT_TRUE(closing.endsWith(balanceSheet)) << closing.toStdString();
    EXPECT_EQ(shown.back().text, unbalancedBalanceSheetQuestion());
}

TEST_F(ReportWindowsTest, TheIndicatorWindowRefusesAYearOutsideTheVouchersAndAWorkbookWithoutItsTemplate) {
    Form9082 window(sample->session, indicatorLinks());
    window.Form_Load();
    EXPECT_EQ(window.Text4->text(), QString::number(Year));
    EXPECT_FALSE(window.Check1->isChecked());
    // An empty entry, one that is not a number and a year without vouchers all give the same
    // single message.
    for (const char* text : {"", "x2025", "2024"}) {
        messages.clear();
        window.Text4->setText(QString::fromUtf8(text));
        window.Command3_Click();
        EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("年度值录入有误")})) << text;
    }
    messages.clear();
    // The year is valid in this last step, so the refusal can come only from the missing template
    // sheet.
    sample->workbook->sheetNamed(IndicatorTemplateSheet).remove();
    window.Text4->setText(QString::number(Year));
    window.Command3_Click();
    EXPECT_EQ(messages.texts(), QStringList({indicatorTemplateMissingMessage()}));
    EXPECT_EQ(files().size(), 1);
    // None of the refusals returns to the panel.
    EXPECT_EQ(handedBack, 0);
}

}  // namespace
}  // namespace statements
