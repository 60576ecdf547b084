#pragma once
// The hidden output templates of an account set. Each report writer copies its template sheet to make the
// output sheet, so the layout (titles, header rows, the formats copied down, print setup) lives here, beside
// the generator that puts these sheets into every template workbook. Every workbook carries every
// standard's statement forms, as it carries every standard's chart, so that an account set re-initialised
// or upgraded to another standard still finds its statements' templates.

#include <QString>
#include <vector>

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

struct TemplateSheet {
    // The sheet's exact name in the workbook: "科目余额表模板", "明细账模板", ...
    QString name;
    // Lays the template out on an empty sheet already named `name`. The generator hides it afterwards.
    void (*write)(spreadsheet::Worksheet& sheet, workbook::StandardCode standard) = nullptr;
};

// Every output template, in the order the generator adds them after the data-sheet templates.
std::vector<TemplateSheet> outputTemplateSheets();

}  // namespace templates
