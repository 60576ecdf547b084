#pragma once
// Small account-set workbooks for the ledger sheet tests: the chart, vouchers and item openings of a Book
// written into the embedded spreadsheet, with the information sheet and the two hidden ledger templates
// laid out by the same functions the template generator uses.

#include "ledger_fixture.h"
#include "ledgers/ledger_sheet_build.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/session.h"

#include <QString>
#include <string>
#include <vector>

namespace ledgers::testing {

// A row of "项目核算表": the item's code (its first digit is its class) and name.
struct AuxItemRow {
    Cell code;
    const char* name = "";
};

class LedgerWorkbook {
  public:
    explicit LedgerWorkbook(const Book& book, const std::vector<AuxItemRow>& items = {});

    // A job for the book's voucher years and unit.
    LedgerSheetJob job(const LedgerRequest& request) const;
    // Builds the sheet, failing the test when the build reports a failure.
    spreadsheet::Worksheet& build(const LedgerRequest& request);

    // Binds a session to this workbook as the program's start-up would.
    void bind(lanhe::Session& session);

    spreadsheet::Worksheet& sheet(const QString& name) const { return workbook->sheetNamed(name); }
    QStringList sheetNames() const;

    const Book& book;
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* workbook = nullptr;
};

// The cells of a block of a sheet as texts, one string per row with cells split by "|": numbers as the
// shortest decimal, empty cells as nothing ("2024-01|5|记-1|摘要|200||借|1200").
std::vector<std::string> rowTexts(spreadsheet::Worksheet& sheet, const spreadsheet::RangeAddress& block);
std::string cellText(spreadsheet::Worksheet& sheet, int row, int column);

}  // namespace ledgers::testing
