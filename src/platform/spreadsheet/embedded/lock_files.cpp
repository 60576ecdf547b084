#include "platform/spreadsheet/embedded/lock_files.h"

#include <sys/statfs.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "platform/os/local_processes.h"

namespace embedded {
namespace {

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

// Whether a process of one of the names runs here with a window (headless converters hold no workbook
// of the user's: they work on copies in their own folders).
bool interactiveProcessRuns(const QStringList& names) {
    for (const os::RunningProcess& process : os::runningProcesses()) {
        if (!names.contains(process.name, Qt::CaseInsensitive))
            continue;
        const bool headless =
            std::any_of(process.arguments.begin(), process.arguments.end(),
                        [](const QByteArray& argument) { return argument.contains("-headless"); });
        if (!headless)
            return true;
    }
    return false;
}

// A folder that other computers reach: a lock there may belong to an office on one of them.
bool onNetworkFileSystem(const QString& folder) {
    struct statfs status {};
    if (::statfs(QFile::encodeName(folder).constData(), &status) != 0)
        return true;
    switch (static_cast<unsigned long>(status.f_type)) {
        case 0x6969:      // NFS
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x517B:      // SMB
        case 0x65735546:  // FUSE (sshfs and the like)
            return true;
        default:
            return false;
    }
}

// ",用户,主机,17.12.2026 14:31,file:///home/…/libreoffice/4;": the office user, system user, host, time.
WorkbookLock libreOfficeLock(const QString& lock, const QString& workbook) {
    WorkbookLock result{lock, false, {}};
    const QString text = QString::fromUtf8(readSmallFile(lock));
    const QStringList fields = text.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','));
    if (fields.size() < 4 || fields[2].isEmpty())
        return result;  // not the office's form: it may still be live
    const QString user = fields[1].isEmpty() ? fields[0] : fields[1];
    const QString host = fields[2];
    result.holder = user + QStringLiteral(" @ ") + host;
    if (host.compare(os::localHostName(), Qt::CaseInsensitive) != 0)
        return result;
    result.stale = !os::fileLockedByAProcess(workbook) &&
                   !interactiveProcessRuns({QStringLiteral("soffice.bin"), QStringLiteral("soffice")});
    return result;
}

// Excel's owner file names the user (a length byte and the name); Excel runs only on other computers or
// under a Windows layer here.
WorkbookLock excelLock(const QString& lock, const QString& workbook) {
    WorkbookLock result{lock, false, {}};
    // The owner file holds the name's length, the name padded to 54 bytes, then the name again in UTF-16.
    const QByteArray bytes = readSmallFile(lock);
    const int length = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    if (bytes.size() < 54 || length == 0 || length > 53)
        return result;  // not the office's form: it may still be live
    result.holder = QString::fromLocal8Bit(bytes.mid(1, length)).trimmed();
    result.stale = !onNetworkFileSystem(QFileInfo(workbook).absolutePath()) &&
                   !interactiveProcessRuns({QStringLiteral("EXCEL.EXE"), QStringLiteral("excel.exe")});
    return result;
}

}  // namespace

std::optional<WorkbookLock> findWorkbookLock(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString libreOffice = info.dir().filePath(QStringLiteral(".~lock.") + name + QLatin1Char('#'));
    if (QFileInfo::exists(libreOffice))
        return libreOfficeLock(libreOffice, path);
    QStringList excel = {QStringLiteral("~$") + name};
    // Excel shortens its owner file's name by overwriting the first two characters of longer names.
    if (name.size() > 2)
        excel.append(QStringLiteral("~$") + name.mid(2));
    for (const QString& candidate : excel) {
        const QString lock = info.dir().filePath(candidate);
        if (QFileInfo::exists(lock))
            return excelLock(lock, path);
    }
    return std::nullopt;
}

}  // namespace embedded
