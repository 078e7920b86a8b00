// The DNA tab's A/B pair on synthetic buffers: level match from the onset, fade-out, mono on both
// channels.
#include "DnaTestSupport.h"
#include "engines/dna/edit/DNAPaireAB.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double rate = 48000.0;

/** A sine of `seconds` after `silence` seconds of silence, amplitude `amp`. */
juce::AudioBuffer<float> sine (int channels, double seconds, double silence, float amp)
{
    const int n = (int) ((seconds + silence) * rate), start = (int) (silence * rate);
    juce::AudioBuffer<float> b (channels, n);
    b.clear();
    for (int ch = 0; ch < channels; ++ch)
        for (int i = start; i < n; ++i)
            b.setSample (ch, i, amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * (i - start) / rate) * (ch == 1 ? 0.5f : 1.0f));
    return b;
}

double rms (const float* v, int from, int to)
{
    double s = 0;
    for (int i = from; i < to; ++i)
        s += (double) v[i] * v[i];
    return std::sqrt (s / std::max (to - from, 1));
}
} // namespace

TEST (DnaTabPaire, SideBMatchesTheReferenceLevelFromItsOnset)
{
    // 200 ms of silence, then the note; B is the same note three times as loud, without the silence.
    const auto reference = sine (1, 1.0, 0.2, 0.25f);
    const auto loud = sine (1, 1.2, 0.0, 0.75f);
    const std::vector<float> rendering (loud.getReadPointer (0), loud.getReadPointer (0) + loud.getNumSamples());
    const auto paire = DNAPaireAB::assembler (reference, rate, rendering);
    ASSERT_NE (paire, nullptr);
    const int onset = (int) (0.2 * rate) - 48;   // 1 ms before the first sample at 5 % of the peak
    const int end = reference.getNumSamples() - DNAPaireAB::longueurFondu (rate, reference.getNumSamples());
    EXPECT_NEAR (rms (paire->model.getReadPointer (0), onset, end), rms (paire->reference.getReadPointer (0), onset, end), 2e-3);
    EXPECT_NEAR (paire->gainDb, 20.0f * std::log10 (1.0f / 3.0f), 0.2f);
}

TEST (DnaTabPaire, ShortNotesFadeOverAQuarterAndMonoPlaysOnBothSides)
{
    struct Cas { double seconds; int fade; };
    for (const auto& c : { Cas { 0.1, (int) (0.1 * rate) / 4 }, Cas { 1.0, (int) (0.05 * rate) } })
    {
        const auto reference = sine (1, c.seconds, 0.0, 0.5f);
        const int n = reference.getNumSamples();
        EXPECT_EQ (DNAPaireAB::longueurFondu (rate, n), c.fade) << c.seconds;
        std::vector<float> flat ((size_t) n, 0.3f);
        const auto paire = DNAPaireAB::assembler (reference, rate, flat);
        ASSERT_NE (paire, nullptr);
        // Side A: the mono file on both channels.
        for (int i = 0; i < n; i += 97)
            ASSERT_EQ (paire->reference.getSample (0, i), paire->reference.getSample (1, i)) << i;
        // The last `fade` samples of B fall linearly to 0 from where they were.
        const float before = paire->model.getSample (0, n - c.fade - 1);
        EXPECT_NEAR (paire->model.getSample (0, n - c.fade), before, 1e-4f);
        EXPECT_NEAR (paire->model.getSample (0, n - c.fade / 2), before * 0.5f, before * 0.01f);
        EXPECT_LT (std::abs (paire->model.getSample (1, n - 1)), before * 2.0f / (float) c.fade);
    }
}

TEST (DnaTabPaire, ASilentRenderingKeepsGainOneAndAStereoReferenceKeepsItsChannels)
{
    const auto reference = sine (2, 0.5, 0.0, 0.5f);
    const std::vector<float> silence (100, 0.0f);   // shorter than the reference, and silent
    const auto paire = DNAPaireAB::assembler (reference, rate, silence);
    ASSERT_NE (paire, nullptr);
    EXPECT_FLOAT_EQ (paire->gainDb, 0.0f);
    EXPECT_EQ (paire->model.getNumSamples(), reference.getNumSamples());
    EXPECT_FLOAT_EQ (paire->reference.getSample (1, 1000), reference.getSample (1, 1000));
    EXPECT_EQ (DNAPaireAB::assembler (juce::AudioBuffer<float>(), rate, silence), nullptr);
}

TEST (DnaTabPaire, SideBStartsAtTheMeasuredOnset)
{
    DNAInstrument ins;
    DNAInstrument::Zone z;
    z.note = 60;
    z.dna = DNAInstrument::Dna();
    z.dna->onsetMs = 12.0f;
    ins.zones.push_back (z);
    ins.zoneParams.push_back (dnatest::middleC());
    const auto reference = sine (1, 0.5, 0.0, 0.5f);
    const auto note = DNAPaireAB::note (ins, 0, reference.getNumSamples(), rate);
    EXPECT_NEAR (note.frequencyHz, 261.6256f, 1e-3f);
    EXPECT_DOUBLE_EQ (note.startSeconds, 0.012);
    EXPECT_LE (note.noteOffSeconds, 0.0);
    const auto paire = DNAPaireAB::construire (ins, 0, reference, rate);
    ASSERT_NE (paire, nullptr);
    const int silent = (int) (0.012 * rate) - 1;
    EXPECT_EQ (paire->model.getMagnitude (0, 0, silent), 0.0f);
    EXPECT_GT (paire->model.getMagnitude (0, silent + 1, 2000), 0.0f);
    ins.zoneParams[0].valid = false;
    EXPECT_EQ (DNAPaireAB::construire (ins, 0, reference, rate), nullptr);
}
