#pragma once
// Bringing another program's exported trial balance or journal into the account set as its staging sheet
// ("余额表导入用" or "序时账导入用"): the first sheet of the exported workbook in front is copied before
// "凭证表", the exported workbook is closed without saving, and the rows above the header are removed.

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace migration {

enum class StagingKind { TrialBalance, Journal };

// exportWorkbook is the workbook in front (nullptr when none). True when the staging sheet was made; every
// refusal and the completion are told through ui::MessageBox.
bool StageExportSheet(spreadsheet::Application& application, spreadsheet::Workbook& accountWorkbook,
                      spreadsheet::Workbook* exportWorkbook, StagingKind kind);

}  // namespace migration
