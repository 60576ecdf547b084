#include "platform/spreadsheet/libreoffice/sheet_printing.h"

#include <com/sun/star/awt/PrinterServer.hpp>
#include <com/sun/star/awt/XPrinterServer2.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <algorithm>
#include <vector>

#include "platform/spreadsheet/common/print_messages.h"
#include "platform/spreadsheet/libreoffice/document_view.h"
#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/worksheet.h"

namespace libreoffice {
namespace {

using css::beans::PropertyValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// The office's stand-in queue, listed where no printer is set up: it hands the job to `lpr`, which loses it
// without a word when there is no printer behind it.
bool isStandInPrinter(const rtl::OUString& name) {
    return name == "Generic Printer";
}

// The printer the document prints on: its own when the office knows it, else the office's default, else
// the first it lists; empty when the office has no real printer (then a print job would vanish).
QString printerFor(const LibreOfficeWorkbook& workbook, const Reference<css::view::XPrintable>& printable) {
    const Reference<css::awt::XPrinterServer2> server =
        css::awt::PrinterServer::create(workbook.officeApplication().connection().context());
    std::vector<rtl::OUString> names;
    for (const rtl::OUString& name : server->getPrinterNames())
        if (!isStandInPrinter(name))
            names.push_back(name);
    rtl::OUString chosen;
    for (const PropertyValue& setting : printable->getPrinter())
        if (setting.Name == "Name")
            setting.Value >>= chosen;
    const rtl::OUString preferred = server->getDefaultPrinterName();
    for (const rtl::OUString& wanted : {chosen, preferred})
        if (std::find(names.begin(), names.end(), wanted) != names.end())
            return toQString(wanted);
    return names.empty() ? QString() : toQString(names.front());
}

// Puts the view's active sheet and selection back when the job is made, whatever happened meanwhile.
class ViewSelectionKeeper {
  public:
    explicit ViewSelectionKeeper(LibreOfficeWorkbook& workbook)
        : workbook_(workbook), selection_(selectedRange(workbook)) {}
    ~ViewSelectionKeeper() {
        if (!selection_)
            return;
        try {
            selectRange(workbook_, selection_->worksheet().name(), selection_->address());
        } catch (const spreadsheet::SpreadsheetError&) {
            // The document went away with the job; there is no view left to restore, and the failure of
            // the job itself is what the caller reports.
        }
    }
    ViewSelectionKeeper(const ViewSelectionKeeper&) = delete;
    ViewSelectionKeeper& operator=(const ViewSelectionKeeper&) = delete;

  private:
    LibreOfficeWorkbook& workbook_;
    std::optional<spreadsheet::Range> selection_;
};

}  // namespace

void printSheetArea(LibreOfficeWorkbook& workbook, const QString& sheetName,
                    const spreadsheet::RangeAddress& area, int copies) {
    const QString action = QStringLiteral("打印工作表“%1”").arg(sheetName);
    const Reference<css::sheet::XSpreadsheet> sheet = workbook.officeSheet(sheetName);
    const Reference<css::view::XPrintable> printable = officeCall(
        action, [&] { return Reference<css::view::XPrintable>(workbook.model(), UNO_QUERY_THROW); });
    const QString printer = officeCall(action, [&] { return printerFor(workbook, printable); });
    if (printer.isEmpty())
        throw spreadsheet::SpreadsheetError(spreadsheet::noPrinterMessage(sheetName));
    ViewSelectionKeeper keeper(workbook);
    // The office prints the selection when asked to; with the area selected, and handed over as the job's
    // selection too, neither the other sheets nor cells outside the area print.
    selectRange(workbook, sheetName, area);
    officeCall(action, [&] {
        const Reference<css::table::XCellRange> cells = sheet->getCellRangeByPosition(
            area.firstColumn - 1, area.firstRow - 1, area.lastColumn - 1, area.lastRow - 1);
        const PropertyValue options[] = {
            property("CopyCount", Any(static_cast<sal_Int16>(copies))),
            property("Wait", Any(true)),
            property("Selection", Any(cells)),
            property("PrintSelectionOnly", Any(true)),
            property("PrintContent", Any(sal_Int32{2})),
        };
        printable->print(Sequence<PropertyValue>(options, std::size(options)));
    });
}

void exportSheetAreaToPdf(LibreOfficeWorkbook& workbook, const QString& sheetName,
                          const spreadsheet::RangeAddress& area, const QString& path) {
    const QString action = QStringLiteral("将工作表“%1”另存为 PDF 文件").arg(sheetName);
    const Reference<css::sheet::XSpreadsheet> sheet = workbook.officeSheet(sheetName);
    officeCall(action, [&] {
        const Reference<css::table::XCellRange> cells = sheet->getCellRangeByPosition(
            area.firstColumn - 1, area.firstRow - 1, area.lastColumn - 1, area.lastRow - 1);
        const PropertyValue filterData[] = {property("Selection", Any(cells))};
        const PropertyValue arguments[] = {
            property("FilterName", Any(rtl::OUString("calc_pdf_Export"))),
            property("FilterData", Any(Sequence<PropertyValue>(filterData, std::size(filterData)))),
            property("Overwrite", Any(true)),
        };
        // storeToURL writes a copy: the document keeps its own file and its modified state.
        Reference<css::frame::XStorable>(workbook.model(), UNO_QUERY_THROW)
            ->storeToURL(fileUrl(path), Sequence<PropertyValue>(arguments, std::size(arguments)));
    });
}

void showPrintPreview(LibreOfficeWorkbook& workbook, const QString& sheetName) {
    if (workbook.isHidden())
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：工作簿“%1”的窗口没有显示出来，无法显示打印预览。请在 LibreOffice "
                           "中显示该工作簿后重试。")
                .arg(workbook.name()));
    showSheet(workbook, sheetName);
    activateDocument(workbook);
    officeCall(QStringLiteral("打开工作表“%1”的打印预览").arg(sheetName), [&] {
        const Reference<css::frame::XController> controller = workbook.model()->getCurrentController();
        if (!controller.is())
            throw spreadsheet::SpreadsheetError(
                QStringLiteral("提示：工作簿“%1”没有打开的窗口，无法显示打印预览。").arg(workbook.name()));
        // A document the office keeps out of sight (opened hidden, or an office without a display) has no
        // window for the preview to show in; asking for one there brings the office down.
        const Reference<css::awt::XWindow2> window(controller->getFrame()->getContainerWindow(), UNO_QUERY);
        if (!window.is() || !window->isVisible())
            throw spreadsheet::SpreadsheetError(
                QStringLiteral("提示：工作簿“%1”的窗口没有显示出来，无法显示打印预览。请在 LibreOffice "
                               "中显示该工作簿后重试。")
                    .arg(workbook.name()));
        const Reference<css::frame::XDispatchProvider> frame(controller->getFrame(), UNO_QUERY_THROW);
        const Reference<css::frame::XDispatchHelper> helper =
            css::frame::DispatchHelper::create(workbook.officeApplication().connection().context());
        helper->executeDispatch(frame, ".uno:PrintPreview", "", 0, {});
    });
}

}  // namespace libreoffice
