// The edge cases of the analysis stages, each on the smallest input that shows it.
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAAttackAnalyzer.h"
#include "engines/dna/DNABodyModeFinder.h"
#include "engines/dna/DNADecayMeasures.h"
#include "engines/dna/DNADoubleVibration.h"
#include "engines/dna/DNAPartialTracker.h"
#include "engines/dna/DNAResidualExtractor.h"
#include "engines/dna/DNASympatheticFinder.h"
#include "DnaSynth.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

bool hasNote (const DNAProfile& p, const juce::String& start)
{
    return std::any_of (p.notes.begin(), p.notes.end(), [&] (const juce::String& n) { return n.startsWith (start); });
}

/** An empty track of the final pass's shape at 44.1 kHz, onset at sample 0. */
DNAPartialTracker::Suivi piste (int frames, int partials)
{
    DNAPartialTracker::Suivi t;
    t.fftSize = 4096;
    t.hop = 256;
    t.sampleRate = 44100.0;
    t.firstFrameStart = -2048;
    t.frames = frames;
    t.trackedPartials = partials;
    return t;
}

/** A two-vibration envelope series sampled every 5 ms. */
DNADoubleVibration::Serie series (double seconds, double a1, double t1, double off1, double a2, double t2, double off2)
{
    DNADoubleVibration::Serie s;
    for (double t = 0.02; t <= 0.02 + seconds + 1e-9; t += 0.005)
    {
        DNADoubleVibration::Vibration v1 { a1, t1, 0.3, off1 }, v2 { a2, t2, 1.1, off2 };
        auto z = v1.at (t);
        if (a2 > 0.0) z += v2.at (t);
        s.t.push_back (t);
        s.z.push_back (z);
        s.L.push_back (20.0 * std::log10 (std::abs (z) + 1e-12));
    }
    return s;
}
} // namespace

TEST (DnaAnalysisNotes, WhatCannotBeMeasuredBecomesANote)
{
    struct Case
    {
        const char* name;
        std::function<dnatest::SynthNote()> input;
        int midi;
        double rate;   // 0: the note's own
        const char* note;
    };
    const auto base = [] { return dnatest::SynthNote(); };
    const std::vector<Case> cases {
        { "silent", [] { auto s = dnatest::SynthNote(); s.a1 = 0; s.noiseDb = s.bodyDb = s.sympDb = s.floorDb = -400; return s; }, 60, 0,
          "The sample is silent." },
        { "rate 0", base, 60, -1, "The sample is silent." },
        { "no pitch", [] { auto s = dnatest::SynthNote(); s.seconds = 0.15; return s; }, -1, 0, "No pitch found." },
        { "short with a note", [] { auto s = dnatest::SynthNote(); s.seconds = 0.15; return s; }, 64, 0,
          "No clear pitch (YIN): starting from the zone's note." },
        { "600 cents off", base, 71, 0, "The pitch is -69" },
        { "negative B", [] { auto s = dnatest::SynthNote(); s.B = -1.0e-4; s.partials = 20; return s; }, 64, 0, "Measured inharmonicity is negative (-0.0000" },
        { "too few partials", [] { auto s = dnatest::SynthNote(); s.partials = 5; s.noiseDb = -400; return s; }, 64, 0,
          "The pluck position is uncertain (no clear comb in the partials)." },
        { "under 1 s", [] { auto s = dnatest::SynthNote(); s.seconds = 0.9; return s; }, 64, 0,
          "No resonance holds under the note (sympathetic strings)." },
    };
    for (const auto& c : cases)
    {
        const auto s = c.input();
        const auto x = s.render();
        const auto p = DNAAnalyzer::analyser (x, c.rate < 0 ? 0.0 : s.sampleRate, c.midi);
        EXPECT_TRUE (hasNote (p, c.note)) << c.name << ": " << juce::StringArray (p.notes.data(), (int) p.notes.size()).joinIntoString (" | ");
        if (juce::String (c.note) == "The sample is silent.")
        {
            EXPECT_EQ (p.notes.size(), 1u) << c.name;
            EXPECT_EQ (p.f0Hz, 0.0f);
        }
    }
    // The silent case's level; a rate of 0 keeps the true peak.
    EXPECT_EQ (DNAAnalyzer::analyser (std::vector<float> (1000, 0.0f), 44100.0, 60).peakDb, -200.0f);
    EXPECT_NEAR (DNAAnalyzer::analyser (std::vector<float> (1000, 0.5f), 0.0, 60).peakDb, -6.02f, 0.01f);

    // Too few partials: no pluck position, and the negative B is kept apart from the one used.
    auto few = dnatest::SynthNote();
    few.partials = 5;
    few.noiseDb = -400;
    const auto pf = DNAAnalyzer::analyser (few.render(), few.sampleRate, 64);
    EXPECT_EQ (pf.pluckPosition, 0.0f);
    EXPECT_EQ (pf.pluckConfidence, 0.0f);
    auto neg = dnatest::SynthNote();
    neg.B = -1.0e-4;
    neg.partials = 20;
    const auto pn = DNAAnalyzer::analyser (neg.render(), neg.sampleRate, 64);
    EXPECT_EQ (pn.inharmonicityB, 0.0f);
    EXPECT_LT (pn.rawInharmonicityB, 0.0f);
    // No note given: no cents, no note-based notes.
    const auto free = DNAAnalyzer::analyser (dnatest::SynthNote().render(), 44100.0, -1);
    EXPECT_EQ (free.centsFromNote, 0.0f);
    EXPECT_NEAR (free.f0Hz, 330.0f, 0.5f);
}

