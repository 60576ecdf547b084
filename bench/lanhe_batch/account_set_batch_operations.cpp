#include "account_set_batch_operations.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "accountset/new_account_set_plan.h"
#include "accountset/reinitialisation.h"
#include "accountset/template_fetch.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/binding.h"

namespace batch {
namespace {

using spreadsheet::SpreadsheetError;

// 0, 10, 20, 30 as the info sheet keeps them; nothing else names a standard here.
workbook::StandardCode standardOption(const QString& text) {
    bool isNumber = false;
    const int code = text.toInt(&isNumber);
    if (!isNumber || (code != 0 && code != 10 && code != 20 && code != 30))
        throw SpreadsheetError(QStringLiteral("提示：--standard “%1”无效，应为 0、10、20 或 30。").arg(text));
    return workbook::standardFromCode(code);
}

}  // namespace

void createNewAccountSet(const BatchArguments& arguments) {
    const QString code = arguments.options.value(QStringLiteral("code"));
    const std::optional<accountset::TemplateChoice> choice = accountset::templateChoiceFromCode(code);
    if (!choice) {
        throw SpreadsheetError(
            QStringLiteral("提示：--code “%1”无效，应为 01、11、21、31、02、12、22 或 32。").arg(code));
    }
    const QFileInfo out(arguments.output);
    if (out.exists())
        throw SpreadsheetError(QStringLiteral("提示：文件“%1”已存在，不会被覆盖。").arg(arguments.output));
    const QString server =
        arguments.options.value(QStringLiteral("server"), os::defaultTemplateServerAddress());

    const accountset::NewAccountSetFile file =
        accountset::planNewAccountSet(*choice, QDateTime::currentDateTime());
    const accountset::TemplateFetchResult fetched = accountset::fetchTemplateFile(
        accountset::templateSourceFor(server), file.serverFileName, out.absolutePath(), out.fileName());
    if (!fetched.ok()) {
        throw SpreadsheetError(accountset::templateFetchMessage(
            fetched, QStringLiteral("网络存在问题，新建excel账套数据文件未成功。"),
            QStringLiteral("新建excel账套数据文件未成功。")));
    }
    // What was fetched must open as an account set, as the program would open it next.
    embedded::EmbeddedApplication reader;
    spreadsheet::Workbook* workbook = reader.open(fetched.path);
    if (!lanhe::isAccountSetWorkbook(*workbook)) {
        throw SpreadsheetError(
            QStringLiteral("提示：文件“%1”不是账套文件。").arg(QDir::toNativeSeparators(fetched.path)));
    }
    std::printf("%s\n", QDir::toNativeSeparators(fetched.path).toLocal8Bit().constData());
}

void reinitialiseWorkbook(spreadsheet::Application&, spreadsheet::Workbook& workbook,
                          const BatchArguments& arguments) {
    const workbook::StandardCode standard =
        standardOption(arguments.options.value(QStringLiteral("standard")));
    const accountset::ReinitialisationResult result =
        accountset::reinitialiseAccountSet(workbook, accountset::planReinitialisation(standard));
    if (!result.done)
        throw SpreadsheetError(result.failure);
    for (const QString& kept : result.keptSheets)
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("提示：没有“%1”的模板表，“%1”保持不变。").arg(kept)));
    workbook.saveAs(arguments.output);
}

const std::vector<BatchOption>& accountSetBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"code", "CODE", "new-account-set: the template code, 01|11|21|31 (.xlsm) or 02|12|22|32 (.xls)"},
        {"server", "URL", "new-account-set: the template server (file://, http://, https://)"},
        {"standard", "CODE", "reinitialise: the standard, 0|10|20|30"},
    };
    return options;
}

}  // namespace batch
