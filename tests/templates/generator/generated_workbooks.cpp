#include "templates/generator/generated_workbooks.h"

#include <QRegularExpression>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/relationships.h"
#include "platform/spreadsheet/range.h"
#include "templates/generator/template_files.h"

namespace templates::generator::testing {

QString generatedFile(const QString& name) {
    return QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/") + name;
}

OpenedWorkbook openGenerated(const QString& name) {
    OpenedWorkbook opened;
    opened.app = std::make_unique<embedded::EmbeddedApplication>();
    opened.workbook = opened.app->open(generatedFile(name));
    return opened;
}

OpenedWorkbook openTemplate(workbook::StandardCode standard) {
    return openGenerated(templateServerFileName(standard, workbook::WorkbookFormat::Xlsm));
}

spreadsheet::CellBlock readRows(spreadsheet::Worksheet& sheet, int first, int last, int columns) {
    return sheet.range(spreadsheet::RangeAddress{first, 1, last, columns}).values();
}

spreadsheet::CellBlock readTable(spreadsheet::Worksheet& sheet, int first, int columns) {
    const int last = sheet.lastUsedRow(1);
    return last < first ? spreadsheet::CellBlock(0, columns) : readRows(sheet, first, last, columns);
}

std::vector<QString> tableAreas(spreadsheet::Worksheet& sheet) {
    auto& embeddedSheet = dynamic_cast<embedded::EmbeddedWorksheet&>(sheet);
    const auto& parts = embeddedSheet.embeddedWorkbook().model().carriedParts();
    std::vector<QString> areas;
    static const QRegularExpression ref(QStringLiteral("<table [^>]*\\bref=\"([A-Z0-9:]+)\""));
    for (const auto& link : embeddedSheet.modelSheet()->packageInfo().relationships) {
        if (!link.type.ends_with("/table"))
            continue;
        const auto part = parts.find(embedded::ooxml::resolveTarget("xl/worksheets/sheet.xml", link.target));
        if (part == parts.end())
            continue;
        const auto match = ref.match(QString::fromStdString(part->second));
        if (match.hasMatch())
            areas.push_back(match.captured(1));
    }
    return areas;
}

numeric::Decimal decimal(const spreadsheet::CellValue& value) {
    return value.isNumber() ? numeric::Decimal::fromDouble(value.toNumber()).value_or(numeric::Decimal())
                            : numeric::Decimal();
}

std::string text(const QString& value) {
    return value.toStdString();
}

}  // namespace templates::generator::testing
