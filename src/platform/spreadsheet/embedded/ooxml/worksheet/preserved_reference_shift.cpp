/*
 * Rewrites the cell references inside a sheet's carried XML after rows or columns were inserted or
 * deleted. Each element is dispatched by its local name: page breaks go to their own routine,
 * merges, links, validations and conditional formats are parsed and shifted here, and the rest
 * passes through as text. An empty string coming back means that the element is to be dropped. The
 * sheet's list is rebuilt from the results and replaced in one step at the end.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_reference_shift.h"

#include <QStringList>
#include <pugixml.hpp>

#include <sstream>
#include <string_view>

#include "platform/spreadsheet/embedded/ooxml/worksheet/page_setup_xml.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

std::string_view localPart(std::string_view name) {
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// "A1:B2 D4" after the shift; empty when nothing is left.
std::string shiftSqref(std::string_view sqref, const StructureShift& shift) {
    // Each range of the space-separated list is shifted by itself. Deleting rows 1 and 2 turns
    // "A1:B2 D4" into "D2": the first range is gone and the second moves up.
    std::string result;
    const QStringList parts = QString::fromUtf8(sqref.data(), static_cast<qsizetype>(sqref.size()))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const auto area = spreadsheet::parseA1Range(part);
        // Kept as written when this program cannot say where it goes.
        const std::optional<spreadsheet::RangeAddress> after = area ? shiftArea(*area, shift) : std::nullopt;
        // Only a range that was understood and then vanished is dropped; text that does not parse
        // falls through and is copied.
        if (area && !after)
            continue;
        if (!result.empty())
            result += ' ';
        result += after ? spreadsheet::a1(*after).toStdString() : part.toStdString();
    }
    return result;
}

// Shifts the attribute of each child element; children left without a range are removed.
void shiftChildren(pugi::xml_node parent, std::string_view child, const char* attribute,
                   const StructureShift& shift, bool dropSingleCells) {
    for (pugi::xml_node node = parent.first_child(); node;) {
        // The sibling is fetched first, because removing the node would leave no way to step on
        // from it.
        pugi::xml_node next = node.next_sibling();
        if (localPart(node.name()) == child) {
            const std::string ref = shiftSqref(node.attribute(attribute).value(), shift);
            // A merge needs at least two cells, so a reference without a colon no longer describes
            // one. With A1:B1 merged, deleting column B leaves "A1" and the child is removed.
            // Links and validations may cover one cell and pass false.
            const bool single = dropSingleCells && ref.find(':') == std::string::npos;
            if (ref.empty() || single)
                parent.remove_child(node);
            else
                node.attribute(attribute).set_value(ref.c_str());
        }
        node = next;
    }
}

bool hasChild(pugi::xml_node parent, std::string_view child) {
    for (pugi::xml_node node : parent.children())
        if (localPart(node.name()) == child)
            return true;
    return false;
}

std::string printedNode(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// The element after the shift; an empty string when it is to go.
std::string shiftElement(const model::PreservedElement& element, const StructureShift& shift,
                         const QString& sheetName) {
    const std::string_view name = localPart(element.name);
    if (name == "rowBreaks" || name == "colBreaks")
        return shiftPageBreaks(element, shift, sheetName);
    // Elements of other names are returned byte for byte, without a parse, so their text cannot
    // change here.
    if (name != "mergeCells" && name != "conditionalFormatting" && name != "hyperlinks" &&
        name != "dataValidations")
        return element.xml;
    pugi::xml_document document;
    if (!document.load_buffer(element.xml.data(), element.xml.size(),
                              pugi::parse_default | pugi::parse_ws_pcdata))
        throw spreadsheet::SpreadsheetError(QStringLiteral("提示：工作表“%1”的 %2 无法读取。")
                                                .arg(sheetName, QString::fromStdString(element.name)));
    pugi::xml_node root = document.document_element();
    if (name == "mergeCells") {
        shiftChildren(root, "mergeCell", "ref", shift, true);
        // The list element is given up once its last entry is gone, even if other children remain
        // in it.
        if (!hasChild(root, "mergeCell"))
            return {};
        // The count is rewritten only where the element already had one; none is added.
        if (pugi::xml_attribute count = root.attribute("count"))
            count.set_value(
                static_cast<unsigned>(std::distance(root.children().begin(), root.children().end())));
    } else if (name == "hyperlinks") {
        shiftChildren(root, "hyperlink", "ref", shift, false);
        if (!hasChild(root, "hyperlink"))
            return {};
    } else if (name == "dataValidations") {
        shiftChildren(root, "dataValidation", "sqref", shift, false);
        if (!hasChild(root, "dataValidation"))
            return {};
        if (pugi::xml_attribute count = root.attribute("count"))
            count.set_value(
                static_cast<unsigned>(std::distance(root.children().begin(), root.children().end())));
    } else {
        // Here the ranges stand on the root itself, not on its children. When none is left, the
        // rules go with them.
        const std::string sqref = shiftSqref(root.attribute("sqref").value(), shift);
        if (sqref.empty())
            return {};
        root.attribute("sqref").set_value(sqref.c_str());
        // Rule formulas are written relative to the range's first cell and refer to cells like any formula.
        for (pugi::xml_node rule : root.children()) {
            // Formulas sit two levels down, as children of each rule. Other rule children, such as
            // colour scales, are passed over.
            for (pugi::xml_node formula : rule.children()) {
                if (localPart(formula.name()) != "formula")
                    continue;
                const std::string text = shiftFormula(formula.child_value(), shift, sheetName, true);
                formula.text().set(text.c_str());
            }
        }
    }
    return printedNode(root);
}

}  // namespace

void shiftPreservedReferences(model::Sheet& sheet, const StructureShift& shift) {
    const QString sheetName = QString::fromStdString(sheet.name());
    // Shifted elements are gathered apart from the sheet's own list. If one of them cannot be read
    // and an exception is thrown, the sheet still has its old elements, not a half-shifted mix.
    // The order of those that stay is kept.
    std::vector<model::PreservedElement> kept;
    kept.reserve(sheet.preserved().size());
    for (const model::PreservedElement& element : sheet.preserved()) {
        std::string xml = shiftElement(element, shift, sheetName);
        if (!xml.empty())
            kept.push_back({element.name, std::move(xml)});
    }
    sheet.preserved() = std::move(kept);
}

}  // namespace embedded
