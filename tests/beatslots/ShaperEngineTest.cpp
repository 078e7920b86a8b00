// The Shaper engine: curves, timing, the chain of stages, each stage's processor, and edits
// published while another thread renders.
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include "effects/beatslots/qel/EffectSynthShaper.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

using namespace qel;

namespace
{
constexpr float kRate = 48000.0f;

struct Rig
{
    EffectSynthShaper e;
    std::vector<float> l, r;
    double position = 0.0;

    Rig() { e.setSampleRate (kRate); }

    void edit (const std::function<void (ShaperSettings&)>& f) { e.edit()->edit (f); }
    /** Stage on, alone in its division's curve at a constant value. */
    void constant (int stage, float v, int d = 4)
    {
        edit ([=] (ShaperSettings& s)
        {
            s.stageEnabled[stage] = true;
            s.stageDivision[stage] = d;
            s.setDefaultCurve (stage, d);
            s.stages[stage].curves[d][0].y = v;
            s.stages[stage].curves[d][1].y = v;
        });
    }
    /** Processes `in` (both channels the same unless `right` given) in blocks of 512. */
    void run (const std::vector<float>& in, double bpm = 120.0, const std::vector<float>* right = nullptr)
    {
        l = in;
        r = right != nullptr ? *right : in;
        for (size_t at = 0; at < l.size(); at += 512)
        {
            const int n = (int) std::min<size_t> (512, l.size() - at);
            float* ch[2] = { l.data() + at, r.data() + at };
            e.processReplacing (ch, ch, n, bpm, position, 1.0f, kRate);
            position += n;
        }
    }
};

std::vector<float> sine (int n, double hz, float amp = 0.5f)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i) v[(size_t) i] = amp * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / kRate);
    return v;
}
double rmsOf (const std::vector<float>& v, int from, int to) { return testsupport::rms (v.data() + from, to - from); }
} // namespace

TEST (ShaperCurve, Evaluation)
{
    EXPECT_EQ (EvalShaperCurve (nullptr, 0, 0.3f), 1.0f);
    ShaperPt one[1] = { { 0.5f, 0.2f } };
    EXPECT_EQ (EvalShaperCurve (one, 1, 0.9f), 0.2f);
    // Handles a third of the way along each end: x(t) = t, so y(t) is the Bezier at t = x.
    ShaperPt line[2] = { { 0.0f, 0.0f, 0, 0, 1.0f / 3.0f, 0.6f }, { 1.0f, 1.0f, -1.0f / 3.0f, -0.9f, 0, 0 } };
    for (float x : { 0.1f, 0.37f, 0.5f, 0.81f })
    {
        const double t = x, u = 1.0 - t;
        const double y = 3 * t * u * u * 0.6 + 3 * t * t * u * 0.1 + t * t * t;
        EXPECT_NEAR (EvalShaperCurve (line, 2, x), y, 1e-4) << x;
    }
    EXPECT_EQ (EvalShaperCurve (line, 2, -1.0f), 0.0f);
    EXPECT_EQ (EvalShaperCurve (line, 2, 2.0f), 1.0f);
    // Out of order: a phase that no segment holds (here NaN, which compares false with every
    // point) is evaluated on segment 0; a sweep over a tangled curve stays finite.
    ShaperPt bad[4] = { { 0.0f, 0.0f, 0, 0, 0.1f, 0 }, { 0.8f, 1.0f, -0.1f, 0, 0.1f, 0 }, { 0.4f, 0.5f }, { 1.0f, 0.2f } };
    EXPECT_NEAR (EvalShaperCurve (bad, 4, std::nanf ("")), 0.0f, 1e-3f);
    for (float x = 0.0f; x <= 1.0f; x += 0.01f) EXPECT_TRUE (std::isfinite (EvalShaperCurve (bad, 4, x)));
    EXPECT_STREQ (nomEtage (9), "REV");
    EXPECT_EQ (divisionBeats (-3), 0.25);
    EXPECT_EQ (divisionBeats (42), 128.0);
}

