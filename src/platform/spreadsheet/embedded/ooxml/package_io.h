#pragma once
// Reading and writing .xlsx / .xlsm packages into and out of the in-memory workbook. Only this folder knows
// the zip container and the XML of the parts.

#include <QString>
#include <memory>
#include <string>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

enum class FileFormat { Xlsx, Xlsm };

// Loads the package at path. On failure returns nullptr and sets error to a message that names the file and
// what is wrong with it (in Chinese, for the user); the file is never changed.
std::unique_ptr<model::Workbook> loadWorkbook(const QString& path, QString* error);

// Loads a package held in memory; messages name it nameForMessages. limits bound what inflating may produce.
std::unique_ptr<model::Workbook> loadWorkbookFromBytes(const std::string& bytes,
                                                       const QString& nameForMessages, QString* error,
                                                       const InflateLimits& limits = {});

// Writes the workbook as a package to path (the caller chooses a temporary name and renames). Xlsx leaves
// out the macro project. Returns false and sets error when the file cannot be written; the message names
// nameForMessages (the user's file, not the temporary one), or path's file name when it is empty.
bool saveWorkbook(const model::Workbook& workbook, const QString& path, FileFormat format, QString* error,
                  const QString& nameForMessages = {});

}  // namespace embedded::ooxml
