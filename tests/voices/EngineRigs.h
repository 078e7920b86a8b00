/*
 * Puts the sampler, synth, DNA, physical-model and FM engines behind one small interface, so that
 * a voice test can send MIDI, collect audio and look at voices without knowing which engine it
 * drives. Each rig's constructor prepares its engine at the shared rate and block size and sets up
 * a plain sound. render then runs one block, and synth gives access to the engine's own voices.
 * engineCases hands out factories instead of rigs, so a test can start a fresh engine for each
 * render it compares.
 */
#pragma once
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/physical/PhysiqueEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/synth/MoogEngine.h"
#include "dna/DnaTestSupport.h"
#include "sampler/SamplerTestRig.h"
#include "synth/SynthTestHelpers.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

// Every voice-based engine behind the few calls the voice tests need, each on a plain sound.
namespace voicerigs
{
constexpr double rate = 48000.0;
constexpr int block = 256;

/** One engine behind the few calls the voice tests need. */
struct Rig
{
    virtual ~Rig() = default;
    virtual void render (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) = 0;
    virtual MonoLegatoSynth& synth() = 0;
};

struct SamplerRig : Rig
{
    SamplerEngine e;
    SamplerRig()
    {
        e.prepare (rate, block);
        juce::String err;
        // EXPECT, because gtest's fatal assertions cannot be used in a constructor: a failed load
        // is reported with its text and the test goes on.
        EXPECT_TRUE (e.loadSF2 (sineBank().write (testsupport::testHome().getChildFile ("steal.sf2")), err)) << err;
    }
    void render (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) override { e.processBlock (b, m); }
    MonoLegatoSynth& synth() override { return e.synth; }
};

struct SynthRig : Rig
{
    MoogEngine e;
    SynthRig()
    {
        e.prepare (rate, block);
        // A fixed seed makes separate rigs render the same samples, which the steal test needs
        // when it subtracts one render from another.
        e.seedRandom (7);
        synthtest::plainSine (e.params);
    }
    void render (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) override { e.processBlock (m, b, b.getNumSamples(), nullptr, 0); }
    MonoLegatoSynth& synth() override { return e.synth; }
};

struct PhysicalRig : Rig
{
    PhysiqueEngine e;
    explicit PhysicalRig (int model) : e (model)
    {
        e.prepare (rate, block);
        e.params.set (PhysIdx::enabled, 1);
        e.params.set (PhysIdx::playMono, 0);   // the wind models start mono
    }
    void render (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) override { e.processBlock (b, m); }
    MonoLegatoSynth& synth() override { return e.synth; }
};

struct DnaRig : Rig
{
    DNAEngine e { false };
    DnaRig()
    {
        e.prepare (rate, block);
        e.dnaOn = true;
        auto ins = std::make_shared<DNAInstrument>();
        DNAInstrument::Zone z;
        z.note = 60;
        // zones, zoneParams, zoneStatus and residuals each get one entry, all for zone 0, and must
        // be filled before ins is moved into the slot.
        ins->zones.push_back (z);
        auto r = dnatest::record (2, 4.0f);
        r.note = 60;
        r.firstPartialHz = 261.63f;
        r.levelDb = -6.0f;
        ins->zoneParams.push_back (r);
        ins->zoneStatus.add ({});
        ins->residuals.push_back (nullptr);
        e.slot.publier (std::move (ins));
    }
    void render (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) override
    {
        e.prendreInstrument();
        e.processBlock (b, m, b.getNumSamples());
    }
    MonoLegatoSynth& synth() override { return e.synth; }
};

struct FmRig : Rig
{
    FmEngine e;
    FmRig()
    {
        e.prepare (rate, block);
        FmBanque::versParams (e.banque.voix[31], e.params);   // the factory "Init Voice"
        e.params.set (FmIdx::enabled, 1.0f);
    }
    void render (juce::AudioBuffer<float>& b, juce::MidiBuffer& m) override { e.processBlock (b, m); }
    MonoLegatoSynth& synth() override { return e.synth; }
};

struct EngineCase
{
    const char* name;
    std::function<std::unique_ptr<Rig>()> make;
};

/** The sampler, the synth, DNA and the seven physical models; FM too when `withFm`. */
inline std::vector<EngineCase> engineCases (bool withFm = false)
{
    std::vector<EngineCase> cases {
        { "sampler", [] { return std::unique_ptr<Rig> (new SamplerRig()); } },
        { "synth", [] { return std::unique_ptr<Rig> (new SynthRig()); } },
        { "dna", [] { return std::unique_ptr<Rig> (new DnaRig()); } },
    };
    // The index here is the model number given to PhysicalRig, so the order matters. EngineCase
    // keeps only the name's pointer, which stays valid because the names are literals.
    static const char* const models[] = { "objects", "epiano", "sax", "piano", "flute", "brass", "guitar" };
    // m is captured by value since make is called after the loop has ended.
    for (int m = 0; m < 7; ++m)
        cases.push_back ({ models[m], [m] { return std::unique_ptr<Rig> (new PhysicalRig (m)); } });
    if (withFm)
        cases.push_back ({ "fm", [] { return std::unique_ptr<Rig> (new FmRig()); } });
    return cases;
}
} // namespace voicerigs
