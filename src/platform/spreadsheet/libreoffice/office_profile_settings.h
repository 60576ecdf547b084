#pragma once
// Settings the office the program starts for the user holds in its profile: the Chinese interface whatever
// the system's locale, and no question about the file format when the user saves an .xlsm account set
// (the question offers ODF, and a bookkeeper who takes it leaves the account set behind).

#include <QString>
#include <vector>

namespace libreoffice {

// One value of the office's configuration, as its profile's registrymodifications.xcu stores it.
struct OfficeProfileSetting {
    QString path;   // "/org.openoffice.Office.Linguistic/General"
    QString name;   // "UILocale"
    QString value;  // "zh-CN"
};

// What the program's own office profile holds unless the user has set it in the office.
std::vector<OfficeProfileSetting> programOfficeSettings();

// Adds to the profile in profileFolder every setting it does not hold yet; a value the user chose in the
// office stays. A configuration file the office itself could not read is left as it is: the office then
// starts with its own defaults, as it would anyway. Returns false when the file could not be written.
bool addMissingProfileSettings(const QString& profileFolder,
                               const std::vector<OfficeProfileSetting>& settings);

// True when an office started from this environment would not run in a UTF-8 locale (a locale that is named
// but not generated falls back to plain ASCII): such an office cannot turn a Chinese file name into a path,
// so the program starts it in C.UTF-8 instead; its interface language comes from the profile.
bool officeNeedsUtf8Locale();

}  // namespace libreoffice
