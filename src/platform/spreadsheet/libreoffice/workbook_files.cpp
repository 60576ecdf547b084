/*
 * Creates, opens and stores workbook documents through the office's component loader and storable
 * interfaces. Opening runs in a fixed order: the file must exist, the office loads it with macros
 * and link updates off, and only then can the document's type and import filter be examined. A
 * document that fails this examination is closed again before the error is thrown. Calls that load
 * or store go through officeCall, so UNO exceptions reach the caller as SpreadsheetError.
 */
#include "platform/spreadsheet/libreoffice/workbook_files.h"

#include <QFileInfo>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "platform/spreadsheet/libreoffice/office_connection.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::beans::PropertyValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using spreadsheet::SpreadsheetError;

// Filters whose documents are workbooks; anything else (a text file read as CSV, a document of another
// kind) is not an account set, whatever its extension says.
bool isWorkbookFilter(const QString& filter) {
    // "Calc MS Excel 2007 XML" passes through the "Excel" test, as do the other names
    // saveFilterFor returns, so a workbook stored under them is accepted when opened again.
    return filter.contains(QLatin1String("Excel")) || filter == QLatin1String("calc8") ||
           filter == QLatin1String("Calc Office Open XML") ||
           filter == QLatin1String("StarOffice XML (Calc)");
}

QString filterOf(const Reference<css::frame::XModel>& document) {
    for (const PropertyValue& argument : document->getArgs())
        if (argument.Name == "FilterName")
            return toQString(argument.Value.get<rtl::OUString>());
    // An empty name matches no workbook filter, so a document that reports no filter is refused.
    return {};
}

void closeQuietly(const Reference<css::lang::XComponent>& component) {
    try {
        const Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
        // The argument true hands over ownership: if something vetoes the close, it becomes
        // responsible for closing the document later. A component without XCloseable is left
        // alone.
        if (closeable.is())
            closeable->close(true);
    } catch (const css::uno::Exception&) {
        // The document is refused either way; a failure to close it changes nothing for the user.
    }
}

}  // namespace

// Reads back the macro mode from the arguments the document was loaded with, the place where
// loadWorkbookDocument puts NEVER_EXECUTE. A document with a URL but no recorded mode gives false.
bool macrosSwitchedOff(const Reference<css::frame::XModel>& document) {
    if (document->getURL().isEmpty())
        return false;  // a new workbook the program made: its macros are the program's own
    for (const PropertyValue& argument : document->getArgs())
        if (argument.Name == "MacroExecutionMode")
            return argument.Value.get<sal_Int16>() == css::document::MacroExecMode::NEVER_EXECUTE;
    return false;
}

bool isSpreadsheetDocument(const Reference<css::frame::XModel>& document) {
    // UNO_QUERY yields an empty reference instead of throwing when the interface is missing, so
    // another kind of document, or an empty reference, gives false.
    return Reference<css::sheet::XSpreadsheetDocument>(document, UNO_QUERY).is();
}

Reference<css::lang::XComponent> newWorkbookDocument(OfficeConnection& connection, bool hidden) {
    const PropertyValue arguments[] = {property("Hidden", Any(hidden))};
    return officeCall(QStringLiteral("新建工作簿"), [&] {
        const Reference<css::frame::XComponentLoader> loader(connection.desktop(), css::uno::UNO_QUERY_THROW);
        return loader->loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                            Sequence<PropertyValue>(arguments, std::size(arguments)));
    });
}

Reference<css::lang::XComponent> loadWorkbookDocument(OfficeConnection& connection,
                                                      const QString& absolutePath, bool hidden) {
    const QString fileName = QFileInfo(absolutePath).fileName();
    // Checked before the office is asked, so a missing file gets its own message; a folder fails
    // isFile() too.
    if (!QFileInfo(absolutePath).isFile())
        throw SpreadsheetError(QStringLiteral("提示：找不到文件“%1”。").arg(absolutePath));
    // The workbook's own macros never run, and its links to other files are not updated: the office
    // then asks nothing ("This document contains macros", "update links?") before the document shows.
    const PropertyValue arguments[] = {
        property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
        property("Silent", Any(true)),
        property("Hidden", Any(hidden)),
    };
    const Reference<css::lang::XComponent> component =
        officeCall(QStringLiteral("打开文件“%1”").arg(fileName), [&] {
            // Queried inside the call so that an office that has gone away is reported with this
            // action's message.
            const Reference<css::frame::XComponentLoader> loader(connection.desktop(),
                                                                 css::uno::UNO_QUERY_THROW);
            return loader->loadComponentFromURL(fileUrl(absolutePath), "_blank", 0,
                                                Sequence<PropertyValue>(arguments, std::size(arguments)));
        });
    // The loader can return an empty reference without throwing; the query then gives an empty one
    // as well, which the next test catches.
    const Reference<css::frame::XModel> document(component, UNO_QUERY);
    if (!document.is())
        throw SpreadsheetError(
            QStringLiteral("提示：LibreOffice 无法打开文件“%1”，它可能已损坏。").arg(fileName));
    const QString filter =
        officeCall(QStringLiteral("读取文件“%1”的格式").arg(fileName), [&] { return filterOf(document); });
    // Both tests are needed. A text file named "a.xlsx" may load through the CSV filter as a real
    // spreadsheet document, so only its filter gives it away; a text document already fails the
    // first test.
    if (!isSpreadsheetDocument(document) || !isWorkbookFilter(filter)) {
        // Dropping the reference would not close the document, which would stay open in the office
        // after the refusal.
        closeQuietly(component);
        throw SpreadsheetError(
            QStringLiteral("提示：文件“%1”不是电子表格工作簿（.xlsx、.xlsm 或 .xls），或者已损坏。")
                .arg(fileName));
    }
    return component;
}

std::optional<QString> saveFilterFor(const QString& fileName) {
    // Only the part after the last dot counts, in any case: "book.2.XLSM" gives "xlsm". A name
    // with another extension or none ends in nullopt, and the caller has to handle that.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return QStringLiteral("Calc MS Excel 2007 XML");
    if (suffix == QLatin1String("xlsm"))
        return QStringLiteral("Calc MS Excel 2007 VBA XML");
    if (suffix == QLatin1String("xls"))
        return QStringLiteral("MS Excel 97");
    return std::nullopt;
}

// The filter decides the format written and is not compared with the path's extension, so the
// caller must pass a matching pair, such as the one saveFilterFor gives. A file already at the
// path is replaced.
void storeDocument(const Reference<css::frame::XModel>& document, const QString& absolutePath,
                   const QString& filter, bool asNewFile) {
    const PropertyValue arguments[] = {
        property("FilterName", Any(toOUString(filter))),
        property("Overwrite", Any(true)),
    };
    officeCall(QStringLiteral("保存文件“%1”").arg(QFileInfo(absolutePath).fileName()), [&] {
        const Reference<css::frame::XStorable> storable(document, css::uno::UNO_QUERY_THROW);
        const Sequence<PropertyValue> properties(arguments, std::size(arguments));
        // storeAsURL makes the new file the document's own, so later saves go there; storeToURL
        // leaves the document attached to its present file.
        if (asNewFile)
            storable->storeAsURL(fileUrl(absolutePath), properties);
        else
            storable->storeToURL(fileUrl(absolutePath), properties);
    });
}

}  // namespace libreoffice
