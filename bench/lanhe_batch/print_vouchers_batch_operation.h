#pragma once
// print-vouchers: builds the voucher print sheet for the vouchers of one month, as the print preview does
// for a selection of those rows, and prints it with the embedded spreadsheet into a PDF file.

#include <QString>
#include <vector>

#include "batch_operations.h"

namespace batch {

void printVouchers(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                   const BatchArguments& arguments);
const std::vector<BatchOption>& printVouchersBatchOptions();

// Whether the named operation paints pages, so that the batch must run as a GUI application.
bool operationPaints(const QString& name);

}  // namespace batch
