/*
 * Carries out sheet-level operations on one model sheet through an object that callers can keep
 * while the sheet is renamed, moved or reloaded. Members reach the sheet through live(), which
 * throws once the sheet or its workbook is gone. Copying, moving and removing check first, then
 * let the workbook's insertSheet and detachSheet keep positions consistent, then fix references by
 * name and mark the workbook changed. Hiding, moving out and removing share one rule: a workbook
 * keeps at least one visible sheet.
 */
#include "platform/spreadsheet/embedded/embedded_worksheet.h"

#include "platform/spreadsheet/embedded/defined_names.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/sheet_copy.h"
#include "platform/spreadsheet/embedded/sheet_printer.h"
#include "platform/spreadsheet/embedded/sheet_references.h"
#include "platform/spreadsheet/sheet_naming.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::SheetVisibility;
using spreadsheet::SpreadsheetError;

// The return after the switch covers a value that is none of the enumerators.
model::Visibility toModel(SheetVisibility visibility) {
    switch (visibility) {
        case SheetVisibility::Visible:
            return model::Visibility::Visible;
        case SheetVisibility::Hidden:
            return model::Visibility::Hidden;
        case SheetVisibility::VeryHidden:
            return model::Visibility::VeryHidden;
    }
    return model::Visibility::Visible;
}

int visibleSheets(const model::Workbook& workbook) {
    int count = 0;
    for (const auto& sheet : workbook.sheets())
        if (sheet->visibility() == model::Visibility::Visible)
            ++count;
    return count;
}

// Copy and move work directly on the anchor's model, so an anchor from another implementation is
// refused here.
EmbeddedWorksheet& embeddedAnchor(spreadsheet::Worksheet& anchor) {
    auto* embedded = dynamic_cast<EmbeddedWorksheet*>(&anchor);
    if (!embedded)
        throw SpreadsheetError(QStringLiteral("不能把工作表放到另一种电子表格程序的工作簿中。"));
    return *embedded;
}

}  // namespace

// Returns the model sheet or throws. sheet_ is tested first; a closed workbook is caught as well,
// because its model sheets are freed with it. The reference is good only until the sheet is
// removed or the model reloaded.
model::Sheet& EmbeddedWorksheet::live() const {
    if (!sheet_ || !workbook_->isOpen())
        throw SpreadsheetError(QStringLiteral("这张工作表已被删除，或它所在的工作簿已经关闭。"));
    return *sheet_;
}

spreadsheet::Workbook& EmbeddedWorksheet::workbook() const {
    return *workbook_;
}

QString EmbeddedWorksheet::name() const {
    return QString::fromStdString(live().name());
}

int EmbeddedWorksheet::index() const {
    return workbook_->model().sheetIndex(&live()) + 1;
}

// Finding this sheet itself is no clash, so a new spelling that the lookup treats as the same name
// is accepted.
void EmbeddedWorksheet::checkNewName(const QString& name) const {
    spreadsheet::checkSheetName(name);
    const model::Sheet* other = workbook_->model().sheetByName(name.toStdString());
    if (other && other != sheet_)
        throw SpreadsheetError(QStringLiteral("工作簿“%1”中已有名为“%2”的工作表，工作表不能重名。")
                                   .arg(workbook_->name(), name));
}

// Changes the sheet's name and then the references in the workbook's model, which find the sheet
// by name. The old name is copied first, since setName overwrites it.
void EmbeddedWorksheet::setName(const QString& name) {
    model::Sheet& sheet = live();
    const QString old = QString::fromStdString(sheet.name());
    if (old == name)
        return;
    checkNewName(name);
    sheet.setName(name.toStdString());
    renameSheetReferences(workbook_->model(), old, name);
    workbook_->markChanged();
}

SheetVisibility EmbeddedWorksheet::visibility() const {
    switch (live().visibility()) {
        case model::Visibility::Visible:
            return SheetVisibility::Visible;
        case model::Visibility::Hidden:
            return SheetVisibility::Hidden;
        case model::Visibility::VeryHidden:
            return SheetVisibility::VeryHidden;
    }
    return SheetVisibility::Visible;
}

