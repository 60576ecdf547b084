#include "platform/spreadsheet/embedded/ooxml/worksheet_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <future>
#include <thread>

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/ooxml/cell_reference.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {
namespace {

constexpr std::array<std::string_view, 39> kWorksheetOrder = {"sheetPr",
                                                              "dimension",
                                                              "sheetViews",
                                                              "sheetFormatPr",
                                                              "cols",
                                                              "sheetData",
                                                              "sheetCalcPr",
                                                              "sheetProtection",
                                                              "protectedRanges",
                                                              "scenarios",
                                                              "autoFilter",
                                                              "sortState",
                                                              "dataConsolidate",
                                                              "customSheetViews",
                                                              "mergeCells",
                                                              "phoneticPr",
                                                              "conditionalFormatting",
                                                              "dataValidations",
                                                              "hyperlinks",
                                                              "printOptions",
                                                              "pageMargins",
                                                              "pageSetup",
                                                              "headerFooter",
                                                              "rowBreaks",
                                                              "colBreaks",
                                                              "customProperties",
                                                              "cellWatches",
                                                              "ignoredErrors",
                                                              "smartTags",
                                                              "drawing",
                                                              "legacyDrawing",
                                                              "legacyDrawingHF",
                                                              "drawingHF",
                                                              "picture",
                                                              "oleObjects",
                                                              "controls",
                                                              "webPublishItems",
                                                              "tableParts",
                                                              "extLst"};
constexpr std::span<const std::string_view> kOrder(kWorksheetOrder);

std::string errorText(std::uint8_t error) {
    const auto known = error <= static_cast<std::uint8_t>(spreadsheet::CellError::GettingData)
                           ? static_cast<spreadsheet::CellError>(error)
                           : spreadsheet::CellError::Value;
    return spreadsheet::errorText(known).toStdString();
}

// Appends a string literal without measuring it at run time.
template <std::size_t N>
void appendLiteral(std::string& out, const char (&text)[N]) {
    out.append(text, N - 1);
}

// Rows are produced in runs of about this many bytes, several runs at once on their own threads, so that the
// deflate workers are fed faster than one thread writes XML.
constexpr std::size_t kRunBytes = std::size_t{1} << 19;
constexpr int kFirstRunRows = 1024;
constexpr int kMaxRunRows = 1 << 16;

unsigned machineThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

void appendFlagAttribute(std::string& out, const char* name, bool on) {
    if (!on)
        return;
    out += ' ';
    out += name;
    out += "=\"1\"";
}

void appendNumberAttribute(std::string& out, const char* name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, value);
    out += '"';
}

std::string withTabSelection(const std::string& sheetViews, bool active) {
    return withAttributeSet(sheetViews, "sheetView", "tabSelected",
                            active ? std::optional<std::string>("1") : std::nullopt);
}

class WorksheetProducer final : public ChunkProducer {
  public:
    WorksheetProducer(const model::Sheet& sheet, const SharedStringTable& table, bool active,
                      unsigned threads)
        : sheet_(sheet),
          table_(table),
          active_(active),
          threads_(threads == 0 ? machineThreads() : threads) {}

    bool produce(std::string& out) override {
        switch (phase_) {
            case Phase::Head:
                appendHead(out);
                phase_ = Phase::Rows;
                return true;
            case Phase::Rows:
                appendNextRun(out);
                if (running_.empty() && nextRow_ > sheet_.rowCount())
                    phase_ = Phase::Tail;
                return true;
            case Phase::Tail:
                appendTail(out);
                phase_ = Phase::Done;
                return true;
            case Phase::Done:
                break;
        }
        return false;
    }

  private:
    enum class Phase { Head, Rows, Tail, Done };

    void appendHead(std::string& out) {
        // Carried elements, with the selected tab following the workbook's active sheet.
        elements_ = sheet_.preserved();
        for (model::PreservedElement& element : elements_)
            if (localName(element.name) == "sheetViews")
                element.xml = withTabSelection(element.xml, active_);
        ranked_ = rankElements(elements_, kOrder);
        nextElement_ = 0;

        appendXmlDeclaration(out);
        appendRootStart(out, "worksheet", sheet_.packageInfo().rootAttributes);
        appendElementsBelow(out, ranked_, nextElement_, rankOf("dimension", kOrder));
        const model::UsedRange used = sheet_.usedRange();
        out += "<dimension ref=\"";
        if (used.isEmpty()) {
            out += "A1";
        } else {
            appendCellReference(out, used.firstRow, used.firstColumn);
            if (used.firstRow != used.lastRow || used.firstColumn != used.lastColumn) {
                out += ':';
                appendCellReference(out, used.lastRow, used.lastColumn);
            }
        }
        out += "\"/>";
        appendElementsBelow(out, ranked_, nextElement_, rankOf("cols", kOrder));
        appendColumns(out);
        appendElementsBelow(out, ranked_, nextElement_, rankOf("sheetData", kOrder));
        out += "<sheetData>";
    }

    void appendColumns(std::string& out) const {
        if (sheet_.columns().empty())
            return;
        std::vector<model::ColumnSettings> columns = sheet_.columns();
        std::stable_sort(
            columns.begin(), columns.end(),
            [](const model::ColumnSettings& a, const model::ColumnSettings& b) { return a.first < b.first; });
        out += "<cols>";
        for (const model::ColumnSettings& column : columns) {
            out += "<col min=\"";
            appendInteger(out, column.first);
            out += "\" max=\"";
            appendInteger(out, column.last);
            out += '"';
            if (column.width != 0 || column.customWidth)
                appendNumberAttribute(out, "width", column.width);
            if (column.style != 0) {
                out += " style=\"";
                appendInteger(out, column.style);
                out += '"';
            }
            appendFlagAttribute(out, "hidden", column.hidden);
            appendFlagAttribute(out, "customWidth", column.customWidth);
            if (column.outlineLevel != 0) {
                out += " outlineLevel=\"";
                appendInteger(out, column.outlineLevel);
                out += '"';
            }
            appendFlagAttribute(out, "collapsed", column.collapsed);
            out += "/>";
        }
        out += "</cols>";
    }

    // Keeps up to threads_ runs of rows in work, each on its own thread, and appends the oldest when it is
    // done: the runs' texts join in row order. One thread writes the rows itself.
    void appendNextRun(std::string& out) {
        const int lastRow = sheet_.rowCount();
        if (threads_ == 1) {
            if (nextRow_ <= lastRow)
                appendRows(out, nextRun(lastRow));
            return;
        }
        while (running_.size() < threads_ && nextRow_ <= lastRow) {
            const std::pair<int, int> run = nextRun(lastRow);
            // The buffers are made here and used again, so that the runs' threads allocate nothing: memory
            // a short-lived thread allocates stays with its own heap arena after the thread ends.
            std::string buffer;
            if (!spareBuffers_.empty()) {
                buffer = std::move(spareBuffers_.back());
                spareBuffers_.pop_back();
            }
            buffer.reserve(2 * kRunBytes);
            running_.push_back({std::async(std::launch::async,
                                           [this, run, text = std::move(buffer)]() mutable {
                                               appendRows(text, run);
                                               return std::move(text);
                                           }),
                                run.second - run.first + 1});
        }
        if (running_.empty())
            return;
        std::string text = running_.front().text.get();
        const int rows = running_.front().rows;
        running_.pop_front();
        out += text;
        // Sizes the runs still to start by what these rows took.
        const double bytesPerRow = std::max(1.0, static_cast<double>(text.size()) / rows);
        runRows_ = std::clamp(static_cast<int>(static_cast<double>(kRunBytes) / bytesPerRow), 1, kMaxRunRows);
        text.clear();
        spareBuffers_.push_back(std::move(text));
    }

    std::pair<int, int> nextRun(int lastRow) {
        const int first = nextRow_;
        const int last = std::min(lastRow, first + runRows_ - 1);
        nextRow_ = last + 1;
        return {first, last};
    }

    void appendRows(std::string& out, std::pair<int, int> run) const {
        for (int row = run.first; row <= run.second; ++row)
            appendRow(out, row);
    }

    void appendRowStart(std::string& out, int row, const model::RowSettings& settings) const {
        out += "<row r=\"";
        appendInteger(out, row);
        out += '"';
        if (settings.hasStyle || settings.style != 0) {
            out += " s=\"";
            appendInteger(out, settings.style);
            out += '"';
            appendFlagAttribute(out, "customFormat", settings.hasStyle);
        }
        if (settings.height != 0)
            appendNumberAttribute(out, "ht", settings.height);
        appendFlagAttribute(out, "customHeight", settings.customHeight);
        appendFlagAttribute(out, "hidden", settings.hidden);
        if (settings.outlineLevel != 0) {
            out += " outlineLevel=\"";
            appendInteger(out, settings.outlineLevel);
            out += '"';
        }
        appendFlagAttribute(out, "collapsed", settings.collapsed);
        out += '>';
    }

    void appendRow(std::string& out, int row) const {
        const model::RowSettings& settings = sheet_.rowSettings(row);
        bool started = false;
        if (!settings.isDefault() || settings.style != 0) {
            appendRowStart(out, row, settings);
            started = true;
        }
        char digits[12];
        const std::string_view rowDigits(
            digits,
            static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, row).ptr - digits));
        sheet_.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            if (cell.isBlank() && cell.style == 0)
                return;
            if (!started) {
                appendRowStart(out, row, settings);
                started = true;
            }
            appendCell(out, row, rowDigits, column, cell);
        });
        if (started)
            appendLiteral(out, "</row>");
    }

    void appendCell(std::string& out, int row, std::string_view rowDigits, int column,
                    const model::Cell& cell) const {
        appendLiteral(out, "<c r=\"");
        appendColumnLetters(out, column);
        out.append(rowDigits);
        out += '"';
        if (cell.style != 0) {
            appendLiteral(out, " s=\"");
            appendInteger(out, cell.style);
            out += '"';
        }
        switch (cell.kind) {
            case model::CellKind::String:
                if (cell.hasFormula)
                    appendLiteral(out, " t=\"str\"");
                else
                    appendLiteral(out, " t=\"s\"");
                break;
            case model::CellKind::Boolean:
                appendLiteral(out, " t=\"b\"");
                break;
            case model::CellKind::Error:
                appendLiteral(out, " t=\"e\"");
                break;
            case model::CellKind::Number:
            case model::CellKind::Empty:
                break;
        }
        const model::Formula* formula = cell.hasFormula ? sheet_.formula(row, column) : nullptr;
        if (!formula && cell.kind == model::CellKind::Empty) {
            out += "/>";
            return;
        }
        out += '>';
        if (formula && !formula->dataTable.empty()) {
            out += "<f";
            out += formula->dataTable;
            out += "/>";
        } else if (formula) {
            if (formula->arrayRange.empty()) {
                out += "<f>";
            } else {
                out += "<f t=\"array\" ref=\"";
                appendEscapedAttribute(out, formula->arrayRange);
                out += "\">";
            }
            appendEscapedText(out, formula->text);
            out += "</f>";
        }
        switch (cell.kind) {
            case model::CellKind::Number:
                appendLiteral(out, "<v>");
                appendNumber(out, cell.number);
                appendLiteral(out, "</v>");
                break;
            case model::CellKind::String:
                appendLiteral(out, "<v>");
                if (cell.hasFormula)
                    appendEscapedText(out, stringsPool().at(cell.stringIndex));
                else
                    appendInteger(out, table_.fileIndexOfPoolIndex[cell.stringIndex]);
                appendLiteral(out, "</v>");
                break;
            case model::CellKind::Boolean:
                out += cell.boolean ? "<v>1</v>" : "<v>0</v>";
                break;
            case model::CellKind::Error:
                out += "<v>";
                out += errorText(cell.error);
                out += "</v>";
                break;
            case model::CellKind::Empty:
                break;
        }
        appendLiteral(out, "</c>");
    }

    const model::StringPool& stringsPool() const { return *table_.pool; }

    void appendTail(std::string& out) {
        out += "</sheetData>";
        appendElementsBelow(out, ranked_, nextElement_, static_cast<int>(kOrder.size()) + 1);
        out += "</worksheet>";
    }

    const model::Sheet& sheet_;
    const SharedStringTable& table_;
    const bool active_;
    const unsigned threads_;
    Phase phase_ = Phase::Head;
    int nextRow_ = 1;
    int runRows_ = kFirstRunRows;
    std::vector<model::PreservedElement> elements_;
    std::vector<RankedElement> ranked_;
    std::size_t nextElement_ = 0;
    struct Run {
        std::future<std::string> text;
        int rows;
    };
    std::vector<std::string> spareBuffers_;
    // Last, so that it is destroyed first: waiting for runs still in work that read the members above.
    std::deque<Run> running_;
};

}  // namespace

std::vector<ElementChange> tabSelectionChanges(const model::Sheet& sheet, bool active) {
    std::vector<ElementChange> changes;
    for (const model::PreservedElement& element : sheet.preserved()) {
        if (localName(element.name) != "sheetViews")
            continue;
        std::string selected = withTabSelection(element.xml, active);
        if (selected != element.xml)
            changes.push_back({element.xml, std::move(selected)});
    }
    return changes;
}

std::unique_ptr<ChunkProducer> worksheetProducer(const model::Sheet& sheet, const SharedStringTable& table,
                                                 bool active, unsigned threads) {
    return std::make_unique<WorksheetProducer>(sheet, table, active, threads);
}

}  // namespace embedded::ooxml
