#include "platform/spreadsheet/embedded/ooxml/worksheet/page_setup_xml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "platform/spreadsheet/embedded/ooxml/worksheet/preserved_element_edit.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"
#include "platform/spreadsheet/embedded/reference_shift.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::PageLayout;

constexpr double kPointsPerInch = 72;
// A break's max is the last column (for row breaks) or row (for column breaks) it runs across.
constexpr int kLastColumnIndex = model::kMaxColumns - 1;

constexpr std::array<std::string_view, 3> kSheetPrOrder = {"tabColor", "outlinePr", "pageSetUpPr"};
constexpr std::array<std::string_view, 6> kHeaderFooterOrder = {"oddHeader",  "oddFooter",   "evenHeader",
                                                                "evenFooter", "firstHeader", "firstFooter"};

std::optional<double> numberAttribute(pugi::xml_node node, const char* name) {
    if (!node)
        return std::nullopt;
    return ooxml::parseNumber(node.attribute(name).value());
}

int integerAttribute(pugi::xml_node node, const char* name, int absent) {
    const std::optional<std::int64_t> value = ooxml::parseInteger(node.attribute(name).value());
    return value ? static_cast<int>(*value) : absent;
}

bool flagAttribute(pugi::xml_node node, const char* name) {
    const std::string_view text = node.attribute(name).value();
    return text == "1" || text == "true";
}

void setNumber(pugi::xml_node node, const char* name, double value) {
    std::string text;
    ooxml::appendNumber(text, value);
    attributeFor(node, name).set_value(text.c_str());
}

void setFlag(pugi::xml_node node, const char* name, bool on) {
    if (on)
        attributeFor(node, name).set_value("1");
    else
        node.remove_attribute(name);
}

// Margins are kept in inches in the file and handed out in points; rounding keeps 0.7 inch at 50.4 points
// and back at 0.7 through any number of saves.
double inchesToPoints(double inches) {
    return std::round(inches * kPointsPerInch * 1e4) / 1e4;
}
double pointsToInches(double points) {
    return std::round(points / kPointsPerInch * 1e10) / 1e10;
}

QString childText(pugi::xml_node parent, std::string_view name) {
    return QString::fromUtf8(findChild(parent, name).child_value());
}

void setChildText(pugi::xml_node parent, std::string_view name, const QString& text) {
    if (text.isEmpty()) {
        parent.remove_child(findChild(parent, name));
        return;
    }
    childFor(parent, name, kHeaderFooterOrder).text().set(text.toUtf8().constData());
}

bool hasContent(pugi::xml_node node) {
    return node.first_attribute() || node.first_child();
}

std::string printed(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

}  // namespace

spreadsheet::PageLayout readPageLayout(const model::Sheet& sheet) {
    PageLayout layout;
    pugi::xml_document setupDocument;
    if (pugi::xml_node setup = readPreservedElement(sheet, "pageSetup", setupDocument)) {
        layout.paperSize = integerAttribute(setup, "paperSize", spreadsheet::paper::A4);
        if (std::string_view(setup.attribute("orientation").value()) == "landscape")
            layout.orientation = spreadsheet::PageOrientation::Landscape;
        layout.zoom = integerAttribute(setup, "scale", 100);
        layout.fitToPages = spreadsheet::FitToPages{integerAttribute(setup, "fitToWidth", 1),
                                                    integerAttribute(setup, "fitToHeight", 1)};
    }
    pugi::xml_document propertiesDocument;
    const pugi::xml_node properties = readPreservedElement(sheet, "sheetPr", propertiesDocument);
    if (!flagAttribute(findChild(properties, "pageSetUpPr"), "fitToPage"))
        layout.fitToPages.reset();
    else if (!layout.fitToPages)
        layout.fitToPages = spreadsheet::FitToPages{};

    pugi::xml_document marginsDocument;
    const pugi::xml_node margins = readPreservedElement(sheet, "pageMargins", marginsDocument);
    const auto readMargin = [&](const char* name, double& points) {
        if (const std::optional<double> inches = numberAttribute(margins, name))
            points = inchesToPoints(*inches);
    };
    readMargin("left", layout.margins.left);
    readMargin("right", layout.margins.right);
    readMargin("top", layout.margins.top);
    readMargin("bottom", layout.margins.bottom);
    readMargin("header", layout.margins.header);
    readMargin("footer", layout.margins.footer);

    pugi::xml_document optionsDocument;
    if (pugi::xml_node options = readPreservedElement(sheet, "printOptions", optionsDocument)) {
        layout.centerHorizontally = flagAttribute(options, "horizontalCentered");
        layout.centerVertically = flagAttribute(options, "verticalCentered");
    }
    pugi::xml_document headerDocument;
    if (pugi::xml_node headerFooter = readPreservedElement(sheet, "headerFooter", headerDocument)) {
        layout.header = splitHeaderFooter(childText(headerFooter, "oddHeader"));
        layout.footer = splitHeaderFooter(childText(headerFooter, "oddFooter"));
    }
    return layout;
}