TEST (DnaAnalysisNotes, OctaveHighDetectorIsHalvedAndOnsetIsOneMillisecondEarly)
{
    // The note is E3 but the recording E4: the detector's pitch is twice the note's.
    const auto s = dnatest::SynthNote();
    const auto p = DNAAnalyzer::analyser (s.render(), s.sampleRate, 52);
    EXPECT_NEAR (p.yinHz, 165.0f, 2.0f);

    std::vector<float> step (44100, 0.0f);
    for (size_t i = 1000; i < step.size(); ++i)
        step[i] = 0.5f * (float) std::sin (2.0 * pi * 220.0 * (double) (i - 1000) / 44100.0 + 0.5);
    const auto q = DNAAnalyzer::analyser (step, 44100.0, 57);
    EXPECT_EQ (q.onsetSample, 1000 - 44);
    EXPECT_EQ (q.stringStartSample, 1000);

    // Ending 0.12 s after the onset: no pitch detection at all.
    std::vector<float> shortNote (step.begin(), step.begin() + 1000 + (int) (0.12 * 44100.0) - 44);
    EXPECT_EQ (DNAAnalyzer::analyser (shortNote, 44100.0, 57).yinHz, 0.0f);
}

TEST (DnaPartialTracker, FitOnThreePartialsAndTheFourFrameMedian)
{
    float f0 = 100.0f, B = 0.0f;
    int used = 0;
    EXPECT_TRUE (DNAPartialTracker::ajuster ({ 100.0f, 200.0f, 300.0f }, f0, B, used));
    EXPECT_NEAR (f0, 100.0f, 1e-3f);
    EXPECT_NEAR (B, 0.0f, 1e-6f);
    EXPECT_EQ (used, 3);
    // Three usable partials (NaN and non-positive medians left out): the residuals of a line through
    // three points never put one beyond three times the median, so the first fit stands.
    f0 = 1.0f;
    EXPECT_TRUE (DNAPartialTracker::ajuster ({ 100.0f, std::nanf (""), 300.0f, -5.0f, 450.0f }, f0, B, used));
    EXPECT_EQ (used, 3);
    EXPECT_NE (f0, 1.0f);
    EXPECT_LT (B, 0.0f);
    f0 = 7.0f;
    EXPECT_FALSE (DNAPartialTracker::ajuster ({ 100.0f, 200.0f }, f0, B, used));
    EXPECT_EQ (f0, 7.0f);

    auto t = piste (20, 2);
    t.trackHz.assign (40, std::nanf (""));
    // Frame i is centred i x 5.8 ms after the onset: frames 6 onwards count.
    for (int i = 6; i <= 8; ++i) t.trackHz[(size_t) i * 2] = 100.0f + (float) i;         // partial 1: three frames
    for (int i = 6; i <= 9; ++i) t.trackHz[(size_t) i * 2 + 1] = 195.0f + (float) i;     // partial 2: four frames
    t.trackHz[5 * 2 + 1] = 500.0f;   // frame 5, at 0.029 s, is too early
    const auto m = DNAPartialTracker::frequencesMedianes (t, 0, 0.5f);
    EXPECT_TRUE (std::isnan (m[0]));
    EXPECT_EQ (m[1], 203.0f);
}

