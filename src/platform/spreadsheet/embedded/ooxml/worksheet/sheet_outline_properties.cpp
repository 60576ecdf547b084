/*
 * Reads and edits the outline settings held in two preserved elements of a sheet, sheetPr and
 * sheetFormatPr. The place of summary rows is parsed from the XML on demand, while the deepest
 * levels are taken from the row and column settings and then written out. Nothing here tracks
 * those settings, so the levels must be updated again after they change.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_outline_properties.h"

#include <algorithm>
#include <array>

#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"

namespace embedded {
namespace {

// Child order within sheetPr, handed to childFor so that a new outlinePr lands in its schema
// place.
constexpr std::array<std::string_view, 3> kSheetPrOrder = {"tabColor", "outlinePr", "pageSetUpPr"};

}  // namespace

bool summaryRowsAbove(const model::Sheet& sheet) {
    pugi::xml_document document;
    const pugi::xml_node properties = readPreservedElement(sheet, "sheetPr", document);
    const pugi::xml_node outline = findChild(properties, "outlinePr");
    // A missing outlinePr or attribute means summary rows below, so the answer is then false.
    return outline && !outline.attribute("summaryBelow").as_bool(true);
}

void setSummaryRowsAbove(model::Sheet& sheet, bool above) {
    editPreservedElement(sheet, "sheetPr", "<sheetPr/>", [&](pugi::xml_node root) {
        pugi::xml_node outline = childFor(root, "outlinePr", kSheetPrOrder);
        // Below is the default, so it is stored by dropping the attribute.
        if (above)
            attributeFor(outline, "summaryBelow").set_value("0");
        else
            outline.remove_attribute("summaryBelow");
        return true;
    });
}

void updateOutlineLevels(model::Sheet& sheet) {
    int deepestRow = 0;
    for (int row = 1; row <= sheet.rowCount(); ++row)
        deepestRow = std::max<int>(deepestRow, sheet.rowSettings(row).outlineLevel);
    int deepestColumn = 0;
    for (const model::ColumnSettings& entry : sheet.columns())
        deepestColumn = std::max<int>(deepestColumn, entry.outlineLevel);
    // Without outlines no element is added, but an existing one is still edited so that levels
    // left from removed groups go.
    if (deepestRow == 0 && deepestColumn == 0 && !findPreservedElement(sheet, "sheetFormatPr"))
        return;
    editPreservedElement(sheet, "sheetFormatPr", "<sheetFormatPr defaultRowHeight=\"15\"/>",
                         [&](pugi::xml_node root) {
                             const auto setLevel = [&](const char* name, int deepest) {
                                 if (deepest == 0)
                                     root.remove_attribute(name);
                                 else
                                     attributeFor(root, name).set_value(deepest);
                             };
                             setLevel("outlineLevelRow", deepestRow);
                             setLevel("outlineLevelCol", deepestColumn);
                             return true;
                         });
}

}  // namespace embedded
