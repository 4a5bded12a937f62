#pragma once
// SDL's heap, keeping large freed blocks for the next allocation of about their size. SDL's
// software renderer makes and frees a zeroed scratch surface for every rotated or mirrored sprite
// and for every scaled one that crosses the output's edge. Through plain malloc those blocks come
// back as fresh pages (mapped, faulted, unmapped) every frame, far more so under
// AddressSanitizer, whose freed blocks wait in quarantine while new ones are mapped.

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace wm {

class SdlMemoryPool {
public:
    // Blocks at least this large are kept when freed; smaller ones go straight to malloc.
    static constexpr std::size_t kSmallest = 16 * 1024;
    // Most bytes kept free at once; past it freed blocks go back to malloc.
    static constexpr std::size_t kMostKept = 64 * 1024 * 1024;

    // Routes SDL's allocations through the pool. Only possible before SDL allocated anything:
    // false, with a log line, after that (SDL then keeps its own heap), and when the environment
    // says MEADOW_SDL_PLAIN_HEAP=1.
    static bool install();
    // The one SDL's allocations go through once installed; never destroyed.
    static SdlMemoryPool& instance();

    SdlMemoryPool() = default;
    ~SdlMemoryPool();
    SdlMemoryPool(const SdlMemoryPool&) = delete;
    SdlMemoryPool& operator=(const SdlMemoryPool&) = delete;

    void* allocate(std::size_t size);
    void* allocateZeroed(std::size_t count, std::size_t size);
    void* reallocate(void* block, std::size_t size);
    void release(void* block);
    // Bytes of freed blocks waiting for reuse.
    std::size_t keptBytes();
    // The size a request is rounded up to: a few classes per power of two above kSmallest.
    static std::size_t capacityFor(std::size_t size);

private:
    // Sixteen bytes, so the block after it keeps malloc's alignment.
    struct Header {
        std::size_t capacity;
        std::size_t unused;
    };
    static Header* headerOf(void* block) { return static_cast<Header*>(block) - 1; }

    std::mutex mutex_;
    std::unordered_map<std::size_t, std::vector<Header*>> free_; // by capacity
    std::size_t kept_ = 0;
};

} // namespace wm
