#include "platform/spreadsheet/embedded/ooxml/parallel_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "platform/spreadsheet/embedded/model/cell_store.h"

namespace embedded::ooxml {

// The deflated blocks, packed into large chunks: a hundred megabytes of output in a few large pages costs
// far less to first touch than in one allocation per block.
class DeflatedStore {
  public:
    DeflatedStore() = default;
    ~DeflatedStore() {
        for (const Chunk& chunk : chunks_)
            model::releaseLargeMemory(chunk.memory, chunk.bytes);
    }
    DeflatedStore(const DeflatedStore&) = delete;
    DeflatedStore& operator=(const DeflatedStore&) = delete;

    // Room for size bytes; callers fill it outside any lock. The first chunk of a part of one small block
    // is just that block's size: a workbook of hundreds of small sheets would otherwise map and first touch
    // a large chunk for each.
    char* reserve(std::size_t size) {
        if (chunks_.empty() || chunks_.back().bytes - chunks_.back().used < size) {
            const std::size_t chunkBytes =
                chunks_.empty() && size < kSmallPartBytes ? size : std::max(kChunkBytes, size);
            chunks_.push_back({static_cast<char*>(model::allocateLargeMemory(chunkBytes)), chunkBytes, 0});
        }
        Chunk& chunk = chunks_.back();
        char* target = chunk.memory + chunk.used;
        chunk.used += size;
        return target;
    }

  private:
    static constexpr std::size_t kChunkBytes = std::size_t{32} << 20;
    static constexpr std::size_t kSmallPartBytes = std::size_t{1} << 20;
    struct Chunk {
        char* memory;
        std::size_t bytes;
        std::size_t used;
    };
    std::vector<Chunk> chunks_;
};

DeflatedPart::DeflatedPart() : store(std::make_unique<DeflatedStore>()) {}
DeflatedPart::~DeflatedPart() = default;
DeflatedPart::DeflatedPart(DeflatedPart&&) noexcept = default;
DeflatedPart& DeflatedPart::operator=(DeflatedPart&&) noexcept = default;

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr char kEmptyFinalBlock[] = {0x03, 0x00};

class BlockDeflater {
  public:
    // The threads start as blocks come, up to one per core: a small part starts one, not eight.
    BlockDeflater(int level, DeflatedStore& store)
        : level_(level),
          store_(store),
          threadLimit_(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) {}
    ~BlockDeflater() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }
    BlockDeflater(const BlockDeflater&) = delete;
    BlockDeflater& operator=(const BlockDeflater&) = delete;

    void add(std::string input) {
        if (workers_.size() < threadLimit_)
            workers_.emplace_back([this] { work(); });
        std::unique_lock lock(mutex_);
        // Bounds the text waiting for a thread, so memory stays small whatever the part's size.
        changed_.wait(lock, [&] { return pending_.size() < workers_.size() || failure_; });
        if (failure_)
            std::rethrow_exception(failure_);
        slots_.emplace_back();
        pending_.push_back({std::move(input), &slots_.back()});
        changed_.notify_all();
    }

    // An emptied block buffer to fill next: reused buffers spare touching fresh memory for every block.
    std::string spareBuffer() {
        std::lock_guard lock(mutex_);
        if (spareInputs_.empty())
            return {};
        std::string buffer = std::move(spareInputs_.back());
        spareInputs_.pop_back();
        return buffer;
    }

    void finishInto(DeflatedPart& part) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return (pending_.empty() && busy_ == 0) || failure_; });
        if (failure_)
            std::rethrow_exception(failure_);
        part.crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
        for (const Slot& slot : slots_) {
            part.crc = static_cast<std::uint32_t>(
                crc32_combine(part.crc, slot.crc, static_cast<z_off_t>(slot.length)));
            part.size += slot.length;
            part.compressedSize += slot.compressed.size();
            part.blocks.push_back(slot.compressed);
        }
        part.blocks.emplace_back(kEmptyFinalBlock, sizeof kEmptyFinalBlock);
        part.compressedSize += sizeof kEmptyFinalBlock;
    }

  private:
    struct Slot {
        std::string_view compressed;
        std::uint32_t crc = 0;
        std::size_t length = 0;
    };
    struct Job {
        std::string input;
        Slot* slot = nullptr;
    };

    // One deflate state and output buffer per thread, kept from block to block.
    struct Worker {
        z_stream stream{};
        std::vector<char> output;
        explicit Worker(int level) {
            if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                throw std::bad_alloc();
        }
        ~Worker() { deflateEnd(&stream); }
        Worker(const Worker&) = delete;
        Worker& operator=(const Worker&) = delete;
    };

    void work() {
        try {
            Worker worker(level_);
            for (;;) {
                Job job;
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return closing_ || !pending_.empty(); });
                    if (pending_.empty())
                        return;
                    job = std::move(pending_.front());
                    pending_.pop_front();
                    ++busy_;
                }
                changed_.notify_all();
                deflateBlock(worker, job);
                const std::size_t produced = job.slot->compressed.size();
                char* target = nullptr;
                {
                    std::lock_guard lock(mutex_);
                    target = store_.reserve(produced);
                }
                std::memcpy(target, worker.output.data(), produced);
                job.slot->compressed = std::string_view(target, produced);
                {
                    std::lock_guard lock(mutex_);
                    --busy_;
                    job.input.clear();
                    spareInputs_.push_back(std::move(job.input));
                }
                changed_.notify_all();
            }
        } catch (...) {
            {
                std::lock_guard lock(mutex_);
                if (!failure_)
                    failure_ = std::current_exception();
                busy_ = 0;
            }
            changed_.notify_all();
        }
    }

    // Leaves the deflated bytes in worker.output; their count in the slot's view size.
    static void deflateBlock(Worker& worker, Job& job) {
        const std::string& input = job.input;
        job.slot->length = input.size();
        job.slot->crc = static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0),
                                                         reinterpret_cast<const Bytef*>(input.data()),
                                                         static_cast<uInt>(input.size())));
        if (deflateReset(&worker.stream) != Z_OK)
            throw std::bad_alloc();
        const std::size_t bound = deflateBound(&worker.stream, static_cast<uLong>(input.size())) + 16;
        if (worker.output.size() < bound)
            worker.output.resize(bound);
        worker.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        worker.stream.avail_in = static_cast<uInt>(input.size());
        worker.stream.next_out = reinterpret_cast<Bytef*>(worker.output.data());
        worker.stream.avail_out = static_cast<uInt>(worker.output.size());
        if (deflate(&worker.stream, Z_SYNC_FLUSH) != Z_OK || worker.stream.avail_in != 0)
            throw std::bad_alloc();
        job.slot->compressed = std::string_view(nullptr, worker.output.size() - worker.stream.avail_out);
    }

    const int level_;
    DeflatedStore& store_;
    const std::size_t threadLimit_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Slot> slots_;  // a deque: slots keep their place while more are added
    std::deque<Job> pending_;
    std::vector<std::string> spareInputs_;
    int busy_ = 0;
    bool closing_ = false;
    std::exception_ptr failure_;
};

}  // namespace

DeflatedPart deflateInParallel(ChunkProducer& producer, int level) {
    DeflatedPart part;
    BlockDeflater deflater(level, *part.store);
    std::string block;
    for (bool more = true; more;) {
        more = producer.produce(block);
        if (block.size() >= kBlockBytes || (!more && !block.empty())) {
            deflater.add(std::move(block));
            block = deflater.spareBuffer();
        }
    }
    deflater.finishInto(part);
    return part;
}

}  // namespace embedded::ooxml
