#include "platform/os/desktop_office.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <iterator>

#include "platform/os/desktop.h"

namespace os {
namespace {

// Spreadsheet programs of Linux desktops, most common first.
const char* const kSpreadsheetPrograms[] = {
    "libreoffice", "soffice", "localc", "et", "wps", "onlyoffice-desktopeditors", "gnumeric"};
const char* const kLibreOfficePrograms[] = {"libreoffice", "soffice", "localc"};

bool isLibreOffice(const QString& programName) {
    return std::any_of(std::begin(kLibreOfficePrograms), std::end(kLibreOfficePrograms),
                       [&](const char* name) { return programName == QLatin1String(name); });
}

// An office that cannot show windows is no spreadsheet for the user to open a file in.
bool showsWindows(const OfficeLookup& lookup, const QString& program) {
    return !lookup.officeDrawsWindows || lookup.officeDrawsWindows(program);
}

}  // namespace

bool libreOfficeDrawsWindows(const QString& officeProgram) {
    const QString real = QFileInfo(officeProgram).canonicalFilePath();
    const QStringList plugins = QFileInfo(real.isEmpty() ? officeProgram : real)
                                    .absoluteDir()
                                    .entryList({QStringLiteral("libvclplug_*.so")}, QDir::Files);
    return std::any_of(plugins.begin(), plugins.end(), [](const QString& plugin) {
        return !plugin.startsWith(QLatin1String("libvclplug_svp"));
    });
}

std::optional<ProgramLaunch> spreadsheetLaunchFor(const QString& path, const OfficeLookup& lookup) {
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString mimeType = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
    if (!lookup.findProgram)
        return std::nullopt;
    const QString handler = lookup.defaultHandler ? lookup.defaultHandler(mimeType).trimmed() : QString();
    // The desktop's LibreOffice counts only when the office it starts shows windows.
    const auto handlerShowsWindows = [&] {
        if (!handler.startsWith(QLatin1String("libreoffice")))
            return true;
        for (const char* name : kLibreOfficePrograms)
            if (const QString program = lookup.findProgram(QLatin1String(name)); !program.isEmpty())
                return showsWindows(lookup, program);
        return false;
    };
    if (!handler.isEmpty() && handlerShowsWindows()) {
        if (const QString opener = lookup.findProgram(QStringLiteral("xdg-open")); !opener.isEmpty())
            return ProgramLaunch{opener, {file}};
    }
    for (const char* name : kSpreadsheetPrograms)
        if (const QString program = lookup.findProgram(QLatin1String(name));
            !program.isEmpty() && (!isLibreOffice(QLatin1String(name)) || showsWindows(lookup, program)))
            return ProgramLaunch{program, {file}};
    return std::nullopt;
}

OfficeLookup systemOfficeLookup() {
    return {.defaultHandler =
                [](const QString& mimeType) {
                    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
                    if (xdgMime.isEmpty())
                        return QString();
                    QProcess query;
                    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
                    if (!query.waitForFinished(3000) || query.exitCode() != 0) {
                        query.kill();
                        query.waitForFinished(1000);
                        return QString();
                    }
                    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
                },
            .findProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); },
            .officeDrawsWindows = libreOfficeDrawsWindows};
}

bool openWithDesktopSpreadsheet(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const std::optional<ProgramLaunch> launch = spreadsheetLaunchFor(path, systemOfficeLookup());
    return launch && startProgram(launch->program, launch->arguments);
}

}  // namespace os
