#pragma once
// The operations lanhe_batch can run on a workbook, one entry each: later operations of the program are
// added here as they are built.

#include <QMap>
#include <QString>
#include <vector>

#include "platform/spreadsheet/application.h"

namespace batch {

struct BatchArguments {
    QString workbook;  // the workbook to open
    QString output;    // where the result is saved; its extension gives the format
    // The further options given, by name without dashes ("account" -> "1002"); a flag maps to "".
    QMap<QString, QString> options;
};

// A further option some operation takes: "--account CODE", or a flag such as "--general".
struct BatchOption {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* description;
};

struct BatchOperation {
    const char* name;
    const char* description;
    // Runs on the opened workbook's application. Failures throw SpreadsheetError; messages of the program's
    // own code reach stderr through the installed message sink, which answers every question No.
    void (*run)(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                const BatchArguments& arguments);
    bool needsOutput = true;  // false: the operation only reports, --out may be left out
    // Set for an operation that makes its own file and opens no workbook (run is then not called).
    void (*runWithoutWorkbook)(const BatchArguments& arguments) = nullptr;
};

const std::vector<BatchOperation>& batchOperations();
// Every further option of every operation, so the command line accepts them all.
const std::vector<BatchOption>& batchOptions();
// nullptr when there is no operation of that name.
const BatchOperation* findBatchOperation(const QString& name);

}  // namespace batch
