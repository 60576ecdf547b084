#include "platform/spreadsheet/embedded/ooxml/prefetched_part.h"

#include <algorithm>
#include <cstring>

namespace embedded::ooxml {
namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::size_t kPiecesAhead = 8;

}  // namespace

PrefetchedPart::PrefetchedPart(PartStream& stream) : stream_(stream), worker_([this] { inflateAll(); }) {}

PrefetchedPart::~PrefetchedPart() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void PrefetchedPart::inflateAll() {
    try {
        for (;;) {
            std::vector<char> piece;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || ready_.size() < kPiecesAhead; });
                if (stopping_)
                    return;
                if (!spare_.empty()) {
                    piece = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            if (piece.size() != kPieceBytes)
                piece.resize(kPieceBytes);
            std::size_t filled = 0;
            while (filled < piece.size()) {
                const std::size_t got = stream_.read(piece.data() + filled, piece.size() - filled);
                if (got == 0)
                    break;
                filled += got;
            }
            {
                std::lock_guard lock(mutex_);
                if (filled > 0)
                    ready_.push_back({std::move(piece), filled});
                if (filled < kPieceBytes)
                    finished_ = true;
            }
            changed_.notify_all();
            if (filled < kPieceBytes)
                return;
        }
    } catch (...) {
        {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            finished_ = true;
        }
        changed_.notify_all();
    }
}

std::size_t PrefetchedPart::read(char* buffer, std::size_t size) {
    std::size_t copied = 0;
    while (copied < size) {
        if (currentOffset_ == current_.size) {
            std::unique_lock lock(mutex_);
            if (!current_.bytes.empty())
                spare_.push_back(std::move(current_.bytes));
            current_ = {};
            currentOffset_ = 0;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !ready_.empty() || finished_; });
            if (ready_.empty()) {
                // Everything inflated was handed out: report a failure only once the good bytes are used.
                if (failure_ && copied == 0)
                    std::rethrow_exception(failure_);
                break;
            }
            current_ = std::move(ready_.front());
            ready_.pop_front();
        }
        const std::size_t take = std::min(size - copied, current_.size - currentOffset_);
        std::memcpy(buffer + copied, current_.bytes.data() + currentOffset_, take);
        currentOffset_ += take;
        copied += take;
    }
    return copied;
}

}  // namespace embedded::ooxml
