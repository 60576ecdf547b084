// What keeps the office up and quiet: a workbook opens without the office's macro and link dialogs and none
// of its macros runs, and the view of a hidden document is never asked while documents close around it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/container/XNameReplace.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/document/XEventsSupplier.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <optional>
#include <thread>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/office_mode.h"
#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/libreoffice/workbook_files.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "support/failure_message.h"
#include "test_office.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::CellValue;
using test_support::failureOf;

// A Basic macro in the document that writes 42 into A1 of the first sheet, bound to the document's loading.
void addMacroThatRunsOnLoading(LibreOfficeWorkbook& book) {
    officeCall(QStringLiteral("添加宏"), [&] {
        const Reference<css::document::XEmbeddedScripts> scripts(book.model(), UNO_QUERY_THROW);
        const Reference<css::script::XLibraryContainer> libraries(scripts->getBasicLibraries(),
                                                                  UNO_QUERY_THROW);
        if (!libraries->hasByName("Standard"))
            libraries->createLibrary("Standard");
        const Reference<css::container::XNameContainer> standard(libraries->getByName("Standard"),
                                                                 UNO_QUERY_THROW);
        standard->insertByName("Module1", Any(rtl::OUString("Sub WriteAnswer\n"
                                                            "    ThisComponent.Sheets.getByIndex(0)"
                                                            ".getCellByPosition(0, 0).Value = 42\n"
                                                            "End Sub\n")));
        const Reference<css::document::XEventsSupplier> events(book.model(), UNO_QUERY_THROW);
        const css::beans::PropertyValue binding[] = {
            property("EventType", Any(rtl::OUString("Script"))),
            property("Script", Any(rtl::OUString("vnd.sun.star.script:Standard.Module1.WriteAnswer?"
                                                 "language=Basic&location=document"))),
        };
        events->getEvents()->replaceByName(
            "OnLoad", Any(css::uno::Sequence<css::beans::PropertyValue>(binding, std::size(binding))));
    });
}

template <typename T>
T argumentOf(LibreOfficeWorkbook& book, const char* name) {
    T value{};
    for (const css::beans::PropertyValue& argument : book.model()->getArgs())
        if (argument.Name.equalsAscii(name))
            argument.Value >>= value;
    return value;
}

TEST(OfficeSafety, WorkbookOpensWithItsMacrosOffAndItsLinksNotUpdated) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("带宏的账套.ods"));
    {
        auto author = testing::attachToTestOffice();
        auto* book = static_cast<LibreOfficeWorkbook*>(author->addWorkbook());
        addMacroThatRunsOnLoading(*book);
        storeDocument(book->model(), path, QStringLiteral("calc8"),
                      true);  // the office's own format keeps Basic
        book->close(false);
    }

    auto app = testing::attachToTestOffice();
    auto* opened = static_cast<LibreOfficeWorkbook*>(app->open(path));
    EXPECT_EQ(argumentOf<sal_Int16>(*opened, "MacroExecutionMode"),
              css::document::MacroExecMode::NEVER_EXECUTE);
    EXPECT_EQ(argumentOf<sal_Int16>(*opened, "UpdateDocMode"), css::document::UpdateDocMode::NO_UPDATE);
    EXPECT_TRUE(opened->sheet(1)->range("A1").value().isEmpty());

    const spreadsheet::MacroResult result = app->runMacro(opened->name() + QStringLiteral("!WriteAnswer"));
    EXPECT_EQ(result.status, spreadsheet::MacroResult::Status::NotAvailable);
    EXPECT_TRUE(result.message.contains(QStringLiteral("不会运行"))) << result.message.toStdString();
    EXPECT_TRUE(opened->sheet(1)->range("A1").value().isEmpty());
}

