// One contract over every effect type of the registry: every parameter at its extremes (and far
// beyond) keeps the output finite; at the settings a newly chosen type starts from, and at three
// mixes, what each type does to the loudness of two real recordings is measured and printed (each
// type's level is its own law's, so the figures are a record, held only to the bounds that no law
// of a type reaches); a chain with every slot filled allocates nothing per block; switching slot
// types from another thread while audio runs never crashes.
#include "FxLoudness.h"
#include "FxTestRig.h"
#include "effects/FxEffectRegistry.h"
#include <gtest/gtest.h>
#include <array>
#include <iomanip>
#include <sstream>
#include <limits>
#include <functional>
#include <thread>

using namespace fxtest;

namespace
{
/** Renders loud noise, a full-scale DC step and silence through the chain; true when finite. */
bool rendersFinite (FxSlotChain& chain, int channels)
{
    auto b = noise (channels, 512, 1.0f, 7);
    chain.processBlock (b);
    bool ok = testsupport::allFinite (b);
    for (int c = 0; c < channels; ++c) juce::FloatVectorOperations::fill (b.getWritePointer (c), 1.0f, 512);
    chain.processBlock (b);
    ok = ok && testsupport::allFinite (b);
    b.clear();
    chain.processBlock (b);
    return ok && testsupport::allFinite (b);
}

void setAllDepths (ModAmounts& m, float depth)
{
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
        a->store (depth);
    for (auto& l : m.lfo) l.store (depth);
    for (auto& e : m.env) e.store (depth);
}

/** Runs the chain on an audio thread of its own (noise in 128-sample blocks) while `editor` works
    and the message side runs `ticks` times; joins the editor and stops the audio after at least
    50 blocks. True when every block stayed finite. */
bool runsWhileEdited (FxSlotChain& chain, std::thread& editor, const std::function<void (int)>& messageSide, int ticks)
{
    std::atomic<bool> stop { false }, finite { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&] {
        juce::AudioBuffer<float> b (2, 128);
        std::mt19937 rng (3);
        std::uniform_real_distribution<float> u (-0.5f, 0.5f);
        while (! stop.load())
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 128; ++i) b.setSample (c, i, u (rng));
            chain.processBlock (b);
            if (! testsupport::allFinite (b)) finite = false;
            ++blocks;
        }
    });
    for (int k = 0; k < ticks; ++k)
        messageSide (k);
    editor.join();
    EXPECT_TRUE (testsupport::waitFor ("50 audio blocks", [&] { return blocks.load() >= 50; }));
    stop = true;
    audio.join();
    return finite.load();
}

void setContextExtremes (FxChainContext& c, float v)
{
    for (auto* a : { &c.timbre, &c.pressure, &c.pitchbend, &c.velocity, &c.modWheel, &c.keyTrack })
        a->store (v);
    for (auto& l : c.lfo) l.store (v);
    for (auto& e : c.env) e.store (v);
}
} // namespace

class EveryType : public ::testing::TestWithParam<int> {};

TEST_P (EveryType, ParametersAtTheirExtremesStayFinite)
{
    const int type = GetParam();
    for (double rate : { 22050.0, 48000.0, 192000.0 })
        for (int channels : { 1, 2 })
        {
            Rig rig (rate, 512);
            auto& s = rig.slot (type, 1.0f);
            s.resetToDefaults();
            s.type = type;
            s.enabled = true;
            rig.chain.syncBuiltEffects();   // types built on the message thread run too
            // Each field alone at its lowest and highest, then far outside the editor's range.
            int failures = 0;
            FxSlotParams::visitScalars (s, [&] (const char* name, auto& field, auto def, auto lo, auto hi) {
                using T = decltype (def);
                if (std::string (name) == "type" || std::string (name) == "enabled") return;
                std::vector<T> values { lo, hi };
                if constexpr (std::is_same_v<T, float>)
                    values.insert (values.end(), { -1.0e9f, 1.0e9f, std::numeric_limits<float>::quiet_NaN() });
                if constexpr (std::is_same_v<T, int>)
                    values.insert (values.end(), { -1000000, 1000000 });
                for (auto v : values)
                {
                    field.store (v);
                    if (! rendersFinite (rig.chain, channels) && failures++ < 5)
                        ADD_FAILURE() << "type " << type << " " << name << " = " << v << " at " << rate << " Hz, "
                                      << channels << " ch";
                    rig.chain.reset();
                }
                field.store (def);
            });
            // Every modulation depth large, with every source at both ends.
            FxSlotParams::visitModRecords (s, [] (const char*, ModAmounts& m) { setAllDepths (m, 1000.0f); });
            for (float v : { -1.0f, 1.0f })
            {
                setContextExtremes (rig.chain.context, v);
                EXPECT_TRUE (rendersFinite (rig.chain, channels)) << "type " << type << " modulated to " << v;
            }
            rig.chain.context.bpm = 0.0;
            s.delaySync = true;
            EXPECT_TRUE (rendersFinite (rig.chain, channels)) << "type " << type << " at tempo 0";
        }
}

