/*
 * Carries out worksheet operations on an office document, finding the sheet anew by its stored
 * name instead of keeping an office reference. The way into the office is live(), which throws
 * once the wrapper is retired, the workbook is closed or the name is gone. Addresses are one-based
 * on the program's side and zero-based in the office, so they are shifted by one at each crossing.
 * Hiding and removing follow one order: check that another sheet is visible, move the view off
 * this sheet, then change the document. The stored name and the retired state change only after
 * the office has accepted the matching change. Protection, formatting, page setup and the like are
 * left to helper objects that are built with the sheet and refer back to it.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheets2.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>

#include "platform/spreadsheet/common/print_messages.h"
#include "platform/spreadsheet/libreoffice/document_view.h"
#include "platform/spreadsheet/libreoffice/formula_grammar.h"
#include "platform/spreadsheet/libreoffice/libreoffice_cell_formatting.h"
#include "platform/spreadsheet/libreoffice/libreoffice_conditional_formats.h"
#include "platform/spreadsheet/libreoffice/libreoffice_page_setup.h"
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_editing.h"
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_objects.h"
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_protection.h"
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_structure.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/sheet_printing.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/sheet_naming.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::SheetVisibility;
using spreadsheet::SpreadsheetError;

// Copy and move take their anchor through the general interface but need the office wrapper behind
// it, for its name and workbook. The checked cast turns a sheet of another spreadsheet program
// into a readable error.
LibreOfficeWorksheet& officeAnchor(spreadsheet::Worksheet& anchor) {
    auto* office = dynamic_cast<LibreOfficeWorksheet*>(&anchor);
    if (!office)
        throw SpreadsheetError(QStringLiteral("不能把工作表放到另一种电子表格程序的工作簿中。"));
    return *office;
}

bool isVisible(const Reference<css::sheet::XSpreadsheet>& sheet) {
    return Reference<css::beans::XPropertySet>(sheet, UNO_QUERY_THROW)
        ->getPropertyValue("IsVisible")
        .get<bool>();
}

void setVisible(const Reference<css::sheet::XSpreadsheet>& sheet, bool visible) {
    Reference<css::beans::XPropertySet>(sheet, UNO_QUERY_THROW)->setPropertyValue("IsVisible", Any(visible));
}

// The last row with content (values, texts, formulas) in the range; 0 when none.
int lastContentRow(const Reference<css::table::XCellRange>& range) {
    using namespace css::sheet::CellFlags;
    // Only values, dates, texts and formulas count, so a cell that has nothing but a format or a
    // note does not extend the result.
    const Reference<css::sheet::XCellRangesQuery> query(range, UNO_QUERY_THROW);
    const auto found = query->queryContentCells(VALUE | DATETIME | STRING | FORMULA)->getRangeAddresses();
    int last = 0;
    // The addresses come in no order the code relies on, hence the maximum over all of them.
    // EndRow is zero-based and counted from the top of the sheet: content in A1:A5 has EndRow 4
    // and gives 5. With no content the loop does not run and 0 remains.
    for (const css::table::CellRangeAddress& each : found)
        last = std::max(last, static_cast<int>(each.EndRow) + 1);
    return last;
}

}  // namespace

// The helpers receive this object while it is still being built. Members are initialised in the
// order the class declares them, so workbook_ and name_ are already set at that point; keep them
// declared ahead of the helpers.
LibreOfficeWorksheet::LibreOfficeWorksheet(LibreOfficeWorkbook& workbook, QString name)
    : workbook_(&workbook),
      name_(std::move(name)),
      structure_(std::make_unique<LibreOfficeSheetStructure>(*this)),
      protection_(std::make_unique<LibreOfficeSheetProtection>(*this)),
      editing_(std::make_unique<LibreOfficeSheetEditing>(*this)),
      formatting_(std::make_unique<LibreOfficeCellFormatting>(*this)),
      pageSetup_(std::make_unique<LibreOfficePageSetup>(*this)),
      objects_(std::make_unique<LibreOfficeSheetObjects>(*this)),
      conditionalFormats_(std::make_unique<LibreOfficeConditionalFormats>(*this)) {}

LibreOfficeWorksheet::~LibreOfficeWorksheet() = default;

ProtectionLift LibreOfficeWorksheet::permitEdit(spreadsheet::ProtectedEdit edit,
                                                const spreadsheet::RangeAddress& range) {
    // The member is held by its interface type, but the constructor fills it with a
    // LibreOfficeSheetProtection, which is what makes the static cast valid. Putting another
    // implementation there would break this and the cast in copy().
    return static_cast<LibreOfficeSheetProtection&>(*protection_).permitEdit(edit, range);
}

// This accessor and the ones after it do not check that the sheet still exists; they hand out the
// helper even when the sheet has been deleted. The references last as long as this object does.
spreadsheet::SheetStructure& LibreOfficeWorksheet::structure() {
    return *structure_;
}
spreadsheet::SheetProtection& LibreOfficeWorksheet::protection() {
    return *protection_;
}
spreadsheet::SheetEditing& LibreOfficeWorksheet::editing() {
    return *editing_;
}
spreadsheet::CellFormatting& LibreOfficeWorksheet::formatting() {
    return *formatting_;
}
spreadsheet::SheetPageSetup& LibreOfficeWorksheet::pageSetup() {
    return *pageSetup_;
}
spreadsheet::SheetObjects& LibreOfficeWorksheet::objects() {
    return *objects_;
}
spreadsheet::SheetConditionalFormats& LibreOfficeWorksheet::conditionalFormats() {
    return *conditionalFormats_;
}

QString LibreOfficeWorksheet::action(const QString& verb) const {
    // Both texts go in with one arg call, so a sheet name that itself contains "%1" is not
    // substituted again. It uses name_ and not name(), which would throw for a retired sheet while
    // a message is being built.
    return QStringLiteral("%1工作表“%2”").arg(verb, name_);
}

// The two flags are tested first because they need no office call. The lookup by exact name then
// notices a sheet deleted or renamed in the office, since officeSheet() throws when there is none
// of that name.
Reference<css::sheet::XSpreadsheet> LibreOfficeWorksheet::live() const {
    if (retired_ || !workbook_->isOpen())
        throw SpreadsheetError(QStringLiteral("工作表“%1”已被删除，或它所在的工作簿已经关闭。").arg(name_));
    return workbook_->officeSheet(name_);
}

Reference<css::table::XCellRange> LibreOfficeWorksheet::cells(
    const spreadsheet::RangeAddress& address) const {
    const Reference<css::sheet::XSpreadsheet> sheet = live();
    return officeCall(action(QStringLiteral("访问")), [&] {
        // The office takes column before row and counts from zero: B3:D10 becomes the positions 1,
        // 2, 3, 9.
        return sheet->getCellRangeByPosition(address.firstColumn - 1, address.firstRow - 1,
                                             address.lastColumn - 1, address.lastRow - 1);
    });
}

spreadsheet::Workbook& LibreOfficeWorksheet::workbook() const {
    return *workbook_;
}

// Answers from the stored name without asking the office, so a sheet deleted in the office itself
// is not noticed here, unlike in the methods that go through live().
QString LibreOfficeWorksheet::name() const {
    if (retired_ || !workbook_->isOpen())
        throw SpreadsheetError(QStringLiteral("这张工作表已被删除，或它所在的工作簿已经关闭。"));
    return name_;
}

int LibreOfficeWorksheet::index() const {
    // Called for its exception alone. Without it a missing sheet would give indexOf -1 and so a
    // returned index of 0, where the first sheet has index 1.
    live();
    return static_cast<int>(workbook_->sheetNames().indexOf(name_)) + 1;
}

// Other sheets are compared without regard to case, while this sheet's own entry is skipped by its
// exact name. So "Data" may become "DATA", but not when a different sheet is already called
// "data".
void LibreOfficeWorksheet::checkNewName(const QString& name) const {
    spreadsheet::checkSheetName(name);
    for (const QString& other : workbook_->sheetNames())
        if (other != name_ && other.compare(name, Qt::CaseInsensitive) == 0)
            throw SpreadsheetError(QStringLiteral("工作簿“%1”中已有名为“%2”的工作表，工作表不能重名。")
                                       .arg(workbook_->name(), name));
}

void LibreOfficeWorksheet::setName(const QString& name) {
    // Fetched before the comparison, so that even a rename to the same name reports a deleted
    // sheet.
    const Reference<css::sheet::XSpreadsheet> sheet = live();
    if (name == name_)
        return;
    checkNewName(name);
    // The office moves the formulas and names that refer to the sheet along.
    officeCall(action(QStringLiteral("重命名")),
               [&] { Reference<css::container::XNamed>(sheet, UNO_QUERY_THROW)->setName(toOUString(name)); });
    // Set only after the office has renamed the sheet. If that call throws, name_ still matches
    // the document and live() keeps finding the sheet.
    name_ = name;
}

// Counts this sheet too. Callers that already know this sheet is visible can therefore read a
// count of 1 as "this is the last visible one".
int LibreOfficeWorksheet::visibleSheetCount() const {
    int count = 0;
    for (const QString& each : workbook_->sheetNames())
        if (officeCall(action(QStringLiteral("读取")),
                       [&] { return isVisible(workbook_->officeSheet(each)); }))
            ++count;
    return count;
}

// The office has no "very hidden" state: such a sheet is hidden there, and reads back as hidden.
SheetVisibility LibreOfficeWorksheet::visibility() const {
    const Reference<css::sheet::XSpreadsheet> sheet = live();
    return officeCall(action(QStringLiteral("读取")), [&] { return isVisible(sheet); })
               ? SheetVisibility::Visible
               : SheetVisibility::Hidden;
}

void LibreOfficeWorksheet::setVisibility(SheetVisibility visibility) {
    const Reference<css::sheet::XSpreadsheet> sheet = live();
    // Any state other than Visible is treated as a request to hide.
    const bool show = visibility == SheetVisibility::Visible;
    const bool shown = officeCall(action(QStringLiteral("读取")), [&] { return isVisible(sheet); });
    // Past this point the state really changes, so a request to hide means the sheet is visible
    // now. The check for the last visible sheet below depends on that.
    if (show == shown)
        return;
    if (!show && visibleSheetCount() == 1)
        throw SpreadsheetError(
            QStringLiteral("不能隐藏工作表“%1”：工作簿中至少要有一张可见的工作表。").arg(name_));
    // The view has to move while this sheet is still shown and active, before the office hides it.
    if (!show)
        showAnotherSheetIfActive();
    officeCall(action(show ? QStringLiteral("显示") : QStringLiteral("隐藏")),
               [&] { setVisible(sheet, show); });
}

// Must run while the sheet is still in the document, because the search starts from its position.
// With sheets A, B, C, D, B active and C hidden, the view goes to D; were D hidden as well, it
// would go to A. When no other sheet is visible the view stays as it is.
void LibreOfficeWorksheet::showAnotherSheetIfActive() {
    if (activeSheetName(*workbook_) != name_)
        return;
    const QStringList names = workbook_->sheetNames();
    const qsizetype position = names.indexOf(name_);
    // The nearest visible sheet after this one, else before it, as the spreadsheet moves on.
    for (qsizetype i = position + 1; i < names.size(); ++i)
        if (isVisible(workbook_->officeSheet(names[i])))
            return showSheet(*workbook_, names[i]);
    for (qsizetype i = position - 1; i >= 0; --i)
        if (isVisible(workbook_->officeSheet(names[i])))
            return showSheet(*workbook_, names[i]);
}

// Works within one workbook or into another, and returns the wrapper that belongs to the target
// workbook. The name, position and visibility are settled first, because making the copy changes
// the list of sheets they are read from.
spreadsheet::Worksheet* LibreOfficeWorksheet::copy(spreadsheet::Worksheet& anchor,
                                                   spreadsheet::Placement placement) {
    LibreOfficeWorksheet& target = officeAnchor(anchor);
    const Reference<css::sheet::XSpreadsheet> source = live();
    // Makes sure the anchor still exists; otherwise its position below would be looked up as -1
    // and the copy put in the wrong place.
    target.live();
    LibreOfficeWorkbook& to = *target.workbook_;
    const QStringList names = to.sheetNames();
    const auto taken = [&](const QString& candidate) {
        return names.contains(candidate, Qt::CaseInsensitive);
    };
    // Within one workbook the source itself holds the name, so a new one is always made. In
    // another workbook the copy keeps the name unless a sheet there has it in any letter case.
    const QString copyName = taken(name_) ? spreadsheet::copyName(name_, taken) : name_;
    // Zero-based place of the copy: with sheets A, B, C and B as anchor, Before gives 1 and After
    // gives 2.
    const int position =
        static_cast<int>(names.indexOf(target.name_)) + (placement == spreadsheet::Placement::After ? 1 : 0);
    const bool visible = officeCall(action(QStringLiteral("读取")), [&] { return isVisible(source); });

    officeCall(action(QStringLiteral("复制")), [&] {
        const Reference<css::sheet::XSpreadsheets2> sheets(to.officeSheets(), UNO_QUERY_THROW);
        if (&to == workbook_) {
            sheets->copyByName(toOUString(name_), toOUString(copyName), static_cast<sal_Int16>(position));
            return;
        }
        // The import takes no name for the new sheet, so the sheet is fetched by the position
        // returned and renamed where its name differs from the one chosen. The code after this
        // finds it by copyName.
        const sal_Int32 placed =
            sheets->importSheet(workbook_->spreadsheetDocument(), toOUString(name_), position);
        const Reference<css::container::XIndexAccess> byIndex(sheets, UNO_QUERY_THROW);
        const Reference<css::container::XNamed> imported(byIndex->getByIndex(placed), UNO_QUERY_THROW);
        if (imported->getName() != toOUString(copyName))
            imported->setName(toOUString(copyName));
    });
    // Needed only inside one document, where source and copy stand side by side and a formula
    // naming the source would go on reading it.
    if (&to == workbook_)
        pointCopyAtItself(copyName);
    // The wrapper is bound to a name, so it is asked for only once the copy carries its final one.
    // The protection options are then carried over from this sheet's helper to that of the copy.
    LibreOfficeWorksheet& copied = to.wrapperFor(copyName);
    static_cast<LibreOfficeSheetProtection&>(copied.protection())
        .takeOptionsOf(static_cast<const LibreOfficeSheetProtection&>(*protection_));
    // Set in both directions, so the copy of a hidden sheet ends up hidden and that of a visible
    // one visible.
    officeCall(action(QStringLiteral("复制")), [&] { setVisible(to.officeSheet(copyName), visible); });
    // The spreadsheet shows the copy it just made.
    if (visible) {
        showSheet(to, copyName);
        to.activate();
    }
    return &copied;
}

void LibreOfficeWorksheet::pointCopyAtItself(const QString& copyName) const {
    // The positions are read after the copy was made, since inserting it can shift the source. In
    // X, S, Y a copy of S placed before X leaves the copy at 0 and moves S from 1 to 2.
    const QStringList names = workbook_->sheetNames();
    const auto from = static_cast<sal_Int32>(names.indexOf(name_));
    const auto to = static_cast<sal_Int32>(names.indexOf(copyName));
    officeCall(action(QStringLiteral("复制")), [&] {
        const Reference<css::sheet::XCellRangesQuery> query(workbook_->officeSheet(copyName),
                                                            UNO_QUERY_THROW);
        const Reference<css::container::XEnumeration> cells =
            query->queryContentCells(css::sheet::CellFlags::FORMULA)->getCells()->createEnumeration();
        while (cells->hasMoreElements()) {
            const Reference<css::sheet::XFormulaTokens> cell(cells->nextElement(), UNO_QUERY_THROW);
            FormulaTokens tokens = cell->getTokens();
            // Formulas are written back only when retargetSheet reports true; the other cells are
            // left untouched.
            if (FormulaGrammar::retargetSheet(tokens, from, to))
                cell->setTokens(tokens);
        }
    });
}

spreadsheet::Worksheet* LibreOfficeWorksheet::move(spreadsheet::Worksheet& anchor,
                                                   spreadsheet::Placement placement) {
    LibreOfficeWorksheet& target = officeAnchor(anchor);
    // Both sheets are checked before the comparison below, so moving a deleted sheet next to
    // itself still throws instead of appearing to succeed.
    live();
    target.live();
    if (&target == this)
        return this;
    LibreOfficeWorkbook& to = *target.workbook_;
    // The visibility rule that remove() enforces is tested here beforehand. Otherwise the copy
    // would already stand in the other workbook when remove() refused, and the sheet would exist
    // twice.
    if (&to != workbook_) {
        // Into another workbook: a copy there, then this sheet goes; the copy keeps the name where free.
        if (visibility() == SheetVisibility::Visible && visibleSheetCount() == 1)
            throw SpreadsheetError(
                QStringLiteral("不能移走工作表“%1”：工作簿中至少要有一张可见的工作表。").arg(name_));
        // The source goes only after the copy has succeeded, so a failed copy loses nothing.
        // Afterwards this object is retired, and the caller must go on with the returned one.
        spreadsheet::Worksheet* moved = copy(anchor, placement);
        remove();
        return moved;
    }
    // With sheets A, B, C, D, moving A after C finds the anchor at 2 and asks for place 3, counted
    // with A still in the list; the result is B, C, A, D.
    const QStringList names = workbook_->sheetNames();
    const qsizetype anchorPosition = names.indexOf(target.name_);
    // The office counts the place before the sheet is taken out.
    const int destination =
        static_cast<int>(anchorPosition) + (placement == spreadsheet::Placement::After ? 1 : 0);
    officeCall(action(QStringLiteral("移动")), [&] {
        workbook_->officeSheets()->moveByName(toOUString(name_), static_cast<sal_Int16>(destination));
    });
    return this;
}

void LibreOfficeWorksheet::remove() {
    const Reference<css::sheet::XSpreadsheet> sheet = live();
    const bool visible = officeCall(action(QStringLiteral("读取")), [&] { return isVisible(sheet); });
    // Deleting a hidden sheet is not held back by this rule, as it does not change the number of
    // visible sheets.
    if (visible && visibleSheetCount() == 1)
        throw SpreadsheetError(
            QStringLiteral("不能删除工作表“%1”：工作簿中至少要有一张可见的工作表。").arg(name_));
    showAnotherSheetIfActive();
    officeCall(action(QStringLiteral("删除")),
               [&] { workbook_->officeSheets()->removeByName(toOUString(name_)); });
    // Comes last: if the office refuses the deletion, the exception skips this and the wrapper
    // remains usable.
    workbook_->retireWrapper(*this);
}

void LibreOfficeWorksheet::activate() {
    // visibility() goes through live(), so a deleted sheet is reported as such before its
    // visibility is judged.
    if (visibility() != SheetVisibility::Visible)
        throw SpreadsheetError(QStringLiteral("工作表“%1”是隐藏的，不能切换到它。").arg(name_));
    showSheet(*workbook_, name_);
    workbook_->activate();
}

bool LibreOfficeWorksheet::isActive() const {
    // Makes a deleted sheet an error instead of a plain false.
    live();
    return activeSheetName(*workbook_) == name_;
}

void LibreOfficeWorksheet::printOut(int copies) {
    live();
    if (copies < 1)
        throw SpreadsheetError(spreadsheet::badCopyCountMessage(name_, copies));
    // A print area set on the page wins; without one the used range is printed. exportPdf() makes
    // the same choice, and the two must stay alike for the file to match the printed pages.
    const std::optional<spreadsheet::RangeAddress> area = pageSetup().printArea();
    printSheetArea(*workbook_, name_, area ? *area : usedRange().address(), copies);
}

void LibreOfficeWorksheet::exportPdf(const QString& path) {
    live();
    const std::optional<spreadsheet::RangeAddress> area = pageSetup().printArea();
    exportSheetAreaToPdf(*workbook_, name_, area ? *area : usedRange().address(), path);
}

void LibreOfficeWorksheet::printPreview() {
    live();
    showPrintPreview(*workbook_, name_);
}

spreadsheet::Range LibreOfficeWorksheet::usedRange() {
    const Reference<css::sheet::XSpreadsheet> sheet = live();
    const css::table::CellRangeAddress used = officeCall(action(QStringLiteral("读取")), [&] {
        const Reference<css::sheet::XSheetCellCursor> cursor = sheet->createCursor();
        const Reference<css::sheet::XUsedAreaCursor> area(cursor, UNO_QUERY_THROW);
        // The first call collapses the cursor to the start, the second extends it to the end.
        // Passing false to both would leave only the last cell.
        area->gotoStartOfUsedArea(false);
        area->gotoEndOfUsedArea(true);
        return Reference<css::sheet::XCellRangeAddressable>(cursor, UNO_QUERY_THROW)->getRangeAddress();
    });
    spreadsheet::RangeAddress area{used.StartRow + 1, used.StartColumn + 1, used.EndRow + 1,
                                   used.EndColumn + 1};
    // The office also reports a single cell for a sheet without content, so lastUsedRow() tells
    // that apart from one filled cell. On an empty sheet with C3:D4 formatted the result is then
    // C3:D4, and not A1:D4.
    const bool empty = area.cellCount() == 1 && lastUsedRow() == 0;
    // With content, the result is the smallest rectangle around both areas: content in A1:B5 and
    // formats in B3:D4 give A1:D5. An empty sheet without formatted cells keeps the single cell
    // from the office.
    if (const auto formatted = formattedArea(sheet)) {
        area = empty ? *formatted
                     : spreadsheet::RangeAddress{std::min(area.firstRow, formatted->firstRow),
                                                 std::min(area.firstColumn, formatted->firstColumn),
                                                 std::max(area.lastRow, formatted->lastRow),
                                                 std::max(area.lastColumn, formatted->lastColumn)};
    }
    return range(area);
}

// The office's used area holds content only; the spreadsheet's also holds cells with a format of their own.
// Formats of whole rows or columns are no cells of the used range and are left out.
std::optional<spreadsheet::RangeAddress> LibreOfficeWorksheet::formattedArea(
    const Reference<css::sheet::XSpreadsheet>& sheet) const {
    return officeCall(action(QStringLiteral("读取")), [&]() -> std::optional<spreadsheet::RangeAddress> {
        const Reference<css::sheet::XCellRangeAddressable> whole(sheet, UNO_QUERY_THROW);
        // The address of the whole sheet gives its last row and column, zero-based like the ranges
        // compared with them below.
        const css::table::CellRangeAddress limits = whole->getRangeAddress();
        const Reference<css::sheet::XUniqueCellFormatRangesSupplier> supplier(sheet, UNO_QUERY_THROW);
        const Reference<css::container::XIndexAccess> groups = supplier->getUniqueCellFormatRanges();
        std::optional<spreadsheet::RangeAddress> area;
        for (sal_Int32 i = 0; i < groups->getCount(); ++i) {
            const Reference<css::sheet::XSheetCellRanges> group(groups->getByIndex(i), UNO_QUERY_THROW);
            const auto ranges = group->getRangeAddresses();
            // The group that reaches the sheet's last cell is the default format of empty cells.
            const bool isDefault = std::any_of(ranges.begin(), ranges.end(), [&](const auto& each) {
                return each.EndRow == limits.EndRow && each.EndColumn == limits.EndColumn;
            });
            if (isDefault)
                continue;
            for (const css::table::CellRangeAddress& each : ranges) {
                // A range that touches the last row or the last column is taken as the format of
                // whole columns or rows. Counting it would stretch the used range to the edge of
                // the sheet.
                if (each.EndRow == limits.EndRow || each.EndColumn == limits.EndColumn)
                    continue;
                const spreadsheet::RangeAddress cells{each.StartRow + 1, each.StartColumn + 1,
                                                      each.EndRow + 1, each.EndColumn + 1};
                // The first range kept starts the area and later ones widen it; when none is kept
                // the result stays empty.
                area = !area ? cells
                             : spreadsheet::RangeAddress{std::min(area->firstRow, cells.firstRow),
                                                         std::min(area->firstColumn, cells.firstColumn),
                                                         std::max(area->lastRow, cells.lastRow),
                                                         std::max(area->lastColumn, cells.lastColumn)};
            }
        }
        return area;
    });
}

// Returns a one-based row, or 0 for a sheet without content. Formatted empty cells do not count,
// so the last row of usedRange() can be greater.
int LibreOfficeWorksheet::lastUsedRow() const {
    const Reference<css::sheet::XSpreadsheet> sheet = live();
    return officeCall(action(QStringLiteral("读取")), [&] {
        return lastContentRow(Reference<css::table::XCellRange>(sheet, UNO_QUERY_THROW));
    });
}

int LibreOfficeWorksheet::lastUsedRow(int column) const {
    // Asks for the column over its full height. As the found addresses count from the top of the
    // sheet, a last value in row 7 gives 7, and an empty column gives 0.
    const Reference<css::table::XCellRange> columnCells = cells({1, column, spreadsheet::kMaxRows, column});
    return officeCall(action(QStringLiteral("读取")), [&] { return lastContentRow(columnCells); });
}

void LibreOfficeWorksheet::select(const spreadsheet::RangeAddress& address) {
    live();
    selectRange(*workbook_, name_, address);
    workbook_->activate();
}

// Gives a range only for a name that refers to this very sheet. An unknown name, a definition that
// is no readable reference and one pointing to another sheet all yield an empty result, not an
// error.
std::optional<spreadsheet::RangeAddress> LibreOfficeWorksheet::namedRangeOnSheet(const QString& name) const {
    const auto defined = workbook_->findName(name);
    if (!defined)
        return std::nullopt;
    // Leaves out the first character, the equals sign in a definition such as =Sheet1!$A$1, before
    // the reference is parsed.
    const auto parsed = spreadsheet::parseA1Reference(defined->refersTo.mid(1));
    if (!parsed || parsed->sheet.compare(name_, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return parsed->range;
}

}  // namespace libreoffice
