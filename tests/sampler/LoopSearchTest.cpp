// The loop search over synthetic buffers whose best loop is known, and the search job's worker.
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/LoopSearch.h"
#include "engines/sampler/LoopSearchJob.h"
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
const std::atomic<bool> keepGoing { true };

/** A sine of `period` frames (exact: each phase value is computed once, so equal phases are equal). */
std::vector<float> sine (int frames, int period, float amp = 0.5f)
{
    std::vector<float> table ((size_t) period);
    for (int i = 0; i < period; ++i) table[(size_t) i] = amp * (float) std::sin (2.0 * M_PI * i / period);
    std::vector<float> x ((size_t) frames);
    for (int i = 0; i < frames; ++i) x[(size_t) i] = table[(size_t) (i % period)];
    return x;
}

LoadedSample sampleOf (const std::vector<float>& x, double rate = 44100.0)
{
    LoadedSample s;
    s.index = 0;
    s.sampleRate = rate;
    s.audio.setSize (1, (int) x.size());
    s.audio.copyFrom (0, 0, x.data(), (int) x.size());
    s.loopEnd = (int) x.size();
    return s;
}

bool waitForResult (LoopSearchJob& job, LoopSearch::Result& r)
{
    for (int i = 0; i < 20000; ++i)
    {
        if (job.takeResult (r)) return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return false;
}
} // namespace

TEST (LoopSearch, SnapFindsTheNearestOtherRisingCrossingLeftFirst)
{
    const auto x = sine (2000, 100);   // rising crossings at every multiple of 100
    struct Case { int from, radius, expected; const char* why; };
    const Case cases[] = {
        { 500, 512, 400, "on a crossing: the position itself is never taken, left wins at equal distance" },
        { 530, 512, 500, "nearer on the left" },
        { 570, 512, 600, "nearer on the right" },
        { 550, 49, 550, "no crossing within the radius: unchanged" },
        { 550, 50, 500, "both at 50: left first" },
        { 30, 70, 100, "0 is never a crossing (no frame before it)" },
        { 1990, 5, 1990, "none before the end" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LoopSearch::snapToRisingCrossing (x.data(), (int) x.size(), c.from, c.radius), c.expected) << c.why;
}

TEST (LoopSearch, FreeSearchTakesTheEarliestOfEqualCandidatesAndSnapsBothEnds)
{
    // A 16-frame sine: every candidate in phase with the loop end scores the same; the coarse pass
    // meets N/20 = 800 first, which is on a crossing, so the snap moves it to 784.
    const auto x = sine (16000, 16);
    const auto r = LoopSearch::findFreeLoop (x.data(), (int) x.size(), 12000, keepGoing);
    EXPECT_FALSE (r.stopped);
    EXPECT_EQ (r.start, 784);
    EXPECT_EQ (r.end, 11984);
    EXPECT_EQ (r.period, 0);
}

TEST (LoopSearch, FreeSearchEdgeCasesOfTheLoopEnd)
{
    const auto x = sine (16000, 100);
    // Below 128 every window is skipped: start N/10 and the end, both snapped (1600 sits on a crossing).
    auto r = LoopSearch::findFreeLoop (x.data(), 16000, 100, keepGoing);
    EXPECT_EQ (r.start, 1500);
    EXPECT_EQ (r.end, 200);
    // A loop end of 1600 caps every window at 800: the only candidate is N/20, on a crossing.
    r = LoopSearch::findFreeLoop (x.data(), 16000, 1600, keepGoing);
    EXPECT_EQ (r.start, 700);
    EXPECT_EQ (r.end, 1500);
}

TEST (LoopSearch, AFreshImportLoopingToItsLastFrameIsSearchedFromTheLastFrame)
{
    // A 90-frame tone for the first 40 %, then a 64-frame one. A loop end at (or past) the frame
    // count used to score every candidate -1 and fall back to N/20, in the wrong tone; the loop end
    // is now limited to the last frame, so the seam frame exists.
    const int n = 40000;
    const auto early = sine (n, 90), late = sine (n, 64);
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i) x[(size_t) i] = i < n * 4 / 10 ? early[(size_t) i] : late[(size_t) i];
    const auto last = LoopSearch::findFreeLoop (x.data(), n, n - 1, keepGoing);
    EXPECT_NE (last.start, LoopSearch::snapToRisingCrossing (x.data(), n, n / 20, 512));
    EXPECT_GT (LoopSearch::score (x.data(), n, 16063, n - 1 - 512, 512), 0.99f);
    for (const int loopEnd : { n, n + 5 })
    {
        const auto r = LoopSearch::findFreeLoop (x.data(), n, loopEnd, keepGoing);
        EXPECT_EQ (r.start, last.start) << loopEnd;
        EXPECT_EQ (r.end, last.end) << loopEnd;
        EXPECT_LT (r.end, n) << loopEnd;
    }
    // The cycle-locked search too: a loop of whole periods that ends inside the sample.
    const auto cyc = LoopSearch::findCycleLoop (x.data(), n, n, 64, 4, keepGoing);
    EXPECT_EQ (cyc.end - cyc.start, 256);
    EXPECT_GT (LoopSearch::loopQuality (x.data(), n, cyc.start, cyc.end), 0.95f);
}

