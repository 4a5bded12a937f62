// SDL's pooled heap: a large freed block serves the next request of about its size, contents
// survive growing, zeroed requests are zero even from a reused block, and the pool stays bounded.

#include "platform/render/sdl_memory_pool.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace wm::test {
namespace {

constexpr std::size_t kLarge = 300 * 1024; // a 270x270 scratch surface, about

TEST(SdlMemoryPool, ALargeFreedBlockServesTheNextRequestOfItsSize) {
    SdlMemoryPool pool;
    void* first = pool.allocate(kLarge);
    ASSERT_NE(first, nullptr);
    pool.release(first);
    EXPECT_EQ(pool.keptBytes(), SdlMemoryPool::capacityFor(kLarge));
    EXPECT_EQ(pool.allocate(kLarge - 100), first) << "same size class";
    EXPECT_EQ(pool.keptBytes(), 0u);
    void* other = pool.allocate(kLarge * 2);
    EXPECT_NE(other, first);
    pool.release(first);
    pool.release(other);
}

TEST(SdlMemoryPool, SmallBlocksAreNotKept) {
    SdlMemoryPool pool;
    pool.release(pool.allocate(SdlMemoryPool::kSmallest - 64));
    pool.release(pool.allocate(0));
    EXPECT_EQ(pool.keptBytes(), 0u);
}

TEST(SdlMemoryPool, CapacityIsAtLeastTheRequestAndAtMostAQuarterMore) {
    for (std::size_t size : {std::size_t(1), std::size_t(5000), SdlMemoryPool::kSmallest - 1})
        EXPECT_EQ(SdlMemoryPool::capacityFor(size), size);
    for (std::size_t size = SdlMemoryPool::kSmallest; size < (std::size_t(64) << 20);
         size = size * 5 / 3 + 7) {
        std::size_t c = SdlMemoryPool::capacityFor(size);
        EXPECT_GE(c, size);
        EXPECT_LE(c, size + size / 4) << size;
        EXPECT_EQ(SdlMemoryPool::capacityFor(c), c) << "a capacity is its own class";
    }
}

TEST(SdlMemoryPool, GrowingKeepsTheContentsAndZeroedIsZeroOnAReusedBlock) {
    SdlMemoryPool pool;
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

TEST(SdlMemoryPool, KeepsNoMoreThanItsBound) {
    SdlMemoryPool pool;
    std::size_t quarter = SdlMemoryPool::kMostKept / 4 + 1;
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
