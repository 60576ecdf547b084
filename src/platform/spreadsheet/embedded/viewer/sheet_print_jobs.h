#pragma once
// Printing and print preview for the embedded spreadsheet through Qt's printing: a sheet goes to the
// system's default printer, and the preview opens beside the program over the same page painting.

#include <QPointer>
#include <QPrintPreviewDialog>
#include <memory>

#include "platform/spreadsheet/embedded/sheet_printer.h"

class QPrinter;

namespace embedded::viewer {

class SheetPrintJobs final : public SheetPrinter {
  public:
    SheetPrintJobs();
    ~SheetPrintJobs() override;
    SheetPrintJobs(const SheetPrintJobs&) = delete;
    SheetPrintJobs& operator=(const SheetPrintJobs&) = delete;

    // One job of `copies` copies to the default printer; none installed gives the no-printer message.
    void printOut(EmbeddedWorksheet& sheet, int copies) override;
    // Opens the preview without waiting for it; a new preview takes the place of one still open.
    void printPreview(EmbeddedWorksheet& sheet) override;

    // The preview open now, nullptr when none is.
    QPrintPreviewDialog* preview() const { return preview_.data(); }

  private:
    std::unique_ptr<QPrinter> previewPrinter_;
    QPointer<QPrintPreviewDialog> preview_;
};

}  // namespace embedded::viewer
