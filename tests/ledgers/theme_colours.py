#!/usr/bin/env python3
"""Prints the theme colours of cells as a reader of the saved file sees them.

theme_colours.py WORKBOOK SHEET!CELL:fill|font ... SHEET:rule
Each argument prints one line, "accent5 0.799981688894314": the theme slot's name and the tint, or "none".
"SHEET:rule" reads the fill of the sheet's first conditional-format rule.
"""
import sys

import openpyxl

# Cells number the theme light before dark; from index 4 on the slots run in the theme part's order.
SLOTS = ["lt1", "dk1", "lt2", "dk2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6",
         "hlink", "folHlink"]


def describe(colour):
    if colour is None or colour.type != "theme":
        return "none"
    return "%s %r" % (SLOTS[colour.theme], colour.tint)


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    for spec in sys.argv[2:]:
        place, what = spec.rsplit(":", 1)
        if what == "rule":
            sheet = book[place]
            rules = [rule for ranges in sheet.conditional_formatting for rule in ranges.rules]
            fill = rules[0].dxf.fill if rules and rules[0].dxf else None
            print(describe(fill.bgColor if fill is not None else None))
            continue
        sheet_name, cell = place.rsplit("!", 1)
        target = book[sheet_name][cell]
        print(describe(target.fill.fgColor if what == "fill" else target.font.color))


if __name__ == "__main__":
    main()
