#include "platform/spreadsheet/embedded/ooxml/shared_strings.h"

#include <algorithm>

#include "platform/spreadsheet/embedded/ooxml/package_names.h"
#include "platform/spreadsheet/embedded/ooxml/xml_document.h"
#include "platform/spreadsheet/embedded/ooxml/xml_pull_scanner.h"
#include "platform/spreadsheet/embedded/ooxml/xml_text.h"

namespace embedded::ooxml {

std::uint32_t readSharedStrings(PartStream& stream, model::StringPool& pool) {
    XmlPullScanner scanner(stream, stream.name());
    using Kind = XmlPullScanner::Kind;
    std::string text;
    std::uint32_t count = 0;
    bool inItem = false, inText = false;
    // <rPh> holds a reading aid, not part of the text; of markup that other programs may not know
    // (<mc:AlternateContent>), the <mc:Fallback> is the text, never a <mc:Choice> beside it.
    int phoneticDepth = 0;
    for (;;) {
        const XmlPullScanner::Token& token = scanner.next();
        if (token.kind == Kind::End)
            break;
        if (token.kind == Kind::StartTag) {
            if (token.name == "si") {
                if (token.selfClosing) {
                    pool.append({});
                    ++count;
                    continue;
                }
                inItem = true;
                text.clear();
            } else if (token.name == "rPh" || token.name == "Choice") {
                if (!token.selfClosing)
                    ++phoneticDepth;
            } else if (token.name == "t" && inItem && phoneticDepth == 0) {
                inText = !token.selfClosing;
            }
        } else if (token.kind == Kind::EndTag) {
            if (token.name == "si" && inItem) {
                decodeControlEscapes(text);
                pool.append(text);
                ++count;
                inItem = false;
            } else if ((token.name == "rPh" || token.name == "Choice") && phoneticDepth > 0) {
                --phoneticDepth;
            } else if (token.name == "t") {
                inText = false;
            }
        } else if (token.kind == Kind::Text && inText) {
            if (token.cdata)
                appendWithLineEndsNormalized(text, token.cdataText);
            else if (!appendDecodedXml(text, token.raw))
                scanner.fail("无效的字符引用");
        }
    }
    return count;
}

SharedStringTable collectSharedStrings(const model::Workbook& workbook, bool keepFileTable,
                                       const std::vector<bool>& skipSheets) {
    SharedStringTable table;
    table.pool = &workbook.strings();
    table.fileIndexOfPoolIndex.assign(workbook.strings().size(), SharedStringTable::kUnused);
    if (keepFileTable) {
        const model::WorkbookPackageInfo& info = workbook.packageInfo();
        const std::uint64_t end = std::min<std::uint64_t>(
            std::uint64_t{info.sharedStringsFirst} + info.sharedStringsCount, workbook.strings().size());
        for (std::uint64_t poolIndex = info.sharedStringsFirst; poolIndex < end; ++poolIndex) {
            table.fileIndexOfPoolIndex[poolIndex] = static_cast<std::uint32_t>(table.poolIndexes.size());
            table.poolIndexes.push_back(static_cast<std::uint32_t>(poolIndex));
        }
    }
    for (std::size_t index = 0; index < workbook.sheets().size(); ++index) {
        const model::Sheet* sheet = workbook.sheets()[index].get();
        if (index < skipSheets.size() && skipSheets[index]) {
            table.referencesCounted = false;
            continue;
        }
        for (int row = 1; row <= sheet->rowCount(); ++row) {
            sheet->forEachCellInRow(row, [&](int, const model::Cell& cell) {
                // A formula's text result is written with the formula, not in the table.
                if (cell.kind != model::CellKind::String || cell.hasFormula)
                    return;
                std::uint32_t& fileIndex = table.fileIndexOfPoolIndex[cell.stringIndex];
                if (fileIndex == SharedStringTable::kUnused) {
                    fileIndex = static_cast<std::uint32_t>(table.poolIndexes.size());
                    table.poolIndexes.push_back(cell.stringIndex);
                }
                ++table.references;
            });
        }
    }
    return table;
}

std::string writeSharedStrings(const SharedStringTable& table) {
    std::string out;
    appendXmlDeclaration(out);
    out += "<sst xmlns=\"";
    out += names::kMainNamespace;
    out += '"';
    // The count is optional; a wrong one is worse than none.
    if (table.referencesCounted) {
        out += " count=\"";
        appendInteger(out, static_cast<std::int64_t>(table.references));
        out += '"';
    }
    out += " uniqueCount=\"";
    appendInteger(out, static_cast<std::int64_t>(table.poolIndexes.size()));
    out += "\">";
    for (const std::uint32_t poolIndex : table.poolIndexes) {
        const std::string_view text = table.pool->at(poolIndex);
        out += needsSpacePreserve(text) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        appendEscapedText(out, text);
        out += "</t></si>";
    }
    out += "</sst>";
    return out;
}

}  // namespace embedded::ooxml
