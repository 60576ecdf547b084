#pragma once
// Which dated copies of a workbook the "备份" folder keeps, so that the copies reach back in time rather than
// covering only the last busy minutes: the last saves, the first copy of every hour today and the first copy
// of every day of the last weeks. A copy is named "NAME.yyyyMMdd-HHmmss[-n].ext" after the save that made
// it; it holds the file as it was before that save, so a day's first copy is the file as the day found it.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace embedded {

struct BackupGenerations {
    int lastSaves = 10;  // the newest copies, whatever their age
    int days = 30;       // one copy a day for this many days, today included
    // No dated copies at all.
    bool none() const { return lastSaves <= 0 && days <= 0; }
    friend bool operator==(const BackupGenerations&, const BackupGenerations&) = default;
};

// What the generations keep, as the user reads it: "最近 10 次保存各一份、今天每小时一份、30 天内每天一份".
QString describeGenerations(const BackupGenerations& keep);

// The dated copy's name for a save of the file "stem.suffix" at that time: "stem.yyyyMMdd-HHmmss.suffix".
QString datedCopyName(const QString& stem, const QString& suffix, const QDateTime& time);

// Of the names in the folder, the copies of "stem.suffix" that the generations no longer keep at `now`.
// Names of other files are never among them.
QStringList backupsToPrune(const QStringList& names, const QString& stem, const QString& suffix,
                           const QDateTime& now, const BackupGenerations& keep);

}  // namespace embedded
