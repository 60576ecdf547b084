#pragma once
// What the export of all ledgers decides per account and lays out around the ledgers: the format each
// account is printed in (from its chart row, whatever the books tab shows), the name of its ledger sheet,
// and the index sheet "总目录" that links to every ledger.

#include "ledgers/ledger_codes.h"
#include "platform/spreadsheet/cell_block_view.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace ledgers {

inline constexpr QStringView LedgerIndexSheet = u"总目录";

// The export's format of each chart account, keyed by the account code's digits: column K "是" gives the
// quantity-amount format, else a currency in column I the foreign-currency format, else three columns. The
// rows run from row 3 to the first row without a code; a code met twice keeps its first row. The
// multi-column format is never exported.
class ExportLedgerFormats {
  public:
    explicit ExportLedgerFormats(const spreadsheet::CellBlockView& chart);
    // The format of an account-list entry's account; three columns for an account the chart lacks (its
    // ledger then reports the missing account).
    LedgerFormat formatOf(QStringView accountEntry) const;

  private:
    QHash<QString, LedgerFormat> formats_;
};

// The entries of every chart account, rows 3 down to the first row without a code, as the list of all
// accounts shows them: what the batch driver and the benchmark export.
QStringList chartAccountEntries(const spreadsheet::Workbook& workbook);

// A sheet name for an account-list entry ("1001          库存现金" gives "1001 库存现金"): the characters
// a sheet name may not hold become "_", it is cut to 31 characters, and a name the workbook already has
// gets the spreadsheet's " (2)" numbering.
QString ledgerSheetNameFor(const spreadsheet::Workbook& workbook, QStringView accountEntry);

// One line of the index: the account-list entry and the sheet its ledger went to.
struct ExportedLedger {
    QString accountEntry;
    QString sheetName;
    LedgerFormat format = LedgerFormat::ThreeColumn;
};

// Lays out "总目录" on an empty sheet: the title, the unit and year caption, and one row per ledger with
// its number, code, name and format, code and name linked to cell A1 of the ledger's sheet.
void writeLedgerIndexSheet(spreadsheet::Worksheet& sheet, const std::vector<ExportedLedger>& ledgers,
                           const QString& unitName, const QString& yearCaption);

// The first row of the index's ledger lines and the columns its link covers.
inline constexpr int LedgerIndexFirstRow = 4;
inline constexpr int LedgerIndexCodeColumn = 2;
inline constexpr int LedgerIndexNameColumn = 3;

}  // namespace ledgers
