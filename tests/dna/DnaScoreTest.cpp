/*
 * Checks the renderer that turns one parameter record into a buffer of samples, and the comparison
 * that scores a candidate sound against a reference and its analysed profile. The renderer tests
 * vary the start, length and key release of a note and look at the samples around those moments.
 * The scoring tests share one synthesised reference, its profile and a slightly different
 * candidate, built once for the whole suite and only read by the tests. From these they derive
 * delayed, quieter, detuned or silent candidates and state which terms may move and which must
 * stay.
 */
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include "engines/dna/DNAScore.h"
#include "DnaSynth.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
bool hasNote (const DNAScore::Detail& d, const juce::String& text)
{
    return std::find (d.notes.begin(), d.notes.end(), text) != d.notes.end();
}

// With every weight at 1, each of the four terms counts in the total, so a change in one of them
// shows there as well.
const DNAScore::Poids unitWeights { 1.0, 1.0, 1.0, 1.0 };
} // namespace

// ---------------------------------------------------------------------------------------------
// Offline rendering

TEST (DnaOfflineRenderer, LengthZeroGivesOneZeroSample)
{
    DNAOfflineRenderer::Note note;
    note.lengthSeconds = 0.0;
    const auto out = DNAOfflineRenderer::rendre (dnatest::record(), note, 48000.0);
    // Even a note without length gives a buffer that is not empty, so callers can always read the
    // first sample.
    ASSERT_EQ (out.size(), 1u);
    EXPECT_EQ (out[0], 0.0f);
}

TEST (DnaOfflineRenderer, NoteStartsAtItsTime)
{
    DNAOfflineRenderer::Note note;
    note.startSeconds = 0.1;
    note.lengthSeconds = 0.3;
    const auto out = DNAOfflineRenderer::rendre (dnatest::record(), note, 48000.0);
    // 0.3 s at 48 kHz is 14400 samples: the length is that of the whole buffer, with the 0.1 s
    // before the note included in it.
    ASSERT_EQ (out.size(), 14400u);
    for (int i = 0; i < 4800; ++i)
        ASSERT_EQ (out[(size_t) i], 0.0f) << i;
    float later = 0.0f;
    // The sound must come within 600 samples, 12.5 ms, of the start time.
    for (int i = 4800; i < 5400; ++i)
        later = std::max (later, std::abs (out[(size_t) i]));
    EXPECT_GT (later, 0.01f);
}

TEST (DnaOfflineRenderer, NoteOffSplitsTheBlockAndReleasesThere)
{
    // 24000 is not a multiple of 512: without the split the release would come at 24064.
    auto p = dnatest::record (8, 3.0f);
    p.releaseMs = 20.0f;
    DNAOfflineRenderer::Note held, released;
    held.lengthSeconds = released.lengthSeconds = 0.6;
    released.noteOffSeconds = 0.5;
    const auto a = DNAOfflineRenderer::rendre (p, held, 48000.0);
    const auto b = DNAOfflineRenderer::rendre (p, released, 48000.0);
    ASSERT_EQ (a.size(), b.size());
    // Up to the release the two renderings must match exactly, since the only difference between
    // them is the note-off at 0.5 s.
    for (int i = 0; i < 24000; ++i)
        ASSERT_EQ (a[(size_t) i], b[(size_t) i]) << i;
    bool differs = false;
    // These 64 samples lie between the note-off and the next multiple of 512, so they differ only
    // if the block was split at the note-off.
    for (int i = 24000; i < 24064; ++i)
        differs = differs || a[(size_t) i] != b[(size_t) i];
    EXPECT_TRUE (differs);
    // The release fades the note: the last 10 ms are far quieter than with the key held.
    double ea = 0, eb = 0;
    // 480 samples are 10 ms. They begin 90 ms after the release, more than four times its 20 ms,
    // and the energy must be at least 30 dB lower than with the key held.
    for (size_t i = a.size() - 480; i < a.size(); ++i)
    {
        ea += (double) a[i] * a[i];
        eb += (double) b[i] * b[i];
    }
    EXPECT_LT (eb, ea * 1e-3);
}

