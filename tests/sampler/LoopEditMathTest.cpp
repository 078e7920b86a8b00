// The loop finder's arithmetic: steps, zero-crossing snaps, the loop view, the wheel, the press
// targets, and the peak cache the overview draws from.
#include "engines/sampler/LoopEditMath.h"
#include "engines/sampler/WaveformPeaks.h"
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <vector>

using namespace LoopEditMath;

TEST (LoopEditMath, StepsStayInsideTheSampleAndTheLoop)
{
    // A start is held to 0..e-1 and an end to s+1..frames-1, so the loop keeps at least one frame.
    // For example 0 + 1000 against end 500 gives 499, and 150 - 1000 against start 100 gives 101.
    // With end 0 the upper limit would be -1, and the floor of 0 wins.
    struct Case { bool start; int s, e, delta, frames, expected; const char* why; };
    const Case cases[] = {
        { true, 300, 2000, -1000, 5000, 0, "start below 0" },
        { true, 0, 500, 1000, 5000, 499, "start past the end" },
        { true, 0, 0, 10, 5000, 0, "end 0 keeps the start at 0" },
        { true, 100, 2000, 10, 5000, 110, "plain step" },
        { false, 100, 4800, 1000, 5000, 4999, "end stops at N - 1" },
        { false, 100, 150, -1000, 5000, 101, "end before the start" },
        { false, 100, 150, -50, 5000, 101, "end onto the start" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.start ? stepLoopStart (c.s, c.e, c.delta) : stepLoopEnd (c.s, c.e, c.delta, c.frames), c.expected) << c.why;
}

TEST (LoopEditMath, SnapToZeroPrefersARisingCrossingElseTheQuietestFrame)
{
    std::vector<float> x (6000);
    // Taking i % 100 before the sine makes every period identical, with rising crossings exactly
    // on multiples of 100.
    for (size_t i = 0; i < x.size(); ++i) x[i] = (float) std::sin (2.0 * M_PI * (double) (i % 100) / 100.0);
    // Frame 1000 itself does not count, and 900 and 1100 are both 100 frames away.
    EXPECT_EQ (snapToZero (x.data(), 6000, 1000), 900) << "on a crossing: the nearest other, left first";
    // The falling crossing near 1050 is closer, but only rising ones count: 1000 is 40 frames
    // away, 1100 is 60.
    EXPECT_EQ (snapToZero (x.data(), 6000, 1040), 1000);
    // A DC level with one quieter dip and two equal dips: the earliest of the quietest in scan order.
    std::vector<float> dc (6000, 0.5f);
    // A level of 0.5 never crosses zero, so the search falls back to the quietest frame. This dip
    // lies 500 frames from the start point and is still found.
    dc[1500] = 0.2f;
    EXPECT_EQ (snapToZero (dc.data(), 6000, 1000), 1500);
    dc[500] = 0.1f;
    dc[1400] = 0.1f;   // as quiet as 500 and nearer (400 frames against 500)
    EXPECT_EQ (snapToZero (dc.data(), 6000, 1000), 1400);
    dc[600] = 0.1f;    // 400 frames away too: the left side is tested first
    EXPECT_EQ (snapToZero (dc.data(), 6000, 1000), 600);
    // Frames merely as quiet as the starting one do not move it.
    std::vector<float> flat (6000, 0.5f);
    EXPECT_EQ (snapToZero (flat.data(), 6000, 1000), 1000) << "nothing quieter: unchanged";
}

TEST (LoopEditMath, LoopViewMarginsAndZoomCaps)
{
    struct Case { int s, e; float peak; double start, length, zoom; const char* why; };
    // The margin is a whole-number tenth of the loop: 1000 frames give 100 each side, 15 give 1. A
    // view covering the whole sample is reported as length 0. The zoom column follows 0.92 / peak,
    // held to 0.25..20: 0.92 / 0.5 = 1.84, 0.92 / 0.01 = 92 becomes 20, and 0.92 / 4 = 0.23
    // becomes 0.25. A nearly silent loop gets 1 instead.
    const Case cases[] = {
        { 1000, 2000, 0.5f, 900, 1200, 1.84, "a tenth each side" },
        { 1000, 1015, 0.5f, 999, 17, 1.84, "a 15-frame loop: margin 1" },
        { 0, 10000, 0.5f, 0, 0, 1.84, "the whole sample: length 0" },
        { 1000, 2000, 0.00005f, 900, 1200, 1.0, "silent: zoom 1" },
        { 1000, 2000, 0.01f, 900, 1200, 20.0, "quiet: capped at 20" },
        { 1000, 2000, 1.0f, 900, 1200, 0.92, "full scale" },
        { 1000, 2000, 4.0f, 900, 1200, 0.25, "above 3.68: 0.25" },
    };
    for (const auto& c : cases)
    {
        std::vector<float> x (10000, 0.0f);
        // The only non-zero frame is negative and inside the loop, so the peak has to be taken by
        // magnitude.
        x[(size_t) (c.s + 3)] = -c.peak;
        View v;
        ASSERT_TRUE (frameLoop (x.data(), 10000, c.s, c.e, v)) << c.why;
        EXPECT_DOUBLE_EQ (v.start, c.start) << c.why;
        EXPECT_DOUBLE_EQ (v.length, c.length) << c.why;
        EXPECT_NEAR (v.verticalZoom, c.zoom, 1e-6) << c.why;
    }
    View v;
    EXPECT_FALSE (frameLoop (std::vector<float> (100).data(), 100, 50, 50, v)) << "no loop";
}

TEST (LoopEditMath, WheelZoomsBetweenSixtyFourFramesAndTheWholeSample)
{
    View v;
    // Each step keeps 0.8 of the length, so about 33 of the 100 steps reach the 64-frame floor and
    // the rest test that it holds.
    for (int i = 0; i < 100; ++i) v = wheel (v, 100000, 0.5, 1.0f, false, false);
    EXPECT_DOUBLE_EQ (v.length, 64.0);
    EXPECT_NEAR (v.start + v.length / 2, 50000, 64) << "zoomed about the pointer";
    for (int i = 0; i < 100; ++i) v = wheel (v, 100000, 0.5, 0.0f, false, false);   // dy 0 zooms out
    EXPECT_EQ (v.length, 0.0) << "back to the whole sample";
    EXPECT_EQ (v.start, 0.0);

    v = wheel (v, 100000, 0.5, 1.0f, false, false);   // 80000 frames from 10000
    const double before = v.start;
    v = wheel (v, 100000, 0.5, 1.0f, true, false);    // shift pans a quarter left
    // Here a quarter of 80000 is 20000, more than the 10000 available on the left, so the expected
    // start is 0.
    EXPECT_DOUBLE_EQ (v.start, std::max (0.0, before - 0.25 * v.length));
    v = wheel (v, 100000, 0.5, -100.0f, true, false);
    EXPECT_DOUBLE_EQ (v.start, 100000 - v.length) << "pan stops at the end";
    // A default View has length 0, meaning the whole sample. Panning turns that into the explicit
    // frame count.
    View whole;
    whole = wheel (whole, 100000, 0.5, 1.0f, true, false);
    EXPECT_DOUBLE_EQ (whole.length, 100000.0) << "pan of the whole sample";

    // The last flag sends the wheel to the vertical zoom, which stops at the same 0.25 and 20 as
    // the loop view.
    View z;
    for (int i = 0; i < 30; ++i) z = wheel (z, 100000, 0.5, 1.0f, false, true);
    EXPECT_DOUBLE_EQ (z.verticalZoom, 20.0);
    for (int i = 0; i < 30; ++i) z = wheel (z, 100000, 0.5, 0.0f, false, true);
    EXPECT_DOUBLE_EQ (z.verticalZoom, 0.25);
}

TEST (LoopEditMath, PressTargets)
{
    struct Case { double x, ls, le, ss, se; bool lock; DragMode expected; const char* why; };
    // Unlocked, the nearest marker wins and ties go to the loop start: at 150 both loop markers
    // are 50 away. Locked, a press that would take a loop marker moves the whole loop, as at 90,
    // while a nearer range marker still wins: at 990 the range end is 10 away and the loop end
    // 790.
    const Case cases[] = {
        { 150, 100, 200, 0, 1000, false, loopStartMarker, "halfway between the loop markers: the start" },
        { 160, 100, 200, 0, 1000, false, loopEndMarker, "nearer the end" },
        { 10, 100, 200, 0, 1000, false, sampleStartMarker, "the range start, strictly nearer" },
        { 100, 100, 200, 100, 1000, false, loopStartMarker, "a tie with the range start: the loop start" },
        { 990, 100, 200, 0, 1000, false, sampleEndMarker, "the range end" },
        { 150, 100, 200, 0, 1000, true, wholeLoop, "locked: inside the loop moves it" },
        { 150, 100, 200, 150, 1000, true, sampleStartMarker, "locked: a range marker at distance 0 wins" },
        { 90, 100, 200, 0, 1000, true, wholeLoop, "locked: near a loop marker" },
        { 990, 100, 200, 0, 1000, true, sampleEndMarker, "locked: the range end" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pickDragTarget (c.x, c.ls, c.le, c.ss, c.se, c.lock), c.expected) << c.why;
}

TEST (WaveformPeaks, RangesMatchAScanOfTheFrames)
{
    // The fixed seed repeats the same frames on every run, so a failing range can be reproduced.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> d (-1.0f, 1.0f);
    std::vector<float> x (5000);
    for (auto& v : x) v = d (rng);
    WaveformPeaks peaks;
    peaks.build (x.data(), 5000);
    EXPECT_TRUE (peaks.isBuiltFor (x.data(), 5000));
    // Both ends are inclusive. The pairs cover a single frame, ranges meeting at or crossing frame
    // 256, and one running past the data, which is cut at frame 4999.
    for (auto [f0, f1] : { std::pair { 0, 0 }, { 3, 700 }, { 255, 256 }, { 256, 511 }, { 100, 4999 }, { 4990, 6000 } })
    {
        // Starting both from 0 means the result always spans zero: a range of only positive frames
        // has minimum 0. The cache must follow the same rule, since the comparison is exact.
        float lo = 0.0f, hi = 0.0f;
        for (int i = f0; i <= std::min (f1, 4999); ++i) { lo = std::min (lo, x[(size_t) i]); hi = std::max (hi, x[(size_t) i]); }
        const auto r = peaks.range (f0, f1);
        EXPECT_EQ (r.first, lo) << f0 << ".." << f1;
        EXPECT_EQ (r.second, hi) << f0 << ".." << f1;
    }
}
