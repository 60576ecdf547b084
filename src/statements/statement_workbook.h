#pragma once
// The workbook steps every statement builder shares: reading a sheet as one block, making the new
// statement under a staging name so that the previous one stays until its successor is complete, and
// leaving the spreadsheet's calculation mode as the operation's outcome asks.

#include "platform/spreadsheet/application_settings.h"
#include "platform/spreadsheet/cell_block.h"

#include <QString>

namespace spreadsheet {
class Application;
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace statements {

// Rows 1 to the sheet's last used row, columns A to lastColumn: row n and column c of the block are the
// sheet's. A sheet without data gives a block of one empty row.
spreadsheet::CellBlock readSheetBlock(spreadsheet::Worksheet& sheet, int lastColumn);

// The new statement while it is written: a copy of the template under a staging name beside the active
// sheet. publish() removes the previous output sheet and gives the copy its name; a staging sheet that is
// never published is removed again, so an interrupted run leaves the previous statement in place.
class StagedStatement {
  public:
    StagedStatement(spreadsheet::Workbook& workbook, QString outputSheet);
    ~StagedStatement();
    StagedStatement(const StagedStatement&) = delete;
    StagedStatement& operator=(const StagedStatement&) = delete;

    // Copies the template; the failure message for the user, empty on success.
    QString copyTemplate(const QString& templateSheet, spreadsheet::Placement placement);
    spreadsheet::Worksheet& sheet() const { return *sheet_; }
    void publish();

  private:
    spreadsheet::Workbook& workbook_;
    QString outputSheet_;
    spreadsheet::Worksheet* sheet_ = nullptr;
    bool published_ = false;
};

// At the end of a statement: calculation becomes automatic after a complete run (where the builder asks
// for it, so the totals of the new sheet compute), and goes back to what it was after an early stop.
class CalculationOnExit {
  public:
    CalculationOnExit(spreadsheet::Application& application, bool automaticWhenBuilt);
    ~CalculationOnExit();
    CalculationOnExit(const CalculationOnExit&) = delete;
    CalculationOnExit& operator=(const CalculationOnExit&) = delete;

    void built() { built_ = true; }

  private:
    spreadsheet::Application& application_;
    spreadsheet::CalculationMode before_;
    bool automaticWhenBuilt_;
    bool built_ = false;
};

// The sheet name the new statement has while it is written.
QString stagingSheetName(const QString& outputSheet);

}  // namespace statements
