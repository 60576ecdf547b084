#pragma once

#include <QString>
#include <QtGlobal>

namespace os {

// The identifier of a running process whose executable file name (without folder) equals exeName apart from
// letter case, or 0 when none runs. Only whole names match: "lanhe" does not find "lanhe-helper".
qint64 FindProcessId(const QString& exeName);

}  // namespace os
