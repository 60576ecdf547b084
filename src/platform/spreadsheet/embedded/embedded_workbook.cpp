/*
 * Keeps one in-memory workbook together with the file it belongs to and the sheet objects that
 * callers hold. Data enters as a fresh one-sheet model or through adoptModel, and leaves through
 * writeTo, which both save and saveAs use. Edits set two flags, changed_ for saving and
 * needsCalculation_ for formulas, and calculate clears only the second. Sheet objects are keyed by
 * the address of their model sheet, so an operation that replaces or removes a model sheet must
 * also move or retire its object. Once release drops the model, most members throw through
 * model(), while a few lookups return null or empty instead.
 */
#include "platform/spreadsheet/embedded/embedded_workbook.h"

#include "platform/spreadsheet/common/save_as_guard.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/spreadsheet/common/defined_name_rules.h"
#include "platform/spreadsheet/embedded/defined_names.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/sheet_naming.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::SpreadsheetError;

}  // namespace

// A new workbook starts with changed_ false, so closing it untouched with saveChanges set does not
// reach save(), which would throw because there is no file path yet.
EmbeddedWorkbook::EmbeddedWorkbook(EmbeddedApplication& application, QString name)
    : application_(&application), name_(std::move(name)), model_(std::make_unique<model::Workbook>()) {
    model_->sheets().push_back(std::make_unique<model::Sheet>("Sheet1"));
}

// filePath_ and source_ are set in the initializer list because the body then moves loaded away,
// and adoptModel needs filePath_ to remember which file is damaged.
EmbeddedWorkbook::EmbeddedWorkbook(EmbeddedApplication& application, LoadedWorkbook loaded,
                                   const QString& path)
    : application_(&application), name_(QFileInfo(path).fileName()), filePath_(path), source_(loaded.source) {
    adoptModel(std::move(loaded));
}

// Defined here, where EmbeddedWorksheet is a complete type; the header only forward-declares it,
// and destroying the unique_ptr members needs the full definition.
EmbeddedWorkbook::~EmbeddedWorkbook() = default;

spreadsheet::Application& EmbeddedWorkbook::application() const {
    return *application_;
}

QString EmbeddedWorkbook::path() const {
    return filePath_.isEmpty() ? QString() : QFileInfo(filePath_).absolutePath();
}

// The one place that turns a closed workbook into an error: model_ is null after release().
// checkOpen() calls this just for the throw.
model::Workbook& EmbeddedWorkbook::model() const {
    if (!model_)
        throw SpreadsheetError(QStringLiteral("工作簿“%1”已经关闭。").arg(name_));
    return *model_;
}

// Creates the sheet object on first request and returns the same one afterwards, so callers may
// compare pointers. The const lookups use it too, hence the mutable map and the const_cast: the
// sheet object needs a workbook it can change.
EmbeddedWorksheet& EmbeddedWorkbook::wrapperFor(model::Sheet& sheet) const {
    auto& wrapper = wrappers_[&sheet];
    if (!wrapper)
        wrapper = std::make_unique<EmbeddedWorksheet>(const_cast<EmbeddedWorkbook&>(*this), sheet);
    return *wrapper;
}

// ---- sheets ----

int EmbeddedWorkbook::sheetCount() const {
    return static_cast<int>(model().sheets().size());
}

// index is 1-based, while the model's list is 0-based. A closed workbook or an index out of range
// gives null, unlike sheetCount(), which throws when closed.
spreadsheet::Worksheet* EmbeddedWorkbook::sheet(int index) const {
    if (!model_ || index < 1 || index > static_cast<int>(model_->sheets().size()))
        return nullptr;
    return &wrapperFor(*model_->sheets()[index - 1]);
}

spreadsheet::Worksheet* EmbeddedWorkbook::findSheet(const QString& name) const {
    if (!model_)
        return nullptr;
    model::Sheet* found = model_->sheetByName(name.toStdString());
    return found ? &wrapperFor(*found) : nullptr;
}

