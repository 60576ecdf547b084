#include "platform/spreadsheet/libreoffice/block_write_scope.h"

#include <com/sun/star/beans/XPropertySetInfo.hpp>

namespace libreoffice {

using css::uno::Any;
using css::uno::UNO_QUERY_THROW;

namespace {

// Both settings are optional in the office's interface; an office without one simply writes more slowly.
bool switchOff(const css::uno::Reference<css::beans::XPropertySet>& settings, const char* name) {
    const rtl::OUString property = rtl::OUString::createFromAscii(name);
    if (!settings->getPropertySetInfo()->hasPropertyByName(property) ||
        !settings->getPropertyValue(property).get<bool>())
        return false;
    settings->setPropertyValue(property, Any(false));
    return true;
}

}  // namespace

BlockWriteScope::BlockWriteScope(const css::uno::Reference<css::frame::XModel>& document)
    : settings_(document, UNO_QUERY_THROW) {
    // Row heights are a lock count in the office: switching it off once and on once leaves it as it was.
    heightsLocked_ = switchOff(settings_, "IsAdjustHeightEnabled");
    undoSwitchedOff_ = switchOff(settings_, "IsUndoEnabled");
}

BlockWriteScope::~BlockWriteScope() {
    try {
        if (undoSwitchedOff_)
            settings_->setPropertyValue("IsUndoEnabled", Any(true));
        if (heightsLocked_)
            settings_->setPropertyValue("IsAdjustHeightEnabled", Any(true));
    } catch (const css::uno::Exception&) {
        // The document or the office went away during the write: the next call on it reports that.
    }
}

}  // namespace libreoffice
