# Prints, as JSON, how openpyxl reads the formats of the first sheet's cells named on the command line.
import json
import sys

import openpyxl


def color(c):
    if c is None:
        return None
    if c.type == "rgb":
        return {"rgb": c.rgb}
    if c.type == "theme":
        return {"theme": c.theme, "tint": c.tint}
    return None


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
result = {"merged": sorted(str(r) for r in sheet.merged_cells.ranges)}
for ref in sys.argv[2:]:
    cell = sheet[ref]
    result[ref] = {
        "numberFormat": cell.number_format,
        "fontName": cell.font.name,
        "fontSize": cell.font.sz,
        "bold": bool(cell.font.b),
        "fontColor": color(cell.font.color),
        "fillPattern": cell.fill.fill_type,
        "fgColor": color(cell.fill.fgColor),
        "bgColor": color(cell.fill.bgColor),
        "left": cell.border.left.style,
        "bottom": cell.border.bottom.style,
        "horizontal": cell.alignment.horizontal,
        "vertical": cell.alignment.vertical,
        "indent": cell.alignment.indent,
        "wrap": bool(cell.alignment.wrap_text),
        "locked": cell.protection.locked,
        "style": cell.style,
    }
print(json.dumps(result))
