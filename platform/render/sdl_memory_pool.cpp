/*
 * Serves SDL's allocations from a heap that holds on to freed blocks of sizes asked for
 * repeatedly. Each block has a Header with its capacity just before the memory SDL sees. allocate
 * tries a prepared block, then a kept one, then malloc; release keeps or frees the block, and
 * trim, whose calls count the frames, frees what has lain unused. One mutex guards the lists and
 * counters.
 */
#include "platform/render/sdl_memory_pool.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace wm {

namespace {
void* poolMalloc(std::size_t size) {
    return SdlMemoryPool::instance().allocate(size);
}
void* poolCalloc(std::size_t count, std::size_t size) {
    return SdlMemoryPool::instance().allocateZeroed(count, size);
}
void* poolRealloc(void* block, std::size_t size) {
    return SdlMemoryPool::instance().reallocate(block, size);
}
void poolFree(void* block) {
    SdlMemoryPool::instance().release(block);
}
} // namespace

namespace {
bool g_installed = false;
} // namespace

bool SdlMemoryPool::installed() {
    return g_installed;
}

bool SdlMemoryPool::install() {
    if (g_installed) return true;
    // Heap profilers (massif, heaptrack) want to see SDL's own allocations.
    if (const char* plain = std::getenv("MEADOW_SDL_PLAIN_HEAP"); plain && *plain == '1') {
        Log::info("SDL keeps its plain heap (MEADOW_SDL_PLAIN_HEAP)");
        return false;
    }
    // A block from SDL's former heap has no Header before it, so release would read memory that is
    // not its own. The switch therefore needs a moment with no live allocations.
    if (int live = SDL_GetNumAllocations(); live != 0) {
        Log::info("SDL already holds {} allocations; it keeps its own heap", live);
        return false;
    }
    if (SDL_SetMemoryFunctions(poolMalloc, poolCalloc, poolRealloc, poolFree) != 0) {
        Log::warning("cannot give SDL the pooled heap: {}", SDL_GetError());
        return false;
    }
    g_installed = true;
    return true;
}

SdlMemoryPool& SdlMemoryPool::instance() {
    // Never destroyed: SDL may free after static destructors ran.
    static auto* pool = new SdlMemoryPool;
    return *pool;
}

SdlMemoryPool::~SdlMemoryPool() {
    for (auto& p : prepared_)
        std::free(p.block);
    for (auto& [capacity, blocks] : free_)
        for (Header* h : blocks)
            std::free(h);
}

// Rounds up to a quarter of the power of two below the size, or to kGranule if that is larger, so
// that near sizes share one list. For 700000 the power is 524288 and the step 131072, which gives
// 786432 unless kGranule exceeds the step.
std::size_t SdlMemoryPool::capacityFor(std::size_t size) {
    std::size_t step = std::max(kGranule, std::bit_floor(size) / 4);
    return (size + step - 1) / step * step;
}

void* SdlMemoryPool::allocate(std::size_t size) {
    if (size > std::numeric_limits<std::size_t>::max() / 2) return nullptr;
    std::size_t capacity = capacityFor(std::max<std::size_t>(size, 1));
    {
        std::lock_guard lock(mutex_);
        // A prepared block goes only to a request of its own size or up to kPreparedSlack more, so
        // small requests do not use it up.
        for (auto p = prepared_.begin(); p != prepared_.end(); ++p)
            if (p->bytes <= size && size <= p->bytes + kPreparedSlack) {
                Header* h = p->block;
                prepared_.erase(p);
                return h + 1;
            }
        int& asked = asked_[capacity];
        // The count stops at kRecurring and is not lowered again: once a capacity recurs, it stays
        // worth keeping.
        asked = std::min(asked + 1, kRecurring);
        auto it = free_.find(capacity);
        if (it != free_.end() && !it->second.empty()) {
            // Taking the newest block leaves the oldest at the front, where trim looks for stale
            // ones.
            Header* h = it->second.back();
            it->second.pop_back();
            kept_ -= capacity;
            return h + 1;
        }
    }
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (!h) return nullptr;
    h->capacity = capacity;
    return h + 1;
}

void* SdlMemoryPool::allocateZeroed(std::size_t count, std::size_t size) {
    // A product that wrapped round would yield a block far too small for the caller.
    if (size != 0 && count > std::numeric_limits<std::size_t>::max() / size) return nullptr;
    void* block = allocate(count * size);
    if (block) std::memset(block, 0, count * size);
    return block;
}

// A size within the capacity returns the same block. Otherwise the whole old capacity is copied,
// which fits because the new size is larger, and when allocation fails the old block stays valid.
void* SdlMemoryPool::reallocate(void* block, std::size_t size) {
    if (!block) return allocate(size);
    std::size_t had = headerOf(block)->capacity;
    if (size <= had) return block;
    void* moved = allocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, had);
    release(block);
    return moved;
}

void SdlMemoryPool::release(void* block) {
    if (!block) return;
    Header* h = headerOf(block);
    {
        std::lock_guard lock(mutex_);
        // Before the first frame (trim) the frees are of loading, not of scratch.
        bool keep = trims_ > 0 && asked_[h->capacity] >= kRecurring;
        if (keep && kept_ + h->capacity <= kMostKept) {
            h->freedAt = trims_;
            free_[h->capacity].push_back(h);
            kept_ += h->capacity;
            return;
        }
    }
    std::free(h);
}

void SdlMemoryPool::prepare(std::size_t bytes) {
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() / 2) return;
    std::size_t capacity = capacityFor(bytes + kPreparedSlack);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
    if (!h) return;
    h->capacity = capacity;
    // Writing the bytes makes the system back their pages now and not at SDL's first use.
    std::memset(h + 1, 0, bytes);
    std::lock_guard lock(mutex_);
    prepared_.push_back({h, bytes, trims_});
}

// A block freed or prepared when trims_ is 5 outlasts the trims that start at 5 and 6, and goes in
// the one that starts at 7.
void SdlMemoryPool::trim() {
    std::lock_guard lock(mutex_);
    std::erase_if(prepared_, [this](const Prepared& p) {
        if (p.at + 1 >= trims_) return false;
        std::free(p.block);
        return true;
    });
    for (auto& [capacity, blocks] : free_) {
        // Freed in order, so the stale ones lead.
        auto fresh = std::find_if(blocks.begin(), blocks.end(),
                                  [&](Header* h) { return h->freedAt + 1 >= trims_; });
        for (auto it = blocks.begin(); it != fresh; ++it)
            std::free(*it);
        // The count is taken before the erase, which invalidates fresh.
        kept_ -= capacity * std::size_t(fresh - blocks.begin());
        blocks.erase(blocks.begin(), fresh);
    }
    ++trims_;
}

std::size_t SdlMemoryPool::preparedBytes() {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (auto& p : prepared_)
        bytes += p.bytes;
    return bytes;
}

std::size_t SdlMemoryPool::keptBytes() {
    std::lock_guard lock(mutex_);
    return kept_;
}

} // namespace wm
