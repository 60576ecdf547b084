#include "upgrade_batch_operation.h"
#include "batch_binding.h"
#include "batch_files.h"

#include "migration/workbook_upgrade.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace batch {

const std::vector<BatchOption>& upgradeBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"scheme", "1|2", "upgrade: scheme 1 (default) or the fallback scheme 2"},
        {"template-server", "ADDRESS",
         "upgrade: where the templates are fetched from (file:// or http(s)://)"},
    };
    return options;
}

void runUpgrade(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                const BatchArguments& arguments) {
    const int scheme = wholeNumberOption(arguments, QStringLiteral("scheme"), 1, 2, 1);
    const os::ProgramSettings settings;
    const QString server =
        arguments.options.value(QStringLiteral("template-server"), settings.templateServerAddress());
    const migration::UpgradeOutcome outcome = migration::runWorkbookUpgrade(
        application, workbook,
        scheme == 1 ? migration::UpgradeScheme::Default : migration::UpgradeScheme::Fallback,
        {.templateServerAddress = server,
         .helpServerAddress = server,
         .fixedAssetPassword = settings.fixedAssetSheetPassword(),
         .now = QDateTime::currentDateTime()});
    if (!outcome.completed)
        throw spreadsheet::SpreadsheetError(QStringLiteral("升级未完成。"));
    // --out may name the old workbook itself: it is replaced in one rename and kept as its .bak.
    placeFile(outcome.newFilePath, arguments.output, Placement::Move);
}

}  // namespace batch
