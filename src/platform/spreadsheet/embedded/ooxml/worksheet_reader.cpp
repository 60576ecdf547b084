/*
 * Loads a worksheet part into a sheet in one pass over its bytes. WorksheetScan copies the XML
 * around <sheetData> for pugixml and sends the rows through RowParser, which fills RowRuns; apply
 * then puts the runs into the sheet and interns their texts. With threads, the rows are cut into
 * pieces that PieceWorkers parse in parallel, yet the loading thread applies the runs in file
 * order, so string numbers do not depend on timing. Formulas wait until the rows are in; then
 * shared ones are expanded and the outer XML is applied.
 */
#include "platform/spreadsheet/embedded/ooxml/worksheet_reader.h"

#include <malloc.h>

#include <QString>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/ooxml/cell_reference.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/prefetched_part.h"
#include "platform/spreadsheet/embedded/ooxml/shared_formulas.h"
#include "platform/spreadsheet/embedded/ooxml/sheet_data_pieces.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_pull_scanner.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

using Kind = XmlPullScanner::Kind;

bool isTrueAttribute(std::string_view value) {
    return value == "1" || value == "true";
}

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Days from 1970-01-01, negative before it. Years are counted from March, so that a leap day comes
// last in its year and the month lengths follow one formula. 2024-01-31 becomes day 336 of the
// year that began in March 2023, which gives 19753.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    // Integer division rounds toward zero, so years below 0 are shifted by 399 to land in the
    // 400-year era they belong to.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Reads exactly count digits at i. The position moves on only on success, and signs or spaces are
// not accepted: "2024-01-31" with count 4 gives 2024 and leaves i at the first dash.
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
    // A leading T, or a colon in third place as in "08:30", marks a time without a date; the
    // serial then stays below one day unless the hours pass 23.
    if (!text.empty() && text[0] != 'T' && !(text.size() > 2 && text[2] == ':')) {
        int year = 0, month = 0, day = 0;
        if (!readDigits(text, i, 4, year) || i >= text.size() || text[i++] != '-' ||
            !readDigits(text, i, 2, month) || i >= text.size() || text[i++] != '-' ||
            !readDigits(text, i, 2, day) || month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        // Day 0 is 1899-12-30, which is right from March 1900 on: 2024-01-31 is day 19753 and
        // 1899-12-30 is day -25569, so the serial is 45322.
        serial = static_cast<double>(
            daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
            daysFromCivil(1899, 12, 30));
        // 1900-03-01 is 61 and stays; 1900-02-28 comes out as 60 and becomes 59, and 1900-01-01
        // becomes 1.
        if (serial < 61)
            serial -= 1;  // the spreadsheet counts a 29 February 1900 that never was
    }
    if (i < text.size() && text[i] == 'T')
        ++i;
    // The time is optional, but once something follows the date it must be hours and minutes;
    // "2024-01-31 08:30" fails here because of the space.
    if (i < text.size()) {
        int hour = 0, minute = 0;
        if (!readDigits(text, i, 2, hour) || i >= text.size() || text[i++] != ':' ||
            !readDigits(text, i, 2, minute))
            return std::nullopt;
        double seconds = 0;
        if (i < text.size() && text[i] == ':') {
            // Seconds may carry a fraction, so digits and points are gathered and parsed as one
            // number. What comes after them, such as a Z, is not read and shifts nothing.
            std::size_t end = i + 1;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
                ++end;
            const auto parsed = parseNumber(text.substr(i + 1, end - i - 1));
            if (!parsed)
                return std::nullopt;
            seconds = *parsed;
            i = end;
        }
        // A time is a fraction of a day: 08:30 is 30600 / 86400, about 0.354.
        serial += (hour * 3600.0 + minute * 60.0 + seconds) / 86400.0;
    }
    return serial;
}

// The rows of one piece of <sheetData>, parsed apart from the sheet (on a worker thread when the sheet is
// large) and then put into it in file order by the loading thread, which alone touches the sheet and the
// string pool.
struct RowRun {
    // A row takes the next count entries of cells, so rows must be listed in the order their cells
    // were stored. Row 5 with only B5 and D5 in the file is {5, 2, 3, 2}: three cells stored, C5
    // being a gap.
    struct Row {
        int row;
        int firstColumn;
        std::uint32_t count;   // cells stored, gaps included
        std::uint32_t valued;  // cells the file gave
    };
    // Formulas travel beside the cells and are set on the sheet once the rows of all runs are in
    // it.
    struct PendingFormula {
        int row, column;
        model::Formula formula;
    };
    // One use of a shared formula: the master brings the text, a follower just the index and its
    // own cell. Expansion is left to the loading thread because a master and its followers can lie
    // in different pieces.
    struct SharedEvent {
        int sharedIndex;
        CellReference cell;
        bool master;
        std::string text;
    };
    // A text cell holds the number of its text here until the loading thread interns it.
    static constexpr std::uint16_t kLocalText = 1;

    std::vector<model::Cell> cells;  // the rows' cells one after another
    std::vector<Row> rows;
    std::vector<std::pair<int, model::RowSettings>> settings;
    std::string textBytes;                 // texts to intern, one after another, in file order
    std::vector<std::uint32_t> textEnds;   // where each ends in textBytes
    std::vector<std::uint32_t> textCells;  // where in cells each was put (the cell may be replaced later)
    std::vector<PendingFormula> formulas;
    std::vector<SharedEvent> shared;
    std::exception_ptr failure;  // what went wrong after the rows above

