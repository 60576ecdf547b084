#pragma once
// Whether the office on a pipe runs without a display (started with --headless, as the tests' office and
// scripts/with-headless-office start it). A document window in such an office brings it down, so the
// program opens its documents hidden there. Read from the command lines of the processes on this machine:
// the office's interfaces do not say it.

#include <QString>

namespace libreoffice {

bool officeOnPipeIsHeadless(const QString& pipeName);

// Whether the installed office can draw windows at all: libreoffice-calc-nogui has only its headless display
// plugin, and a document window there brings the office down just the same.
bool installedOfficeDrawsWindows();

}  // namespace libreoffice
