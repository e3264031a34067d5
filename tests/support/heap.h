#pragma once

#include <malloc.h>

#include <cstddef>

namespace karvon::test {

/// The bytes that the heap holds now, as the allocator counts them. The sanitizers' allocator keeps no such count, so
/// the tests that read it are skipped in that build.
inline size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

} // namespace karvon::test
