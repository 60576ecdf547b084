#pragma once
// Relationship parts (_rels/*.rels): which part links to which, and how their targets resolve to part names.

#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/embedded/model/xml_fragments.h"

namespace embedded::ooxml {

std::vector<model::PartRelationship> readRelationships(std::string_view bytes,
                                                       const std::string& relsPartName);
std::string writeRelationships(const std::vector<model::PartRelationship>& relationships);

// "xl/worksheets/sheet1.xml" -> "xl/worksheets/"; "" for a part at the package root.
std::string partFolder(const std::string& partName);
// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" (the package itself) -> "_rels/.rels".
std::string relationshipsPartName(const std::string& sourcePart);
// The part a relative target names, seen from sourcePart: ("xl/workbook.xml", "worksheets/sheet1.xml") ->
// "xl/worksheets/sheet1.xml"; "/xl/styles.xml" -> "xl/styles.xml".
std::string resolveTarget(const std::string& sourcePart, std::string_view target);
// The target that names partName from sourcePart (the inverse of resolveTarget).
std::string relativeTarget(const std::string& sourcePart, const std::string& partName);

// The first relationship of a type (compared by its last segment, "styles"); nullptr when none.
const model::PartRelationship* findRelationship(const std::vector<model::PartRelationship>& relationships,
                                                std::string_view typeSegment);

}  // namespace embedded::ooxml
