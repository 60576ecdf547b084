#pragma once
// The sample account set "示例账套" the installation carries, offered on a first start when no account set
// lies beside the program. The user works in a copy in their own folder; the installed file stays as it is.

#include <QString>

namespace lanhe {

inline constexpr QStringView SampleAccountSetTitle = u"示例账套";

// The installed sample beside the program (share/lanhe/templates); empty when it is not installed.
QString installedSamplePath(const QString& programFolder);

// The user's copy "示例账套.xlsm" in folder: made from the installed sample unless it is there already
// (a sample the user has worked in is never replaced). Throws SpreadsheetError when it cannot be made.
QString userSampleCopy(const QString& installedSample, const QString& folder);

}  // namespace lanhe
