// Making many pieces of text on several threads and writing them in their own order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tg::cli {

// Appends the text of the items [first, end) to `text` (which comes empty). Called on worker threads,
// at most once for each chunk, concurrently for different chunks: it must share no mutable state.
using MakeChunk = std::function<void(std::size_t first, std::size_t end, std::string& text)>;

// Takes the text of the next chunk in item order and the number of items written with it; false
// stops the work. Called on the calling thread only.
using WriteChunk = std::function<bool(const std::string& text, std::size_t items_done)>;

// Splits the items 0..items-1 into chunks of `chunk_size` (the last one may be shorter), makes them
// on `jobs` worker threads and hands them to `write` strictly in item order, so the written text is
// the same for every number of jobs. With jobs <= 1 everything runs on the calling thread. At most a
// few chunks per job are held at a time, whatever the number of items. Returns false when `write`
// stopped the work. An exception from `make` stops the work and is rethrown once every thread ended.
bool make_in_order(std::size_t items, std::size_t chunk_size, int jobs, const MakeChunk& make,
                   const WriteChunk& write);

}  // namespace tg::cli