TEST (DnaPartialTracker, TrackerFindsPartialsAndFillsTheResidualSpectra)
{
    const auto s = dnatest::SynthNote();
    const auto x = s.render();
    DNAPartialTracker::Reglages r;
    const int onset = (int) (s.lead * s.sampleRate) - 44;
    const auto t = DNAPartialTracker::suivre (x, s.sampleRate, onset, 330.0f, 0.0f, r);
    EXPECT_EQ (t.fftSize, 4096);
    EXPECT_EQ (t.firstFrameStart, onset - 2048);
    EXPECT_EQ (t.trackedPartials, 40);
    EXPECT_EQ (t.frames, ((int) x.size() + 2048 - onset - 4096) / 256 + 1);
    EXPECT_NEAR (t.trackHz[(size_t) 10 * 40], s.hz (1), 1.0);
    ASSERT_EQ (t.residualPower.size(), 2049u);
    // Bins claimed by the first partial in every residual frame are never reached.
    EXPECT_EQ (t.residualPower[(size_t) std::lround (s.hz (1) / (44100.0 / 4096))], -1.0);
    EXPECT_GE (t.residualPower[20], 0.0);
    EXPECT_GE (t.residualPowerEven[20], 0.0);
    EXPECT_GE (t.residualPowerOdd[20], 0.0);
}

TEST (DnaPartialTracker, ResidualFramesEightToSixtyEightInTwoHalves)
{
    // One click 15000 samples after the onset: its flat spectrum claims no bin, and it lies in the
    // Blackman-Harris frames 51 to 66. At 44.1 kHz with n = 4096 and hop 256 the residual frames are
    // 8 to 68, in halves of 16 frames: 8-23 even, 24-39 odd, 40-55 even, 56-68 odd.
    const int onset = 3000, click = onset + 15000, n = 4096;
    std::vector<float> x (40000, 0.0f);
    x[(size_t) click] = 1.0f;
    const auto t = DNAPartialTracker::suivre (x, 44100.0, onset, 1000.0f, 0.0f, DNAPartialTracker::Reglages());
    double sumW = 0.0;
    const auto w = [n] (int j) { return 0.35875 - 0.48829 * std::cos (2.0 * pi * j / n) + 0.14128 * std::cos (4.0 * pi * j / n) - 0.01168 * std::cos (6.0 * pi * j / n); };
    for (int j = 0; j < n; ++j) sumW += w (j);
    double all = 0.0, even = 0.0, odd = 0.0;
    for (int i = 8; i <= 68; ++i)
    {
        const int j = click - (onset - n / 2 + 256 * i);
        const double a = j >= 0 && j < n ? w (j) * 2.0 / sumW : 0.0;
        all += a * a;
        ((i - 8) / 16 % 2 == 0 ? even : odd) += a * a;
    }
    for (const int bin : { 3, 500, 1486 })
    {
        EXPECT_NEAR (t.residualPower[(size_t) bin], all / 61.0, 1e-6 * all) << bin;
        EXPECT_NEAR (t.residualPowerEven[(size_t) bin], even / 32.0, 1e-6 * all) << bin;
        EXPECT_NEAR (t.residualPowerOdd[(size_t) bin], odd / 29.0, 1e-6 * all) << bin;
    }
}

