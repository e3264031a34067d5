#include "foundation/common/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace karvon {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // By default the library starts at these limits of 128 kB and moves them up as blocks are freed, but never past
    // 32 MB for a block of its own and 64 MB free at the top of the heap: beyond that, a report of 200,000 trips
    // spends more time faulting its pages in than writing its file. Fixed limits stop the moving.
    constexpr int OwnBlockAbove = 32 << 20;
    constexpr int KeptAtTheTop = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, OwnBlockAbove);
    mallopt(M_TRIM_THRESHOLD, KeptAtTheTop);
#endif
}

} // namespace karvon
