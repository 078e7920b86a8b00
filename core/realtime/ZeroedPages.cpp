/*
 * Maps zeroed blocks from the system and gives them back, through one allocate/release pair that
 * the owning object and raw callers share. A block needs its size again at release, so pointer and
 * size always travel together.
 */
#include "core/realtime/ZeroedPages.h"
#include <cstdlib>
#include <new>
#if defined (__linux__)
 #include <sys/mman.h>
#endif

ZeroedPages::ZeroedPages (size_t n) : block (allocate (n)), bytes (n)
{
    if (block == nullptr && n > 0)
        throw std::bad_alloc();
}

ZeroedPages& ZeroedPages::operator= (ZeroedPages&& other) noexcept
{
    // Without this test, a self-move would release the block and then keep its dangling pointer.
    if (this != &other)
    {
        release (block, bytes);
        block = other.block;
        bytes = other.bytes;
        other.block = nullptr;
        other.bytes = 0;
    }
    return *this;
}

void* ZeroedPages::allocate (size_t n) noexcept
{
    if (n == 0)
        return nullptr;
   #if defined (__linux__)
    void* p = ::mmap (nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null; callers test for null.
    if (p == MAP_FAILED)
        return nullptr;
    ::madvise (p, n, MADV_NOHUGEPAGE);
    return p;
   #else
    return std::calloc (1, n);
   #endif
}

void ZeroedPages::release (void* p, size_t n) noexcept
{
    if (p == nullptr)
        return;
   #if defined (__linux__)
    ::munmap (p, n);
   #else
    (void) n;
    std::free (p);
   #endif
}
