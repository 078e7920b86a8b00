/*
 * Runs the capture analysis on synthetic sounds whose partials are known in advance, so the
 * expected numbers can be worked out by hand. sinusAmortis turns a list of partials into samples,
 * analyser passes them to analyserCapture, and the tests read the returned table: a root in Hz, a
 * ring in seconds, then ratios, rings and levels per partial. Separate signals provoke the
 * refusals, the merging, the cap, the name cutting and the extraction of the hit. The last test
 * leaves the table aside and compares spectreLong with a directly summed transform.
 */
#include "core/dsp/DNAFFT.h"
#include "engines/physical/AnalyseCapture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

using namespace Physique;

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Partiel
{
    double hz, amplitude, t60;
};

/** Decaying sines starting together at sample 0. */
std::vector<float> sinusAmortis (const std::vector<Partiel>& partiels, double secondes, double sr)
{
    std::vector<float> x ((size_t) (secondes * sr));
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double t = (double) i / sr;
        double v = 0.0;
        // The decay factor reaches 10^-3, which is -60 dB, when t equals t60. The 0.3 rad phase
        // makes sample 0 non-zero, about 0.296 of the amplitude, so the sound starts with a step.
        for (const auto& p : partiels)
            v += p.amplitude * std::pow (10.0, -3.0 * t / p.t60) * std::sin (2.0 * pi * p.hz * t + 0.3);
        x[i] = (float) v;
    }
    return x;
}

ResultatCapture analyser (const std::vector<float>& x, double sr, const std::string& nom = "test")
{
    return analyserCapture (x.data(), (int) x.size(), sr, nom);
}
} // namespace

TEST (AnalyseCapture, RefusesWithExactMessages)
{
    // Ten seconds at 4 kHz are 40000 samples, yet the too-short message is expected: here the low
    // rate causes the refusal, not the duration.
    const auto lent = sinusAmortis ({ { 440, 0.5, 2 } }, 10.0, 4000.0);
    const auto court = sinusAmortis ({ { 440, 0.5, 2 } }, 0.045, 44100.0);
    const std::vector<float> silence (44100, 0.0f);
    // Reversed, the decay becomes a swell that peaks at the very end, with no ring left after it.
    auto inverse = sinusAmortis ({ { 440, 0.5, 0.5 } }, 1.0, 44100.0);
    std::reverse (inverse.begin(), inverse.end());
    // A decay without oscillation, with a time constant of 4410 samples (0.1 s): too loud to count
    // as silent, but with no partial to find.
    std::vector<float> continu (44100);
    for (size_t i = 0; i < continu.size(); ++i)
        continu[i] = (float) (0.8 * std::exp (-(double) i / 4410.0));

    const struct
    {
        const std::vector<float>* x;
        double sr;
        const char* message;
    } cas[] = {
        { &lent, 4000.0, "The sound is too short (50 ms at least)." },
        { &court, 44100.0, "The sound is too short (50 ms at least)." },
        { &silence, 44100.0, "The sound is silent." },
        { &inverse, 44100.0, "The sound stops right after the hit: record a longer ring." },
        { &continu, 44100.0, "No clear partial found in this sound." },
    };
    for (const auto& c : cas)
    {
        const auto r = analyser (*c.x, c.sr);
        EXPECT_FALSE (r.ok) << c.message;
        EXPECT_EQ (r.message, c.message);
        // A refusal leaves the table empty rather than half filled: no partials, no hit and a ring
        // of 1.
        EXPECT_EQ (r.table.count, 0);
        EXPECT_EQ (r.table.ring, 1.0f);
        EXPECT_EQ (r.table.hitCount, 0);
    }
}

