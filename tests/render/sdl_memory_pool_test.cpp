// SDL's pooled heap: a freed block of a size that keeps coming back serves the next request of
// about its size, a one-off is not kept, contents survive growing, zeroed requests are zero even
// from a reused block, and the pool stays bounded and lets go of what no frame reused.

#include "platform/render/sdl_memory_pool.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace wm::test {
namespace {

constexpr std::size_t kLarge = 300 * 1024; // a 270x270 scratch surface, about

// Frames are running, and a size is asked for often enough that its freed blocks are kept.
void recur(SdlMemoryPool& pool, std::size_t size) {
    if (pool.keptBytes() == 0) pool.trim();
    for (int i = 0; i < SdlMemoryPool::kRecurring; ++i)
        pool.release(pool.allocate(size));
}

TEST(SdlMemoryPool, NothingIsKeptBeforeTheFirstFrame) {
    SdlMemoryPool pool;
    for (int i = 0; i < 3; ++i)
        pool.release(pool.allocate(kLarge)); // an atlas decoded, uploaded, freed
    EXPECT_EQ(pool.keptBytes(), 0u);
}

TEST(SdlMemoryPool, AFreedBlockOfARecurringSizeServesTheNextRequest) {
    SdlMemoryPool pool;
    pool.trim();
    pool.release(pool.allocate(kLarge));
    EXPECT_EQ(pool.keptBytes(), 0u) << "a one-off, like a decoded atlas, is not kept";
    void* second = pool.allocate(kLarge);
    pool.release(second);
    EXPECT_EQ(pool.keptBytes(), SdlMemoryPool::capacityFor(kLarge));
    EXPECT_EQ(pool.allocate(kLarge - 100), second) << "same size class";
    EXPECT_EQ(pool.keptBytes(), 0u);
    void* other = pool.allocate(kLarge * 2);
    EXPECT_NE(other, second);
    pool.release(second);
    pool.release(other);
}

TEST(SdlMemoryPool, SmallBlocksAreReusedInTheirClassToo) {
    SdlMemoryPool pool;
    recur(pool, 40);
    EXPECT_EQ(pool.keptBytes(), 48u);
    void* header = pool.allocate(33);
    EXPECT_EQ(pool.keptBytes(), 0u) << "taken from the pool";
    void* empty = pool.allocate(0);
    EXPECT_NE(empty, nullptr) << "a zero-byte request still gets a block of its own";
    EXPECT_NE(empty, header);
    pool.release(header);
    pool.release(empty);
}

TEST(SdlMemoryPool, CapacityIsAtLeastTheRequestAndAtMostAQuarterMore) {
    struct Case {
        std::size_t size, capacity;
    };
    for (Case c : {Case{1, 16}, Case{16, 16}, Case{17, 32}, Case{33, 48}, Case{64, 64},
                   Case{65, 80}, Case{16385, 20480}})
        EXPECT_EQ(SdlMemoryPool::capacityFor(c.size), c.capacity) << c.size;
    for (std::size_t size = 64; size < (std::size_t(64) << 20); size = size * 5 / 3 + 7) {
        std::size_t c = SdlMemoryPool::capacityFor(size);
        EXPECT_GE(c, size);
        EXPECT_LE(c, size + size / 4) << size;
        EXPECT_EQ(c % SdlMemoryPool::kGranule, 0u) << "keeps malloc's alignment";
        EXPECT_EQ(SdlMemoryPool::capacityFor(c), c) << "a capacity is its own class";
    }
}

TEST(SdlMemoryPool, GrowingKeepsTheContentsAndZeroedIsZeroOnAReusedBlock) {
    SdlMemoryPool pool;
    recur(pool, kLarge);
    auto* bytes = static_cast<unsigned char*>(pool.allocate(kLarge));
    std::memset(bytes, 0xab, kLarge);
    auto* grown = static_cast<unsigned char*>(pool.reallocate(bytes, kLarge * 3));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[0], 0xab);
    EXPECT_EQ(grown[kLarge - 1], 0xab);
    auto* zeroed = static_cast<unsigned char*>(pool.allocateZeroed(kLarge / 4, 4));
    EXPECT_EQ(zeroed, bytes) << "the dirty block freed by growing is reused";
    std::vector<unsigned char> zeros(kLarge, 0);
    EXPECT_EQ(std::memcmp(zeroed, zeros.data(), kLarge), 0);
    EXPECT_EQ(pool.allocateZeroed(std::size_t(1) << 40, std::size_t(1) << 40), nullptr)
        << "an overflowing count times size";
    pool.release(zeroed);
    pool.release(grown);
}

TEST(SdlMemoryPool, TrimLetsGoOfBlocksNoFrameReused) {
    SdlMemoryPool pool;
    recur(pool, kLarge * 4); // a size a scene used for a while, then left
    std::size_t left = pool.keptBytes();
    for (int frame = 0; frame < 3; ++frame) {
        pool.release(pool.allocate(kLarge)); // each frame's scratch
        pool.trim();
    }
    EXPECT_EQ(pool.keptBytes(), SdlMemoryPool::capacityFor(kLarge)) << "the old block left";
    EXPECT_GT(left, pool.keptBytes());
    pool.trim();
    pool.trim();
    EXPECT_EQ(pool.keptBytes(), 0u) << "frames without scratch keep nothing";
}

TEST(SdlMemoryPool, KeepsNoMoreThanItsBound) {
    SdlMemoryPool pool;
    std::size_t quarter = SdlMemoryPool::kMostKept / 4 + 1;
    recur(pool, quarter);
    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i)
        blocks.push_back(pool.allocate(quarter));
    for (void* b : blocks)
        pool.release(b);
    EXPECT_LE(pool.keptBytes(), SdlMemoryPool::kMostKept);
    EXPECT_GT(pool.keptBytes(), 0u);
}

} // namespace
} // namespace wm::test

namespace wm::test {
namespace {

constexpr std::size_t kPage = 2004u * 1596u * 4u; // the largest atlas page's surface

TEST(SdlMemoryPool, APreparedBlockServesTheRequestItWasMadeForBeforeTheFirstFrameToo) {
    SdlMemoryPool pool;
    pool.prepare(kPage);
    EXPECT_EQ(pool.preparedBytes(), kPage);
    void* other = pool.allocate(kPage / 2);
    EXPECT_EQ(pool.preparedBytes(), kPage) << "a smaller request leaves it";
    void* larger = pool.allocate(kPage + SdlMemoryPool::kPreparedSlack + 1);
    EXPECT_EQ(pool.preparedBytes(), kPage) << "so does one past the slack";
    // SDL asks for the surface plus its alignment padding.
    auto* surface = static_cast<unsigned char*>(pool.allocateZeroed(1, kPage + 136));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(pool.preparedBytes(), 0u);
    std::vector<unsigned char> zeros(kPage + 136, 0);
    EXPECT_EQ(std::memcmp(surface, zeros.data(), zeros.size()), 0);
    pool.release(surface);
    pool.release(larger);
    pool.release(other);
}

TEST(SdlMemoryPool, APreparedBlockNobodyAskedForGoesWithinAFewFrames) {
    SdlMemoryPool pool;
    pool.prepare(kPage);
    for (int frame = 0; frame < 3; ++frame)
        pool.trim();
    EXPECT_EQ(pool.preparedBytes(), 0u);
    EXPECT_EQ(pool.keptBytes(), 0u);
    pool.prepare(0); // nothing to prepare
    EXPECT_EQ(pool.preparedBytes(), 0u);
}

} // namespace
} // namespace wm::test
