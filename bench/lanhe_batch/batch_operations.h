#pragma once
// The operations lanhe_batch can run on a workbook, one entry each: later operations of the program are
// added here as they are built.

#include <QString>
#include <vector>

#include "platform/spreadsheet/application.h"

namespace batch {

struct BatchArguments {
    QString workbook;  // the workbook to open
    QString output;    // where the result is saved; its extension gives the format
};

struct BatchOperation {
    const char* name;
    const char* description;
    // Runs on the opened workbook's application. Failures throw SpreadsheetError; messages of the program's
    // own code reach stderr through the installed message sink, which answers every question No.
    void (*run)(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                const BatchArguments& arguments);
};

const std::vector<BatchOperation>& batchOperations();
// nullptr when there is no operation of that name.
const BatchOperation* findBatchOperation(const QString& name);

}  // namespace batch
