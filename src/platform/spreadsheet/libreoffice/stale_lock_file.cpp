#include "platform/spreadsheet/libreoffice/stale_lock_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "platform/os/local_processes.h"

namespace libreoffice {
namespace {

// Whether an office runs here on the profile folder (an office started without its own profile runs on the
// user's default one, so any office without "UserInstallation" counts for that).
bool officeRunsOnProfile(const QString& profileFolder) {
    static const QByteArray marker = "UserInstallation=";
    for (const os::RunningProcess& process : os::runningProcesses()) {
        const QByteArray& program = process.arguments.front();
        if (!program.contains("soffice") && !program.contains("oosplash"))
            continue;
        const auto profile =
            std::find_if(process.arguments.begin(), process.arguments.end(),
                         [](const QByteArray& argument) { return argument.contains(marker); });
        if (profile == process.arguments.end())
            return true;
        const QByteArray value = profile->mid(profile->indexOf(marker) + marker.size());
        const QString folder = QUrl::fromEncoded(value).toLocalFile();
        if (QDir::cleanPath(folder) == QDir::cleanPath(profileFolder))
            return true;
    }
    return false;
}

}  // namespace

QString lockFilePath(const QString& workbookPath) {
    const QFileInfo info(workbookPath);
    return info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'));
}

// ",用户,主机,17.12.2026 14:31,file:///home/…/profile/user;": the office user, system user, host, time and
// the office's profile.
bool lockFileIsStale(const QString& workbookPath) {
    QFile lock(lockFilePath(workbookPath));
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(lock.read(4096));
    const QStringList fields = text.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','));
    if (fields.size() < 5 || fields[2].isEmpty() || !fields[4].startsWith(QLatin1String("file:")))
        return false;  // not the office's form: it may still be live
    if (fields[2].compare(os::localHostName(), Qt::CaseInsensitive) != 0)
        return false;
    QString profile = QUrl(fields[4]).toLocalFile();
    if (profile.endsWith(QLatin1String("/user")))
        profile.chop(5);
    return !os::fileLockedByAProcess(workbookPath) && !officeRunsOnProfile(profile);
}

bool removeStaleLockFile(const QString& workbookPath) {
    return lockFileIsStale(workbookPath) && QFile::remove(lockFilePath(workbookPath));
}

}  // namespace libreoffice
