// The analysis against ground truth: a synthetic note with known values at 44.1 and 96 kHz, and the
// built-in instrument, whose shipped dna holds the values that synthesised its sample.
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAInstrumentIntegre.h"
#include "engines/dna/DNASampleLoader.h"
#include "DnaSynth.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
double cents (double a, double b) { return 1200.0 * std::log2 (a / b); }
} // namespace

class DnaAnalysisTruth : public ::testing::TestWithParam<double> {};

TEST_P (DnaAnalysisTruth, SyntheticNoteIsRecovered)
{
    dnatest::SynthNote s;
    s.sampleRate = GetParam();
    const auto p = DNAAnalyzer::analyser (s.render(), s.sampleRate, 64);

    EXPECT_LT (std::abs (cents (p.f0Hz, s.f0)), 1.0) << p.f0Hz;
    EXPECT_NEAR (p.inharmonicityB, s.B, 0.15 * s.B);
    EXPECT_NEAR (p.pluckPosition, s.pluck, 0.02);
    EXPECT_NEAR (p.levelDb, 20.0 * std::log10 (s.amp (1)), 1.0);
    ASSERT_GE (p.partials.size(), 8u);
    for (int k = 1; k <= 8; ++k)
    {
        const auto& q = p.partials[(size_t) k - 1];
        ASSERT_TRUE (q.hasT60) << k;
        EXPECT_NEAR (q.t60Ms, 1000.0 * s.t60 (k), 150.0 * s.t60 (k)) << "partial " << k;
    }
    // The beating partial has a second vibration about 0.6 Hz away, the fast drop a short one.
    const auto& beat = p.partials[(size_t) s.beatPartial - 1];
    EXPECT_GT (beat.secondAmp, 0.0f);
    EXPECT_NEAR (std::abs (beat.secondCents), cents (s.hz (s.beatPartial) + s.beatHz, s.hz (s.beatPartial)), 0.3);
    const auto& drop = p.partials[(size_t) s.dropPartial - 1];
    EXPECT_GT (drop.secondAmp, 0.0f);
    EXPECT_LT (drop.secondT60Ms, 0.5f * drop.t60Ms);

    // The body resonance, and the late sympathetic sine; nothing within 12 Hz of a partial.
    EXPECT_TRUE (std::any_of (p.bodyModes.begin(), p.bodyModes.end(), [&] (const auto& m) { return std::abs (m.hz - s.bodyHz) < 0.03 * s.bodyHz; }));
    ASSERT_FALSE (p.sympathetic.empty());
    EXPECT_TRUE (std::any_of (p.sympathetic.begin(), p.sympathetic.end(), [&] (const auto& y) { return std::abs (y.hz - s.sympHz) < 1.0; }));
    for (const auto& y : p.sympathetic)
        for (const auto& q : p.partials)
            EXPECT_GT (std::abs (y.hz - q.hz), 12.0f);
    EXPECT_GT (p.noiseDb, -200.0f);
    EXPECT_EQ (p.attackResidualSamples.size(), (size_t) (0.4 * s.sampleRate));
}

INSTANTIATE_TEST_SUITE_P (Rates, DnaAnalysisTruth, ::testing::Values (44100.0, 96000.0));

TEST (DnaAnalysisTruthBuiltIn, AgreesWithTheShippedDna)
{
    const auto folder = dnatest::freshFolder ("built-in");
    folder.deleteRecursively();
    ASSERT_TRUE (DNAInstrumentIntegre::installer (folder));
    const auto root = juce::JSON::parse (folder.getChildFile ("instrument.json").loadFileAsString());
    const auto zone = (*root.getProperty ("zones", {}).getArray())[0];
    const auto dna = zone.getProperty ("dna", {});
    const auto son = DNASampleLoader::lire (folder.getChildFile (zone.getProperty ("sample", {}).toString()));
    ASSERT_TRUE (son.error.isEmpty()) << son.error;
    const auto p = DNAAnalyzer::analyser (son.mono(), son.sampleRate, (int) zone.getProperty ("note", 0));

    EXPECT_LT (std::abs (cents (p.f0Hz, (double) dna.getProperty ("f0Hz", 0))), 1.0) << p.f0Hz;
    const double B = dna.getProperty ("inharmonicityB", 0);
    EXPECT_NEAR (p.inharmonicityB, B, 0.15 * B);
    EXPECT_NEAR (p.pluckPosition, (double) dna.getProperty ("pluckPosition", 0), 0.02);
    // The analysis calls the longer-lived of two vibrations the main one, the generator the louder:
    // the level compared is that of the loudest vibration of any partial.
    float loudest = -1000.0f;
    for (const auto& q : p.partials)
        loudest = std::max ({ loudest, q.ampDb, q.secondDb });
    EXPECT_NEAR (loudest, (double) dna.getProperty ("levelDb", 0), 1.0);
    const auto& shipped = *dna.getProperty ("partials", {}).getArray();
    for (int k = 1; k <= 8; ++k)
    {
        const auto& q = p.partials[(size_t) k - 1];
        const double t60 = shipped[k - 1].getProperty ("t60Ms", 0), second = shipped[k - 1].getProperty ("secondT60Ms", 0);
        ASSERT_TRUE (q.hasT60) << k;
        // A partial with two vibrations may list them in either order: the analysis calls the longer one main.
        const bool match = std::abs (q.t60Ms - t60) <= 0.15 * t60 || (second > 0 && std::abs (q.t60Ms - second) <= 0.15 * second);
        EXPECT_TRUE (match) << "partial " << k << ": " << q.t60Ms << " ms against " << t60 << " / " << second;
    }
    // The two sympathetic strings of the recording.
    for (const auto& y : *dna.getProperty ("sympathetic", {}).getArray())
    {
        const double hz = y.getProperty ("hz", 0);
        EXPECT_TRUE (std::any_of (p.sympathetic.begin(), p.sympathetic.end(), [hz] (const auto& r) { return std::abs (r.hz - hz) < 0.03 * hz; }))
            << hz;
    }
}
