/*
 * Sets up a workbook in the embedded spreadsheet from a test's book, runs the ledger build on it
 * and reads the result back as text. The constructor writes every input sheet first; a request
 * then becomes a job, the build adds its sheet to the same workbook, and the text helpers flatten
 * cells for comparison. The book is held by reference, so it must outlive the fixture.
 */
#include "ledger_workbook.h"

#include "platform/spreadsheet/dates.h"
#include "session/binding.h"
#include "support/account_set_builder.h"
#include "templates/sheets/ledger_templates.h"
#include "workbook/sheet_catalogue.h"

#include <gtest/gtest.h>

namespace ledgers::testing {
namespace {

using lanhe::testing::writeBlock;

void addTemplate(spreadsheet::Workbook& workbook, QStringView name,
                 void (*layOut)(spreadsheet::Worksheet&, workbook::StandardCode)) {
    spreadsheet::Worksheet* sheet = workbook.addSheet(name.toString());
    layOut(*sheet, workbook::StandardCode::SmallEnterprise);
    sheet->setVisibility(spreadsheet::SheetVisibility::Hidden);
}

}  // namespace

LedgerWorkbook::LedgerWorkbook(const Book& source, const std::vector<AuxItemRow>& items) : book(source) {
    workbook = application.addWorkbook();
    spreadsheet::Worksheet* vouchers = workbook->sheet(1);
    vouchers->setName(workbook::VoucherSheet.toString());
    writeBlock(*vouchers, book.vouchers);
    spreadsheet::Worksheet* info = workbook->addSheet(workbook::InfoSheet.toString());
    info->range(QStringLiteral("C3")).setValue(book.unitName);
    writeBlock(*workbook->addSheet(workbook::ChartSheet.toString()), book.chart);
    writeBlock(*workbook->addSheet(workbook::AuxOpeningSheet.toString()), book.openings);
    spreadsheet::Worksheet* itemSheet = workbook->addSheet(workbook::AuxItemSheet.toString());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items start at sheet row 3, so the first (i = 0) lands in row 3 and the second in row 4;
        // column 2 stays empty.
        const int row = static_cast<int>(i) + 3;
        itemSheet->cell(row, 1).setValue(items[i].code.value);
        itemSheet->cell(row, 3).setValue(QString::fromUtf8(items[i].name));
    }
    addTemplate(*workbook, workbook::LedgerTemplate, templates::writeLedgerTemplate);
    addTemplate(*workbook, workbook::QuantityLedgerTemplate, templates::writeQuantityLedgerTemplate);
    // Adding sheets must not decide where a test starts: the detail ledger test expects its new
    // sheet at index 2, right after the active voucher sheet.
    vouchers->activate();
}

LedgerSheetJob LedgerWorkbook::job(const LedgerRequest& request) const {
    LedgerSheetJob job;
    job.request = request;
    // The span covers the whole book even when the request asks for fewer years.
    job.voucherSpan = book.span;
    job.unitName = book.unitName;
    return job;
}

spreadsheet::Worksheet& LedgerWorkbook::build(const LedgerRequest& request) {
    const LedgerSheetOutcome outcome = buildLedgerSheet(*workbook, job(request));
    // A failed expectation does not stop here and the lookup below still runs, so tests of a
    // refused build call buildLedgerSheet themselves.
    EXPECT_TRUE(outcome) << outcome.failure.toStdString();
    return sheet(outcome.sheetName);
}

void LedgerWorkbook::bind(lanhe::Session& session) {
    lanhe::testing::registerSpreadsheet(session, application);
    const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
    // A fatal assertion leaves only this function; the calling test carries on unless it checks
    // for the failure.
    ASSERT_TRUE(attached) << attached.message.toStdString();
}

QStringList LedgerWorkbook::sheetNames() const {
    QStringList names;
    for (const spreadsheet::Worksheet* sheet : workbook->sheets())
        names << sheet->name();
    return names;
}

std::string cellText(spreadsheet::Worksheet& sheet, int row, int column) {
    const spreadsheet::CellValue value = sheet.cell(row, column).value();
    return value.asText().toStdString();
}

std::vector<std::string> rowTexts(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& block) {
    std::vector<std::string> rows;
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        std::string line;
        for (int column = block.firstColumn; column <= block.lastColumn; ++column) {
            // Empty cells keep their separator, so eight empty columns give seven bars.
            if (column > block.firstColumn)
                line += "|";
            line += cellText(sheet, row, column);
        }
        rows.push_back(line);
    }
    return rows;
}

}  // namespace ledgers::testing