// The name and the anchor are checked before the model is touched, so a refused call leaves the
// workbook as it was. With no anchor the sheet goes last; with one, directly behind it: an anchor
// at 0-based position 1 gives position 2.
spreadsheet::Worksheet* EmbeddedWorkbook::addSheet(const QString& name, spreadsheet::Worksheet* after) {
    model::Workbook& workbook = model();
    const auto taken = [&](const QString& candidate) {
        return workbook.sheetByName(candidate.toStdString()) != nullptr;
    };
    QString sheetName = name;
    if (sheetName.isEmpty()) {
        sheetName = spreadsheet::newSheetName(sheetCount() + 1, taken);
    } else {
        spreadsheet::checkSheetName(sheetName);
        if (taken(sheetName))
            throw SpreadsheetError(
                QStringLiteral("工作簿“%1”中已有名为“%2”的工作表。").arg(name_, sheetName));
    }
    int position = static_cast<int>(workbook.sheets().size());
    if (after) {
        // Rejects a sheet of another implementation, one from another workbook, and one whose
        // model sheet is gone; sheetIndex below needs a sheet that is in this list.
        auto* anchor = dynamic_cast<EmbeddedWorksheet*>(after);
        if (!anchor || &anchor->embeddedWorkbook() != this || !anchor->modelSheet())
            throw SpreadsheetError(QStringLiteral("新工作表要放在的工作表不在工作簿“%1”中。").arg(name_));
        position = workbook.sheetIndex(anchor->modelSheet()) + 1;
    }
    EmbeddedWorksheet& result =
        wrapperFor(insertSheet(std::make_unique<model::Sheet>(sheetName.toStdString()), position, {}));
    // Changes only which sheet is active inside this workbook; unlike activate(), it does not make
    // the workbook the application's active one.
    setActiveSheetIndex(position);
    markChanged();
    return &result;
}

spreadsheet::Worksheet* EmbeddedWorkbook::activeSheet() const {
    if (!model_ || model_->sheets().empty())
        return nullptr;
    // The stored index is clamped, so a value outside the list still yields an existing sheet.
    const int active = std::clamp(model_->activeSheet(), 0, static_cast<int>(model_->sheets().size()) - 1);
    return &wrapperFor(*model_->sheets()[active]);
}

void EmbeddedWorkbook::activate() {
    checkOpen();
    application_->makeActive(this);
}

// Makes room at position before placing the sheet, so that indexes stored elsewhere keep pointing
// at the same sheets. position may equal the sheet count, which appends. The caller marks the
// workbook changed.
model::Sheet& EmbeddedWorkbook::insertSheet(std::unique_ptr<model::Sheet> sheet, int position,
                                            std::vector<model::DefinedName> localNames) {
    model::Workbook& workbook = model();
    // Existing local names shift before localNames are added; the other way round, the new names
    // would be shifted off their own sheet. Inserting at 1 turns a localSheet of 1 into 2 and
    // leaves 0 alone.
    for (model::DefinedName& name : workbook.names())
        if (name.localSheet && *name.localSheet >= position)
            ++*name.localSheet;
    // The comparison is strict: a sheet of another kind with exactly position worksheets before it
    // keeps its count and so stays in front of the new sheet.
    for (model::ForeignSheet& foreign : workbook.packageInfo().foreignSheets)
        if (foreign.worksheetsBefore > position)
            ++foreign.worksheetsBefore;
    // The sheet that was active stays active. In an empty list there is none to follow, so the
    // index is not moved.
    if (workbook.activeSheet() >= position && !workbook.sheets().empty())
        workbook.setActiveSheet(workbook.activeSheet() + 1);
    for (model::DefinedName& name : localNames) {
        name.localSheet = position;
        workbook.names().push_back(std::move(name));
    }
    return **workbook.sheets().insert(workbook.sheets().begin() + position, std::move(sheet));
}

// The reverse of insertSheet: takes the sheet and its local names out and closes the gap in the
// stored indexes. The sheet object in wrappers_ is left alone, so the caller must reinsert the
// same model sheet, or call transferWrapper or retireWrapper while the detached sheet is still
// alive.
EmbeddedWorkbook::DetachedSheet EmbeddedWorkbook::detachSheet(model::Sheet& sheet) {
    model::Workbook& workbook = model();
    const int position = workbook.sheetIndex(&sheet);
    DetachedSheet detached;
    auto& names = workbook.names();
    for (auto it = names.begin(); it != names.end();) {
        if (it->localSheet && *it->localSheet == position) {
            detached.localNames.push_back(std::move(*it));
            // The old position means nothing once the sheet is out; insertSheet assigns the new
            // one.
            detached.localNames.back().localSheet.reset();
            it = names.erase(it);
            continue;
        }
        if (it->localSheet && *it->localSheet > position)
            --*it->localSheet;
        ++it;
    }
    for (model::ForeignSheet& foreign : workbook.packageInfo().foreignSheets)
        if (foreign.worksheetsBefore > position)
            --foreign.worksheetsBefore;
    // With sheets A, B, C and C active at 2, removing A makes the index 1, still C. Removing C
    // itself asks for the visible sheet nearest to 2 in the shortened list, which is B if B is
    // visible.
    const int active = workbook.activeSheet();
    detached.sheet = std::move(workbook.sheets()[position]);
    workbook.sheets().erase(workbook.sheets().begin() + position);
    if (active > position)
        workbook.setActiveSheet(active - 1);
    if (active == position)
        workbook.setActiveSheet(nearestVisibleSheet(position));
    return detached;
}

