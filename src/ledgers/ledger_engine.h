#pragma once
// The ledger engine: from a request and the copied sheets to the rows, key columns and header texts of one
// account's ledger, or the data error that stops it. It reads no spreadsheet and no shared state; the sheet
// writers, the browser grid and the earlier builders only lay its result out.

#include "ledgers/ledger_error.h"
#include "ledgers/ledger_headers.h"
#include "ledgers/ledger_opening.h"
#include "ledgers/ledger_request.h"
#include "ledgers/ledger_row.h"

#include <variant>
#include <vector>

namespace ledgers {

struct LedgerResult {
    // The format built: a multi-column request for an account without sub-accounts gives a three-column
    // ledger unless the variant keeps it. The request, and the options it came from, keep what the user
    // chose.
    LedgerFormat format = LedgerFormat::ThreeColumn;
    LedgerType type = LedgerType::Detail;
    // The range is exactly the voucher years.
    bool fullRange = false;
    LedgerHeaders headers;
    // Multi-column ledgers: the key columns, in the order of every row's keyAmounts.
    std::vector<KeyColumn> keys;
    std::vector<LedgerRow> rows;
    // The account's auxiliary item class from the chart, 0 when it has none.
    int auxItemClass = 0;
};

using LedgerOutcome = std::variant<LedgerResult, workbook::DataError>;

LedgerOutcome computeLedger(const LedgerRequest& request, const LedgerSources& sources);

}  // namespace ledgers
