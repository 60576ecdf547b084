#pragma once
// Small packages for the tests, written with libzip from tables of parts, and helpers to look into what the
// writer produced.

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded::ooxml::testing {

using Parts = std::vector<std::pair<std::string, std::string>>;

// Writes the parts as a zip archive.
void writeZip(const QString& path, const Parts& parts);
// Every entry of a zip archive by name.
std::map<std::string, std::string> readZip(const QString& path);
std::string readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const std::string& bytes);

// The parts of a minimal valid workbook: one sheet per (name, sheetData inner XML) and a shared-string
// table of the given texts.
Parts minimalPackage(const std::vector<std::pair<std::string, std::string>>& sheets,
                     const std::vector<std::string>& sharedStrings = {});
// Replaces (or adds) one part.
void setPart(Parts& parts, const std::string& name, std::string bytes);

// A worksheet part around the given sheetData inner XML, with extra elements after it.
std::string worksheetXml(const std::string& sheetData, const std::string& after = {});

// Loads a workbook held in parts; fails the test with the message when it does not load.
std::unique_ptr<model::Workbook> loadParts(const Parts& parts, QString* error = nullptr);

// A number, text, ... of a cell as a short text for comparisons: "n:1.5", "s:凭证", "b:1", "e:#N/A", "".
std::string describeCell(const model::Workbook& workbook, const model::Sheet& sheet, int row, int column);

// What openpyxl reads from the workbook at path, as the JSON of read_with_openpyxl.py; whether python3 is
// there to run it.
bool haveOpenpyxlReader();
QJsonObject readWithOpenpyxl(const QString& path);

}  // namespace embedded::ooxml::testing
