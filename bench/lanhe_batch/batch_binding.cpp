#include "batch_binding.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "session/binding.h"

namespace batch {

using spreadsheet::SpreadsheetError;

void bindAccountSet(lanhe::Session& session, spreadsheet::Application& application,
                    spreadsheet::Workbook& workbook) {
    const lanhe::AttachResult attached = lanhe::AttachWorkbookIn(session, application, workbook);
    if (!attached)
        throw SpreadsheetError(attached.message);
}

int wholeNumberOption(const BatchArguments& arguments, const QString& name, int first, int last,
                      int fallback) {
    if (!arguments.options.contains(name))
        return fallback;
    bool ok = false;
    const int value = arguments.options.value(name).toInt(&ok);
    if (!ok || value < first || value > last)
        throw SpreadsheetError(QStringLiteral("--%1 须为 %2 到 %3 之间的整数：“%4”。")
                                   .arg(name)
                                   .arg(first)
                                   .arg(last)
                                   .arg(arguments.options.value(name)));
    return value;
}

workbook::LedgerYearRange yearsOption(const BatchArguments& arguments, const lanhe::BindingState& binding) {
    if (!arguments.options.contains(QStringLiteral("years")))
        return {binding.firstVoucherYear, binding.lastVoucherYear};
    const QString text = arguments.options.value(QStringLiteral("years"));
    const QStringList parts = text.split(u'-');
    bool startOk = false;
    bool endOk = parts.size() == 1;
    const int start = parts.front().toInt(&startOk);
    const int end = parts.size() == 2 ? parts.back().toInt(&endOk) : start;
    if (!startOk || !endOk || parts.size() > 2)
        throw SpreadsheetError(QStringLiteral("--years 须为“年度”或“起始年度-截止年度”：“%1”。").arg(text));
    return {start, end};
}

}  // namespace batch
