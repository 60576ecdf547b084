// The cell operations of a worksheet: blocks of values through one array call each way, formulas through the
// document's parser, number formats through the document's table.

#include <cmath>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/spreadsheet/libreoffice/block_write_scope.h"
#include "platform/spreadsheet/libreoffice/cell_errors.h"
#include "platform/spreadsheet/libreoffice/cell_format_groups.h"
#include "platform/spreadsheet/libreoffice/formula_grammar.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/number_format_table.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace libreoffice {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::CellBlock;
using spreadsheet::CellError;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// The longest text a cell holds in the spreadsheet; the office would take more, the files would not.
constexpr int kMaxCellText = 32767;

// From this many cells a write runs in a BlockWriteScope; below it the scope's own calls cost more than
// it saves.
constexpr long long kLargeBlockCells = 1000;

// The block as the office's array, with what the array cannot carry set aside (1-based in the block).
struct OfficeArray {
    explicit OfficeArray(int columns) : booleans(columns) {}
    Sequence<Sequence<Any>> data;
    std::vector<std::pair<spreadsheet::CellAddress, CellError>> errors;
    std::vector<spreadsheet::CellAddress> dates;
    CellRuns booleans;
    bool hasText = false;
};

bool isStorableNumber(double value) {
    return std::isfinite(value);
}

OfficeArray toOfficeArray(const CellBlock& block) {
    OfficeArray array(block.columns());
    array.data.realloc(block.rows());
    Sequence<Any>* rows = array.data.getArray();
    for (int r = 1; r <= block.rows(); ++r) {
        rows[r - 1].realloc(block.columns());
        Any* row = rows[r - 1].getArray();
        for (int c = 1; c <= block.columns(); ++c) {
            const CellValue& value = block.at(r, c);
            switch (value.type()) {
                case CellValue::Type::Number:
                    if (!isStorableNumber(value.toNumber())) {
                        row[c - 1] <<= rtl::OUString();
                        array.errors.push_back({{r, c}, CellError::Num});
                        break;
                    }
                    row[c - 1] <<= value.toNumber();
                    if (value.isDate())
                        array.dates.push_back({r, c});
                    break;
                case CellValue::Type::Text:
                    // Stored as text as it stands: the office does not read "=..." as a formula here.
                    row[c - 1] <<= toOUString(value.toText());
                    array.hasText = true;
                    break;
                case CellValue::Type::Boolean:
                    row[c - 1] <<= value.toBoolean() ? 1.0 : 0.0;
                    array.booleans.add(r, c);
                    break;
                case CellValue::Type::Error:
                    // Left empty in the array (the office's own reading of "nothing" there takes it down);
                    // the error constant goes in afterwards.
                    row[c - 1] <<= rtl::OUString();
                    array.errors.push_back({{r, c}, value.toError()});
                    break;
                case CellValue::Type::Empty:
                    row[c - 1] <<= rtl::OUString();
                    break;
            }
        }
    }
    return array;
}

// One number format on many ranges of the document in one call.
void setNumberFormat(const Reference<css::frame::XModel>& document,
                     const std::vector<css::table::CellRangeAddress>& ranges, sal_Int32 key) {
    if (ranges.empty())
        return;
    const Reference<css::sheet::XSheetCellRangeContainer> container(
        Reference<css::lang::XMultiServiceFactory>(document, UNO_QUERY_THROW)
            ->createInstance("com.sun.star.sheet.SheetCellRanges"),
        UNO_QUERY_THROW);
    container->addRangeAddresses(
        Sequence<css::table::CellRangeAddress>(ranges.data(), static_cast<sal_Int32>(ranges.size())), false);
    Reference<css::beans::XPropertySet>(container, UNO_QUERY_THROW)
        ->setPropertyValue("NumberFormat", Any(key));
}

bool holdsText(const CellBlock& block, const RangeAddress& area) {
    for (int r = area.firstRow; r <= area.lastRow; ++r)
        for (int c = area.firstColumn; c <= area.lastColumn; ++c)
            if (block.at(r, c).isText())
                return true;
    return false;
}

