#pragma once
// SDL's heap, keeping freed blocks for the next allocation of about their size. SDL's
// software renderer makes and frees a zeroed scratch surface for every rotated or mirrored sprite
// and for every scaled one that crosses the output's edge. Through plain malloc those blocks come
// back as fresh pages (mapped, faulted, unmapped) every frame, far more so under
// AddressSanitizer, whose freed blocks wait in quarantine while new ones are mapped (the small
// ones too: the surfaces' headers and blit maps).

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace wm {

class SdlMemoryPool {
public:
    // Sizes are rounded up to a multiple of this at least (a quarter of their power of two).
    static constexpr std::size_t kGranule = 16;
    // Most bytes kept free at once; past it freed blocks go back to malloc.
    static constexpr std::size_t kMostKept = 64 * 1024 * 1024;
    // Requests of a size class before its freed blocks are kept: a scratch surface comes back
    // every frame, a decoded atlas of that exact size only once.
    static constexpr int kRecurring = 2;

    // Routes SDL's allocations through the pool. Only possible before SDL allocated anything:
    // false, with a log line, after that (SDL then keeps its own heap), and when the environment
    // says MEADOW_SDL_PLAIN_HEAP=1.
    static bool install();
    static bool installed();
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
    // On any thread: a block for a request of `bytes` (up to kPreparedSlack more) that is about
    // to come, its pages touched here. Each new page costs the thread that first writes it a
    // few microseconds; a texture's surface, zeroed on the main thread, takes milliseconds, so
    // the worker that decoded the pixels prepares their surface's memory. Unclaimed, it goes at
    // the second trim.
    void prepare(std::size_t bytes);
    static constexpr std::size_t kPreparedSlack = 4096;
    // Once a frame: blocks no allocation took since the frame before last go back to malloc, so
    // what a scene change frees (decoded atlases) leaves while each frame's scratch stays. Until
    // the first call nothing is kept: the start's frees are of loading.
    void trim();
    // Bytes of freed blocks waiting for reuse.
    std::size_t keptBytes();
    // Bytes of prepared blocks not asked for yet.
    std::size_t preparedBytes();
    // The size a request is rounded up to: four classes per power of two.
    static std::size_t capacityFor(std::size_t size);

private:
    // Sixteen bytes, so the block after it keeps malloc's alignment.
    struct Header {
        std::size_t capacity;
        std::size_t freedAt; // trim() count when it was freed
    };
    static Header* headerOf(void* block) { return static_cast<Header*>(block) - 1; }

    std::mutex mutex_;
    std::unordered_map<std::size_t, std::vector<Header*>> free_; // by capacity
    std::unordered_map<std::size_t, int> asked_;                 // requests by capacity
    struct Prepared {
        Header* block;
        std::size_t bytes;
        std::size_t at; // trim() count when it was prepared
    };
    std::vector<Prepared> prepared_;
    std::size_t kept_ = 0;
    std::size_t trims_ = 0;
};

} // namespace wm
