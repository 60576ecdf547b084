#pragma once
// The links of the program's windows open web addresses of the implementer's settings. A link whose address
// is not set, or is not an http or https address, tells the user so instead of handing anything over.

#include <QString>

namespace ui {

// Hands a web address of the program settings to the desktop's browser. whatItIs names the page for the
// messages ("功能演示视频"). Returns whether the browser got it.
bool openConfiguredAddress(const QString& address, const QString& whatItIs);

// The message for a link whose address the installation has not set.
QString addressNotConfiguredMessage(const QString& whatItIs);

}  // namespace ui
