// The operation frame: one binding per operation, the spreadsheet's switches always put back, the shared
// state put back when the operation fails, and what binding could not read told to the user.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

using spreadsheet::CalculationMode;
using spreadsheet::CellValue;
using testing::AccountSetLayout;
using testing::addAccountSet;

// Runs OperationFrame against an embedded spreadsheet and looks at the session, the application's
// switches and the recorded messages. What the frame does at its end happens in its destructor, so
// tests of that open it in an inner block or lambda and check after the closing brace. The fixture
// registers the application with the session in its constructor body, when both members exist. A
// test adds its account set before it opens the frame that should bind it.
class OperationFrameTest : public ::testing::Test {
  protected:
    OperationFrameTest() { testing::registerSpreadsheet(session, application); }

    bool switchesOn() const {
        return application.displayAlerts() && application.screenUpdating() && application.enableEvents();
    }
    bool switchesOff() const {
        return !application.displayAlerts() && !application.screenUpdating() && !application.enableEvents();
    }

    // Declared ahead of the session, so it is destroyed after it and the session never outlives
    // the application registered with it.
    embedded::EmbeddedApplication application;
    Session session;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
};

TEST_F(OperationFrameTest, QuietWhileRunningAndKeepsWhatASuccessfulOperationSet) {
    addAccountSet(application, {});
    {
        OperationFrame frame(session);
        ASSERT_TRUE(frame.ready());
        EXPECT_TRUE(switchesOff());
        session.reportPeriod = monthPeriod(2024, 5);
    }
    EXPECT_TRUE(switchesOn());
    EXPECT_EQ(session.reportPeriod, monthPeriod(2024, 5));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(OperationFrameTest, ExceptionPutsSwitchesAndSharedStateBack) {
    addAccountSet(application, {});
    session.reportPeriod = monthPeriod(2024, 1);
    // The frame lives inside the lambda so that stack unwinding destroys it before the checks
    // below. January was set before the frame opened, so the state has to return to what the frame
    // found, not to a default period.
    const auto run = [&] {
        OperationFrame frame(session);
        session.reportPeriod = quarterPeriod(2024, 3);
        session.ledgerOptions.years.startYear = 1999;
        throw std::runtime_error("写入失败");
    };
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_TRUE(switchesOn());
    EXPECT_EQ(session.reportPeriod, monthPeriod(2024, 1));
    EXPECT_EQ(session.ledgerOptions.years.startYear, 0);
}

TEST_F(OperationFrameTest, ReportedFailurePutsSharedStateBack) {
    addAccountSet(application, {});
    {
        OperationFrame frame(session);
        session.reportPeriod = monthPeriod(2020, 2);
        // Marks the operation as failed without an exception; the period is put back when the
        // block closes, here to the empty value it had at the start.
        frame.fail();
    }
    EXPECT_EQ(session.reportPeriod, ReportPeriod{});
}

TEST_F(OperationFrameTest, RestoresTheSwitchesAsTheyWere) {
    addAccountSet(application, {});
    // One switch is off beforehand, which tells restoring the earlier values apart from simply
    // turning all three on.
    application.setScreenUpdating(false);
    { OperationFrame frame(session); }
    EXPECT_FALSE(application.screenUpdating());
    EXPECT_TRUE(application.displayAlerts());
}

TEST_F(OperationFrameTest, SetsAutomaticCalculationWhenAsked) {
    addAccountSet(application, {});
    application.setCalculation(CalculationMode::Manual);
    { OperationFrame frame(session); }
    EXPECT_EQ(application.calculation(), CalculationMode::Manual);
    { OperationFrame frame(session, {.automaticCalculation = true}); }
    // Unlike the three switches, the calculation mode is not put back: Manual went in and
    // Automatic stays after the frame.
    EXPECT_EQ(application.calculation(), CalculationMode::Automatic);
}

TEST_F(OperationFrameTest, KeepsTheWorkbookItBoundWhateverIsBoundLater) {
    spreadsheet::Workbook& first = addAccountSet(application, {});
    OperationFrame frame(session);
    ASSERT_TRUE(frame.ready());
    spreadsheet::Workbook& second = addAccountSet(application, {});
    // Rebinding moves the session to the newer workbook while the frame is still open; the frame
    // has to go on returning the one it took at construction.
    ASSERT_TRUE(AttachWorkbook(session).bound());
    EXPECT_EQ(session.binding.accountWorkbook, &second);
    EXPECT_EQ(&frame.workbook(), &first);
}

TEST_F(OperationFrameTest, MissingWorkbookIsSilentUnlessTheOperationReportsIt) {
    {
        OperationFrame frame(session);
        EXPECT_FALSE(frame.ready());
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    {
        OperationFrame frame(session, {.reportMissingWorkbook = true});
        EXPECT_FALSE(frame.ready());
    }
    EXPECT_EQ(messages.texts(), QStringList{MissingWorkbookMessage});
}

TEST_F(OperationFrameTest, UnreadableDataIsAlwaysReported) {
    AccountSetLayout layout;
    // Text where a date belongs; the message has to name row 3, the key used here.
    layout.dates[3] = CellValue::text(QStringLiteral("待定"));
    addAccountSet(application, layout);
    {
        OperationFrame frame(session);
        EXPECT_FALSE(frame.ready());
    }
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("第 3 行")));
    EXPECT_TRUE(switchesOn());
}

TEST_F(OperationFrameTest, WithoutBindingWorksOnTheLastBinding) {
    spreadsheet::Workbook& workbook = addAccountSet(application, {});
    ASSERT_TRUE(AttachWorkbook(session).bound());
    addAccountSet(application, {});
    // The second account set was added after the attach, so a frame that bound afresh could pick
    // it up; with bind off the earlier binding stays.
    OperationFrame frame(session, {.bind = false});
    ASSERT_TRUE(frame.ready());
    EXPECT_EQ(&frame.workbook(), &workbook);
}

TEST_F(OperationFrameTest, SavesChangedWorkbooksAtTheEndAndTellsWhatCouldNotBeSaved) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    spreadsheet::Workbook& workbook = addAccountSet(application, {});
    workbook.saveAs(folder.filePath(QStringLiteral("账套.xlsx")));
    {
        OperationFrame frame(session);
        ASSERT_TRUE(frame.ready());
        frame.workbook()
            .sheetNamed(QStringLiteral("凭证表"))
            .range(QStringLiteral("C4"))
            .setValue(QStringLiteral("收款"));
        EXPECT_TRUE(workbook.hasUnsavedChanges());
    }
    EXPECT_FALSE(workbook.hasUnsavedChanges());
    EXPECT_TRUE(messages.texts().isEmpty());

    // Another program holding the file open: the change stays in memory and the user is told once.
    QFile lock(folder.filePath(QStringLiteral(".~lock.账套.xlsx#")));
    // Opening for writing creates the empty file; its presence alone stands for the lock, so it
    // can be closed at once.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    {
        OperationFrame frame(session);
        ASSERT_TRUE(frame.ready());
        frame.workbook()
            .sheetNamed(QStringLiteral("凭证表"))
            .range(QStringLiteral("C5"))
            .setValue(QStringLiteral("付款"));
    }
    EXPECT_TRUE(workbook.hasUnsavedChanges());
    EXPECT_EQ(messages.texts().size(), 1);
}

}  // namespace
}  // namespace lanhe
