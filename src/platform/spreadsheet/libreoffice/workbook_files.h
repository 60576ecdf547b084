#pragma once
// Documents in and out of the office: new workbooks, workbook files opened in the formats the program
// accepts, and saving in the format a file name asks for.

#include <QString>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <optional>

namespace libreoffice {

class OfficeConnection;

bool isSpreadsheetDocument(const css::uno::Reference<css::frame::XModel>& document);
// Whether the document was opened with its macros switched off (every workbook file the program opens is).
bool macrosSwitchedOff(const css::uno::Reference<css::frame::XModel>& document);

// hidden opens the document without a window (an office without a display needs that).
css::uno::Reference<css::lang::XComponent> newWorkbookDocument(OfficeConnection& connection, bool hidden);

// Opens a workbook file (.xlsx, .xlsm, .xls and the office's own) with its macros switched off and its
// links not updated, so no dialog of the office stands before it. Throws SpreadsheetError naming the file
// when it is missing, unreadable or not a workbook (a document of another kind is closed again).
css::uno::Reference<css::lang::XComponent> loadWorkbookDocument(OfficeConnection& connection,
                                                                const QString& absolutePath, bool hidden);

// The office's export filter for the extension of the file name; std::nullopt for one not accepted.
std::optional<QString> saveFilterFor(const QString& fileName);

// Writes the document to the file in the filter's format. asNewFile makes the document belong to the file.
void storeDocument(const css::uno::Reference<css::frame::XModel>& document, const QString& absolutePath,
                   const QString& filter, bool asNewFile);

}  // namespace libreoffice