TEST_P (EveryType, FullChainAllocatesNothingPerBlockAfterWarmUp)
{
    const int type = GetParam();
    Rig rig (48000.0, 256);
    for (int j = 0; j < FxSlotChain::numSlots; ++j)
        rig.slot (type, 0.5f, j).knobMod0.lfo[0] = 0.5f;
    rig.chain.syncBuiltEffects();
    auto b = noise (2, 256, 0.5f);
    rig.chain.processBlock (b);
    rig.chain.processBlock (b);
    testsupport::ScopedAllocationCount count;
    for (int k = 0; k < 20; ++k)
    {
        rig.chain.context.lfo[0] = (float) (k % 3) - 1.0f;
        rig.chain.slots[(size_t) (k % 8)].mix = (float) (k % 5) * 0.25f;
        rig.chain.processBlock (b);
    }
    rig.chain.reset();
    rig.chain.processBlock (b);
    EXPECT_EQ (count.count(), 0) << "type " << type;
}

INSTANTIATE_TEST_SUITE_P (Registry, EveryType, ::testing::Range (0, kFxSlotTypeCount),
                          [] (const auto& info) { return std::to_string (info.param); });

namespace
{
/** A recording from lmms-common as two channels, without an offset of its own (so that any offset
    in a render is the effect's), scaled to a peak of `peakDb` dBFS and followed by two seconds of
    silence for the tails. */
juce::AudioBuffer<float> recordingAt (const juce::File& file, float peakDb, double& rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr) return {};
    rate = reader->sampleRate;
    const int length = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> b (2, length + (int) (2.0 * rate));
    b.clear();
    reader->read (&b, 0, length, 0, true, true);
    for (int c = 0; c < 2; ++c)
    {
        float* x = b.getWritePointer (c);
        double sum = 0.0;
        for (int i = 0; i < length; ++i) sum += x[i];
        juce::FloatVectorOperations::add (x, (float) (-sum / std::max (length, 1)), length);
    }
    b.applyGain (juce::Decibels::decibelsToGain (peakDb) / std::max (peakAbsAll (b), 1.0e-6f));
    return b;
}

/** A slot of `type` as a player gets it on choosing the type in the slot row: the slot's own
    defaults, then the starting values the type menu writes; a mix of 0 or more replaces the
    starting mix. */
void chooseType (Rig& rig, int type, float mix)
{
    auto& s = rig.chain.slots[0];
    s.resetToDefaults();
    s.type = type;
    s.enabled = true;
    FxEffectRegistry::applyStartingValues (s);
    if (mix >= 0.0f) s.mix = mix;
    rig.chain.dsp[0].buildSlotEffect (type);
    rig.chain.syncBuiltEffects();
}

/** The bounds no type's own law reaches at its starting values on these recordings: a loudness
    change within 20 LU either way, a peak from the -3 dBFS input below +12 dBFS and an offset
    below 0.01. The widest laws come near: the wahs' band-pass keeps about a thirtieth of a drum
    break's power (-15 LU), and the Overdrive at mix 0.5 adds its driven signal to the whole dry
    one (+13 LU). A render outside them is a fault (a silenced or runaway path), not a level. */
