#include "core/metering/PitchAnalyzer.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace
{
/** Feeds a stereo sine in blocks of 512, enough to raise `ready`. */
void feedSine (PitchAnalyzer& a, double hz, double sr, float amp = 0.5f, int samples = 4096)
{
    std::vector<float> l (512), r (512);
    for (int start = 0; start < samples; start += 512)
    {
        for (int i = 0; i < 512; ++i)
        {
            l[(size_t) i] = amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * (start + i) / sr);
            r[(size_t) i] = l[(size_t) i];
        }
        a.pushBlock (l.data(), r.data(), 512);
    }
}
} // namespace

TEST (PitchAnalyzer, ReadsGeneratedTones)
{
    struct Case { double hz; int note; double sr; double cents; double tol; };
    const Case cases[] = {
        { 440.0, 69, 44100.0, 0.0, 2.0 },
        { 446.4, 69, 44100.0, 25.0, 3.0 },
        { 880.0, 69, 44100.0, 0.0, 2.0 },       // an octave up: two of its periods are in range
        { 261.6256, 60, 48000.0, 0.0, 3.0 },
        { 440.0, 62, 44100.0, -100.0, 0.0 },    // far off the note: reported at the limit
    };
    for (const auto& c : cases)
    {
        PitchAnalyzer a;
        a.prepareToPlay (c.sr);
        feedSine (a, c.hz, c.sr);
        a.runAnalysis (c.note);
        EXPECT_TRUE (a.valid.load()) << c.hz;
        EXPECT_NEAR (a.cents.load(), c.cents, c.tol) << c.hz;
    }
}

TEST (PitchAnalyzer, NoReadingWithoutAUsableLag)
{
    // Note 21 at 44.1 kHz expects a period of 1,604 samples: its search range starts past the
    // longest lag the frame holds, so no lag is tried and there is no reading.
    PitchAnalyzer a;
    a.prepareToPlay (44100.0);
    feedSine (a, 440.0, 44100.0);
    a.runAnalysis (69);
    ASSERT_TRUE (a.valid.load());
    const float previous = a.cents.load();
    feedSine (a, 27.5, 44100.0);
    a.runAnalysis (21);
    EXPECT_FALSE (a.valid.load());
    EXPECT_EQ (a.cents.load(), previous);

    for (int note : { 200, 1000, -1 })
    {
        feedSine (a, 440.0, 44100.0);
        a.runAnalysis (note);
        EXPECT_FALSE (a.valid.load()) << note;
    }
}

TEST (PitchAnalyzer, SilenceAndStaleFrames)
{
    PitchAnalyzer a;
    a.prepareToPlay (44100.0);
    a.runAnalysis (69);   // nothing written yet: returns at once
    EXPECT_FALSE (a.valid.load());
    feedSine (a, 446.4, 44100.0);
    a.runAnalysis (69);
    ASSERT_TRUE (a.valid.load());
    const float reading = a.cents.load();
    EXPECT_FALSE (a.ready.load());

    a.runAnalysis (60);   // no new audio: nothing changes
    EXPECT_TRUE (a.valid.load());
    EXPECT_EQ (a.cents.load(), reading);

    feedSine (a, 440.0, 44100.0, 0.0002f);
    a.runAnalysis (69);
    EXPECT_FALSE (a.valid.load());
    EXPECT_EQ (a.cents.load(), reading);

    // `ready` rises only once 2,048 new samples are in.
    std::vector<float> block (2047, 0.1f);
    a.pushBlock (block.data(), nullptr, 2047);
    EXPECT_FALSE (a.ready.load());
    a.pushBlock (block.data(), nullptr, 1);
    EXPECT_TRUE (a.ready.load());
    a.prepareToPlay (48000.0);
    EXPECT_FALSE (a.ready.load());
}

TEST (PitchAnalyzer, AudioSideDoesNotAllocate)
{
    PitchAnalyzer a;
    a.prepareToPlay (48000.0);
    std::vector<float> l (4096, 0.25f), r (4096, -0.1f);
    testsupport::ScopedAllocationCount count;
    for (int i = 0; i < 8; ++i) a.pushBlock (l.data(), r.data(), 4096);
    EXPECT_EQ (count.count(), 0);
}
