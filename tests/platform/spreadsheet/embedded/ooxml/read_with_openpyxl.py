"""Prints what openpyxl reads from a workbook, as JSON, for the test that checks our files open elsewhere."""
import datetime
import json
import sys

import openpyxl


def text_of(cell):
    value = cell.value
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    return str(value)


def main(path):
    book = openpyxl.load_workbook(path)
    result = {
        "active": book.sheetnames.index(book.active.title),
        "fullPrecision": book.calculation.fullPrecision if book.calculation else True,
        "names": [[n.name, n.value, n.localSheetId, bool(n.hidden)] for n in book.defined_names.definedName],
        "sheets": [],
    }
    for sheet in book.worksheets:
        cells = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cells[cell.coordinate] = [cell.data_type, text_of(cell)]
        arrays = {key: value.get("ref") for key, value in sheet.formula_attributes.items() if value.get("t") == "array"}
        rows = {}
        for index, dimension in sheet.row_dimensions.items():
            if dimension.hidden or dimension.outlineLevel or dimension.customHeight:
                rows[str(index)] = {"hidden": bool(dimension.hidden), "outline": dimension.outlineLevel or 0,
                                    "height": dimension.height if dimension.customHeight else None}
        cols = {}
        for letter, dimension in sheet.column_dimensions.items():
            cols[letter] = {"min": dimension.min, "max": dimension.max, "width": dimension.width,
                            "hidden": bool(dimension.hidden)}
        result["sheets"].append({"title": sheet.title, "state": sheet.sheet_state, "cells": cells,
                                 "arrays": arrays, "rows": rows, "cols": cols, "printArea": sheet.print_area})
    json.dump(result, sys.stdout, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main(sys.argv[1])