TEST (AnalyseCapture, OneDecayingSineBecomesTheRoot)
{
    for (const double sr : { 44100.0, 48000.0, 96000.0 })
    {
        const auto r = analyser (sinusAmortis ({ { 523.25, 0.7, 1.5 } }, 3.0, sr), sr);
        ASSERT_TRUE (r.ok) << r.message;
        EXPECT_TRUE (r.message.empty());
        ASSERT_EQ (r.table.count, 1);
        EXPECT_NEAR (r.table.root, 523.25, 523.25 * 0.001) << sr;
        EXPECT_NEAR (r.table.ring, 1.5, 1.5 * 0.05) << sr;
        EXPECT_EQ (r.table.ratios[0], 1.0f);
        EXPECT_EQ (r.table.rings[0], 1.0f);
        EXPECT_EQ (r.table.levels[0], 1.0f);
        EXPECT_EQ (r.table.ratios[1], 0.0f);
    }
}

TEST (AnalyseCapture, CloseSinesMergeWithinHalfAPercent)
{
    // 3 Hz at 1000 Hz is 0.3 %, so the pair becomes one partial at the stronger sine. The 6 Hz of
    // the second case are 0.6 %, and both stay.
    const auto un = analyser (sinusAmortis ({ { 1000, 0.5, 2 }, { 1003, 0.3, 2 } }, 5.0, 44100.0), 44100.0);
    ASSERT_TRUE (un.ok);
    EXPECT_EQ (un.table.count, 1);
    EXPECT_NEAR (un.table.root, 1000.0, 1.0);

    const auto deux = analyser (sinusAmortis ({ { 1000, 0.5, 2 }, { 1006, 0.3, 2 } }, 5.0, 44100.0), 44100.0);
    ASSERT_TRUE (deux.ok);
    ASSERT_EQ (deux.table.count, 2);
    EXPECT_NEAR (deux.table.root, 1000.0, 1.0);
    EXPECT_NEAR (deux.table.ratios[1], 1.006, 0.001);
}

TEST (AnalyseCapture, OneFrameGivesTheShortFit)
{
    // 50 ms at 44.1 kHz: one 2048-sample frame, so every partial falls 6 dB per hop of 512.
    const auto r = analyser (sinusAmortis ({ { 700, 0.5, 1 }, { 1900, 0.4, 1 } }, 0.05, 44100.0), 44100.0);
    ASSERT_TRUE (r.ok) << r.message;
    ASSERT_GE (r.table.count, 1);
    // A second frame would need 2048 + 512 = 2560 samples and there are 2205. At 6 dB per hop, 60
    // dB take 10 hops, or 0.116 s, although the sines were made with a t60 of 1 s.
    EXPECT_NEAR (r.table.ring, 10.0 * 512.0 / 44100.0, 0.002);
    for (int i = 0; i < r.table.count; ++i)
        EXPECT_EQ (r.table.rings[i], 1.0f);
}

TEST (AnalyseCapture, CapsAtThirtyTwoThenPrunesWeakPartials)
{
    // Forty equal amplitudes from 200 to 3983 Hz, with rings growing from 1.0 to 1.78 s. If the
    // eight lowest are dropped, the first one kept is at 976 Hz, above the 879 Hz tested below.
    std::vector<Partiel> beaucoup;
    for (int k = 0; k < 40; ++k)
        beaucoup.push_back ({ 200.0 + 97.0 * k, 0.02, 1.0 + 0.02 * k });
    const auto r = analyser (sinusAmortis (beaucoup, 3.0, 44100.0), 44100.0);
    ASSERT_TRUE (r.ok);
    EXPECT_EQ (r.table.count, 32);
    for (int i = 1; i < r.table.count; ++i)
        EXPECT_GT (r.table.ratios[i], r.table.ratios[i - 1]);
    // The longest rings carry the most energy: the highest partials are the ones kept.
    EXPECT_GT (r.table.ratios[0] * r.table.root, 200.0 + 97.0 * 7);

    std::vector<Partiel> faibles;
    for (int k = 0; k < 10; ++k)
        faibles.push_back ({ 300.0 + 151.0 * k, 0.05, 1.0 });
    // These five lie 60 dB under the ten before them. Fifteen partials are far from the cap of 32,
    // so a count of 10 comes from the pruning by level.
    for (int k = 0; k < 5; ++k)
        faibles.push_back ({ 3000.0 + 173.0 * k, 0.05 * 0.001, 1.0 });
    const auto p = analyser (sinusAmortis (faibles, 3.0, 44100.0), 44100.0);
    ASSERT_TRUE (p.ok);
    EXPECT_EQ (p.table.count, 10);
    EXPECT_LT (p.table.ratios[9] * p.table.root, 3000.0);
}

