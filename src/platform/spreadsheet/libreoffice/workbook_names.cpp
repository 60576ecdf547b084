// The workbook's defined names and the formulas its office could not evaluate.

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/table/XCell.hpp>

#include "platform/spreadsheet/common/defined_name_rules.h"
#include "platform/spreadsheet/common/formula_notation.h"
#include "platform/spreadsheet/libreoffice/formula_grammar.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::SpreadsheetError;

// Names refer from the first cell of the first sheet, as there is no active cell to be relative to.
const css::table::CellAddress kNameBase(0, 0, 0);

// The office reports "#NAME?" with this code.
constexpr sal_Int32 kUnknownNameError = 525;

// Gives the document's own container, so adding or removing through it changes the workbook. Both
// queries throw when the interface is lacking, which is why callers run this inside officeCall.
Reference<css::sheet::XNamedRanges> namedRanges(const LibreOfficeWorkbook& workbook) {
    const Reference<css::beans::XPropertySet> properties(workbook.model(), UNO_QUERY_THROW);
    return Reference<css::sheet::XNamedRanges>(properties->getPropertyValue("NamedRanges"), UNO_QUERY_THROW);
}

// The office's spelling of a name, compared without regard to letter case; empty when there is none.
QString storedName(const Reference<css::sheet::XNamedRanges>& ranges, const QString& name) {
    // A linear scan that returns the stored spelling: asking for "TOTAL" gives "Total" if that is
    // how the workbook has it. Callers pass this spelling on to the container.
    for (const rtl::OUString& each : ranges->getElementNames())
        if (toQString(each).compare(name, Qt::CaseInsensitive) == 0)
            return toQString(each);
    return {};
}

}  // namespace

QStringList LibreOfficeWorkbook::nameList() const {
    return officeCall(QStringLiteral("读取工作簿“%1”的名称").arg(name()), [&] {
        QStringList names;
        for (const rtl::OUString& each : namedRanges(*this)->getElementNames())
            names.append(toQString(each));
        return names;
    });
}

std::optional<spreadsheet::DefinedName> LibreOfficeWorkbook::findName(const QString& definedName) const {
    // A closed workbook counts as having no names, and its model is not touched.
    if (!isOpen())
        return std::nullopt;
    // Only the tokens are fetched inside the office call; nullopt from it means no such name, and
    // printing follows outside.
    const auto tokens =
        officeCall(QStringLiteral("读取名称“%1”").arg(definedName), [&]() -> std::optional<FormulaTokens> {
            const Reference<css::sheet::XNamedRanges> ranges = namedRanges(*this);
            const QString stored = storedName(ranges, definedName);
            if (stored.isEmpty())
                return std::nullopt;
            const Reference<css::sheet::XFormulaTokens> range(ranges->getByName(toOUString(stored)),
                                                              UNO_QUERY_THROW);
            return range->getTokens();
        });
    if (!tokens)
        return std::nullopt;
    // Tokens that cannot be printed as a formula show as a broken reference, so a name that exists
    // is still returned.
    const QString refersTo = formulas().print(*tokens, kNameBase).value_or(QStringLiteral("=#REF!"));
    // The result carries the stored spelling, not the one asked for. {1, 1} is the 1-based form of
    // kNameBase, so the A1 and R1C1 texts are relative to the same cell.
    return spreadsheet::DefinedName{
        officeCall(QStringLiteral("读取名称"), [&] { return storedName(namedRanges(*this), definedName); }),
        refersTo, spreadsheet::formulaToR1C1(refersTo, {1, 1}), false};
}