void EmbeddedWorksheet::setVisibility(SheetVisibility visibility) {
    model::Sheet& sheet = live();
    model::Workbook& workbook = workbook_->model();
    if (sheet.visibility() == toModel(visibility))
        return;
    // Only a step from visible to not visible is checked. A change from Hidden to VeryHidden takes
    // no visible sheet away, and a count of 1 here means this very sheet is the last one.
    if (visibility != SheetVisibility::Visible && sheet.visibility() == model::Visibility::Visible &&
        visibleSheets(workbook) == 1)
        throw SpreadsheetError(QStringLiteral("不能隐藏工作表“%1”：工作簿中至少要有一张可见的工作表。")
                                   .arg(QString::fromStdString(sheet.name())));
    // Set before the search for a new active sheet, so that nearestVisibleSheet cannot choose the
    // sheet being hidden.
    sheet.setVisibility(toModel(visibility));
    const int position = workbook.sheetIndex(&sheet);
    if (visibility != SheetVisibility::Visible && workbook.activeSheet() == position)
        workbook_->setActiveSheetIndex(workbook_->nearestVisibleSheet(position));
    workbook_->markChanged();
}

// Builds the copy completely, with its name, inner references and local names, before inserting it
// into the anchor's workbook, which may be this one. Both sheets are resolved through live()
// first, so a deleted anchor fails before anything changes.
spreadsheet::Worksheet* EmbeddedWorksheet::copy(spreadsheet::Worksheet& anchor,
                                                spreadsheet::Placement placement) {
    EmbeddedWorksheet& target = embeddedAnchor(anchor);
    model::Sheet& source = live();
    model::Sheet& anchorSheet = target.live();
    EmbeddedWorkbook& to = *target.workbook_;
    model::Workbook& toModel = to.model();
    model::Workbook& fromModel = workbook_->model();

    const QString sourceName = QString::fromStdString(source.name());
    const auto taken = [&](const QString& candidate) {
        return toModel.sheetByName(candidate.toStdString()) != nullptr;
    };
    // Within one workbook the source's own name is taken, so the copy gets a new one; in another
    // workbook it keeps its name if that is free there.
    const QString copyNameText = taken(sourceName) ? spreadsheet::copyName(sourceName, taken) : sourceName;

    std::unique_ptr<model::Sheet> copied = copySheet(source, fromModel, toModel);
    copied->setName(copyNameText.toStdString());
    // What referred to the sheet from inside it, by name, now refers to the copy.
    if (copyNameText != sourceName)
        renameSheetReferences(*copied, sourceName, copyNameText);

    // Collected before insertSheet because, when both workbooks are the same, that call shifts
    // localSheet values and appends to the very list read here.
    std::vector<model::DefinedName> localNames;
    const int sourcePosition = fromModel.sheetIndex(&source);
    for (const model::DefinedName& name : fromModel.names()) {
        // localSheet is an optional: an empty one never equals a position, so workbook-wide names
        // are passed over too.
        if (name.localSheet != sourcePosition)
            continue;
        model::DefinedName carried = name;
        carried.refersTo = renameSheetInFormula(carried.refersTo, sourceName, copyNameText);
        localNames.push_back(std::move(carried));
    }

    // Before the anchor means its own index, after it one more: with the anchor at 2, the copy
    // goes to 2 or 3.
    const int position =
        toModel.sheetIndex(&anchorSheet) + (placement == spreadsheet::Placement::After ? 1 : 0);
    EmbeddedWorksheet& result =
        to.wrapperFor(to.insertSheet(std::move(copied), position, std::move(localNames)));
    to.markChanged();
    // The spreadsheet shows the copy it just made.
    if (result.sheet_->visibility() == model::Visibility::Visible) {
        to.setActiveSheetIndex(position);
        to.activate();
    }
    return &result;
}

