#pragma once
// The voucher sheet's own input helpers, an ActiveX text box "TextBox1" (shown) and list box "ListBox1"
// (hidden), drawn in the sheet's VML part of the embedded backend, as the account-set workbook carries them.

#include <string>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace lanhe::testing {

inline void addEntryControls(spreadsheet::Workbook& book, spreadsheet::Worksheet& sheet) {
    embedded::model::Sheet& model = *dynamic_cast<embedded::EmbeddedWorksheet&>(sheet).modelSheet();
    embedded::model::Workbook& workbook = dynamic_cast<embedded::EmbeddedWorkbook&>(book).model();
    model.preserved().push_back({"legacyDrawing", R"(<legacyDrawing r:id="rId7"/>)"});
    model.preserved().push_back(
        {"controls",
         R"(<controls xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)"
         R"(<mc:AlternateContent><mc:Choice Requires="x14"><control shapeId="1025" r:id="rId8" name="TextBox1"/>)"
         R"(</mc:Choice><mc:Fallback><control shapeId="1025" r:id="rId8" name="TextBox1"/></mc:Fallback>)"
         R"(</mc:AlternateContent><control shapeId="1026" r:id="rId9" name="ListBox1"/></controls>)"});
    model.packageInfo().relationships.push_back(
        {"rId7", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing",
         "../drawings/vmlDrawing1.vml", false});
    workbook.carriedParts()["xl/drawings/vmlDrawing1.vml"] =
        "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\"><o:shapelayout v:ext=\"edit\"><br></o:shapelayout>"
        "<v:shape id=\"_x0000_s1025\" type=\"#_x0000_t201\" style='position:absolute'"
        " style=\"position:absolute;margin-left:300pt;width:120pt;z-index:1\" stroked=\"f\"></v:shape>"
        "<v:shape id=\"_x0000_s1026\" type=\"#_x0000_t201\" "
        "style=\"position:absolute;visibility:hidden\"></v:shape>"
        "</xml>";
}

}  // namespace lanhe::testing
