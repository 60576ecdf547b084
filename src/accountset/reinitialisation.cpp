#include "accountset/reinitialisation.h"

#include <optional>
#include <vector>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/chart_sheet.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace accountset {
namespace {

using spreadsheet::SheetVisibility;
using spreadsheet::SpreadsheetError;
using spreadsheet::Workbook;
using spreadsheet::Worksheet;

// Sheet names compare exactly here: "凭证表模板 " or a differently cased name is another sheet.
Worksheet* sheetNamedExactly(const Workbook& workbook, const QString& name) {
    Worksheet* sheet = workbook.findSheet(name);
    return sheet != nullptr && sheet->name() == name ? sheet : nullptr;
}

QStringList sheetNames(const Workbook& workbook) {
    QStringList names;
    for (const Worksheet* sheet : workbook.sheets())
        names << sheet->name();
    return names;
}

// A template copied but not yet in its sheet's place.
struct StagedSheet {
    const SheetFromTemplate* entry;
    Worksheet* copy;
};

void hideTemplate(Worksheet& templateSheet) {
    if (templateSheet.visibility() == SheetVisibility::Visible)
        templateSheet.setVisibility(SheetVisibility::Hidden);
}

// Copies the template before the active sheet; the template ends hidden however the copy goes.
Worksheet* copyTemplate(Workbook& workbook, Worksheet& templateSheet) {
    if (Worksheet* leftover = sheetNamedExactly(workbook, templateSheet.name() + QStringLiteral(" (2)")))
        leftover->remove();  // an interrupted run's copy, never to be mistaken for this one
    const SheetVisibility before = templateSheet.visibility();
    templateSheet.setVisibility(SheetVisibility::Visible);
    Worksheet* copy = nullptr;
    try {
        Worksheet* anchor = workbook.activeSheet();
        copy =
            templateSheet.copy(anchor != nullptr ? *anchor : templateSheet, spreadsheet::Placement::Before);
    } catch (const SpreadsheetError&) {
        templateSheet.setVisibility(before == SheetVisibility::VeryHidden ? before : SheetVisibility::Hidden);
        throw;
    }
    templateSheet.setVisibility(before == SheetVisibility::VeryHidden ? before : SheetVisibility::Hidden);
    return copy;
}

void removeCopies(const std::vector<StagedSheet>& staged) {
    for (const StagedSheet& sheet : staged) {
        try {
            sheet.copy->remove();
        } catch (const SpreadsheetError&) {
            // A copy that cannot go stays under its "(2)" name, where no operation reads it.
        }
    }
}

void writeSettings(Workbook& workbook, const ReinitialisationPlan& plan) {
    using workbook::InfoSetting;
    Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
    info.range(QStringLiteral("C3:C150")).clearContents();
    lanhe::writeInfoCell(info, InfoSetting::VoucherWordPrefix,
                         spreadsheet::CellValue::text(workbook::DefaultVoucherWordPrefix.toString()));
    lanhe::writeInfoCell(info, InfoSetting::ReservedC27, spreadsheet::CellValue::boolean(true));
    lanhe::writeInfoCell(info, InfoSetting::AccountingStandardCode, plan.standardCell);
    lanhe::writeInfoCell(info, InfoSetting::AccountingStandardCopy, plan.standardCell);
    lanhe::writeInfoCell(info, InfoSetting::ReservedC19, spreadsheet::CellValue::text(QString()));
}

void removeGeneratedSheets(Workbook& workbook, const QStringList& generated) {
    for (const QString& name : generated) {
        if (Worksheet* sheet = sheetNamedExactly(workbook, name))
            sheet->remove();
    }
}

// The amounts' formats go onto the copy before it takes the voucher sheet's place, where a refusal still
// leaves the old account set.
void formatVoucherAmounts(Worksheet& vouchers) {
    vouchers.formatting().applyNamedStyle(*spreadsheet::parseA1Range(QStringLiteral("F:I")),
                                          QStringLiteral("Comma"));
    vouchers.formatting().applyNamedStyle(*spreadsheet::parseA1Range(QStringLiteral("L:L")),
                                          QStringLiteral("Comma"));
    vouchers.range(QStringLiteral("J:K")).setNumberFormat(QStringLiteral("#,##0.0000_ "));
}

void selectVoucherSheetStart(Worksheet& vouchers) {
    vouchers.activate();
    vouchers.range(QStringLiteral("A2")).select();
    vouchers.range(QStringLiteral("W1")).select();
}

QString unchanged(const QString& reason) {
    return reason + QStringLiteral("账套文件未做任何修改。");
}

}  // namespace

