/*
 * Reads parts out of a zip archive through libzip and enforces size limits while the bytes come
 * out. ZipReader indexes the entries by folded name on opening; openPart then picks one of three
 * ways to inflate a part and returns a PartStream. Each read of that stream reports its bytes to
 * the reader, which keeps the totals for the whole package, so a stream must not outlive its
 * reader. readPart gathers a part in memory on top of such a stream, while storedPart takes the
 * bytes as they lie in the archive, without inflating them. Damage and exceeded limits surface as
 * PackageError.
 */
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/spreadsheet/embedded/model/cell_store.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/part_name.h"

namespace embedded::ooxml {
namespace {

QString zipErrorText(zip_error_t* error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

PackageError openFailure(int code) {
    switch (code) {
        case ZIP_ER_NOZIP:
            // The first bytes said zip (the caller checked), so the archive's directory is missing or broken.
            return PackageError(QStringLiteral("文件已损坏，压缩包不完整或结构错误。"));
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
            return PackageError(QStringLiteral("文件无法读取。"));
        case ZIP_ER_MEMORY:
            return PackageError(QStringLiteral("内存不足。"));
        default: {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            // The text has to be copied before zip_error_fini, which frees the string that the
            // error object may own.
            const QString text = zipErrorText(&error);
            zip_error_fini(&error);
            return PackageError(QStringLiteral("文件已损坏，压缩包无法读取（%1）。").arg(text));
        }
    }
}

PackageError damagedPart(const std::string& partName, const QString& detail) {
    return PackageError(QStringLiteral("文件已损坏，%1无法解压（%2）。").arg(partLabel(partName), detail));
}

QString gibText(std::uint64_t bytes) {
    // The shifts round down: 1.5 GiB is shown as "1 GiB".
    if (bytes >= (std::uint64_t{1} << 30))
        return QStringLiteral("%1 GiB").arg(bytes >> 30);
    return QStringLiteral("%1 MiB").arg(bytes >> 20);
}

// Parts of markup, where white space is only layout; a picture may well hold long runs of such bytes.
bool isMarkupPart(const std::string& name) {
    for (const char* suffix : {".xml", ".rels", ".vml"}) {
        const std::size_t length = std::strlen(suffix);
        // Setting bit 0x20 turns ASCII capitals into small letters and leaves the dot as it is, so
        // "SHEET1.XML" matches too.
        if (name.size() >= length && std::equal(name.end() - static_cast<std::ptrdiff_t>(length), name.end(),
                                                suffix, [](char a, char b) { return (a | 0x20) == b; }))
            return true;
    }
    return false;
}

}  // namespace

// ---- reading ----

// A part inflated at once by libdeflate into memory of the size the zip directory gives.
struct WholePart {
    char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t served = 0;
    WholePart() = default;
    WholePart(const WholePart&) = delete;
    WholePart& operator=(const WholePart&) = delete;
    ~WholePart() { release(); }
    void release() {
        // Runs once after the last byte is served and again in the destructor; the null pointer
        // makes the second call do nothing.
        if (bytes)
            model::releaseLargeMemory(bytes, size);
        bytes = nullptr;
    }
};

// State for a deflated part that is inflated here and not by libzip. Either the whole part is
// inflated on the first read and served from inflated, or stream inflates it piece by piece;
// inflated stays null in the second case, and read() tells the two apart by that.
struct PartStream::RawInflate {
    bool whole = false;  // inflate with libdeflate on the first read
    std::unique_ptr<WholePart> inflated;
    std::uint64_t compressedSize = 0;
    inflate_state stream;  // ISA-L: streamed, well over twice as fast as zlib
    std::vector<unsigned char> input = std::vector<unsigned char>(std::size_t{64} << 10);
    std::uint64_t fed = 0;  // compressed bytes given to the stream so far
    bool inputEnded = false;
    // Set at the end of the deflate data, which is not the same as inputEnded, the end of the
    // compressed bytes.
    bool finished = false;
    // Runs over the bytes handed out by the streamed way and is compared with expectedCrc at the
    // end.
    std::uint32_t crc = 0;
    std::uint32_t expectedCrc = 0;
    std::uint64_t expectedSize = 0;
    RawInflate() { isal_inflate_init(&stream); }
    RawInflate(const RawInflate&) = delete;
    RawInflate& operator=(const RawInflate&) = delete;
    // Leaves out bytes that are fed but not yet taken: with 65536 fed and 1000 waiting it is
    // 64536. Counting the waiting ones would make the compression ratio look smaller than it is.
    std::uint64_t compressedRead() const { return fed - stream.avail_in; }
};

namespace {

QString isalErrorText(int code) {
    switch (code) {
        case ISAL_INVALID_BLOCK:
            return QStringLiteral("invalid block type");
        case ISAL_INVALID_SYMBOL:
            return QStringLiteral("invalid code");
        case ISAL_INVALID_LOOKBACK:
            return QStringLiteral("invalid distance too far back");
        default:
            return QStringLiteral("invalid deflate data");
    }
}

}  // namespace

// Takes over the open file, which the destructor closes. markup_ is worked out from the member
// name_, since the parameter has been moved from by then.
PartStream::PartStream(ZipReader& owner, zip_file* file, std::string name, std::uint64_t compressedSize,
                       std::unique_ptr<RawInflate> raw)
    : owner_(&owner),
      file_(file),
      name_(std::move(name)),
      compressedSize_(compressedSize),
      raw_(std::move(raw)),
      markup_(isMarkupPart(name_)) {}

// The source gives up its file, so that it is closed once; a moved-from stream reads as ended. The
// byte count and the white space state move along, so the checks go on where they stood.
PartStream::PartStream(PartStream&& other) noexcept
    : owner_(other.owner_),
      file_(std::exchange(other.file_, nullptr)),
      name_(std::move(other.name_)),
      compressedSize_(other.compressedSize_),
      inflated_(other.inflated_),
      raw_(std::move(other.raw_)),
      markup_(other.markup_),
      whitespace_(other.whitespace_) {}

PartStream::~PartStream() {
    if (file_)
        zip_fclose(file_);
}

void PartStream::inflateWhole() {
    RawInflate& raw = *raw_;
    // Cleared so that later reads serve from memory instead of inflating again.
    raw.whole = false;
    // The claims are checked before any memory is taken; the inflated bytes are counted as they are read.
    owner_->checkClaimedSize(name_, raw.expectedSize, raw.compressedSize);
    std::vector<unsigned char> compressed(raw.compressedSize);
    std::size_t have = 0;
    while (have < compressed.size()) {
        const zip_int64_t got = zip_fread(file_, compressed.data() + have, compressed.size() - have);
        if (got < 0)
            throw damagedPart(name_, zipErrorText(zip_file_get_error(file_)));
        // The entry ended before its claimed length; without this the loop would never finish.
        if (got == 0)
            throw damagedPart(name_, QStringLiteral("数据不完整"));
        have += static_cast<std::size_t>(got);
    }
    // Some writers mark an empty part (a 0-byte thumbnail) deflated without any deflate data: it is empty.
    if (compressed.empty() && raw.expectedSize == 0 && raw.expectedCrc == 0) {
        // Has no memory and size 0, so the next step in readRaw reports the end at once.
        raw.inflated = std::make_unique<WholePart>();
        return;
    }
    auto whole = std::make_unique<WholePart>();
    whole->size = static_cast<std::size_t>(raw.expectedSize);
    if (whole->size > 0)
        whole->bytes = static_cast<char*>(model::allocateLargeMemory(whole->size));
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (!decompressor)
        throw PackageError(QStringLiteral("内存不足。"));
    std::size_t inflated = 0;
    const libdeflate_result result = libdeflate_deflate_decompress(
        decompressor, compressed.data(), compressed.size(), whole->bytes, whole->size, &inflated);
    // Freed before the result is looked at, so the throws below cannot leak it; the inflated
    // memory belongs to whole and goes with it.
    libdeflate_free_decompressor(decompressor);
    if (result == LIBDEFLATE_BAD_DATA)
        throw damagedPart(name_, QStringLiteral("invalid deflate data"));
    // As a place for the actual length is passed, libdeflate calls output shorter than the buffer
    // a success, so the length is compared as well. Output longer than the claimed size also ends
    // here, as a result other than success.
    if (result != LIBDEFLATE_SUCCESS || inflated != whole->size ||
        libdeflate_crc32(0, whole->bytes, whole->size) != raw.expectedCrc)
        throw damagedPart(name_, QStringLiteral("校验和不符"));
    // Set only after the checks, so on this way no byte reaches the caller before the checksum has
    // matched.
    raw.inflated = std::move(whole);
}

std::size_t PartStream::readRaw(char* buffer, std::size_t size) {
    RawInflate& raw = *raw_;
    if (raw.whole)
        inflateWhole();
    if (raw.inflated) {
        WholePart& whole = *raw.inflated;
        const std::size_t take = std::min(size, whole.size - whole.served);
        if (take > 0)
            std::memcpy(buffer, whole.bytes + whole.served, take);
        whole.served += take;
        // Gives the memory back with the last byte and does not wait for the stream to be
        // destroyed.
        if (whole.served == whole.size)
            whole.release();
        return take;
    }
    inflate_state& stream = raw.stream;
    stream.next_out = reinterpret_cast<std::uint8_t*>(buffer);
    // ISA-L counts in 32 bits, so one call fills at most 1 GiB; a larger buffer is filled over
    // several reads.
    stream.avail_out = static_cast<std::uint32_t>(std::min<std::size_t>(size, std::size_t{1} << 30));
    const std::uint32_t room = stream.avail_out;
    // Goes on until at least one byte comes out or the data ends. A piece of input may yield no
    // output yet, and returning 0 for it would look like the end of the part.
    while (!raw.finished && stream.avail_out == room) {
        const bool hadInput = stream.avail_in > 0;
        // New input is fetched only when the old is used up, because it overwrites the same
        // buffer.
        if (!hadInput && !raw.inputEnded) {
            const zip_int64_t got = zip_fread(file_, raw.input.data(), raw.input.size());
            if (got < 0)
                throw damagedPart(name_, zipErrorText(zip_file_get_error(file_)));
            raw.inputEnded = got == 0;
            stream.next_in = raw.input.data();
            stream.avail_in = static_cast<std::uint32_t>(got);
            raw.fed += static_cast<std::uint64_t>(got);
        }
        // Called even when no input is left, since the decoder may still hold output that found no
        // room before.
        const int result = isal_inflate(&stream);
        if (result < 0)
            throw damagedPart(name_, isalErrorText(result));
        if (stream.block_state == ISAL_BLOCK_FINISH)
            raw.finished = true;
        else if (raw.inputEnded && stream.avail_in == 0 && stream.avail_out == room)
            throw damagedPart(name_, QStringLiteral("数据不完整"));
    }
    const std::size_t got = room - stream.avail_out;
    raw.crc = libdeflate_crc32(raw.crc, buffer, got);
    // The stream's own count is 32 bits; the part's is not.
    if (raw.finished && got == 0 && (raw.crc != raw.expectedCrc || inflated_ != raw.expectedSize))
        throw damagedPart(name_, QStringLiteral("校验和不符"));
    return got;
}

std::size_t PartStream::read(char* buffer, std::size_t size) {
    if (!file_ || size == 0)
        return 0;
    std::size_t got = 0;
    // The part's full compressed size serves for parts inflated in one go or by libzip. The
    // streamed way replaces it with the bytes consumed so far.
    std::uint64_t compressedRead = compressedSize_;
    if (raw_) {
        got = readRaw(buffer, size);
        if (!raw_->inflated)
            compressedRead = raw_->compressedRead();
    } else {
        const zip_int64_t read = zip_fread(file_, buffer, size);
        if (read < 0) {
            const QString detail = zipErrorText(zip_file_get_error(file_));
            throw damagedPart(name_, detail);
        }
        got = static_cast<std::size_t>(read);
    }
    // Has to come before countInflated, which expects a part total that includes this read.
    inflated_ += got;
    owner_->countInflated(name_, inflated_, compressedRead, got);
    const std::size_t longestWhitespace = owner_->limits_.whitespaceRunBytes;
    // The state is a member, so a run of blanks that crosses from one buffer into the next is not
    // lost between reads.
    if (markup_ && whitespace_.feed(buffer, got, longestWhitespace) > longestWhitespace)
        throw PackageError(
            QStringLiteral("%1中有一段超过 %2 MiB 的连续空白，文件可能是恶意构造的，已拒绝打开。")
                .arg(partLabel(name_))
                .arg(longestWhitespace >> 20));
    return got;
}

ZipReader::ZipReader(zip* archive, InflateLimits limits) : archive_(archive), limits_(limits) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name)
            continue;
        std::string text(name);
        if (text.empty() || text.back() == '/')
            continue;  // folder entries hold no part
        // A leading slash is not part of a part name; some writers add it anyway.
        std::string key = foldPartName(text.front() == '/' ? text.substr(1) : text);
        // The first entry of a folded name wins; a later duplicate enters neither the index nor
        // partNames_. The list keeps the spelling of the archive, including a leading slash, which
        // the key lacks.
        if (indexByFoldedName_.try_emplace(std::move(key), static_cast<std::uint64_t>(i)).second)
            partNames_.push_back(std::move(text));
    }
}

