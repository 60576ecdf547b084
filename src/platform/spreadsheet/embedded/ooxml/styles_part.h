#pragma once
// The styles part (xl/styles.xml): number formats and cell formats into model::Styles; the rest of the
// style sheet is carried as XML.

#include <string>
#include <string_view>

#include "platform/spreadsheet/embedded/model/styles.h"

namespace embedded::ooxml {

void readStyles(std::string_view bytes, const std::string& partName, model::Styles& styles);
std::string writeStyles(const model::Styles& styles);
// The element ("fonts", "fills", ...) the writer adds when a style sheet lacks it; empty for others.
std::string_view defaultStyleElement(std::string_view name);

}  // namespace embedded::ooxml
