#include "platform/spreadsheet/libreoffice/protected_cells.h"

#include <QtDebug>
#include <algorithm>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/util/CellProtection.hpp>
#include <exception>

#include "platform/spreadsheet/common/protected_edits.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"

namespace libreoffice {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

bool holdsLockedCell(const Reference<css::sheet::XSpreadsheet>& sheet,
                     const spreadsheet::RangeAddress& range) {
    // The office's sheets may be smaller than the spreadsheet's; whole rows and columns end at its edge.
    const Reference<css::table::XColumnRowRange> lines(sheet, UNO_QUERY_THROW);
    const int lastColumn = std::min(range.lastColumn, static_cast<int>(lines->getColumns()->getCount()));
    const int lastRow = std::min(range.lastRow, static_cast<int>(lines->getRows()->getCount()));
    if (range.firstColumn > lastColumn || range.firstRow > lastRow)
        return false;
    // One entry per distinct format in the range, so a sheet of a few formats is asked a few times.
    const Reference<css::container::XIndexAccess> groups =
        Reference<css::sheet::XUniqueCellFormatRangesSupplier>(
            sheet->getCellRangeByPosition(range.firstColumn - 1, range.firstRow - 1, lastColumn - 1,
                                          lastRow - 1),
            UNO_QUERY_THROW)
            ->getUniqueCellFormatRanges();
    for (sal_Int32 i = 0; i < groups->getCount(); ++i) {
        const Reference<css::beans::XPropertySet> group(groups->getByIndex(i), UNO_QUERY_THROW);
        css::util::CellProtection protection;
        if (!(group->getPropertyValue("CellProtection") >>= protection))
            return true;  // unreadable: taken as locked, the spreadsheet's default
        if (protection.IsLocked)
            return true;
    }
    return false;
}

ProtectionLift::ProtectionLift(Reference<css::util::XProtectable> sheet, QString password, QString sheetName,
                               const spreadsheet::RangeAddress& range)
    : sheet_(std::move(sheet)),
      password_(std::move(password)),
      sheetName_(std::move(sheetName)),
      exceptionsAtStart_(std::uncaught_exceptions()) {
    const QString action = QStringLiteral("暂时撤销工作表“%1”的保护").arg(sheetName_);
    officeCall(action, [&] {
        try {
            sheet_->unprotect(toOUString(password_));
        } catch (const css::lang::IllegalArgumentException&) {
            // Protected again in the office with another password: the edit cannot pass.
            sheet_.clear();
        }
    });
    if (!sheet_.is())
        throw spreadsheet::protectedSheetError(sheetName_, range);
}

ProtectionLift::~ProtectionLift() noexcept(false) {
    if (!sheet_.is())
        return;
    try {
        officeCall(QStringLiteral("恢复工作表“%1”的保护").arg(sheetName_),
                   [&] { sheet_->protect(toOUString(password_)); });
    } catch (const spreadsheet::SpreadsheetError& failure) {
        if (std::uncaught_exceptions() > exceptionsAtStart_) {
            // The edit's own error is already on its way and says more; this one goes to the log.
            qWarning("%s", failure.what());
            return;
        }
        throw;
    }
}

}  // namespace libreoffice