bool withinEveryLaw (double quietChange, double loudChange, float peak, double offset)
{
    return std::abs (quietChange) <= 20.0 && std::abs (loudChange) <= 20.0 && peak < 4.0f && offset < 0.01;
}

/** What one type did to one recording at one mix. */
struct Measured
{
    double quietChange = 0.0, loudChange = 0.0;   ///< LU out - in, at -12 and -3 dBFS peak
    float peak = 0.0f;                            ///< sample peak from the -3 dBFS input
    double offset = 0.0;                          ///< largest channel mean of the -3 dBFS render, tail included
};
} // namespace

// Loudness (BS.1770, out - in) of a full-range drum break and of a synth bass line at -12 and
// -3 dBFS peak, at the settings a newly chosen type starts from and at three mixes, with the peak
// and the offset of the -3 dBFS render. The figures follow each type's law: a crossfade of an echo,
// a tail or a shifted voice with the dry signal sums unrelated signals, so mix 0.5 of such a type
// plays about 3 dB under its input (0.5^2 + 0.5^2 of the power); the saturating types follow their
// drive and compensation laws; the dynamics types their make-up. The table is printed every run.
TEST (Registry, EveryTypeAtItsStartingValuesIsMeasuredWithinEveryLawsBounds)
{
    std::vector<juce::File> files;
    for (const char* path : { "/usr/share/lmms/samples/beats/break01.ogg",
                              "/usr/share/lmms/samples/bassloops/techno_synth01.ogg" })
        if (auto f = testsupport::systemFile (path); f != juce::File())
            files.push_back (f);
    if (files.size() < 2)
        GTEST_SKIP() << "lmms-common recordings are not installed";

    std::ostringstream table;
    table << std::fixed << std::setprecision (2)
          << "type name                 recording            mix   LU -12  LU -3    peak   offset\n";
    bool failed = false;
    for (const auto& file : files)
    {
        double rate = 44100.0;
        const auto quiet = recordingAt (file, -12.0f, rate), loud = recordingAt (file, -3.0f, rate);
        ASSERT_GT (quiet.getNumSamples(), 0) << file.getFullPathName();
        const double quietIn = integratedLufs (quiet, rate), loudIn = integratedLufs (loud, rate);
        for (int type = 1; type < kFxSlotTypeCount; ++type)
            for (float mix : { -1.0f, 0.25f, 0.5f, 1.0f })   // -1: the type's starting mix
            {
                const auto render = [&] (const juce::AudioBuffer<float>& in) {
                    Rig rig (rate, 512);
                    rig.chain.context.noteCount = 1;
                    chooseType (rig, type, mix);
                    auto b = in;
                    rig.run (b);
                    return b;
                };
                Measured m;
                m.quietChange = integratedLufs (render (quiet), rate) - quietIn;
                const auto out = render (loud);
                m.loudChange = integratedLufs (out, rate) - loudIn;
                m.peak = peakAbsAll (out);
                m.offset = largestOffset (out);
                const bool ok = withinEveryLaw (m.quietChange, m.loudChange, m.peak, m.offset);
                failed = failed || ! ok;
                table << std::setw (4) << type << " " << std::left << std::setw (20) << fxSlotTypeInfo (type).name << " "
                      << std::setw (20) << file.getFileName() << std::right << std::setw (5)
                      << (mix < 0.0f ? "start" : juce::String (mix, 2).toStdString()) << std::setw (8) << m.quietChange
                      << std::setw (7) << m.loudChange << std::setw (8) << std::setprecision (3) << m.peak
                      << std::setw (9) << std::setprecision (5) << m.offset << std::setprecision (2)
                      << (ok ? "" : "   outside") << "\n";
            }
    }
    EXPECT_FALSE (failed) << table.str();
    if (! failed)
        std::cout << table.str();
}

