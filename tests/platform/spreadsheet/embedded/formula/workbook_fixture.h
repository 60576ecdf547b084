#pragma once
// Small workbooks built in code for the formula tests: cells addressed in A1 on sheets named as in the
// account-set templates.

#include <QString>
#include <ostream>
#include <string>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/formula/calculation.h"
#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::formula::testing {

using spreadsheet::CellError;
using spreadsheet::CellValue;

class WorkbookFixture {
  public:
    // Adds sheets in order; their positions are 0, 1, 2 ...
    model::Sheet& addSheet(const std::string& name) {
        workbook.sheets().push_back(std::make_unique<model::Sheet>(name));
        return *workbook.sheets().back();
    }

    void set(const std::string& sheet, const char* a1, const CellValue& value) {
        const auto at = address(a1);
        model::Cell& cell = sheetNamed(sheet).cellForWrite(at.row, at.column);
        switch (value.type()) {
            case CellValue::Type::Empty:
                cell.kind = model::CellKind::Empty;
                break;
            case CellValue::Type::Number:
                cell.kind = model::CellKind::Number;
                cell.number = value.toNumber();
                break;
            case CellValue::Type::Text:
                cell.kind = model::CellKind::String;
                cell.stringIndex = workbook.strings().intern(value.toText().toStdString());
                break;
            case CellValue::Type::Boolean:
                cell.kind = model::CellKind::Boolean;
                cell.boolean = value.toBoolean();
                break;
            case CellValue::Type::Error:
                cell.kind = model::CellKind::Error;
                cell.error = static_cast<std::uint8_t>(value.toError());
                break;
        }
    }
    void set(const std::string& sheet, const char* a1, double number) {
        set(sheet, a1, CellValue::number(number));
    }
    void set(const std::string& sheet, const char* a1, const char* text) {
        set(sheet, a1, CellValue::text(QString::fromUtf8(text)));
    }

    void formula(const std::string& sheet, const char* a1, const std::string& text,
                 std::string arrayRange = {}) {
        const auto at = address(a1);
        sheetNamed(sheet).setFormula(at.row, at.column, {text, std::move(arrayRange)});
    }

    void name(const std::string& name, const std::string& refersTo,
              std::optional<int> localSheet = std::nullopt) {
        workbook.names().push_back({name, refersTo, localSheet, false});
    }

    CellValue value(const std::string& sheet, const char* a1) const {
        const auto at = address(a1);
        const model::Sheet* found = workbook.sheetByName(sheet);
        const model::Cell* cell = found ? found->cell(at.row, at.column) : nullptr;
        if (!cell)
            return {};
        switch (cell->kind) {
            case model::CellKind::Empty:
                return {};
            case model::CellKind::Number:
                return CellValue::number(cell->number);
            case model::CellKind::String:
                return CellValue::text(
                    QString::fromUtf8(std::string(workbook.strings().at(cell->stringIndex))));
            case model::CellKind::Boolean:
                return CellValue::boolean(cell->boolean);
            case model::CellKind::Error:
                return CellValue::error(static_cast<CellError>(cell->error));
        }
        return {};
    }

    CellPosition position(const std::string& sheet, const char* a1) const {
        const auto at = address(a1);
        return {workbook.sheetIndex(workbook.sheetByName(sheet)), at.row, at.column};
    }

    model::Workbook workbook;

  private:
    static spreadsheet::CellAddress address(const char* a1) {
        return *spreadsheet::parseA1Cell(QString::fromLatin1(a1));
    }
    model::Sheet& sheetNamed(const std::string& name) { return *workbook.sheetByName(name); }
};

}  // namespace embedded::formula::testing

namespace spreadsheet {
// Readable failure messages: 12, "text", TRUE, #DIV/0!.
inline void PrintTo(const CellValue& value, std::ostream* os) {
    *os << (value.isText() ? "\"" + value.toText().toStdString() + "\"" : value.asText().toStdString());
}
}  // namespace spreadsheet

namespace embedded::formula {
inline void PrintTo(const CellPosition& at, std::ostream* os) {
    *os << "sheet " << at.sheet << " R" << at.row << "C" << at.column;
}
}  // namespace embedded::formula
