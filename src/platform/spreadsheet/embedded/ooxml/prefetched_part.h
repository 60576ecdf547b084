#pragma once
// Inflates a large part on a second thread while the caller scans what was inflated before, so that loading
// a big sheet costs about the longer of the two rather than their sum.

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

class PrefetchedPart final : public ByteSource {
  public:
    // stream must outlive this object; reading starts at once.
    explicit PrefetchedPart(PartStream& stream);
    // Stops the inflating thread and waits for it.
    ~PrefetchedPart() override;
    PrefetchedPart(const PrefetchedPart&) = delete;
    PrefetchedPart& operator=(const PrefetchedPart&) = delete;

    // Rethrows on this thread what failed while inflating (a damaged or oversized part).
    std::size_t read(char* buffer, std::size_t size) override;

    // Parts smaller than this are read directly: a thread would cost more than it saves.
    static constexpr std::uint64_t kWorthwhileCompressedBytes = std::uint64_t{1} << 18;

  private:
    void inflateAll();

    PartStream& stream_;
    std::mutex mutex_;
    std::condition_variable changed_;
    struct Piece {
        std::vector<char> bytes;
        std::size_t size = 0;  // how much of bytes holds the part
    };
    std::deque<Piece> ready_;
    std::vector<std::vector<char>> spare_;
    Piece current_;
    std::size_t currentOffset_ = 0;
    bool finished_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace embedded::ooxml
