#include "table_workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace contract {

bool writeTableWorkbook(const QString& path, QString& why) {
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python)) {
        why = QStringLiteral("no python3");
        return false;
    }
    QProcess process;
    // The script stands beside this file; the contract is compiled into more than one test program.
    const QString script =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("write_table_workbook.py"));
    process.start(python, {script, path});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        why = QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

}  // namespace contract
