#pragma once
// The zip container of a package; the only code that knows libzip. Reading counts the bytes it inflates so
// that a crafted archive (a "zip bomb") is refused while it inflates, whatever sizes its headers claim.

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/embedded/model/stored_part.h"
#include "platform/spreadsheet/embedded/ooxml/whitespace_run.h"

struct zip;
struct zip_file;

namespace embedded::ooxml {

struct InflateLimits {
    std::uint64_t partBytes = std::uint64_t{2} << 30;     // one part
    std::uint64_t packageBytes = std::uint64_t{4} << 30;  // all parts together
    // A part that inflates past ratioFloorBytes may not grow beyond ratio times the compressed bytes read
    // so far: a bomb is stopped while it inflates, not once it has.
    std::uint64_t ratio = 250;
    std::uint64_t ratioFloorBytes = std::uint64_t{32} << 20;
    // Parts read whole (carried parts, styles) stay in memory: together they may not pass this.
    std::uint64_t heldBytes = std::uint64_t{1} << 30;
    // Markup parts (XML, relationships, VML) may not hold a longer run of white space: a part of little
    // else is a bomb whose ratio can stay under the one above.
    std::size_t whitespaceRunBytes = std::size_t{4} << 20;
};

class ZipReader;

// Something a part's bytes can be read from in pieces.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes; returns how many (0 at the end). Throws PackageError.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// Reads one part in pieces, so that a large sheet never sits inflated in memory whole.
class PartStream final : public ByteSource {
  public:
    PartStream(PartStream&& other) noexcept;
    PartStream& operator=(PartStream&&) = delete;
    ~PartStream() override;
    std::size_t read(char* buffer, std::size_t size) override;
    const std::string& name() const { return name_; }
    std::uint64_t compressedSize() const { return compressedSize_; }

  private:
    friend class ZipReader;
    struct RawInflate;  // a deflated part inflated here, so that the compressed bytes read are known
    PartStream(ZipReader& owner, zip_file* file, std::string name, std::uint64_t compressedSize,
               std::unique_ptr<RawInflate> raw);
    std::size_t readRaw(char* buffer, std::size_t size);
    void inflateWhole();
    ZipReader* owner_;
    zip_file* file_;
    std::string name_;
    std::uint64_t compressedSize_;
    std::uint64_t inflated_ = 0;
    std::unique_ptr<RawInflate> raw_;
    bool markup_ = false;  // white space runs are watched
    WhitespaceRun whitespace_;
};

class ZipReader {
  public:
    // Throw PackageError when the data is not a readable zip archive.
    static std::unique_ptr<ZipReader> openFile(const QString& path, InflateLimits limits = {});
    // bytes must outlive the reader.
    static std::unique_ptr<ZipReader> openBytes(const std::string& bytes, InflateLimits limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Part names in archive order, folder entries left out.
    const std::vector<std::string>& partNames() const { return partNames_; }
    // The stored spelling of a part name, found without regard to ASCII letter case; empty when missing.
    std::string find(std::string_view partName) const;
    bool contains(std::string_view partName) const { return !find(partName).empty(); }

    std::string readPart(const std::string& partName);
    PartStream openPart(const std::string& partName);
    // The part's entry data as stored, to be written again unchanged; nullptr for a part stored in a way
    // this program does not write (encrypted, or compressed other than by deflate).
    std::shared_ptr<const model::StoredPart> storedPart(const std::string& partName);

    // Deflated parts up to this size (by the zip directory; and no larger than where the running ratio
    // check starts) are inflated in one go by libdeflate; larger ones are inflated in pieces by ISA-L's
    // streamed inflate (well over twice as fast as zlib), so that they are never held whole, a bomb is
    // stopped while it inflates, and their rows can be parsed while the rest still inflates.
    static constexpr std::uint64_t kWholeInflateBytes = std::uint64_t{256} << 20;

  private:
    friend class PartStream;
    ZipReader(zip* archive, InflateLimits limits);
    void countInflated(const std::string& partName, std::uint64_t partTotal, std::uint64_t compressedRead,
                       std::size_t added);
    void countHeld(const std::string& partName, std::size_t bytes);
    // Refuses a part whose claimed sizes already break the limits.
    void checkClaimedSize(const std::string& partName, std::uint64_t size, std::uint64_t compressed);

    zip* archive_;
    InflateLimits limits_;
    std::uint64_t packageInflated_ = 0;
    std::uint64_t held_ = 0;
    std::vector<std::string> partNames_;
    std::unordered_map<std::string, std::uint64_t> indexByFoldedName_;
};

// Produces a part's bytes piece by piece, so that a large sheet is never held as one text.
class ChunkProducer {
  public:
    virtual ~ChunkProducer() = default;
    // Appends the next piece to out; false once everything was produced.
    virtual bool produce(std::string& out) = 0;
};

class ZipWriter {
  public:
    // Creates (or replaces) the archive at path; nothing is written before commit(). Throws PackageError.
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Deflate level 1 is several times faster than the default on large sheets and still small.
    static constexpr int kFastLevel = 1;
    static constexpr int kDefaultLevel = 6;

    // bytes must stay alive until commit() returns.
    void addPartView(const std::string& partName, std::string_view bytes, int level = kDefaultLevel);
    void addPart(const std::string& partName, std::string bytes, int level = kDefaultLevel);
    // Deflates the produced bytes at once, in blocks on several threads; only the deflated part is kept.
    void addStreamedPart(const std::string& partName, std::unique_ptr<ChunkProducer> producer,
                         int level = kFastLevel);
    // Writes a part read before with its stored bytes as they stand.
    void addStoredPart(const std::string& partName, std::shared_ptr<const model::StoredPart> part);
    // Writes the archive. Throws PackageError.
    void commit();

  private:
    void addSource(const std::string& partName, void* source, int level);
    zip* archive_;
    QString path_;
    std::deque<std::string> ownedBytes_;
};

}  // namespace embedded::ooxml