void writePageLayout(model::Sheet& sheet, const spreadsheet::PageLayout& layout) {
    editPreservedElement(sheet, "pageSetup", "<pageSetup/>", [&](pugi::xml_node setup) {
        if (layout.paperSize != 0)
            attributeFor(setup, "paperSize").set_value(layout.paperSize);
        attributeFor(setup, "scale").set_value(layout.zoom);
        if (layout.fitToPages) {
            attributeFor(setup, "fitToWidth").set_value(layout.fitToPages->wide);
            attributeFor(setup, "fitToHeight").set_value(layout.fitToPages->tall);
        }
        const bool landscape = layout.orientation == spreadsheet::PageOrientation::Landscape;
        attributeFor(setup, "orientation").set_value(landscape ? "landscape" : "portrait");
        return true;
    });
    const bool hasProperties = findPreservedElement(sheet, "sheetPr") != nullptr;
    if (layout.fitToPages || hasProperties) {
        editPreservedElement(sheet, "sheetPr", "<sheetPr/>", [&](pugi::xml_node properties) {
            pugi::xml_node pageProperties = findChild(properties, "pageSetUpPr");
            if (layout.fitToPages)
                pageProperties = childFor(properties, "pageSetUpPr", kSheetPrOrder);
            setFlag(pageProperties, "fitToPage", layout.fitToPages.has_value());
            if (pageProperties && !hasContent(pageProperties))
                properties.remove_child(pageProperties);
            return true;
        });
    }
    editPreservedElement(sheet, "pageMargins", "<pageMargins/>", [&](pugi::xml_node margins) {
        setNumber(margins, "left", pointsToInches(layout.margins.left));
        setNumber(margins, "right", pointsToInches(layout.margins.right));
        setNumber(margins, "top", pointsToInches(layout.margins.top));
        setNumber(margins, "bottom", pointsToInches(layout.margins.bottom));
        setNumber(margins, "header", pointsToInches(layout.margins.header));
        setNumber(margins, "footer", pointsToInches(layout.margins.footer));
        return true;
    });
    editPreservedElement(sheet, "printOptions", "<printOptions/>", [&](pugi::xml_node options) {
        setFlag(options, "horizontalCentered", layout.centerHorizontally);
        setFlag(options, "verticalCentered", layout.centerVertically);
        return hasContent(options);
    });
    editPreservedElement(sheet, "headerFooter", "<headerFooter/>", [&](pugi::xml_node headerFooter) {
        setChildText(headerFooter, "oddHeader", joinHeaderFooter(layout.header));
        setChildText(headerFooter, "oddFooter", joinHeaderFooter(layout.footer));
        return hasContent(headerFooter);
    });
}

