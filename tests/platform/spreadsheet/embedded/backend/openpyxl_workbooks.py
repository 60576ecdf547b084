"""Writes and reads workbooks with openpyxl for the batch driver's test.

resave IN OUT: opens IN and saves it as OUT, so the batch works on a file another program wrote.
values PATH SHEET: prints the sheet's values as the file keeps them (formulas as their computed results),
as JSON {"C36": 123.0, ...}.
cells PATH: prints every non-empty cell of every sheet as openpyxl reads it (formulas as their text), as JSON
{"sheet!A1": ["s", "text"], ...}, so two files can be compared cell for cell.
"""
import datetime
import json
import sys

import openpyxl


def main(arguments):
    if arguments[0] == "resave":
        book = openpyxl.load_workbook(arguments[1], keep_vba=True)
        book.save(arguments[2])
        return 0
    if arguments[0] == "values":
        book = openpyxl.load_workbook(arguments[1], data_only=True)
        sheet = book[arguments[2]]
        values = {}
        for row in sheet.iter_rows(min_row=1, max_row=50, max_col=8):
            for cell in row:
                if isinstance(cell.value, (int, float)) and not isinstance(cell.value, bool):
                    values[cell.coordinate] = float(cell.value)
        print(json.dumps(values))
        return 0
    if arguments[0] == "cells":
        book = openpyxl.load_workbook(arguments[1])
        cells = {}
        for sheet in book.worksheets:
            for row in sheet.iter_rows():
                for cell in row:
                    if cell.value is not None:
                        cells[sheet.title + "!" + cell.coordinate] = described(cell.value)
        print(json.dumps(cells, ensure_ascii=False))
        return 0
    return 2


def described(value):
    if isinstance(value, bool):
        return ["b", value]
    if isinstance(value, (int, float)):
        return ["n", float(value)]
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return ["d", value.isoformat()]
    return ["s", str(value)]


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
