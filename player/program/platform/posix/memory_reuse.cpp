/*
 * Tunes glibc malloc so that freed frame blocks up to 4 MiB stay in the heap for reuse;
 * ReturnFreedMemory releases free memory on demand.
 */
#include "platform/memory_reuse.h"

#include <malloc.h>

namespace Quenmoor {

namespace {

constexpr int kLargestReusedBlock = 4 * 1024 * 1024;
constexpr int kFreeMemoryKept = 64 * 1024 * 1024;

}  // namespace

void KeepFrameMemoryForReuse() {
    mallopt(M_MMAP_THRESHOLD, kLargestReusedBlock);
    mallopt(M_TRIM_THRESHOLD, kFreeMemoryKept);
}

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace Quenmoor
