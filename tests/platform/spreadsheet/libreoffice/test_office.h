#pragma once
// The headless office the LibreOffice tests share (started by a CTest fixture or by
// scripts/with-headless-office) and an application attached to it as each test needs it.

#include <QString>
#include <memory>

#include "platform/spreadsheet/libreoffice/libreoffice_application.h"

namespace libreoffice::testing {

// LANHE_OFFICE_PIPE when set, else the pipe of this build folder's fixture office.
QString testOfficePipe();

// An application attached to the tests' office, with every workbook a test before left open closed. Throws
// std::runtime_error, naming how to start the office, when none answers.
std::unique_ptr<LibreOfficeApplication> attachToTestOffice();

// Attaches one more client to the tests' office (one standing for the user), waiting for the office as
// attachToTestOffice does, and closes nothing. False when the office does not answer in time.
bool attachAnotherClient(LibreOfficeApplication& client);

}  // namespace libreoffice::testing