// After a write with row fitting switched off, the cells that wrap their text get their part of the array
// once more with it on, so the office fits those rows as it fits them for a user (other rows keep their
// height, as the spreadsheet keeps it for text that does not wrap).
void refitWrappedRows(const Reference<css::table::XCellRange>& range, const CellFormatGroups& groups,
                      const OfficeArray& array, const CellBlock& block) {
    for (const RangeAddress& area : groups.wrappedAreas()) {
        if (!holdsText(block, area))
            continue;
        Sequence<Sequence<Any>> part(area.rows());
        for (int r = 0; r < area.rows(); ++r) {
            const Sequence<Any>& row = array.data[area.firstRow - 1 + r];
            part.getArray()[r] = Sequence<Any>(row.getConstArray() + area.firstColumn - 1, area.columns());
        }
        Reference<css::sheet::XCellRangeData>(
            range->getCellRangeByPosition(area.firstColumn - 1, area.firstRow - 1, area.lastColumn - 1,
                                          area.lastRow - 1),
            UNO_QUERY_THROW)
            ->setDataArray(part);
    }
}

// Voucher sheets repeat their texts down the rows (accounts, summaries, people): each distinct text read
// becomes one QString that its cells share, saving an allocation and a copy per cell.
class SharedTexts {
  public:
    QString get(const rtl::OUString& text) {
        const std::u16string_view key(reinterpret_cast<const char16_t*>(text.getStr()),
                                      static_cast<std::size_t>(text.getLength()));
        if (const auto found = texts_.find(key); found != texts_.end())
            return found->second;
        QString made = toQString(text);
        if (texts_.size() < kMaxShared)
            texts_.emplace(key, made);  // the key points into the office's array, which outlives this
        return made;
    }

  private:
    static constexpr std::size_t kMaxShared = 1 << 16;
    std::unordered_map<std::u16string_view, QString> texts_;
};

QString errorConstantFormula(CellError error) {
    return QLatin1Char('=') + spreadsheet::errorText(error);
}

}  // namespace

// A formula that uses deleted cells or a deleted sheet fails in the office with whatever error its
// evaluation met first (#VALUE!, Err:522); the spreadsheet shows #REF! for it.
CellError LibreOfficeWorksheet::readError(const Reference<css::table::XCell>& cell) const {
    const sal_Int32 code = cell->getError();
    if (cell->getType() == css::table::CellContentType_FORMULA) {
        const css::table::CellRangeAddress at =
            Reference<css::sheet::XCellRangeAddressable>(cell, UNO_QUERY_THROW)->getRangeAddress();
        const css::table::CellAddress base(at.Sheet, at.StartColumn, at.StartRow);
        if (workbook_->formulas().refersToDeletedCells(
                Reference<css::sheet::XFormulaTokens>(cell, UNO_QUERY_THROW)->getTokens(), base))
            return CellError::Ref;
    }
    return cellErrorFromOffice(code);
}

CellBlock LibreOfficeWorksheet::readValues(const RangeAddress& address) {
    const Reference<css::table::XCellRange> range = cells(address);
    return officeCall(action(QStringLiteral("读取")), [&] {
        const Sequence<Sequence<Any>> data =
            Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->getDataArray();
        CellBlock block(address.rows(), address.columns());
        std::optional<CellFormatGroups> formats;
        SharedTexts texts;
        for (int r = 1; r <= block.rows(); ++r) {
            const Sequence<Any>& row = data[r - 1];
            for (int c = 1; c <= block.columns(); ++c) {
                const Any& value = row[c - 1];
                switch (value.getValueTypeClass()) {
                    case css::uno::TypeClass_DOUBLE: {
                        if (!formats)
                            formats.emplace(range, address, workbook_->numberFormats());
                        const double number = value.get<double>();
                        const NumberKind kind = formats->kindAt(r, c);
                        block.at(r, c) = kind == NumberKind::Boolean ? CellValue::boolean(number != 0)
                                         : kind == NumberKind::Date  ? CellValue::date(number)
                                                                     : CellValue::number(number);
                        break;
                    }
                    case css::uno::TypeClass_STRING: {
                        const rtl::OUString& text = *static_cast<const rtl::OUString*>(value.getValue());
                        if (text.getLength() > 0)
                            block.at(r, c) = CellValue::text(texts.get(text));
                        break;
                    }
                    default:  // the office hands errors over as nothing: the cell tells which
                        block.at(r, c) = CellValue::error(readError(range->getCellByPosition(c - 1, r - 1)));
                        break;
                }
            }
        }
        return block;
    });
}

