#pragma once
// The embedded controls of a sheet: their names in the sheet's <controls> element and their shapes in the
// sheet's VML drawing, where whether each is shown is kept (style "visibility:hidden").

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded {

struct SheetControl {
    QString name;
    int shapeId = 0;
};

std::vector<SheetControl> readControls(const model::Sheet& sheet);

// The part name of the sheet's VML drawing; empty when it has none.
std::string vmlDrawingPart(const model::Sheet& sheet);

// Whether the shape is shown in the VML text; std::nullopt when the text has no such shape.
std::optional<bool> vmlShapeVisible(const std::string& vml, int shapeId);
// The VML text with the shape shown or hidden; unchanged when it has no such shape.
std::string vmlWithShapeVisible(const std::string& vml, int shapeId, bool visible);

}  // namespace embedded
