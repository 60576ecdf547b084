#include "platform/spreadsheet/embedded/embedded_sheet_protection.h"

#include <optional>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_protection_xml.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {

using spreadsheet::SpreadsheetError;

std::optional<SheetProtectionRecord> EmbeddedSheetProtection::current() const {
    const QString name = worksheet_.name();  // throws once the sheet is gone
    std::optional<SheetProtectionRecord> record =
        readSheetProtection(worksheet_.modelSheet()->preserved(), name);
    if (record && !record->sheetProtected)
        return std::nullopt;
    return record;
}

bool EmbeddedSheetProtection::isProtected() const {
    return current().has_value();
}

bool EmbeddedSheetProtection::hasPassword() const {
    const std::optional<SheetProtectionRecord> record = current();
    return record && !record->password.isEmpty();
}

spreadsheet::ProtectionOptions EmbeddedSheetProtection::options() const {
    const std::optional<SheetProtectionRecord> record = current();
    return record ? record->options : spreadsheet::ProtectionOptions{};
}

void EmbeddedSheetProtection::checkPassword(const SheetProtectionRecord& record,
                                            const QString& password) const {
    const std::optional<bool> matches = passwordMatches(record.password, password);
    if (!matches)
        throw SpreadsheetError(
            QStringLiteral("工作表“%1”的密码使用了无法识别的加密方式（%2），无法验证。")
                .arg(worksheet_.name(), QString::fromStdString(record.password.algorithmName)));
    if (!*matches)
        throw SpreadsheetError(QStringLiteral("密码不正确，无法更改工作表“%1”的保护。请确认大小写是否正确。")
                                   .arg(worksheet_.name()));
}

void EmbeddedSheetProtection::protect(const QString& password,
                                      const spreadsheet::ProtectionOptions& options) {
    std::optional<SheetProtectionRecord> record = current();
    if (record) {
        checkPassword(*record, password);
    } else {
        record.emplace();
        record->sheetProtected = true;
        if (!password.isEmpty())
            record->password = hashPassword(password);
    }
    record->options = options;
    writeSheetProtection(worksheet_.modelSheet()->preserved(), record);
    worksheet_.embeddedWorkbook().markChanged();
}

void EmbeddedSheetProtection::unprotect(const QString& password) {
    const std::optional<SheetProtectionRecord> record = current();
    if (!record)
        return;
    checkPassword(*record, password);
    writeSheetProtection(worksheet_.modelSheet()->preserved(), std::nullopt);
    worksheet_.embeddedWorkbook().markChanged();
}

}  // namespace embedded
