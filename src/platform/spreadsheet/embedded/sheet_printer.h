#pragma once
// How the embedded spreadsheet prints a sheet and shows its print preview. Painting pages needs the
// viewer's cell drawing and Qt's printing, which this engine does not link, so the viewer registers a
// printer with the application; without one, printing is refused with spreadsheet::noPrinterMessage.

#include "platform/spreadsheet/common/print_messages.h"

namespace embedded {

class EmbeddedWorksheet;

class SheetPrinter {
  public:
    virtual ~SheetPrinter() = default;
    virtual void printOut(EmbeddedWorksheet& sheet, int copies) = 0;
    virtual void printPreview(EmbeddedWorksheet& sheet) = 0;
};

}  // namespace embedded
