// Binding to an office: none on the pipe, an office that goes away, and documents closed under the program.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "support/failure_message.h"
#include "test_office.h"

namespace libreoffice {
namespace {

using spreadsheet::CellValue;
using spreadsheet::SpreadsheetError;

using test_support::failureOf;

TEST(OfficeBinding, NoOfficeOnThePipeIsNotAttached) {
    LibreOfficeApplication application(QStringLiteral("lanhe_nobody_listens_here"));
    EXPECT_FALSE(application.attach());
    EXPECT_FALSE(application.isAttached());
    EXPECT_EQ(application.workbookCount(), 0);
    EXPECT_EQ(application.activeWorkbook(), nullptr);
    EXPECT_FALSE(application.selection().has_value());
    EXPECT_TRUE(
        failureOf([&] { application.addWorkbook(); }).contains(QStringLiteral("没有连接到 LibreOffice")));
}

TEST(OfficeBinding, WorkbookClosedInTheOfficeIsReportedAndNeverWrittenElsewhere) {
    auto program = testing::attachToTestOffice();
    spreadsheet::Workbook* other = program->addWorkbook();
    spreadsheet::Workbook* book = program->addWorkbook();
    spreadsheet::Worksheet* sheet = book->sheet(1);
    sheet->range("A1").setValue(1.0);

    // The user closes the document in the office (another client of the same office stands for the user).
    LibreOfficeApplication user(testing::testOfficePipe());
    ASSERT_TRUE(testing::attachAnotherClient(user));
    user.findWorkbook(book->name())->close(false);

    const QString message = failureOf([&] { sheet->range("A2").setValue(2.0); });
    EXPECT_TRUE(message.contains(QStringLiteral("关闭"))) << message.toStdString();
    EXPECT_EQ(program->workbookCount(), 1);
    EXPECT_FALSE(book->isOpen());
    EXPECT_THROW(sheet->range("A1").value(), SpreadsheetError);
    EXPECT_TRUE(other->sheet(1)->range("A1:A2").values().at(2, 1).isEmpty());
    EXPECT_EQ(program->activeWorkbook(), other);
}

// The account set the program opened, closed by the user in the office while the office stays up: its name
// is still known, the next command offers it once, and reopening brings it back. Opening leaves the
// document unchanged, so the office would not ask to save a workbook nobody changed.
TEST(OfficeBinding, AccountSetClosedInTheOfficeIsOfferedAgainByName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("示例账套.xlsx"));
    auto program = testing::attachToTestOffice();
    spreadsheet::Workbook* written = program->addWorkbook();
    written->sheet(1)->range("A1").setValue(QStringLiteral("凭证"));
    written->saveAs(path);
    written->close(false);

    spreadsheet::Workbook* book = program->open(path);
    EXPECT_FALSE(book->hasUnsavedChanges());
    book->setPrecisionAsDisplayed(false);  // as binding does before every command
    EXPECT_FALSE(book->hasUnsavedChanges());
    EXPECT_FALSE(program->officeLost());

    LibreOfficeApplication user(testing::testOfficePipe());
    ASSERT_TRUE(testing::attachAnotherClient(user));
    user.findWorkbook(QStringLiteral("示例账套.xlsx"))->close(false);

    EXPECT_EQ(program->workbookCount(), 0);
    EXPECT_EQ(book->name(), QStringLiteral("示例账套.xlsx"));
    ASSERT_TRUE(program->officeLost());
    const QString question = program->lostOfficeQuestion();
    EXPECT_TRUE(question.contains(QStringLiteral("“示例账套.xlsx”已在 LibreOffice 中关闭")))
        << question.toStdString();

    program->reconnect();
    EXPECT_FALSE(program->officeLost());
    ASSERT_EQ(program->workbookCount(), 1);
    EXPECT_EQ(program->activeWorkbook()->name(), QStringLiteral("示例账套.xlsx"));
    EXPECT_EQ(program->activeWorkbook()->sheet(1)->range("A1").value().toText(), QStringLiteral("凭证"));

    // Declined once, the question is not asked again for the same closing.
    user.findWorkbook(QStringLiteral("示例账套.xlsx"))->close(false);
    EXPECT_EQ(program->workbookCount(), 0);
    ASSERT_TRUE(program->officeLost());
    program->forgetLostOffice();
    EXPECT_EQ(program->workbookCount(), 0);
    EXPECT_FALSE(program->officeLost());
}

TEST(OfficeBinding, OfficeThatExitsGivesOneMessageAndNoCrash) {
    const QString pipe = QStringLiteral("lanhe_test_exit_%1").arg(QCoreApplication::applicationPid());
    HeadlessOffice office(pipe);
    LibreOfficeApplication program(pipe);
    program.setDocumentsHidden(true);
    ASSERT_TRUE(program.attach());
    spreadsheet::Worksheet* sheet = program.addWorkbook()->sheet(1);
    sheet->range("A1").setValue(QStringLiteral("凭证"));

    ASSERT_TRUE(stopProcess(office.processId()));
    const QString message = failureOf([&] { sheet->range("A2").setValue(1.0); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("提示：")) &&
                message.contains(QStringLiteral("LibreOffice")))
        << message.toStdString();
    EXPECT_FALSE(program.isAttached());
    EXPECT_EQ(program.workbookCount(), 0);
    EXPECT_EQ(program.activeWorkbook(), nullptr);
    EXPECT_FALSE(program.attach());
}

}  // namespace
}  // namespace libreoffice
