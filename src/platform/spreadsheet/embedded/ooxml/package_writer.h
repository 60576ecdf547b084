#pragma once
// Writing a workbook as a whole package: the modelled parts made anew, carried parts as they came, and the
// content types and relationships that tie them together.

#include <QString>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

// The names of the parts a package was read from that the model makes again on saving ("" when missing).
struct PartsRead {
    FileFormat format = FileFormat::Xlsx;  // as the workbook part's content type says
    std::string contentTypes;
    std::string packageRelationships;
    std::string workbook;
    std::string workbookRelationships;
    std::string styles;
    std::string sharedStrings;
    std::string calculationChain;
    std::vector<std::string> sheets;              // the worksheets' parts, as Workbook::sheets()
    std::vector<std::string> sheetRelationships;  // their relationship parts
};

// Keeps, in the workbook just read, the parts as stored and what the model makes of them, so that a save
// copies what did not change as it stands. Call once the whole package is read.
void notePackageAsRead(model::Workbook& workbook, ZipReader& zip, const PartsRead& read);

// Throws PackageError.
void writePackage(const model::Workbook& workbook, const QString& path, FileFormat format);

}  // namespace embedded::ooxml
