#pragma once
// The spreadsheet backends the contract runs against: every one that is built.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace contract {

struct Backend {
    std::string name;
    std::function<std::unique_ptr<spreadsheet::Application>()> make;
};

const std::vector<Backend>& backends();
inline void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// Each case gets a fresh application holding one new workbook with its one sheet.
class SpreadsheetContract : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        app = GetParam().make();
        book = app->addWorkbook();
        sheet = book->sheet(1);
    }

    // Sheets named as given, in order, replacing the workbook's first sheet.
    void useSheets(const QStringList& names) {
        sheet->setName(names.front());
        for (int i = 1; i < names.size(); ++i)
            book->addSheet(names[i], book->sheet(book->sheetCount()));
    }
    QStringList sheetNames(const spreadsheet::Workbook& workbook) const {
        QStringList names;
        for (spreadsheet::Worksheet* each : workbook.sheets())
            names.append(each->name());
        return names;
    }

    std::unique_ptr<spreadsheet::Application> app;
    spreadsheet::Workbook* book = nullptr;
    spreadsheet::Worksheet* sheet = nullptr;
};

}  // namespace contract

// Lets gtest print Chinese texts and values readably in failures.
namespace spreadsheet {
inline void PrintTo(const CellValue& value, std::ostream* out) {
    *out << "CellValue(" << static_cast<int>(value.type()) << (value.isDate() ? ", date" : "") << ", \""
         << value.asText().toStdString() << "\")";
}
}  // namespace spreadsheet

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
