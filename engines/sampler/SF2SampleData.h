#pragma once
#include <juce_core/juce_core.h>
#include <cstdint>
#include <memory>

/** The 16-bit sample data of a SoundFont. A bank file is mapped read-only and its sample chunk
    read from the mapping: pages come in from the file only when a sample is used, so a large bank
    costs memory for the samples that play, and loading it reads only its small tables. Data that
    cannot be mapped, and any bank once samples are appended to it, are held as an owned copy.

    A mapped file that shrinks below its sample chunk after loading (rewritten in place by another
    program) is noticed before each read: data() then answers null instead of touching pages that
    are gone. Copies share the mapping. Thread: message/worker. */
class SF2SampleData
{
public:
    SF2SampleData() = default;
    SF2SampleData (const SF2SampleData&) = default;
    SF2SampleData (SF2SampleData&&) noexcept = default;
    /** Copies share a mapping; an owned copy is copied only when it holds bytes (the framework's
        block assignment would copy from a null pointer otherwise). Allocates for an owned copy. */
    SF2SampleData& operator= (const SF2SampleData& other);
    SF2SampleData& operator= (SF2SampleData&&) noexcept = default;

    /** Maps the whole file read-only; false when the system cannot (the caller then reads it). */
    bool mapFile (const juce::File& file);
    /** The whole mapped file (for parsing its tables), or null. */
    const uint8_t* mappedFile() const noexcept;
    size_t mappedFileSize() const noexcept;
    /** Uses bytes [offset, offset + size) of the mapped file as the sample data. */
    void useMappedRange (size_t offset, size_t size) noexcept;

    /** Takes `block` as an owned copy of the data (no mapping). */
    void own (juce::MemoryBlock&& block) noexcept;

    /** The sample bytes, or null when there are none or the mapped file has shrunk. */
    const uint8_t* data() const noexcept;
    size_t size() const noexcept { return length; }

    /** Appends bytes, turning mapped data into an owned copy first; false when the mapped file
        has shrunk (nothing changes then). Allocates. */
    bool append (const void* bytes, size_t count);

    /** True while the data is read from a mapped file. */
    bool isMapped() const noexcept { return mapping != nullptr; }

private:
    struct Mapping;
    std::shared_ptr<const Mapping> mapping;
    size_t offset = 0, length = 0;
    juce::MemoryBlock owned;
};