TEST (AnalyseCapture, NamesAreCutOnWholeCharacters)
{
    const auto x = sinusAmortis ({ { 440, 0.5, 1 } }, 1.0, 44100.0);
    const std::string ascii (100, 'a');
    auto r = analyser (x, 44100.0, ascii);
    ASSERT_TRUE (r.ok);
    EXPECT_EQ (std::string (r.table.name), std::string (63, 'a'));

    // Each accented letter takes two bytes, so a cut at 63 bytes would split the 32nd letter; 62
    // bytes hold 31 whole ones.
    std::string accents;
    for (int i = 0; i < 40; ++i)
        accents += "\xc3\xa9";
    r = analyser (x, 44100.0, accents);
    ASSERT_TRUE (r.ok);
    EXPECT_EQ (std::string (r.table.name), accents.substr (0, 62));
}

TEST (AnalyseCapture, HitStartsAtZeroAndPeaksAtOne)
{
    for (const double sr : { 44100.0, 96000.0 })
    {
        std::vector<float> x ((size_t) (0.2 * sr), 0.0f);
        const auto son = sinusAmortis ({ { 330, 0.8, 0.5 } }, 1.0, sr);
        x.insert (x.end(), son.begin(), son.end());
        const auto r = analyser (x, sr);
        ASSERT_TRUE (r.ok);
        // 2880 samples are 60 ms at 48 kHz, and the count is the same for both input rates: it
        // does not follow the recording's rate.
        EXPECT_EQ (r.table.hitCount, 2880);
        EXPECT_EQ (r.table.hit[0], 0.0f);
        float crete = 0.0f;
        for (int i = 0; i < r.table.hitCount; ++i)
            crete = std::max (crete, std::abs (r.table.hit[i]));
        EXPECT_NEAR (crete, 1.0f, 0.01f);
        EXPECT_EQ (r.table.hit[2880], 0.0f);
    }
    // Too little after the onset for 60 ms: the hit stops at the end of the recording.
    const auto bref = sinusAmortis ({ { 330, 0.8, 0.5 } }, 0.055, 44100.0);
    const auto r = analyser (bref, 44100.0);
    ASSERT_TRUE (r.ok) << r.message;
    EXPECT_LT (r.table.hitCount, 2880);
    // The 2425 input samples last as long as about 2640 samples at 48 kHz, which falls between the
    // two bounds.
    EXPECT_GT (r.table.hitCount, 2500);
}

TEST (AnalyseCapture, LongSpectrumMatchesANaiveTransform)
{
    std::vector<float> x (300);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (float) (std::sin (0.37 * (double) i) + 0.25 * std::cos (1.3 * (double) i));
    int F = 0;
    const auto m = detailCapture::spectreLong (x.data(), 10, 290, F);
    ASSERT_EQ (F, 1024);   // 256 samples padded four times
    ASSERT_EQ (m.size(), 513u);
    // Bins 60, 61 and 212 lie beside the two tones (0.37 * 1024 / 2 pi = 60.3 and 1.3 * 1024 / 2
    // pi = 211.9); 0 and 512 are the ends of the spectrum.
    for (const int k : { 0, 1, 60, 61, 212, 400, 512 })
    {
        std::complex<double> somme;
        for (int i = 0; i < 256; ++i)
        {
            // The falling half of a Hann window: 1 at the first sample and 0 at i = 255, so the
            // start of the range keeps its full weight.
            const double w = 0.5 + 0.5 * std::cos (pi * i / 255.0);
            somme += w * x[(size_t) (10 + i)] * std::polar (1.0, -2.0 * pi * k * i / F);
        }
        EXPECT_NEAR (m[(size_t) k], std::abs (somme), 1e-3 * (1.0 + std::abs (somme))) << k;
    }
}
