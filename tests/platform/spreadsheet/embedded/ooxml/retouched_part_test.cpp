// A part as read with its head mended: the rest comes out as stored, a piece that is not in the head is
// refused, and stored bytes that do not inflate to the part as read stop the save.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/retouched_part.h"

namespace embedded::ooxml {
namespace {

const std::string kSelected = "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>";
const std::string kPlain = "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";

// A sheet of some megabytes, so that it inflates in several pieces.
std::string sheetText() {
    std::string text = "<worksheet><dimension ref=\"A1:C60000\"/>" + kSelected + "<sheetData>";
    for (int row = 1; row <= 60000; ++row)
        text += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
                std::to_string(row * 7919 % 100003) + "</v></c><c r=\"C" + std::to_string(row) +
                "\" t=\"s\"><v>" + std::to_string(row % 13) + "</v></c></row>";
    return text + "</sheetData></worksheet>";
}

std::shared_ptr<model::StoredPart> stored(const std::string& text) {
    auto part = std::make_shared<model::StoredPart>();
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    part->data.resize(libdeflate_deflate_compress_bound(compressor, text.size()));
    part->data.resize(libdeflate_deflate_compress(compressor, text.data(), text.size(), part->data.data(),
                                                  part->data.size()));
    libdeflate_free_compressor(compressor);
    part->crc = libdeflate_crc32(0, text.data(), text.size());
    part->size = text.size();
    return part;
}

std::string produced(ChunkProducer& producer) {
    std::string out;
    while (producer.produce(out)) {
    }
    return out;
}

TEST(RetouchedPart, ReplacesThePieceInTheHeadAndKeepsTheRest) {
    const std::string text = sheetText();
    auto producer = retouchedPart(stored(text), kSelected, kPlain, "<sheetData");
    ASSERT_TRUE(producer);
    std::string expected = text;
    expected.replace(expected.find(kSelected), kSelected.size(), kPlain);
    EXPECT_EQ(produced(*producer), expected);
}

TEST(RetouchedPart, RefusesAPieceThatIsNotInTheHead) {
    const std::string text = sheetText();
    const std::pair<const char*, std::string> cases[] = {
        {"not there", "<sheetViews><sheetView workbookViewId=\"1\"/></sheetViews>"},
        {"only among the rows", "<row r=\"2\">"},
    };
    for (const auto& [what, piece] : cases)
        EXPECT_FALSE(retouchedPart(stored(text), piece, kPlain, "<sheetData")) << what;
}

TEST(RetouchedPart, StoredBytesThatDoNotMatchTheirChecksumStopTheSave) {
    auto part = stored(sheetText());
    part->crc ^= 1;
    auto producer = retouchedPart(part, kSelected, kPlain, "<sheetData");
    ASSERT_TRUE(producer);
    EXPECT_THROW(produced(*producer), PackageError);
}

}  // namespace
}  // namespace embedded::ooxml
