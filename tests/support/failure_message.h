#pragma once
// The message a spreadsheet operation fails with, for tests that check what the user reads.

#include <QString>

#include "platform/spreadsheet/spreadsheet_error.h"

namespace test_support {

// The message of the SpreadsheetError the operation throws; empty when it does not fail.
template <typename Operation>
QString failureOf(Operation&& operation) {
    try {
        operation();
    } catch (const spreadsheet::SpreadsheetError& error) {
        return error.message();
    }
    return {};
}

}  // namespace test_support