TEST (DnaOfflineRenderer, StopsOnceTheVoiceIsSilentAndInvalidRecordsAreSilent)
{
    DNAOfflineRenderer::Note note;
    note.lengthSeconds = 2.0;
    const auto out = DNAOfflineRenderer::rendre (dnatest::record (4, 0.05f), note, 48000.0);
    // The index of the last sample that is not exactly zero, or -1 when nothing sounded at all,
    // which the first check below catches.
    int lastSound = -1;
    for (int i = 0; i < (int) out.size(); ++i)
        if (out[(size_t) i] != 0.0f) lastSound = i;
    EXPECT_GT (lastSound, 100);
    EXPECT_LT (lastSound, 48000);   // a 50 ms T60 is silent long before the end of the buffer

    auto invalid = dnatest::record();
    invalid.valid = false;
    for (const float v : DNAOfflineRenderer::rendre (invalid, note, 48000.0))
        ASSERT_EQ (v, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Scoring

struct DnaScoreCases : ::testing::Test
{
    // Runs once for the suite, because rendering and analysing for every test would repeat the
    // same work. The order matters: the reference and its profile are made first, then the same
    // SynthNote is changed to give the other candidate.
    static void SetUpTestSuite()
    {
        dnatest::SynthNote s;
        s.sampleRate = 48000.0;
        s.seconds = 1.5;
        reference = new std::vector<float> (s.render());
        profile = new DNAProfile (DNAAnalyzer::analyser (*reference, s.sampleRate, 64));
        s.f0 = 331.0;   // 5.2 cents sharp, with a quieter attack noise: a close but different candidate
        s.noiseDb = -40.0;
        other = new std::vector<float> (s.render());
    }
    static void TearDownTestSuite()
    {
        // The pointers go back to null after the deletion, so that a second run of the suite
        // starts from a known state.
        delete reference; delete profile; delete other;
        reference = other = nullptr;
        profile = nullptr;
    }
    static std::vector<float>* reference;
    static std::vector<float>* other;
    static DNAProfile* profile;
    static constexpr double rate = 48000.0;

    // Leaves out the offset and the gain, since these are what the callers change on purpose. The
    // total gets a wider tolerance than the terms because it adds up their errors.
    static void expectSameTerms (const DNAScore::Detail& a, const DNAScore::Detail& b)
    {
        EXPECT_NEAR (a.stft, b.stft, 1e-4);
        EXPECT_NEAR (a.envelope, b.envelope, 1e-4);
        EXPECT_NEAR (a.freqCents, b.freqCents, 1e-4);
        EXPECT_NEAR (a.t60, b.t60, 1e-4);
        EXPECT_NEAR (a.total, b.total, 1e-3);
        EXPECT_EQ (a.pairedPartials, b.pairedPartials);
    }
};
std::vector<float>* DnaScoreCases::reference = nullptr;
std::vector<float>* DnaScoreCases::other = nullptr;
DNAProfile* DnaScoreCases::profile = nullptr;

TEST_F (DnaScoreCases, ReferenceAgainstItselfScoresZero)
{
    int withT60 = 0, present = 0;
    for (const auto& p : profile->partials)
    {
        // Partials without a level or a frequency do not count as present; the comparison is
        // expected to pair exactly those that do.
        present += p.amp > 0 && p.hz > 0;
        withT60 += p.hasT60;
    }
    // Without some measured decays, a T60 term of zero would prove nothing.
    ASSERT_GT (withT60, 5);

    const auto d = DNAScore::comparer (*reference, *profile, *reference, rate, unitWeights);
    EXPECT_EQ (d.offsetMs, 0.0);
    EXPECT_NEAR (d.gainDb, 0.0, 1e-9);
    EXPECT_EQ (d.spectrum512, 0.0);
    EXPECT_EQ (d.spectrum1024, 0.0);
    EXPECT_EQ (d.spectrum2048, 0.0);
    EXPECT_EQ (d.envelope, 0.0);
    EXPECT_EQ (d.freqCents, 0.0);
    EXPECT_EQ (d.t60, 0.0);
    EXPECT_EQ (d.total, 0.0);
    EXPECT_EQ (d.pairedPartials, present);
    EXPECT_EQ (d.pairedT60s, withT60);
    for (const auto& pair : d.pairs)
    {
        EXPECT_EQ (pair.cents, 0.0f);
        EXPECT_EQ (pair.t60Octaves, 0.0f);
    }
    EXPECT_TRUE (d.notes.empty());
}

TEST_F (DnaScoreCases, LeadingZerosOnlyMoveTheOffset)
{
    std::vector<float> late (480, 0.0f);
    late.insert (late.end(), other->begin(), other->end());
    const auto a = DNAScore::comparer (*reference, *profile, *other, rate, unitWeights);
    const auto b = DNAScore::comparer (*reference, *profile, late, rate, unitWeights);
    // 480 zeros are 10 ms at 48 kHz. A candidate that comes later gives a larger offset.
    EXPECT_NEAR (b.offsetMs - a.offsetMs, 10.0, 1e-9);
    EXPECT_GT (a.total, 0.0);
    expectSameTerms (a, b);
}

TEST_F (DnaScoreCases, HalfTheLevelOnlyMovesTheGain)
{
    std::vector<float> quiet (*other);
    for (auto& v : quiet) v *= 0.5f;
    const auto a = DNAScore::comparer (*reference, *profile, *other, rate, unitWeights);
    const auto b = DNAScore::comparer (*reference, *profile, quiet, rate, unitWeights);
    // The gain is what brings the candidate to the level of the reference: halving the candidate
    // raises it by 20 log10 (2) = 6.0206 dB.
    EXPECT_NEAR (b.gainDb - a.gainDb, 6.0206, 1e-3);
    expectSameTerms (a, b);
    EXPECT_GT (a.pairedPartials, 5);
    EXPECT_NEAR (a.freqCents, 5.2, 1.5);   // the candidate is 5.2 cents sharp
}

TEST_F (DnaScoreCases, FortyCentsOffPairsNothing)
{
    // Twelve harmonic partials: every partial of the candidate is 40 cents above its own reference
    // partial and, partials being at least 150 cents apart, 110 cents or more from every other one.
    // (Above partial 22 a harmonic series is itself less than 75 cents apart.) Nothing else sounds.
    dnatest::SynthNote s;
    s.sampleRate = rate;
    s.seconds = 1.5;
    s.B = 0.0;
    s.partials = 12;
    // Puts everything but the partials 300 dB down, so no noise or resonance can be taken for a
    // partial.
    s.noiseDb = s.bodyDb = s.sympDb = s.floorDb = -300.0;
    const auto harmonic = s.render();
    const auto harmonicProfile = DNAAnalyzer::analyser (harmonic, rate, 64);
    // 40 cents above 330 Hz is about 337.7 Hz.
    s.f0 = 330.0 * std::pow (2.0, 40.0 / 1200.0);
    const auto d = DNAScore::comparer (harmonic, harmonicProfile, s.render(), rate, unitWeights);
    EXPECT_EQ (d.pairedPartials, 0);
    for (const auto& pair : d.pairs)
        ADD_FAILURE() << pair.n << ": " << pair.cents << " cents";
    EXPECT_TRUE (d.pairs.empty());
    // With nothing paired, the two terms take fixed penalties instead of 0; otherwise a candidate
    // that shares nothing would look like a perfect match.
    EXPECT_EQ (d.freqCents, 100.0);
    EXPECT_EQ (d.t60, 3.0);
    EXPECT_TRUE (hasNote (d, "No partial in common: frequency term set to its penalty."));
    EXPECT_TRUE (hasNote (d, "No T60 in common: T60 term set to its penalty."));
}

TEST_F (DnaScoreCases, SilentAndEmptyCandidatesScoreLarge)
{
    for (const auto& candidate : { std::vector<float> ((size_t) reference->size(), 0.0f), std::vector<float>() })
    {
        const auto d = DNAScore::comparer (*reference, *profile, candidate, rate, unitWeights);
        EXPECT_TRUE (hasNote (d, "The candidate is silent."));
        // No gain can bring silence to the level of the reference, so it stays at 0 dB and the
        // total remains finite.
        EXPECT_EQ (d.gainDb, 0.0);
        EXPECT_EQ (d.freqCents, 100.0);
        EXPECT_EQ (d.t60, 3.0);
        EXPECT_GT (d.stft, 10.0);
        EXPECT_GT (d.envelope, 10.0);
        EXPECT_TRUE (std::isfinite (d.total));
    }
}

TEST_F (DnaScoreCases, WeightsAndSpectraEdges)
{
    // A weight that is not given becomes 0, not 1, and an unknown name is ignored. The total below
    // is therefore only half the STFT term plus 0.02 times the frequency term.
    const auto w = DNAScore::poidsDepuis ({ { "stft", 0.5 }, { "freqCents", 0.02 }, { "other", 9.0 } });
    EXPECT_EQ (w.stft, 0.5);
    EXPECT_EQ (w.t60, 0.0);
    EXPECT_EQ (w.freqCents, 0.02);
    EXPECT_EQ (w.envelope, 0.0);

    const auto d = DNAScore::comparer (*reference, *profile, *other, rate, w);
    EXPECT_NEAR (d.total, 0.5 * d.stft + 0.02 * d.freqCents, 1e-9);

    // Orders 9, 10 and 11 are windows of 512, 1024 and 2048 samples.
    for (const int order : { 9, 10, 11 })
    {
        // Starting at or past the end of the reference leaves nothing to compare, and the result
        // must be 0 and not a division by zero.
        EXPECT_EQ (DNAScore::ecartSpectres (*reference, *other, rate, (int) reference->size(), order), 0.0);
        EXPECT_EQ (DNAScore::ecartSpectres (*reference, *other, rate, (int) reference->size() + 5000, order), 0.0);
        EXPECT_GT (DNAScore::ecartSpectres (*reference, *other, rate, profile->onsetSample, order), 0.0);
    }
}