TEST (LoopSearch, CycleLockedLoopsAreWholePeriodsLong)
{
    const auto x = sine (30000, 100);
    EXPECT_EQ (LoopSearch::detectPeriod (x.data(), 30000, 44100.0, 20000, keepGoing), 100);
    for (const int cycles : { 2, 3, 4, 8 })
        for (const int loopEnd : { 20000, 20037, 29950, 29999, 30000 })
        {
            const auto r = LoopSearch::search (x.data(), 30000, 0.0, loopEnd, cycles, keepGoing);   // rate 0 = 44100
            EXPECT_EQ (r.period, 100);
            EXPECT_LE (r.end, 29999) << "the loop ends on a frame of the sample, " << cycles << " " << loopEnd;
            EXPECT_EQ (r.end - r.start, cycles * 100) << cycles << " " << loopEnd;
            EXPECT_NEAR (r.end, loopEnd, 100);
            EXPECT_GE (LoopSearch::loopQuality (x.data(), 30000, r.start, r.end), 0.99f) << cycles << " " << loopEnd;
        }
    // "Free" is always the free search.
    EXPECT_EQ (LoopSearch::search (x.data(), 30000, 44100.0, 20000, 0, keepGoing).period, 0);
}

TEST (LoopSearch, DetectedPeriodsStayInsideTheirLagRange)
{
    // 44.1 kHz: lags 22..2205, and never above N/4.
    struct Case { int frames, period, expectedMin, expectedMax; };
    const Case cases[] = { { 44100, 10, 22, 2205 }, { 44100, 5000, 22, 2205 }, { 8192, 3000, 22, 2048 } };
    for (const auto& c : cases)
    {
        const auto x = sine (c.frames, c.period);
        const int p = LoopSearch::detectPeriod (x.data(), c.frames, 44100.0, c.frames, keepGoing);
        EXPECT_GE (p, c.expectedMin) << c.period;
        EXPECT_LE (p, c.expectedMax) << c.period;
    }
    const std::atomic<bool> stopped { false };
    EXPECT_EQ (LoopSearch::detectPeriod (sine (44100, 100).data(), 44100, 44100.0, 44100, stopped), 0);
}

TEST (LoopSearch, QualityCases)
{
    const auto x = sine (20000, 64);
    EXPECT_NEAR (LoopSearch::loopQuality (x.data(), 20000, 1024, 5120), 1.0f, 1e-4f) << "whole periods";
    EXPECT_NEAR (LoopSearch::loopQuality (x.data(), 20000, 1024, 5152), 0.3f, 1e-4f) << "anti-phase: ncc counts 0";
    const float amp = std::max (0.0f, 1.0f - 5.0f * std::abs (x[990] - x[1000]));
    EXPECT_NEAR (LoopSearch::loopQuality (x.data(), 20000, 1000, 990), 0.3f * amp, 1e-6f) << "shorter than a frame";
    EXPECT_EQ (LoopSearch::loopQuality (x.data(), 1023, 0, 500), 0.0f) << "under 1024 frames";
    EXPECT_EQ (LoopSearch::loopQuality (x.data(), 20000, 1000, 25000), LoopSearch::loopQuality (x.data(), 20000, 1000, 19999))
        << "an end past the last frame is read at the last frame";
}

