/*
 * Limits a reader's claimed length to what the file's size in bytes could hold.
 */
#include "engines/common/AudioFileBounds.h"
#include <algorithm>

namespace audiofilebounds
{
juce::int64 boundedLength (const juce::AudioFormatReader& reader, const juce::File& file)
{
    const juce::int64 claimed = std::max<juce::int64> (0, reader.lengthInSamples);
    const juce::int64 bytes = std::max<juce::int64> (0, file.getSize());
    const auto format = reader.getFormatName();
    const bool uncompressed = format.containsIgnoreCase ("WAV") || format.containsIgnoreCase ("AIFF");
    juce::int64 bound;
    if (uncompressed)
    {
        // 16-bit stereo takes 2 * 2 = 4 bytes a frame, so 4000 bytes allow 1000 frames. The floors
        // of 1 keep the divisor above zero for odd headers.
        const juce::int64 frameBytes = std::max<juce::int64> (1, (juce::int64) reader.numChannels
                                                                 * std::max (1, (int) reader.bitsPerSample / 8));
        bound = bytes / frameBytes;
    }
    else
    {
        bound = bytes * 64;
    }
    return std::min (claimed, bound);
}
} // namespace audiofilebounds
