"""Prints, as JSON, the hyperlinks, tables and conditional formats of each sheet as openpyxl reads them."""
import json
import sys

import openpyxl


def color_of(color):
    if color is None:
        return None
    if color.type == "rgb":
        return color.rgb
    if color.type == "theme":
        return {"theme": color.theme, "tint": round(color.tint, 6)}
    return None


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = {}
    for sheet in book.worksheets:
        # openpyxl hands each link to the cell it stands on.
        links = [{"ref": cell.coordinate, "target": cell.hyperlink.target, "location": cell.hyperlink.location,
                  "tooltip": cell.hyperlink.tooltip, "style": cell.style, "underline": cell.font.u,
                  "color": color_of(cell.font.color), "number_format": cell.number_format}
                 for row in sheet.iter_rows() for cell in row if cell.hyperlink is not None]
        tables = {table.displayName: table.ref for table in sheet.tables.values()}
        rules = []
        for area in sheet.conditional_formatting:
            for rule in area.rules:
                fill = rule.dxf.fill if rule.dxf is not None else None
                rules.append({"sqref": str(area.sqref), "type": rule.type, "priority": rule.priority,
                              "formula": list(rule.formula),
                              "fill": color_of(fill.bgColor) if fill is not None else None})
        rules.sort(key=lambda r: r["priority"])
        sheets[sheet.title] = {"links": links, "tables": tables, "rules": rules}
    print(json.dumps(sheets, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
