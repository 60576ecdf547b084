// The user's selection in the office's window of a document reaches the program's handlers on the
// program's thread; the program's own selecting does not, and subscriptions end cleanly, also with the
// document or the office gone first.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <functional>
#include <thread>
#include <vector>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/worksheet.h"
#include "test_office.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using spreadsheet::RangeAddress;

struct Told {
    QString sheet;
    RangeAddress selected;
    bool onProgramThread = false;
    friend bool operator==(const Told&, const Told&) = default;
};

// Lets queued deliveries arrive until `done` holds or the time is up.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

// The user selects in the office: a call through the document's controller from a thread of its own, as
// the office's own window would make it.
void selectAsTheUser(const LibreOfficeWorkbook& workbook, const QString& sheetName, const QString& cells) {
    const Reference<css::frame::XModel> document = workbook.model();
    const Reference<css::sheet::XSpreadsheet> sheet = workbook.officeSheet(sheetName);
    std::thread user([&] {
        const Reference<css::view::XSelectionSupplier> selection(document->getCurrentController(),
                                                                 css::uno::UNO_QUERY_THROW);
        selection->select(css::uno::Any(sheet->getCellRangeByName(toOUString(cells))));
    });
    user.join();
}

// Selecting through a controller is done in an office of this test's own, so that an office that
// cannot take it fails this test alone.
TEST(OfficeSelection, TheUsersSelectionReachesTheHandlersOnTheProgramsThreadAndTheProgramsOwnDoesNot) {
    const QString pipe = QStringLiteral("lanhe_test_selection_%1").arg(QCoreApplication::applicationPid());
    HeadlessOffice office(pipe);
    LibreOfficeApplication program(pipe);
    program.setDocumentsHidden(true);
    ASSERT_TRUE(program.attach());
    auto& book = static_cast<LibreOfficeWorkbook&>(*program.addWorkbook());
    spreadsheet::Worksheet* ledger = book.addSheet(QStringLiteral("明细账"), nullptr);
    ledger->range(QStringLiteral("C7")).setValue(QStringLiteral("记-2"));

    std::vector<Told> told;
    spreadsheet::SelectionSubscription subscription =
        book.watchSelection([&](spreadsheet::Worksheet& sheet, const RangeAddress& selected) {
            told.push_back({sheet.name(), selected, QThread::currentThread() == qApp->thread()});
            // A handler may talk to the office at once, as the program's answers do.
            sheet.range(QStringLiteral("K1")).setValue(sheet.cell(selected.firstRow, 3).value().asText());
        });

    selectAsTheUser(book, QStringLiteral("明细账"), QStringLiteral("C7"));
    ASSERT_TRUE(waitUntil([&] { return !told.empty(); }, std::chrono::seconds(20)))
        << "the office told no selection change";
    EXPECT_EQ(told.front(), (Told{QStringLiteral("明细账"), {7, 3, 7, 3}, true}));
    EXPECT_EQ(ledger->range(QStringLiteral("K1")).value().asText(), QStringLiteral("记-2"));

    told.clear();
    ledger->range(QStringLiteral("B9:C10")).select();
    waitUntil([&] { return !told.empty(); }, std::chrono::milliseconds(1500));
    EXPECT_TRUE(told.empty()) << "the program's own selecting was told as the user's";

    subscription.reset();
    selectAsTheUser(book, QStringLiteral("明细账"), QStringLiteral("D8"));
    waitUntil([&] { return !told.empty(); }, std::chrono::milliseconds(1500));
    EXPECT_TRUE(told.empty());

    // Watching again after the end, and the office going away under a subscription.
    spreadsheet::SelectionSubscription again =
        book.watchSelection([&](spreadsheet::Worksheet&, const RangeAddress&) { told.push_back({}); });
    ASSERT_TRUE(stopProcess(office.processId()));
    again.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.empty());
}

TEST(OfficeSelection, ASubscriptionOutlivesItsDocumentAndADocumentClosedTellsNothing) {
    auto program = testing::attachToTestOffice();
    spreadsheet::Workbook* book = program->addWorkbook();
    int told = 0;
    spreadsheet::SelectionSubscription subscription =
        book->watchSelection([&](spreadsheet::Worksheet&, const RangeAddress&) { ++told; });
    book->close(false);
    subscription.reset();
    spreadsheet::SelectionSubscription late =
        book->watchSelection([&](spreadsheet::Worksheet&, const RangeAddress&) { ++told; });
    EXPECT_TRUE(late.active());
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace libreoffice