ZipReader::~ZipReader() {
    // Closes the archive without writing anything back.
    zip_discard(archive_);
}

std::unique_ptr<ZipReader> ZipReader::openFile(const QString& path, InflateLimits limits) {
    int code = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        throw openFailure(code);
    return std::unique_ptr<ZipReader>(new ZipReader(archive, limits));
}

// libzip does not copy the bytes, so the caller must keep them alive and unchanged as long as the
// reader exists.
std::unique_ptr<ZipReader> ZipReader::openBytes(const std::string& bytes, InflateLimits limits) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        throw openFailure(code);
    }
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        // Only a successful open hands the source over to the archive; after a failure it still
        // has to be freed here. The code is read before the error object is cleared.
        zip_source_free(source);
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        throw openFailure(code);
    }
    zip_error_fini(&error);
    return std::unique_ptr<ZipReader>(new ZipReader(archive, limits));
}

// Returns the name as the archive spells it, which may differ from the one asked for, or an empty
// string when there is no such part. "/xl/workbook.xml" and "xl/workbook.xml" find the same entry.
std::string ZipReader::find(std::string_view partName) const {
    if (!partName.empty() && partName.front() == '/')
        partName.remove_prefix(1);
    auto it = indexByFoldedName_.find(foldPartName(partName));
    if (it == indexByFoldedName_.end())
        return {};
    const char* name = zip_get_name(archive_, it->second, ZIP_FL_ENC_GUESS);
    return name ? std::string(name) : std::string();
}

