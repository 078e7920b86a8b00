/*
 * Rewrites a block's MIDI for release zones: events are copied in order, and a trigger note-on
 * goes straight behind its note-off, on the same channel and sample position.
 */
#include "engines/sampler/ReleaseTriggers.h"
#include "core/midi/MidiAppend.h"
#include "engines/sampler/SamplerPlaySet.h"
#include <algorithm>

namespace
{
constexpr int copyBytes = 32768;
}

ReleaseTriggers::ReleaseTriggers()
{
    copy.ensureSize (copyBytes);
    capacity = copyBytes;
}

void ReleaseTriggers::prepare()
{
    copy.ensureSize ((size_t) copyBytes);
}

const juce::MidiBuffer& ReleaseTriggers::add (const juce::MidiBuffer& midi, const SamplerPlaySet& set, std::array<uint8_t, 128>& pending)
{
    // The worst growth is a block of 3-byte note-offs, 9 stored bytes each becoming 18, so three
    // times the size plus 64 covers it. With 32768, blocks up to 10901 bytes are copied.
    if (! (set.hasReleaseZones && (int) midi.data.size() * 3 + 64 < capacity))
        return midi;
    copy.clear();
    pending.fill (0);
    for (const auto meta : midi)
    {
        const auto* raw = meta.data;
        MidiAppend::add (copy, meta);
        if (meta.numBytes < 3) continue;
        const int status = raw[0] & 0xf0;
        const bool off = status == 0x80 || (status == 0x90 && raw[2] == 0);
        if (! off) continue;
        const int key = raw[1] & 0x7f;
        const int vel = status == 0x80 ? raw[2] : 0;
        for (const auto& z : set.zones)
        {
            if (z.releaseMode && z.keyLo <= key && key <= z.keyHi)
            {
                pending[(size_t) key] = 1;
                // A note-on of velocity 0 would count as a note-off, so 0 is raised to 1.
                const juce::uint8 on[3] = { (juce::uint8) (0x90 | (raw[0] & 0x0f)), (juce::uint8) key,
                                            (juce::uint8) std::min (vel < 2 ? 1 : vel, 127) };
                MidiAppend::add (copy, meta.samplePosition, on, 3);
                // One trigger per note-off, however many release zones cover the key.
                break;
            }
        }
    }
    return copy;
}
