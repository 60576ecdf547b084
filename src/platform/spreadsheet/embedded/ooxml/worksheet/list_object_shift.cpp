#include "platform/spreadsheet/embedded/ooxml/worksheet/list_object_shift.h"

#include <pugixml.hpp>

#include <sstream>

#include "platform/spreadsheet/embedded/ooxml/relationships.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::SpreadsheetError;

constexpr std::string_view kTableRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table";

QString tableName(pugi::xml_node table) {
    return QString::fromUtf8(table.attribute("displayName").value());
}

spreadsheet::RangeAddress shiftedTableArea(pugi::xml_node table, const StructureShift& shift) {
    const auto area = spreadsheet::parseA1Range(QString::fromUtf8(table.attribute("ref").value()));
    if (!area)
        throw SpreadsheetError(QStringLiteral("提示：表格“%1”的区域无法读取。").arg(tableName(table)));
    const auto after = shiftArea(*area, shift);
    const bool rows = shift.axis == ShiftAxis::Rows;
    const bool headerGone =
        rows && !shift.insert && area->firstRow >= shift.at && area->firstRow < shift.at + shift.count;
    if (!after || headerGone)
        throw SpreadsheetError(
            QStringLiteral("无法删除：这样会删除表格“%1”或它的标题行。").arg(tableName(table)));
    if (!rows && after->columns() != area->columns())
        throw SpreadsheetError(QStringLiteral("无法在表格“%1”中插入或删除列。").arg(tableName(table)));
    return *after;
}

}  // namespace

std::map<std::string, std::string> shiftedListObjects(const model::Workbook& workbook,
                                                      const model::Sheet& sheet,
                                                      const StructureShift& shift) {
    std::map<std::string, std::string> changed;
    for (const model::PartRelationship& link : sheet.packageInfo().relationships) {
        if (link.external || link.type != kTableRelationship)
            continue;
        const std::string part = ooxml::resolveTarget("xl/worksheets/sheet.xml", link.target);
        const auto carried = workbook.carriedParts().find(part);
        if (carried == workbook.carriedParts().end())
            continue;  // a link to a part the package lacks: nothing there to move
        pugi::xml_document document;
        if (!document.load_buffer(carried->second.data(), carried->second.size(),
                                  pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata))
            throw SpreadsheetError(
                QStringLiteral("提示：表格部件 %1 已损坏。").arg(QString::fromStdString(part)));
        pugi::xml_node table = document.document_element();
        const spreadsheet::RangeAddress before =
            *spreadsheet::parseA1Range(QString::fromUtf8(table.attribute("ref").value()));
        const spreadsheet::RangeAddress after = shiftedTableArea(table, shift);
        if (after == before)
            continue;
        table.attribute("ref").set_value(spreadsheet::a1(after).toUtf8().constData());
        for (pugi::xml_node child : table.children()) {
            if (std::string_view(child.name()) != "autoFilter")
                continue;
            if (const auto filter =
                    spreadsheet::parseA1Range(QString::fromUtf8(child.attribute("ref").value())))
                if (const auto moved = shiftArea(*filter, shift))
                    child.attribute("ref").set_value(spreadsheet::a1(*moved).toUtf8().constData());
        }
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        changed[part] = out.str();
    }
    return changed;
}

}  // namespace embedded
