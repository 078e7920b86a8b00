#include "tools/render/RenderHeap.h"
#include <cstdint>
#include <cstdlib>   // before the test: it defines __GLIBC__
#if defined(__linux__) && defined(__GLIBC__)
 #include <malloc.h>
 #include <sys/mman.h>
 #include <unistd.h>
#endif

void RenderHeap::reserveOnLargePages()
{
#if defined(__linux__) && defined(__GLIBC__)
    constexpr int largest = 32 << 20;            // the largest threshold the allocator takes
    constexpr int reserve = 192 << 20;           // address space only: a page costs once touched
    mallopt (M_MMAP_THRESHOLD, largest);         // blocks up to it from the heap, not mapped alone
    mallopt (M_TRIM_THRESHOLD, reserve);         // nor handed back while the render runs
    mallopt (M_TOP_PAD, reserve);                // the next growth takes the whole reserve at once
    auto* const before = static_cast<char*> (sbrk (0));
    void* volatile grown = std::malloc ((std::size_t) largest / 4);   // that growth, now (kept
    std::free (grown);                                                  // from being left out)
    auto* const after = static_cast<char*> (sbrk (0));
    mallopt (M_TOP_PAD, 128 * 1024);             // later growths as usual
    const auto page = (std::uintptr_t) sysconf (_SC_PAGESIZE);
    const auto start = ((std::uintptr_t) before + page - 1) & ~(page - 1);
    if (before != (char*) -1 && (std::uintptr_t) after > start)
        madvise ((void*) start, (std::uintptr_t) after - start, MADV_HUGEPAGE);
#endif
}
