#pragma once
// Voucher printing as the panel and the settings hub run it: the print preview and the one-click print of
// the vouchers tab, and the two print settings windows of the hub.

#include <QString>
#include <functional>

namespace spreadsheet {
class Worksheet;
}
namespace vouchers {
class Form9008;
class Form9040;
}  // namespace vouchers

namespace lanhe {

class PanelActions;
struct Session;

struct VoucherPrintWindows {
    std::function<vouchers::Form9008&()> voucherSettingsWindow;
    std::function<vouchers::Form9040&()> paperStyleWindow;
    // Minimises the main panel and shows the floating window.
    std::function<void()> foldAwayPanel;
    // Writes the sheet's printed pages into a PDF file; throws SpreadsheetError when it cannot.
    std::function<int(spreadsheet::Worksheet&, const QString&)> writePdf;
    // The folder the PDF file is offered in.
    std::function<QString()> pdfFolder;
};

void provideVoucherPrinting(PanelActions& actions, Session& session, VoucherPrintWindows windows);

// Asks where to save the sheet as PDF and saves it there; false when the user cancels or it fails.
bool saveSheetAsPdf(spreadsheet::Worksheet& sheet, const VoucherPrintWindows& windows);

}  // namespace lanhe
