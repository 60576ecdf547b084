/*
 * Picks the package entry with the greatest inflated size, keeps its bytes still deflated, and
 * inflates them separately. Reading and inflating are split so that a caller can time zlib without
 * file access. A size of 0 tells the caller that no usable part was read.
 */
#include "largest_part.h"

#include <zip.h>
#include <zlib.h>

#include <QFile>

namespace bench {

RawPart readLargestPart(const QString& packagePath) {
    RawPart part;
    int code = 0;
    zip* archive = zip_open(QFile::encodeName(packagePath).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return part;
    zip_int64_t largest = -1;
    zip_stat_t largestStat{};
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
            (largest < 0 || stat.size > largestStat.size)) {
            largest = i;
            largestStat = stat;
        }
    }
    // A part stored without deflate is left out, since the inflating below expects a deflate
    // stream.
    if (largest >= 0 && largestStat.comp_method == ZIP_CM_DEFLATE) {
        zip_file* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(largest), ZIP_FL_COMPRESSED);
        part.compressed.resize(largestStat.comp_size);
        // The size is set only after a complete read, because the buffer has already been resized
        // by then.
        if (file && zip_fread(file, part.compressed.data(), part.compressed.size()) ==
                        static_cast<zip_int64_t>(part.compressed.size()))
            part.size = largestStat.size;
        if (file)
            zip_fclose(file);
    }
    zip_discard(archive);
    return part;
}

std::uint32_t zlibInflateInPieces(const RawPart& part) {
    std::vector<char> piece(std::size_t{1} << 20);
    z_stream stream{};
    // Negative window bits select raw deflate: zip entries carry no zlib header.
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = const_cast<Bytef*>(part.compressed.data());
    stream.avail_in = static_cast<uInt>(part.compressed.size());
    std::uint32_t crc = 0;
    int result = Z_OK;
    // Each pass overwrites the piece; 2.5 MiB takes three. The stream's end or an error stops the
    // loop.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        result = inflate(&stream, Z_NO_FLUSH);
        crc = static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(piece.data()),
                                               static_cast<uInt>(piece.size() - stream.avail_out)));
    }
    inflateEnd(&stream);
    return crc;
}

}  // namespace bench
