#include "session/rebuild_from_template.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace lanhe {

namespace {

// Shows the template for the copy and hides it again however the rebuild ends: a template left visible
// would be the next thing the user edits by mistake.
class TemplateShown {
  public:
    explicit TemplateShown(spreadsheet::Worksheet& sheet) : sheet_(sheet), before_(sheet.visibility()) {
        sheet_.setVisibility(spreadsheet::SheetVisibility::Visible);
    }
    ~TemplateShown() {
        const spreadsheet::SheetVisibility hidden = before_ == spreadsheet::SheetVisibility::VeryHidden
                                                        ? spreadsheet::SheetVisibility::VeryHidden
                                                        : spreadsheet::SheetVisibility::Hidden;
        try {
            sheet_.setVisibility(hidden);
        } catch (const spreadsheet::SpreadsheetError&) {
            // Only a template deleted during the rebuild refuses; there is nothing left to hide.
        }
    }
    TemplateShown(const TemplateShown&) = delete;
    TemplateShown& operator=(const TemplateShown&) = delete;

  private:
    spreadsheet::Worksheet& sheet_;
    spreadsheet::SheetVisibility before_;
};

QString keptNote(const spreadsheet::Worksheet* previous, const QString& output) {
    return previous != nullptr ? QStringLiteral("原有的“%1”保持不变。").arg(output) : QString();
}

RebuildResult failure(QString message) {
    return {nullptr, std::move(message)};
}

}  // namespace

RebuildResult RebuildFromTemplate(spreadsheet::Workbook& workbook, const RebuildRequest& request) {
    const QString& output = request.outputSheet;
    try {
        spreadsheet::checkSheetName(output);
        for (const QString& required : request.requiredSheets) {
            if (workbook.findSheet(required) == nullptr) {
                return failure(
                    QStringLiteral("提示：账套文件中缺少工作表“%1”，无法生成“%2”。").arg(required, output));
            }
        }
        spreadsheet::Worksheet* previous = workbook.findSheet(output);
        spreadsheet::Worksheet* templateSheet = workbook.findSheet(request.templateSheet);
        if (templateSheet == nullptr) {
            return failure(QStringLiteral("提示：账套文件中缺少模板表“%1”，无法生成“%2”。%3")
                               .arg(request.templateSheet, output, keptNote(previous, output)));
        }

        TemplateShown shown(*templateSheet);
        if (spreadsheet::Worksheet* leftover =
                workbook.findSheet(request.templateSheet + QStringLiteral(" (2)"))) {
            // An interrupted run left its copy behind; writing into it would carry that run's half-written
            // rows into this report.
            leftover->remove();
        }

        spreadsheet::Worksheet* anchor = workbook.activeSheet();
        spreadsheet::Worksheet* copy =
            templateSheet->copy(anchor != nullptr ? *anchor : *templateSheet, request.placement);
        try {
            if (previous != nullptr)
                previous->remove();
        } catch (const spreadsheet::SpreadsheetError&) {
            copy->remove();
            throw;
        }
        copy->setName(output);
        return {copy, {}};
    } catch (const spreadsheet::SpreadsheetError& error) {
        return failure(QStringLiteral("提示：由模板表“%1”生成“%2”时出错：%3")
                           .arg(request.templateSheet, output, error.message()));
    }
}

}  // namespace lanhe
