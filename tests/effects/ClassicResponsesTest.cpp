// The classic effect types measured from outside: magnitude responses by FFT of impulse
// responses, what survives a change of type in the shared memory, and real recordings through
// every new type at every parameter extreme.
#include "FxDirect.h"
#include "FxTestRig.h"
#include "effects/types/FxChorus.h"
#include "effects/types/FxEq3.h"
#include "effects/types/FxGuitarAmp.h"
#include "effects/types/FxRetroColor.h"
#include "effects/types/FxSkFilter.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

using namespace fxtest;

namespace
{
constexpr int kIr = 32768;
const int classicTypes[] = { 15, 16, 17, 18, 20, 21, 22, 38, 39, 40, 41, 42, 43 };

/** The impulse response of an effect (mono, amplitude `level`, scaled back to unity). */
template <typename Setup>
std::vector<float> impulseResponse (FxEffect& e, Direct& d, float level, Setup&& setup)
{
    setup (d.params);
    auto b = impulse (1, kIr, 0, level);
    d.run (e, b);
    std::vector<float> ir ((size_t) kIr);
    for (int i = 0; i < kIr; ++i) ir[(size_t) i] = b.getSample (0, i) / level;
    return ir;
}
} // namespace

TEST (ClassicResponses, EqBandsMatchTheirDesigns)
{
    struct Band { const char* field; float gain; double at; double expectDb; };
    for (const auto& band : { Band { "low", 12.0f, 40.0, 12.0 }, Band { "low", -12.0f, 40.0, -12.0 },
                              Band { "mid", 12.0f, 1000.0, 12.0 }, Band { "mid", -12.0f, 1000.0, -12.0 },
                              Band { "high", 12.0f, 18000.0, 12.0 }, Band { "high", -12.0f, 18000.0, -12.0 } })
    {
        Direct d;
        FxEq3 eq;
        eq.prepare (48000.0, 256);
        const auto ir = impulseResponse (eq, d, 1.0f, [&band] (FxSlotParams& p) {
            p.mix = 1.0f;
            p.eqMidFreq = 1000.0f;
            if (std::string (band.field) == "low") p.eqLowGain = band.gain;
            if (std::string (band.field) == "mid") p.eqMidGain = band.gain;
            if (std::string (band.field) == "high") p.eqHighGain = band.gain;
        });
        const Spectrum s (ir.data(), kIr, 48000.0);
        EXPECT_NEAR (s.db (band.at), band.expectDb, 0.5) << band.field << " " << band.gain;
        // The other end of the spectrum is left alone.
        const double far = band.at < 5000.0 ? 15000.0 : 60.0;
        EXPECT_NEAR (s.db (band.at == 1000.0 ? 20000.0 : far), 0.0, std::string (band.field) == "mid" ? 0.3 : 1.0)
            << band.field << " " << band.gain;
    }
}

TEST (ClassicResponses, SkFilterFourResponsesAtTheCorner)
{
    // cutoff 0.5 at 48 kHz: corner 723 Hz. An impulse of 0.1 stays close to the linear region while
    // keeping the tail above the solver's absolute stopping threshold of 1e-7.
    const double corner = SkFilterMS20::cornerHz (0.5f, 48000.0);
    std::array<Spectrum*, 4> spectra {};
    std::vector<std::unique_ptr<Spectrum>> keep;
    for (int mode = 0; mode < 4; ++mode)
    {
        Direct d;
        FxSkFilter sk;
        const auto ir = impulseResponse (sk, d, 0.1f, [mode] (FxSlotParams& p) {
            p.mix = 1.0f;
            p.filtCutoff = 0.5f;
            p.filtReso = 0.0f;
            p.distDrive = 0.0f;
            p.filtMode = mode;
        });
        keep.push_back (std::make_unique<Spectrum> (ir.data(), kIr, 48000.0));
        spectra[(size_t) mode] = keep.back().get();
    }
    const auto& lp = *spectra[0];
    const auto& bp = *spectra[1];
    const auto& hp = *spectra[2];
    const auto& br = *spectra[3];
    // LP: 1 / (s^2 + 2s + 1): 0 dB low, -6 dB at the corner, 12 dB per octave above.
    EXPECT_NEAR (lp.db (50.0), 0.0, 0.2);
    EXPECT_NEAR (lp.db (corner), -6.0, 0.5);
    EXPECT_NEAR (lp.db (4 * corner) - lp.db (8 * corner), 12.0, 1.5);
    // BP: s / (s + 1)^2: its peak of -6 dB at the corner, falling on both sides.
    EXPECT_NEAR (bp.db (corner), -6.0, 0.5);
    EXPECT_LT (bp.db (corner / 16), bp.db (corner) - 15.0);
    EXPECT_LT (bp.db (corner * 16), bp.db (corner) - 15.0);
    // HP: s / (s + 1) at zero resonance: unity high, -3 dB at the corner, 6 dB per octave below.
    // (The input is held over each step, which costs a few tenths of a dB near the top.)
    EXPECT_NEAR (hp.db (10000.0), 0.0, 0.6);
    EXPECT_NEAR (hp.db (corner), -3.0, 0.5);
    EXPECT_NEAR (hp.db (corner / 8) - hp.db (corner / 16), 6.0, 1.0);
    // BR: 1 - BP: unity at both ends, a dip at the corner.
    EXPECT_NEAR (br.db (30.0), 0.0, 0.3);
    EXPECT_NEAR (br.db (15000.0), 0.0, 0.6);
    EXPECT_LT (br.db (corner), -4.0);
}

