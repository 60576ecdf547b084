#pragma once
// The lock file an office leaves beside a workbook it has open (".~lock.NAME#"). An office that went away
// (closed by force, crashed) leaves it behind, and an office opening the workbook again would take the
// workbook for one another user still edits. Such a lock is recognised as stale and removed before the
// program opens the workbook again.

#include <QString>

namespace libreoffice {

// The lock file's path beside the workbook at workbookPath.
QString lockFilePath(const QString& workbookPath);

// Whether the lock beside the workbook is certainly stale: it names this machine, no process holds the
// workbook, and no office runs here on the profile the lock names. A lock from another machine, one
// that cannot be read, or one whose office still runs counts as live.
bool lockFileIsStale(const QString& workbookPath);

// Removes the lock beside the workbook when it is stale; true when it did.
bool removeStaleLockFile(const QString& workbookPath);

}  // namespace libreoffice