    // The vectors and the string keep their capacity, which is what makes a reused run cheap to
    // fill again.
    void clear() {
        cells.clear();
        rows.clear();
        settings.clear();
        textBytes.clear();
        textEnds.clear();
        textCells.clear();
        formulas.clear();
        shared.clear();
        failure = nullptr;
    }
    // Room for the rows of about bytes of XML, made on the loading thread so that workers do not allocate.
    void reserveFor(std::size_t bytes) {
        // Rough guesses, and the vectors grow when they are too low: 1,200,000 bytes reserve
        // 50,000 cells, 9,375 rows and 2,343 texts.
        cells.reserve(bytes / 24);
        rows.reserve(bytes / 128);
        textEnds.reserve(bytes / 512);
        textCells.reserve(bytes / 512);
    }
};

// Parses rows (the content of <sheetData>) into a RowRun.
class RowParser {
  public:
    // The parser keeps references to what it is given, so the scanner, the name, the context and
    // the run must outlive it. It starts before row 1, so a piece of rows needs a row number on
    // its first row.
    RowParser(XmlPullScanner& scanner, const std::string& sheetName, const WorksheetReadContext& context,
              bool shortcut, RowRun& out)
        : scanner_(scanner), sheetName_(sheetName), context_(context), shortcut_(shortcut), out_(out) {}

    // Reads up to </sheetData> (true) or the end of the source (false). spill(out) is called between rows
    // once the run holds many cells, so that a sheet read in one go is never held twice.
    template <typename Spill>
    bool readRows(Spill&& spill) {
        for (;;) {
            const XmlPullScanner::Token& token = scanner_.next();
            switch (token.kind) {
                case Kind::End:
                    // A row still open at the end of the source is closed, so its cells are not
                    // lost. Whether a missing </sheetData> is an error is for the caller to
                    // decide.
                    flushRow();
                    return false;
                case Kind::StartTag:
                    // The run is handed over only while no row is open, since clearing it would
                    // pull the cells from under rowStart_. It is cleared right after, so spill has
                    // to take what it wants to keep. The size is checked between rows, so a run
                    // can pass 65536 cells by the length of a row.
                    if (token.name == "row" && out_.cells.size() >= kSpillCells && rowCells_ == 0) {
                        spill(out_);
                        out_.clear();
                    }
                    startElement(token);
                    break;
                case Kind::EndTag:
                    if (token.name == "sheetData") {
                        flushRow();
                        return true;
                    }
                    endElement(token.name);
                    break;
                case Kind::Text:
                    // Text outside a value, a formula or an inline text, such as the whitespace
                    // between tags, is dropped.
                    if (collecting_ != Collecting::None)
                        appendText(token);
                    break;
                case Kind::Other:
                    break;
            }
        }
    }

  private:
    static constexpr std::size_t kSpillCells = std::size_t{1} << 16;

    enum class ValueType { Number, SharedString, FormulaString, InlineString, Boolean, Error, Date };
    enum class Collecting { None, Value, Formula, InlineText };
    enum class FormulaKind { None, Normal, Array, Shared, DataTable };

    [[noreturn]] void failAt(const QString& what) const {
        throw PackageError(QStringLiteral("文件已损坏，工作表“%1”%2。").arg(utf8(sheetName_), what));
    }

    // Appends rather than assigns, because one element's text can come in several tokens, and the
    // runs of a rich inline text are joined: "ab" and "cd" in two <t> elements give "abcd". CDATA
    // has no references to decode, so just its line ends are normalized.
    void appendText(const XmlPullScanner::Token& token) {
        std::string& target = collecting_ == Collecting::Value     ? value_
                              : collecting_ == Collecting::Formula ? formula_
                                                                   : inlineText_;
        if (token.cdata)
            appendWithLineEndsNormalized(target, token.cdataText);
        else if (!appendDecodedXml(target, token.raw))
            scanner_.fail("无效的字符引用");
    }

    void startElement(const XmlPullScanner::Token& token) {
        const std::string_view name = token.name;
        if (name == "c") {
            startCell(token.attributes);
            std::string_view plain;
            // A self-closing <c/> brings no end tag here, so it is finished at once. It may still
            // matter for its style.
            if (token.selfClosing) {
                finishCell();
            } else if (shortcut_ && scanner_.takePlainValue(plain)) {
                // With the shortcut the scanner hands over the value directly, and the cell is
                // finished here without going through the branches for <v> and </c>.
                hasValue_ = true;
                value_.assign(plain);
                finishCell();
            }
        } else if (name == "v") {
            // Marks that a value element was present, even an empty one; finishCell needs to tell
            // that from a cell without one.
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
            // A <t> counts only inside <is> and outside the parts skipped by phoneticDepth_, so a
            // reading aid does not end up in the cell's text.
            if (inInline_ && phoneticDepth_ == 0 && !token.selfClosing)
                collecting_ = Collecting::InlineText;
        } else if (name == "rPh" || name == "Choice") {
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
        } else if (name == "rPh" || name == "Choice") {
            // startCell resets the depth to 0, so a Choice opened before a cell can close after
            // it; the check keeps the depth from going negative.
            if (phoneticDepth_ > 0)
                --phoneticDepth_;
        } else if (name == "row") {
            flushRow();
        }
    }

