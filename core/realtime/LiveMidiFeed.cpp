#include "core/realtime/LiveMidiFeed.h"
#include <cmath>

void LiveMidiFeed::prepare (double sampleRate, juce::MidiBuffer& midi)
{
    rate = sampleRate > 0.0 ? sampleRate : 44100.0;
    // An event takes its stamp, its size and its bytes in the buffer.
    midi.ensureSize ((size_t) maxEventsPerBlock * (sizeof (juce::int32) + sizeof (juce::uint16) + 4));
}

void LiveMidiFeed::fill (juce::MidiBuffer& midi, double now, int samples) noexcept
{
    if (samples <= 0)
        return;
    int last = 0;
    queue.drain ([&] (const LiveMidiQueue::Event& e)
                 {
                     const auto back = (int) std::lround (juce::jlimit (-1.0e6, 1.0e6, (now - e.time) * rate));
                     const int at = juce::jlimit (last, samples - 1, samples - back);
                     last = at;
                     if (e.size == 0)
                     {
                         lossCount.fetch_add (1, std::memory_order_relaxed);
                         releaseLossyKeys (midi, at);
                         return;
                     }
                     midi.addEvent (e.bytes, e.size, at);
                     follow (e);
                 },
                 maxEventsPerBlock, now);
}

void LiveMidiFeed::follow (const LiveMidiQueue::Event& e) noexcept
{
    const int status = e.bytes[0] & 0xf0, channel = e.bytes[0] & 0x0f;
    auto& keys = lossyKeys[(size_t) channel];
    const auto bit = [&] (int key) { return (std::uint64_t) 1 << (key & 63); };
    if (LiveMidiQueue::isNoteOff (e.bytes, e.size))
        keys[(size_t) ((e.bytes[1] & 127) >> 6)] &= ~bit (e.bytes[1]);
    else if (status == 0x90 && e.size >= 3 && e.lossy)
        keys[(size_t) ((e.bytes[1] & 127) >> 6)] |= bit (e.bytes[1]);
    else if (status == 0xb0 && e.size >= 3)
    {
        const auto pedal = (std::uint16_t) (1u << channel);
        if (e.bytes[1] == 64)
            lossyPedals = e.lossy && e.bytes[2] >= 64 ? (std::uint16_t) (lossyPedals | pedal) : (std::uint16_t) (lossyPedals & ~pedal);
        else if (e.bytes[1] == 120 || e.bytes[1] == 123)
            keys = {};
    }
}

void LiveMidiFeed::releaseLossyKeys (juce::MidiBuffer& midi, int at) noexcept
{
    for (int channel = 0; channel < 16; ++channel)
    {
        auto& keys = lossyKeys[(size_t) channel];
        for (int word = 0; word < 2; ++word)
            for (auto bits = keys[(size_t) word]; bits != 0; bits &= bits - 1)
            {
                const int key = word * 64 + __builtin_ctzll (bits);
                const std::uint8_t off[3] { (std::uint8_t) (0x80 | channel), (std::uint8_t) key, 0 };
                midi.addEvent (off, 3, at);
                releasedCount.fetch_add (1, std::memory_order_relaxed);
            }
        keys = {};
        if ((lossyPedals >> channel) & 1u)
        {
            const std::uint8_t up[3] { (std::uint8_t) (0xb0 | channel), 64, 0 };
            midi.addEvent (up, 3, at);
        }
    }
    lossyPedals = 0;
}
