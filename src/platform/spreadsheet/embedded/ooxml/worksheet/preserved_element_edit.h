#pragma once
// Reading and changing one of a sheet's carried XML elements (pageSetup, sheetPr, rowBreaks ...) through a
// parsed document, so that the attributes and children this program does not know stay as they stood.

#include <pugixml.hpp>

#include <functional>
#include <span>
#include <string_view>

#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

// The sheet's element of that local name; nullptr when it has none.
const model::PreservedElement* findPreservedElement(const model::Sheet& sheet, std::string_view name);

// Parses the sheet's element into document and returns its root; an empty node when the sheet has none.
// Throws SpreadsheetError, naming the sheet, when the element does not parse.
pugi::xml_node readPreservedElement(const model::Sheet& sheet, std::string_view name,
                                    pugi::xml_document& document);

// Parses the element (or fallback when the sheet has none), lets edit change it, and stores the result; the
// writer puts a new element in its place in the file. When edit returns false the element is removed.
void editPreservedElement(model::Sheet& sheet, std::string_view name, std::string_view fallback,
                          const std::function<bool(pugi::xml_node root)>& edit);

void removePreservedElement(model::Sheet& sheet, std::string_view name);

pugi::xml_node findChild(pugi::xml_node parent, std::string_view name);
// The child of that local name, added when missing: before the first child that comes later in order (the
// file's order of the parent's children), or last when order does not name it.
pugi::xml_node childFor(pugi::xml_node parent, std::string_view name,
                        std::span<const std::string_view> order = {});
pugi::xml_attribute attributeFor(pugi::xml_node node, const char* name);

}  // namespace embedded