TEST (DnaDecayMeasures, LineLimitsAndTheTwoVibrationRule)
{
    std::vector<double> t, v;
    double a = 0, slope = 0, r2 = 0;
    for (int i = 0; i < 20; ++i) { t.push_back (0.01 * i); v.push_back (-10.0 - 30.0 * 0.01 * i); }
    EXPECT_FALSE (DNADecayMeasures::droite (t, v, a, slope, r2));   // 0.19 s span
    EXPECT_EQ (r2, 0.0);
    t.push_back (0.2); v.push_back (-16.0);
    EXPECT_TRUE (DNADecayMeasures::droite (t, v, a, slope, r2));
    EXPECT_NEAR (slope, -30.0, 1e-6);
    for (size_t i = 0; i < t.size(); ++i) v[i] = -10.0 - 0.4 * t[i];   // T60 150 s: no decay
    EXPECT_FALSE (DNADecayMeasures::droite (t, v, a, slope, r2));

    // A clean single decay keeps one vibration.
    const auto single = DNADoubleVibration::ajuster (series (2.0, 0.1, 1.5, 0.0, 0.0, 0.0, 0.0), 200.0);
    EXPECT_FALSE (single.deux);
    // A fast drop under a slow decay is a second vibration.
    const auto drop = DNADoubleVibration::ajuster (series (2.0, 0.1, 2.0, 0.0, 0.15, 0.3, 0.0), 200.0);
    EXPECT_TRUE (drop.deux);
    EXPECT_NEAR (drop.main.t60S, 2.0, 0.3);
    // Two equal vibrations 0.6 Hz apart over 2 s beat; 0.4 Hz apart over 1 s is not even half a beat.
    const auto beat = DNADoubleVibration::ajuster (series (2.0, 0.1, 2.0, 0.0, 0.1, 2.0, 0.6), 200.0);
    EXPECT_TRUE (beat.deux);
    const auto slow = DNADoubleVibration::ajuster (series (1.0, 0.1, 2.0, 0.0, 0.1, 2.0, 0.4), 200.0);
    EXPECT_FALSE (slow.deux);
}

TEST (DnaDecayMeasures, StrongestPartialIsOneAndSeventyDecibelsBelowIsAbsent)
{
    // A made-up final track: two partials decaying at 20 dB/s, 69 and 75 dB apart, over a local floor
    // far below both; no samples, so no envelope series.
    auto t = piste (300, 3);
    const float start[] = { -10.0f, -79.0f, -85.0f };
    for (int i = 0; i < t.frames; ++i)
        for (int k = 0; k < 3; ++k)
        {
            const float time = t.temps (i, 0);
            t.trackHz.push_back (100.0f * (k + 1));
            t.trackDb.push_back (start[k] - 20.0f * time);
            t.localFloorDb.push_back (-150.0f);
        }
    DNAProfile p;
    p.sampleRate = 44100.0;
    DNADecayMeasures::mesurer (p, {}, t, { 100.0f, 200.0f, 300.0f }, 100.0f, 0.0f);
    ASSERT_EQ (p.partials.size(), 3u);
    EXPECT_NEAR (p.levelDb, -10.0f, 0.01f);
    EXPECT_EQ (p.partials[0].amp, 1.0f);
    EXPECT_NEAR (p.partials[0].t60Ms, 3000.0f, 1.0f);
    EXPECT_NEAR (p.partials[1].amp, std::pow (10.0f, -69.0f / 20.0f), 1e-6f);
    EXPECT_EQ (p.partials[2].amp, 0.0f);
    EXPECT_EQ (p.partials[2].ampDb, -200.0f);
    EXPECT_FALSE (p.partials[2].hasT60);
    ASSERT_EQ (p.notes.size(), 1u);
    EXPECT_EQ (p.notes[0], "1 of 3 partials are absent (under the noise, or at a node of the pluck).");
}

TEST (DnaAttackAnalyzer, EnvelopeBlocks)
{
    EXPECT_TRUE (DNAAttackAnalyzer::enveloppeDb (std::vector<float> (40, 1.0f), 44100.0, 0, 1.0f, 0.0f).empty());
    const auto e = DNAAttackAnalyzer::enveloppeDb (std::vector<float> (1000, 0.5f), 44100.0, 10, 10.0f, 0.0f);
    ASSERT_EQ (e.size(), 2u);   // 441-sample blocks from 10: 10..450 and 451..891
    EXPECT_NEAR (e[0], -6.0206f, 1e-3f);
    EXPECT_EQ (DNAAttackAnalyzer::enveloppeDb (std::vector<float> (44100, 0.5f), 44100.0, 100, 1.0f, 100.0f).size(), 100u);
}

