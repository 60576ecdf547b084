// Reads arbitrary bytes as a package and, when they make a workbook, saves it: every written XML part must be
// well-formed to a strict parser (expat), every shared-string number a cell holds must resolve, and the
// saved file must read back as the same workbook.
#include <expat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace {

using embedded::model::Cell;
using embedded::model::CellKind;
using embedded::model::Workbook;

[[noreturn]] void failure(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "package_save: %s %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    __builtin_trap();
}

struct SharedStringCheck {
    bool inSharedStringCell = false;
    bool inValue = false;
    std::string value;
    std::uint64_t largestIndex = 0;
    bool anyIndex = false;
    std::uint64_t tableSize = 0;
    bool inTable = false;
};

std::string_view localName(const XML_Char* name) {
    std::string_view text(name);
    const auto colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& check = *static_cast<SharedStringCheck*>(data);
    const std::string_view local = localName(name);
    if (local == "c") {
        check.inSharedStringCell = false;
        for (int i = 0; attributes[i]; i += 2)
            if (std::string_view(attributes[i]) == "t" && std::string_view(attributes[i + 1]) == "s")
                check.inSharedStringCell = true;
    } else if (local == "v" && check.inSharedStringCell) {
        check.inValue = true;
        check.value.clear();
    } else if (local == "sst") {
        check.inTable = true;
    } else if (local == "si" && check.inTable) {
        ++check.tableSize;
    }
}

void XMLCALL endElement(void* data, const XML_Char* name) {
    auto& check = *static_cast<SharedStringCheck*>(data);
    const std::string_view local = localName(name);
    if (local == "v" && check.inValue) {
        check.inValue = false;
        const std::uint64_t index = std::stoull(check.value.empty() ? std::string("0") : check.value);
        check.largestIndex = std::max(check.largestIndex, index);
        check.anyIndex = true;
    } else if (local == "c") {
        check.inSharedStringCell = false;
    }
}

void XMLCALL characters(void* data, const XML_Char* text, int length) {
    auto& check = *static_cast<SharedStringCheck*>(data);
    if (check.inValue)
        check.value.append(text, static_cast<std::size_t>(length));
}

void parseStrictly(const std::string& name, const std::string& bytes, SharedStringCheck& check) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, ':');
    XML_SetUserData(parser, &check);
    XML_SetElementHandler(parser, startElement, endElement);
    XML_SetCharacterDataHandler(parser, characters);
    const bool ok =
        XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    const std::string error = ok ? std::string() : XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    if (!ok)
        failure("ill-formed part", name + ": " + error);
}

bool isXmlPart(const std::string& name) {
    return name.ends_with(".xml") || name.ends_with(".rels") || name.ends_with(".vml");
}

bool sameCell(const Workbook& a, const Cell& x, const Workbook& b, const Cell& y) {
    if (x.kind != y.kind || x.style != y.style || x.hasFormula != y.hasFormula)
        return false;
    switch (x.kind) {
        case CellKind::Empty:
            return true;
        case CellKind::Number:
            return x.number == y.number || (x.number != x.number && y.number != y.number);
        case CellKind::String:
            return a.strings().at(x.stringIndex) == b.strings().at(y.stringIndex);
        case CellKind::Boolean:
            return x.boolean == y.boolean;
        case CellKind::Error:
            return x.error == y.error;
    }
    return false;
}

void compare(const Workbook& saved, const Workbook& again) {
    if (saved.sheets().size() != again.sheets().size())
        failure("sheet count differs after a save");
    for (std::size_t s = 0; s < saved.sheets().size(); ++s) {
        const auto& sheet = *saved.sheets()[s];
        const auto& other = *again.sheets()[s];
        if (sheet.name() != other.name())
            failure("sheet name differs", sheet.name());
        for (int row = 1; row <= sheet.rowCount(); ++row) {
            sheet.forEachCellInRow(row, [&](int column, const Cell& cell) {
                const Cell* read = other.cell(row, column);
                if (cell.kind == CellKind::Empty && !cell.hasFormula &&
                    (!read || read->kind == CellKind::Empty))
                    return;
                if (!read || !sameCell(saved, cell, again, *read))
                    failure("cell differs after a save", sheet.name());
                const auto* formula = sheet.formula(row, column);
                const auto* readFormula = other.formula(row, column);
                if ((formula == nullptr) != (readFormula == nullptr) ||
                    (formula && formula->text != readFormula->text))
                    failure("formula differs after a save", sheet.name());
            });
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    embedded::ooxml::InflateLimits limits;
    limits.partBytes = std::uint64_t{64} << 20;
    limits.packageBytes = std::uint64_t{128} << 20;
    limits.ratioFloorBytes = std::uint64_t{1} << 20;
    QString error;
    const auto workbook =
        embedded::ooxml::loadWorkbookFromBytes(bytes, QStringLiteral("fuzz.xlsx"), &error, limits);
    if (!workbook)
        return 0;
    static const QString path = QStringLiteral("/tmp/lanhe-package-save-fuzz-%1.xlsm").arg(::getpid());
    if (!embedded::ooxml::saveWorkbook(*workbook, path, embedded::ooxml::FileFormat::Xlsm, &error)) {
        if (error.isEmpty())
            failure("a failed save must say why");
        return 0;
    }
    {
        const auto zip = embedded::ooxml::ZipReader::openFile(path);
        SharedStringCheck check;
        for (const std::string& name : zip->partNames()) {
            if (!isXmlPart(name))
                continue;
            // A part carried through unchanged is the input's own; what the writer made must be sound.
            std::string written = zip->readPart(name);
            const auto carried = workbook->carriedParts().find(name);
            if (carried != workbook->carriedParts().end() && carried->second == written)
                continue;
            parseStrictly(name, written, check);
        }
        if (check.anyIndex && check.largestIndex >= check.tableSize)
            failure("a shared-string number points past the table");
    }
    const auto again = embedded::ooxml::loadWorkbook(path, &error);
    if (!again)
        failure("the saved file does not read back", error.toStdString());
    compare(*workbook, *again);
    std::remove(QFile::encodeName(path).constData());
    return 0;
}
