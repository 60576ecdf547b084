// Writing the zip container: parts deflated here, parts deflated beforehand in parallel, and parts copied
// as they were stored in the file read.
#include <zip.h>

#include <QFile>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/parallel_deflate.h"
#include "platform/spreadsheet/embedded/ooxml/part_name.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

namespace {

// State behind a libzip source that serves a part deflated beforehand. The blocks stay in the
// order they were produced; block and offset mark the next byte to hand out, with offset counted
// inside the current block. Once a source is built on it, libzip owns the object and the
// callback's ZIP_SOURCE_FREE deletes it.
struct PrecompressedSource {
    DeflatedPart part;
    std::size_t block = 0;
    std::size_t offset = 0;
    std::time_t modified = std::time(nullptr);
    zip_error_t error;
};

// Answers libzip's requests for a deflated part. The archive opens, reads and closes the source
// while commit() closes the archive, long after addStreamedPart returned, so everything needed
// must live in the state.
zip_int64_t precompressedSourceCallback(void* state, void* data, zip_uint64_t length,
                                        zip_source_cmd_t command) {
    auto* source = static_cast<PrecompressedSource*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            // Rewinding on each open lets the same source be read again from its first byte.
            source->block = 0;
            source->offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            auto* out = static_cast<char*>(data);
            zip_uint64_t written = 0;
            // One read may span several blocks: with blocks of 5 and 3 bytes and a length of 6,
            // the first call copies 5 + 1 bytes, the second the remaining 2, and the third returns
            // 0, which means the end.
            while (written < length && source->block < source->part.blocks.size()) {
                const std::string_view bytes = source->part.blocks[source->block];
                const std::size_t take =
                    std::min<std::size_t>(bytes.size() - source->offset, length - written);
                std::memcpy(out + written, bytes.data() + source->offset, take);
                written += take;
                source->offset += take;
                // The cursor moves on as soon as a block is used up, so offset stays below the
                // size of the block being read; an empty block is passed over with a copy of
                // nothing.
                if (source->offset == bytes.size()) {
                    ++source->block;
                    source->offset = 0;
                }
            }
            return static_cast<zip_int64_t>(written);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            // The reads deliver compressed bytes, so the inflated size and the checksum of the
            // inflated data have to come from here. Naming deflate as the method tells libzip what
            // the bytes already are.
            stat->size = source->part.size;
            stat->comp_size = source->part.compressedSize;
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->crc = source->part.crc;
            stat->mtime = source->modified;
            // libzip regards only the fields flagged in valid; a field set above without its flag
            // would count as unknown.
            stat->valid |=
                ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        // The last request for this state: the error is released first, because it lives inside
        // the object deleted next.
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source->error);
            delete source;
            return 0;
        // Neither seeking nor telling is offered, so the data is read forward from an open. The -1
        // ends the argument list and must stay last.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Serves a part read before, as stored, so that the archive copies it without inflating or deflating.
struct StoredSource {
    // Shared ownership keeps the stored bytes alive until libzip frees the source, even if the
    // caller lets go of the part before commit().
    std::shared_ptr<const model::StoredPart> part;
    std::size_t offset = 0;
    std::time_t modified = std::time(nullptr);
    zip_error_t error;
};

zip_int64_t storedSourceCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<StoredSource*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            source->offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const std::string& bytes = source->part->data;
            // offset never passes the size, so the subtraction cannot wrap. Ten bytes read with a
            // length of 4 come out as 4, 4, 2 and then 0 for the end.
            const std::size_t take = std::min<std::size_t>(bytes.size() - source->offset, length);
            std::memcpy(data, bytes.data() + source->offset, take);
            source->offset += take;
            return static_cast<zip_int64_t>(take);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            // size is the inflated length kept with the part, while comp_size is the length of the
            // bytes held.
            stat->size = source->part->size;
            stat->comp_size = source->part->data.size();
            // The method must match the bytes as they stand, since they are written with no
            // conversion of their own here.
            stat->comp_method = source->part->deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
            stat->crc = source->part->crc;
            stat->mtime = source->modified;
            stat->valid |=
                ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&source->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&source->error);
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace

ZipWriter::ZipWriter(const QString& path) : path_(path) {
    int code = 0;
    // ZIP_TRUNCATE makes libzip disregard what an existing file holds. encodeName turns the path
    // into the 8-bit form that zip_open expects for file names.
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw PackageError(QStringLiteral("无法创建文件（%1）。").arg(text));
    }
}

