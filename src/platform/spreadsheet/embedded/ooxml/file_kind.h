#pragma once
// What a workbook file is, told by its content rather than its name: a zip package (.xlsx/.xlsm), a legacy
// .xls compound file, or a package encrypted with a password (a compound file holding the encrypted zip).

#include <QString>
#include <string_view>

namespace embedded::ooxml {

enum class FileKind { Package, LegacyXls, EncryptedPackage, Unknown };

// Unknown also for a file that cannot be read.
FileKind sniffFileKind(const QString& path);
FileKind sniffFileKindOfBytes(std::string_view bytes);

}  // namespace embedded::ooxml
