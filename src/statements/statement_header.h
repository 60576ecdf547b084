#pragma once
// The header of an income statement: the period line, the unit line, the titles of the amount columns in
// row 4 and the cell left selected. Each builder has its own form of them; this file holds them all as
// plain texts so that they can be checked without a workbook.

#include "session/report_period.h"
#include "statements/statement_catalogue.h"
#include "workbook/standard_code.h"

#include <QString>
#include <utility>
#include <vector>

namespace statements {

struct HeaderCell {
    QString cell;  // "A2"
    QString text;
};

struct HeaderPlan {
    std::vector<HeaderCell> cells;
    // A2:C2 lose word wrap, so the long line with the taxpayer id stays on one line.
    bool unwrapPeriodLine = false;
    QString selectedCell;
};

struct HeaderInputs {
    StatementBuilder builder = StatementBuilder::SmallEnterpriseIncomeStatement;
    workbook::StandardCode standard = workbook::StandardCode::SmallEnterprise;
    lanhe::ReportPeriod period;
    QString unitName;
    QString taxpayerId;  // info cell C7; empty when not set
    // The small-enterprise statement's C55 puts the period before the year to date.
    bool periodFirst = false;
};

HeaderPlan headerPlan(const HeaderInputs& inputs);

// " 纳税人识别号： " with the id and `gap` blanks, or `lead` blanks without an id, then the year and the
// month (or quarter): the period line of the tax-filing forms.
QString taxpayerPeriodLine(const QString& taxpayerId, int gap, int lead, const lanhe::ReportPeriod& period);

}  // namespace statements
