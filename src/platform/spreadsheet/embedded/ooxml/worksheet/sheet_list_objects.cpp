/*
 * Reads the table parts linked from a sheet and produces the changed XML of a table that gets a
 * new range. Reading follows the sheet's relationships to the parts the workbook carries and takes
 * name, range, header and totals rows and calculated columns from each. Resizing works on text
 * alone: it returns the new XML together with the headers of added columns, and leaves it to the
 * caller to store them. Column definitions are matched to sheet columns purely by their order,
 * counted from the first column of the table's range.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_list_objects.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/relationships.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::SpreadsheetError;

bool loadTable(pugi::xml_document& document, const std::string& xml) {
    // The declaration is kept as a node because the whole document is saved again later; without
    // it, saving would write a default one instead.
    return document.load_buffer(xml.data(), xml.size(),
                                pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata) &&
           document.document_element();
}

[[noreturn]] void refuseDamaged(const std::string& partName) {
    throw SpreadsheetError(
        QStringLiteral("提示：表格部件 %1 已损坏，无法读取。").arg(QString::fromStdString(partName)));
}

// An attribute that is missing or not a number yields the absent value, which lets callers state
// the file format's default.
int integerAttribute(pugi::xml_node node, const char* name, int absent) {
    const auto value = ooxml::parseInteger(node.attribute(name).value());
    return value ? static_cast<int>(*value) : absent;
}

}  // namespace

std::vector<TablePart> readTableParts(const model::Workbook& workbook, const model::Sheet& sheet) {
    std::vector<TablePart> tables;
    for (const model::PartRelationship& link : sheet.packageInfo().relationships) {
        if (link.external || !ooxml::names::relationshipIs(link.type, "table"))
            continue;
        const std::string part = ooxml::resolveTarget("xl/worksheets/sheet.xml", link.target);
        const auto carried = workbook.carriedParts().find(part);
        if (carried == workbook.carriedParts().end())
            continue;  // a link to a part the package lacks names no table
        pugi::xml_document document;
        if (!loadTable(document, carried->second))
            refuseDamaged(part);
        const pugi::xml_node root = document.document_element();
        const auto range = spreadsheet::parseA1Range(QString::fromUtf8(root.attribute("ref").value()));
        if (!range)
            refuseDamaged(part);
        TablePart table{part, {}, {}};
        const char* name = root.attribute("displayName") ? "displayName" : "name";
        // A table that says nothing has a header row and no totals row, hence the defaults 1 and
        // 0.
        table.table = {QString::fromUtf8(root.attribute(name).value()), *range,
                       integerAttribute(root, "headerRowCount", 1) > 0,
                       integerAttribute(root, "totalsRowCount", 0) > 0};
        int place = 0;
        for (pugi::xml_node column : findChild(root, "tableColumns").children()) {
            if (ooxml::localName(column.name()) != "tableColumn")
                continue;
            // Stores zero-based positions within the table, not sheet columns: in a table that
            // starts at C, a formula in column D is stored as 1.
            if (findChild(column, "calculatedColumnFormula"))
                table.calculatedColumns.push_back(place);
            ++place;
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

ResizedTable resizedTablePart(const std::string& xml, const spreadsheet::RangeAddress& range,
                              const std::function<QString(int column)>& headerText) {
    pugi::xml_document document;
    if (!loadTable(document, xml))
        refuseDamaged("table");
    pugi::xml_node root = document.document_element();
    const auto before = spreadsheet::parseA1Range(QString::fromUtf8(root.attribute("ref").value()));
    if (!before)
        refuseDamaged("table");
    const std::string ref = spreadsheet::a1(range).toStdString();
    root.attribute("ref").set_value(ref.c_str());
    if (pugi::xml_node filter = findChild(root, "autoFilter")) {
        const bool totals = integerAttribute(root, "totalsRowCount", 0) > 0;
        spreadsheet::RangeAddress filtered = range;
        // The totals row is not filtered, so a table over A1:C10 with totals gets the filter range
        // A1:C9.
        filtered.lastRow -= totals ? 1 : 0;
        filter.attribute("ref").set_value(spreadsheet::a1(filtered).toUtf8().constData());
    }

    // Columns that stay keep their definition; columns outside the new range go; new ones are added.
    ResizedTable result;
    pugi::xml_node columns = childFor(root, "tableColumns");
    std::vector<pugi::xml_node> kept;
    std::set<QString> names;
    int nextId = 1;
    int place = 0;
    for (pugi::xml_node column = columns.first_child(); column;) {
        pugi::xml_node next = column.next_sibling();
        if (ooxml::localName(column.name()) == "tableColumn") {
            const int sheetColumn = before->firstColumn + place++;
            // Columns about to be removed count as well, so a new column never takes over the id
            // of one that goes. With ids 1, 2 and 5 the next is 6.
            nextId = std::max(nextId, integerAttribute(column, "id", 0) + 1);
            if (sheetColumn >= range.firstColumn && sheetColumn <= range.lastColumn) {
                kept.push_back(column);
                // Names are compared without regard to case, so "Total" and "total" clash.
                names.insert(QString::fromUtf8(column.attribute("name").value()).toCaseFolded());
            } else {
                columns.remove_child(column);
            }
        }
        column = next;
    }
    const auto keptAt = [&](int sheetColumn) -> pugi::xml_node {
        // kept starts at the later of the two first columns. Going from B:D to C:E keeps C and D:
        // column 3 has index 0, column 4 has index 1, and column 5 lies outside the old range, so
        // it is new.
        const int index = sheetColumn - std::max(before->firstColumn, range.firstColumn);
        const bool inOld = sheetColumn >= before->firstColumn && sheetColumn <= before->lastColumn;
        return inOld && index >= 0 && index < static_cast<int>(kept.size())
                   ? kept[static_cast<std::size_t>(index)]
                   : pugi::xml_node();
    };
    pugi::xml_node previous;
    for (int sheetColumn = range.firstColumn; sheetColumn <= range.lastColumn; ++sheetColumn) {
        if (pugi::xml_node existing = keptAt(sheetColumn)) {
            previous = existing;
            continue;
        }
        QString name = headerText(sheetColumn).trimmed();
        // A blank or taken header is replaced by a numbered name, starting from the column's place
        // in the table. For the third column that is "列3", or "列4" if "列3" is taken.
        for (int n = sheetColumn - range.firstColumn + 1; name.isEmpty() || names.count(name.toCaseFolded());
             ++n)
            name = QStringLiteral("列%1").arg(n);
        // Recorded at once, so that the next added column cannot get the same name.
        names.insert(name.toCaseFolded());
        // The definitions must stand in sheet order, so each new one follows its left neighbour.
        // With no neighbour yet, the table grew to the left and the new one goes first.
        pugi::xml_node added = previous ? columns.insert_child_after("tableColumn", previous)
                                        : columns.prepend_child("tableColumn");
        added.append_attribute("id").set_value(nextId++);
        added.append_attribute("name").set_value(name.toUtf8().constData());
        // Reports the name actually used, which can differ from the text headerText gave.
        result.newHeaders.emplace_back(sheetColumn, name);
        previous = added;
    }
    attributeFor(columns, "count").set_value(range.columns());
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    result.xml = out.str();
    return result;
}

}  // namespace embedded