    void startRow(std::string_view attributes) {
        // Closes the previous row in case its end tag did not come.
        flushRow();
        model::RowSettings settings;
        // A row without a number follows the one before it: after row 7 it is row 8, and the first
        // is row 1.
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
                settings.customHeight = isTrueAttribute(value);
            } else if (name == "hidden") {
                settings.hidden = isTrueAttribute(value);
            } else if (name == "outlineLevel") {
                // Levels are held to 0 to 7 before the cast, so 300 becomes 7 instead of wrapping
                // around in eight bits.
                settings.outlineLevel = static_cast<std::uint8_t>(
                    std::clamp<std::int64_t>(parseInteger(value).value_or(0), 0, 7));
            } else if (name == "collapsed") {
                settings.collapsed = isTrueAttribute(value);
            } else if (name == "s") {
                settings.style = static_cast<std::uint32_t>(parseInteger(value).value_or(0));
                hasStyle = true;
            } else if (name == "customFormat") {
                settings.hasStyle = isTrueAttribute(value);
            }
        });
        // A row style applies when customFormat is set and s is given; customFormat alone names no
        // style.
        if (!hasStyle)
            settings.hasStyle = false;
        // Checked on the 64-bit number before the cast, and also for a number got by counting on
        // from the last row.
        if (row > model::kMaxRows)
            failAt(QStringLiteral("的第 %1 行超出了最大行数 %2").arg(row).arg(model::kMaxRows));
        row_ = static_cast<int>(row);
        lastColumn_ = 0;
        // A style number without customFormat is kept as well, though hasStyle stays false. Rows
        // with nothing to record leave no entry.
        if (!settings.isDefault() || settings.style != 0)
            out_.settings.emplace_back(row_, settings);
    }

    void startCell(std::string_view attributes) {
        // Everything about the previous cell is reset here, as the parser reuses one set of fields
        // for all cells. A field added for cells has to be reset here too, or its value leaks into
        // the next cell.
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
                // The reference decides both row and column. Its row is not compared with the row
                // element's number; addToRow goes by the cell's own row.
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
                // s="" is the default style, as other spreadsheets read it.
                const auto style = value.empty() ? std::optional<std::int64_t>(0) : parseInteger(value);
                // The range is checked on the 64-bit number, since the cast would turn -1 into a
                // huge style number.
                if (!style || *style < 0 || *style > 0xFFFFFFFFLL)
                    failAt(QStringLiteral("的单元格格式编号“%1”无效").arg(utf8(value)));
                style_ = static_cast<std::uint32_t>(*style);
            } else if (name == "t") {
                type_ = valueTypeOf(value);
            }
        });
        // A cell without a reference stands to the right of the last one: after C2 it is D2, and
        // the first in a row is in column A. A cell met before any row is put in row 1.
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
        // A missing type, "n" and types not known here are read as numbers.
        return ValueType::Number;
    }

    void startFormula(std::string_view attributes) {
        formulaKind_ = FormulaKind::Normal;
        sharedIndex_ = -1;
        // The attributes are kept as text because a data table's formula is stored in that form.
        formulaAttributes_.assign(attributes);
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
                // A missing or unreadable index becomes -1, which recordFormula refuses for a
                // shared formula. The upper clamp keeps the value within an int.
                sharedIndex_ =
                    static_cast<int>(std::clamp<std::int64_t>(parseInteger(value).value_or(-1), -1, 1 << 30));
            }
        });
    }

    // Names the cell for an error message by building its reference from the row and column, so
    // that cells without one in the file can be named as well.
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
        // The style is set before the value, so a cell left without a value still carries its
        // style.
        cell.style = style_;
        // Other programs export an empty text cell as <c t="s"><v/></c>: an empty cell, not a bad index.
        if (type_ == ValueType::InlineString ||
            (hasValue_ &&
             !((type_ == ValueType::Number || type_ == ValueType::SharedString) && value_.empty())))
            setValue(cell);
        const bool hasFormula = formulaKind_ != FormulaKind::None;
        if (hasFormula)
            recordFormula();
        // A cell with no value, no formula and the default style is dropped. A formula cell
        // without a cached result is kept, so that the row has a place for it.
        if (!hasFormula && cell.kind == model::CellKind::Empty && cell.style == 0)
            return;
        addToRow(cell);
    }

    // Stores the text in the run, not in the string pool, which belongs to the loading thread. The
    // flag in reserved tells this number apart from a real pool index until apply replaces it.
    void setLocalText(model::Cell& cell, const std::string& text) {
        cell.kind = model::CellKind::String;
        cell.reserved = RowRun::kLocalText;
        // Taken before the end is added, so it is this text's own number: the third text of the
        // run gets 2.
        cell.stringIndex = static_cast<std::uint32_t>(out_.textEnds.size());
        out_.textBytes += text;
        out_.textEnds.push_back(static_cast<std::uint32_t>(out_.textBytes.size()));
        textPending_ = true;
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
                // Checked here because the index goes into the cell without another lookup; a bad
                // one would point at some other text of the pool.
                if (!index || *index < 0 || *index >= context_.sharedStringCount)
                    failAt(cellLabel() +
                           QStringLiteral("引用的共享字符串序号 %1 超出范围（共享字符串表共 %2 项）")
                               .arg(utf8(value_))
                               .arg(context_.sharedStringCount));
                cell.kind = model::CellKind::String;
                // The shared strings form one block in the pool, so index 5 with a base of 100 is
                // pool text 105. It needs no interning and can be set on a worker thread.
                cell.stringIndex = context_.sharedStringBase + static_cast<std::uint32_t>(*index);
                return;
            }
            case ValueType::FormulaString:
            case ValueType::InlineString: {
                std::string& text = type_ == ValueType::InlineString ? inlineText_ : value_;
                // Decoded in the finished text rather than token by token, so an escape split
                // between two tokens is still seen.
                decodeControlEscapes(text);
                setLocalText(cell, text);
                return;
            }
            case ValueType::Boolean:
                cell.kind = model::CellKind::Boolean;
                // Text other than "1" or "true" gives false, not an error.
                cell.boolean = isTrueAttribute(value_);
                return;
            case ValueType::Error: {
                spreadsheet::CellError error = spreadsheet::CellError::Value;
                // The starting value is not used: an unknown error text ends the loading instead
                // of becoming some other error.
                if (!spreadsheet::parseErrorText(utf8(value_), error))
                    failAt(cellLabel() + QStringLiteral("的错误值“%1”无效").arg(utf8(value_)));
                cell.kind = model::CellKind::Error;
                cell.error = static_cast<std::uint8_t>(error);
                return;
            }
            case ValueType::Date: {
                // A date that cannot be read is kept as the text the file had; it does not make
                // the file fail.
                if (const auto serial = isoDateSerial(value_)) {
                    cell.kind = model::CellKind::Number;
                    cell.number = *serial;
                } else {
                    setLocalText(cell, value_);
                }
                return;
            }
        }
    }

    void recordFormula() {
        // Handled first, because a data table keeps its attributes instead of a formula text and
        // the checks below do not apply to it.
        if (formulaKind_ == FormulaKind::DataTable) {
            // A what-if data table: its cells keep their values, and the table is written back as read.
            while (!formulaAttributes_.empty() && formulaAttributes_.back() == '/')
                formulaAttributes_.pop_back();
            out_.formulas.push_back({cell_.row, cell_.column, model::Formula{{}, {}, formulaAttributes_}});
            return;
        }
        decodeControlEscapes(formula_);
        // Formulas are held without the equals sign, so "=A1+B1" and "A1+B1" are stored alike.
        if (!formula_.empty() && formula_.front() == '=')
            formula_.erase(0, 1);
        if (formulaKind_ == FormulaKind::Shared) {
            if (sharedIndex_ < 0)
                failAt(cellLabel() + QStringLiteral("的共享公式缺少编号"));
            // A shared formula without text is a follower. It gets its formula from the master
            // when the sheet is complete, so nothing goes into formulas here.
            if (formula_.empty()) {
                out_.shared.push_back({sharedIndex_, cell_, false, {}});
                return;
            }
            // The master is recorded twice: here for its followers, and below as an ordinary
            // formula of its own cell.
            out_.shared.push_back({sharedIndex_, cell_, true, formula_});
        }
        if (formula_.empty())
            return;  // an empty formula element holds nothing to keep
        model::Formula formula{formula_, {}};
        if (formulaKind_ == FormulaKind::Array)
            formula.arrayRange = formulaRef_.empty() ? std::string() : formulaRef_;
        // An array formula without a range covers just its own cell, so for one in B3 the range is
        // "B3".
        if (formulaKind_ == FormulaKind::Array && formula.arrayRange.empty()) {
            appendCellReference(formula.arrayRange, cell_.row, cell_.column);
        }
        out_.formulas.push_back({cell_.row, cell_.column, std::move(formula)});
    }

    // The row being filled is the tail of out_.cells, from rowStart_.
    void addToRow(const model::Cell& cell) {
        std::vector<model::Cell>& cells = out_.cells;
        // Taken and cleared first, so that a text is noted for the cell it was made for and not
        // for a later one.
        const bool text = textPending_;
        textPending_ = false;
        // A cell of another row starts a new entry, even inside the same <row> element, because
        // the cells of one entry share a row number.
        if (rowCells_ == 0 || cell_.row != rowOfCells_) {
            flushRow();
            rowOfCells_ = cell_.row;
            firstColumn_ = cell_.column;
            rowStart_ = cells.size();
            rowCells_ = 1;
            rowValued_ = 1;
            if (text)
                out_.textCells.push_back(static_cast<std::uint32_t>(cells.size()));
            cells.push_back(cell);
            return;
        }
        ++rowValued_;
        // The place counted from the row's first stored column; it is negative when the cell
        // stands left of it.
        const int offset = cell_.column - firstColumn_;
        std::size_t at = 0;
        if (offset >= static_cast<int>(rowCells_)) {
            // Columns passed over become empty cells. With C stored and F next, the offset is 3:
            // the row grows to C, D and E, then F is added and rowCells_ is 4.
            cells.resize(rowStart_ + static_cast<std::size_t>(offset));
            at = cells.size();
            cells.push_back(cell);
            rowCells_ = static_cast<std::size_t>(offset) + 1;
        } else if (offset >= 0) {
            // The place exists already, as a gap or as the same cell given twice; the later cell
            // wins. A text put there earlier keeps its entry, and apply sees from the number in
            // the cell that it was replaced.
            at = rowStart_ + static_cast<std::size_t>(offset);
            cells[at] = cell;
        } else {
            // A cell left of the row's start makes room in front: with C stored and A next, two
            // cells are inserted and the row starts at column 1. Only this row moves, since it is
            // the tail of the cells.
            const auto shift = static_cast<std::size_t>(-offset);
            cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(rowStart_), shift, model::Cell{});
            // Places noted for texts of this row have moved with it and must follow, or apply
            // would look at the wrong cells. Those of earlier rows lie before rowStart_ and stay.
            for (std::uint32_t& place : out_.textCells)
                if (place >= rowStart_)
                    place += static_cast<std::uint32_t>(shift);
            firstColumn_ = cell_.column;
            rowCells_ += shift;
            at = rowStart_;
            cells[at] = cell;
        }
        if (text)
            out_.textCells.push_back(static_cast<std::uint32_t>(at));
    }

    // Records the open row and does nothing when there is none, so it can be called at a row's
    // end, at the next row's start and at the end of the source.
    void flushRow() {
        if (rowCells_ == 0)
            return;
        out_.rows.push_back({rowOfCells_, firstColumn_, static_cast<std::uint32_t>(rowCells_),
                             static_cast<std::uint32_t>(rowValued_)});
        rowCells_ = 0;
        rowValued_ = 0;
    }

    XmlPullScanner& scanner_;
    const std::string& sheetName_;
    const WorksheetReadContext& context_;
    bool shortcut_;  // plain cells read in one step
    RowRun& out_;

    // The number of the current <row>; rowOfCells_ is the row of the cells being gathered, which
    // follows their references and can differ.
    int row_ = 0;
    int lastColumn_ = 0;
    int rowOfCells_ = 0;
    int firstColumn_ = 1;
    // rowStart_ is an index into out_.cells, and rowCells_ counts gaps while rowValued_ does not.
    // rowCells_ being 0 means that no row is open.
    std::size_t rowStart_ = 0, rowCells_ = 0, rowValued_ = 0;
    // Set by setLocalText and consumed by addToRow, which alone knows where the cell ends up.
    bool textPending_ = false;

    CellReference cell_;
    bool inCell_ = false;
    std::uint32_t style_ = 0;
    ValueType type_ = ValueType::Number;
    bool hasValue_ = false;
    // Members rather than locals, so that their memory is reused from cell to cell.
    std::string value_, inlineText_, formula_, formulaRef_, formulaAttributes_;
    FormulaKind formulaKind_ = FormulaKind::None;
    int sharedIndex_ = -1;
    Collecting collecting_ = Collecting::None;
    bool inInline_ = false;
    int phoneticDepth_ = 0;  // inside <rPh> (a reading aid) or <mc:Choice> (its <mc:Fallback> is the text)
};

