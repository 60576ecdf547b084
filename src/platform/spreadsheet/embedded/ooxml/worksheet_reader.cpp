#include "platform/spreadsheet/embedded/ooxml/worksheet_reader.h"

#include <QString>
#include <algorithm>

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/ooxml/cell_reference.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/prefetched_part.h"
#include "platform/spreadsheet/embedded/ooxml/shared_formulas.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_pull_scanner.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

using Kind = XmlPullScanner::Kind;

bool isTrue(std::string_view value) {
    return value == "1" || value == "true";
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool readDigits(std::string_view text, std::size_t& i, std::size_t count, int& value) {
    if (i + count > text.size())
        return false;
    value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char c = text[i + k];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    i += count;
    return true;
}

// "2024-01-31", "2024-01-31T08:30:00", "T08:30" -> serial days of the 1900 date system.
std::optional<double> isoDateSerial(std::string_view text) {
    std::size_t i = 0;
    double serial = 0;
    if (!text.empty() && text[0] != 'T' && !(text.size() > 2 && text[2] == ':')) {
        int year = 0, month = 0, day = 0;
        if (!readDigits(text, i, 4, year) || i >= text.size() || text[i++] != '-' ||
            !readDigits(text, i, 2, month) || i >= text.size() || text[i++] != '-' ||
            !readDigits(text, i, 2, day) || month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        serial = static_cast<double>(
            daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
            daysFromCivil(1899, 12, 30));
        if (serial < 61)
            serial -= 1;  // the spreadsheet counts a 29 February 1900 that never was
    }
    if (i < text.size() && text[i] == 'T')
        ++i;
    if (i < text.size()) {
        int hour = 0, minute = 0;
        if (!readDigits(text, i, 2, hour) || i >= text.size() || text[i++] != ':' ||
            !readDigits(text, i, 2, minute))
            return std::nullopt;
        double seconds = 0;
        if (i < text.size() && text[i] == ':') {
            std::size_t end = i + 1;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
                ++end;
            const auto parsed = parseNumber(text.substr(i + 1, end - i - 1));
            if (!parsed)
                return std::nullopt;
            seconds = *parsed;
            i = end;
        }
        serial += (hour * 3600.0 + minute * 60.0 + seconds) / 86400.0;
    }
    return serial;
}

class WorksheetScan {
  public:
    WorksheetScan(ByteSource& source, const std::string& partName, model::Sheet& sheet,
                  const WorksheetReadContext& context)
        : scanner_(source, partName), sheet_(sheet), context_(context) {}

    void run() {
        if (readOuter(true)) {
            readRows();
            readOuter(false);
        }
        flushRow();
        for (auto& [row, column, formula] : formulas_)
            sheet_.setFormula(row, column, std::move(formula));
        shared_.expandInto(sheet_);
        applyOuterXml();
    }

  private:
    enum class ValueType { Number, SharedString, FormulaString, InlineString, Boolean, Error, Date };
    enum class Collecting { None, Value, Formula, InlineText };
    enum class FormulaKind { None, Normal, Array, Shared, DataTable };

    struct PendingFormula {
        int row, column;
        model::Formula formula;
    };

    [[noreturn]] void failAt(const QString& what) const {
        throw PackageError(QStringLiteral("文件已损坏，工作表“%1”%2。").arg(utf8(sheet_.name()), what));
    }

    // Copies the tokens before <sheetData> (or after it) for pugixml. Returns true when <sheetData> opens.
    bool readOuter(bool beforeRows) {
        for (;;) {
            const XmlPullScanner::Token& token = scanner_.next();
            if (token.kind == Kind::End)
                return false;
            if (beforeRows && token.kind == Kind::StartTag && token.name == "sheetData") {
                if (!token.selfClosing)
                    return true;
                continue;
            }
            if (beforeRows && token.kind == Kind::StartTag && token.name == "dimension")
                reserveFromDimension(token);
            outer_ += token.raw;
        }
    }

    void reserveFromDimension(const XmlPullScanner::Token& token) {
        scanner_.forEachAttribute(token.attributes, [&](std::string_view name, std::string_view value) {
            CellReference first, last;
            if (name == "ref" && parseRangeReference(value, first, last) && last.row <= model::kMaxRows)
                sheet_.reserveRows(last.row);
        });
    }

    void readRows() {
        for (;;) {
            const XmlPullScanner::Token& token = scanner_.next();
            switch (token.kind) {
                case Kind::End:
                    scanner_.fail("<sheetData> 没有结束");
                case Kind::StartTag:
                    startElement(token);
                    break;
                case Kind::EndTag:
                    if (token.name == "sheetData")
                        return;
                    endElement(token.name);
                    break;
                case Kind::Text:
                    if (collecting_ != Collecting::None)
                        appendText(token);
                    break;
                case Kind::Other:
                    break;
            }
        }
    }

    void appendText(const XmlPullScanner::Token& token) {
        std::string& target = collecting_ == Collecting::Value     ? value_
                              : collecting_ == Collecting::Formula ? formula_
                                                                   : inlineText_;
        if (token.cdata)
            target += token.cdataText;
        else if (!appendDecodedXml(target, token.raw))
            scanner_.fail("无效的字符引用");
    }

    void startElement(const XmlPullScanner::Token& token) {
        const std::string_view name = token.name;
        if (name == "c") {
            startCell(token.attributes);
            if (token.selfClosing)
                finishCell();
        } else if (name == "v") {
            hasValue_ = true;
            value_.clear();
            if (!token.selfClosing)
                collecting_ = Collecting::Value;
        } else if (name == "f") {
            startFormula(token.attributes);
            if (!token.selfClosing)
                collecting_ = Collecting::Formula;
        } else if (name == "row") {
            startRow(token.attributes);
        } else if (name == "is") {
            inInline_ = !token.selfClosing;
            hasValue_ = true;
        } else if (name == "t") {
            if (inInline_ && phoneticDepth_ == 0 && !token.selfClosing)
                collecting_ = Collecting::InlineText;
        } else if (name == "rPh") {
            if (!token.selfClosing)
                ++phoneticDepth_;
        }
    }

    void endElement(std::string_view name) {
        if (name == "c") {
            finishCell();
        } else if (name == "v" || name == "f" || name == "t") {
            collecting_ = Collecting::None;
        } else if (name == "is") {
            inInline_ = false;
        } else if (name == "rPh") {
            if (phoneticDepth_ > 0)
                --phoneticDepth_;
        } else if (name == "row") {
            flushRow();
        }
    }

    void startRow(std::string_view attributes) {
        flushRow();
        model::RowSettings settings;
        std::int64_t row = row_ + 1;
        bool hasStyle = false;
        scanner_.forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
            if (name == "r") {
                const auto number = parseInteger(value);
                if (!number || *number < 1)
                    failAt(QStringLiteral("的行号“%1”无效").arg(utf8(value)));
                row = *number;
            } else if (name == "ht") {
                settings.height = parseNumber(value).value_or(0);
            } else if (name == "customHeight") {
                settings.customHeight = isTrue(value);
            } else if (name == "hidden") {
                settings.hidden = isTrue(value);
            } else if (name == "outlineLevel") {
                settings.outlineLevel = static_cast<std::uint8_t>(
                    std::clamp<std::int64_t>(parseInteger(value).value_or(0), 0, 7));
            } else if (name == "collapsed") {
                settings.collapsed = isTrue(value);
            } else if (name == "s") {
                settings.style = static_cast<std::uint32_t>(parseInteger(value).value_or(0));
                hasStyle = true;
            } else if (name == "customFormat") {
                settings.hasStyle = isTrue(value);
            }
        });
        if (!hasStyle)
            settings.hasStyle = false;
        if (row > model::kMaxRows)
            failAt(QStringLiteral("的第 %1 行超出了最大行数 %2").arg(row).arg(model::kMaxRows));
        row_ = static_cast<int>(row);
        lastColumn_ = 0;
        if (!settings.isDefault() || settings.style != 0)
            sheet_.rowSettingsForWrite(row_) = settings;
    }

    void startCell(std::string_view attributes) {
        inCell_ = true;
        style_ = 0;
        type_ = ValueType::Number;
        hasValue_ = false;
        value_.clear();
        inlineText_.clear();
        formulaKind_ = FormulaKind::None;
        formula_.clear();
        formulaRef_.clear();
        collecting_ = Collecting::None;
        inInline_ = false;
        phoneticDepth_ = 0;
        bool hasReference = false;
        scanner_.forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
            if (name == "r") {
                hasReference = true;
                if (!parseCellReference(value, cell_))
                    failAt(QStringLiteral("的单元格地址“%1”无效").arg(utf8(value)));
                if (cell_.row > model::kMaxRows)
                    failAt(QStringLiteral("的单元格 %1 超出了最大行数 %2")
                               .arg(utf8(value))
                               .arg(model::kMaxRows));
                if (cell_.column > model::kMaxColumns)
                    failAt(QStringLiteral("的单元格 %1 超出了最大列数 %2")
                               .arg(utf8(value))
                               .arg(model::kMaxColumns));
            } else if (name == "s") {
                const auto style = parseInteger(value);
                if (!style || *style < 0 || *style > 0xFFFFFFFFLL)
                    failAt(QStringLiteral("的单元格格式编号“%1”无效").arg(utf8(value)));
                style_ = static_cast<std::uint32_t>(*style);
            } else if (name == "t") {
                type_ = valueTypeOf(value);
            }
        });
        if (!hasReference) {
            if (row_ == 0)
                row_ = 1;
            cell_ = CellReference{row_, lastColumn_ + 1};
            if (cell_.column > model::kMaxColumns)
                failAt(QStringLiteral("第 %1 行的单元格超出了最大列数 %2").arg(row_).arg(model::kMaxColumns));
        }
        lastColumn_ = cell_.column;
    }

    ValueType valueTypeOf(std::string_view type) const {
        if (type == "s")
            return ValueType::SharedString;
        if (type == "str")
            return ValueType::FormulaString;
        if (type == "inlineStr")
            return ValueType::InlineString;
        if (type == "b")
            return ValueType::Boolean;
        if (type == "e")
            return ValueType::Error;
        if (type == "d")
            return ValueType::Date;
        return ValueType::Number;
    }

    void startFormula(std::string_view attributes) {
        formulaKind_ = FormulaKind::Normal;
        sharedIndex_ = -1;
        scanner_.forEachAttribute(attributes, [&](std::string_view name, std::string_view value) {
            if (name == "t") {
                if (value == "array")
                    formulaKind_ = FormulaKind::Array;
                else if (value == "shared")
                    formulaKind_ = FormulaKind::Shared;
                else if (value == "dataTable")
                    formulaKind_ = FormulaKind::DataTable;
            } else if (name == "ref") {
                formulaRef_.assign(value);
            } else if (name == "si") {
                sharedIndex_ =
                    static_cast<int>(std::clamp<std::int64_t>(parseInteger(value).value_or(-1), -1, 1 << 30));
            }
        });
    }

    QString cellLabel() const {
        std::string reference;
        appendCellReference(reference, cell_.row, cell_.column);
        return QStringLiteral("的单元格 %1")
            .arg(QString::fromLatin1(reference.data(), static_cast<qsizetype>(reference.size())));
    }

    void finishCell() {
        collecting_ = Collecting::None;
        // A stray </c> closes no cell.
        if (!inCell_)
            return;
        inCell_ = false;
        model::Cell cell;
        cell.style = style_;
        if (type_ == ValueType::InlineString ||
            (hasValue_ && !(type_ == ValueType::Number && value_.empty())))
            setValue(cell);
        // A what-if data table's cells keep their values; the model has no form for the table itself.
        const bool hasFormula = formulaKind_ != FormulaKind::None && formulaKind_ != FormulaKind::DataTable;
        if (hasFormula)
            recordFormula();
        if (!hasFormula && cell.kind == model::CellKind::Empty && cell.style == 0)
            return;
        addToRow(cell);
    }

    void setValue(model::Cell& cell) {
        switch (type_) {
            case ValueType::Number: {
                const auto number = parseNumber(value_);
                if (!number)
                    failAt(cellLabel() + QStringLiteral("的数值“%1”无效").arg(utf8(value_)));
                cell.kind = model::CellKind::Number;
                cell.number = *number;
                return;
            }
            case ValueType::SharedString: {
                const auto index = parseInteger(value_);
                if (!index || *index < 0 || *index >= context_.sharedStringCount)
                    failAt(cellLabel() +
                           QStringLiteral("引用的共享字符串序号 %1 超出范围（共享字符串表共 %2 项）")
                               .arg(utf8(value_))
                               .arg(context_.sharedStringCount));
                cell.kind = model::CellKind::String;
                cell.stringIndex = context_.sharedStringBase + static_cast<std::uint32_t>(*index);
                return;
            }
            case ValueType::FormulaString:
            case ValueType::InlineString: {
                std::string& text = type_ == ValueType::InlineString ? inlineText_ : value_;
                decodeControlEscapes(text);
                cell.kind = model::CellKind::String;
                cell.stringIndex = context_.strings.intern(text);
                return;
            }
            case ValueType::Boolean:
                cell.kind = model::CellKind::Boolean;
                cell.boolean = isTrue(value_);
                return;
            case ValueType::Error: {
                spreadsheet::CellError error = spreadsheet::CellError::Value;
                if (!spreadsheet::parseErrorText(utf8(value_), error))
                    failAt(cellLabel() + QStringLiteral("的错误值“%1”无效").arg(utf8(value_)));
                cell.kind = model::CellKind::Error;
                cell.error = static_cast<std::uint8_t>(error);
                return;
            }
            case ValueType::Date: {
                if (const auto serial = isoDateSerial(value_)) {
                    cell.kind = model::CellKind::Number;
                    cell.number = *serial;
                } else {
                    cell.kind = model::CellKind::String;
                    cell.stringIndex = context_.strings.intern(value_);
                }
                return;
            }
        }
    }

    void recordFormula() {
        decodeControlEscapes(formula_);
        if (!formula_.empty() && formula_.front() == '=')
            formula_.erase(0, 1);
        if (formulaKind_ == FormulaKind::Shared) {
            if (sharedIndex_ < 0)
                failAt(cellLabel() + QStringLiteral("的共享公式缺少编号"));
            if (formula_.empty()) {
                shared_.addFollower(sharedIndex_, cell_);
                return;
            }
            shared_.addMaster(sharedIndex_, cell_, formula_);
        }
        if (formula_.empty())
            return;  // an empty formula element holds nothing to keep
        model::Formula formula{formula_, {}};
        if (formulaKind_ == FormulaKind::Array)
            formula.arrayRange = formulaRef_.empty() ? std::string() : formulaRef_;
        if (formulaKind_ == FormulaKind::Array && formula.arrayRange.empty()) {
            appendCellReference(formula.arrayRange, cell_.row, cell_.column);
        }
        formulas_.push_back({cell_.row, cell_.column, std::move(formula)});
    }

    void addToRow(const model::Cell& cell) {
        ++valuedCells_;
        if (rowCells_.empty() || cell_.row != rowOfCells_) {
            flushRow();
            rowOfCells_ = cell_.row;
            firstColumn_ = cell_.column;
            rowCells_.push_back(cell);
            return;
        }
        const int offset = cell_.column - firstColumn_;
        if (offset >= static_cast<int>(rowCells_.size())) {
            rowCells_.resize(static_cast<std::size_t>(offset));
            rowCells_.push_back(cell);
        } else if (offset >= 0) {
            rowCells_[static_cast<std::size_t>(offset)] = cell;
        } else {
            rowCells_.insert(rowCells_.begin(), static_cast<std::size_t>(-offset), model::Cell{});
            firstColumn_ = cell_.column;
            rowCells_.front() = cell;
        }
    }

    void flushRow() {
        if (rowCells_.empty())
            return;
        storedCells_ += rowCells_.size();
        // Cells are stored from a row's first to its last used column; a file with a few cells far apart in
        // many rows would need far more memory than its content, so it is refused before that happens.
        if (storedCells_ > 16 * valuedCells_ + (std::uint64_t{1} << 24))
            failAt(QStringLiteral("的单元格分布过于稀疏（%1 个单元格分散在 %2 个位置），无法载入")
                       .arg(valuedCells_)
                       .arg(storedCells_));
        sheet_.setRowCells(rowOfCells_, firstColumn_, rowCells_);
        rowCells_.clear();
    }

    void applyOuterXml() {
        pugi::xml_document doc;
        parsePart(doc, outer_, scanner_.partName());
        const pugi::xml_node root = rootElement(doc, "worksheet", scanner_.partName());
        sheet_.packageInfo().rootAttributes = attributesOf(root);
        for (const pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = localNameOf(child);
            if (name == "dimension" || name == "sheetData")
                continue;  // the writer makes them from the cells
            if (name == "cols") {
                readColumns(child);
                continue;
            }
            sheet_.preserved().push_back({std::string(child.name()), elementXml(child)});
        }
    }

    void readColumns(pugi::xml_node cols) {
        for (const pugi::xml_node col : cols.children()) {
            if (localNameOf(col) != "col")
                continue;
            model::ColumnSettings settings;
            settings.first = static_cast<int>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("min").value()).value_or(0), 0, model::kMaxColumns + 1));
            settings.last = static_cast<int>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("max").value()).value_or(0), 0, model::kMaxColumns + 1));
            if (settings.first < 1 || settings.last < settings.first || settings.last > model::kMaxColumns)
                failAt(QStringLiteral("的列设置范围 %1-%2 无效")
                           .arg(QString::fromUtf8(col.attribute("min").value()),
                                QString::fromUtf8(col.attribute("max").value())));
            settings.width = parseNumber(col.attribute("width").value()).value_or(0);
            settings.customWidth = isTrue(col.attribute("customWidth").value());
            settings.hidden = isTrue(col.attribute("hidden").value());
            settings.outlineLevel = static_cast<std::uint8_t>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("outlineLevel").value()).value_or(0), 0, 7));
            settings.collapsed = isTrue(col.attribute("collapsed").value());
            settings.style = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("style").value()).value_or(0), 0, 0xFFFFFFFFLL));
            sheet_.columns().push_back(settings);
        }
    }

    XmlPullScanner scanner_;
    model::Sheet& sheet_;
    const WorksheetReadContext& context_;
    std::string outer_;

    int row_ = 0;
    int lastColumn_ = 0;
    int rowOfCells_ = 0;
    int firstColumn_ = 1;
    std::vector<model::Cell> rowCells_;
    std::uint64_t valuedCells_ = 0, storedCells_ = 0;

    CellReference cell_;
    bool inCell_ = false;
    std::uint32_t style_ = 0;
    ValueType type_ = ValueType::Number;
    bool hasValue_ = false;
    std::string value_, inlineText_, formula_, formulaRef_;
    FormulaKind formulaKind_ = FormulaKind::None;
    int sharedIndex_ = -1;
    Collecting collecting_ = Collecting::None;
    bool inInline_ = false;
    int phoneticDepth_ = 0;

    std::vector<PendingFormula> formulas_;
    SharedFormulaExpander shared_;
};

}  // namespace

void readWorksheet(PartStream& stream, model::Sheet& sheet, const WorksheetReadContext& context) {
    if (stream.compressedSize() >= PrefetchedPart::kWorthwhileCompressedBytes) {
        PrefetchedPart prefetched(stream);
        WorksheetScan(prefetched, stream.name(), sheet, context).run();
    } else {
        WorksheetScan(stream, stream.name(), sheet, context).run();
    }
}

}  // namespace embedded::ooxml
