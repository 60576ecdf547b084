/*
 * Brings a document, a sheet or a range into view and reads back what is shown and selected. Each
 * operation first asks whether the document is hidden: a hidden one has no window, so its shown
 * sheet and selection are kept by the workbook's hidden view, while a visible one is driven
 * through its current controller. A missing controller is no error here; commands then do nothing
 * and queries give an empty result. Addresses change between the spreadsheet's 1-based and the
 * office's 0-based counting at this boundary.
 */
#include "platform/spreadsheet/libreoffice/document_view.h"

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "platform/spreadsheet/libreoffice/hidden_view.h"
#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;

// Gives an empty reference when there is no controller or it is not a spreadsheet view, because
// UNO_QUERY does not throw. Callers must test it before use.
Reference<css::sheet::XSpreadsheetView> viewOf(const LibreOfficeWorkbook& workbook) {
    return Reference<css::sheet::XSpreadsheetView>(workbook.model()->getCurrentController(), UNO_QUERY);
}

// Throws on an empty reference, so callers pass a sheet they know to be there.
QString nameOf(const Reference<css::sheet::XSpreadsheet>& sheet) {
    return toQString(Reference<css::container::XNamed>(sheet, css::uno::UNO_QUERY_THROW)->getName());
}

// The sheet a hidden document shows, while it is still one of the document's sheets; else nullptr.
Reference<css::sheet::XSpreadsheet> hiddenShownSheet(const LibreOfficeWorkbook& workbook) {
    const Reference<css::sheet::XSpreadsheet> shown = workbook.hiddenView().shownSheet();
    if (!shown.is())
        return nullptr;
    QString name;
    // The kept reference can outlive its sheet. Asking a deleted sheet for its name raises a
    // RuntimeException, which is the sign used here.
    try {
        name = nameOf(shown);
    } catch (const css::uno::RuntimeException&) {
        return nullptr;  // the sheet was deleted
    }
    // An object that still answers may no longer belong to the document, so its name must also be
    // among the present sheets.
    return workbook.sheetNames().contains(name) ? shown : nullptr;
}

}  // namespace

void activateDocument(const LibreOfficeWorkbook& workbook) {
    if (workbook.isHidden())
        return;  // no window to bring forward
    officeCall(QStringLiteral("切换到工作簿“%1”").arg(workbook.name()), [&] {
        const Reference<css::frame::XController> controller = workbook.model()->getCurrentController();
        if (!controller.is())
            return;
        const Reference<css::frame::XFrame> frame = controller->getFrame();
        if (!frame.is())
            return;  // the document is closing
        // The steps go from the outside in: the desktop learns which frame is active, the frame is
        // activated, then its window is raised. The desktop and window steps are skipped where the
        // interface is not offered.
        const Reference<css::frame::XFramesSupplier> desktop(
            workbook.officeApplication().connection().desktop(), UNO_QUERY);
        if (desktop.is())
            desktop->setActiveFrame(frame);
        frame->activate();
        const Reference<css::awt::XTopWindow> window(frame->getContainerWindow(), UNO_QUERY);
        if (window.is())
            window->toFront();
    });
}

// An empty string means that no sheet is known to be shown, which callers must tell apart from a
// name.
QString activeSheetName(const LibreOfficeWorkbook& workbook) {
    if (workbook.isHidden()) {
        const Reference<css::sheet::XSpreadsheet> shown = hiddenShownSheet(workbook);
        return shown.is() ? officeCall(QStringLiteral("读取工作簿“%1”的当前工作表").arg(workbook.name()),
                                       [&] { return nameOf(shown); })
                          : QString();
    }
    return officeCall(QStringLiteral("读取工作簿“%1”的当前工作表").arg(workbook.name()), [&] {
        const Reference<css::sheet::XSpreadsheetView> view = viewOf(workbook);
        return view.is() ? nameOf(view->getActiveSheet()) : QString();
    });
}

void showSheet(const LibreOfficeWorkbook& workbook, const QString& sheetName) {
    // Looked up before the branch, because the hidden view and the controller both take the sheet
    // object and not its name.
    const Reference<css::sheet::XSpreadsheet> sheet = workbook.officeSheet(sheetName);
    if (workbook.isHidden())
        return workbook.hiddenView().show(sheet);
    officeCall(QStringLiteral("切换到工作表“%1”").arg(sheetName), [&] {
        const Reference<css::sheet::XSpreadsheetView> view = viewOf(workbook);
        if (view.is())
            view->setActiveSheet(sheet);
    });
}

void selectRange(const LibreOfficeWorkbook& workbook, const QString& sheetName,
                 const spreadsheet::RangeAddress& address) {
    const Reference<css::sheet::XSpreadsheet> sheet = workbook.officeSheet(sheetName);
    if (workbook.isHidden())
        return workbook.hiddenView().select(sheet, address);
    officeCall(QStringLiteral("选定工作表“%1”的区域").arg(sheetName), [&] {
        const Reference<css::sheet::XSpreadsheetView> view = viewOf(workbook);
        if (!view.is())
            return;
        // The sheet is activated first, so that the selection is made on the sheet the user sees
        // and selectedRange later finds sheet and address in agreement.
        view->setActiveSheet(sheet);
        const Reference<css::view::XSelectionSupplier> selection(view, css::uno::UNO_QUERY_THROW);
        // The office takes column before row, both 0-based: B3:D5 is passed as 1, 2, 3, 4.
        selection->select(Any(sheet->getCellRangeByPosition(address.firstColumn - 1, address.firstRow - 1,
                                                            address.lastColumn - 1, address.lastRow - 1)));
    });
}

// Gives nothing when a hidden document has no active sheet or a visible one has no spreadsheet
// view.
std::optional<spreadsheet::Range> selectedRange(LibreOfficeWorkbook& workbook) {
    if (workbook.isHidden()) {
        const spreadsheet::Worksheet* active = workbook.activeSheet();
        if (active == nullptr)
            return std::nullopt;
        const QString sheet = active->name();
        // The hidden view stores its selection by sheet object, so the active sheet's name is
        // turned into that object first, and the address it returns is wrapped as a range of the
        // same sheet.
        return workbook.wrapperFor(sheet).range(workbook.hiddenView().selection(workbook.officeSheet(sheet)));
    }
    // The call to the office brings back only a name and an address; the range is built from them
    // afterwards, outside the call.
    const auto selected = officeCall(
        QStringLiteral("读取选定区域"),
        [&]() -> std::optional<std::pair<QString, spreadsheet::RangeAddress>> {
            const Reference<css::sheet::XSpreadsheetView> view = viewOf(workbook);
            if (!view.is())
                return std::nullopt;
            const Reference<css::view::XSelectionSupplier> selection(view, css::uno::UNO_QUERY_THROW);
            const Reference<css::sheet::XCellRangeAddressable> range(selection->getSelection(), UNO_QUERY);
            const QString sheet = nameOf(view->getActiveSheet());
            if (!range.is())  // several ranges or a drawing: the cursor's cell is not reachable this way
                return std::pair(sheet, spreadsheet::RangeAddress{1, 1, 1, 1});
            // Both ends are inclusive, so each number just grows by one: start row 2 and start
            // column 1 become row 3 and column 2, cell B3.
            const css::table::CellRangeAddress a = range->getRangeAddress();
            return std::pair(sheet, spreadsheet::RangeAddress{a.StartRow + 1, a.StartColumn + 1, a.EndRow + 1,
                                                              a.EndColumn + 1});
        });
    if (!selected)
        return std::nullopt;
    return workbook.wrapperFor(selected->first).range(selected->second);
}

}  // namespace libreoffice