// Reads a part's bytes from memory.
class MemorySource final : public ByteSource {
  public:
    // The source keeps a view, so the bytes must stay alive and unchanged while it is read.
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t size) override {
        // At the end this is 0, which tells the reader that nothing is left.
        const std::size_t take = std::min(size, bytes_.size());
        std::memcpy(buffer, bytes_.data(), take);
        bytes_.remove_prefix(take);
        return take;
    }

  private:
    std::string_view bytes_;
};

// Bytes held already, then the rest of the source.
class ChainedSource final : public ByteSource {
  public:
    ChainedSource(std::string held, ByteSource& rest) : held_(std::move(held)), rest_(rest) {}
    std::size_t read(char* buffer, std::size_t size) override {
        // A read stops where the held bytes end, so it can return less than was asked for; the
        // next one goes on in the rest. With nothing held, the rest is read from the start.
        if (offset_ < held_.size()) {
            const std::size_t take = std::min(size, held_.size() - offset_);
            std::memcpy(buffer, held_.data() + offset_, take);
            offset_ += take;
            return take;
        }
        return rest_.read(buffer, size);
    }

  private:
    std::string held_;
    std::size_t offset_ = 0;
    ByteSource& rest_;
};

// Parses pieces of rows on worker threads; results are taken back in the order the pieces were given.
class PieceWorkers {
  public:
    struct Piece {
        std::string bytes;
        std::uint64_t offset = 0;  // of its first byte in the part
        RowRun run;
        bool done = false;
    };

