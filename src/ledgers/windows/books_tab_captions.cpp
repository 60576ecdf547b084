/*
 * Maps ledger format and auxiliary mode to the captions shown on the panel.
 */
#include "ledgers/windows/books_tab_captions.h"

namespace lanhe {

QString ledgerFormatCaption(workbook::LedgerFormat format) {
    switch (format) {
        case workbook::LedgerFormat::QuantityAmount:
            return QStringLiteral("格式： 数量金额式");
        case workbook::LedgerFormat::ForeignCurrency:
            return QStringLiteral("格式： 外币金额式");
        case workbook::LedgerFormat::MultiColumn:
            return QStringLiteral("格式： 多栏式");
        case workbook::LedgerFormat::ThreeColumn:
            break;
    }
    // Three-column also serves as the fallback for a value outside the enum.
    return QStringLiteral("格式： 三栏式");
}

// Returns the shared constants because the dialogs compare the label's text with them; a
// differently worded caption would break those comparisons.
QString auxLedgerCaption(workbook::AuxLedgerMode mode) {
    switch (mode) {
        case workbook::AuxLedgerMode::PerAccountAuxLedger:
            return PerAccountAuxLedgerCaption;
        case workbook::AuxLedgerMode::CombinedAuxLedger:
            return CombinedAuxLedgerCaption;
        case workbook::AuxLedgerMode::NoAuxLedger:
            break;
    }
    return NoAuxLedgerCaption;
}

}  // namespace lanhe