ZipWriter::~ZipWriter() {
    // archive_ is null after a successful commit(). Otherwise the pending changes are dropped, and
    // this happens before ownedBytes_ is destroyed, so the sources never outlive their buffers.
    if (archive_)
        zip_discard(archive_);
}

// Adds a source that libzip is to deflate itself. The source is passed as void* so that the header
// need not name libzip's type for it.
void ZipWriter::addSource(const std::string& partName, void* sourcePointer, int level) {
    auto* source = static_cast<zip_source_t*>(sourcePointer);
    // Success hands the source to the archive; on failure it still belongs to this code and must
    // be freed. ZIP_FL_OVERWRITE makes a later part of the same name replace the earlier one
    // instead of failing.
    const zip_int64_t index =
        zip_file_add(archive_, partName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        throw PackageError(QStringLiteral("无法写入%1（%2）。")
                               .arg(partLabel(partName), QString::fromLocal8Bit(zip_strerror(archive_))));
    }
    // The entry owns the source by now, so a failure here throws without freeing it; zip_discard
    // in the destructor does that.
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(level)) != 0)
        throw PackageError(QStringLiteral("无法压缩%1（%2）。")
                               .arg(partLabel(partName), QString::fromLocal8Bit(zip_strerror(archive_))));
}

void ZipWriter::addPartView(const std::string& partName, std::string_view bytes, int level) {
    // The final 0 tells libzip not to free the buffer; it keeps only the pointer and reads through
    // it at commit().
    zip_source_t* source = zip_source_buffer(archive_, bytes.data(), bytes.size(), 0);
    if (!source)
        throw PackageError(QStringLiteral("内存不足，无法写入%1。").arg(partLabel(partName)));
    addSource(partName, source, level);
}

void ZipWriter::addPart(const std::string& partName, std::string bytes, int level) {
    // A deque does not move its elements when it grows at the end, so views of earlier parts stay
    // valid. In a vector, growth could move short strings, whose characters lie inside the string
    // object.
    ownedBytes_.push_back(std::move(bytes));
    addPartView(partName, ownedBytes_.back(), level);
}

void ZipWriter::addStreamedPart(const std::string& partName, std::unique_ptr<ChunkProducer> producer,
                                int level) {
    // The producer is drained and deflated here, before libzip is involved, so an exception from
    // it leaves no source to clean up.
    auto* state = new PrecompressedSource{deflateInParallel(*producer, level), 0, 0, std::time(nullptr), {}};
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archive_, precompressedSourceCallback, state);
    // Without a source nobody will send ZIP_SOURCE_FREE, so the state is released by hand. After
    // this point zip_source_free does it through the callback, and a delete here as well would
    // free it twice.
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
        throw PackageError(QStringLiteral("内存不足，无法写入%1。").arg(partLabel(partName)));
    }
    // No compression is set: the archive takes the data as deflated already.
    const zip_int64_t index =
        zip_file_add(archive_, partName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        throw PackageError(QStringLiteral("无法写入%1（%2）。")
                               .arg(partLabel(partName), QString::fromLocal8Bit(zip_strerror(archive_))));
    }
}

void ZipWriter::addStoredPart(const std::string& partName, std::shared_ptr<const model::StoredPart> part) {
    // Read before the move in the next statement, which leaves part null; the flag is needed again
    // at the end.
    const bool deflated = part->deflated;
    auto* state = new StoredSource{std::move(part), 0, std::time(nullptr), {}};
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archive_, storedSourceCallback, state);
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
        throw PackageError(QStringLiteral("内存不足，无法写入%1。").arg(partLabel(partName)));
    }
    const zip_int64_t index =
        zip_file_add(archive_, partName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        throw PackageError(QStringLiteral("无法写入%1（%2）。")
                               .arg(partLabel(partName), QString::fromLocal8Bit(zip_strerror(archive_))));
    }
    // A stored part stays stored; a deflated one is taken as deflated already.
    if (!deflated &&
        zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
        throw PackageError(QStringLiteral("无法写入%1（%2）。")
                               .arg(partLabel(partName), QString::fromLocal8Bit(zip_strerror(archive_))));
}

void ZipWriter::commit() {
    // Here libzip runs the source callbacks and reads the buffers. On failure zip_close leaves the
    // archive open, so its message can still be read and the destructor discards it.
    if (zip_close(archive_) != 0) {
        const QString text = QString::fromLocal8Bit(zip_strerror(archive_));
        throw PackageError(QStringLiteral("写入失败（%1）。").arg(text));
    }
    // zip_close has freed the archive; clearing the pointer keeps the destructor from discarding
    // it again. Nothing can be added after this.
    archive_ = nullptr;
}

}  // namespace embedded::ooxml