    PieceWorkers(int threads, const std::string& partName, const std::string& sheetName,
                 const WorksheetReadContext& context, bool shortcut)
        : partName_(partName), sheetName_(sheetName), context_(context), shortcut_(shortcut) {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] { work(); });
    }
    // Ends the threads without waiting for pieces not yet begun; pieces being parsed are finished
    // first. Results still wanted must be taken before this, while after an exception the
    // remaining pieces are simply dropped.
    ~PieceWorkers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    PieceWorkers(const PieceWorkers&) = delete;
    PieceWorkers& operator=(const PieceWorkers&) = delete;

    // A piece to fill, made (or reused) on the calling thread.
    std::unique_ptr<Piece> emptyPiece() {
        // A reused piece still has its old bytes and run. The caller replaces the bytes, and give
        // clears the run.
        std::lock_guard lock(mutex_);
        if (spare_.empty())
            return std::make_unique<Piece>();
        std::unique_ptr<Piece> piece = std::move(spare_.back());
        spare_.pop_back();
        return piece;
    }
    void give(std::unique_ptr<Piece> piece) {
        // The run is prepared before the piece enters the queue, since from then on a worker may
        // be writing to it.
        piece->done = false;
        piece->run.clear();
        piece->run.reserveFor(piece->bytes.size());
        {
            std::lock_guard lock(mutex_);
            // The queue borrows the piece and inOrder_ owns it; the pointer stays good because
            // moving a unique_ptr does not move the piece.
            waiting_.push_back(piece.get());
            inOrder_.push_back(std::move(piece));
        }
        changed_.notify_all();
    }
    // Takes no lock, as the workers never touch inOrder_: only the loading thread, which also
    // calls this, changes it.
    std::size_t inFlight() const { return inOrder_.size(); }
    // Waits for the oldest piece given; nullptr when none is left.
    Piece* oldest() {
        std::unique_lock lock(mutex_);
        if (inOrder_.empty())
            return nullptr;
        // Waits for the front piece even when later ones are done already, which is how results
        // come back in file order.
        changed_.wait(lock, [&] { return inOrder_.front()->done; });
        return inOrder_.front().get();
    }
    // To be called after oldest has returned the piece and its run has been applied; before that a
    // worker may still be using it.
    void recycleOldest() {
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(inOrder_.front()));
        inOrder_.pop_front();
    }

  private:
    void work() {
        for (;;) {
            Piece* piece = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
                // Stopping is checked before the queue, so the threads end even with pieces
                // waiting.
                if (stopping_)
                    return;
                piece = waiting_.front();
                waiting_.pop_front();
            }
            try {
                // Parsing happens outside the lock, which is held just for taking a piece and
                // reporting it done. The piece's offset lets the scanner count positions from the
                // start of the part.
                MemorySource source(piece->bytes);
                XmlPullScanner scanner(source, partName_, piece->offset);
                RowParser(scanner, sheetName_, context_, shortcut_, piece->run).readRows([](RowRun&) {});
            } catch (...) {
                // An exception leaving a thread would end the program, so it is stored and thrown
                // again by apply on the loading thread, after the rows read before it.
                piece->run.failure = std::current_exception();
            }
            {
                std::lock_guard lock(mutex_);
                // Set under the lock so that the loading thread, once it sees done, also sees the
                // finished run.
                piece->done = true;
            }
            // Idle workers and the loading thread wait on the same condition, so waking just one
            // could wake the wrong one.
            changed_.notify_all();
        }
    }

    const std::string& partName_;
    const std::string& sheetName_;
    const WorksheetReadContext& context_;
    bool shortcut_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Pieces given and not yet taken back, oldest first; this is their owner while they are being
    // parsed.
    std::deque<std::unique_ptr<Piece>> inOrder_;
    std::deque<Piece*> waiting_;
    std::vector<std::unique_ptr<Piece>> spare_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

