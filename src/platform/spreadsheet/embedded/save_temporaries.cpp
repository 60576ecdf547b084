#include "platform/spreadsheet/embedded/save_temporaries.h"

#include <signal.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

namespace embedded {
namespace {

// A temporary file untouched this long is not being written: a save writes its file in one go.
constexpr qint64 kIdleSeconds = 10 * 60;
// Older than this it is stale even when a process of the recorded id runs (the id was reused).
constexpr qint64 kAbandonedSeconds = 24 * 60 * 60;

bool runsHere(qint64 processId) {
    if (processId == ::getpid())
        return false;  // this process saves one file at a time: no save of ours is writing it now
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno != ESRCH;
}

}  // namespace

QString temporaryNameBeside(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString candidate =
            info.dir().filePath(QStringLiteral(".%1.%2.%3.lanhe-tmp")
                                    .arg(info.fileName())
                                    .arg(::getpid())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

void removeStaleTemporaries(const QString& target) {
    const QFileInfo info(target);
    // Ours for this file or its backup: ".NAME[.bak].[PID.]RANDOM.lanhe-tmp", and the archive library's own
    // ".XXXXXX" file it renames to that name once written. Earlier versions wrote no process id.
    const QRegularExpression ours(
        QStringLiteral("^\\.%1(?:\\.bak)?\\.(?:(\\d+)\\.)?[0-9a-f]{8}\\.lanhe-tmp(?:\\.[A-Za-z0-9]{6})?$")
            .arg(QRegularExpression::escape(info.fileName())));
    const QDir folder = info.dir();
    const QDateTime now = QDateTime::currentDateTime();
    const QString prefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    for (const QFileInfo& entry :
         folder.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = ours.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        const qint64 idle = entry.lastModified().secsTo(now);
        const bool writerGone = !match.hasCaptured(1) || !runsHere(match.captured(1).toLongLong());
        if ((idle > kIdleSeconds && writerGone) || idle > kAbandonedSeconds)
            QFile::remove(entry.absoluteFilePath());
    }
}

}  // namespace embedded
