#include "platform/os/desktop_office.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "platform/os/desktop.h"

namespace os {
namespace {

// Spreadsheet programs of Linux desktops, most common first.
const char* const kSpreadsheetPrograms[] = {
    "libreoffice", "soffice", "localc", "et", "wps", "onlyoffice-desktopeditors", "gnumeric"};

}  // namespace

std::optional<ProgramLaunch> spreadsheetLaunchFor(const QString& path, const OfficeLookup& lookup) {
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString mimeType = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
    if (lookup.defaultHandler && !lookup.defaultHandler(mimeType).trimmed().isEmpty() && lookup.findProgram) {
        if (const QString opener = lookup.findProgram(QStringLiteral("xdg-open")); !opener.isEmpty())
            return ProgramLaunch{opener, {file}};
    }
    if (!lookup.findProgram)
        return std::nullopt;
    for (const char* name : kSpreadsheetPrograms)
        if (const QString program = lookup.findProgram(QLatin1String(name)); !program.isEmpty())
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
            .findProgram = [](const QString& name) { return QStandardPaths::findExecutable(name); }};
}

bool openWithDesktopSpreadsheet(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const std::optional<ProgramLaunch> launch = spreadsheetLaunchFor(path, systemOfficeLookup());
    return launch && startProgram(launch->program, launch->arguments);
}

}  // namespace os