class WorksheetScan {
  public:
    WorksheetScan(ByteSource& source, const std::string& partName, model::Sheet& sheet,
                  const WorksheetReadContext& context, const WorksheetReadOptions& options)
        : source_(source), partName_(partName), sheet_(sheet), context_(context), options_(options) {}

    // With no <sheetData>, or an empty one, the first readOuter reads to the end and the rows are
    // skipped. readRowsInPieces reads the XML after the rows itself, because it goes on with
    // another scanner.
    void run() {
        XmlPullScanner scanner(source_, partName_);
        if (readOuter(scanner, true)) {
            if (options_.threads > 0) {
                readRowsInPieces(scanner);
            } else {
                readRowsInOneGo(scanner);
                readOuter(scanner, false);
            }
        }
        // Set when the last row is in the sheet, so that putting in cells cannot come after a
        // formula.
        for (auto& [row, column, formula] : formulas_)
            sheet_.setFormula(row, column, std::move(formula));
        // By now the masters and followers of all runs have been added, whichever piece they came
        // from.
        shared_.expandInto(sheet_);
        applyOuterXml(scanner.partName());
    }

  private:
    [[noreturn]] void failAt(const QString& what) const {
        throw PackageError(QStringLiteral("文件已损坏，工作表“%1”%2。").arg(utf8(sheet_.name()), what));
    }

    // Copies the tokens before <sheetData> (or after it) for pugixml. Returns true when <sheetData> opens.
    bool readOuter(XmlPullScanner& scanner, bool beforeRows) {
        for (;;) {
            const XmlPullScanner::Token& token = scanner.next();
            if (token.kind == Kind::End)
                return false;
            if (beforeRows && token.kind == Kind::StartTag && token.name == "sheetData") {
                // The start tag is not copied, and the row reading consumes the end tag, so the
                // outer XML stays balanced. A self-closing <sheetData/> is dropped and the copying
                // goes on.
                if (!token.selfClosing)
                    return true;
                continue;
            }
            if (beforeRows && token.kind == Kind::StartTag && token.name == "dimension")
                reserveFromDimension(scanner, token);
            outer_ += token.raw;
        }
    }

    void reserveFromDimension(const XmlPullScanner& scanner, const XmlPullScanner::Token& token) {
        scanner.forEachAttribute(token.attributes, [&](std::string_view name, std::string_view value) {
            CellReference first, last;
            // The dimension serves only as a hint for reserving rows; a range that cannot be read
            // or goes past the last row is ignored, not reported.
            if (name == "ref" && parseRangeReference(value, first, last) && last.row <= model::kMaxRows)
                sheet_.reserveRows(last.row);
        });
    }

    void readRowsInOneGo(XmlPullScanner& scanner) {
        RowRun run;
        // Full runs go into the sheet along the way, and the call below applies what is left in
        // the last one.
        if (!RowParser(scanner, sheet_.name(), context_, options_.plainCellShortcut, run)
                 .readRows([&](RowRun& full) { apply(full); }))
            scanner.fail("<sheetData> 没有结束");
        apply(run);
    }