// Without an entry no caller has asked for this sheet's object, so there is nothing to hand over.
// The old model sheet serves as the key here and must not have been freed yet.
void EmbeddedWorkbook::transferWrapper(model::Sheet& sheet, EmbeddedWorkbook& to, model::Sheet& now) {
    auto found = wrappers_.find(&sheet);
    if (found == wrappers_.end())
        return;
    std::unique_ptr<EmbeddedWorksheet> wrapper = std::move(found->second);
    wrappers_.erase(found);
    wrapper->rebind(to, now);
    to.wrappers_[&now] = std::move(wrapper);
}

// The retired object moves to retiredSheets_ instead of being destroyed, so a pointer that a
// caller still holds stays valid and its calls can report the deleted sheet.
void EmbeddedWorkbook::retireWrapper(const model::Sheet& sheet) {
    auto found = wrappers_.find(&sheet);
    if (found == wrappers_.end())
        return;
    found->second->retire();
    retiredSheets_.push_back(std::move(found->second));
    wrappers_.erase(found);
}

// Looks from position to the end first, then backwards, so a later sheet wins even over a closer
// earlier one. With only sheets 0 and 3 visible, position 1 gives 3. A position past the end is
// clamped, and with no visible sheet or an empty list the result is 0.
int EmbeddedWorkbook::nearestVisibleSheet(int position) const {
    const auto& sheets = model().sheets();
    const int count = static_cast<int>(sheets.size());
    for (int i = std::min(position, count - 1); i < count; ++i)
        if (i >= 0 && sheets[i]->visibility() == model::Visibility::Visible)
            return i;
    for (int i = std::min(position, count) - 1; i >= 0; --i)
        if (sheets[i]->visibility() == model::Visibility::Visible)
            return i;
    return 0;
}

void EmbeddedWorkbook::setActiveSheetIndex(int position) {
    model().setActiveSheet(position);
}

// ---- names ----

QStringList EmbeddedWorkbook::nameList() const {
    QStringList result;
    for (const model::DefinedName& name : model().names())
        if (!name.localSheet)
            result.append(QString::fromStdString(name.name));
    return result;
}

std::optional<spreadsheet::DefinedName> EmbeddedWorkbook::findName(const QString& name) const {
    if (!model_)
        return std::nullopt;
    const model::DefinedName* found = findWorkbookName(*model_, name);
    if (!found)
        return std::nullopt;
    return describeName(*found);
}

// Puts "=" in front when it is absent, because addDefinedName cuts off the first character without
// looking at it: "Sheet1!$A$1" becomes "=Sheet1!$A$1" and is stored as "Sheet1!$A$1".
void EmbeddedWorkbook::addName(const QString& name, const QString& refersTo) {
    addDefinedName(name, refersTo.startsWith(QLatin1Char('=')) ? refersTo : QLatin1Char('=') + refersTo);
}

void EmbeddedWorkbook::addNameR1C1(const QString& name, const QString& refersToR1C1) {
    addDefinedName(name, spreadsheet::refersToA1(refersToR1C1));
}

void EmbeddedWorkbook::addDefinedName(const QString& name, const QString& a1RefersTo) {
    model::Workbook& workbook = model();
    spreadsheet::checkDefinedName(name);
    const std::string refersTo = a1RefersTo.mid(1).toStdString();
    // A name that is already there is updated in place: it takes the new spelling and reference
    // and keeps its other fields. Otherwise a workbook-wide name is appended, with no localSheet.
    if (model::DefinedName* existing = findWorkbookName(workbook, name)) {
        existing->name = name.toStdString();
        existing->refersTo = refersTo;
    } else {
        workbook.names().push_back({name.toStdString(), refersTo, std::nullopt, false});
    }
    markChanged();
}

void EmbeddedWorkbook::deleteName(const QString& name) {
    model::Workbook& workbook = model();
    const model::DefinedName* found = findWorkbookName(workbook, name);
    if (!found)
        throw SpreadsheetError(QStringLiteral("工作簿“%1”中没有名称“%2”。").arg(name_, name));
    // found points into the names vector, so its distance from data() is the index to erase.
    workbook.names().erase(workbook.names().begin() + (found - workbook.names().data()));
    markChanged();
}

// ---- options ----

bool EmbeddedWorkbook::precisionAsDisplayed() const {
    return model().precisionAsDisplayed();
}