TEST (ShaperEngine, DefaultsAndGlobalControls)
{
    const auto in = sine (4096, 440.0);
    Rig a;
    a.run (in);
    EXPECT_EQ (a.l, in);   // every stage off and 2 x 0.5 = 1
    Rig vol;
    vol.constant (kVol, 0.0f);
    vol.run (in);
    EXPECT_LT (rmsOf (vol.l, 0, 4096), 1e-9);
    vol.e.SetParameterEx (10, 0.5f);
    vol.run (in);
    EXPECT_NEAR (vol.l[1000], 0.5f * in[1000], 1e-6f);
    // Mix 0: the dry input times 2 x level, whatever the stages do.
    vol.e.SetParameterEx (11, 0.0f);
    vol.e.SetParameterEx (12, 0.3f);
    vol.run (in);
    EXPECT_NEAR (vol.l[1234], in[1234] * 0.6f, 1e-6f);
}

TEST (ShaperEngine, Timing)
{
    Rig t;   // tempo mode: the phase follows the song position
    t.edit ([] (ShaperSettings& s) { s.stageDivision[0] = 9; s.stageDivision[1] = 0; });
    t.position = 32.0 * kRate;   // 32 s into a 64 s cycle (128 beats at 120 BPM)
    t.run (std::vector<float> (512, 0.0f));
    EXPECT_NEAR (t.e.stagePhase (0), 0.5 + 512.0 / kRate / 64.0, 1e-5);
    EXPECT_NEAR (t.e.stagePhase (1), std::fmod ((32.0 * kRate + 512.0) / kRate * 8.0, 1.0), 1e-4);   // 8 cycles a second
    EXPECT_NEAR (t.e.edit()->stagePhase (0), t.e.stagePhase (0), 0.0f);

    Rig n;   // note mode without a note: every curve holds its end
    n.edit ([] (ShaperSettings& s)
    {
        s.noteRestart = 1;
        s.stageEnabled[0] = true;
        s.stages[0].curves[4][1].y = 0.0f;   // 1 -> 0 over the cycle
    });
    const auto in = sine (2048, 300.0);
    n.run (in);
    EXPECT_FLOAT_EQ (n.e.stagePhase (0), 0.999999f);
    EXPECT_LT (rmsOf (n.l, 0, 2048), 0.01);
    n.e.noteOn();   // a note restarts the curve at its start (value 1)
    n.run (in);
    EXPECT_GT (rmsOf (n.l, 0, 256), 0.3);
    EXPECT_NEAR (n.e.stagePhase (0), 2048.0 / kRate * 0.5, 1e-5);   // restarted: 4 blocks into a 2 s bar
}

TEST (ShaperEngine, StageOrderMatters)
{
    const auto in = sine (8192, 3000.0);
    auto render = [&] (bool fltFirst)
    {
        Rig g;
        g.constant (kFlt, 0.1f);
        g.constant (kRvb, 1.0f);
        g.edit ([fltFirst] (ShaperSettings& s)
        {
            for (int k = 0; k < 10; ++k) s.stageOrder[k] = k;
            if (! fltFirst) std::swap (s.stageOrder[1], s.stageOrder[4]);
        });
        g.run (in);
        return g.l;
    };
    const auto a = render (true), b = render (false);
    double diff = 0.0;
    for (size_t i = 0; i < a.size(); ++i) diff += std::abs (a[i] - b[i]);
    EXPECT_GT (diff, 0.5);
}