TEST (LoopSearch, AWholePeriodLoopScoresFullyForEveryPeriod)
{
    // A tone with three partials, each phase value computed once so equal phases are equal; the
    // loop holds three periods and starts at an odd place. A score that compared windows 512
    // frames apart called most of these 0.8.
    for (int period = 50; period <= 700; ++period)
    {
        std::vector<float> table ((size_t) period);
        for (int i = 0; i < period; ++i)
        {
            const double t = 2.0 * M_PI * i / period;
            table[(size_t) i] = (float) (0.5 * std::sin (t) + 0.2 * std::sin (2.0 * t + 0.4) + 0.1 * std::sin (5.0 * t + 1.3));
        }
        const int n = 12000;
        std::vector<float> x ((size_t) n);
        for (int i = 0; i < n; ++i) x[(size_t) i] = table[(size_t) (i % period)];
        const int start = 1237 + period / 3;
        const float q = LoopSearch::loopQuality (x.data(), n, start, start + 3 * period);
        ASSERT_GE (q, 0.99f) << "period " << period;
        // Half a period more is a loop that does not join.
        ASSERT_LT (LoopSearch::loopQuality (x.data(), n, start, start + 3 * period + period / 2), LoopSearch::minQuality)
            << "period " << period;
    }
}

TEST (LoopSearch, AFreshImportIsSearchedWhereTheSoundStillHasItsLevel)
{
    // A 100-frame tone decaying by 60 dB over the sample: its level falls 30 dB below the peak
    // halfway. A loop end at (or past) the last frame is moved there.
    const int n = 80000;
    auto x = sine (n, 100, 0.8f);
    for (int i = 0; i < n; ++i) x[(size_t) i] *= (float) std::pow (10.0, -3.0 * i / n);
    const int sounding = LoopSearch::soundingEnd (x.data(), n);
    EXPECT_NEAR (sounding, n / 2, 2048);
    for (const int loopEnd : { n, n - 1 })
        for (const int cycles : { 0, 2, 4 })
        {
            const auto r = LoopSearch::search (x.data(), n, 44100.0, loopEnd, cycles, keepGoing);
            EXPECT_NEAR (r.end, sounding, 1024) << loopEnd << " " << cycles;
            EXPECT_LE (r.end, n - 1);
        }
    // A loop end chosen inside the sample is kept, quiet or not.
    EXPECT_NEAR (LoopSearch::search (x.data(), n, 44100.0, 75000, 4, keepGoing).end, 75000, 1024);
    // Silence and a tone that never decays.
    const std::vector<float> silence ((size_t) n, 0.0f);
    EXPECT_EQ (LoopSearch::soundingEnd (silence.data(), n), 0);
    EXPECT_EQ (LoopSearch::soundingEnd (sine (n, 100).data(), n), n - 1);
}

TEST (LoopSearch, ARecordingThatFadesOutIsLoopedInItsSustainBeforeTheFade)
{
    // A held 100-frame tone with a slow 1 dB tremolo, then a fade of 48 dB over the last
    // 12000 frames: a fresh import's loop end is moved before the fade, and the loop found there
    // joins, free or locked to cycles.
    const int n = 100000, fadeFrom = n - 12000;
    auto x = sine (n, 100, 0.5f);
    for (int i = 0; i < n; ++i)
    {
        const double tremolo = std::pow (10.0, 0.5 / 20.0 * std::sin (2.0 * M_PI * i / 20000.0));
        const double fade = i < fadeFrom ? 1.0 : std::pow (10.0, -48.0 / 20.0 * (i - fadeFrom) / 12000.0);
        x[(size_t) i] = (float) (x[(size_t) i] * tremolo * fade);
    }
    const int sounding = LoopSearch::soundingEnd (x.data(), n);
    ASSERT_GT (sounding, fadeFrom) << "the -30 dB end lies inside the fade";
    const int held = LoopSearch::beforeFade (x.data(), n, sounding);
    EXPECT_LE (held, fadeFrom);
    EXPECT_GE (held, fadeFrom - 3 * 2048);
    for (const int cycles : { 0, 4 })
    {
        const auto r = LoopSearch::search (x.data(), n, 44100.0, n, cycles, keepGoing);
        EXPECT_LE (r.end, fadeFrom + 512) << cycles;
        EXPECT_GE (LoopSearch::loopQuality (x.data(), n, r.start, r.end), LoopSearch::minQuality) << cycles;
    }
    // An even decay, a steady tone and an end short of any fade keep their end.
    auto decay = sine (n, 100, 0.8f);
    for (int i = 0; i < n; ++i) decay[(size_t) i] *= (float) std::pow (10.0, -3.0 * i / n);
    const auto steady = sine (n, 100);
    struct Case { const std::vector<float>* x; int end; };
    for (const auto& c : { Case { &decay, n / 2 }, Case { &steady, n - 1 }, Case { &x, fadeFrom - 4096 } })
        EXPECT_EQ (LoopSearch::beforeFade (c.x->data(), n, c.end), c.end) << c.end;
}

