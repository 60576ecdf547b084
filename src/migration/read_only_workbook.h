#pragma once
// An older account-set workbook the copy only reads from, opened in the program's spreadsheet from a
// private copy of its file: nothing done in the spreadsheet while it is open, by the program or by the
// user, can change the user's file. The copy is closed unsaved and removed when this object goes.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace spreadsheet {
class Application;
class Workbook;
}  // namespace spreadsheet

namespace migration {

class ReadOnlyWorkbook {
  public:
    // Opens the file; throws SpreadsheetError with a message that names it.
    ReadOnlyWorkbook(spreadsheet::Application& application, const QString& path);
    ~ReadOnlyWorkbook();
    ReadOnlyWorkbook(const ReadOnlyWorkbook&) = delete;
    ReadOnlyWorkbook& operator=(const ReadOnlyWorkbook&) = delete;

    spreadsheet::Workbook& workbook() const { return *workbook_; }
    // The user's file, as chosen.
    const QString& originalPath() const { return originalPath_; }

  private:
    QString originalPath_;
    std::unique_ptr<QTemporaryDir> folder_;
    spreadsheet::Workbook* workbook_ = nullptr;
};

}  // namespace migration