// Within one workbook the same model sheet changes place. Between workbooks a copy is placed in
// the target and the original is taken out, while this object is re-pointed to the copy. Either
// way the caller's pointer stays usable, and moving a sheet next to itself does nothing.
spreadsheet::Worksheet* EmbeddedWorksheet::move(spreadsheet::Worksheet& anchor,
                                                spreadsheet::Placement placement) {
    EmbeddedWorksheet& target = embeddedAnchor(anchor);
    model::Sheet& sheet = live();
    model::Sheet& anchorSheet = target.live();
    if (&anchorSheet == &sheet)
        return this;
    EmbeddedWorkbook& from = *workbook_;
    EmbeddedWorkbook& to = *target.workbook_;
    model::Workbook& fromModel = from.model();
    const bool after = placement == spreadsheet::Placement::After;

    if (&from == &to) {
        // Noted first, because detachSheet passes the active role on to a neighbour; it is given
        // back once the sheet is in place.
        const bool wasActive = fromModel.activeSheet() == fromModel.sheetIndex(&sheet);
        auto detached = from.detachSheet(sheet);
        // The anchor's index is taken after the detach, since it may have shifted. Moving A behind
        // C in A, B, C leaves B, C with C at 1, so A goes to 2.
        const int position = fromModel.sheetIndex(&anchorSheet) + (after ? 1 : 0);
        // The model sheet keeps its address while its owning pointer is moved, so the entry in the
        // workbook's map of sheet objects stays right and needs no transfer.
        from.insertSheet(std::move(detached.sheet), position, std::move(detached.localNames));
        if (wasActive)
            from.setActiveSheetIndex(position);
        from.markChanged();
        return this;
    }

    // Only leaving the workbook can take away its last visible sheet, so the reordering above
    // needs no such check.
    if (sheet.visibility() == model::Visibility::Visible && visibleSheets(fromModel) == 1)
        throw SpreadsheetError(QStringLiteral("不能移走工作表“%1”：工作簿“%2”中至少要留下一张可见的工作表。")
                                   .arg(QString::fromStdString(sheet.name()), from.name()));
    model::Workbook& toModel = to.model();
    const QString oldName = QString::fromStdString(sheet.name());
    const auto taken = [&](const QString& candidate) {
        return toModel.sheetByName(candidate.toStdString()) != nullptr;
    };
    const QString newName = taken(oldName) ? spreadsheet::copyName(oldName, taken) : oldName;
    // Copied while the sheet is still part of fromModel, since copySheet is given both workbooks.
    std::unique_ptr<model::Sheet> moved = copySheet(sheet, fromModel, toModel);
    moved->setName(newName.toStdString());
    if (newName != oldName)
        renameSheetReferences(*moved, oldName, newName);

    // detached owns the old model sheet until the function returns, which keeps `sheet` valid as
    // the key for transferWrapper below.
    auto detached = from.detachSheet(sheet);
    for (model::DefinedName& name : detached.localNames)
        name.refersTo = renameSheetInFormula(name.refersTo, oldName, newName);
    const int position = toModel.sheetIndex(&anchorSheet) + (after ? 1 : 0);
    model::Sheet& placed = to.insertSheet(std::move(moved), position, std::move(detached.localNames));
    // This object follows the sheet, so callers keep theirs.
    from.transferWrapper(sheet, to, placed);
    from.markChanged();
    to.markChanged();
    if (placed.visibility() == model::Visibility::Visible) {
        to.setActiveSheetIndex(position);
        to.activate();
    }
    return this;
}

