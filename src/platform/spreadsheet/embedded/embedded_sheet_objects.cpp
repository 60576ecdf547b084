#include "platform/spreadsheet/embedded/embedded_sheet_objects.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/embedded_cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/merged_cells.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_controls.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_hyperlinks.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_list_objects.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::CellAddress;
using spreadsheet::Hyperlink;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

}  // namespace

model::Sheet& EmbeddedSheetObjects::sheet() const {
    model::Sheet* sheet = worksheet_.modelSheet();
    if (!sheet || !worksheet_.embeddedWorkbook().isOpen())
        throw SpreadsheetError(QStringLiteral("这张工作表已被删除，或它所在的工作簿已经关闭。"));
    return *sheet;
}

model::Workbook& EmbeddedSheetObjects::book() const {
    return worksheet_.embeddedWorkbook().model();
}

void EmbeddedSheetObjects::addHyperlink(const RangeAddress& anchor, const QString& address,
                                        const QString& subAddress, const QString& screenTip) {
    spreadsheet::checkOnSheet(anchor);
    model::Sheet& target = sheet();
    const QString place = subAddress.startsWith(QLatin1Char('#')) ? subAddress.mid(1) : subAddress;
    if (address.isEmpty() && place.isEmpty())
        throw SpreadsheetError(QStringLiteral("工作表“%1”%2 的超链接既没有地址也没有工作簿中的位置。")
                                   .arg(QString::fromStdString(target.name()), spreadsheet::a1(anchor)));
    worksheet_.editGuard().check(GuardedEdit::Hyperlinks, anchor);
    std::vector<Hyperlink> links;
    for (const Hyperlink& link : readHyperlinks(target))
        for (const RangeAddress& part : areaOutside(link.anchor, anchor))
            links.push_back({part, link.address, link.subAddress, link.screenTip});
    links.push_back({anchor, address, place, screenTip});
    writeHyperlinks(target, links);
    // An empty cell shows what it links to, as the spreadsheet writes it.
    const EditGuard::FollowUp followUp(worksheet_.editGuard());
    spreadsheet::Range first = worksheet_.cell(anchor.firstRow, anchor.firstColumn);
    if (first.value().isEmpty())
        first.setValue(address.isEmpty() ? place : address);
    static_cast<EmbeddedCellFormatting&>(worksheet_.formatting()).applyHyperlinkStyle(anchor);
    worksheet_.embeddedWorkbook().markChanged();
}

std::vector<Hyperlink> EmbeddedSheetObjects::hyperlinks() const {
    return readHyperlinks(sheet());
}

void EmbeddedSheetObjects::removeHyperlinks(const RangeAddress& within) {
    spreadsheet::checkOnSheet(within);
    model::Sheet& target = sheet();
    std::vector<Hyperlink> links;
    bool changed = false;
    for (const Hyperlink& link : readHyperlinks(target)) {
        const std::vector<RangeAddress> parts = areaOutside(link.anchor, within);
        changed = changed || parts.size() != 1 || !(parts.front() == link.anchor);
        for (const RangeAddress& part : parts)
            links.push_back({part, link.address, link.subAddress, link.screenTip});
    }
    if (!changed)
        return;
    worksheet_.editGuard().check(GuardedEdit::Hyperlinks, within);
    writeHyperlinks(target, links);
    worksheet_.embeddedWorkbook().markChanged();
}

std::vector<spreadsheet::ListObject> EmbeddedSheetObjects::listObjects() const {
    std::vector<spreadsheet::ListObject> tables;
    for (const TablePart& part : readTableParts(book(), sheet()))
        tables.push_back(part.table);
    return tables;
}

std::optional<spreadsheet::ListObject> EmbeddedSheetObjects::listObjectAt(CellAddress cell) const {
    for (const TablePart& part : readTableParts(book(), sheet()))
        if (part.table.range.contains(cell.row, cell.column))
            return part.table;
    return std::nullopt;
}

