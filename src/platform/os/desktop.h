#pragma once
// Handing addresses, documents and programs over to the desktop. Nothing here goes through a shell, so no
// text the user or a workbook supplies is ever interpreted as a command.

#include <QString>
#include <QStringList>

namespace os {

// True for an absolute http:// or https:// address with a host: the only kind openWebAddress hands over.
bool isOpenableWebAddress(const QString& address);

// Opens a web page in the user's browser; refuses (returns false) anything but http and https.
bool openWebAddress(const QString& address);

// Opens a folder or document with the desktop's default program; false when the path does not exist or the
// desktop could not open it.
bool openWithDesktop(const QString& path);

// Starts a program detached from this one, with its arguments passed as they are.
bool startProgram(const QString& program, const QStringList& arguments);

}  // namespace os
