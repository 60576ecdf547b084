/*
 * Gives a copied sheet its own tables by cloning the source's table parts into the receiving
 * workbook. The ids, names and part names in use there are collected once, and what each new table
 * takes is added to them, so tables copied together do not clash either. Each clone is stored as a
 * part with its content type and linked by a relationship of the sheet, and the sheet's tableParts
 * list is rebuilt last from the new relationship ids.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_table_copy.h"

#include <QString>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_hyperlinks.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_list_objects.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

constexpr const char* kTableRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table";
constexpr const char* kTableContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml";

// Names and part names are compared without regard to case, so "Table1" and "TABLE1" count as the
// same.
std::string folded(const std::string& name) {
    return QString::fromStdString(name).toCaseFolded().toStdString();
}

// The relationship files of tables lie in a folder below and are not tables themselves.
bool isTablePart(const std::string& partName) {
    return folded(partName).starts_with("xl/tables/") && !folded(partName).starts_with("xl/tables/_rels/");
}

// What the tables of the receiving workbook already take: ids, names (with the defined names, which share
// their namespace) and part names.
struct TakenByTables {
    std::set<int> ids;
    std::set<std::string> names;  // case-folded
    std::set<std::string> parts;  // case-folded
};

TakenByTables takenIn(const model::Workbook& workbook) {
    TakenByTables taken;
    for (const auto& [name, bytes] : workbook.carriedParts()) {
        if (!isTablePart(name))
            continue;
        taken.parts.insert(folded(name));
        pugi::xml_document document;
        if (!document.load_buffer(bytes.data(), bytes.size()))
            continue;  // a damaged part holds no name; reading its sheet's tables reports it
        const pugi::xml_node root = document.document_element();
        // A missing id is noted as 0, which takes nothing away because new ids start at 1.
        taken.ids.insert(root.attribute("id").as_int(0));
        taken.names.insert(folded(root.attribute("name").value()));
        taken.names.insert(folded(root.attribute("displayName").value()));
    }
    for (const model::DefinedName& name : workbook.names())
        taken.names.insert(folded(name.name));
    return taken;
}

}  // namespace

void copyListObjects(const model::Sheet& source, const model::Workbook& from, model::Sheet& copy,
                     model::Workbook& to) {
    const std::vector<TablePart> tables = readTableParts(from, source);
    // Returns before the edit below, so a sheet without tables gets no tableParts element.
    if (tables.empty())
        return;
    TakenByTables taken = takenIn(to);
    std::vector<std::string> relationshipIds;
    for (const TablePart& table : tables) {
        pugi::xml_document document;
        const std::string& xml = from.carriedParts().at(table.partName);
        // The declaration and whitespace are kept so that the saved clone differs from the source
        // only in the attributes set below.
        if (!document.load_buffer(xml.data(), xml.size(),
                                  pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata))
            throw spreadsheet::SpreadsheetError(QStringLiteral("提示：表格部件 %1 已损坏，无法复制。")
                                                    .arg(QString::fromStdString(table.partName)));
        pugi::xml_node root = document.document_element();

        // The lowest free id is taken: with 1, 2 and 4 in use the table gets 3.
        int id = 1;
        while (taken.ids.count(id))
            ++id;
        taken.ids.insert(id);
        const std::string original = table.table.name.toStdString();
        std::string name = original;
        // Numbers are added to the original name, not to the last attempt: with "凭证" and "凭证2"
        // taken, the result is "凭证3", not "凭证23".
        for (int n = 2; taken.names.count(folded(name)); ++n)
            name = original + std::to_string(n);
        taken.names.insert(folded(name));
        int number = 1;
        std::string part;
        do
            part = "xl/tables/table" + std::to_string(number++) + ".xml";
        while (taken.parts.count(folded(part)));
        taken.parts.insert(folded(part));

        attributeFor(root, "id").set_value(id);
        attributeFor(root, "name").set_value(name.c_str());
        attributeFor(root, "displayName").set_value(name.c_str());
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        to.carriedParts()[part] = out.str();
        to.packageInfo().partContentTypes[part] = kTableContentType;

        // Asked for after the previous table's relationship was added, so that its id is seen as
        // used.
        const std::string relationshipId = unusedRelationshipId(copy.packageInfo());
        // Sheet parts sit in xl/worksheets/, so the table is one folder up.
        copy.packageInfo().relationships.push_back(
            {relationshipId, kTableRelationship, "../" + part.substr(3), false});
        relationshipIds.push_back(relationshipId);
    }
    editPreservedElement(copy, "tableParts", "<tableParts/>", [&](pugi::xml_node list) {
        // Entries copied from the source name relationships the copy no longer has, so the list is
        // emptied before the new ids go in.
        while (pugi::xml_node child = list.first_child())
            list.remove_child(child);
        for (const std::string& relationshipId : relationshipIds)
            list.append_child("tablePart").append_attribute("r:id").set_value(relationshipId.c_str());
        attributeFor(list, "count").set_value(static_cast<int>(relationshipIds.size()));
        return true;
    });
}

}  // namespace embedded
