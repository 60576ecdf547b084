// A sheet keeps its part as read only while nothing that may change what it saves has happened: every
// access that may change it lets the part go, and writing what a cell holds already does not.
#include <gtest/gtest.h>

#include <functional>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::model {
namespace {

Cell number(double value, std::uint32_t style = 0) {
    Cell cell;
    cell.kind = CellKind::Number;
    cell.number = value;
    cell.style = style;
    return cell;
}

Sheet readSheet() {
    Sheet sheet("凭证表");
    sheet.cellForWrite(1, 23) = number(0);
    sheet.cellForWrite(3, 6) = number(12.5, 2);
    sheet.cellForWrite(4, 6) = number(1);
    sheet.setFormula(4, 6, {"F3*2", {}});
    sheet.keepPartAsRead(std::make_shared<StoredPart>());
    return sheet;
}

TEST(PartAsRead, EveryChangeLetsItGo) {
    const std::vector<std::pair<const char*, std::function<void(Sheet&)>>> changes = {
        {"cell written", [](Sheet& s) { s.cellForWrite(3, 6); }},
        {"other value", [](Sheet& s) { s.storeCell(1, 23, number(1)); }},
        {"negative zero", [](Sheet& s) { s.storeCell(1, 23, number(-0.0)); }},
        {"other style", [](Sheet& s) { s.storeCell(3, 6, number(12.5, 3)); }},
        {"new cell", [](Sheet& s) { s.storeCell(9, 9, Cell{}); }},
        {"cleared", [](Sheet& s) { s.clearContents(3, 6); }},
        {"erased", [](Sheet& s) { s.eraseCell(3, 6); }},
        {"formula set",
         [](Sheet& s) {
             s.setFormula(3, 6, {"1", {}});
         }},
        {"formula removed", [](Sheet& s) { s.removeFormula(4, 6); }},
        {"row settings", [](Sheet& s) { s.rowSettingsForWrite(2); }},
        {"row cells", [](Sheet& s) { s.setRowCells(8, 1, std::vector<Cell>{number(1)}); }},
        {"columns", [](Sheet& s) { s.columns(); }},
        {"carried elements", [](Sheet& s) { s.preserved(); }},
        {"package info", [](Sheet& s) { s.packageInfo(); }},
        {"renamed", [](Sheet& s) { s.setName("凭证"); }},
        {"hidden", [](Sheet& s) { s.setVisibility(Visibility::Hidden); }},
        {"rows inserted", [](Sheet& s) { s.insertRows(2, 1); }},
        {"rows removed", [](Sheet& s) { s.removeRows(2, 1); }},
        {"columns inserted", [](Sheet& s) { s.insertColumns(2, 1); }},
        {"columns removed", [](Sheet& s) { s.removeColumns(2, 1); }},
    };
    for (const auto& [what, change] : changes) {
        Sheet sheet = readSheet();
        change(sheet);
        EXPECT_FALSE(sheet.partAsRead()) << what;
    }
}

TEST(PartAsRead, WritingWhatCellsHoldKeepsItAndACopyStartsWithout) {
    Sheet sheet = readSheet();
    sheet.storeCell(1, 23, number(0));
    sheet.storeCell(3, 6, number(12.5, 2));
    sheet.clearContents(2, 2);  // nothing there
    sheet.eraseCell(7, 7);
    const Sheet& view = sheet;
    view.columns();
    view.preserved();
    EXPECT_TRUE(sheet.partAsRead());
    EXPECT_FALSE(Sheet(sheet).partAsRead());
}

}  // namespace
}  // namespace embedded::model
