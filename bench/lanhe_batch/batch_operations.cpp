#include "batch_operations.h"

#include "platform/spreadsheet/workbook.h"

namespace batch {
namespace {

// Opens and saves unchanged: what the embedded backend reads, it writes back.
void roundTrip(spreadsheet::Application&, spreadsheet::Workbook& workbook, const BatchArguments& arguments) {
    workbook.saveAs(arguments.output);
}

}  // namespace

const std::vector<BatchOperation>& batchOperations() {
    static const std::vector<BatchOperation> operations = {
        {"roundtrip", "open the workbook and save it unchanged to --out", roundTrip},
    };
    return operations;
}

const BatchOperation* findBatchOperation(const QString& name) {
    for (const BatchOperation& operation : batchOperations())
        if (name == QLatin1String(operation.name))
            return &operation;
    return nullptr;
}

}  // namespace batch
