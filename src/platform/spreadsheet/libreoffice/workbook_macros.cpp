/*
 * Runs a Basic macro stored in an open workbook and reports the outcome as a MacroResult. The
 * given name is split into workbook and macro, the workbook is checked for switched-off macros,
 * and its module sources are searched for the declaration. The qualified name found there goes
 * into a script URL, which the office's script provider turns into something that can be invoked.
 * UNO failures before the call give NotAvailable, while one during the call gives Failed, because
 * by then the macro may have done part of its work.
 */
#include "platform/spreadsheet/libreoffice/workbook_macros.h"

#include <QRegularExpression>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/script/provider/XScript.hpp>
#include <com/sun/star/script/provider/XScriptProviderSupplier.hpp>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/libreoffice/workbook_files.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using spreadsheet::MacroResult;

// Empty when the document carries no embedded scripts: UNO_QUERY leaves the reference null instead
// of throwing, and the caller tests for that.
Reference<css::script::XLibraryContainer> basicLibraries(const LibreOfficeWorkbook& workbook) {
    const Reference<css::document::XEmbeddedScripts> scripts(workbook.model(), UNO_QUERY);
    return scripts.is() ? Reference<css::script::XLibraryContainer>(scripts->getBasicLibraries(), UNO_QUERY)
                        : nullptr;
}

// "Library.Module.Macro" of the Sub or Function of that name, in any letter case as Basic compares names.
QString qualifiedMacroName(const LibreOfficeWorkbook& workbook, const QString& macro) {
    const Reference<css::script::XLibraryContainer> libraries = basicLibraries(workbook);
    if (!libraries.is())
        return {};
    // Multiline mode lets ^ match at each line of a module, and \b stops at the end of the name:
    // "Init" matches "Public Static Sub Init()" but neither "Sub InitAll()" nor "End Sub".
    // Escaping keeps characters of the name from acting as pattern syntax.
    const QRegularExpression declaration(
        QStringLiteral("^\\s*(?:(?:Public|Private|Static)\\s+)*(?:Sub|Function)\\s+%1\\b")
            .arg(QRegularExpression::escape(macro)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const Reference<css::container::XNameAccess> names(libraries, css::uno::UNO_QUERY_THROW);
    for (const rtl::OUString& library : names->getElementNames()) {
        // A library's modules can only be read once it is loaded, and the office loads libraries
        // on demand.
        libraries->loadLibrary(library);
        const Reference<css::container::XNameAccess> modules(names->getByName(library), UNO_QUERY);
        if (!modules.is())
            continue;
        for (const rtl::OUString& module : modules->getElementNames()) {
            rtl::OUString source;
            // Anything but a string leaves source empty, so it matches nothing. The first module
            // that declares the macro wins.
            modules->getByName(module) >>= source;
            if (declaration.match(toQString(source)).hasMatch())
                return QStringLiteral("%1.%2.%3").arg(toQString(library), toQString(module), macro);
        }
    }
    return {};
}

}  // namespace

MacroResult runWorkbookMacro(const std::vector<std::unique_ptr<LibreOfficeWorkbook>>& workbooks,
                             LibreOfficeWorkbook* active, const QString& macro) {
    QString macroName = macro;
    LibreOfficeWorkbook* target = active;
    // The last "!" divides, so a quoted book name may hold one itself: "'a!b.xlsm'!Init" splits at
    // index 10, and dropping the quotes leaves a!b.xlsm and Init.
    if (const qsizetype bang = macro.lastIndexOf(QLatin1Char('!')); bang >= 0) {
        QString bookName = macro.left(bang);
        if (bookName.size() >= 2 && bookName.startsWith(QLatin1Char('\'')) &&
            bookName.endsWith(QLatin1Char('\'')))
            bookName = bookName.mid(1, bookName.size() - 2);
        macroName = macro.mid(bang + 1);
        // Cleared so that a book name matching no open workbook ends in NotAvailable instead of
        // running a macro of the active one.
        target = nullptr;
        for (const auto& workbook : workbooks)
            if (workbook->name().compare(bookName, Qt::CaseInsensitive) == 0)
                target = workbook.get();
    }
    if (!target)
        return {MacroResult::Status::NotAvailable, QStringLiteral("没有打开包含宏“%1”的工作簿。").arg(macro)};
    if (officeCall(QStringLiteral("读取工作簿“%1”的打开方式").arg(target->name()),
                   [&] { return macrosSwitchedOff(target->model()); }))
        return {
            MacroResult::Status::NotAvailable,
            QStringLiteral("工作簿“%1”中的宏不会运行：本程序打开工作簿时关闭了它的宏。").arg(target->name())};
    Reference<css::script::provider::XScript> script;
    try {
        const QString qualified = qualifiedMacroName(*target, macroName);
        if (qualified.isEmpty())
            return {MacroResult::Status::NotAvailable,
                    QStringLiteral("工作簿“%1”中没有宏“%2”。").arg(target->name(), macroName)};
        const Reference<css::script::provider::XScriptProviderSupplier> supplier(target->model(),
                                                                                 css::uno::UNO_QUERY_THROW);
        // location=document makes the provider look in this workbook's own libraries, not in the
        // user's or the shared ones.
        script = supplier->getScriptProvider()->getScript(toOUString(
            QStringLiteral("vnd.sun.star.script:%1?language=Basic&location=document").arg(qualified)));
    } catch (const css::uno::Exception& failure) {
        // Macros switched off by the office's security look the same as a script that cannot load.
        return {MacroResult::Status::NotAvailable,
                QStringLiteral("LibreOffice 没有启用工作簿“%1”的宏“%2”：%3")
                    .arg(target->name(), macroName, toQString(failure.Message))};
    }
    try {
        // invoke demands both out parameters, but the macro is called without arguments, so they
        // are not read; a Function's return value is dropped too.
        css::uno::Sequence<sal_Int16> outIndexes;
        css::uno::Sequence<css::uno::Any> outValues;
        script->invoke({}, outIndexes, outValues);
        return {MacroResult::Status::Ran, {}};
    } catch (const css::uno::Exception& failure) {
        return {MacroResult::Status::Failed,
                QStringLiteral("宏“%1”运行出错：%2").arg(macro, toQString(failure.Message))};
    }
}

}  // namespace libreoffice
