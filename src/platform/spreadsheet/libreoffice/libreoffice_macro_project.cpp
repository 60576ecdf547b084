/*
 * Reads the Basic modules of a workbook's document and deletes lines from them. Each public call
 * walks the libraries afresh through modulesOf(), so nothing is cached and a deletion shows in the
 * next call. Sources are cut by one line splitter, so the line counts reported by components() are
 * the numbering that deleteLines() accepts.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_macro_project.h"

#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::SpreadsheetError;

// A module together with the library that holds it, since a changed source can only be put back
// through that library under the same name.
struct Module {
    Reference<css::container::XNameContainer> library;
    rtl::OUString name;
    QString source;
};

// Every module of every library of the document, in the libraries' order.
std::vector<Module> modulesOf(const LibreOfficeWorkbook& workbook) {
    std::vector<Module> modules;
    // A document without embedded scripts or without Basic libraries gives an empty list, which
    // state() reports as Absent rather than as an error.
    const Reference<css::document::XEmbeddedScripts> scripts(workbook.model(), UNO_QUERY);
    if (!scripts.is())
        return modules;
    const Reference<css::script::XLibraryContainer> libraries(scripts->getBasicLibraries(), UNO_QUERY);
    if (!libraries.is())
        return modules;
    const Reference<css::container::XNameAccess> names(libraries, UNO_QUERY_THROW);
    for (const rtl::OUString& libraryName : names->getElementNames()) {
        // The modules of a library can be reached only once it is loaded, so this comes before its
        // names are asked for.
        libraries->loadLibrary(libraryName);
        const Reference<css::container::XNameContainer> library(names->getByName(libraryName), UNO_QUERY);
        if (!library.is())
            continue;
        for (const rtl::OUString& moduleName : library->getElementNames()) {
            rtl::OUString source;
            // An element that is not a string leaves the source empty, and the module is still
            // listed, with no lines.
            library->getByName(moduleName) >>= source;
            modules.push_back({library, moduleName, toQString(source)});
        }
    }
    return modules;
}

// Lines as the code editor numbers them; a closing line break ends the last line rather than opening one.
QStringList linesOf(const QString& source) {
    QString text = source;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Splitting an empty text would give one empty line, so it is caught first. "a\r\nb\r\n" gives
    // two lines and "\n" none, but "\n\n" still counts as one empty line.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

}  // namespace

spreadsheet::MacroProjectState LibreOfficeMacroProject::state() const {
    const auto modules = officeCall(QStringLiteral("读取工作簿“%1”的宏").arg(workbook_.name()),
                                    [&] { return modulesOf(workbook_); });
    if (modules.empty())
        return spreadsheet::MacroProjectState::Absent;
    // One module with at least one line is enough, and a blank line counts as code here.
    for (const Module& module : modules)
        if (!linesOf(module.source).isEmpty())
            return spreadsheet::MacroProjectState::WithCode;
    return spreadsheet::MacroProjectState::WithoutCode;
}

std::vector<spreadsheet::MacroComponent> LibreOfficeMacroProject::components() const {
    std::vector<spreadsheet::MacroComponent> components;
    for (const Module& module : officeCall(QStringLiteral("读取工作簿“%1”的宏").arg(workbook_.name()),
                                           [&] { return modulesOf(workbook_); }))
        components.push_back({toQString(module.name), spreadsheet::MacroComponentKind::Standard,
                              static_cast<int>(linesOf(module.source).size())});
    return components;
}

// Changes the first module whose name matches without regard to case, in library order; a module
// of the same name in a later library is left alone.
void LibreOfficeMacroProject::deleteLines(const QString& componentName, int firstLine, int count) {
    officeCall(QStringLiteral("修改工作簿“%1”的宏").arg(workbook_.name()), [&] {
        for (const Module& module : modulesOf(workbook_)) {
            if (toQString(module.name).compare(componentName, Qt::CaseInsensitive) != 0)
                continue;
            QStringList lines = linesOf(module.source);
            if (firstLine < 1 || count < 0 || firstLine - 1 + count > lines.size())
                throw SpreadsheetError(QStringLiteral("宏模块“%1”没有第 %2 至 %3 行。")
                                           .arg(componentName)
                                           .arg(firstLine)
                                           .arg(firstLine + count - 1));
            lines.remove(firstLine - 1, count);
            // The whole source is replaced, so line breaks come back as plain "\n" and a closing
            // one is dropped even when no line was removed.
            module.library->replaceByName(module.name,
                                          css::uno::Any(toOUString(lines.join(QLatin1Char('\n')))));
            return;
        }
        throw SpreadsheetError(
            QStringLiteral("工作簿“%1”的宏中没有模块“%2”。").arg(workbook_.name(), componentName));
    });
}

}  // namespace libreoffice
