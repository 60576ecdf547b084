#pragma once
// Whether the office on a pipe runs without a display (started with --headless, as the tests' office and
// scripts/with-headless-office start it). A document window in such an office brings it down, so the
// program opens its documents hidden there. Read from the command lines of the processes on this machine:
// the office's interfaces do not say it.

#include <QString>

namespace libreoffice {

bool officeOnPipeIsHeadless(const QString& pipeName);

// Whether the office a program file starts can draw windows at all: libreoffice-calc-nogui has only its
// headless display plugin, and a document window there brings the office down just the same. An empty
// program stands for the office the program was built against.
bool officeDrawsWindows(const QString& officeProgram);
// The same for the office the program starts (findOfficeProgram).
bool installedOfficeDrawsWindows();

}  // namespace libreoffice
