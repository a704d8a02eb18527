#include "cli/ordered_chunks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tg::cli {
namespace {

// Chunks made ahead of the writer, per job: enough to keep every worker busy while the writer is
// slow for a moment, few enough to keep memory small.
constexpr std::size_t chunks_ahead_per_job = 8;

// The state the workers and the writer share; every member is guarded by `mutex`.
struct Pipeline {
    std::mutex mutex;
    std::condition_variable made;    // a chunk is ready, or the work stops
    std::condition_variable room;    // the writer took a chunk, or the work stops
    std::vector<std::string> slots;  // chunk k lives in slot k % slots.size() until written
    std::vector<bool> ready;
    std::size_t next_to_make = 0;
    std::size_t next_to_write = 0;
    bool stop = false;
    std::exception_ptr error;
};

}  // namespace

bool make_in_order(std::size_t items, std::size_t chunk_size, int jobs, const MakeChunk& make,
                   const WriteChunk& write) {
    chunk_size = std::max<std::size_t>(chunk_size, 1);
    const std::size_t chunks = (items + chunk_size - 1) / chunk_size;
    auto chunk_end = [&](std::size_t k) { return std::min(items, (k + 1) * chunk_size); };

    if (jobs <= 1 || chunks <= 1) {
        std::string text;
        for (std::size_t k = 0; k < chunks; ++k) {
            text.clear();
            make(k * chunk_size, chunk_end(k), text);
            if (!write(text, chunk_end(k))) return false;
        }
        return true;
    }

    Pipeline p;
    const auto workers_count = static_cast<std::size_t>(jobs);
    p.slots.resize(std::min(chunks, workers_count * chunks_ahead_per_job));
    p.ready.assign(p.slots.size(), false);

    auto worker = [&] {
        std::string text;
        for (;;) {
            std::size_t k = 0;
            {
                std::unique_lock lock(p.mutex);
                // A slot is free once the chunk that used it before has been written.
                p.room.wait(lock, [&] {
                    return p.stop || p.next_to_make >= chunks ||
                           p.next_to_make < p.next_to_write + p.slots.size();
                });
                if (p.stop || p.next_to_make >= chunks) return;
                k = p.next_to_make++;
            }
            text.clear();
            try {
                make(k * chunk_size, chunk_end(k), text);
            } catch (...) {
                const std::lock_guard lock(p.mutex);
                if (!p.error) p.error = std::current_exception();
                p.stop = true;
                p.made.notify_all();
                p.room.notify_all();
                return;
            }
            const std::lock_guard lock(p.mutex);
            const std::size_t slot = k % p.slots.size();
            p.slots[slot].swap(text);
            p.ready[slot] = true;
            p.made.notify_all();
        }
    };

    bool completed = true;
    {
        std::vector<std::jthread> workers;
        workers.reserve(workers_count);
        for (std::size_t j = 0; j < workers_count; ++j) workers.emplace_back(worker);

        std::string text;
        for (std::size_t k = 0; k < chunks; ++k) {
            const std::size_t slot = k % p.slots.size();
            {
                std::unique_lock lock(p.mutex);
                p.made.wait(lock, [&] { return p.stop || p.ready[slot]; });
                if (p.stop) break;
                text.swap(p.slots[slot]);
                p.slots[slot].clear();
                p.ready[slot] = false;
                p.next_to_write = k + 1;
            }
            p.room.notify_all();
            if (!write(text, chunk_end(k))) {
                completed = false;
                break;
            }
        }
        {
            const std::lock_guard lock(p.mutex);
            p.stop = true;
        }
        p.room.notify_all();
    }  // the workers are joined here
    if (p.error) std::rethrow_exception(p.error);
    return completed;
}

}  // namespace tg::cli
