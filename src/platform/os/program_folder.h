#pragma once

#include <QString>

namespace os {

// The folder the program keeps its files in: the executable's folder when it is writable, else the per-user
// data folder (created when missing).
QString programFolder();

// Where the user's own files go (the sample's copy, a new account set): the documents folder the desktop
// names (XDG), made when it is missing; the home folder when there is none.
QString documentsFolder();

}  // namespace os
