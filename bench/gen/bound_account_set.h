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
    session.spreadsheetBackends.add({
        .name = lanhe::EmbeddedBackendName,
        .running = [&application]() -> spreadsheet::Application* { return &application; },
        .start = [&application]() -> spreadsheet::Application* { return &application; },
    });
    workbook.activate();
    return lanhe::AttachWorkbook(session);
}

}  // namespace bench
