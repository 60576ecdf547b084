/*
 * Tells whether an office can show document windows, either from the command line of a running one
 * or from the program file of an installed one. Neither way starts or contacts an office.
 */
#include "platform/spreadsheet/libreoffice/office_mode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>

#include "platform/os/desktop_office.h"
#include "platform/os/local_processes.h"
#include "platform/spreadsheet/libreoffice/office_process.h"

namespace libreoffice {

bool officeOnPipeIsHeadless(const QString& pipeName) {
    // The closing semicolon makes the name match whole: a search for office1 does not hit an
    // argument with office12.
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
    // Also the answer when no process listens on the pipe, so false alone does not prove that an
    // office with windows runs.
    return false;
}

bool officeDrawsWindows(const QString& officeProgram) {
    // The display plugins lie beside the office's real program, behind the links on the PATH
    // (/usr/bin/soffice leads to /usr/lib/libreoffice/program/soffice).
    const QString real = officeProgram.isEmpty() ? QString() : QFileInfo(officeProgram).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so a stale path falls back to
    // the built-against office too.
    return os::libreOfficeDrawsWindows(
        real.isEmpty()
            ? QDir(QStringLiteral(LANHE_LIBREOFFICE_PROGRAM_DIR)).filePath(QStringLiteral("soffice"))
            : real);
}

bool installedOfficeDrawsWindows() {
    return officeDrawsWindows(findOfficeProgram());
}

}  // namespace libreoffice
