/*
 * Adds, lists and deletes the conditional formats of a Calc sheet. A rule is a formula plus a cell
 * style: addExpressionRule() checks the formula, creates a style holding the look and links both
 * in a new conditional format. Formulas pass through tokens between the spreadsheet's notation and
 * the office's API notation, with the range's top-left cell as the base in both directions.
 * rules() follows the same path backwards and takes the colours from the style. deleteAll() relies
 * on rules() to learn whether there is anything to delete.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_conditional_formats.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/AddressConvention.hpp>
#include <com/sun/star/sheet/ConditionEntryType.hpp>
#include <com/sun/star/sheet/ConditionOperator2.hpp>
#include <com/sun/star/sheet/FormulaLanguage.hpp>
#include <com/sun/star/sheet/FormulaMapGroup.hpp>
#include <com/sun/star/sheet/XConditionalFormat.hpp>
#include <com/sun/star/sheet/XConditionalFormats.hpp>
#include <com/sun/star/sheet/XFormulaOpCodeMapper.hpp>
#include <com/sun/star/sheet/XFormulaParser.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>

#include <algorithm>

#include "platform/spreadsheet/common/formula_shape.h"
#include "platform/spreadsheet/libreoffice/cell_format_properties.h"
#include "platform/spreadsheet/libreoffice/formula_grammar.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/range.h"

namespace libreoffice {
namespace {

using css::beans::XPropertySet;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// The rules' property takes formulas in the office's API notation ("OR($D6=\"a\";$D6=\"b\")"); a parser
// set to that notation turns the spreadsheet's formula, parsed into tokens, into that text and back.
Reference<css::sheet::XFormulaParser> apiParser(const LibreOfficeWorkbook& workbook) {
    // Both services are created by the document itself, so the parser works in its context. Each
    // call makes a new parser, and the settings below therefore do not touch the one behind
    // workbook.formulas().
    const Reference<css::lang::XMultiServiceFactory> factory(workbook.model(), UNO_QUERY_THROW);
    const Reference<css::sheet::XFormulaParser> parser(
        factory->createInstance("com.sun.star.sheet.FormulaParser"), UNO_QUERY_THROW);
    const Reference<css::sheet::XFormulaOpCodeMapper> mapper(
        factory->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"), UNO_QUERY_THROW);
    const Reference<XPropertySet> properties(parser, UNO_QUERY_THROW);
    // Three settings make up the notation: English names, the office's own address style and the
    // API symbols for functions and operators. Printing and parsing must use the same three, or
    // text written by one would not be read back by the other.
    properties->setPropertyValue("CompileEnglish", Any(true));
    properties->setPropertyValue("FormulaConvention", Any(css::sheet::AddressConvention::OOO));
    properties->setPropertyValue(
        "OpCodeMap", Any(mapper->getAvailableMappings(css::sheet::FormulaLanguage::API,
                                                      css::sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
    return parser;
}

// The office's address holds the sheet, then the column, then the row, all counted from zero. For
// a range starting at D6 on the first sheet, sheetIndex is 0 and the result is 0, 3, 5.
css::table::CellAddress officeCell(int sheetIndex, const RangeAddress& range) {
    return {static_cast<sal_Int16>(sheetIndex), range.firstColumn - 1, range.firstRow - 1};
}

// Cell styles belong to the document, not to a sheet, so a style name must be free across the
// whole workbook.
Reference<css::container::XNameContainer> cellStyles(const LibreOfficeWorkbook& workbook) {
    const Reference<css::style::XStyleFamiliesSupplier> supplier(workbook.model(), UNO_QUERY_THROW);
    return {supplier->getStyleFamilies()->getByName("CellStyles"), UNO_QUERY_THROW};
}

}  // namespace

// The two arguments are filled in together in one pass, so a percent sign and digit inside one of
// them is not taken for a placeholder.
QString LibreOfficeConditionalFormats::action(const QString& what) const {
    return QStringLiteral("%1工作表“%2”的条件格式").arg(what, sheet_.name());
}

// All checks come before the first change, so a rejected format or formula, or a refused
// permission, leaves the document as it was.
void LibreOfficeConditionalFormats::addExpressionRule(const RangeAddress& range, const QString& formula,
                                                      const spreadsheet::FormatChange& format) {
    spreadsheet::checkOnSheet(range);
    // A field counts as soon as it is set, whatever its value. One unsupported field rejects the
    // whole rule, so the caller is never left with part of the look missing.
    if (format.numberFormat || format.fontName || format.fontSize || format.horizontal || format.vertical ||
        format.indent || format.wrapText || format.locked)
        throw SpreadsheetError(
            QStringLiteral("工作表“%1”的条件格式只能设置字体颜色、加粗、填充和边框。").arg(sheet_.name()));
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Formats, range);
    LibreOfficeWorkbook& workbook = sheet_.officeWorkbook();
    // Both spellings are accepted: $D6>0 becomes =$D6>0, and a formula that already has the sign
    // is kept. Error messages quote the formula as the caller wrote it.
    const QString a1Formula = formula.startsWith(QLatin1Char('=')) ? formula : QLatin1Char('=') + formula;
    // Relative references count from the range's top-left cell. For a rule on A6:F20, $D6 means
    // column D of the row being judged, so the cells of row 7 look at D7.
    const css::table::CellAddress base = officeCell(sheet_.index() - 1, range);
    const FormulaTokens tokens = workbook.formulas().parse(a1Formula, base);
    // A formula has to pass all three tests: its written shape, at least one token, and no
    // function the office does not know. A misspelt function name can be well formed and still
    // yield tokens, which is why the last test is needed.
    if (!spreadsheet::isWellFormedFormula(a1Formula) || tokens.getLength() == 0 ||
        workbook.formulas().callsUnknownFunction(tokens))
        throw SpreadsheetError(QStringLiteral("工作表“%1”%2 的条件格式公式“%3”无效。")
                                   .arg(sheet_.name(), spreadsheet::a1(range), formula));
    officeCall(action(QStringLiteral("添加")), [&] {
        // Printed with the base it was parsed with; another base would shift the relative
        // references. This also happens before the style is created, so a formula that cannot be
        // printed leaves no unused style behind.
        const rtl::OUString expression = apiParser(workbook)->printFormula(tokens, base);
        const Reference<css::container::XNameContainer> styles = cellStyles(workbook);
        QString styleName;
        // The name starts empty, so the loop runs at least once and skips the lookup the first
        // time. It stops at the first free number: with 1 and 2 taken it ends at 3, and a gap left
        // by a deleted style is used again.
        for (int n = 1; styleName.isEmpty() || styles->hasByName(toOUString(styleName)); ++n)
            styleName = QStringLiteral("条件格式 %1").arg(n);
        const Reference<css::lang::XMultiServiceFactory> factory(workbook.model(), UNO_QUERY_THROW);
        const Reference<XPropertySet> style(factory->createInstance("com.sun.star.style.CellStyle"),
                                            UNO_QUERY_THROW);
        // The style is inserted empty and filled afterwards, since it becomes part of the document
        // only by being inserted.
        styles->insertByName(toOUString(styleName), Any(style));
        writeFormatChange(style, format, workbook.numberFormats());

        // A format of its own for the range, so that formats already on its cells stay whole.
        const Reference<XPropertySet> sheet(workbook.officeSheet(sheet_.name()), UNO_QUERY_THROW);
        const Reference<css::sheet::XConditionalFormats> formats(
            sheet->getPropertyValue("ConditionalFormats"), UNO_QUERY_THROW);
        // The office creates a conditional format from a list of ranges, so the one range is
        // wrapped in such a list. The address goes sheet, first column, first row, last column,
        // last row: B2:D9 on the first sheet is 0, 1, 1, 3, 8.
        const Reference<css::sheet::XSheetCellRanges> ranges(
            Reference<css::lang::XMultiServiceFactory>(workbook.model(), UNO_QUERY_THROW)
                ->createInstance("com.sun.star.sheet.SheetCellRanges"),
            UNO_QUERY_THROW);
        Reference<css::sheet::XSheetCellRangeContainer>(ranges, UNO_QUERY_THROW)
            ->addRangeAddress({static_cast<sal_Int16>(sheet_.index() - 1), range.firstColumn - 1,
                               range.firstRow - 1, range.lastColumn - 1, range.lastRow - 1},
                              false);
        const sal_Int32 id = formats->createByRange(ranges);
        // Creating the format returns only its ID, so the object itself has to be found by
        // comparing IDs. The -1 keeps a format whose ID could not be read from passing for the new
        // one by a leftover value.
        for (const Reference<css::sheet::XConditionalFormat>& each : formats->getConditionalFormats()) {
            sal_Int32 eachId = -1;
            Reference<XPropertySet>(each, UNO_QUERY_THROW)->getPropertyValue("ID") >>= eachId;
            if (eachId != id)
                continue;
            // The format is new and has no entries yet, so the one created at position 0 is also
            // the one fetched at index 0.
            each->createEntry(css::sheet::ConditionEntryType::CONDITION, 0);
            const Reference<XPropertySet> entry(
                Reference<css::container::XIndexAccess>(each, UNO_QUERY_THROW)->getByIndex(0),
                UNO_QUERY_THROW);
            // With this operator the first formula is itself the condition, not a value to compare
            // the cell with. The style is referred to by name, so that name has to match the
            // inserted style exactly.
            entry->setPropertyValue("Operator", Any(css::sheet::ConditionOperator2::FORMULA));
            entry->setPropertyValue("Formula1", Any(expression));
            entry->setPropertyValue("StyleName", Any(toOUString(styleName)));
        }
    });
}

// Returns one rule for each entry, so a conditional format with three entries gives three rules
// with the same range.
std::vector<spreadsheet::ConditionalRule> LibreOfficeConditionalFormats::rules() const {
    return officeCall(action(QStringLiteral("读取")), [&] {
        LibreOfficeWorkbook& workbook = sheet_.officeWorkbook();
        const Reference<XPropertySet> sheet(workbook.officeSheet(sheet_.name()), UNO_QUERY_THROW);
        const Reference<css::sheet::XConditionalFormats> formats(
            sheet->getPropertyValue("ConditionalFormats"), UNO_QUERY_THROW);
        const Reference<css::sheet::XFormulaParser> parser = apiParser(workbook);
        const Reference<css::container::XNameContainer> styles = cellStyles(workbook);
        std::vector<spreadsheet::ConditionalRule> rules;
        for (const Reference<css::sheet::XConditionalFormat>& each : formats->getConditionalFormats()) {
            const Reference<XPropertySet> properties(each, UNO_QUERY_THROW);
            const Reference<css::sheet::XSheetCellRanges> ranges(properties->getPropertyValue("Range"),
                                                                 UNO_QUERY_THROW);
            const auto addresses = ranges->getRangeAddresses();
            // Without this test, taking the first address below would read past an empty list.
            if (addresses.getLength() == 0)
                continue;
            const css::table::CellRangeAddress& first = addresses[0];
            const RangeAddress range{first.StartRow + 1, first.StartColumn + 1, first.EndRow + 1,
                                     first.EndColumn + 1};
            const Reference<css::container::XIndexAccess> entries(each, UNO_QUERY_THROW);
            for (sal_Int32 i = 0; i < entries->getCount(); ++i) {
                const Reference<XPropertySet> entry(entries->getByIndex(i), UNO_QUERY_THROW);
                rtl::OUString expression;
                rtl::OUString styleName;
                entry->getPropertyValue("Formula1") >>= expression;
                entry->getPropertyValue("StyleName") >>= styleName;
                spreadsheet::ConditionalRule rule;
                rule.range = range;
                const css::table::CellAddress base = officeCell(sheet_.index() - 1, range);
                // The stored text is parsed in API notation and printed in the spreadsheet's. If
                // it cannot be printed, the stored text is returned with an equals sign in front,
                // so the caller may then see semicolons between arguments, as in
                // =OR($D6="a";$D6="b").
                rule.formula = workbook.formulas()
                                   .print(parser->parseFormula(expression, base), base)
                                   .value_or(QLatin1Char('=') + toQString(expression));
                // Asking the office for a style that does not exist throws, so a rule whose style
                // is gone is still listed, just without colours. Only the fill and font colours
                // are reported; the rest of the look is not.
                if (styles->hasByName(styleName)) {
                    const spreadsheet::CellFormat look =
                        readCellFormat(Reference<XPropertySet>(styles->getByName(styleName), UNO_QUERY_THROW),
                                       workbook.numberFormats());
                    rule.fillColor = look.fillColor;
                    rule.fontColor = look.fontColor;
                }
                rules.push_back(std::move(rule));
            }
        }
        // Turns the office's order round, entries included: a first format with entries 1 and 2
        // followed by a second with entry 3 comes out as 3, 2, 1.
        std::reverse(rules.begin(), rules.end());
        return rules;
    });
}

void LibreOfficeConditionalFormats::deleteAll() {
    // Deleting none changes nothing, which a protected sheet allows.
    if (rules().empty())
        return;
    // Rules may lie anywhere on the sheet, so permission is asked for all of its cells rather than
    // for the ranges in use.
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Formats,
                                                  {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    officeCall(action(QStringLiteral("删除")), [&] {
        const Reference<XPropertySet> sheet(sheet_.officeWorkbook().officeSheet(sheet_.name()),
                                            UNO_QUERY_THROW);
        const Reference<css::sheet::XConditionalFormats> formats(
            sheet->getPropertyValue("ConditionalFormats"), UNO_QUERY_THROW);
        // The loop runs over a list fetched beforehand and removes by ID, not by position, so
        // earlier removals do not shift later ones. Only the formats go: the cell styles they
        // named stay in the document, and addExpressionRule() passes over those names when it
        // looks for a free one.
        for (const Reference<css::sheet::XConditionalFormat>& each : formats->getConditionalFormats()) {
            sal_Int32 id = 0;
            Reference<XPropertySet>(each, UNO_QUERY_THROW)->getPropertyValue("ID") >>= id;
            formats->removeByID(id);
        }
    });
}

}  // namespace libreoffice
