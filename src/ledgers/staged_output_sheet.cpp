#include "ledgers/staged_output_sheet.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/rebuild_from_template.h"

namespace ledgers {

QString stagingSheetName(QStringView outputSheet) {
    return outputSheet.toString() + QStringLiteral(" (生成中)");
}

std::variant<StagedOutputSheet, QString> StagedOutputSheet::stage(spreadsheet::Workbook& workbook,
                                                                  QStringView outputSheet,
                                                                  QStringView templateSheet) {
    const QString output = outputSheet.toString();
    const QString staging = stagingSheetName(outputSheet);
    if (workbook.findSheet(templateSheet.toString()) == nullptr) {
        QString message =
            QStringLiteral("提示：账套文件中缺少模板表“%1”，无法生成“%2”。").arg(templateSheet, output);
        if (workbook.findSheet(output) != nullptr)
            message += QStringLiteral("原有的“%1”保持不变。").arg(output);
        return message;
    }
    // A working copy an interrupted run left behind is the previous "output" of this rebuild and goes.
    lanhe::RebuildRequest request;
    request.outputSheet = staging;
    request.templateSheet = templateSheet.toString();
    const lanhe::RebuildResult rebuilt = lanhe::RebuildFromTemplate(workbook, request);
    if (!rebuilt)
        return QString(rebuilt.failure).replace(staging, output);
    return StagedOutputSheet(workbook, *rebuilt.sheet, outputSheet.toString());
}

StagedOutputSheet::StagedOutputSheet(spreadsheet::Workbook& workbook, spreadsheet::Worksheet& sheet,
                                     QString outputSheet)
    : workbook_(&workbook), sheet_(&sheet), outputSheet_(std::move(outputSheet)) {}

StagedOutputSheet::StagedOutputSheet(StagedOutputSheet&& other) noexcept
    : workbook_(other.workbook_),
      sheet_(other.sheet_),
      outputSheet_(std::move(other.outputSheet_)),
      committed_(other.committed_) {
    other.committed_ = true;
}

StagedOutputSheet::~StagedOutputSheet() {
    if (committed_)
        return;
    try {
        sheet_->remove();
    } catch (const spreadsheet::SpreadsheetError&) {
        // The workbook closed under the run; its copy went with it.
    }
}

void StagedOutputSheet::commit() {
    if (spreadsheet::Worksheet* previous = workbook_->findSheet(outputSheet_))
        previous->remove();
    sheet_->setName(outputSheet_);
    committed_ = true;
}

}  // namespace ledgers
