/*
 * Converts between a sheet's hyperlinks element and a list of link values. An outside address is
 * not in the element itself but in a relationship of the sheet, which the link names by id, so
 * reading joins the two and writing renews both. Writing replaces the whole set: old hyperlink
 * relationships go first, then each link with an address gets a fresh one. A separate helper cuts
 * a rectangle out of another one.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_hyperlinks.h"

#include <algorithm>
#include <set>

#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::Hyperlink;
using spreadsheet::RangeAddress;

constexpr const char* kHyperlinkRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

bool isHyperlinkRelationship(const model::PartRelationship& link) {
    return ooxml::names::relationshipIs(link.type, "hyperlink");
}

}  // namespace

std::string unusedRelationshipId(const model::SheetPackageInfo& info) {
    // Takes the lowest free number, checked against relationships of every type, since ids are
    // shared by all of them. With rId1 and rId3 in use the result is "rId2". The id is not
    // reserved: the caller must add its relationship before asking for another.
    for (int n = 1;; ++n) {
        const std::string id = "rId" + std::to_string(n);
        const bool taken = std::any_of(info.relationships.begin(), info.relationships.end(),
                                       [&](const model::PartRelationship& link) { return link.id == id; });
        if (!taken)
            return id;
    }
}

std::vector<Hyperlink> readHyperlinks(const model::Sheet& sheet) {
    std::vector<Hyperlink> links;
    pugi::xml_document document;
    const pugi::xml_node list = readPreservedElement(sheet, "hyperlinks", document);
    for (pugi::xml_node item : list.children()) {
        if (ooxml::localName(item.name()) != "hyperlink")
            continue;
        const auto area = spreadsheet::parseA1Range(QString::fromUtf8(item.attribute("ref").value()));
        if (!area)
            throw spreadsheet::SpreadsheetError(QStringLiteral("提示：工作表“%1”的超链接位置“%2”无法读取。")
                                                    .arg(QString::fromStdString(sheet.name()),
                                                         QString::fromUtf8(item.attribute("ref").value())));
        Hyperlink link{*area,
                       {},
                       QString::fromUtf8(item.attribute("location").value()),
                       QString::fromUtf8(item.attribute("tooltip").value())};
        // A link within the workbook has no id and keeps an empty address. So does one whose id
        // matches no relationship.
        if (const std::string_view id = item.attribute("r:id").value(); !id.empty())
            for (const model::PartRelationship& relationship : sheet.packageInfo().relationships)
                if (relationship.id == id)
                    link.address = QString::fromStdString(relationship.target);
        links.push_back(std::move(link));
    }
    // Links are ordered by the top left cell, row before column, so B1 comes before A2. Links that
    // start at the same cell keep their file order.
    std::stable_sort(links.begin(), links.end(), [](const Hyperlink& a, const Hyperlink& b) {
        return std::pair(a.anchor.firstRow, a.anchor.firstColumn) <
               std::pair(b.anchor.firstRow, b.anchor.firstColumn);
    });
    return links;
}

void writeHyperlinks(model::Sheet& sheet, const std::vector<Hyperlink>& links) {
    auto& relationships = sheet.packageInfo().relationships;
    // Only hyperlink relationships are dropped; those of drawings, tables and the like keep their
    // ids, because other elements refer to them. The freed ids can be given out again below.
    std::erase_if(relationships, isHyperlinkRelationship);
    if (links.empty()) {
        removePreservedElement(sheet, "hyperlinks");
        return;
    }
    editPreservedElement(sheet, "hyperlinks", "<hyperlinks/>", [&](pugi::xml_node list) {
        // Clears the children but not the element's own attributes, which stay as they stood.
        while (pugi::xml_node child = list.first_child())
            list.remove_child(child);
        for (const Hyperlink& link : links) {
            pugi::xml_node item = list.append_child("hyperlink");
            item.append_attribute("ref").set_value(spreadsheet::a1(link.anchor).toUtf8().constData());
            if (!link.address.isEmpty()) {
                const std::string id = unusedRelationshipId(sheet.packageInfo());
                // Must be added before the next turn of the loop, or the next link with an address
                // would be given the same id.
                relationships.push_back({id, kHyperlinkRelationship, link.address.toStdString(), true});
                item.append_attribute("r:id").set_value(id.c_str());
            }
            if (!link.subAddress.isEmpty())
                item.append_attribute("location").set_value(link.subAddress.toUtf8().constData());
            if (!link.screenTip.isEmpty())
                item.append_attribute("tooltip").set_value(link.screenTip.toUtf8().constData());
        }
        return true;
    });
}

std::vector<RangeAddress> areaOutside(const RangeAddress& area, const RangeAddress& cut) {
    // These four bounds are the overlap of the two rectangles. If it is empty, area comes back
    // whole; if cut covers area, the result is empty.
    const int top = std::max(area.firstRow, cut.firstRow);
    const int bottom = std::min(area.lastRow, cut.lastRow);
    const int left = std::max(area.firstColumn, cut.firstColumn);
    const int right = std::min(area.lastColumn, cut.lastColumn);
    if (top > bottom || left > right)
        return {area};
    std::vector<RangeAddress> parts;
    // The strips above and below take the full width, while those at the sides span only the
    // overlap's rows, so no cell is in two parts. Cutting C3:D4 from B2:E6 gives B2:E2, B3:B4,
    // E3:E4 and B5:E6.
    if (area.firstRow < top)
        parts.push_back({area.firstRow, area.firstColumn, top - 1, area.lastColumn});
    if (left > area.firstColumn)
        parts.push_back({top, area.firstColumn, bottom, left - 1});
    if (right < area.lastColumn)
        parts.push_back({top, right + 1, bottom, area.lastColumn});
    if (bottom < area.lastRow)
        parts.push_back({bottom + 1, area.firstColumn, area.lastRow, area.lastColumn});
    return parts;
}

}  // namespace embedded
