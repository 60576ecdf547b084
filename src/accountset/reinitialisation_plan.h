#pragma once
// What re-initialising an account set for a standard does to the workbook: the data sheets made afresh from
// their templates, the generated sheets removed and the settings written. Pure: the executor
// (reinitialisation.h) carries it out on a workbook.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/spreadsheet/cell_value.h"
#include "workbook/standard_code.h"

namespace accountset {

struct SheetFromTemplate {
    QString sheet;          // "科目设置表"
    QString templateSheet;  // "科目设置表模板10"
    // Without it the account set cannot be re-initialised; an optional template that is missing leaves
    // its sheet as it is.
    bool required = false;
    bool hiddenAfterwards = false;  // the auxiliary-item sheets stay out of the user's way
};

struct ReinitialisationPlan {
    workbook::StandardCode standard = workbook::StandardCode::SmallEnterprise;
    // C53 and C54: an empty text for the small-enterprise standard, else the code as a number.
    spreadsheet::CellValue standardCell;
    // In the order they are made: chart, vouchers, auxiliary items, their openings, memo.
    std::vector<SheetFromTemplate> sheets;
    // The generated sheets, removed in this order.
    QStringList generatedSheets;
    // The templates of the standard's balance sheet, income statement and cash-flow statement: an account
    // set re-initialised without them could not make its statements, so they are required as well.
    QStringList statementTemplates;
};

ReinitialisationPlan planReinitialisation(workbook::StandardCode standard);

// The required templates the workbook lacks (exact names), in the plan's order, the statements' last.
QStringList missingRequiredTemplates(const ReinitialisationPlan& plan, const QStringList& sheetNames);

}  // namespace accountset
