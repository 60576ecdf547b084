/*
 * Protects and unprotects one sheet and decides whether an edit may go ahead. The office knows
 * whether the sheet is protected, while the options and the password are remembered here, set by
 * protect and cleared by unprotect. permitEdit weighs both: it returns an empty lift, throws, or
 * hands out a lift made with the remembered password. For a sheet that was not protected through
 * this object, default options stand in.
 */
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_protection.h"

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::SpreadsheetError;

Reference<css::util::XProtectable> protectable(const LibreOfficeWorksheet& sheet) {
    return Reference<css::util::XProtectable>(sheet.officeWorkbook().officeSheet(sheet.name()),
                                              UNO_QUERY_THROW);
}

// Unprotects with the password; false when the office refuses it.
bool tryUnprotect(const Reference<css::util::XProtectable>& sheet, const QString& password) {
    // Only the refused password is turned into false; other office exceptions go on to the caller.
    try {
        sheet->unprotect(toOUString(password));
        return true;
    } catch (const css::lang::IllegalArgumentException&) {
        return false;  // the office's way of saying "wrong password"
    }
}

QString wrongPassword(const QString& sheetName) {
    return QStringLiteral("提示：工作表“%1”的保护密码不正确。").arg(sheetName);
}

}  // namespace

bool LibreOfficeSheetProtection::isProtected() const {
    return officeCall(QStringLiteral("读取工作表“%1”的保护").arg(sheet_.name()),
                      [&] { return protectable(sheet_)->isProtected(); });
}

// The office does not say whether a password is set: trying the empty one tells, and protection without a
// password is put back at once.
bool LibreOfficeSheetProtection::hasPassword() const {
    return officeCall(QStringLiteral("读取工作表“%1”的保护").arg(sheet_.name()), [&] {
        const Reference<css::util::XProtectable> sheet = protectable(sheet_);
        // An open sheet must leave here: the trial below ends by protecting the sheet, which would
        // lock one that was not locked.
        if (!sheet->isProtected())
            return false;
        if (!tryUnprotect(sheet, {}))
            return true;
        sheet->protect({});
        return false;
    });
}

spreadsheet::ProtectionOptions LibreOfficeSheetProtection::options() const {
    // The office is asked first, so remembered options do not show for a sheet that is open now.
    if (!isProtected())
        return {};
    return options_.value_or(spreadsheet::ProtectionOptions{});
}

void LibreOfficeSheetProtection::protect(const QString& password,
                                         const spreadsheet::ProtectionOptions& options) {
    officeCall(QStringLiteral("保护工作表“%1”").arg(sheet_.name()), [&] {
        const Reference<css::util::XProtectable> sheet = protectable(sheet_);
        // On a protected sheet only the options change, and only with the sheet's own password.
        if (sheet->isProtected()) {
            // Throwing here skips the protect call and the assignments below, so the old
            // protection and options stay in force.
            if (!tryUnprotect(sheet, password))
                throw SpreadsheetError(wrongPassword(sheet_.name()));
        }
        sheet->protect(toOUString(password));
    });
    // Remembered only once the office has accepted the protection. permitEdit needs the password
    // later to build its lift.
    options_ = options;
    password_ = password;
}

void LibreOfficeSheetProtection::unprotect(const QString& password) {
    officeCall(QStringLiteral("撤销工作表“%1”的保护").arg(sheet_.name()), [&] {
        const Reference<css::util::XProtectable> sheet = protectable(sheet_);
        // Returns from the lambda only; the remembered options and password are still cleared
        // below.
        if (!sheet->isProtected())
            return;
        // A sheet protected without a password yields to any.
        if (!tryUnprotect(sheet, password) && !tryUnprotect(sheet, {}))
            throw SpreadsheetError(wrongPassword(sheet_.name()));
    });
    options_.reset();
    password_.clear();
}

// Throws when the edit is refused. Otherwise the caller keeps the result in a local for as long as
// it edits; it is empty when nothing has to be lifted.
ProtectionLift LibreOfficeSheetProtection::permitEdit(spreadsheet::ProtectedEdit edit,
                                                      const spreadsheet::RangeAddress& range) {
    const Reference<css::util::XProtectable> sheet = officeCall(
        QStringLiteral("读取工作表“%1”的保护").arg(sheet_.name()), [&] { return protectable(sheet_); });
    const bool sheetProtected = officeCall(QStringLiteral("读取工作表“%1”的保护").arg(sheet_.name()),
                                           [&] { return sheet->isProtected(); });
    if (!sheetProtected)
        return {};
    const spreadsheet::ProtectionOptions options = options_.value_or(spreadsheet::ProtectionOptions{});
    // Passed on as a function, so the cells are searched for a locked one only if the rule asks
    // for it.
    const auto locked = [&] {
        return officeCall(QStringLiteral("读取工作表“%1”的单元格保护").arg(sheet_.name()), [&] {
            return holdsLockedCell(sheet_.officeWorkbook().officeSheet(sheet_.name()), range);
        });
    };
    if (!spreadsheet::protectionAllows(edit, options, locked))
        throw spreadsheet::protectedSheetError(sheet_.name(), range);
    // Unlocked cells the office opens itself; what an option opens it would refuse.
    if (!spreadsheet::openedByOption(edit, options))
        return {};
    // Reached only for an edit that an option allows on a protected sheet.
    return ProtectionLift(sheet, password_, sheet_.name(), range);
}

}  // namespace libreoffice