namespace
{
/** A phrase of the synth's starting sound, rendered by the renderer (seeded, so it repeats) from
    a MIDI file written here at 120 BPM: notes as { start, length (both in sixteenths), key,
    velocity }, each let go a twentieth of a beat before its length. */
juce::File synthPhrase (const juce::String& name, const std::vector<std::array<int, 4>>& notes)
{
    juce::MidiMessageSequence seq;
    for (const auto& n : notes)
    {
        seq.addEvent (juce::MidiMessage::noteOn (1, n[2], (juce::uint8) n[3]), n[0] * 120.0);
        seq.addEvent (juce::MidiMessage::noteOff (1, n[2]), (n[0] + n[1]) * 120.0 - 24.0);
    }
    seq.updateMatchedPairs();
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (seq);
    const auto dir = testsupport::testHome().getChildFile ("halftime-phrases");
    dir.createDirectory();
    const auto mid = dir.getChildFile (name + ".mid"), wav = dir.getChildFile (name + ".wav");
    {
        mid.deleteFile();
        juce::FileOutputStream out (mid);
        if (! out.openedOk() || ! midi.writeTo (out)) return {};
    }
    const auto run = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--synth", "--seed", "1", "--midi", mid.getFullPathName(),
                                                                        "--seconds", "5", "--out", wav.getFullPathName() });
    return run.exitCode == 0 ? wav : juce::File();
}
} // namespace

// Half Time on three phrase shapes of the synth: a chord held until the first loop starts (the
// slowed loop then plays on alone), sixteenths of one key, and a melody from velocity 5 to 127,
// at mix 0, 0.5 and 1. The loudness change, peak and offset are measured and printed (the loop's
// level is what its recording and its mix law give), held only to the bounds no law reaches.
TEST (Registry, HalfTimeOnHeldRepeatedAndWideMelodiesIsMeasured)
{
    std::vector<std::array<int, 4>> chord, repeated, melody;
    for (int key : { 48, 55, 60, 64, 67 }) chord.push_back ({ 0, 16, key, 100 });
    for (int i = 0; i < 16; ++i) repeated.push_back ({ i, 1, 60, 90 });
    const int keys[16] = { 60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62, 60, 67 };
    const int velocities[16] = { 20, 127, 45, 100, 10, 80, 127, 30, 60, 115, 25, 90, 5, 127, 70, 40 };
    for (int i = 0; i < 16; ++i) melody.push_back ({ 2 * i, 2, keys[i], velocities[i] });
    const std::pair<const char*, std::vector<std::array<int, 4>>*> phrases[] = {
        { "held chord", &chord }, { "repeated notes", &repeated }, { "wide melody", &melody } };

    std::ostringstream table;
    table << std::fixed << std::setprecision (2) << "phrase            mix    LU    peak   offset\n";
    bool failed = false;
    for (const auto& [name, notes] : phrases)
    {
        const auto file = synthPhrase (juce::String (name).replaceCharacter (' ', '-'), *notes);
        ASSERT_TRUE (file.existsAsFile()) << name << ": the renderer made no phrase";
        double rate = 44100.0;
        const auto in = recordingAt (file, -3.0f, rate);
        ASSERT_GT (in.getNumSamples(), 0) << file.getFullPathName();
        const double inLufs = integratedLufs (in, rate);
        for (float mix : { 0.0f, 0.5f, 1.0f })
        {
            Rig rig (rate, 512);
            chooseType (rig, (int) FxSlotType::HalfTime, mix);
            auto out = in;
            rig.run (out);
            const double change = integratedLufs (out, rate) - inLufs;
            const float peak = peakAbsAll (out);
            const double offset = largestOffset (out);
            const bool ok = withinEveryLaw (change, change, peak, offset);
            failed = failed || ! ok;
            table << std::left << std::setw (16) << name << std::right << std::setw (5) << mix << std::setw (7) << change
                  << std::setw (8) << std::setprecision (3) << peak << std::setw (9) << std::setprecision (5) << offset
                  << std::setprecision (2) << (ok ? "" : "  outside") << "\n";
        }
    }
    EXPECT_FALSE (failed) << table.str();
    if (! failed)
        std::cout << table.str();
}

// Choosing one of the types 1..22 writes none of the slot's fields, the mix included: every value
// stays where the player left it (only the late types and the beat-slot kinds bring their own).
TEST (Registry, TheFirstTypesBringNoStartingValues)
{
    for (int type = 1; type <= 22; ++type)
    {
        FxSlotParams s;
        FxSlotParams::visitScalars (s, [] (const char*, auto& field, auto, auto, auto hi) { field.store (hi); });
        s.type = type;
        FxEffectRegistry::applyStartingValues (s);
        FxSlotParams::visitScalars (s, [type] (const char* name, auto& field, auto, auto, auto hi) {
            if (std::string (name) != "type")
                EXPECT_EQ (field.load(), hi) << "type " << type << " wrote " << name;
        });
    }
}