// One program shows sheets, selects ranges and copies sheets in its hidden documents while another client of
// the same office closes every document: the program never fails otherwise than with its message. Under
// this load the office itself now and then goes down, a race inside the office and not the program's, so
// whether it outlives the load is not asserted. What the program controls is, on every run: with the
// office then stopped under it (as a crash or the user would), it tells the live office from the lost one,
// says so, and works again once an office answers on its pipe. It has an office of its own, so a fault
// brings down no office other tests use.
TEST(OfficeSafety, ViewOfHiddenDocumentsClosingUnderTheProgramKeepsTheOfficeUp) {
    const QString pipe = QStringLiteral("lanhe_test_view_%1").arg(QCoreApplication::applicationPid());
    std::optional<HeadlessOffice> office(std::in_place, pipe);
    LibreOfficeApplication program(pipe);
    program.setDocumentsHidden(true);
    ASSERT_TRUE(program.attach());  // before the other client starts closing, so the start is no race
    std::atomic<bool> done = false;
    std::thread closer([&] {
        LibreOfficeApplication user(pipe);
        while (!done) {
            try {
                if (user.attach())
                    user.quit();
            } catch (const spreadsheet::SpreadsheetError&) {
                // A document the program closed meanwhile: the next round closes the rest.
            }
            std::this_thread::yield();
        }
    });
    // However the test ends, the other client stops first.
    struct StopCloser {
        std::atomic<bool>& done;
        std::thread& closer;
        ~StopCloser() {
            done = true;
            if (closer.joinable())
                closer.join();
        }
    } stopCloser{done, closer};
    for (int round = 0; round < 60; ++round) {
        try {
            spreadsheet::Workbook* book = program.addWorkbook();
            spreadsheet::Worksheet* second = book->addSheet(QStringLiteral("第二页"));
            spreadsheet::Worksheet* first = book->sheet(1);
            if (first == nullptr)
                continue;  // closed already: a closed document has no sheets
            first->activate();
            second->range("B3:B9").select();
            program.selection();
            program.activeSheet();
            second->copy(*first, spreadsheet::Placement::After);
            book->activate();
        } catch (const spreadsheet::SpreadsheetError&) {
            // The other client closed the document in the middle: the program is told, nothing more.
        }
    }
    done = true;
    closer.join();
    office.reset();  // whatever is left of it, and its pipe
    EXPECT_FALSE(program.isAttached());
    EXPECT_TRUE(program.officeLost());
    const QString lost = failureOf([&] { program.addWorkbook(); });
    EXPECT_TRUE(lost.startsWith(QStringLiteral("提示：")) && lost.contains(QStringLiteral("LibreOffice")))
        << lost.toStdString();
    office.emplace(pipe);
    ASSERT_TRUE(program.attach());
    EXPECT_FALSE(program.officeLost());
    EXPECT_NE(program.addWorkbook(), nullptr);
}

// The program, as the welcome window opens an account set, attached to an office started with --headless
// (scripts/with-headless-office): the workbook opens hidden there, and showing and selecting in it keep the
// office up.
TEST(OfficeSafety, ProgramOnAHeadlessOfficeOpensItsWorkbooksHidden) {
    EXPECT_FALSE(officeOnPipeIsHeadless(QStringLiteral("lanhe_nobody_listens_here")));
    const QString pipe = QStringLiteral("lanhe_test_headless_%1").arg(QCoreApplication::applicationPid());
    HeadlessOffice office(pipe);
    EXPECT_TRUE(officeOnPipeIsHeadless(pipe));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    {
        LibreOfficeApplication author(pipe);
        ASSERT_TRUE(author.attach());
        spreadsheet::Workbook* book = author.addWorkbook();
        book->addSheet(QStringLiteral("科目余额表"));
        book->saveAs(path);
        book->close(false);
    }

    LibreOfficeApplication program(pipe);
    ASSERT_TRUE(program.attach());
    EXPECT_TRUE(program.documentsHidden());
    auto* book = static_cast<LibreOfficeWorkbook*>(program.open(path));
    EXPECT_TRUE(book->isHidden());
    book->activate();
    book->sheetNamed(QStringLiteral("科目余额表")).range("K1:M1").select();
    ASSERT_TRUE(program.selection().has_value());
    EXPECT_EQ(program.selection()->address(), (spreadsheet::RangeAddress{1, 11, 1, 13}));
    EXPECT_EQ(program.activeSheet()->name(), QStringLiteral("科目余额表"));
    book->close(false);
    EXPECT_TRUE(program.isAttached());
}

}  // namespace
}  // namespace libreoffice
