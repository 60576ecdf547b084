#include "statements/statement_workbook.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "workbook/rebuild_from_template.h"

#include <algorithm>

namespace statements {

spreadsheet::CellBlock readSheetBlock(spreadsheet::Worksheet& sheet, int lastColumn) {
    const int rows = std::max(1, sheet.lastUsedRow());
    return sheet.range(QStringLiteral("A1")).resize(rows, lastColumn).values();
}

QString stagingSheetName(const QString& outputSheet) {
    return outputSheet + QStringLiteral("（生成中）");
}

StagedStatement::StagedStatement(spreadsheet::Workbook& workbook, QString outputSheet)
    : workbook_(workbook), outputSheet_(std::move(outputSheet)) {}

StagedStatement::~StagedStatement() {
    if (published_ || sheet_ == nullptr)
        return;
    try {
        sheet_->remove();
    } catch (const spreadsheet::SpreadsheetError& error) {
        // Nothing may leave a destructor; the user learns that a half-written copy is left behind.
        ui::MessageBox(error.message());
    }
}

QString StagedStatement::copyTemplate(const QString& templateSheet, spreadsheet::Placement placement) {
    const lanhe::RebuildResult rebuilt =
        lanhe::RebuildFromTemplate(workbook_, {stagingSheetName(outputSheet_), templateSheet, placement, {}});
    sheet_ = rebuilt.sheet;
    // The user knows the statement by its own name, not by the one it has while it is written.
    return QString(rebuilt.failure).replace(stagingSheetName(outputSheet_), outputSheet_);
}

void StagedStatement::publish() {
    if (spreadsheet::Worksheet* previous = workbook_.findSheet(outputSheet_))
        previous->remove();
    sheet_->setName(outputSheet_);
    published_ = true;
}

CalculationOnExit::CalculationOnExit(spreadsheet::Application& application, bool automaticWhenBuilt)
    : application_(application),
      before_(application.calculation()),
      automaticWhenBuilt_(automaticWhenBuilt) {}

CalculationOnExit::~CalculationOnExit() {
    try {
        if (built_ && automaticWhenBuilt_)
            application_.setCalculation(spreadsheet::CalculationMode::Automatic);
        else if (application_.calculation() != before_)
            application_.setCalculation(before_);
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(error.message());
    }
}

}  // namespace statements
