#pragma once
// Reading a whole package into a workbook: follows the package's relationships from the root to the
// workbook part and its sheets, reads the modelled parts and carries every other part.

#include <memory>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

// Throws PackageError.
std::unique_ptr<model::Workbook> readPackage(ZipReader& zip);

}  // namespace embedded::ooxml
