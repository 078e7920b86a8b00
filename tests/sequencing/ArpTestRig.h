/*
 * Plays an ArpeggiatorEngine on its own and keeps what it sends at absolute sample positions. A
 * test queues key events in input, sets the data, tempo or block size, and then runs whole blocks.
 * Each block takes the queued events that fall inside it, passes through the engine in place, and
 * is added to the log. The query methods read that log, so they cover all blocks run so far unless
 * the test clears it.
 */
#pragma once
// The arpeggiator driven block by block with MIDI input at absolute samples, and a log of its output.
#include "sequencing/ArpeggiatorEngine.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <vector>

namespace arptest
{
struct Event
{
    juce::int64 sample;
    juce::MidiMessage message;
};

inline Event on (juce::int64 sample, int key, int channel = 2, int velocity = 100)
{
    return { sample, juce::MidiMessage::noteOn (channel, key, (juce::uint8) velocity) };
}
inline Event off (juce::int64 sample, int key, int channel = 2)
{
    return { sample, juce::MidiMessage::noteOff (channel, key, (juce::uint8) 0) };
}

struct Rig
{
    ArpeggiatorEngine engine;
    ArpData data;
    juce::MidiBuffer midi;
    std::vector<Event> input, out;
    std::array<float, 14> mods {};
    juce::int64 pos = 0;
    int block = 512;
    double rate = 44100.0;
    float bpm = 120.0f;

    explicit Rig (double sampleRate = 44100.0) : rate (sampleRate)
    {
        engine.prepare (32768);
        engine.publishesLiveState = false;
        midi.ensureSize (32768);
        out.reserve (1 << 16);
        data.enabled = true;
    }

    /** Holds these keys from sample 0 on channel 2 (or the channels given in turn). */
    void hold (std::initializer_list<int> keys, juce::int64 at = 0)
    {
        for (int k : keys)
            input.push_back (on (at, k));
    }

    void run (int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            // An event from before pos is passed over for good, so input has to be queued ahead of
            // the run that reaches it. With blocks of 512, sample 600 goes into the second block
            // at offset 88.
            for (const auto& e : input)
                if (e.sample >= pos && e.sample < pos + block)
                    midi.addEvent (e.message, (int) (e.sample - pos));
            engine.processBlock (midi, block, rate, bpm, data, mods.data());
            for (const auto meta : midi)
                out.push_back ({ pos + meta.samplePosition, meta.getMessage() });
            pos += block;
        }
    }
    // Runs whole blocks, so pos can pass the target: from 0, runTo (1000) stops at 1024.
    void runTo (juce::int64 sample) { while (pos < sample) run (1); }

    std::vector<Event> noteOns() const
    {
        std::vector<Event> r;
        for (const auto& e : out)
            if (e.message.isNoteOn()) r.push_back (e);
        return r;
    }
    // A count of 0 gives all keys; otherwise the list stops at the first count keys.
    std::vector<int> onKeys (size_t count = 0) const
    {
        std::vector<int> r;
        for (const auto& e : noteOns())
            if (count == 0 || r.size() < count) r.push_back (e.message.getNoteNumber());
        return r;
    }
    std::vector<juce::int64> onTimes() const
    {
        std::vector<juce::int64> r;
        for (const auto& e : noteOns()) r.push_back (e.sample);
        return r;
    }
    int count (bool noteOn) const
    {
        int n = 0;
        for (const auto& e : out)
            n += noteOn ? e.message.isNoteOn() : e.message.isNoteOff();
        return n;
    }
};
} // namespace arptest
