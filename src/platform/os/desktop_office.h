#pragma once
// Opening a workbook in the desktop's spreadsheet program. The file goes to the program the desktop has
// for its type when there is one, else to a spreadsheet program found on the PATH; when neither exists the
// caller is told so (xdg-open would start, fail on its own and say nothing).

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace os {

struct ProgramLaunch {
    QString program;
    QStringList arguments;
    friend bool operator==(const ProgramLaunch&, const ProgramLaunch&) = default;
};

struct OfficeLookup {
    // The desktop file of the desktop's program for a MIME type ("libreoffice-calc.desktop"), empty if none.
    std::function<QString(const QString& mimeType)> defaultHandler;
    // The full path of a program on the PATH, empty if none.
    std::function<QString(const QString& name)> findProgram;
    // Whether the LibreOffice that a program file starts can show windows; empty: it can.
    std::function<bool(const QString& program)> officeDrawsWindows = {};
};

// Whether the LibreOffice a program file starts can show windows: besides its headless display plugin it
// has one that draws (libreoffice-calc-nogui has none; a document handed to it opens nowhere and leaves its
// lock file behind). The plugins lie beside the real program, behind the links on the PATH.
bool libreOfficeDrawsWindows(const QString& officeProgram);

// How to open the workbook at path; std::nullopt when no spreadsheet program that shows windows is
// installed.
std::optional<ProgramLaunch> spreadsheetLaunchFor(const QString& path, const OfficeLookup& lookup);

// The lookup of this computer: xdg-mime for the desktop's choice, QStandardPaths for the PATH.
OfficeLookup systemOfficeLookup();

// Starts the desktop's spreadsheet program on the file; false when the file does not exist, no program is
// installed or it could not be started.
bool openWithDesktopSpreadsheet(const QString& path);

}  // namespace os
