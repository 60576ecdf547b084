#pragma once
// The information sheet "账套基础信息表": every setting of column C with its label in B and the initial
// values of a new account set of the standard (C20 "记-", C53/C54 the standard code, ...).

#include <span>

#include "platform/spreadsheet/worksheet.h"
#include "templates/data/sample_account_set.h"
#include "workbook/standard_code.h"

namespace templates::generator {

// texts: settings an account set fills besides the initial ones (the sample's unit name, signatories).
void writeInfoSheet(spreadsheet::Worksheet& sheet, workbook::StandardCode standard,
                    std::span<const InfoText> texts = {});

}  // namespace templates::generator
