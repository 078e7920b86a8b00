/*
 * Lets tests play a sampler layer without a host. Tests queue notes at absolute sample times, and
 * render() cuts time into blocks, hands each block its own events and moves `now` forward, so
 * successive calls continue one performance. The voice lookups read the state that the last block
 * left behind. sineBank() supplies the bank that many of the tests load.
 */
#pragma once
#include "engines/sampler/SamplerEngine.h"
#include "Sf2TestBank.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <vector>

/** A prepared sampler layer, a block renderer with timed MIDI, and access to its voices. */
struct SamplerTestRig
{
    static constexpr double rate = 44100.0;
    static constexpr int block = 256;

    SamplerEngine layer;
    juce::AudioBuffer<float> out { 2, block };
    juce::MidiBuffer pending;   ///< events at absolute sample times
    int64_t now = 0;

    SamplerTestRig() { layer.prepare (rate, block); }

    bool load (const Sf2TestBank& bank, const char* name = "rig.sf2")
    {
        juce::String err;
        const bool ok = layer.loadSF2 (bank.write (testsupport::testHome().getChildFile (name)), err);
        EXPECT_TRUE (ok) << err;
        return ok;
    }

    void at (int64_t sample, const juce::MidiMessage& m) { pending.addEvent (m, (int) sample); }
    // The note is stamped with the present time, so it starts on the first sample of the next
    // render().
    void noteOn (int key, int vel = 100, int ch = 2) { at (now, juce::MidiMessage::noteOn (ch, key, (juce::uint8) vel)); }
    void noteOff (int key, int vel = 64, int ch = 2) { at (now, juce::MidiMessage::noteOff (ch, key, (juce::uint8) vel)); }

    /** Renders `samples` samples (whole blocks) and returns them (stereo). */
    juce::AudioBuffer<float> render (int samples)
    {
        juce::AudioBuffer<float> all (2, samples);
        all.clear();
        juce::MidiBuffer blockMidi;
        for (int done = 0; done < samples; done += block)
        {
            // The last block is shorter when `samples` is not a multiple of 256: 1000 gives three
            // full blocks and one of 232.
            const int n = std::min (block, samples - done);
            blockMidi.clear();
            // Events are never removed from `pending`; the time window alone picks them. Each is
            // therefore delivered once, and one queued for a time before `now` is never delivered.
            for (const auto meta : pending)
                if (meta.samplePosition >= now && meta.samplePosition < now + n)
                    blockMidi.addEvent (meta.getMessage(), (int) (meta.samplePosition - now));
            // A view of the first n samples of `out`, not a copy, so it must be cleared before the
            // layer renders into it.
            juce::AudioBuffer<float> b (out.getArrayOfWritePointers(), 2, n);
            b.clear();
            layer.processBlock (b, blockMidi);
            for (int ch = 0; ch < 2; ++ch) all.copyFrom (ch, done, b, ch, 0, n);
            now += n;
        }
        return all;
    }

    OndavellVoice* voice (int i) { return dynamic_cast<OndavellVoice*> (layer.synth.getVoice (i)); }
    int activeVoices()
    {
        int c = 0;
        for (int i = 0; i < layer.synth.getNumVoices(); ++i) c += voice (i)->isActive() ? 1 : 0;
        return c;
    }
    // Returns the first match by voice index. When two channels hold the same key, the caller has
    // to check the channel too.
    OndavellVoice* voicePlaying (int key)
    {
        for (int i = 0; i < layer.synth.getNumVoices(); ++i)
            if (voice (i)->isActive() && voice (i)->getCurrentlyPlayingNote().initialNote == key) return voice (i);
        return nullptr;
    }
};

/** A bank with one looping sine sample (100-frame cycle: 441 Hz at 44.1 kHz, root key 69). */
inline Sf2TestBank sineBank (std::vector<Sf2TestBank::Gen> extraGens = {}, int frames = 4410, bool loop = true)
{
    Sf2TestBank b;
    // With the default length the loop runs from 100 to 4400, which is 43 whole cycles of 100
    // frames, so it repeats without a click.
    b.addSample ("sine", Sf2TestBank::sine (frames, 441.0, 44100.0, 0.5), 100, (uint32_t) frames - 10, 44100, 69);
    extraGens.push_back (Sf2TestBank::gen (54, loop ? 1 : 0));
    extraGens.push_back (Sf2TestBank::gen (53, 0));
    b.addInstrument ("sine", { extraGens });
    b.addPreset ("Sine", 0, { { Sf2TestBank::gen (41, 0) } });
    return b;
}
