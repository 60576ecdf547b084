"""Writes the contract's table workbook: sheet "凭证表" with the table "凭证" over A2:D6 (header row 2,
four lines) whose column D is calculated as quantity times price."""
import sys

import openpyxl
from openpyxl.worksheet.table import Table, TableColumn, TableFormula, TableStyleInfo


def main(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "凭证表"
    sheet["A1"] = " 核算单位： 澜禾"
    for column, header in enumerate(["摘要", "数量", "单价", "金额"], start=1):
        sheet.cell(row=2, column=column, value=header)
    for row in range(3, 7):
        sheet.cell(row=row, column=1, value="购入材料")
        sheet.cell(row=row, column=2, value=row)
        sheet.cell(row=row, column=3, value=2.5)
        sheet.cell(row=row, column=4, value=f"=B{row}*C{row}")
    table = Table(displayName="凭证", ref="A2:D6")
    table.tableStyleInfo = TableStyleInfo(name="TableStyleMedium2", showRowStripes=True)
    table._initialise_columns()
    table.tableColumns[3].calculatedColumnFormula = TableFormula(attr_text="B3*C3")
    sheet.add_table(table)
    book.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
