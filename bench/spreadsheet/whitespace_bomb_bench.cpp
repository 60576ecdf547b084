// Opening a "whitespace bomb": a workbook whose sheet part is a few megabytes deflated and 2 GB of white
// space inflated, mixed so that its ratio stays under the ratio check. The program refuses it while it
// inflates the first megabytes; the time and the peak memory of the process (in MB) show how soon.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace {

constexpr std::uint64_t kBlankBytes = std::uint64_t{2000} << 20;

// The sheet part, made piece by piece as libzip deflates it: a row, then white space to the end.
struct BlankSheet {
    std::string head =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\"/>";
    std::string tail = "</sheetData></worksheet>";
    std::string piece = std::string(std::size_t{1} << 20, ' ');
    std::uint64_t offset = 0;
    std::uint64_t total() const { return head.size() + kBlankBytes + tail.size(); }

    BlankSheet() {
        std::uint32_t state = 7;
        for (std::size_t i = 0; i < piece.size(); i += 61) {
            state = state * 1103515245u + 12345u;
            piece[i] = "\t\n\r "[state >> 30];
        }
    }

    std::size_t read(char* out, std::size_t length) {
        std::size_t written = 0;
        while (written < length && offset < total()) {
            std::string_view from;
            std::uint64_t at = offset;
            if (at < head.size()) {
                from = std::string_view(head).substr(at);
            } else if ((at -= head.size()) < kBlankBytes) {
                from = std::string_view(piece).substr(at % piece.size());
                from = from.substr(0, std::min<std::uint64_t>(from.size(), kBlankBytes - at));
            } else {
                from = std::string_view(tail).substr(at - kBlankBytes);
            }
            const std::size_t take = std::min(from.size(), length - written);
            std::memcpy(out + written, from.data(), take);
            written += take;
            offset += take;
        }
        return written;
    }
};

zip_int64_t blankSheetSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* sheet = static_cast<BlankSheet*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            sheet->offset = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return static_cast<zip_int64_t>(sheet->read(static_cast<char*>(data), length));
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = sheet->total();
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_FREE:
            delete sheet;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_FREE, ZIP_SOURCE_ERROR, -1);
        default:
            return 0;
    }
}

bool writeBomb(const QString& path) {
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    static const std::string parts[][2] = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></"
         "Types>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
    };
    bool added = true;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        added = added && source && zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0;
    }
    zip_source_t* sheet = zip_source_function(archive, blankSheetSource, new BlankSheet);
    added = added && sheet && zip_file_add(archive, "xl/worksheets/sheet1.xml", sheet, ZIP_FL_ENC_UTF_8) >= 0;
    if (!added) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

void refuseWhitespaceBomb(benchmark::State& state) {
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("bomb.xlsx"));
    static const bool written = writeBomb(path);
    if (!written) {
        state.SkipWithError("could not write the bomb");
        return;
    }
    for (auto _ : state) {
        QString error;
        if (embedded::ooxml::loadWorkbook(path, &error)) {
            state.SkipWithError("the bomb was opened");
            return;
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / (1 << 20);
}
BENCHMARK(refuseWhitespaceBomb)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