void EmbeddedWorkbook::setPrecisionAsDisplayed(bool on) {
    if (model().precisionAsDisplayed() == on)
        return;
    model_->setPrecisionAsDisplayed(on);
    changed_ = true;
}

// An .xlsx cannot hold macros: once the workbook belongs to one, it has none, as in the spreadsheet.
bool EmbeddedWorkbook::hasMacroProject() const {
    return model().hasMacroProject() && format_ != WorkbookFormat::Xlsx;
}

// ---- files ----

void EmbeddedWorkbook::save() {
    checkOpen();
    if (filePath_.isEmpty())
        throw SpreadsheetError(QStringLiteral("工作簿“%1”还没有对应的文件，请先另存为一个文件。").arg(name_));
    writeTo(filePath_, format_);
}

// The new path, name and format are taken over only after writeTo returns. A failed save therefore
// leaves the workbook tied to its old file, and writeTo can still compare the target with that old
// path.
void EmbeddedWorkbook::saveAs(const QString& path) {
    checkOpen();
    // May be empty for an unsupported extension. checkSaveAsTarget is told so and has to throw
    // then, because *format is read below without another check.
    const auto format = formatForFileName(QFileInfo(path).absoluteFilePath());
    const QString absolute = spreadsheet::checkSaveAsTarget(
        path, format.has_value(),
        [&](const QString& name) { return application_->workbookNamed(name, this) != nullptr; });
    writeTo(absolute, *format);
    filePath_ = absolute;
    name_ = QFileInfo(absolute).fileName();
    format_ = *format;
}

void EmbeddedWorkbook::writeTo(const QString& path, WorkbookFormat format) {
    // Only the damaged file's own path is refused; saving elsewhere works. damagedFile_ is kept
    // after such a save, so going back to the damaged path is still refused.
    if (!damagedFile_.isEmpty() && QFileInfo(path).absoluteFilePath() == damagedFile_)
        throw SpreadsheetError(damageMessage_);
    // The file holds each formula's last value: it must be current for whoever reads the file next.
    if (needsCalculation_)
        calculate();
    const EmbeddedApplication* application = application_;
    // source_ describes the workbook's own file, so it is passed along only when that file is the
    // target; for another path it would be compared with the wrong file.
    const bool ownFile = !filePath_.isEmpty() && QFileInfo(path).absoluteFilePath() == filePath_;
    // Asked before writing, since afterwards the file exists in either case.
    const bool replacesEarlier = QFileInfo::exists(path);
    const QString name = QFileInfo(path).fileName();
    source_ = saveWorkbookFile(
        *model_, path, format, application_->officeConverter(),
        {.removeStaleLock =
             [application](const WorkbookLock& lock) { return application->removeStaleLock(lock); },
         .datedCopies = application->backupGenerations(),
         .readFrom = ownFile ? std::optional(source_) : std::nullopt,
         .replaceChangedFile = [application, name] { return application->replaceChangedFile(name); }});
    // Reached only when the write did not throw; after a failure changed_ stays true and the data
    // still counts as unsaved.
    reportedConflict_ = {};
    changed_ = false;
    application_->reportSaved(path, replacesEarlier);
}

// If save() throws, for example because a changed workbook has no file yet, retire is not reached
// and the workbook stays open with its data.
void EmbeddedWorkbook::close(bool saveChanges) {
    checkOpen();
    if (saveChanges && changed_)
        save();
    application_->retire(*this);
}

// Sheet objects are retired before the model goes, as they point into it. They are kept in
// retiredSheets_, so callers that hold one get an error instead of a dangling pointer.
void EmbeddedWorkbook::release() {
    for (auto& [sheet, wrapper] : wrappers_) {
        wrapper->retire();
        retiredSheets_.push_back(std::move(wrapper));
    }
    wrappers_.clear();
    model_.reset();
    texts_.clear();
    numberFormats_.clear();
    unevaluated_.clear();
}

bool EmbeddedWorkbook::reportUserSelection(EmbeddedWorksheet& sheet,
                                           const spreadsheet::RangeAddress& selected) const {
    if (!isOpen() || selectionWatchers_.empty())
        return false;
    selectionWatchers_.notify(sheet, selected);
    return true;
}

bool EmbeddedWorkbook::reportUserEntry(EmbeddedWorksheet& sheet,
                                       const spreadsheet::RangeAddress& entered) const {
    if (!isOpen() || entryWatchers_.empty())
        return false;
    entryWatchers_.notify(sheet, entered);
    return true;
}

