#pragma once
// An output sheet written under a working name beside the previous one: the template's copy gets its real
// name, and the previous sheet goes, only once the copy is complete. A run that fails on the way leaves the
// user's previous ledger as it was and takes its unfinished copy away.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <variant>

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace ledgers {

class StagedOutputSheet {
  public:
    // Copies the template beside the active sheet under the working name; the message says what is
    // missing or what went wrong.
    static std::variant<StagedOutputSheet, QString> stage(spreadsheet::Workbook& workbook,
                                                          QStringView outputSheet, QStringView templateSheet);

    StagedOutputSheet(StagedOutputSheet&& other) noexcept;
    StagedOutputSheet& operator=(StagedOutputSheet&&) = delete;
    StagedOutputSheet(const StagedOutputSheet&) = delete;
    StagedOutputSheet& operator=(const StagedOutputSheet&) = delete;
    // Removes the copy unless it was committed.
    ~StagedOutputSheet();

    spreadsheet::Worksheet& sheet() const { return *sheet_; }

    // Removes the previous output sheet and gives the copy its name. Throws SpreadsheetError.
    void commit();

  private:
    StagedOutputSheet(spreadsheet::Workbook& workbook, spreadsheet::Worksheet& sheet, QString outputSheet);

    spreadsheet::Workbook* workbook_;
    spreadsheet::Worksheet* sheet_;
    QString outputSheet_;
    bool committed_ = false;
};

// The working name of an output sheet while it is written: "明细账 (生成中)".
QString stagingSheetName(QStringView outputSheet);

}  // namespace ledgers
