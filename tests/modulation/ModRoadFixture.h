#pragma once
#include "core/modulation/GlobalModulation.h"
#include <gtest/gtest.h>

/** Drives one GlobalModulation the way the audio road does: a per-channel MPE table kept from
    scripted MIDI, then the per-block step. */
struct ModRoad
{
    GlobalModulation mod;
    std::array<MpeChannelState, 16> channels {};
    juce::MidiBuffer midi;
    GlobalModInput in;
    double rate = 48000.0;
    int block = 480;

    ModRoad() { midi.ensureSize (4096); mod.prepare (rate); }

    void prepare (double sr, int blockSize) { rate = sr; block = blockSize; mod.prepare (sr); }

    /** Queues a note-on on a member channel for the next block, and updates the table. */
    void noteOn (int channel, int note, float velocity = 1.0f, float bend = 0.0f)
    {
        midi.addEvent (juce::MidiMessage::noteOn (channel, note, velocity), 0);
        auto& c = channels[(size_t) channel - 1];
        c.note = note; c.velocity = velocity; c.pitchbend = bend;
    }
    void noteOff (int channel)
    {
        auto& c = channels[(size_t) channel - 1];
        midi.addEvent (juce::MidiMessage::noteOff (channel, std::max (0, c.note.get())), 0);
        c.note = -1;
    }

    /** Runs `count` blocks; the queued MIDI goes into the first. */
    void run (int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            in.midi = &midi;
            in.channels = channels.data();
            in.numSamples = block;
            in.sampleRate = rate;
            mod.processBlock (in);
            midi.clear();
        }
    }
    /** Runs whole blocks for about `seconds`. */
    void runFor (double seconds) { run ((int) std::lround (seconds * rate / block)); }

    float env (int e) const { return mod.envEngine.level (e); }
    float lfo (int l) const { return mod.lfoEngine.outputs()[(size_t) l]; }
};
