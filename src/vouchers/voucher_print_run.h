#pragma once
// The vouchers tab's two print commands: the print preview (Form9000.Label41_Click), which builds the
// voucher print sheet for the vouchers selected in "凭证表" and leaves it in front, and the one-click print
// (Form9000.Label71_Click), which builds the plain sheet behind "凭证表" and prints it at once.

#include <QString>
#include <functional>

#include "vouchers/voucher_print_layout.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet
namespace lanhe {
struct Session;
}

namespace vouchers {

struct VoucherPrintLinks {
    // Minimises the main panel and shows the floating window.
    std::function<void()> foldAwayPanel;
    // Offered when the sheet cannot be printed (no printer): saves it as a PDF file the user chooses and
    // says whether it did. Empty where the spreadsheet cannot write PDF.
    std::function<bool(spreadsheet::Worksheet&)> saveAsPdf;
};

enum class VoucherPrintOutcome {
    NotRun,      // no account set, or the build failed and said why
    NoData,      // the selection holds no voucher line
    Cancelled,   // the user stopped at the 200-row question, or the one-click print refused the size
    Built,       // the print sheet holds the vouchers (and the one-click print printed it)
    NotPrinted,  // built, but printing failed
};

struct VoucherPrintResult {
    VoucherPrintOutcome outcome = VoucherPrintOutcome::NotRun;
    int pageCount = 0;
};

// The build itself on a bound workbook, without the operation frame (no saving, no flags): binds again
// with "凭证表" in front so that the selection is read there.
VoucherPrintResult buildVoucherPrintSheet(lanhe::Session& session, spreadsheet::Workbook& workbook,
                                          PrintBuild build, const VoucherPrintLinks& links);

// The commands in their operation frame.
VoucherPrintResult runVoucherPrintPreview(lanhe::Session& session, const VoucherPrintLinks& links);
VoucherPrintResult runVoucherPrintOut(lanhe::Session& session, const VoucherPrintLinks& links);

// The messages of the two commands.
QString noSelectedVouchersMessage();
QString longSelectionQuestion();
QString longSelectionRefusal();
QString printRunTitle();
QString printSheetFailedMessage(const QString& reason);
QString printFailedOfferPdfMessage(const QString& reason);

}  // namespace vouchers
