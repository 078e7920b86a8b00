#pragma once
#include <cstddef>

/** Zeroed memory straight from the system: nothing needs clearing, and pages never touched cost
    neither time nor resident memory. (A calloc of the same size may come from the heap and be
    cleared byte by byte.) On Linux the block is kept off transparent huge pages, which would zero
    2 MB at the first touch of a few bytes. Thread: message or worker (maps and unmaps memory). */
class ZeroedPages
{
public:
    ZeroedPages() noexcept = default;
    /** Maps `bytes` of zeroed memory; throws std::bad_alloc when the system has none. */
    explicit ZeroedPages (size_t bytes);
    ~ZeroedPages() { release (block, bytes); }
    ZeroedPages (ZeroedPages&& other) noexcept : block (other.block), bytes (other.bytes) { other.block = nullptr; other.bytes = 0; }
    ZeroedPages& operator= (ZeroedPages&& other) noexcept;
    ZeroedPages (const ZeroedPages&) = delete;
    ZeroedPages& operator= (const ZeroedPages&) = delete;

    void* get() const noexcept { return block; }
    size_t size() const noexcept { return bytes; }

    /** The raw form: `bytes` of zeroed memory, or null; give it back with release. */
    static void* allocate (size_t bytes) noexcept;
    static void release (void* block, size_t bytes) noexcept;

private:
    void* block = nullptr;
    size_t bytes = 0;
};
