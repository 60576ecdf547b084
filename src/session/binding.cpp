#include "session/binding.h"

#include <optional>
#include <variant>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"
#include "workbook/voucher_extent.h"

namespace lanhe {

namespace {

// Phase one: the application, the selection, the active workbook and sheet. Each step that the
// spreadsheet refuses keeps what the candidate held before, so a stale binding stays usable.
void bindApplication(const Session& session, BindingState& candidate) {
    if (spreadsheet::Application* application = runningSpreadsheet(session))
        candidate.spreadsheetApp = application;
    spreadsheet::Application* application = candidate.spreadsheetApp;
    if (application == nullptr)
        return;

    try {
        if (const std::optional<spreadsheet::Range> selection = application->selection()) {
            candidate.selectionFirstRow = selection->row();
            // The selection is one area, so its last item lies in its last row.
            candidate.selectionLastRow = selection->lastRow();
            candidate.selectionColumn = selection->column();
        }
    } catch (const spreadsheet::SpreadsheetError&) {
        // Something other than cells is selected: the previous selection stays, as the rows it names are
        // only a suggestion for the next operation.
    }

    try {
        if (spreadsheet::Workbook* active = application->activeWorkbook()) {
            candidate.accountWorkbook = active;
            candidate.attachActiveSheet = application->activeSheet();
        }
    } catch (const spreadsheet::SpreadsheetError&) {
        // An application that cannot name its active workbook leaves the previous workbook bound.
    }
}

std::variant<std::int16_t, QString> readStandardCode(spreadsheet::Worksheet& infoSheet) {
    const spreadsheet::CellValue cell =
        readInfoCell(infoSheet, workbook::InfoSetting::AccountingStandardCode);
    const workbook::ParseResult<int, workbook::StandardCellError> code = workbook::standardCodeFromCell(cell);
    if (!code) {
        return QStringLiteral(
                   "提示：工作表“%1”的 C53 单元格“%2”不是有效的会计准则代码（应为 0、10、20 或 30）。")
            .arg(infoSheet.name(), cell.asText());
    }
    return static_cast<std::int16_t>(*code);
}

}  // namespace

bool hasSheetNamedExactly(const spreadsheet::Workbook& workbook, QStringView name) {
    for (const spreadsheet::Worksheet* sheet : workbook.sheets()) {
        if (sheet->name() == name)
            return true;
    }
    return false;
}

bool isAccountSetWorkbook(const spreadsheet::Workbook& workbook) {
    return hasSheetNamedExactly(workbook, workbook::VoucherSheet) &&
           hasSheetNamedExactly(workbook, workbook::InfoSheet);
}

spreadsheet::Application* runningSpreadsheet(const Session& session) {
    spreadsheet::Application* found = nullptr;
    for (const QString& name : kAutomationNames) {
        if (spreadsheet::Application* application = session.spreadsheetBackends.runningApplication(name)) {
            found = application;
        }
    }
    return found != nullptr ? found : session.binding.spreadsheetApp;
}

QStringList refreshBeforeBinding(const Session& session) {
    spreadsheet::Application* application = runningSpreadsheet(session);
    if (application == nullptr)
        return {};
    return application->refreshFromDisk();
}

AttachResult AttachWorkbook(Session& session, const QDate& today) {
    BindingState candidate = session.binding;
    bindApplication(session, candidate);
    if (candidate.spreadsheetApp == nullptr || candidate.accountWorkbook == nullptr) {
        return {AttachFailure::NoSpreadsheet, MissingWorkbookMessage};
    }

    spreadsheet::Workbook& workbook = *candidate.accountWorkbook;
    try {
        if (!workbook.isOpen())
            return {AttachFailure::NoSpreadsheet, MissingWorkbookMessage};
        if (!isAccountSetWorkbook(workbook))
            return {AttachFailure::NotAnAccountSet, MissingWorkbookMessage};

        std::variant<VoucherExtent, QString> extent =
            measureVoucherSheet(workbook.sheetNamed(workbook::VoucherSheet.toString()), today);
        if (QString* message = std::get_if<QString>(&extent))
            return {AttachFailure::UnreadableData, *message};

        spreadsheet::Worksheet& infoSheet = workbook.sheetNamed(workbook::InfoSheet.toString());
        const QString unitName = readInfoCell(infoSheet, workbook::InfoSetting::UnitName).asText();
        std::variant<std::int16_t, QString> standard = readStandardCode(infoSheet);
        if (QString* message = std::get_if<QString>(&standard))
            return {AttachFailure::UnreadableData, *message};

        // Displayed precision would round stored amounts the moment the user edits a cell.
        workbook.setPrecisionAsDisplayed(false);

        assignVoucherExtent(candidate, std::get<VoucherExtent>(extent));
        candidate.currentUnitName = unitName;
        candidate.currentStandard = std::get<std::int16_t>(standard);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The workbook was closed under us or refused a read: the previous binding stays whole.
        return {AttachFailure::UnreadableData, error.message()};
    }

    session.binding = candidate;
    return {};
}

void assignVoucherExtent(BindingState& binding, const VoucherExtent& extent) {
    binding.voucherUsedRows = extent.voucherUsedRows;
    binding.lastDatedRow = extent.lastDatedRow;
    binding.voucherLastRow = extent.voucherLastRow;
    binding.firstVoucherYear = extent.firstVoucherYear;
    binding.lastVoucherYear = extent.lastVoucherYear;
    binding.lastVoucherMonth = extent.lastVoucherMonth;
}

AttachResult AttachWorkbookIn(Session& session, spreadsheet::Application& application,
                              spreadsheet::Workbook& workbook) {
    session.spreadsheetBackends.add({
        .name = EmbeddedBackendName,
        .running = [&application]() -> spreadsheet::Application* { return &application; },
        .start = [&application]() -> spreadsheet::Application* { return &application; },
    });
    workbook.activate();
    return AttachWorkbook(session);
}

}  // namespace lanhe
