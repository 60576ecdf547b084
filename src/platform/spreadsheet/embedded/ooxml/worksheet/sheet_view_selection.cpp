/*
 * Reads and writes the selected range in a sheet's <sheetViews> XML. Both directions use the first
 * <sheetView> and find the selection of its focused pane through activeSelection, so what is
 * written is what the next read finds. Writing adds the view or the selection when it is missing
 * and keeps the rest of the view, such as its panes.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_view_selection.h"

#include <pugixml.hpp>
#include <string>

#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded {
namespace {

// The selection of the pane with the focus: the one naming the view's active pane, or the one naming none
// when the view is not split.
pugi::xml_node activeSelection(pugi::xml_node view) {
    const pugi::xml_node pane = findChild(view, "pane");
    // The pane names default to topLeft when the view is split. Without a split both sides of the
    // comparison are empty, so a selection that names no pane matches.
    const std::string activePane =
        pane ? std::string(pane.attribute("activePane").as_string("topLeft")) : std::string();
    for (pugi::xml_node child : view.children()) {
        if (ooxml::localName(child.name()) != "selection")
            continue;
        if (std::string(child.attribute("pane").as_string(pane ? "topLeft" : "")) == activePane)
            return child;
    }
    return {};
}

}  // namespace

std::optional<spreadsheet::RangeAddress> readViewSelection(std::string_view sheetViewsXml) {
    pugi::xml_document document;
    // Missing or unreadable XML gives no selection rather than an error.
    if (sheetViewsXml.empty() || !document.load_buffer(sheetViewsXml.data(), sheetViewsXml.size()))
        return std::nullopt;
    const pugi::xml_node selection = activeSelection(findChild(document.document_element(), "sheetView"));
    if (!selection)
        return std::nullopt;
    // sqref may list several ranges ("A1:B2 D4"); the spreadsheet's window shows the first as the selection.
    QString ranges = QString::fromUtf8(selection.attribute("sqref").as_string());
    // A selection without sqref still names its active cell, which then serves as a range of one
    // cell.
    if (ranges.isEmpty())
        ranges = QString::fromUtf8(selection.attribute("activeCell").as_string());
    return spreadsheet::parseA1Range(ranges.section(QLatin1Char(' '), 0, 0));
}

void writeViewSelection(model::Sheet& sheet, const spreadsheet::RangeAddress& address) {
    editPreservedElement(
        sheet, "sheetViews", R"(<sheetViews><sheetView workbookViewId="0"/></sheetViews>)",
        [&](pugi::xml_node views) {
            pugi::xml_node view = findChild(views, "sheetView");
            if (!view) {
                view = views.append_child("sheetView");
                view.append_attribute("workbookViewId").set_value(0);
            }
            pugi::xml_node selection = activeSelection(view);
            if (!selection) {
                // A selection follows the view's pane and the other selections.
                pugi::xml_node before;
                // Ends on the last pane or selection, since the schema wants selections after the
                // pane; with neither, the new one goes first in the view.
                for (pugi::xml_node child : view.children()) {
                    const std::string_view name = ooxml::localName(child.name());
                    if (name == "pane" || name == "selection")
                        before = child;
                }
                selection =
                    before ? view.insert_child_after("selection", before) : view.prepend_child("selection");
                // The pane must be named in a split view, or activeSelection would take the new
                // selection for the topLeft pane's.
                if (const pugi::xml_node pane = findChild(view, "pane"))
                    selection.append_attribute("pane").set_value(
                        pane.attribute("activePane").as_string("topLeft"));
            }
            // The active cell has to lie inside sqref; the range's first row and column do.
            const std::string active =
                spreadsheet::a1(spreadsheet::CellAddress{address.firstRow, address.firstColumn})
                    .toStdString();
            attributeFor(selection, "activeCell").set_value(active.c_str());
            attributeFor(selection, "sqref").set_value(spreadsheet::a1(address).toUtf8().constData());
            selection.remove_attribute("activeCellId");  // it counted the ranges of the old sqref
            return true;
        });
}

}  // namespace embedded