// Compares the file's present stamp with the one last read or written. Unsaved changes take
// precedence over the file; without any, the file is reloaded. Each conflict is told once: if
// stamp B was reported, a second call with B returns empty, and a later stamp C is reported again.
QString EmbeddedWorkbook::refreshFromDisk() {
    if (!model_ || filePath_.isEmpty())
        return {};
    const FileStamp now = stampOf(filePath_);
    if (now == source_.stamp || now == reportedConflict_)
        return {};
    // A negative size stands for a file that is not there.
    if (now.size < 0) {
        reportedConflict_ = now;
        return QStringLiteral(
                   "提示：工作簿“%1”的文件已被删除或移走。数据仍保留在本程序中，保存时会重新写出该文件。")
            .arg(name_);
    }
    if (changed_) {
        reportedConflict_ = now;
        return QStringLiteral(
                   "提示：工作簿“%1”的文件在本程序读取之后被其他程序修改过，而本程序中还有未保存的结果。"
                   "本程序保留内存中的数据；保存前会先问是否替换被修改过的文件（替换时它留作“%1.bak”）。")
            .arg(name_);
    }
    // Loading comes before any member is changed, so when it throws the old model and sheet
    // objects are still whole.
    try {
        LoadedWorkbook loaded = loadWorkbookFile(filePath_, application_->officeConverter());
        source_ = loaded.source;
        adoptModel(std::move(loaded));
    } catch (const SpreadsheetError& error) {
        reportedConflict_ = now;
        return QStringLiteral(
                   "提示：工作簿“%1”的文件被其他程序修改过，但无法重新读取，本程序继续使用读取时的数据。%2")
            .arg(name_, error.message());
    }
    return {};
}

// Replaces the whole model, both at construction, when there are no sheet objects yet, and on a
// reload.
void EmbeddedWorkbook::adoptModel(LoadedWorkbook loaded) {
    // Sheet objects callers hold follow their sheets by name into the new model; the others are retired.
    std::unordered_map<const model::Sheet*, std::unique_ptr<EmbeddedWorksheet>> rebound;
    for (auto& [sheet, wrapper] : wrappers_) {
        // The name is read from the old model sheet, so this loop must run before model_ is
        // replaced. If two old sheets match the same new one, the first keeps it and the other is
        // retired.
        model::Sheet* now = loaded.workbook->sheetByName(sheet->name());
        if (now && !rebound.count(now)) {
            wrapper->rebind(*this, *now);
            rebound[now] = std::move(wrapper);
        } else {
            wrapper->retire();
            retiredSheets_.push_back(std::move(wrapper));
        }
    }
    wrappers_ = std::move(rebound);
    model_ = std::move(loaded.workbook);
    format_ = loaded.format;
    damageMessage_ = std::move(loaded.recoveryWarning);
    // damageMessage_ has just been assigned, so this marks the file as damaged exactly when the
    // load gave a warning.
    damagedFile_ = damageMessage_.isEmpty() ? QString() : filePath_;
    skippedNotice_ = std::move(loaded.skippedNotice);
    texts_.clear();
    numberFormats_.clear();
    unevaluated_.clear();
    changed_ = false;
    // Values a file holds for its formulas may be missing (files written by libraries) or stale (written
    // by another program's evaluator): the first formula read recalculates, as a spreadsheet does on load.
    needsCalculation_ = std::any_of(model_->sheets().begin(), model_->sheets().end(),
                                    [](const auto& sheet) { return sheet->formulaCount() != 0; });
}

// ---- formulas ----

void EmbeddedWorkbook::calculate() {
    // Runs whatever the calculation mode is; only isCalculationDue() looks at the mode. changed_
    // is left alone, so calculating alone does not make the workbook unsaved.
    model::Workbook& workbook = model();
    const formula::CalculationReport report = formula::calculate(workbook);
    // Kept by sheet name: positions would go stale as sheets are added and removed.
    unevaluated_.clear();
    for (const formula::CellPosition& position : report.unevaluated)
        unevaluated_.push_back({QString::fromStdString(workbook.sheets().at(position.sheet)->name()),
                                {position.row, position.column}});
    needsCalculation_ = false;
}

// In manual mode needsCalculation_ stays set until calculate() is called or a save runs it;
// switching back to automatic makes the next read of a formula recalculate.
bool EmbeddedWorkbook::isCalculationDue() const {
    return needsCalculation_ && application_->calculation() == spreadsheet::CalculationMode::Automatic;
}

// Gives the list from the last calculation and does not start one, so it can lag behind later
// edits.
std::vector<spreadsheet::FormulaCell> EmbeddedWorkbook::unevaluatedFormulas() const {
    checkOpen();
    return unevaluated_;
}

}  // namespace embedded