void EmbeddedSheetObjects::resizeListObject(const QString& name, const RangeAddress& range) {
    spreadsheet::checkOnSheet(range);
    model::Sheet& target = sheet();
    const QString sheetName = QString::fromStdString(target.name());
    const std::vector<TablePart> parts = readTableParts(book(), target);
    const auto found = std::find_if(parts.begin(), parts.end(), [&](const TablePart& part) {
        return part.table.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == parts.end())
        throw SpreadsheetError(QStringLiteral("工作表“%1”上没有名为“%2”的表格。").arg(sheetName, name));
    const spreadsheet::ListObject& table = found->table;
    const auto refuse = [&](const QString& why) {
        throw SpreadsheetError(
            QStringLiteral("无法把表格“%1”调整为 %2：%3").arg(table.name, spreadsheet::a1(range), why));
    };
    if (table.showHeaders && range.firstRow != table.range.firstRow)
        refuse(QStringLiteral("标题行必须留在第 %1 行。").arg(table.range.firstRow));
    if (!overlaps(range, table.range))
        refuse(QStringLiteral("新区域必须与原来的表格重叠。"));
    if (range.rows() < (table.showHeaders ? 2 : 1))
        refuse(QStringLiteral("表格至少要有一行数据。"));
    for (const TablePart& other : parts)
        if (&other != &*found && overlaps(range, other.table.range))
            refuse(QStringLiteral("新区域与表格“%1”重叠。").arg(other.table.name));
    for (const RangeAddress& merged : readMergedAreas(target))
        if (table.showHeaders &&
            overlaps(RangeAddress{range.firstRow, range.firstColumn, range.firstRow, range.lastColumn},
                     merged))
            refuse(QStringLiteral("标题行中有合并单元格 %1。").arg(spreadsheet::a1(merged)));

    const auto headerText = [&](int column) {
        return table.showHeaders ? worksheet_.cell(range.firstRow, column).text() : QString();
    };
    worksheet_.editGuard().check(GuardedEdit::Structure, range);
    const EditGuard::FollowUp followUp(worksheet_.editGuard());
    const ResizedTable resized =
        resizedTablePart(book().carriedParts().at(found->partName), range, headerText);
    book().carriedParts()[found->partName] = resized.xml;
    if (table.showHeaders)
        for (const auto& [column, header] : resized.newHeaders)
            if (worksheet_.cell(range.firstRow, column).value().isEmpty())
                worksheet_.cell(range.firstRow, column).setValue(header);
    worksheet_.embeddedWorkbook().markChanged();
}

QStringList EmbeddedSheetObjects::controlNames() const {
    QStringList names;
    for (const SheetControl& control : readControls(sheet()))
        names.append(control.name);
    return names;
}

std::pair<int, std::string> EmbeddedSheetObjects::controlShape(const QString& name) const {
    const model::Sheet& source = sheet();
    const QString sheetName = QString::fromStdString(source.name());
    for (const SheetControl& control : readControls(source)) {
        if (control.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const std::string part = vmlDrawingPart(source);
        const auto vml = book().carriedParts().find(part);
        if (part.empty() || vml == book().carriedParts().end() ||
            !vmlShapeVisible(vml->second, control.shapeId))
            throw SpreadsheetError(QStringLiteral("提示：工作表“%1”中控件“%2”的图形已损坏或缺失。")
                                       .arg(sheetName, control.name));
        return {control.shapeId, part};
    }
    throw SpreadsheetError(QStringLiteral("工作表“%1”上没有名为“%2”的控件。").arg(sheetName, name));
}

bool EmbeddedSheetObjects::isControlVisible(const QString& name) const {
    const auto [shapeId, part] = controlShape(name);
    return *vmlShapeVisible(book().carriedParts().at(part), shapeId);
}

void EmbeddedSheetObjects::setControlVisible(const QString& name, bool visible) {
    const auto [shapeId, part] = controlShape(name);
    std::string& vml = book().carriedParts().at(part);
    if (*vmlShapeVisible(vml, shapeId) == visible)
        return;
    vml = vmlWithShapeVisible(vml, shapeId, visible);
    worksheet_.embeddedWorkbook().markChanged();
}

}  // namespace embedded
