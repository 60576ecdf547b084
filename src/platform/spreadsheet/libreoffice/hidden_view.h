#pragma once
// What a document the office keeps out of sight shows: its active sheet and each sheet's selection, kept on
// this side. The office's view of a hidden document is never asked: its controller, called while another
// client closes documents in the same office, brings the whole office down.

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/spreadsheet/address.h"

namespace libreoffice {

// Whether the document was opened hidden (it then has no window the user could look at).
bool isHiddenDocument(const css::uno::Reference<css::frame::XModel>& document);

class HiddenView {
  public:
    // The sheet shown last, while it is still in the document; nullptr before any was shown.
    css::uno::Reference<css::sheet::XSpreadsheet> shownSheet() const;
    void show(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet);
    // The sheet's selection: the range selected on it last, else its first cell.
    spreadsheet::RangeAddress selection(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet) const;
    void select(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet,
                const spreadsheet::RangeAddress& address);

  private:
    css::uno::Reference<css::sheet::XSpreadsheet> shown_;
    std::vector<std::pair<css::uno::Reference<css::sheet::XSpreadsheet>, spreadsheet::RangeAddress>>
        selections_;
};

}  // namespace libreoffice
