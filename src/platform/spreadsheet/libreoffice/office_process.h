#pragma once
// Starting an office that listens on a UNO pipe. Every office this program starts gets its own profile: a
// second office on a profile already in use hands its work to the running one and exits, and the running one
// does not listen on our pipe.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "platform/spreadsheet/libreoffice/office_connection.h"

namespace libreoffice {

// The office program (soffice on PATH, else the one beside the UNO libraries); empty when none is installed.
QString findOfficeProgram();

// The profile of the office the program starts for the user: kept between runs, so the user's settings in it
// stay, and apart from the user's own office.
QString programOfficeProfile();

// The pipe of the office that runs on a profile: one profile, one pipe. A pipe shared by every profile would
// let a program find an office another home started (its own office, on its own profile, cannot listen on a
// pipe already taken) and work on whatever workbook is active there.
QString officePipeName(const QString& profileFolder);

struct OfficeLaunch {
    QString pipeName = programPipeName();
    QString profileFolder = programOfficeProfile();
    bool headless = false;
    QString documentPath;  // opened when the office starts; empty for none
    // Without a document, a visible office opens an empty Calc document; off when the program opens the
    // workbook itself right after, so no "Untitled" document is left beside it.
    bool emptyDocument = true;
    std::chrono::milliseconds timeout{std::chrono::seconds(90)};
};

// The command line of the office for a launch (after the program's name).
QStringList officeArguments(const OfficeLaunch& launch);

// Starts an office that outlives this program (the user works in it) and returns the connection once it
// answers. Throws SpreadsheetError with one message when the office is missing, fails to start, or does
// not answer in time.
std::unique_ptr<OfficeConnection> startOffice(const OfficeLaunch& launch);

// A headless office owned by this object: a private profile in a temporary folder, stopped by its process id
// when the object goes.
class HeadlessOffice {
  public:
    explicit HeadlessOffice(QString pipeName);
    ~HeadlessOffice();
    HeadlessOffice(const HeadlessOffice&) = delete;
    HeadlessOffice& operator=(const HeadlessOffice&) = delete;

    const QString& pipeName() const { return pipeName_; }
    qint64 processId() const { return processId_; }
    // A new connection to this office.
    std::unique_ptr<OfficeConnection> connect() const { return OfficeConnection::connect(pipeName_); }

  private:
    QString pipeName_;
    QTemporaryDir profile_;
    qint64 processId_ = 0;
};

// Stops a process by its id: asks it to end, then forces it after a grace period. True when it is gone.
bool stopProcess(qint64 processId, std::chrono::milliseconds grace = std::chrono::seconds(10));

}  // namespace libreoffice
