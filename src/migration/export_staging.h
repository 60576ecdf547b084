#pragma once
// Bringing another program's exported trial balance or journal into the account set as its staging sheet
// ("余额表导入用" or "序时账导入用"): the first sheet of the exported workbook in front is copied before
// "凭证表", the exported workbook is closed without saving, and the rows above the header are removed.

#include <QString>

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

// The same with the exported workbook's file the user chose: it is opened in the program's spreadsheet and
// staged; a file opened here that cannot be staged is closed again unchanged.
bool StageExportFile(spreadsheet::Application& application, spreadsheet::Workbook& accountWorkbook,
                     const QString& path, StagingKind kind);

// The title of the file dialog that chooses the exported workbook, and the files it offers.
QString exportFileDialogTitle(StagingKind kind);
QString spreadsheetFileFilter();

}  // namespace migration
