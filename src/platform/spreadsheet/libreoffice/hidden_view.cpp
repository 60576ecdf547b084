#include "platform/spreadsheet/libreoffice/hidden_view.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XNamed.hpp>

namespace libreoffice {
using css::uno::Reference;

namespace {

// The office makes a new object for a sheet each time one is asked for, so a sheet is known by its name; an
// object the office hands out follows its sheet through renames and moves.
bool sameSheet(const Reference<css::sheet::XSpreadsheet>& one,
               const Reference<css::sheet::XSpreadsheet>& other) {
    try {
        const Reference<css::container::XNamed> first(one, css::uno::UNO_QUERY);
        const Reference<css::container::XNamed> second(other, css::uno::UNO_QUERY);
        return first.is() && second.is() && first->getName() == second->getName();
    } catch (const css::uno::RuntimeException&) {
        return false;  // a deleted sheet
    }
}

}  // namespace

bool isHiddenDocument(const Reference<css::frame::XModel>& document) {
    if (!document.is())
        return false;
    for (const css::beans::PropertyValue& argument : document->getArgs())
        if (argument.Name == "Hidden") {
            bool hidden = false;
            argument.Value >>= hidden;
            return hidden;
        }
    return false;
}

Reference<css::sheet::XSpreadsheet> HiddenView::shownSheet() const {
    return shown_;
}

void HiddenView::show(const Reference<css::sheet::XSpreadsheet>& sheet) {
    shown_ = sheet;
}

spreadsheet::RangeAddress HiddenView::selection(const Reference<css::sheet::XSpreadsheet>& sheet) const {
    for (const auto& [selected, address] : selections_)
        if (sameSheet(selected, sheet))
            return address;
    return {1, 1, 1, 1};
}

void HiddenView::select(const Reference<css::sheet::XSpreadsheet>& sheet,
                        const spreadsheet::RangeAddress& address) {
    show(sheet);
    for (auto& [selected, kept] : selections_)
        if (sameSheet(selected, sheet)) {
            kept = address;
            return;
        }
    selections_.emplace_back(sheet, address);
}

}  // namespace libreoffice
