#include "foundation/common/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace karvon {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // By default the library gives each block of more than 128 kB to 32 MB (it moves the limit up as such blocks are
    // freed) pages of its own, which go back to the system when it is freed, and hands back what is free at the top of
    // its heap beyond twice that limit. A logbook of 200,000 trips lives in blocks of 60 MB, its report in 150 MB, and
    // each time they were made again every page was faulted in and zeroed anew: a tenth of the time it took to open
    // the logbook or export it. Every block now comes from the heap, which keeps up to 256 MB free for the next.
    constexpr int KeptAtTheTop = 256 << 20;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, KeptAtTheTop);
#endif
}

} // namespace karvon