TEST (ClassicResponses, CabinetsMatchTheirSections)
{
    // The cabinet's own response is the ratio of the amp's impulse response with and without it.
    auto ampIr = [] (int cabinet) {
        Direct d;
        FxGuitarAmp amp (d.shared);
        amp.prepare (48000.0, 256);
        return impulseResponse (amp, d, 1.0e-3f, [cabinet] (FxSlotParams& p) {
            p.mix = 1.0f;
            p.distDrive = 0.0f;
            p.eqLowGain = p.eqMidGain = p.eqHighGain = 0.0f;
            p.revRoom = 0.0f;
            p.mbOutGain = 0.0f;
            p.filtMode = cabinet;
        });
    };
    const auto off = ampIr (0);
    const Spectrum offS (off.data(), kIr, 48000.0);
    struct Section { int kind; float f, q, g; };   // 0 HP, 1 peak, 2 LP
    const std::vector<Section> open { { 0, 85, 0.8f, 0 }, { 1, 140, 2, 3 }, { 1, 450, 1.2f, -3.5f }, { 1, 1900, 1.8f, 4.5f },
                                      { 2, 5200, 0.9f, 0 }, { 2, 5200, 0.6f, 0 } };
    const std::vector<Section> closed { { 0, 65, 1.1f, 0 }, { 1, 110, 1, 3 }, { 1, 2400, 1.2f, 2 }, { 2, 4500, 0.707f, 0 },
                                        { 2, 4500, 0.6f, 0 } };
    for (int cab : { 1, 2 })
    {
        const auto ir = ampIr (cab);
        const Spectrum s (ir.data(), kIr, 48000.0);
        for (double f : { 100.0, 140.0, 450.0, 1000.0, 1900.0, 2400.0, 4000.0, 8000.0 })
        {
            double expect = 20.0 * std::log10 (FxGuitarAmp::cabinetLevel (cab));
            for (const auto& sec : cab == 1 ? open : closed)
            {
                Biquad q;
                if (sec.kind == 0) q.setHP (sec.f, sec.q, 48000.0);
                else if (sec.kind == 1) q.setPeak (sec.f, sec.q, sec.g, 48000.0);
                else q.setLP (sec.f, sec.q, 48000.0);
                expect += 20.0 * std::log10 (q.magnitudeAt (f, 48000.0));
            }
            EXPECT_NEAR (s.db (f) - offS.db (f), expect, 0.3) << "cabinet " << cab << " at " << f << " Hz";
        }
    }
}

TEST (ClassicSwitching, DelayToQuickDelayKeepsTheEchoes)
{
    Rig rig (48000.0, 256);
    auto& s = rig.slot ((int) FxSlotType::Delay, 1.0f);
    s.delayMs = 100.0f;   // 4800 samples
    s.delayFb = 0.5f;
    auto first = impulse (2, 2560);
    rig.run (first);
    s.type = (int) FxSlotType::QuickDelay;   // normal mode, same time and feedback
    s.modRate = 0.0f;
    juce::AudioBuffer<float> rest (2, 12000);
    rest.clear();
    rig.run (rest);
    EXPECT_NEAR (rest.getSample (0, 4800 - 2560), 1.0f, 1e-5f) << "the echo written by the Delay comes out";
    EXPECT_NEAR (rest.getSample (1, 9600 - 2560), 0.5f, 1e-5f);
}

