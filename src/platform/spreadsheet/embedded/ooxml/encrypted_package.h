#pragma once
// Opening a package encrypted with the format's default password ("VelvetSweatshop"): office programs
// write it for workbooks that are only write-protected and open it without asking, so users do not know it
// is encrypted. A workbook with a password of the user's own is refused with how to remove the password.

#include <string>

#include "platform/spreadsheet/embedded/ooxml/compound_file.h"

namespace embedded::ooxml {

// The zip package held in the compound file's EncryptedPackage stream, decrypted with the default password
// (agile and standard encryption). Throws PackageError with a reason for the user when the file has another
// password, uses an encryption this program does not know, or is truncated or damaged.
std::string decryptWithDefaultPassword(const CompoundFile& file);

}  // namespace embedded::ooxml
