#pragma once
// What runs on this machine and which files it holds, as the lock-file checks of the spreadsheets ask it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace os {

// The machine's host name, as office programs write it into their lock files; empty when it cannot be read.
QString localHostName();

// Whether a process holds a POSIX lock on the file: an office locks the workbook it has open.
bool fileLockedByAProcess(const QString& path);

// A process running here: its short name (/proc/<pid>/comm) and its arguments (/proc/<pid>/cmdline).
struct RunningProcess {
    qint64 id = 0;
    QString name;
    QList<QByteArray> arguments;
};

// The processes whose command lines this user may read; one that ends while the list is made is left out.
std::vector<RunningProcess> runningProcesses();

}  // namespace os
