#include "platform/memory_reuse.h"

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

// Present when AddressSanitizer's allocator stands in for glibc's, which
// then never sees these settings.
extern "C" void __asan_init() __attribute__((weak));

namespace Quenmoor {
namespace {

// Bytes the allocator holds in blocks of their own, mapped from the system
// and unmapped again when freed.
std::size_t MappedBytes() { return mallinfo2().hblkhd; }

// A block of a few megabytes, as the renderer takes every frame, comes from
// memory kept for reuse; a decoded picture's size still gets its own mapping.
TEST(MemoryReuseTest, FrameSizedBlocksAreReusedLargeOnesMapped) {
    if (&__asan_init != nullptr) GTEST_SKIP() << "AddressSanitizer's allocator replaces glibc's";
    KeepFrameMemoryForReuse();

    const std::size_t before = MappedBytes();
    void* frame_block = std::malloc(2 * 1024 * 1024);
    ASSERT_NE(frame_block, nullptr);
    std::memset(frame_block, 1, 2 * 1024 * 1024);
    EXPECT_EQ(MappedBytes(), before);
    std::free(frame_block);

    void* picture = std::malloc(16 * 1024 * 1024);
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(MappedBytes(), before + 16 * 1024 * 1024);
    std::free(picture);
    EXPECT_EQ(MappedBytes(), before);
}

}  // namespace
}  // namespace Quenmoor