    // The rows are cut into pieces at numbered row tags and parsed on worker threads while the part is
    // still being inflated; the pieces go into the sheet in file order. Text that could hide tags (comments,
    // CDATA) or rows written with a namespace prefix are read in one go from there on.
    void readRowsInPieces(XmlPullScanner& scanner) {
        const std::size_t pieceBytes = options_.pieceBytes;
        // pendingOffset is the place of pending's first byte in the part and must move with each
        // cut, or messages about later pieces would give wrong positions.
        std::uint64_t pendingOffset = scanner.position();
        // The scanner has read beyond the <sheetData> tag already; those bytes are the first rows
        // and would be missing from the source.
        std::string pending(scanner.takeReadAhead());
        std::string tail;  // after </sheetData>
        bool inOneGo = false, ended = false;
        {
            // The block makes the workers and the pieces go away before memory is given back
            // below.
            PieceWorkers workers(options_.threads, partName_, sheet_.name(), context_,
                                 options_.plainCellShortcut);
            // Enough pieces to keep every worker busy while the oldest is put into the sheet, and no more:
            // each holds its XML and its cells.
            const std::size_t mostInFlight = static_cast<std::size_t>(options_.threads) + 2;
            auto takeFinished = [&](bool all) {
                // With 6 threads the oldest pieces are applied until fewer than 8 are in flight,
                // then the next one is given. Taking all at the end leaves nothing behind when the
                // workers are destroyed.
                while (workers.inFlight() > 0 && (all || workers.inFlight() >= mostInFlight)) {
                    PieceWorkers::Piece* piece = workers.oldest();
                    apply(piece->run);
                    workers.recycleOldest();
                }
            };
            std::size_t checkedUpTo = 0;  // pending before this was looked at for markup and the end
            bool firstLooked = false;
            for (;;) {
                if (!firstLooked) {
                    const std::size_t first = pending.find_first_not_of(" \t\r\n");
                    // Twelve bytes are enough to recognize "<row" or the 11 characters of
                    // "</sheetData"; with fewer the decision waits for more bytes.
                    if (first != std::string::npos && pending.size() - first >= 12) {
                        firstLooked = true;
                        const std::string_view head = std::string_view(pending).substr(first);
                        if (!head.starts_with("<row") && !head.starts_with("</sheetData")) {
                            inOneGo = true;
                            break;
                        }
                    }
                }
                // Looks again at the last 11 bytes checked, because a closing tag may have been
                // cut by the end of the previous read: "</she" then and "etData>" now.
                const std::size_t from = checkedUpTo > 11 ? checkedUpTo - 11 : 0;
                const std::string_view fresh = std::string_view(pending).substr(from);
                if (holdsMarkup(fresh)) {
                    inOneGo = true;
                    break;
                }
                if (const std::size_t end = findText(fresh, "</sheetData"); end != std::string_view::npos) {
                    const std::size_t at = from + end;
                    // The tail is saved before pending is cut down to the rows, as it is needed
                    // for the XML after them.
                    tail.assign(pending, at, std::string::npos);
                    pending.resize(at);
                    ended = true;
                    break;
                }
                checkedUpTo = pending.size();
                if (pending.size() >= pieceBytes) {
                    // The cut must fall on a numbered row, because the piece that starts there is
                    // parsed without knowing the rows before it. With no such row beyond the
                    // start, reading goes on until one comes.
                    if (const std::size_t cut = lastNumberedRowStart(pending); cut > 0) {
                        // The piece takes the read bytes; the rest moves into the buffer of a piece done
                        // with.
                        std::unique_ptr<PieceWorkers::Piece> piece = workers.emptyPiece();
                        std::swap(piece->bytes, pending);
                        pending.assign(piece->bytes, cut, std::string::npos);
                        piece->bytes.resize(cut);
                        piece->offset = pendingOffset;
                        pendingOffset += cut;
                        // The bytes kept were checked already, so the mark moves along with them.
                        checkedUpTo -= cut;
                        takeFinished(false);
                        workers.give(std::move(piece));
                    }
                }
                // Read on: a piece's worth, or more when one row is longer than that.
                const std::size_t used = pending.size();
                // For a very long row the room grows by half of what is held, so the buffer is not
                // extended by the same small step again and again. With pieces of 1 MiB and 4 MiB
                // held, 2.25 MiB are read.
                const std::size_t room = std::max(pieceBytes, used / 2) + pieceBytes / 4;
                pending.resize(used + room);
                std::size_t got = 0;
                // A source may return less than asked for, so reading goes on until the room is
                // full or the source ends.
                while (got < room) {
                    const std::size_t read = source_.read(pending.data() + used + got, room - got);
                    if (read == 0)
                        break;
                    got += read;
                }
                pending.resize(used + got);
                if (got == 0) {
                    inOneGo = true;  // no </sheetData>: the plain reading reports it
                    break;
                }
            }
            // The rows before </sheetData> form the last piece, whatever their size. Afterwards
            // pendingOffset is the place of the closing tag, where the tail's scanner starts.
            if (ended && !pending.empty()) {
                std::unique_ptr<PieceWorkers::Piece> piece = workers.emptyPiece();
                std::swap(piece->bytes, pending);
                piece->offset = pendingOffset;
                pendingOffset += piece->bytes.size();
                pending.clear();
                takeFinished(false);
                workers.give(std::move(piece));
            }
            // The remaining pieces are applied before any rows are read in one go, which keeps the
            // file order.
            takeFinished(true);
        }
        // The pieces' buffers and what the workers' heaps kept go back to the system: the sheet stays.
        malloc_trim(0);
        if (inOneGo) {
            // The bytes not yet given to a worker come first, then what the source still holds.
            ChainedSource rest(std::move(pending), source_);
            XmlPullScanner restScanner(rest, partName_, pendingOffset);
            readRowsInOneGo(restScanner);
            readOuter(restScanner, false);
            return;
        }
        // tail starts with </sheetData...>: skip that tag, then the elements after the rows.
        ChainedSource rest(std::move(tail), source_);
        XmlPullScanner restScanner(rest, partName_, pendingOffset);
        restScanner.next();
        readOuter(restScanner, false);
    }