TEST (ShaperStages, EdgeCases)
{
    {   // FLT open at 0.46 x rate: a 15 kHz tone passes nearly whole; closed (30 Hz) it is gone.
        Rig f;
        f.constant (kFlt, 1.0f);
        f.run (sine (8192, 15000.0));
        EXPECT_NEAR (rmsOf (f.l, 4096, 8192), 0.5 / std::sqrt (2.0), 0.04);
        f.constant (kFlt, 0.0f);
        f.run (sine (8192, 15000.0));
        EXPECT_LT (rmsOf (f.l, 4096, 8192), 0.001);
    }
    {   // PAN: centre gives the mono sum both sides; v 1 puts it all right at sqrt 2 x half the sum.
        Rig p;
        p.constant (kPan, 0.5f);
        std::vector<float> left (512, 0.6f), right (512, 0.2f);
        p.run (left, 120.0, &right);
        EXPECT_NEAR (p.l[10], 0.4f, 1e-4f);
        EXPECT_NEAR (p.r[10], 0.4f, 1e-4f);
        p.constant (kPan, 1.0f);
        p.run (left, 120.0, &right);
        EXPECT_NEAR (p.l[10], 0.0f, 1e-4f);
        EXPECT_NEAR (p.r[10], 0.4f * 1.41421f, 1e-4f);
    }
    {   // PCH: within 0.05 semitone bypassed exactly; +-12 semitones by FFT in both modes.
        Rig p;
        p.constant (kPch, 0.5f + 0.04f / 24.0f);
        const auto in = sine (16384, 440.0);
        p.run (in);
        EXPECT_EQ (p.l, in);
        for (float v : { 1.0f, 0.0f })   // grain mode holds the shift for as long as it plays
        {
            Rig q;
            q.constant (kPch, v);
            q.run (sine (32768, 440.0));
            EXPECT_NEAR (testsupport::peakFrequency (q.l.data() + 16384, 16384, kRate), v > 0.5f ? 880.0 : 220.0, 15.0) << v;
        }
        // Tape mode is a varispeed: from the bypass (1,024 samples behind) it plays an octave
        // down until the ring runs out, and rises only while the reader has room to catch up.
        Rig t;
        t.edit ([] (ShaperSettings& s) { s.pitchBand = 1; });
        t.constant (kPch, 0.5f);
        t.run (sine (2048, 440.0));
        t.constant (kPch, 0.0f);
        t.run (sine (32768, 440.0));
        EXPECT_NEAR (testsupport::peakFrequency (t.l.data() + 4096, 16384, kRate), 220.0, 8.0);
        t.constant (kPch, 0.5f);
        t.run (sine (2048, 440.0));
        t.constant (kPch, 1.0f);
        t.run (sine (1024, 440.0));
        EXPECT_GT (testsupport::peakFrequency (t.l.data(), 1024, kRate), 480.0);
    }
    {   // RVB: the wet signal lags one 32-sample block.
        Rig v;
        v.constant (kRvb, 1.0f);
        std::vector<float> in (2048, 0.0f);
        in[0] = 1.0f;
        v.run (in);
        for (int i = 1; i < 32; ++i) EXPECT_EQ (v.l[(size_t) i], 0.0f) << i;
    }
    {   // DLY: division 6 asks for 16 sixteenths, the same time as division 4.
        Rig a, b;
        a.constant (kDly, 1.0f, 4);
        b.constant (kDly, 1.0f, 6);
        a.run (std::vector<float> (1024, 0.1f));
        b.run (std::vector<float> (1024, 0.1f));
        EXPECT_GT (a.e.innerDelay()->targetDelay(), 0.0f);
        EXPECT_EQ (a.e.innerDelay()->targetDelay(), b.e.innerDelay()->targetDelay());
    }
    {   // RPT: 24 steps of a 96,000-sample bar are 4,000 samples; count 4 plays the first 1,000 four times.
        Rig rp;
        rp.edit ([] (ShaperSettings& s)
        {
            s.stageEnabled[kRpt] = true;
            s.repeatColumns = 24;
            for (auto& c : s.repeatCounts[4]) c = 4;
        });
        std::vector<float> ramp (8000);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = (float) i / 8000.0f;
        rp.run (ramp);
        for (int i : { 200, 500, 900 })
        {
            EXPECT_FLOAT_EQ (rp.l[(size_t) i], ramp[(size_t) i]);
            EXPECT_FLOAT_EQ (rp.l[(size_t) (1000 + i)], ramp[(size_t) i]);
            EXPECT_FLOAT_EQ (rp.l[(size_t) (3000 + i)], ramp[(size_t) i]);
            EXPECT_FLOAT_EQ (rp.l[(size_t) (4000 + 1000 + i)], ramp[(size_t) (4000 + i)]);
        }
    }
    {   // TAP: a stop fades out; back at 1 it speeds up, then cross-fades to the input and resyncs.
        Rig t;
        t.constant (kTap, 0.0f);
        t.edit ([] (ShaperSettings& s) { s.tapeStop = 0.1f; s.tapeStart = 0.1f; });
        const auto in = sine (48000, 100.0);
        t.run (in);
        EXPECT_LT (rmsOf (t.l, 40000, 48000), 0.001);
        t.constant (kTap, 1.0f);
        t.run (in);
        // Resynchronised: the tape lags by at most the 4 samples the catch-up allows.
        for (int i = 30000; i < 48000; i += 997) EXPECT_NEAR (t.l[(size_t) i], in[(size_t) i], 0.03f) << i;
    }
    {   // REV: below 0.5 the input passes once the fade settled; above it plays spans backwards.
        Rig r;
        r.constant (kRev, 0.2f);
        const auto in = sine (4096, 300.0);
        r.run (in);
        EXPECT_NEAR (r.l[4000], in[4000], 1e-5f);
        r.constant (kRev, 1.0f, 0);   // spans of a sixteenth: 6,000 samples
        std::vector<float> ramp (24000);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = (float) (i % 6000);
        r.position = 0.0;
        r.run (ramp);
        EXPECT_GT (r.l[20000], r.l[20500]);   // a rising ramp comes out falling
    }
}

