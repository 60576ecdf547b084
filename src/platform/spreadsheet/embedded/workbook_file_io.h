#pragma once
// Reading a workbook file into the in-memory model and writing it back, so that no data is lost: the kind
// of file is told by its content, .xls goes through LibreOffice, and saving keeps the previous file as
// NAME.bak, writes a temporary file beside it and renames it over, never touching a file another program
// holds open.

#include <QString>
#include <memory>
#include <optional>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded {

class OfficeConverter;

enum class WorkbookFormat { Xlsx, Xlsm, Xls };

// What tells that a file changed on disk.
struct FileStamp {
    qint64 size = -1;  // -1: the file does not exist
    qint64 modifiedNanoseconds = 0;
    quint64 inode = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp stampOf(const QString& path);

// The format a file name asks for by its extension; std::nullopt for other extensions.
std::optional<WorkbookFormat> formatForFileName(const QString& path);

// The lock file by which another program says it has the workbook open (LibreOffice ".~lock.NAME#",
// Excel "~$NAME"); empty when there is none.
QString lockFileOf(const QString& path);

struct LoadedWorkbook {
    std::unique_ptr<model::Workbook> workbook;
    WorkbookFormat format;
};

// Throws SpreadsheetError with a message that names the file.
LoadedWorkbook loadWorkbookFile(const QString& path, OfficeConverter& converter);

// Writes the workbook to path in format: refuses when another program holds the file open, keeps the
// previous file as path + ".bak", and replaces the file in one rename. Throws SpreadsheetError.
void saveWorkbookFile(const model::Workbook& workbook, const QString& path, WorkbookFormat format,
                      OfficeConverter& converter);

}  // namespace embedded
