/*
 * Presents one open office document as a workbook: its names, sheets, options, files and
 * calculation. What it reports is mostly read from the document at the time of the call, through
 * model(), which throws once release() has cleared the reference. Sheet wrappers are made on
 * demand by name and reused; a retired wrapper is kept instead of destroyed, so pointers held by
 * callers stay valid. Helpers for formulas and number formats are built at first use and dropped
 * in release(). The last known file is remembered, so the workbook can still be named after that.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"

#include "platform/spreadsheet/common/save_as_guard.h"

#include <QFileInfo>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "platform/spreadsheet/libreoffice/document_selection.h"
#include "platform/spreadsheet/libreoffice/document_view.h"
#include "platform/spreadsheet/libreoffice/formula_grammar.h"
#include "platform/spreadsheet/libreoffice/hidden_view.h"
#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#include "platform/spreadsheet/libreoffice/libreoffice_macro_project.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/number_format_table.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/libreoffice/workbook_files.h"
#include "platform/spreadsheet/libreoffice/workbook_macros.h"
#include "platform/spreadsheet/sheet_naming.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::SpreadsheetError;

// The document must be a live reference, since its opening mode and URL are read here. An empty
// untitledName leaves the document's own title alone.
LibreOfficeWorkbook::LibreOfficeWorkbook(LibreOfficeApplication& application,
                                         Reference<css::frame::XModel> document, const QString& untitledName)
    : application_(&application),
      document_(std::move(document)),
      untitledName_(untitledName),
      hiddenView_(std::make_unique<HiddenView>()),
      macroProject_(std::make_unique<LibreOfficeMacroProject>(*this)) {
    hidden_ = officeCall(QStringLiteral("读取工作簿的打开方式"), [&] { return isHiddenDocument(document_); });
    // Remembered from the start so that name() has an answer after release(). It is empty for a
    // workbook that has no file yet.
    knownFile_ = localPath(toOUString(url()));
    // The office's window shows the name callers use for the workbook.
    if (!untitledName_.isEmpty())
        officeCall(QStringLiteral("命名新工作簿"), [&] {
            // UNO_QUERY gives an empty reference where the interface is missing, so a document
            // without a settable title is left as it is instead of failing the constructor.
            const Reference<css::frame::XTitle> title(document_, UNO_QUERY);
            if (title.is())
                title->setTitle(toOUString(untitledName_));
        });
}

// Defined here because destroying the members held by unique_ptr needs their complete types, which
// this file includes.
LibreOfficeWorkbook::~LibreOfficeWorkbook() = default;

spreadsheet::Application& LibreOfficeWorkbook::application() const {
    return *application_;
}

// The gate to the document: it throws instead of handing out an empty reference, so callers need
// no check. The result refers to the member itself and becomes empty with release(), so copy it to
// keep the document longer.
const Reference<css::frame::XModel>& LibreOfficeWorkbook::model() const {
    if (!document_.is())
        throw SpreadsheetError(QStringLiteral("工作簿已经关闭。"));
    return document_;
}

Reference<css::sheet::XSpreadsheetDocument> LibreOfficeWorkbook::spreadsheetDocument() const {
    return Reference<css::sheet::XSpreadsheetDocument>(model(), UNO_QUERY_THROW);
}

// A document closed on the office's side can still be referenced here but have no sheets. That is
// raised as the office's own exception for a disposed object, inside the officeCall that each
// caller here has around it.
Reference<css::sheet::XSpreadsheets> LibreOfficeWorkbook::officeSheets() const {
    Reference<css::sheet::XSpreadsheets> sheets = spreadsheetDocument()->getSheets();
    if (!sheets.is())
        throw css::lang::DisposedException("the document was closed", nullptr);
    return sheets;
}

// References compare by object identity. The first test matters after release(): without it an
// empty reference passed in would equal the cleared one.
bool LibreOfficeWorkbook::holds(const Reference<css::frame::XModel>& document) const {
    return document_.is() && document_ == document;
}

// ---- names of the workbook ----

QString LibreOfficeWorkbook::url() const {
    return officeCall(QStringLiteral("读取工作簿的文件名"), [&] { return toQString(model()->getURL()); });
}

// The name given at creation wins until saveAs() clears it; then the document's title is used, and
// a fixed word if it has none.
QString LibreOfficeWorkbook::untitledName() const {
    if (!untitledName_.isEmpty())
        return untitledName_;
    return officeCall(QStringLiteral("读取工作簿的标题"), [&] {
        const Reference<css::frame::XTitle> title(model(), UNO_QUERY);
        return title.is() ? toQString(title->getTitle()) : QStringLiteral("工作簿");
    });
}

// Works on a closed workbook too, from the remembered file or else the untitled name, so it can
// still be used in messages.
QString LibreOfficeWorkbook::name() const {
    if (!document_.is())
        return knownFile_.isEmpty() ? untitledName_ : QFileInfo(knownFile_).fileName();
    const QString file = localPath(toOUString(url()));
    // Each reading refreshes the remembered file, so a document that got another file in the
    // office is still named correctly after closing.
    if (!file.isEmpty())
        knownFile_ = file;
    return file.isEmpty() ? untitledName() : QFileInfo(file).fileName();
}

// Empty for a workbook without a file. Unlike name(), this and fullName() need the document to be
// open, because they start from url().
QString LibreOfficeWorkbook::path() const {
    const QString file = localPath(toOUString(url()));
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

QString LibreOfficeWorkbook::fullName() const {
    const QString file = localPath(toOUString(url()));
    return file.isEmpty() ? name() : QFileInfo(file).absoluteFilePath();
}

// ---- sheets ----

QStringList LibreOfficeWorkbook::sheetNames() const {
    // Built from what is remembered because name() would make another office call just to word the
    // message.
    const QString known = knownFile_.isEmpty() ? untitledName_ : QFileInfo(knownFile_).fileName();
    return officeCall(QStringLiteral("读取工作簿“%1”的工作表").arg(known), [&] {
        QStringList names;
        // The order matters: sheet() takes its index as a position in this list.
        for (const rtl::OUString& each : officeSheets()->getElementNames())
            names.append(toQString(each));
        return names;
    });
}

// Asked anew each time, so the answer follows what was done in the office's window. Testing the
// name first turns a deleted or renamed sheet into a message that says so, instead of the office's
// exception for a missing element.
Reference<css::sheet::XSpreadsheet> LibreOfficeWorkbook::officeSheet(const QString& name) const {
    return officeCall(QStringLiteral("读取工作表“%1”").arg(name), [&] {
        const Reference<css::sheet::XSpreadsheets> sheets = officeSheets();
        if (!sheets->hasByName(toOUString(name)))
            throw SpreadsheetError(
                QStringLiteral("工作表“%1”已被删除或改名（可能是在 LibreOffice 中改的）。").arg(name));
        return Reference<css::sheet::XSpreadsheet>(sheets->getByName(toOUString(name)), UNO_QUERY_THROW);
    });
}

// Gives the same wrapper for the same name, so callers can compare pointers. The comparison is
// exact, so pass the office's own spelling. Wrappers are held by pointer and do not move when the
// list grows. The cast is needed because const lookups also create wrappers, which take a workbook
// they can change.
LibreOfficeWorksheet& LibreOfficeWorkbook::wrapperFor(const QString& sheetName) const {
    for (const auto& sheet : sheets_)
        if (sheet->knownName() == sheetName)
            return *sheet;
    sheets_.push_back(
        std::make_unique<LibreOfficeWorksheet>(const_cast<LibreOfficeWorkbook&>(*this), sheetName));
    return *sheets_.back();
}

void LibreOfficeWorkbook::retireWrapper(LibreOfficeWorksheet& sheet) const {
    for (auto it = sheets_.begin(); it != sheets_.end(); ++it)
        if (it->get() == &sheet) {
            sheet.retire();
            // Ownership moves to the retired list before the entry is erased; erasing first would
            // destroy a wrapper that callers may still point to. The erase invalidates the
            // iterator, so the loop ends at once.
            retiredSheets_.push_back(std::move(*it));
            sheets_.erase(it);
            return;
        }
}

int LibreOfficeWorkbook::sheetCount() const {
    return static_cast<int>(sheetNames().size());
}

// The index counts from 1: with three sheets, 3 is names[2], while 0 and 4 give null. A closed
// workbook also gives null instead of throwing.
spreadsheet::Worksheet* LibreOfficeWorkbook::sheet(int index) const {
    if (!document_.is())
        return nullptr;
    const QStringList names = sheetNames();
    if (index < 1 || index > names.size())
        return nullptr;
    return &wrapperFor(names[index - 1]);
}

// Case is ignored in the search, but the wrapper is made with the sheet's own spelling, so that
// "data" and "Data" lead to one wrapper and not two.
spreadsheet::Worksheet* LibreOfficeWorkbook::findSheet(const QString& name) const {
    if (!document_.is())
        return nullptr;
    for (const QString& each : sheetNames())
        if (each.compare(name, Qt::CaseInsensitive) == 0)
            return &wrapperFor(each);
    return nullptr;
}

// The name and the place are settled before the office is asked to insert, so a refusal leaves the
// workbook unchanged. An empty name asks for a generated one, and a null after puts the sheet
// last.
spreadsheet::Worksheet* LibreOfficeWorkbook::addSheet(const QString& name, spreadsheet::Worksheet* after) {
    const QStringList names = sheetNames();
    const auto taken = [&](const QString& candidate) {
        return names.contains(candidate, Qt::CaseInsensitive);
    };
    QString sheetName = name;
    if (sheetName.isEmpty()) {
        // The number passed is one more than the sheets present, 4 in a workbook of three, and
        // taken tells which names are in use.
        sheetName = spreadsheet::newSheetName(static_cast<int>(names.size()) + 1, taken);
    } else {
        spreadsheet::checkSheetName(sheetName);
        if (taken(sheetName))
            throw SpreadsheetError(
                QStringLiteral("工作簿“%1”中已有名为“%2”的工作表。").arg(this->name(), sheetName));
    }
    // The office counts positions from 0, so the number of sheets is the place behind the last
    // one.
    int position = static_cast<int>(names.size());
    if (after) {
        auto* anchor = dynamic_cast<LibreOfficeWorksheet*>(after);
        // A worksheet of another kind casts to null, and a retired one no longer stands for a
        // sheet, so neither can give a position.
        if (!anchor || &anchor->officeWorkbook() != this || anchor->isRetired())
            throw SpreadsheetError(
                QStringLiteral("新工作表要放在的工作表不在工作簿“%1”中。").arg(this->name()));
        // Used without a correction: an index counted from 1 is also the position, counted from 0,
        // just behind that sheet. After sheet 2 the new one goes to position 2, the third place.
        position = anchor->index();
    }
    officeCall(QStringLiteral("在工作簿“%1”中添加工作表“%2”").arg(this->name(), sheetName), [&] {
        officeSheets()->insertNewByName(toOUString(sheetName), static_cast<sal_Int16>(position));
    });
    LibreOfficeWorksheet& added = wrapperFor(sheetName);
    showSheet(*this, sheetName);
    return &added;
}

// Falls back to the first sheet when the view names none, so an open workbook still has an answer.
spreadsheet::Worksheet* LibreOfficeWorkbook::activeSheet() const {
    if (!document_.is())
        return nullptr;
    const QString shown = activeSheetName(*this);
    if (!shown.isEmpty())
        return &wrapperFor(shown);
    return sheet(1);
}

// The office's window and the application's own record of the active workbook are changed
// together, the window first.
void LibreOfficeWorkbook::activate() {
    activateDocument(*this);
    application_->makeActive(this);
}

// ---- options and files ----

bool LibreOfficeWorkbook::precisionAsDisplayed() const {
    return officeCall(QStringLiteral("读取“以显示精度为准”选项"), [&] {
        const Reference<css::beans::XPropertySet> settings(model(), UNO_QUERY_THROW);
        return settings->getPropertyValue("CalcAsShown").get<bool>();
    });
}

void LibreOfficeWorkbook::setPrecisionAsDisplayed(bool on) {
    officeCall(QStringLiteral("设置“以显示精度为准”选项"), [&] {
        const Reference<css::beans::XPropertySet> settings(model(), UNO_QUERY_THROW);
        // Binding sets the option off at every command; setting it as it stands would mark the document
        // changed, and the office would ask to save a workbook nobody changed.
        if (settings->getPropertyValue("CalcAsShown").get<bool>() != on)
            settings->setPropertyValue("CalcAsShown", Any(on));
    });
}

bool LibreOfficeWorkbook::hasMacroProject() const {
    return macroProject_->state() != spreadsheet::MacroProjectState::Absent;
}

spreadsheet::MacroProject& LibreOfficeWorkbook::macroProject() {
    // Called only for its check: a closed workbook throws here before the project is handed out.
    model();
    return *macroProject_;
}

// A closed workbook has nothing left to save and answers false, which spares callers a check.
bool LibreOfficeWorkbook::hasUnsavedChanges() const {
    if (!document_.is())
        return false;
    return officeCall(QStringLiteral("读取工作簿的修改状态"), [&] {
        return Reference<css::util::XModifiable>(model(), UNO_QUERY_THROW)->isModified();
    });
}

void LibreOfficeWorkbook::markUnchanged() {
    officeCall(QStringLiteral("设置工作簿“%1”的修改状态").arg(name()),
               [&] { Reference<css::util::XModifiable>(model(), UNO_QUERY_THROW)->setModified(false); });
}

// store() writes to the file the document already has, so a workbook without one is turned away
// first with a message that asks for a save under a name.
void LibreOfficeWorkbook::save() {
    const QString file = localPath(toOUString(url()));
    if (file.isEmpty())
        throw SpreadsheetError(
            QStringLiteral("工作簿“%1”还没有对应的文件，请先另存为一个文件。").arg(name()));
    officeCall(QStringLiteral("保存工作簿“%1”").arg(name()),
               [&] { Reference<css::frame::XStorable>(model(), UNO_QUERY_THROW)->store(); });
}

void LibreOfficeWorkbook::saveAs(const QString& path) {
    model();
    // The filter may be missing for a path; that is passed to checkSaveAsTarget as a flag. The
    // dereference below relies on that check refusing such a path.
    const auto filter = saveFilterFor(QFileInfo(path).absoluteFilePath());
    const QString absolute = spreadsheet::checkSaveAsTarget(
        path, filter.has_value(),
        [&](const QString& name) { return application_->workbookNamed(name, this) != nullptr; });
    storeDocument(model(), absolute, *filter, true);
    // Reached only after the document is stored, so a failed save keeps the old names. Clearing
    // the untitled name stops it from hiding the document's title later.
    untitledName_.clear();
    knownFile_ = absolute;
}

// Saving comes first, because the modified flag is cleared before closing. If the save throws, as
// it does for a workbook without a file, the document stays open and the application keeps the
// workbook.
void LibreOfficeWorkbook::close(bool saveChanges) {
    model();
    if (saveChanges && hasUnsavedChanges())
        save();
    officeCall(QStringLiteral("关闭工作簿“%1”").arg(name()), [&] {
        // Closed without the office asking about unsaved changes: the caller chose.
        Reference<css::util::XModifiable>(model(), UNO_QUERY_THROW)->setModified(false);
        // With true, whoever vetoes the close takes over the duty to close the document later.
        Reference<css::util::XCloseable>(model(), UNO_QUERY_THROW)->close(true);
    });
    application_->retire(*this);
}

// Lets go of the document without closing it. The selection watch stops while the reference is
// still held, the wrappers are retired but kept for callers that point to them, and the helpers
// built on the document go before the reference does. From then on model() throws, so the helpers
// cannot be built again.
void LibreOfficeWorkbook::release() {
    if (selectionWatch_)
        selectionWatch_->stop();
    for (auto& sheet : sheets_) {
        sheet->retire();
        retiredSheets_.push_back(std::move(sheet));
    }
    sheets_.clear();
    formulas_.reset();
    numberFormats_.reset();
    document_.clear();
}

// ---- calculation ----

FormulaGrammar& LibreOfficeWorkbook::formulas() const {
    // Built at first use and then shared. The returned reference ends with release(), so fetch it
    // again for each use instead of storing it.
    if (!formulas_)
        formulas_ = std::make_unique<FormulaGrammar>(model());
    return *formulas_;
}

NumberFormatTable& LibreOfficeWorkbook::numberFormats() const {
    if (!numberFormats_)
        numberFormats_ = std::make_unique<NumberFormatTable>(model());
    return *numberFormats_;
}

void LibreOfficeWorkbook::calculate() {
    officeCall(QStringLiteral("重新计算工作簿“%1”").arg(name()),
               [&] { Reference<css::sheet::XCalculatable>(model(), UNO_QUERY_THROW)->calculate(); });
}

void LibreOfficeWorkbook::applyCalculation(spreadsheet::CalculationMode mode) {
    officeCall(QStringLiteral("设置工作簿“%1”的计算方式").arg(name()), [&] {
        const Reference<css::sheet::XCalculatable> calculatable(model(), UNO_QUERY_THROW);
        const Reference<css::util::XModifiable> modifiable(model(), UNO_QUERY_THROW);
        // Recalculating is not a change of the user's: a document nobody changed stays unchanged, and the
        // office does not ask to save it when Calc is closed.
        const bool changed = modifiable->isModified();
        const bool automatic = mode == spreadsheet::CalculationMode::Automatic;
        calculatable->enableAutomaticCalculation(automatic);
        if (automatic)
            calculatable->calculate();  // what changed while calculation was manual
        // The flag is reset only if this call raised it: a document with unsaved work before the
        // call keeps its mark.
        if (!changed && modifiable->isModified())
            modifiable->setModified(false);
    });
}

// The office counts locks, and each needs its own unlock. The remembered state lets at most one be
// held from here, so asking twice for the same state does nothing the second time. It changes only
// after the office call, so a call that throws can be tried again.
void LibreOfficeWorkbook::lockScreen(bool locked) {
    if (locked == screenLocked_ || !document_.is())
        return;
    officeCall(QStringLiteral("设置工作簿“%1”的屏幕更新").arg(name()), [&] {
        if (locked)
            document_->lockControllers();
        else
            document_->unlockControllers();
    });
    screenLocked_ = locked;
}

}  // namespace libreoffice