// Defines the name or replaces its content. The name is checked and the formula parsed before the
// office call, so if either throws, an existing definition stays as it was.
void LibreOfficeWorkbook::addName(const QString& definedName, const QString& refersTo) {
    spreadsheet::checkDefinedName(definedName);
    // The leading "=" is optional for callers: "Sheet1!A1" is parsed as "=Sheet1!A1".
    const QString formula = refersTo.startsWith(QLatin1Char('=')) ? refersTo : QLatin1Char('=') + refersTo;
    const FormulaTokens tokens = formulas().parse(formula, kNameBase);
    officeCall(QStringLiteral("定义名称“%1”").arg(definedName), [&] {
        const Reference<css::sheet::XNamedRanges> ranges = namedRanges(*this);
        QString stored = storedName(ranges, definedName);
        // With "Total" stored and "TOTAL" given, the old entry is removed and a new one added
        // below. With the same spelling the entry stays and only its tokens are replaced.
        if (!stored.isEmpty() && stored != definedName) {
            ranges->removeByName(toOUString(stored));  // a replacement takes the letter case it is given
            stored.clear();
        }
        // The "0" is a placeholder that gives the new entry some content until setTokens puts in
        // the parsed formula.
        if (stored.isEmpty())
            ranges->addNewByName(toOUString(definedName), "0", kNameBase, 0);
        const Reference<css::sheet::XFormulaTokens> range(ranges->getByName(toOUString(definedName)),
                                                          UNO_QUERY_THROW);
        range->setTokens(tokens);
    });
}

// Converts the reference to A1 notation first, so the name check and the replacement rules of
// addName hold here as well.
void LibreOfficeWorkbook::addNameR1C1(const QString& definedName, const QString& refersToR1C1) {
    addName(definedName, spreadsheet::refersToA1(refersToR1C1));
}

void LibreOfficeWorkbook::deleteName(const QString& definedName) {
    officeCall(QStringLiteral("删除名称“%1”").arg(definedName), [&] {
        const Reference<css::sheet::XNamedRanges> ranges = namedRanges(*this);
        const QString stored = storedName(ranges, definedName);
        // Deleting a name that does not exist is an error for the caller, unlike findName, which
        // answers nullopt.
        if (stored.isEmpty())
            throw SpreadsheetError(QStringLiteral("工作簿“%1”中没有名称“%2”。").arg(name(), definedName));
        ranges->removeByName(toOUString(stored));
    });
}

// Formulas that show #NAME? because they call a function the office lacks; other errors are results.
std::vector<spreadsheet::FormulaCell> LibreOfficeWorkbook::unevaluatedFormulas() const {
    std::vector<spreadsheet::FormulaCell> unevaluated;
    const FormulaGrammar& grammar = formulas();
    for (const QString& sheetName : sheetNames()) {
        officeCall(QStringLiteral("检查工作表“%1”的公式").arg(sheetName), [&] {
            const Reference<css::sheet::XCellRangesQuery> query(officeSheet(sheetName), UNO_QUERY_THROW);
            // The office picks out the formula cells whose result is an error, so the loop does
            // not walk the whole sheet.
            const Reference<css::sheet::XSheetCellRanges> failing =
                query->queryFormulaCells(css::sheet::FormulaResult::ERROR);
            const Reference<css::container::XEnumeration> cells = failing->getCells()->createEnumeration();
            while (cells->hasMoreElements()) {
                const Reference<css::table::XCell> cell(cells->nextElement(), UNO_QUERY_THROW);
                // The error code is compared first, which spares fetching tokens for cells with
                // other errors such as a division by zero.
                if (cell->getError() != kUnknownNameError)
                    continue;
                // #NAME? also appears for an undefined name, so the code alone does not decide;
                // the tokens tell whether an unknown function is called.
                const Reference<css::sheet::XFormulaTokens> formula(cell, UNO_QUERY_THROW);
                if (!grammar.callsUnknownFunction(formula->getTokens()))
                    continue;
                // A single cell's range starts and ends at that cell, so the start gives its
                // position. The office counts from 0 and FormulaCell from 1: B3 arrives as row 2,
                // column 1 and is stored as {3, 2}.
                const css::table::CellRangeAddress at =
                    Reference<css::sheet::XCellRangeAddressable>(cell, UNO_QUERY_THROW)->getRangeAddress();
                unevaluated.push_back({sheetName, {at.StartRow + 1, at.StartColumn + 1}});
            }
        });
    }
    return unevaluated;
}

}  // namespace libreoffice