TEST (DnaBodyModeFinder, ResidualBinsBandsAndModes)
{
    // Unreached bins are bridged; an entirely unreached spectrum is -200 and yields nothing.
    const auto d = DNABodyModeFinder::versDb ({ -1.0, 1.0, -1.0, -1.0, 1000.0, -1.0 });
    EXPECT_EQ (d, (std::vector<float> { 0.0f, 0.0f, 10.0f, 20.0f, 30.0f, 30.0f }));
    const std::vector<double> none (2049, -1.0);
    EXPECT_EQ (DNABodyModeFinder::versDb (none), std::vector<float> (2049, -200.0f));
    EXPECT_TRUE (DNABodyModeFinder::bandes (none, 10.7666015625).empty());
    EXPECT_TRUE (DNABodyModeFinder::chercher (none, none, none, 10.7666015625).empty());
    const auto bands = DNABodyModeFinder::bandes (std::vector<double> (2049, 1e-6), 10.7666015625);
    ASSERT_FALSE (bands.empty());
    EXPECT_NEAR (bands.back().bandHz, 12700.0f, 100.0f);
    EXPECT_NEAR (bands.front().bandDb, -60.0f, 1e-3f);

    const double binHz = 10.7666015625;
    const auto withPeaks = [&] (const std::vector<std::pair<int, double>>& peaks)
    {
        std::vector<double> p (2049, 1e-8);
        for (const auto& [bin, db] : peaks)
        {
            p[(size_t) bin] = 1e-8 * std::pow (10.0, db / 10.0);
            p[(size_t) bin - 1] = p[(size_t) bin + 1] = 1e-8 * std::pow (10.0, (db - 4.0) / 10.0);
        }
        return p;
    };
    // A resonance in only one of the two halves is not a body mode.
    const auto both = withPeaks ({ { 40, 20.0 } }), flat = withPeaks ({});
    EXPECT_EQ (DNABodyModeFinder::chercher (both, both, both, binHz).size(), 1u);
    EXPECT_TRUE (DNABodyModeFinder::chercher (both, both, flat, binHz).empty());
    // Ten qualifying modes: the eight most prominent remain, by frequency.
    std::vector<std::pair<int, double>> ten;
    for (int i = 0; i < 10; ++i) ten.push_back ({ 10 + 12 * i, 10.0 + (i == 0 ? 2.0 : 5.0 + i) });
    const auto power = withPeaks (ten);
    const auto modes = DNABodyModeFinder::chercher (power, power, power, binHz);
    ASSERT_EQ (modes.size(), 8u);
    EXPECT_NEAR (modes.front().hz, 34 * binHz, binHz * 0.5);   // the two weakest (bins 10 and 22) are gone
    EXPECT_TRUE (std::is_sorted (modes.begin(), modes.end(), [] (const auto& a, const auto& b) { return a.hz < b.hz; }));
    EXPECT_LT (modes.front().gain, 1.0f);
    EXPECT_EQ (modes.back().gain, 1.0f);
}

TEST (DnaSympatheticFinder, HoldAndDecayOfALateResonance)
{
    const double sr = 44100.0;
    const auto tone = [&] (double hz, double t60)
    {
        std::vector<float> x ((size_t) (3.0 * sr));
        uint32_t seed = 1;
        for (size_t i = 0; i < x.size(); ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            const double t = (double) i / sr;
            x[i] = (float) (0.01 * std::pow (10.0, -3.0 * t / t60) * std::sin (2.0 * pi * hz * t) + 1e-5 * (int32_t) seed / 2147483648.0);
        }
        x[0] = 0.5f;
        return x;
    };
    const auto held = DNASympatheticFinder::chercher (tone (300.0, 1000.0), sr, 0, 0, {}, -20.0f);
    ASSERT_EQ (held.size(), 1u);
    EXPECT_NEAR (held[0].hz, 300.0f, 0.5f);
    EXPECT_EQ (held[0].t60Seconds, 8.0f);   // falls by less than 7.5 dB/s
    const auto decaying = DNASympatheticFinder::chercher (tone (300.0, 2.0), sr, 0, 0, {}, -20.0f);
    ASSERT_EQ (decaying.size(), 1u);
    EXPECT_NEAR (decaying[0].t60Seconds, 2.0f, 0.3f);
    // Within 12 Hz of a partial model: never a resonance.
    DNAResidualExtractor::Partiel model;
    model.hz = 311.0f;
    EXPECT_TRUE (DNASympatheticFinder::chercher (tone (300.0, 1000.0), sr, 0, 0, { model }, -20.0f).empty());
    // Under 1 s after the onset: nothing.
    auto shortTone = tone (300.0, 1000.0);
    shortTone.resize ((size_t) (0.9 * sr));
    EXPECT_TRUE (DNASympatheticFinder::chercher (shortTone, sr, 0, 0, {}, -20.0f).empty());
}
