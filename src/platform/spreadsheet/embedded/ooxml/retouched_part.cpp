#include "platform/spreadsheet/embedded/ooxml/retouched_part.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <QString>
#include <algorithm>
#include <limits>

#include "platform/spreadsheet/embedded/ooxml/package_error.h"

namespace embedded::ooxml {
namespace {

constexpr std::size_t kInflatedPieceBytes = std::size_t{1} << 20;
// The head (everything before the rows) of any sheet fits in this many bytes; a longer one is made anew.
constexpr std::size_t kHeadBytes = std::size_t{8} << 20;

class RetouchedPart final : public ChunkProducer {
  public:
    explicit RetouchedPart(std::shared_ptr<const model::StoredPart> part) : part_(std::move(part)) {
        isal_inflate_init(&stream_);
        stream_.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(part_->data.data()));
        stream_.avail_in = static_cast<std::uint32_t>(part_->data.size());
    }
    RetouchedPart(const RetouchedPart&) = delete;
    RetouchedPart& operator=(const RetouchedPart&) = delete;

    // Inflates the head and replaces from by to in it; false when from is not there.
    bool retouch(const std::string& from, const std::string& to, const std::string& before) {
        while (head_.find(before) == std::string::npos && head_.size() < kHeadBytes && !finished_)
            inflateInto(head_);
        const std::size_t end = std::min(head_.find(before), head_.size());
        const std::size_t at = head_.find(from);
        if (at == std::string::npos || at + from.size() > end)
            return false;
        head_.replace(at, from.size(), to);
        return true;
    }

    bool produce(std::string& out) override {
        if (!head_.empty()) {
            out += head_;
            head_.clear();
            head_.shrink_to_fit();
            return true;
        }
        if (finished_) {
            if (crc_ != part_->crc || inflated_ != part_->size)
                throw PackageError(QStringLiteral("保存时发现原文件的一个部件校验和不符，未能保存。"));
            return false;
        }
        inflateInto(out);
        return true;
    }

  private:
    void inflateInto(std::string& out) {
        const std::size_t start = out.size();
        out.resize(start + kInflatedPieceBytes);
        stream_.next_out = reinterpret_cast<std::uint8_t*>(out.data() + start);
        stream_.avail_out = static_cast<std::uint32_t>(kInflatedPieceBytes);
        const int result = isal_inflate(&stream_);
        const std::size_t got = kInflatedPieceBytes - stream_.avail_out;
        out.resize(start + got);
        if (result < 0 || (got == 0 && stream_.block_state != ISAL_BLOCK_FINISH))
            throw PackageError(QStringLiteral("保存时发现原文件的一个部件无法解压，未能保存。"));
        crc_ = libdeflate_crc32(crc_, out.data() + start, got);
        inflated_ += got;
        finished_ = stream_.block_state == ISAL_BLOCK_FINISH;
    }

    std::shared_ptr<const model::StoredPart> part_;
    inflate_state stream_;
    std::string head_;
    bool finished_ = false;
    std::uint32_t crc_ = 0;
    std::uint64_t inflated_ = 0;
};

}  // namespace

std::unique_ptr<ChunkProducer> retouchedPart(std::shared_ptr<const model::StoredPart> part,
                                             const std::string& from, const std::string& to,
                                             const std::string& before) {
    if (!part || !part->deflated || part->data.size() > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    auto producer = std::make_unique<RetouchedPart>(std::move(part));
    if (!producer->retouch(from, to, before))
        return nullptr;
    return producer;
}

}  // namespace embedded::ooxml
