/*
 * Builds statements in a new workbook beside the account set and collects the messages raised
 * meanwhile. The constructor copies the needed sheets in as hidden ones, build makes a statement,
 * rename gives it its export name and so frees the fixed one, and keep orders the finished sheets,
 * deletes the rest and saves. Until keep succeeds the object owns the workbook, and its destructor
 * closes it unsaved. CollectedMessages answers in place of message windows, and its texts become
 * failure reasons and notes.
 */
#include "statements/statement_export_workbook.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "statements/statement_in_workbook.h"
#include "workbook/sheet_catalogue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace statements {
namespace {

using spreadsheet::SpreadsheetError;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

}  // namespace

StatementExportWorkbook::StatementExportWorkbook(spreadsheet::Application& application,
                                                 const Workbook& accountSet,
                                                 const std::vector<StatementBuilder>& builders,
                                                 int standardCode, const QStringList& otherTemplates)
    : workbook_(application.addWorkbook()) {
    if (workbook_ == nullptr)
        throw SpreadsheetError(QStringLiteral("无法新建工作簿。"));
    // The destructor does not run for a constructor that throws, so the half-filled workbook is
    // closed here before the error goes on.
    try {
        for (const QStringView name : {workbook::VoucherSheet, workbook::ChartSheet, workbook::InfoSheet}) {
            if (accountSet.findSheet(name.toString()) == nullptr)
                throw SpreadsheetError(
                    QStringLiteral("提示：账套文件中缺少工作表“%1”，无法生成报表。").arg(name));
            copyHidden(accountSet, name.toString());
        }
        // A missing template is told by the statement that needs it.
        QStringList templates = otherTemplates;
        templates.append(CurrentTemplateMarker.toString());
        for (const StatementBuilder builder : builders)
            templates.append(statementChoice(builder, standardCode).templateSheet.toString());
        // IncomeStatement04 names the marker template too, and builders can share one; a second
        // copy would ask for a sheet name already taken.
        templates.removeDuplicates();
        for (const QString& name : templates) {
            if (accountSet.findSheet(name) != nullptr)
                copyHidden(accountSet, name);
        }
        workbook_->sheet(1)->activate();
    } catch (...) {
        workbook_->close(false);
        throw;
    }
}

StatementExportWorkbook::~StatementExportWorkbook() {
    if (workbook_ == nullptr)
        return;
    try {
        workbook_->close(false);
    } catch (const SpreadsheetError&) {
        // Closing without saving fails only for a workbook already closed: nothing is left behind.
    }
}

// The name must exist in the account set, as both calls check beforehand. Each copy goes behind
// the last sheet, so sheet 1 remains the new workbook's own.
void StatementExportWorkbook::copyHidden(const Workbook& accountSet, const QString& name) {
    Worksheet* source = accountSet.findSheet(name);
    Worksheet* copy = source->copy(*workbook_->sheet(workbook_->sheetCount()), spreadsheet::Placement::After);
    copy->setName(name);
    copy->setVisibility(spreadsheet::SheetVisibility::Hidden);
    copies_.append(name);
}

BalanceSheetStatus StatementExportWorkbook::build(lanhe::Session& session, StatementBuilder builder) const {
    switch (builder) {
        case StatementBuilder::SmallEnterpriseBalanceSheet:
        case StatementBuilder::BalanceSheet:
        case StatementBuilder::OldSystemBalanceSheet:
            return buildBalanceSheetInWorkbook(session, builder, *workbook_);
        case StatementBuilder::CashFlowStatement:
        case StatementBuilder::NonProfitCashFlowStatement:
            return {buildCashFlowStatementInWorkbook(session, builder, *workbook_)};
        default:
            return {buildIncomeStatementInWorkbook(session, builder, *workbook_)};
    }
}

// False leaves the workbook unchanged: the built sheet is missing or the new name is taken, which
// includes two equal names.
bool StatementExportWorkbook::rename(const QString& builtSheet, const QString& exportedSheet) {
    Worksheet* sheet = workbook_->findSheet(builtSheet);
    if (sheet == nullptr || workbook_->findSheet(exportedSheet) != nullptr)
        return false;
    sheet->setName(exportedSheet);
    return true;
}

// The names must be distinct and at least one, because the deletion goes by their count. Two
// sheets are shown and brought to positions 1 and 2, then everything from the last index down to 3
// is removed.
Workbook* StatementExportWorkbook::keep(const QStringList& sheets, const QString& path) {
    Worksheet* previous = nullptr;
    for (const QString& name : sheets) {
        Worksheet& sheet = workbook_->sheetNamed(name);
        sheet.setVisibility(spreadsheet::SheetVisibility::Visible);
        const int wanted = previous == nullptr ? 1 : previous->index() + 1;
        if (sheet.index() != wanted) {
            if (previous == nullptr)
                sheet.move(*workbook_->sheet(1), spreadsheet::Placement::Before);
            else
                sheet.move(*previous, spreadsheet::Placement::After);
        }
        previous = &workbook_->sheetNamed(name);
    }
    // Runs backwards, so that a removal does not shift the indexes still to come.
    for (int index = workbook_->sheetCount(); index > sheets.size(); --index)
        workbook_->sheet(index)->remove();
    workbook_->sheet(1)->activate();
    workbook_->saveAs(path);
    // Ownership passes only after saveAs has returned; if that throws, the destructor still closes
    // the workbook.
    return std::exchange(workbook_, nullptr);
}

// A taken name gets " (2)", then " (3)" and so on before the suffix, until no such file exists.
QString exportFilePath(const QString& folder, const QString& stem, const QDateTime& now) {
    const QDir dir(folder);
    const QString dated = stem + now.toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString suffix = QStringLiteral(".xlsx");
    QString path = dir.filePath(dated + suffix);
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(dated).arg(copy).arg(suffix));
    return path;
}

// Answers at once without asking anyone: questions get Cancel or No, and a repeated text is kept
// once.
ui::Answer CollectedMessages::show(const QString& text, const QString&, ui::Buttons buttons) {
    if (!texts_.contains(text))
        texts_.append(text);
    switch (buttons) {
        case ui::Buttons::Ok:
            return ui::Answer::Ok;
        case ui::Buttons::OkCancel:
            return ui::Answer::Cancel;
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel:
            return ui::Answer::No;
    }
    return ui::Answer::No;
}

// The status's own message comes first. Otherwise before, the number of texts held ahead of the
// build, decides: with 2 then and 3 now, the third is the reason.
QString CollectedMessages::reasonFor(const StatementStatus& status, qsizetype before) const {
    if (!status.message.isEmpty())
        return status.message.trimmed();
    if (texts_.size() > before)
        return texts_.back().trimmed();
    return QStringLiteral("报表未能生成。");
}

QStringList CollectedMessages::notesBesides(const QStringList& reasons) const {
    QStringList notes;
    for (const QString& text : texts_) {
        // reasonFor returns trimmed texts, so the comparison trims too; the note itself keeps its
        // spacing.
        if (!reasons.contains(text.trimmed()))
            notes.append(text);
    }
    return notes;
}

}  // namespace statements