PartStream ZipReader::openPart(const std::string& partName) {
    std::string_view lookup = partName;
    if (!lookup.empty() && lookup.front() == '/')
        lookup.remove_prefix(1);
    auto it = indexByFoldedName_.find(foldPartName(lookup));
    if (it == indexByFoldedName_.end())
        throw PackageError(QStringLiteral("文件已损坏，缺少%1。").arg(partLabel(partName)));
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Stays 0 when the directory gives no size; the ratio checks then count it as 1.
    std::uint64_t compressedSize = 0;
    const bool known = zip_stat_index(archive_, it->second, 0, &stat) == 0;
    if (known && (stat.valid & ZIP_STAT_COMP_SIZE))
        compressedSize = stat.comp_size;
    // A deflated part is inflated here, so that the ratio is taken against the compressed bytes read so far.
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC | ZIP_STAT_SIZE;
    std::unique_ptr<PartStream::RawInflate> raw;
    // Parts with another method, encryption or incomplete directory data are left to libzip's own
    // decoding.
    if (known && (stat.valid & kNeeded) == kNeeded && stat.comp_method == ZIP_CM_DEFLATE &&
        stat.encryption_method == ZIP_EM_NONE) {
        raw = std::make_unique<PartStream::RawInflate>();
        raw->expectedCrc = stat.crc;
        raw->expectedSize = stat.size;
        raw->compressedSize = compressedSize;
        // Up to the size where the running ratio check starts, nothing is lost by inflating in one go. The
        // compressed bytes are read whole first, so their claimed size must be one deflate can give for the
        // part (stored blocks add 5 bytes in 64 KiB); a larger claim goes the streamed way, which reads only
        // what is there.
        const std::uint64_t wholeLimit = std::min(kWholeInflateBytes, limits_.ratioFloorBytes);
        // A part of 1 MiB may claim up to 1048576 + 1024 + 1024 = 1050624 compressed bytes to be
        // inflated in one go. This also bounds the buffer that inflateWhole allocates from that
        // claim.
        raw->whole = stat.size <= wholeLimit && compressedSize <= stat.size + stat.size / 1024 + 1024;
    }
    // With raw set, libzip must hand out the deflate data untouched; otherwise it decodes the part
    // itself.
    zip_file* file = zip_fopen_index(archive_, it->second, raw ? ZIP_FL_COMPRESSED : 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(archive_));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            throw PackageError(QStringLiteral("文件已加密，%1需要密码。").arg(partLabel(partName)));
        throw damagedPart(partName, zipErrorText(zip_get_error(archive_)));
    }
    return PartStream(*this, file, partName, compressedSize, std::move(raw));
}

