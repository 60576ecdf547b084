#include "platform/spreadsheet/embedded/ooxml/worksheet/merged_cells.h"

#include <algorithm>
#include <pugixml.hpp>

#include "platform/spreadsheet/embedded/ooxml/cell_reference.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::RangeAddress;

bool isMergeCells(const model::PreservedElement& element) {
    return ooxml::localName(element.name) == "mergeCells";
}

}  // namespace

bool overlaps(const RangeAddress& a, const RangeAddress& b) {
    return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
           b.firstColumn <= a.lastColumn;
}

std::vector<RangeAddress> readMergedAreas(const model::Sheet& sheet) {
    std::vector<RangeAddress> areas;
    for (const model::PreservedElement& element : sheet.preserved()) {
        if (!isMergeCells(element))
            continue;
        pugi::xml_document document;
        if (!document.load_buffer(element.xml.data(), element.xml.size()))
            throw spreadsheet::SpreadsheetError(QStringLiteral("提示：工作表“%1”的合并单元格已损坏。")
                                                    .arg(QString::fromStdString(sheet.name())));
        for (const pugi::xml_node merge : document.document_element().children()) {
            if (ooxml::localName(merge.name()) != "mergeCell")
                continue;
            ooxml::CellReference first, last;
            if (!ooxml::parseRangeReference(merge.attribute("ref").value(), first, last))
                continue;  // a reference that names no cells merges nothing
            areas.push_back({first.row, first.column, last.row, last.column});
        }
    }
    return areas;
}

void writeMergedAreas(model::Sheet& sheet, const std::vector<RangeAddress>& areas) {
    std::vector<model::PreservedElement>& preserved = sheet.preserved();
    const auto existing = std::find_if(preserved.begin(), preserved.end(), isMergeCells);
    if (areas.empty()) {
        if (existing != preserved.end())
            preserved.erase(existing);
        return;
    }
    std::string xml = "<mergeCells count=\"";
    ooxml::appendInteger(xml, static_cast<std::int64_t>(areas.size()));
    xml += "\">";
    for (const RangeAddress& area : areas) {
        xml += "<mergeCell ref=\"";
        ooxml::appendCellReference(xml, area.firstRow, area.firstColumn);
        xml += ':';
        ooxml::appendCellReference(xml, area.lastRow, area.lastColumn);
        xml += "\"/>";
    }
    xml += "</mergeCells>";
    if (existing != preserved.end())
        existing->xml = std::move(xml);
    else
        preserved.push_back({"mergeCells", std::move(xml)});  // the writer puts it in its place
}

}  // namespace embedded
