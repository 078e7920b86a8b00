#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>
#include <cstdint>

/** Carries the on-screen keyboards' notes to the audio road without a lock: the processor's
    keyboard state calls it on the message thread (the one producer) and the road drains it at
    the top of each block (the one consumer). The keyboard state's own lock is thus never taken
    by the audio thread. */
class KeyboardNoteQueue : public juce::MidiKeyboardState::Listener
{
public:
    static constexpr int capacity = 1024;

    /** Thread: message. Drops the event when the queue is full (1,024 unplayed notes). */
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        push (juce::MidiMessage::noteOn (channel, note, velocity));
    }
    /** Thread: message. */
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        push (juce::MidiMessage::noteOff (channel, note, velocity));
    }

    /** Adds every queued event at sample 0 of the block. Thread: audio. */
    void drainInto (juce::MidiBuffer& midi) noexcept
    {
        const auto scope = fifo.read (fifo.getNumReady());
        for (int i = 0; i < scope.blockSize1; ++i)
            add (midi, events[(size_t) (scope.startIndex1 + i)]);
        for (int i = 0; i < scope.blockSize2; ++i)
            add (midi, events[(size_t) (scope.startIndex2 + i)]);
    }

private:
    struct Event { std::uint8_t bytes[3]; };

    void push (const juce::MidiMessage& m)
    {
        if (fifo.getFreeSpace() < 1)
            return;
        const auto scope = fifo.write (1);
        auto& e = events[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        const auto* raw = m.getRawData();
        e.bytes[0] = raw[0];
        e.bytes[1] = raw[1];
        e.bytes[2] = raw[2];
    }

    static void add (juce::MidiBuffer& midi, const Event& e) noexcept
    {
        midi.addEvent (e.bytes, 3, 0);
    }

    juce::AbstractFifo fifo { capacity };
    std::array<Event, capacity> events {};
};

/** The notes held by the MIDI the road plays, published once per block so that the on-screen
    keyboard shows keys played from MIDI input without touching the keyboard state's lock. */
class HeldNotes
{
public:
    /** Follows the block's note-ons and note-offs (any channel), then publishes. Thread: audio. */
    void publish (const juce::MidiBuffer& midi) noexcept
    {
        for (const auto meta : midi)
        {
            const auto m = meta.getMessage();
            const int note = m.getNoteNumber() & 127;
            const auto bit = (std::uint16_t) (1u << ((m.getChannel() - 1) & 15));
            if (m.isNoteOn())
                channels[(size_t) note] |= bit;
            else if (m.isNoteOff())
                channels[(size_t) note] &= (std::uint16_t) ~bit;
            else if (m.isAllNotesOff() || m.isAllSoundOff())
                for (auto& c : channels)
                    c &= (std::uint16_t) ~bit;
        }
        std::uint64_t words[2] {};
        for (size_t n = 0; n < 128; ++n)
            if (channels[n] != 0)
                words[n >> 6] |= (std::uint64_t) 1 << (n & 63);
        bits[0].store (words[0], std::memory_order_relaxed);
        bits[1].store (words[1], std::memory_order_relaxed);
    }

    /** Thread: any. */
    bool isHeld (int note) const noexcept
    {
        if (note < 0 || note > 127)
            return false;
        return ((bits[(size_t) (note >> 6)].load (std::memory_order_relaxed) >> (note & 63)) & 1u) != 0;
    }

private:
    std::array<std::uint16_t, 128> channels {};   // audio thread only
    std::array<std::atomic<std::uint64_t>, 2> bits {};
};