std::string ZipReader::readPart(const std::string& partName) {
    PartStream stream = openPart(partName);
    // The size the archive claims is only a hint for the first buffer: the bytes counted while inflating
    // are what the limits check.
    std::size_t room = 4096;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Uses the archive's own spelling, as partName may differ from it. The room must never be 0,
    // because a read of size 0 returns 0 and would pass for the end: a claim of 0 gives 1, and the
    // largest 64-bit claim wraps to 0 and is raised to 1.
    if (const std::string stored = find(partName);
        !stored.empty() && zip_stat(archive_, stored.c_str(), ZIP_FL_NOCASE, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE))
        room = static_cast<std::size_t>(std::clamp<std::uint64_t>(stat.size + 1, 1, std::uint64_t{1} << 20));
    std::string bytes;
    std::size_t used = 0;
    for (;;) {
        // Keeps at least room bytes free for each read. Once the buffer has been filled to the
        // brim, room equals used and it doubles, from 4096 to 8192 for example.
        if (bytes.size() < used + room)
            bytes.resize(used + room);
        const std::size_t got = stream.read(bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        used += got;
        if (used == bytes.size())
            room = used;  // double the buffer
        // Counts the bytes that stay in memory, over all parts read this way; read() has already
        // counted them as inflated.
        countHeld(partName, got);
    }
    bytes.resize(used);
    return bytes;
}

// Gives null, not an exception, when the part is absent, encrypted, compressed by another method
// or cannot be read in full, so callers must check the result.
std::shared_ptr<const model::StoredPart> ZipReader::storedPart(const std::string& partName) {
    std::string_view lookup = partName;
    if (!lookup.empty() && lookup.front() == '/')
        lookup.remove_prefix(1);
    auto it = indexByFoldedName_.find(foldPartName(lookup));
    if (it == indexByFoldedName_.end())
        return nullptr;
    zip_stat_t stat;
    zip_stat_init(&stat);
    constexpr zip_uint64_t kNeeded =
        ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
    if (zip_stat_index(archive_, it->second, 0, &stat) != 0 || (stat.valid & kNeeded) != kNeeded ||
        stat.encryption_method != ZIP_EM_NONE ||
        (stat.comp_method != ZIP_CM_DEFLATE && stat.comp_method != ZIP_CM_STORE))
        return nullptr;
    auto part = std::make_shared<model::StoredPart>();
    part->deflated = stat.comp_method == ZIP_CM_DEFLATE;
    part->crc = stat.crc;
    part->size = stat.size;
    zip_file* file = zip_fopen_index(archive_, it->second, ZIP_FL_COMPRESSED);
    if (!file)
        return nullptr;
    // The directory's compressed size is a claim of the file: the buffer grows with the bytes that really
    // come, so a forged size costs no memory the file does not hold.
    const std::size_t claimed = static_cast<std::size_t>(stat.comp_size);
    constexpr std::size_t FirstRoom = std::size_t{1} << 20;
    part->data.resize(std::min(claimed, FirstRoom));
    std::size_t have = 0;
    while (have < claimed) {
        // Doubles up to the claimed size: a claim of 5 MiB goes through 1, 2, 4 and 5 MiB. When
        // all bytes have come, the buffer is exactly as long as the claim and needs no trimming.
        if (have == part->data.size())
            part->data.resize(std::min(claimed, part->data.size() * 2));
        const zip_int64_t got = zip_fread(file, part->data.data() + have, part->data.size() - have);
        // An error and an early end both just stop the loop; the length comparison below catches
        // them.
        if (got <= 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    zip_fclose(file);
    // A part that cannot be read as stored is made anew on saving.
    if (have != claimed || (!part->deflated && claimed != part->size))
        return nullptr;
    return part;
}

// Judges the size the directory gives before memory is taken for it. It adds nothing to the
// totals; countInflated does that as the bytes are read, so they are not counted twice.
void ZipReader::checkClaimedSize(const std::string& partName, std::uint64_t size, std::uint64_t compressed) {
    if (size > limits_.partBytes)
        throw PackageError(QStringLiteral("%1解压后超过 %2，文件可能是恶意构造的，已拒绝打开。")
                               .arg(partLabel(partName), gibText(limits_.partBytes)));
    if (packageInflated_ + size > limits_.packageBytes)
        throw PackageError(QStringLiteral("文件解压后总计超过 %1，可能是恶意构造的，已拒绝打开。")
                               .arg(gibText(limits_.packageBytes)));
    // The division rounds down: if the limit were 100, a part with 1000 compressed bytes would
    // pass up to 100999 bytes and fail from 101000. Raising compressed to 1 avoids a division by
    // zero.
    if (size > limits_.ratioFloorBytes && size / std::max<std::uint64_t>(compressed, 1) > limits_.ratio)
        throw PackageError(QStringLiteral("%1的压缩比异常（超过 %2 倍），文件可能是恶意构造的，已拒绝打开。")
                               .arg(partLabel(partName))
                               .arg(limits_.ratio));
}

void ZipReader::countHeld(const std::string& partName, std::size_t bytes) {
    held_ += bytes;
    if (held_ > limits_.heldBytes)
        throw PackageError(QStringLiteral("%1等部件解压后总计超过 %2，文件可能是恶意构造的，已拒绝打开。")
                               .arg(partLabel(partName), gibText(limits_.heldBytes)));
}

void ZipReader::countInflated(const std::string& partName, std::uint64_t partTotal,
                              std::uint64_t compressedRead, std::size_t added) {
    // Grows by the new bytes only, while partTotal already covers the part from its start.
    packageInflated_ += added;
    if (partTotal > limits_.partBytes)
        throw PackageError(QStringLiteral("%1解压后超过 %2，文件可能是恶意构造的，已拒绝打开。")
                               .arg(partLabel(partName), gibText(limits_.partBytes)));
    if (packageInflated_ > limits_.packageBytes)
        throw PackageError(QStringLiteral("文件解压后总计超过 %1，可能是恶意构造的，已拒绝打开。")
                               .arg(gibText(limits_.packageBytes)));
    // Below the floor the ratio is not judged. For a streamed part, compressedRead is what has
    // been consumed so far, so the check can stop the part midway instead of at its end.
    if (partTotal > limits_.ratioFloorBytes &&
        partTotal / std::max<std::uint64_t>(compressedRead, 1) > limits_.ratio)
        throw PackageError(QStringLiteral("%1的压缩比异常（超过 %2 倍），文件可能是恶意构造的，已拒绝打开。")
                               .arg(partLabel(partName))
                               .arg(limits_.ratio));
}

}  // namespace embedded::ooxml
