#include "platform/os/local_processes.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

namespace os {
namespace {

QByteArray readProcFile(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(limit);
}

}  // namespace

QString localHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

bool fileLockedByAProcess(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

std::vector<RunningProcess> runningProcesses() {
    std::vector<RunningProcess> processes;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (!number)
            continue;
        QByteArray commandLine = readProcFile(proc.filePath(entry + QStringLiteral("/cmdline")), 64 * 1024);
        if (commandLine.isEmpty())
            continue;
        if (commandLine.endsWith('\0'))
            commandLine.chop(1);
        RunningProcess process;
        process.id = id;
        process.name =
            QString::fromLocal8Bit(readProcFile(proc.filePath(entry + QStringLiteral("/comm")), 4096))
                .trimmed();
        process.arguments = commandLine.split('\0');
        processes.push_back(std::move(process));
    }
    return processes;
}

}  // namespace os