TEST (LoopSearch, StoppedSearchesPublishNoLoop)
{
    const std::atomic<bool> stopped { false };
    const auto x = sine (20000, 100);
    EXPECT_TRUE (LoopSearch::findFreeLoop (x.data(), 20000, 15000, stopped).stopped);
    EXPECT_TRUE (LoopSearch::search (x.data(), 20000, 44100.0, 15000, 4, stopped).stopped);
}

TEST (LoopSearchJob, RunsFromEightThousandOneHundredAndNinetyTwoFrames)
{
    LoopSearchJob job;
    EXPECT_FALSE (job.start (sampleOf (sine (8191, 100)), 8191, 0));
    EXPECT_FALSE (job.isSearching());
    ASSERT_TRUE (job.start (sampleOf (sine (8192, 100)), 8192, 0));
    LoopSearch::Result r;
    ASSERT_TRUE (waitForResult (job, r));
    EXPECT_FALSE (r.stopped);
    EXPECT_LT (r.end, 8192);
    // A second search on the same sample after the first result runs fully (the old worker is joined).
    ASSERT_TRUE (job.start (sampleOf (sine (8192, 100)), 8192, 4));
    ASSERT_TRUE (waitForResult (job, r));
    EXPECT_EQ (r.end - r.start, 400);
}

TEST (LoopSearchJob, AStopEndsTheSearchWithoutALoop)
{
    // A minute of a slowly gliding tone, searched free and for 8 cycles. The worker is held until
    // the stop has been asked, so the stop lands inside the search however busy the machine is.
    const int n = 60 * 44100;
    std::vector<float> x ((size_t) n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i)
    {
        phase += 2.0 * M_PI * (200.0 + 200.0 * i / n) / 44100.0;
        x[(size_t) i] = 0.4f * (float) std::sin (phase);
    }
    const auto sample = sampleOf (x);
    for (const int cycles : { 0, 8 })
    {
        LoopSearchJob job;
        job.makeThread = [&job] (std::function<void()> work)
        {
            return std::make_unique<std::thread> ([&job, work = std::move (work)]
                                                  {
                                                      while (job.isSearching())
                                                          std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                                      work();
                                                  });
        };
        ASSERT_TRUE (job.start (sample, n, cycles));
        EXPECT_TRUE (job.isSearching());
        job.stop();
        EXPECT_FALSE (job.isSearching());
        LoopSearch::Result r;
        ASSERT_TRUE (job.takeResult (r));
        EXPECT_TRUE (r.stopped) << cycles;
        EXPECT_EQ (job.foundStart.load(), -1);
    }

    // Left to run (over the first two seconds), the free search counts a quarter per comparison window.
    LoopSearchJob job;
    x.resize (2 * 44100);
    ASSERT_TRUE (job.start (sampleOf (x), (int) x.size(), 0));
    LoopSearch::Result r;
    ASSERT_TRUE (waitForResult (job, r));
    EXPECT_FALSE (r.stopped);
    EXPECT_GE (job.progress.load(), 25);
    EXPECT_LE (job.progress.load(), 100);
}

TEST (LoopSearchJob, AWorkerThatCannotStartLeavesTheJobIdle)
{
    LoopSearchJob job;
    job.makeThread = [] (std::function<void()>) -> std::unique_ptr<std::thread>
    { throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again)); };
    EXPECT_FALSE (job.start (sampleOf (sine (10000, 100)), 10000, 0));
    EXPECT_FALSE (job.isSearching());
    LoopSearch::Result r;
    EXPECT_FALSE (job.takeResult (r));
}
