#pragma once
// Binds a session to an account set in a spreadsheet application of the benchmark's own, as the program
// binds the workbook it opened: benchmarks of operations on the bound account set start here.

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/workbook.h"
#include "session/binding.h"
#include "session/session.h"
#include "session/spreadsheet_backends.h"

namespace bench {

inline lanhe::AttachResult bindAccountSet(lanhe::Session& session, spreadsheet::Application& application,
                                          spreadsheet::Workbook& workbook) {
    return lanhe::AttachWorkbookIn(session, application, workbook);
}

}  // namespace bench