// A hidden sheet may go without the check, as it does not count among the visible ones.
void EmbeddedWorksheet::remove() {
    model::Sheet& sheet = live();
    if (sheet.visibility() == model::Visibility::Visible && visibleSheets(workbook_->model()) == 1)
        throw SpreadsheetError(QStringLiteral("不能删除工作表“%1”：工作簿中至少要有一张可见的工作表。")
                                   .arg(QString::fromStdString(sheet.name())));
    // The workbook and the name are taken beforehand because both are needed after this object has
    // been retired.
    EmbeddedWorkbook& workbook = *workbook_;
    const QString name = QString::fromStdString(sheet.name());
    // The model sheet is freed when `removed` goes; this object stays, retired, for callers that hold it.
    const auto removed = workbook.detachSheet(sheet);
    workbook.retireWrapper(sheet);
    // Runs after the detach, so only the remaining sheets and names are searched for references to
    // the removed one.
    breakSheetReferences(workbook.model(), name);
    workbook.markChanged();
}

void EmbeddedWorksheet::activate() {
    model::Sheet& sheet = live();
    if (sheet.visibility() != model::Visibility::Visible)
        throw SpreadsheetError(
            QStringLiteral("不能激活隐藏的工作表“%1”。").arg(QString::fromStdString(sheet.name())));
    workbook_->setActiveSheetIndex(workbook_->model().sheetIndex(&sheet));
    workbook_->activate();
}

// Active within its own workbook; this does not tell whether that workbook is the application's
// active one.
bool EmbeddedWorksheet::isActive() const {
    const model::Sheet& sheet = live();
    const model::Workbook& workbook = workbook_->model();
    return workbook.activeSheet() == workbook.sheetIndex(&sheet);
}

void EmbeddedWorksheet::printOut(int copies) {
    const model::Sheet& sheet = live();
    // Checked before the printer, so a bad count is reported even where no printer is set.
    if (copies < 1)
        throw SpreadsheetError(
            spreadsheet::badCopyCountMessage(QString::fromStdString(sheet.name()), copies));
    SheetPrinter* printer = workbook_->embeddedApplication().sheetPrinter();
    if (!printer)
        throw SpreadsheetError(spreadsheet::noPrinterMessage(QString::fromStdString(sheet.name())));
    printer->printOut(*this, copies);
}

void EmbeddedWorksheet::printPreview() {
    const model::Sheet& sheet = live();
    SheetPrinter* printer = workbook_->embeddedApplication().sheetPrinter();
    if (!printer)
        throw SpreadsheetError(spreadsheet::noPrinterMessage(QString::fromStdString(sheet.name())));
    printer->printPreview(*this);
}

// An empty sheet yields cell A1, so callers always get a range of at least one cell.
spreadsheet::Range EmbeddedWorksheet::usedRange() {
    const model::UsedRange used = live().usedRange();
    if (used.isEmpty())
        return range(spreadsheet::RangeAddress{1, 1, 1, 1});
    return range(spreadsheet::RangeAddress{used.firstRow, used.firstColumn, used.lastRow, used.lastColumn});
}

int EmbeddedWorksheet::lastUsedRow() const {
    return live().lastRowWithContent();
}

// Walks up from the sheet's last row to the first cell that is present and not blank; a blank
// column gives 0, which is no valid row. The cost grows with the empty rows below the data.
int EmbeddedWorksheet::lastUsedRow(int column) const {
    const model::Sheet& sheet = live();
    for (int row = sheet.rowCount(); row >= 1; --row) {
        const model::Cell* cell = sheet.cell(row, column);
        if (cell && !cell->isBlank())
            return row;
    }
    return 0;
}

// Gives the range only if the name refers to this sheet. A reference without a sheet name counts
// as being on this one; a name that is not found or lies on another sheet gives an empty result,
// not an error.
std::optional<spreadsheet::RangeAddress> EmbeddedWorksheet::namedRangeOnSheet(const QString& name) const {
    const model::Sheet& sheet = live();
    const model::Workbook& workbook = workbook_->model();
    const auto found = namedRange(workbook, workbook.sheetIndex(&sheet), name);
    if (!found)
        return std::nullopt;
    if (!found->sheet.isEmpty() && !model::sameSheetName(found->sheet.toStdString(), sheet.name()))
        return std::nullopt;
    return found->range;
}

}  // namespace embedded
