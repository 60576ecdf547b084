#pragma once
// Reads and changes the XML of one font, fill or border item and the alignment and protection of a cell
// format, in the terms callers use (spreadsheet::CellFormat, FormatChange). Whatever a change does not
// touch, unknown attributes included, stays as the file had it.

#include <string>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded {

void readFontXml(const std::string& xml, spreadsheet::CellFormat& out);
void readFillXml(const std::string& xml, spreadsheet::CellFormat& out);
void readBorderXml(const std::string& xml, spreadsheet::CellFormat& out);
void readAlignmentAndProtection(const model::CellFormat& format, spreadsheet::CellFormat& out);

bool changesFont(const spreadsheet::FormatChange& change);
bool changesFill(const spreadsheet::FormatChange& change);
bool changesBorder(const spreadsheet::FormatChange& change);
bool changesAlignment(const spreadsheet::FormatChange& change);

std::string changedFontXml(const std::string& xml, const spreadsheet::FormatChange& change);
std::string changedFillXml(const std::string& xml, const spreadsheet::FormatChange& change);
std::string changedBorderXml(const std::string& xml, const spreadsheet::FormatChange& change);
// Changes the alignment and protection children and sets the matching apply flags.
void changeAlignmentAndProtection(model::CellFormat& format, const spreadsheet::FormatChange& change);
// Sets an attribute ("applyFont") among the format's other attributes to "1".
void setApplyFlag(model::CellFormat& format, const char* name);

}  // namespace embedded