void LibreOfficeWorksheet::writeValues(const RangeAddress& address, const CellBlock& block) {
    for (int r = 1; r <= block.rows(); ++r)
        for (int c = 1; c <= block.columns(); ++c)
            if (block.at(r, c).isText() && block.at(r, c).toText().size() > kMaxCellText)
                throw SpreadsheetError(
                    QStringLiteral("工作表“%1”第 %2 行第 %3 列的文字超过 32767 个字符，单元格放不下。")
                        .arg(name_)
                        .arg(address.firstRow + r - 1)
                        .arg(address.firstColumn + c - 1));
    const ProtectionLift lift = permitEdit(spreadsheet::ProtectedEdit::Contents, address);
    const Reference<css::table::XCellRange> range = cells(address);
    officeCall(action(QStringLiteral("写入")), [&] {
        const OfficeArray array = toOfficeArray(block);
        const bool large = address.cellCount() >= kLargeBlockCells;
        std::optional<CellFormatGroups> groups;
        const auto formatGroups = [&]() -> const CellFormatGroups& {
            if (!groups)
                groups.emplace(range, address, workbook_->numberFormats());
            return *groups;
        };
        {
            std::optional<BlockWriteScope> scope;
            if (large)
                scope.emplace(workbook_->model());
            Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->setDataArray(array.data);
            NumberFormatTable& formats = workbook_->numberFormats();
            const sal_Int16 sheet =
                Reference<css::sheet::XCellRangeAddressable>(range, UNO_QUERY_THROW)->getRangeAddress().Sheet;
            const spreadsheet::CellAddress origin{address.firstRow, address.firstColumn};
            if (!array.dates.empty()) {
                // A date goes into a cell without a number format with the date format; other formats stay.
                CellRuns unformatted(block.columns());
                for (const spreadsheet::CellAddress cell : array.dates)
                    if (NumberFormatTable::isGeneral(formatGroups().numberFormatAt(cell.row, cell.column)))
                        unformatted.add(cell.row, cell.column);
                setNumberFormat(workbook_->model(), unformatted.officeRanges(sheet, origin),
                                formats.dateKey());
            }
            setNumberFormat(workbook_->model(), array.booleans.officeRanges(sheet, origin),
                            formats.booleanKey());
        }
        if (large && array.hasText)
            refitWrappedRows(range, formatGroups(), array, block);
        for (const auto& [cell, error] : array.errors)
            range->getCellByPosition(cell.column - 1, cell.row - 1)
                ->setFormula(toOUString(errorConstantFormula(error)));
    });
}

void LibreOfficeWorksheet::fillValue(const RangeAddress& address, const CellValue& value) {
    CellBlock block(address.rows(), address.columns());
    for (int r = 1; r <= block.rows(); ++r)
        for (int c = 1; c <= block.columns(); ++c)
            block.at(r, c) = value;
    writeValues(address, block);
}

void LibreOfficeWorksheet::clearContents(const RangeAddress& address) {
    using namespace css::sheet::CellFlags;
    const ProtectionLift lift = permitEdit(spreadsheet::ProtectedEdit::Contents, address);
    const Reference<css::table::XCellRange> range = cells(address);
    officeCall(action(QStringLiteral("清除")), [&] {
        Reference<css::sheet::XSheetOperation>(range, UNO_QUERY_THROW)
            ->clearContents(VALUE | DATETIME | STRING | FORMULA);
    });
}