std::vector<int> readManualRowBreaks(const model::Sheet& sheet) {
    std::vector<int> rows;
    pugi::xml_document document;
    const pugi::xml_node breaks = readPreservedElement(sheet, "rowBreaks", document);
    for (pugi::xml_node item : breaks.children()) {
        if (ooxml::localName(item.name()) != "brk" || !flagAttribute(item, "man"))
            continue;
        // The id is the 0-based row above which the break stands, that is the 1-based row before it.
        const int row = integerAttribute(item, "id", 0) + 1;
        if (row > 1 && row <= model::kMaxRows)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void writeManualRowBreaks(model::Sheet& sheet, const std::vector<int>& rows) {
    if (rows.empty()) {
        removePreservedElement(sheet, "rowBreaks");
        return;
    }
    editPreservedElement(sheet, "rowBreaks", "<rowBreaks/>", [&](pugi::xml_node breaks) {
        while (pugi::xml_node child = breaks.first_child())
            breaks.remove_child(child);
        for (const int row : rows) {
            pugi::xml_node item = breaks.append_child("brk");
            item.append_attribute("id").set_value(row - 1);
            item.append_attribute("max").set_value(kLastColumnIndex);
            item.append_attribute("man").set_value("1");
        }
        attributeFor(breaks, "count").set_value(rows.size());
        attributeFor(breaks, "manualBreakCount").set_value(rows.size());
        return true;
    });
}

std::string shiftPageBreaks(const model::PreservedElement& element, const StructureShift& shift,
                            const QString& sheetName) {
    const bool rowBreaks = ooxml::localName(element.name) == "rowBreaks";
    if ((shift.axis == ShiftAxis::Rows) != rowBreaks)
        return element.xml;
    pugi::xml_document document;
    if (!document.load_buffer(element.xml.data(), element.xml.size()) || !document.document_element())
        throw spreadsheet::SpreadsheetError(QStringLiteral("提示：工作表“%1”的 %2 已损坏，无法读取。")
                                                .arg(sheetName, QString::fromStdString(element.name)));
    pugi::xml_node breaks = document.document_element();
    int kept = 0;
    int manual = 0;
    for (pugi::xml_node item = breaks.first_child(); item;) {
        pugi::xml_node next = item.next_sibling();
        if (ooxml::localName(item.name()) == "brk") {
            const int place = integerAttribute(item, "id", 0) + 1;
            if (const std::optional<Span> moved = shiftSpan({place, place}, shift)) {
                item.attribute("id").set_value(moved->first - 1);
                ++kept;
                manual += flagAttribute(item, "man") ? 1 : 0;
            } else {
                breaks.remove_child(item);
            }
        }
        item = next;
    }
    if (kept == 0)
        return {};
    if (pugi::xml_attribute count = breaks.attribute("count"))
        count.set_value(kept);
    if (pugi::xml_attribute count = breaks.attribute("manualBreakCount"))
        count.set_value(manual);
    return printed(breaks);
}

spreadsheet::HeaderFooterText splitHeaderFooter(const QString& codes) {
    spreadsheet::HeaderFooterText text;
    // Text before the first section code stands in the centre, as the spreadsheet shows it.
    QString* section = &text.center;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QChar ch = codes[i];
        if (ch == QLatin1Char('&') && i + 1 < codes.size()) {
            const QChar code = codes[i + 1];
            QString* next = code == QLatin1Char('L')   ? &text.left
                            : code == QLatin1Char('C') ? &text.center
                            : code == QLatin1Char('R') ? &text.right
                                                       : nullptr;
            if (next) {
                section = next;
                ++i;
                continue;
            }
            // Any other code ("&P", "&&", "&\"宋体,常规\"") belongs to the section's text as written.
            section->append(ch);
            section->append(code);
            ++i;
            continue;
        }
        section->append(ch);
    }
    return text;
}

QString joinHeaderFooter(const spreadsheet::HeaderFooterText& text) {
    QString codes;
    if (!text.left.isEmpty())
        codes += QStringLiteral("&L") + text.left;
    if (!text.center.isEmpty())
        codes += QStringLiteral("&C") + text.center;
    if (!text.right.isEmpty())
        codes += QStringLiteral("&R") + text.right;
    return codes;
}

}  // namespace embedded
