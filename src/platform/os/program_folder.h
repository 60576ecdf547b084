#pragma once

#include <QString>

namespace os {

// The folder the program keeps its files in: the executable's folder when it is writable, else the per-user
// data folder (created when missing).
QString programFolder();

}  // namespace os