    // Puts a run's rows into the sheet, interning its texts in file order.
    void apply(RowRun& run) {
        // Texts are interned in the order the file gives them, those of replaced cells included,
        // so the string pool comes out the same with and without threads.
        for (std::size_t i = 0; i < run.textEnds.size(); ++i) {
            const std::uint32_t begin = i == 0 ? 0 : run.textEnds[i - 1];
            const std::string_view text(run.textBytes.data() + begin, run.textEnds[i] - begin);
            const std::uint32_t index = context_.strings.intern(text);
            model::Cell& cell = run.cells[run.textCells[i]];
            // The cell is changed only if it still holds this very text: a cell given twice may
            // now hold a number or a later text with another number.
            if (cell.reserved == RowRun::kLocalText && cell.stringIndex == i) {
                cell.reserved = 0;
                cell.stringIndex = index;
            }
        }
        for (const auto& [row, settings] : run.settings)
            sheet_.rowSettingsForWrite(row) = settings;
        std::size_t at = 0;
        for (const RowRun::Row& row : run.rows) {
            // The totals run over the whole sheet. Rows filled only in columns 1 and 16384 store
            // 16384 cells for 2 given ones, so the limit of 16 per given cell plus 16,777,216 is
            // passed at the 1027th such row.
            valuedCells_ += row.valued;
            storedCells_ += row.count;
            // Cells are stored from a row's first to its last used column; a file with a few cells far apart
            // in many rows would need far more memory than its content, so it is refused before that happens.
            if (storedCells_ > 16 * valuedCells_ + (std::uint64_t{1} << 24))
                failAt(QStringLiteral("的单元格分布过于稀疏（%1 个单元格分散在 %2 个位置），无法载入")
                           .arg(valuedCells_)
                           .arg(storedCells_));
            // Rows take their cells one after another, so at must advance by count, gaps included.
            sheet_.setRowCells(row.row, row.firstColumn, std::span(run.cells.data() + at, row.count));
            at += row.count;
        }
        for (RowRun::PendingFormula& formula : run.formulas)
            formulas_.push_back(std::move(formula));
        for (RowRun::SharedEvent& event : run.shared) {
            if (event.master)
                shared_.addMaster(event.sharedIndex, event.cell, std::move(event.text));
            else
                shared_.addFollower(event.sharedIndex, event.cell);
        }
        // Thrown last, so that a problem in the rows before the failure is reported first.
        if (run.failure)
            std::rethrow_exception(run.failure);
    }

    void applyOuterXml(const std::string& partName) {
        pugi::xml_document doc;
        parsePart(doc, outer_, partName);
        const pugi::xml_node root = rootElement(doc, "worksheet", partName);
        // The root's attributes are kept on the sheet, as they include the namespace declarations
        // that the preserved elements may rely on.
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
            // Other elements are kept as XML under the name the file gave them, prefix included,
            // and in file order.
            sheet_.preserved().push_back({std::string(child.name()), elementXml(child)});
        }
    }

    void readColumns(pugi::xml_node cols) {
        for (const pugi::xml_node col : cols.children()) {
            if (localNameOf(col) != "col")
                continue;
            model::ColumnSettings settings;
            // Clamped to one beyond the valid range on either side, so that a huge or missing
            // number fits an int and is still refused by the check below: a max of 99999999999
            // becomes kMaxColumns + 1.
            settings.first = static_cast<int>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("min").value()).value_or(0), 0, model::kMaxColumns + 1));
            settings.last = static_cast<int>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("max").value()).value_or(0), 0, model::kMaxColumns + 1));
            if (settings.first < 1 || settings.last < settings.first || settings.last > model::kMaxColumns)
                failAt(QStringLiteral("的列设置范围 %1-%2 无效")
                           .arg(QString::fromUtf8(col.attribute("min").value()),
                                QString::fromUtf8(col.attribute("max").value())));
            settings.width = parseNumber(col.attribute("width").value()).value_or(0);
            settings.customWidth = isTrueAttribute(col.attribute("customWidth").value());
            settings.hidden = isTrueAttribute(col.attribute("hidden").value());
            settings.outlineLevel = static_cast<std::uint8_t>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("outlineLevel").value()).value_or(0), 0, 7));
            settings.collapsed = isTrueAttribute(col.attribute("collapsed").value());
            settings.style = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                parseInteger(col.attribute("style").value()).value_or(0), 0, 0xFFFFFFFFLL));
            sheet_.columns().push_back(settings);
        }
    }

    ByteSource& source_;
    const std::string& partName_;
    model::Sheet& sheet_;
    const WorksheetReadContext& context_;
    const WorksheetReadOptions& options_;
    // The worksheet's XML without its rows, parsed in one piece at the end.
    std::string outer_;
    std::uint64_t valuedCells_ = 0, storedCells_ = 0;
    std::vector<RowRun::PendingFormula> formulas_;
    SharedFormulaExpander shared_;
};

}  // namespace

// Two fewer than the cores, at least 1 and at most 6: 4 cores give 2 and 16 give 6. An unknown
// core count is reported as 0 and gives 1.
int defaultRowParseThreads() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp(cores, 3u, 8u)) - 2;
}

void readWorksheet(PartStream& stream, model::Sheet& sheet, const WorksheetReadContext& context,
                   WorksheetReadOptions options) {
    const bool large = stream.compressedSize() >= PrefetchedPart::kWorthwhileCompressedBytes;
    // A negative count asks for a choice by size, 0 means reading on this thread, and a positive
    // count is kept even for a small part.
    if (options.threads < 0)
        options.threads = large ? defaultRowParseThreads() : 0;
    if (large) {
        // Declared before the scan because the scan reads from it by reference to the end.
        PrefetchedPart prefetched(stream);
        WorksheetScan(prefetched, stream.name(), sheet, context, options).run();
    } else {
        WorksheetScan(stream, stream.name(), sheet, context, options).run();
    }
}

}  // namespace embedded::ooxml
