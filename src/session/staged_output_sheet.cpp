#include "session/staged_output_sheet.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"

namespace lanhe {

QString parkedSheetName(QStringView outputSheet) {
    return outputSheet.toString() + QStringLiteral("axys");
}

QString workingSheetName(QStringView outputSheet) {
    return outputSheet.toString() + QStringLiteral("（生成中）");
}

RebuildRequest outputRequest(QStringView outputSheet, QStringView templateSheet) {
    RebuildRequest request;
    request.outputSheet = outputSheet.toString();
    request.templateSheet = templateSheet.toString();
    return request;
}

StagedOutputSheet::StagedOutputSheet(spreadsheet::Workbook& workbook, const RebuildRequest& request,
                                     StagingName staging)
    : workbook_(workbook), outputName_(request.outputSheet), staging_(staging) {
    if (workbook.findSheet(request.templateSheet) == nullptr) {
        // Nothing changes: the rebuild names the missing template and says that the previous sheet stays.
        failure_ = RebuildFromTemplate(workbook, request).failure;
        return;
    }
    RebuildRequest staged = request;
    if (staging_ == StagingName::WorkingCopy) {
        // A working copy an interrupted run left behind is the previous "output" of this rebuild and goes.
        staged.outputSheet = workingSheetName(outputName_);
    } else {
        const QString parked = parkedSheetName(outputName_);
        if (spreadsheet::Worksheet* leftover = workbook.findSheet(parked))
            leftover->remove();
        parked_ = workbook.findSheet(outputName_);
        if (parked_ != nullptr)
            parked_->setName(parked);
    }

    RebuildResult rebuilt;
    try {
        rebuilt = RebuildFromTemplate(workbook, staged);
    } catch (...) {
        discard();
        throw;
    }
    if (!rebuilt) {
        // The user knows the sheet by its own name, not by the one it has while it is written.
        failure_ = QString(rebuilt.failure).replace(staged.outputSheet, outputName_);
        discard();
        return;
    }
    sheet_ = rebuilt.sheet;
}

StagedOutputSheet::~StagedOutputSheet() {
    if (!committed_)
        discard();
}

void StagedOutputSheet::commit() {
    if (staging_ == StagingName::WorkingCopy) {
        if (spreadsheet::Worksheet* previous = workbook_.findSheet(outputName_))
            previous->remove();
        sheet_->setName(outputName_);
    } else if (parked_ != nullptr) {
        parked_->remove();
        parked_ = nullptr;
    }
    committed_ = true;
}

void StagedOutputSheet::discard() {
    try {
        if (sheet_ != nullptr) {
            spreadsheet::Worksheet* unfinished = sheet_;
            sheet_ = nullptr;
            unfinished->remove();
        }
    } catch (const spreadsheet::SpreadsheetError& error) {
        // Runs while unwinding, so it cannot throw; the user learns that a half-written copy is left behind.
        ui::MessageBox(error.message());
    }
    try {
        if (parked_ != nullptr) {
            spreadsheet::Worksheet* previous = parked_;
            parked_ = nullptr;
            previous->setName(outputName_);
        }
    } catch (const spreadsheet::SpreadsheetError& error) {
        ui::MessageBox(QStringLiteral("提示：未能恢复原有的“%1”（现名为“%2”）：%3")
                           .arg(outputName_, parkedSheetName(outputName_), error.message()));
    }
}

}  // namespace lanhe