ReinitialisationResult reinitialiseAccountSet(Workbook& workbook, const ReinitialisationPlan& plan) {
    ReinitialisationResult result;
    const QStringList names = sheetNames(workbook);
    QStringList missing = missingRequiredTemplates(plan, names);
    if (!names.contains(workbook::InfoSheet.toString()))
        missing.prepend(workbook::InfoSheet.toString());
    if (!missing.isEmpty()) {
        result.failure = unchanged(QStringLiteral("提示：账套文件中缺少工作表“%1”，无法初始化。")
                                       .arg(missing.join(QStringLiteral("”、“"))));
        return result;
    }

    // Every new sheet exists before any old one goes, so a failure part way leaves the old account set.
    std::vector<StagedSheet> staged;
    for (const SheetFromTemplate& entry : plan.sheets) {
        Worksheet* templateSheet = sheetNamedExactly(workbook, entry.templateSheet);
        if (templateSheet == nullptr) {
            result.keptSheets << entry.sheet;
            continue;
        }
        try {
            staged.push_back({&entry, copyTemplate(workbook, *templateSheet)});
            if (entry.sheet == workbook::VoucherSheet)
                formatVoucherAmounts(*staged.back().copy);
        } catch (const SpreadsheetError& error) {
            removeCopies(staged);
            result.failure = unchanged(QStringLiteral("提示：由模板表“%1”生成“%2”时出错：%3\n")
                                           .arg(entry.templateSheet, entry.sheet, error.message()));
            return result;
        }
    }

    try {
        for (const StagedSheet& sheet : staged) {
            if (Worksheet* previous = sheetNamedExactly(workbook, sheet.entry->sheet))
                previous->remove();
            sheet.copy->setName(sheet.entry->sheet);
            sheet.copy->setVisibility(sheet.entry->hiddenAfterwards ? SheetVisibility::Hidden
                                                                    : SheetVisibility::Visible);
        }
        writeSettings(workbook, plan);
        workbook.addNameR1C1(workbook::ChartRangeName.toString(), workbook::chartRangeNameFormula());
        Worksheet& chart = workbook.sheetNamed(workbook::ChartSheet.toString());
        if (plan.standard == workbook::StandardCode::NonProfit)
            chart.range(QStringLiteral("V2")).setValue(QStringLiteral("归属报表项目行次"));
        for (const SheetFromTemplate& entry : plan.sheets) {
            if (entry.required)
                hideTemplate(workbook.sheetNamed(entry.templateSheet));
        }
        removeGeneratedSheets(workbook, plan.generatedSheets);
        chart.activate();
        selectVoucherSheetStart(workbook.sheetNamed(workbook::VoucherSheet.toString()));
    } catch (const SpreadsheetError& error) {
        // Past the copies nothing is expected to refuse; when something does, the user hears it and the
        // saved file keeps its previous version beside it.
        result.failure = QStringLiteral("提示：账套初始化未能完成：%1").arg(error.message());
        return result;
    }
    result.done = true;
    return result;
}

QString reinitialisationDoneMessage() {
    return QStringLiteral(
        "    新账套初始化工作完成！\n"
        "    包括：完成了预设科目表的设置、空白凭证表的设置、科目表中一级科目与报表项目的对应关系设置。\n"
        " \n"
        "  接下来可以进行的操作：\n"
        "    "
        "1、在科目设置表中增加需要的二级科目，（一级科目没有的也可以增加，已经有的尽量使用原来的代码和各列"
        "数据），有期初数据的在科目设置表的各对应科目输入期初数据。 "
        "确认用不到的一级科目及其明细可以直接删除（用"
        "删除行方式） （科目设置表平时是隐藏的，需要显示可以在软件主界面点击软件的 设置 标签。\n"
        "   2、在软件主界面的 设置 标签将单位名称修改为需要的名称。\n"
        "   3、在凭证表中录入凭证\n"
        " \n"
        "  注意 科目设置表、凭证表 及其他表格 只可以增减行，不可以增减列，列位置要保持固定。");
}

}  // namespace accountset