TEST (ClassicSwitching, DelayToGuitarAmpAndBackClearsOnlyTheLoops)
{
    Direct d;
    FxGuitarAmp amp (d.shared);
    amp.prepare (48000.0, 256);
    auto fill = [&d] { std::fill (d.shared.delayL.get(), d.shared.delayL.get() + FxSharedState::delayLength, 1.0f);
                       std::fill (d.shared.delayR.get(), d.shared.delayR.get() + FxSharedState::delayLength, 1.0f); };
    auto expectCleared = [&d] (const char* when) {
        for (int i = 0; i < 1790; ++i) ASSERT_EQ (d.shared.delayL[i], 0.0f) << when << " " << i;
        for (int i = 0; i < 2068; ++i) ASSERT_EQ (d.shared.delayR[i], 0.0f) << when << " " << i;
        EXPECT_EQ (d.shared.delayL[1790], 1.0f) << when;
        EXPECT_EQ (d.shared.delayR[2068], 1.0f) << when;
        EXPECT_EQ (d.shared.delayL[FxSharedState::delayLength - 1], 1.0f) << when;
    };
    fill();
    amp.typeChanged ((int) FxSlotType::Delay, (int) FxSlotType::GuitarAmp);
    expectCleared ("to the amp");
    d.params.mix = 1.0f;
    d.params.revRoom = 1.0f;
    auto b = noise (2, 4096, 0.5f);
    d.run (amp, b);   // the spring writes into its loops
    fill();
    amp.typeChanged ((int) FxSlotType::GuitarAmp, (int) FxSlotType::Delay);
    expectCleared ("back to the delay");

    // The same through a chain: the frame calls typeChanged on both types.
    Rig rig (48000.0, 256);
    auto& s = rig.slot ((int) FxSlotType::Delay, 1.0f);
    s.delayMs = 10.0f;   // 480 samples: the echo lies inside the left loop's memory...
    s.delayFb = 0.0f;
    auto hit = impulse (2, 200);
    rig.run (hit);
    s.type = (int) FxSlotType::GuitarAmp;
    juce::AudioBuffer<float> one (2, 1);
    one.clear();
    rig.run (one);
    s.type = (int) FxSlotType::Delay;
    juce::AudioBuffer<float> after (2, 600);
    after.clear();
    rig.run (after);
    EXPECT_LT (peakOf (after, 0, 0, 600), 1e-6f) << "...so the amp's clearing removed it";
}

TEST (ClassicSwitching, ChorusToRetroColorContinuesFromTheSharedRings)
{
    Direct d;
    FxChorus chorus (d.shared);
    FxRetroColor rc (d.shared);
    rc.prepare (48000.0, 256);
    d.params.mix = 1.0f;
    auto b = sine (2, 4096, 300.0, 48000.0, 0.5f);
    d.run (chorus, b);
    const int write = d.shared.ringWriteL;
    const float expected = d.shared.ringL[(write - 576 + 4096) & 4095];
    ASSERT_NE (expected, 0.0f);
    d.params.modDepth = 0.0f;
    d.params.modRate = 0.0f;
    d.params.distTone = 0.0f;
    d.params.distDrive = 0.0f;
    juce::AudioBuffer<float> silence (2, 1);
    silence.clear();
    d.run (rc, silence);
    // The first sample reads the ring 12 ms back (576 samples) from the chorus's last write.
    EXPECT_NEAR (silence.getSample (0, 0), expected, 1e-6f);
}

TEST (ClassicRealMaterial, EveryTypeAtEveryExtremeStaysFiniteAndBounded)
{
    std::vector<juce::File> files;
    for (const char* path : { "/usr/share/sounds/alsa/Front_Center.wav",
                              "/usr/share/lmms/samples/instruments/bassslap01.ogg",
                              "/usr/share/lmms/samples/instruments/e_piano_accord01.ogg" })
        if (auto f = testsupport::systemFile (path); f != juce::File())
            files.push_back (f);
    if (files.empty())
        GTEST_SKIP() << "alsa-utils and lmms-common recordings are not installed";

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (const auto& file : files)
    {
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        ASSERT_NE (reader, nullptr) << file.getFullPathName();
        const int len = (int) std::min<juce::int64> (reader->lengthInSamples, (juce::int64) (0.3 * reader->sampleRate));
        juce::AudioBuffer<float> source (2, len);
        reader->read (&source, 0, len, 0, true, true);
        const float inPeak = peakAbsAll (source);

        for (int type : classicTypes)
        {
            Rig rig (reader->sampleRate, 512);
            auto& s = rig.slot (type, 1.0f);
            rig.chain.context.noteCount = 1;
            int failures = 0;
            FxSlotParams::visitScalars (s, [&] (const char* name, auto& field, auto def, auto lo, auto hi) {
                if (std::string (name) == "type" || std::string (name) == "enabled" || std::string (name).rfind ("bs", 0) == 0)
                    return;
                for (auto v : { lo, hi })
                {
                    field.store (v);
                    auto b = source;
                    rig.run (b);
                    const bool ok = testsupport::allFinite (b) && peakAbsAll (b) < 100.0f * std::max (inPeak, 0.01f);
                    if (! ok && failures++ < 3)
                        ADD_FAILURE() << fxSlotTypeInfo (type).name << " " << name << " = " << v << " on "
                                      << file.getFileName() << ": peak " << peakAbsAll (b);
                }
                field.store (def);
            });
        }
    }
}