TEST (ShaperEngine, EditsUnderLoadRunOnWholeSnapshots)
{
    EffectSynthShaper e;
    e.setSampleRate (kRate);
    auto edit = e.edit();
    std::vector<uint64_t> published;
    published.push_back (edit->settings().checksum());
    std::atomic<bool> stop { false };
    std::vector<uint64_t> seen;
    seen.reserve (100000);
    long allocations = 0;
    std::thread audio ([&]
    {
        std::vector<float> l (512, 0.1f), r (512, 0.1f);
        double pos = 0.0;
        float* ch[2] = { l.data(), r.data() };
        e.processReplacing (ch, ch, 512, 120.0, pos, 1.0f, kRate);   // warm-up
        while (! stop.load())
        {
            testsupport::ScopedAllocationCount count;
            e.processReplacing (ch, ch, 512, 120.0, pos, 1.0f, kRate);
            allocations += count.count();
            pos += 512;
            // The block's snapshot stays alive until the next acquire on this thread.
            if (seen.size() < seen.capacity()) seen.push_back (edit->acquire()->settings.checksum());
        }
    });
    juce::Random rnd (7);
    const auto until = juce::Time::getMillisecondCounter() + 1500;
    while (juce::Time::getMillisecondCounter() < until)
    {
        edit->edit ([&rnd] (ShaperSettings& s)
        {
            const int st = rnd.nextInt (10), d = s.stageDivision[st];
            s.stageEnabled[st] = rnd.nextBool();
            const int count = 2 + rnd.nextInt (15);
            for (int k = 0; k < count; ++k)
                s.stages[st].curves[d][k] = ShaperPt { (float) k / (float) (count - 1), rnd.nextFloat(), -0.05f, 0, 0.05f, 0 };
            s.stages[st].pointCount[d] = count;
            std::swap (s.stageOrder[rnd.nextInt (10)], s.stageOrder[rnd.nextInt (10)]);
            s.blockOn[st][d][rnd.nextInt (24)] = (uint8_t) rnd.nextInt (2);
        });
        published.push_back (edit->settings().checksum());
        edit->collectGarbage();
    }
    stop = true;
    audio.join();
    EXPECT_EQ (allocations, 0);
    std::set<uint64_t> ok (published.begin(), published.end());
    ASSERT_FALSE (seen.empty());
    for (auto c : seen) ASSERT_TRUE (ok.count (c) == 1);
}

TEST (ShaperFx, RepeatFreezeEndsWithANote)
{
    BeatSlotsFx::ShaperFx fx;
    fx.setSampleRate (kRate);
    fx.edit()->edit ([] (ShaperSettings& s) { s.noteRestart = 1; s.stageEnabled[kRpt] = true; });
    std::vector<float> l (512, 0.1f), r (512, 0.1f);
    fx.transport (true);
    fx.process (l.data(), r.data(), 512, 120.0, 0.0);   // no note: the one-shot cycle sits at its end
    fx.transport (true);
    EXPECT_TRUE (fx.engine().isRepeatFrozen());
    fx.noteOn();
    EXPECT_FALSE (fx.engine().isRepeatFrozen());
    fx.process (l.data(), r.data(), 512, 120.0, 512.0);
    fx.transport (true);
    EXPECT_FALSE (fx.engine().isRepeatFrozen());   // the restarted cycle runs
}
