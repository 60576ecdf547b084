"""Prints, as JSON, the page setup of each sheet of a workbook as openpyxl reads it."""
import json
import sys

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = {}
    for sheet in book.worksheets:
        setup = sheet.page_setup
        margins = sheet.page_margins
        sheets[sheet.title] = {
            "printArea": sheet.print_area if isinstance(sheet.print_area, list) else [sheet.print_area],
            "printTitleRows": sheet.print_title_rows,
            "printTitleCols": sheet.print_title_cols,
            "orientation": setup.orientation,
            "paperSize": int(setup.paperSize) if setup.paperSize is not None else None,
            "scale": int(setup.scale) if setup.scale is not None else None,
            "fitToWidth": int(setup.fitToWidth) if setup.fitToWidth is not None else None,
            "fitToHeight": int(setup.fitToHeight) if setup.fitToHeight is not None else None,
            "fitToPage": bool(sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage),
            "margins": [margins.left, margins.right, margins.top, margins.bottom, margins.header, margins.footer],
            "horizontalCentered": bool(sheet.print_options.horizontalCentered),
            "verticalCentered": bool(sheet.print_options.verticalCentered),
            "header": [sheet.oddHeader.left.text, sheet.oddHeader.center.text, sheet.oddHeader.right.text],
            "footer": [sheet.oddFooter.left.text, sheet.oddFooter.center.text, sheet.oddFooter.right.text],
            "rowBreaks": [brk.id for brk in sheet.row_breaks.brk],
        }
    print(json.dumps(sheets, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
