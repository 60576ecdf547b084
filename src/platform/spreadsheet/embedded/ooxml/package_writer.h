#pragma once
// Writing a workbook as a whole package: the modelled parts made anew, carried parts as they came, and the
// content types and relationships that tie them together.

#include <QString>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml {

// Throws PackageError.
void writePackage(const model::Workbook& workbook, const QString& path, FileFormat format);

}  // namespace embedded::ooxml
