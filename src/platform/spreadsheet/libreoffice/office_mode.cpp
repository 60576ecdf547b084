#include "platform/spreadsheet/libreoffice/office_mode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>

#include "platform/os/local_processes.h"
#include "platform/spreadsheet/libreoffice/office_process.h"

namespace libreoffice {

bool officeOnPipeIsHeadless(const QString& pipeName) {
    const QByteArray pipeArgument = "pipe,name=" + pipeName.toUtf8() + ';';
    for (const os::RunningProcess& process : os::runningProcesses()) {
        const QList<QByteArray>& arguments = process.arguments;
        const bool listens = std::any_of(arguments.begin(), arguments.end(), [&](const QByteArray& argument) {
            return (argument.startsWith("--accept=") || argument.startsWith("-accept=")) &&
                   argument.contains(pipeArgument);
        });
        if (listens && (arguments.contains("--headless") || arguments.contains("-headless")))
            return true;
    }
    return false;
}

bool officeDrawsWindows(const QString& officeProgram) {
    // The display plugins lie beside the office's real program, behind the links on the PATH
    // (/usr/bin/soffice leads to /usr/lib/libreoffice/program/soffice).
    const QString real = officeProgram.isEmpty() ? QString() : QFileInfo(officeProgram).canonicalFilePath();
    const QDir program(real.isEmpty() ? QStringLiteral(LANHE_LIBREOFFICE_PROGRAM_DIR)
                                      : QFileInfo(real).absolutePath());
    const QStringList plugins = program.entryList({QStringLiteral("libvclplug_*.so")}, QDir::Files);
    return std::any_of(plugins.begin(), plugins.end(), [](const QString& plugin) {
        return !plugin.startsWith(QLatin1String("libvclplug_svp"));
    });
}

bool installedOfficeDrawsWindows() {
    return officeDrawsWindows(findOfficeProgram());
}

}  // namespace libreoffice
