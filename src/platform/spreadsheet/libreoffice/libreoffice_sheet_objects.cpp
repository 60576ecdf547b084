/*
 * Reads and edits the links, tables and controls of one sheet, looking the office's objects up
 * anew on each call, so no copy of them is kept that could go stale. Links are changed by
 * rewriting cell text: old fields become plain text, then a new field takes the text's place.
 * Table lookups and the checks before a resize work on a list read at the start of the call, and
 * the document is touched only once the checks have passed. Controls are found by name on the
 * sheet's draw page, ignoring case, and the first match counts.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_objects.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XControlShape.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XDatabaseRange.hpp>
#include <com/sun/star/sheet/XDatabaseRanges.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextField.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>

#include <algorithm>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/named_cell_styles.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/range.h"

namespace libreoffice {
namespace {

using css::beans::XPropertySet;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::CellAddress;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// Turns zero-based bounds into bounds from 1 and drops the sheet index, so the caller has to check
// the sheet beforehand.
RangeAddress objectRangeFromOffice(const css::table::CellRangeAddress& area) {
    return {area.StartRow + 1, area.StartColumn + 1, area.EndRow + 1, area.EndColumn + 1};
}

// The office writes places in the document as "#Sheet.A1"; the spreadsheet's sub-address is "Sheet!A1".
QString toOfficeTarget(const QString& address, const QString& subAddress) {
    // With an address the sub-address is appended as it is, "!" included; only a place in this
    // document is rewritten below.
    if (!address.isEmpty())
        return subAddress.isEmpty() ? address : address + QLatin1Char('#') + subAddress;
    QString place = subAddress;
    // The last "!" parts sheet and cell, since a sheet name may hold one itself: "A!B!C3" becomes
    // "#A!B.C3". A place without "!" only gains the "#".
    const qsizetype bang = place.lastIndexOf(QLatin1Char('!'));
    if (bang >= 0)
        place[bang] = QLatin1Char('.');
    return QLatin1Char('#') + place;
}

// Undoes toOfficeTarget for places in the document. A target that does not begin with "#" stays
// whole in the address, even when it carries a "#" part, so an address and sub-address written
// together come back as one.
spreadsheet::Hyperlink fromOfficeTarget(const RangeAddress& anchor, const QString& url) {
    if (!url.startsWith(QLatin1Char('#')))
        return {anchor, url, {}, {}};
    QString place = url.mid(1);
    // The last dot, as a sheet name may contain dots: "#v1.2.B3" becomes "v1.2!B3".
    const qsizetype dot = place.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        place[dot] = QLatin1Char('!');
    return {anchor, {}, place, {}};
}

// The office takes the column first. The sheet is looked up by name on each call.
Reference<css::table::XCell> cellAt(const LibreOfficeWorksheet& sheet, int row, int column) {
    return sheet.officeWorkbook().officeSheet(sheet.name())->getCellByPosition(column - 1, row - 1);
}

// The URL fields of a cell's text; empty for a cell without text.
std::vector<Reference<XPropertySet>> urlFields(const Reference<css::table::XCell>& cell) {
    std::vector<Reference<XPropertySet>> fields;
    // A plain query gives an empty reference instead of throwing when the cell offers no text
    // fields.
    const Reference<css::text::XTextFieldsSupplier> supplier(cell, UNO_QUERY);
    if (!supplier.is())
        return fields;
    const Reference<css::container::XEnumeration> each = supplier->getTextFields()->createEnumeration();
    while (each->hasMoreElements()) {
        const Reference<XPropertySet> field(each->nextElement(), UNO_QUERY);
        // Fields of other kinds, such as dates, have no URL property and are passed over.
        if (field.is() && field->getPropertySetInfo()->hasPropertyByName("URL"))
            fields.push_back(field);
    }
    return fields;
}

// The text cells of the sheet within the area (empty cells hold no links).
std::vector<CellAddress> textCells(const LibreOfficeWorksheet& sheet, const RangeAddress& area) {
    const Reference<css::sheet::XSpreadsheet> office = sheet.officeWorkbook().officeSheet(sheet.name());
    const Reference<css::sheet::XCellRangesQuery> query(
        office->getCellRangeByPosition(area.firstColumn - 1, area.firstRow - 1, area.lastColumn - 1,
                                       area.lastRow - 1),
        UNO_QUERY_THROW);
    std::vector<CellAddress> cells;
    // STRING selects typed text, not formulas, so a link produced by a formula is not found. The
    // bounds are zero-based and inclusive: StartRow 4 to EndRow 5 gives rows 5 and 6.
    for (const css::table::CellRangeAddress& found :
         query->queryContentCells(css::sheet::CellFlags::STRING)->getRangeAddresses())
        for (int row = found.StartRow + 1; row <= found.EndRow + 1; ++row)
            for (int column = found.StartColumn + 1; column <= found.EndColumn + 1; ++column)
                cells.push_back({row, column});
    return cells;
}

// These ranges belong to the whole document, so whoever lists them must filter by sheet.
Reference<css::sheet::XDatabaseRanges> databaseRanges(const LibreOfficeWorkbook& workbook) {
    const Reference<XPropertySet> document(workbook.model(), UNO_QUERY_THROW);
    return {document->getPropertyValue("DatabaseRanges"), UNO_QUERY_THROW};
}

// The document's named ranges on this sheet; the office's own unnamed ones (for filters) are no tables.
std::vector<spreadsheet::ListObject> sheetTables(const LibreOfficeWorksheet& sheet) {
    std::vector<spreadsheet::ListObject> tables;
    const Reference<css::sheet::XDatabaseRanges> ranges = databaseRanges(sheet.officeWorkbook());
    const int sheetIndex = sheet.index() - 1;
    for (const rtl::OUString& name : ranges->getElementNames()) {
        if (name.startsWith("__Anonymous_Sheet_DB__"))
            continue;
        const Reference<css::sheet::XDatabaseRange> range(ranges->getByName(name), UNO_QUERY_THROW);
        const css::table::CellRangeAddress area = range->getDataArea();
        if (area.Sheet != sheetIndex)
            continue;
        const Reference<XPropertySet> properties(range, UNO_QUERY_THROW);
        // Extraction from an Any leaves the variable alone when the type does not fit, so these
        // starting values are also the fallback.
        bool headers = true;
        bool totals = false;
        properties->getPropertyValue("ContainsHeader") >>= headers;
        properties->getPropertyValue("TotalsRow") >>= totals;
        tables.push_back({toQString(name), objectRangeFromOffice(area), headers, totals});
    }
    return tables;
}

// Bounds are inclusive, so one shared cell is enough: rows 1 to 3 overlap 3 to 5 but not 4 to 6.
bool objectOverlaps(const RangeAddress& a, const RangeAddress& b) {
    return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
           b.firstColumn <= a.lastColumn;
}

// Keeps the shape rather than the control's model, because visibility is read and set on the
// shape.
struct OfficeControl {
    QString name;
    Reference<XPropertySet> shape;
};

std::vector<OfficeControl> sheetControls(const LibreOfficeWorksheet& sheet) {
    std::vector<OfficeControl> controls;
    // The document's draw pages stand in the order of its sheets.
    const Reference<css::drawing::XDrawPagesSupplier> supplier(sheet.officeWorkbook().model(),
                                                               UNO_QUERY_THROW);
    const Reference<css::container::XIndexAccess> shapes(
        supplier->getDrawPages()->getByIndex(sheet.index() - 1), UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < shapes->getCount(); ++i) {
        // Pictures, charts and other shapes fail this query and are skipped.
        const Reference<css::drawing::XControlShape> control(shapes->getByIndex(i), UNO_QUERY);
        if (!control.is())
            continue;
        // The control's own name is the one the spreadsheet knows; the shape may be unnamed.
        QString name;
        const Reference<XPropertySet> model(control->getControl(), UNO_QUERY);
        rtl::OUString modelName;
        if (model.is() && (model->getPropertyValue("Name") >>= modelName))
            name = toQString(modelName);
        // Reached when the model is missing or has no name; the result may still be empty if the
        // shape has none either.
        if (name.isEmpty())
            name = toQString(Reference<css::container::XNamed>(control, UNO_QUERY_THROW)->getName());
        controls.push_back({name, Reference<XPropertySet>(control, UNO_QUERY_THROW)});
    }
    return controls;
}

}  // namespace

// Both values go in with one arg call, so a "%2" inside the first text would not be taken for the
// sheet's place.
QString LibreOfficeSheetObjects::action(const QString& what) const {
    return QStringLiteral("%1工作表“%2”").arg(what, sheet_.name());
}

// Asks for no leave to edit: the caller must hold the lift. The cells are listed before the first
// is rewritten.
void LibreOfficeSheetObjects::removeLinksIn(const RangeAddress& within) const {
    for (const CellAddress& at : textCells(sheet_, within)) {
        const Reference<css::table::XCell> cell = cellAt(sheet_, at.row, at.column);
        // Cells without links are left alone, as setting their string would needlessly flatten
        // formatting inside the text.
        if (urlFields(cell).empty())
            continue;
        const Reference<css::text::XText> text(cell, UNO_QUERY_THROW);
        text->setString(text->getString());  // the text as shown, without its fields
    }
}

void LibreOfficeSheetObjects::addHyperlink(const RangeAddress& anchor, const QString& address,
                                           const QString& subAddress, const QString& screenTip) {
    spreadsheet::checkOnSheet(anchor);
    // toOfficeTarget puts its own "#" in front, so one given by the caller would be doubled.
    const QString place = subAddress.startsWith(QLatin1Char('#')) ? subAddress.mid(1) : subAddress;
    if (address.isEmpty() && place.isEmpty())
        throw SpreadsheetError(QStringLiteral("工作表“%1”%2 的超链接既没有地址也没有工作簿中的位置。")
                                   .arg(sheet_.name(), spreadsheet::a1(anchor)));
    (void)screenTip;  // the office's cell links carry no screen tip
    // Declared at method level so that it lasts through the cell style applied at the end.
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Hyperlinks, anchor);
    officeCall(action(QStringLiteral("添加超链接到")), [&] {
        // Links already in the area give way first, and their shown text stays behind to become
        // the text of the new link.
        removeLinksIn(anchor);
        const Reference<css::lang::XMultiServiceFactory> factory(sheet_.officeWorkbook().model(),
                                                                 UNO_QUERY_THROW);
        for (int row = anchor.firstRow; row <= anchor.lastRow; ++row) {
            for (int column = anchor.firstColumn; column <= anchor.lastColumn; ++column) {
                const Reference<css::table::XCell> cell = cellAt(sheet_, row, column);
                const Reference<css::text::XText> text(cell, UNO_QUERY_THROW);
                // The text as shown, also for a number or formula; such a cell holds text
                // afterwards.
                rtl::OUString shown = text->getString();
                // An empty cell would give a link with nothing to click on, so it shows its target
                // instead.
                if (shown.isEmpty())
                    shown = toOUString(address.isEmpty() ? place : address);
                // Each cell needs a field of its own, since a text content can be inserted in only
                // one place.
                const Reference<XPropertySet> field(
                    factory->createInstance("com.sun.star.text.TextField.URL"), UNO_QUERY_THROW);
                field->setPropertyValue("URL", Any(toOUString(toOfficeTarget(address, place))));
                field->setPropertyValue("Representation", Any(shown));
                // The field brings the text along as its representation; without clearing, "Home"
                // would read "HomeHome".
                text->setString({});
                text->insertTextContent(
                    Reference<css::text::XTextRange>(text->createTextCursor(), UNO_QUERY_THROW),
                    Reference<css::text::XTextContent>(field, UNO_QUERY_THROW), false);
            }
        }
    });
    const Reference<css::table::XCellRange> anchored =
        officeCall(action(QStringLiteral("添加超链接到")), [&] {
            return sheet_.officeWorkbook()
                .officeSheet(sheet_.name())
                ->getCellRangeByPosition(anchor.firstColumn - 1, anchor.firstRow - 1, anchor.lastColumn - 1,
                                         anchor.lastRow - 1);
        });
    // Styled after the fields are in, and for the whole anchor in one call.
    applyHyperlinkCellStyle(sheet_.officeWorkbook(), anchored);
}

std::vector<spreadsheet::Hyperlink> LibreOfficeSheetObjects::hyperlinks() const {
    return officeCall(action(QStringLiteral("读取超链接：")), [&] {
        std::vector<spreadsheet::Hyperlink> links;
        // Text can only stand within the used range, so the query need not cover the whole sheet.
        const RangeAddress used = const_cast<LibreOfficeWorksheet&>(sheet_).usedRange().address();
        for (const CellAddress& at : textCells(sheet_, used)) {
            // Each field gives a link of its own, anchored to its single cell: a link added over
            // three cells is reported as three, and a cell with two fields appears twice.
            for (const Reference<XPropertySet>& field : urlFields(cellAt(sheet_, at.row, at.column))) {
                rtl::OUString url;
                field->getPropertyValue("URL") >>= url;
                links.push_back(fromOfficeTarget({at.row, at.column, at.row, at.column}, toQString(url)));
            }
        }
        return links;
    });
}

void LibreOfficeSheetObjects::removeHyperlinks(const RangeAddress& within) {
    spreadsheet::checkOnSheet(within);
    // Removing nothing changes nothing, which a protected sheet allows.
    const std::vector<spreadsheet::Hyperlink> links = hyperlinks();
    if (std::none_of(links.begin(), links.end(),
                     [&](const spreadsheet::Hyperlink& link) { return objectOverlaps(link.anchor, within); }))
        return;
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Hyperlinks, within);
    officeCall(action(QStringLiteral("删除超链接：")), [&] { removeLinksIn(within); });
}

std::vector<spreadsheet::ListObject> LibreOfficeSheetObjects::listObjects() const {
    return officeCall(action(QStringLiteral("读取表格：")), [&] { return sheetTables(sheet_); });
}

// The first table that contains the cell, or nothing when the cell lies outside them all.
std::optional<spreadsheet::ListObject> LibreOfficeSheetObjects::listObjectAt(CellAddress cell) const {
    for (const spreadsheet::ListObject& table : listObjects())
        if (table.range.contains(cell.row, cell.column))
            return table;
    return std::nullopt;
}

void LibreOfficeSheetObjects::resizeListObject(const QString& name, const RangeAddress& range) {
    spreadsheet::checkOnSheet(range);
    // Has to live to the end of the method, because found points into it.
    const std::vector<spreadsheet::ListObject> tables = listObjects();
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const spreadsheet::ListObject& table) {
        return table.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == tables.end())
        throw SpreadsheetError(QStringLiteral("工作表“%1”上没有名为“%2”的表格。").arg(sheet_.name(), name));
    // Throws, so each failed check below ends the method before the document changes.
    const auto refuse = [&](const QString& why) {
        throw SpreadsheetError(
            QStringLiteral("无法把表格“%1”调整为 %2：%3").arg(found->name, spreadsheet::a1(range), why));
    };
    // A header row that moved would turn data into column names, so only the other edges may
    // change.
    if (found->showHeaders && range.firstRow != found->range.firstRow)
        refuse(QStringLiteral("标题行必须留在第 %1 行。").arg(found->range.firstRow));
    if (!objectOverlaps(range, found->range))
        refuse(QStringLiteral("新区域必须与原来的表格重叠。"));
    // With headers, one row for them and one for data: a range of one row is refused. Without
    // headers a single row will do.
    if (range.rows() < (found->showHeaders ? 2 : 1))
        refuse(QStringLiteral("表格至少要有一行数据。"));
    // Compared by address to leave out the table itself, which the new range must overlap.
    for (const spreadsheet::ListObject& other : tables)
        if (&other != &*found && objectOverlaps(range, other.range))
            refuse(QStringLiteral("新区域与表格“%1”重叠。").arg(other.name));
    // Held until the method returns, so it also covers the header cells written below.
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure, range);
    officeCall(action(QStringLiteral("调整表格：")), [&] {
        // Looked up by the name as the document spells it, since the caller's may differ in case.
        const Reference<css::sheet::XDatabaseRange> officeRange(
            databaseRanges(sheet_.officeWorkbook())->getByName(toOUString(found->name)), UNO_QUERY_THROW);
        officeRange->setDataArea({static_cast<sal_Int16>(sheet_.index() - 1), range.firstColumn - 1,
                                  range.firstRow - 1, range.lastColumn - 1, range.lastRow - 1});
    });
    // Without a header row the first row is data and must not be filled with names.
    if (!found->showHeaders)
        return;
    // Columns the table gains are named in their header cells, as the spreadsheet names them.
    QStringList taken;
    // All headers are gathered before any is written, so a new name cannot repeat one further
    // right.
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
        taken.append(sheet_.cell(range.firstRow, column).text().trimmed());
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        spreadsheet::Range header = sheet_.cell(range.firstRow, column);
        if (!header.value().isEmpty())
            continue;
        QString headerName;
        // Counting starts at the column's position in the table: in a table from column 2, an
        // empty header in column 4 tries "列3" first, then "列4" and so on until one is free.
        for (int n = column - range.firstColumn + 1; headerName.isEmpty() || taken.contains(headerName); ++n)
            headerName = QStringLiteral("列%1").arg(n);
        // Keeps the next empty header from getting the same name.
        taken.append(headerName);
        header.setValue(headerName);
    }
}

QStringList LibreOfficeSheetObjects::controlNames() const {
    return officeCall(action(QStringLiteral("读取控件：")), [&] {
        QStringList names;
        for (const OfficeControl& control : sheetControls(sheet_))
            names.append(control.name);
        return names;
    });
}

bool LibreOfficeSheetObjects::isControlVisible(const QString& name) const {
    return officeCall(action(QStringLiteral("读取控件：")), [&] {
        // A name borne by several controls is answered by the first on the draw page.
        // setControlVisible picks the same one, so reading and setting agree.
        for (const OfficeControl& control : sheetControls(sheet_)) {
            if (control.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // Counts as visible if the property yields no truth value.
            bool visible = true;
            control.shape->getPropertyValue("Visible") >>= visible;
            return visible;
        }
        throw SpreadsheetError(QStringLiteral("工作表“%1”上没有名为“%2”的控件。").arg(sheet_.name(), name));
    });
}

void LibreOfficeSheetObjects::setControlVisible(const QString& name, bool visible) {
    officeCall(action(QStringLiteral("显示或隐藏控件：")), [&] {
        for (const OfficeControl& control : sheetControls(sheet_)) {
            if (control.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            control.shape->setPropertyValue("Visible", Any(visible));
            // Leaves the lambda after the first match; the error below is reached only when no
            // control has the name.
            return;
        }
        throw SpreadsheetError(QStringLiteral("工作表“%1”上没有名为“%2”的控件。").arg(sheet_.name(), name));
    });
}

}  // namespace libreoffice
