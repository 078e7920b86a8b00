/*
 * Holds sample bytes either as a range of a mapped file or as an owned block, and answers both
 * through the same pointer and length. Mapping a file leaves the range empty until one is chosen.
 * Appending turns a mapping into an owned block, after which the file is no longer read.
 */
#include "engines/sampler/SF2SampleData.h"
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <fcntl.h>
 #include <sys/mman.h>
 #include <sys/stat.h>
 #include <unistd.h>
 #define ONDAVELL_MAPPED_BANKS 1
#endif

// The starting values mark what has not been acquired, so the destructor can release a mapping
// that was abandoned at any step.
struct SF2SampleData::Mapping
{
    int fd = -1;
    void* base = nullptr;
    size_t bytes = 0;

    ~Mapping()
    {
#if ONDAVELL_MAPPED_BANKS
        if (base != nullptr) munmap (base, bytes);
        if (fd >= 0) close (fd);
#endif
    }

    /** True while the file (the inode mapped, even if renamed over) still holds `end` bytes. */
    bool holds (size_t end) const noexcept
    {
#if ONDAVELL_MAPPED_BANKS
        struct stat st {};
        return fstat (fd, &st) == 0 && st.st_size >= 0 && (uint64_t) st.st_size >= (uint64_t) end;
#else
        juce::ignoreUnused (end);
        return false;
#endif
    }
};

bool SF2SampleData::mapFile (const juce::File& file)
{
#if ONDAVELL_MAPPED_BANKS
    auto m = std::make_shared<Mapping>();
    m->fd = open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (m->fd < 0)
        return false;
    struct stat st {};
    // An empty file is refused here, since a mapping cannot have length zero.
    if (fstat (m->fd, &st) != 0 || st.st_size <= 0 || ! S_ISREG (st.st_mode))
        return false;
    m->bytes = (size_t) st.st_size;
    void* p = mmap (nullptr, m->bytes, PROT_READ, MAP_PRIVATE, m->fd, 0);
    // mmap reports failure with MAP_FAILED, not null, so `base` is set only after this test and
    // the destructor never unmaps a bad address.
    if (p == MAP_FAILED)
        return false;
    m->base = p;
    // This object changes only once every step has succeeded; a failed call leaves its data as it
    // was.
    mapping = std::move (m);
    owned.reset();
    offset = length = 0;
    return true;
#else
    juce::ignoreUnused (file);
    return false;
#endif
}

SF2SampleData& SF2SampleData::operator= (const SF2SampleData& other)
{
    if (this == &other)
        return *this;
    mapping = other.mapping;
    offset = other.offset;
    length = other.length;
    if (other.owned.isEmpty())
        owned.reset();
    else
        owned = other.owned;
    return *this;
}

const uint8_t* SF2SampleData::mappedFile() const noexcept
{
    return mapping != nullptr && mapping->holds (mapping->bytes) ? static_cast<const uint8_t*> (mapping->base) : nullptr;
}

size_t SF2SampleData::mappedFileSize() const noexcept
{
    return mapping != nullptr ? mapping->bytes : 0;
}

void SF2SampleData::useMappedRange (size_t start, size_t size) noexcept
{
    // Compared by subtraction so that a huge size cannot overflow the sum: of 100 bytes, start 90
    // leaves 10, and a size of 20 is refused.
    if (mapping == nullptr || start > mapping->bytes || size > mapping->bytes - start)
    {
        offset = length = 0;
        return;
    }
    offset = start;
    length = size;
}

void SF2SampleData::own (juce::MemoryBlock&& block) noexcept
{
    mapping.reset();
    owned = std::move (block);
    offset = 0;
    length = owned.getSize();
}

const uint8_t* SF2SampleData::data() const noexcept
{
    if (length == 0)
        return nullptr;
    if (mapping == nullptr)
        return static_cast<const uint8_t*> (owned.getData());
    // Only the end of the range has to be present, so a file cut short after the sample chunk can
    // still be read.
    return mapping->holds (offset + length) ? static_cast<const uint8_t*> (mapping->base) + offset : nullptr;
}

bool SF2SampleData::append (const void* bytes, size_t count)
{
    if (mapping != nullptr)
    {
        const auto* d = data();
        // An empty range also answers null, so the length tells it apart from a file that has
        // shrunk.
        if (d == nullptr && length > 0)
            return false;
        // Copied before own() lets go of the mapping that `d` points into.
        juce::MemoryBlock copy (d, length);
        own (std::move (copy));
    }
    owned.append (bytes, count);
    length = owned.getSize();
    return true;
}
