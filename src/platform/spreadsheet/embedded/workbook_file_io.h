#pragma once
// Reading a workbook file into the in-memory model and writing it back, so that no data is lost: the kind
// of file is told by its content, .xls goes through LibreOffice, and saving keeps the previous file as
// NAME.bak (NAME.xlsm.bak for NAME.xlsm), writes a temporary file beside it and renames it over, never
// touching a file another program holds open.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/spreadsheet/embedded/backup_generations.h"
#include "platform/spreadsheet/embedded/lock_files.h"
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

// The file as a workbook was read from it or written to it: its stamp and a digest of its bytes (of a large
// package, its head and its directory), so that a change that keeps size and time (a copy that keeps
// times, two writes within one clock tick) is told too.
struct FileIdentity {
    FileStamp stamp;
    QByteArray digest;
};
FileIdentity identityOf(const QString& path);

// The format a file name asks for by its extension; std::nullopt for other extensions.
std::optional<WorkbookFormat> formatForFileName(const QString& path);

struct LoadedWorkbook {
    std::unique_ptr<model::Workbook> workbook;
    WorkbookFormat format;
    FileIdentity source = {};  // taken before the file was read
    // Set when LibreOffice recovered only part of a damaged .xls: what to tell the user. Such a file is
    // never saved over.
    QString recoveryWarning = {};
    // What was left out of the file when it was read (a tab with no part behind it, …), for the user; empty
    // when everything was read.
    QString skippedNotice = {};
};

// Throws SpreadsheetError with a message that names the file.
LoadedWorkbook loadWorkbookFile(const QString& path, OfficeConverter& converter);

struct SaveOptions {
    // Asked when a lock left by an office that no longer runs stands beside the file: true removes it and
    // the save goes on. Without it such a lock refuses the save like a live one.
    std::function<bool(const WorkbookLock&)> removeStaleLock = {};
    // Which dated copies of previous versions the "备份" folder beside the file keeps.
    BackupGenerations datedCopies = {};
    // The file as this workbook read or last wrote it. A file that no longer matches was written by another
    // program since: replaceChangedFile is asked, and without a yes the save is refused.
    std::optional<FileIdentity> readFrom = {};
    std::function<bool()> replaceChangedFile = {};
};

// Writes the workbook to path in format: refuses when another program holds the file open or the file is
// read-only, keeps the previous file as path + ".bak" and as a dated copy in the "备份" folder beside it,
// and replaces the file in one rename, keeping its mode and group; temporary files that earlier killed
// saves of it left behind are removed. Returns the identity of the file written. Throws SpreadsheetError
// naming the user's file.
FileIdentity saveWorkbookFile(const model::Workbook& workbook, const QString& path, WorkbookFormat format,
                              OfficeConverter& converter, const SaveOptions& options = {});

}  // namespace embedded