TEST (Registry, TypeTableAndMenuAgree)
{
    std::vector<int> seen (kFxSlotTypeCount, 0);
    for (int t : fxSlotTypeMenuOrder()) ++seen[(size_t) t];
    for (int t = 0; t < kFxSlotTypeCount; ++t) EXPECT_EQ (seen[(size_t) t], 1) << t;
    EXPECT_STREQ (fxSlotTypeInfo (37).name, "Zav AV");
    EXPECT_STREQ (fxSlotTypeInfo (14).subtitle, "3 bands");
    EXPECT_STREQ (fxSlotTypeInfo (99).name, "None");
    for (int t = 23; t <= 36; ++t) EXPECT_EQ (FxEffectRegistry::get (t).home, FxEffectHome::messageThread);
}

TEST (Registry, SwitchingTypesWhileAudioRunsNeverCrashes)
{
    FxSlotChain chain;
    std::atomic<int> alive { 0 };
    struct Half final : FxEffect
    {
        explicit Half (std::atomic<int>& a) : alive (a) { ++alive; }
        ~Half() override { --alive; }
        void reset() noexcept override {}
        void process (FxBlockContext& b) noexcept override { for (int i = 0; i < b.n; ++i) b.left[i] *= 0.5f; }
        std::atomic<int>& alive;
    };
    chain.setEffectBuilder ([&alive] (int type, const FxSlotParams&, double, int) -> std::unique_ptr<FxEffect> {
        return FxEffectRegistry::get (type).home == FxEffectHome::messageThread ? std::make_unique<Half> (alive) : nullptr;
    });
    chain.prepare (48000.0, 128);

    std::thread editor ([&] {
        std::mt19937 rng (11);
        for (int k = 0; k < 20000; ++k)
        {
            auto& s = chain.slots[(size_t) (rng() % 8)];
            s.type = (int) (rng() % kFxSlotTypeCount);
            s.enabled = (rng() % 4) != 0;
            s.mix = (float) (rng() % 100) / 100.0f;
            s.filtMode = (int) (rng() % 12);
            s.csMode = (int) (rng() % 10);
        }
    });
    // The message thread's side: hand-over ticks, re-prepares and reset requests.
    const bool finite = runsWhileEdited (chain, editor, [&chain] (int k) {
        chain.syncBuiltEffects();
        if (k % 50 == 25) chain.prepare (k % 100 == 25 ? 44100.0 : 48000.0, 128);
        if (k % 7 == 0) chain.reset();
        std::this_thread::yield();
    }, 300);
    for (auto& s : chain.slots) s.type = 0;
    chain.syncBuiltEffects();
    juce::AudioBuffer<float> last (2, 128);
    last.clear();
    chain.processBlock (last);   // the audio side lets go of the retired objects...
    chain.syncBuiltEffects();    // ...and only then are they freed
    EXPECT_TRUE (finite);
    EXPECT_EQ (alive.load(), 0) << "every built object was freed once the audio thread had let go";
}

TEST (Registry, BeatSlotKindsSwitchedWhileAudioRuns)
{
    // The real beat-slot effects, built, published and retired while their slots change kind.
    FxSlotChain chain;
    chain.prepare (48000.0, 128);
    std::thread editor ([&] {
        std::mt19937 rng (9);
        for (int k = 0; k < 4000; ++k)
        {
            auto& s = chain.slots[(size_t) (rng() % 4)];
            s.type = 23 + (int) (rng() % 14);
            s.enabled = true;
            s.mix = (float) (rng() % 100) / 100.0f;
            s.bs[(size_t) (rng() % 16)] = (float) (rng() % 100) / 100.0f;
        }
    });
    EXPECT_TRUE (runsWhileEdited (chain, editor, [&chain] (int k) {
        chain.syncBuiltEffects();
        if (k == 60) chain.prepare (44100.0, 128);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }, 120));
}
