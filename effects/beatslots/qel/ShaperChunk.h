#pragma once
#include "effects/beatslots/qel/ShaperSettings.h"
#include <juce_core/juce_core.h>

namespace qel
{
/** The Shaper's binary state record: little-endian, no padding, no checksum. Written as version
    14 (59,360 bytes); versions 5 to 14 are read. Every call works on its own buffers, so several
    threads may save or load different states at once. Thread: any. */
struct ShaperChunk
{
    static constexpr int kVersion = 14;
    static constexpr int kSize = 59360;
    static constexpr int kStageBytes = 3880;

    /** The smallest record accepted for a version (0 for a version that is not read). */
    static int minimumSize (int version) noexcept;

    /** The settings as a version-14 record. */
    static juce::MemoryBlock write (const ShaperSettings& settings);

    /** Reads a record of version 5..14 into `settings`, clamping as it goes; false (settings
        untouched) for a null pointer, fewer than 4 bytes, another version or a short record.
        A version-5 record changes only what it holds; versions 6 and later raise `loadSerial`. */
    static bool read (const void* data, int size, ShaperSettings& settings);
};
} // namespace qel