QString LibreOfficeWorksheet::readDisplayText(spreadsheet::CellAddress cell) {
    const Reference<css::table::XCellRange> range = cells({cell.row, cell.column, cell.row, cell.column});
    return officeCall(action(QStringLiteral("读取")), [&] {
        return toQString(
            Reference<css::text::XText>(range->getCellByPosition(0, 0), UNO_QUERY_THROW)->getString());
    });
}

std::optional<QString> LibreOfficeWorksheet::readFormula(spreadsheet::CellAddress cell) {
    const Reference<css::table::XCellRange> range = cells({cell.row, cell.column, cell.row, cell.column});
    const css::table::CellAddress base(static_cast<sal_Int16>(index() - 1), cell.column - 1, cell.row - 1);
    const auto formula =
        officeCall(action(QStringLiteral("读取")), [&]() -> std::optional<std::pair<FormulaTokens, QString>> {
            const Reference<css::table::XCell> office = range->getCellByPosition(0, 0);
            if (office->getType() != css::table::CellContentType_FORMULA)
                return std::nullopt;
            return std::pair(Reference<css::sheet::XFormulaTokens>(office, UNO_QUERY_THROW)->getTokens(),
                             toQString(office->getFormula()));
        });
    if (!formula)
        return std::nullopt;
    // An error constant cannot be printed from tokens; the office's own text of it is the same.
    return workbook_->formulas().print(formula->first, base).value_or(formula->second);
}

void LibreOfficeWorksheet::writeFormula(spreadsheet::CellAddress cell, const QString& a1Formula) {
    const ProtectionLift lift =
        permitEdit(spreadsheet::ProtectedEdit::Contents, {cell.row, cell.column, cell.row, cell.column});
    const Reference<css::table::XCellRange> range = cells({cell.row, cell.column, cell.row, cell.column});
    if (holdsErrorConstant(a1Formula)) {
        // The parser cannot read error constants; the office's notation can, and agrees for a lone one.
        CellError lone = CellError::Value;
        if (!spreadsheet::parseErrorText(a1Formula.mid(1).trimmed(), lone))
            throw SpreadsheetError(
                QStringLiteral("LibreOffice 不能写入含有错误常量的公式“%1”。").arg(a1Formula));
        officeCall(action(QStringLiteral("写入")),
                   [&] { range->getCellByPosition(0, 0)->setFormula(toOUString(a1Formula.trimmed())); });
        return;
    }
    const css::table::CellAddress base(static_cast<sal_Int16>(index() - 1), cell.column - 1, cell.row - 1);
    const FormulaTokens tokens = workbook_->formulas().parse(a1Formula, base);
    officeCall(action(QStringLiteral("写入")), [&] {
        Reference<css::sheet::XFormulaTokens>(range->getCellByPosition(0, 0), UNO_QUERY_THROW)
            ->setTokens(tokens);
    });
}

QString LibreOfficeWorksheet::readNumberFormat(spreadsheet::CellAddress cell) {
    const Reference<css::table::XCellRange> range = cells({cell.row, cell.column, cell.row, cell.column});
    const sal_Int32 key = officeCall(action(QStringLiteral("读取")), [&] {
        return Reference<css::beans::XPropertySet>(range, UNO_QUERY_THROW)
            ->getPropertyValue("NumberFormat")
            .get<sal_Int32>();
    });
    return workbook_->numberFormats().code(key);
}

void LibreOfficeWorksheet::writeNumberFormat(const RangeAddress& address, const QString& code) {
    const ProtectionLift lift = permitEdit(spreadsheet::ProtectedEdit::Formats, address);
    const Reference<css::table::XCellRange> range = cells(address);
    const sal_Int32 key = workbook_->numberFormats().key(code);
    officeCall(action(QStringLiteral("设置数字格式于")), [&] {
        Reference<css::beans::XPropertySet>(range, UNO_QUERY_THROW)
            ->setPropertyValue("NumberFormat", Any(key));
    });
}

}  // namespace libreoffice
