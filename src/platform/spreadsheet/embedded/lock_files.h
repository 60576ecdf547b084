#pragma once
// The lock files by which an office says it has a workbook open (LibreOffice ".~lock.NAME#", Excel
// "~$NAME"), and whether the office that wrote one still runs: a crashed office leaves its lock behind.

#include <QString>
#include <optional>

namespace embedded {

struct WorkbookLock {
    QString path;
    // True only when it is certain that no office holds the workbook: the lock names this machine and
    // nothing here has the file open. A lock from another machine or one that cannot be read counts as live.
    bool stale = false;
    QString holder;  // "用户 @ 主机" as the lock names them; empty when it names nobody
};

// The lock beside the workbook at path; std::nullopt when there is none.
std::optional<WorkbookLock> findWorkbookLock(const QString& path);

}  // namespace embedded
