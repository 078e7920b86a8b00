// The time-based members of the family: Delay (sync, fine mode, tempo, ping-pong), Reverb,
// Chorus and Flanger, Auto Pan, and their chunks.
#include "BeatSlotTestRig.h"
#include "effects/beatslots/qel/EffectSynthAutoPan.h"
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include "effects/beatslots/qel/ModulatedLines.h"
#include <gtest/gtest.h>

using namespace bstest;

namespace
{
/** The echo around sample `at`: the delay time glides to within a fraction of a sample of its
    target, so the interpolation spreads an impulse over neighbouring samples. */
float around (const std::vector<float>& v, int at, int reach = 3)
{
    float s = 0.0f;
    for (int i = std::max (0, at - reach); i <= std::min ((int) v.size() - 1, at + reach); ++i) s += v[(size_t) i];
    return s;
}
} // namespace

TEST (BeatSlotDelay, SyncedTargetsAtTempoAndRate)
{
    struct C { float sync, step; double bpm; float rate; float target; };
    const C cases[] = {
        { 1.0f, 0.0f, 120.0, 44100.0f, 5512.0f },     // one sixteenth
        { 1.0f, 1.0f, 120.0, 44100.0f, 88200.0f },    // sixteen sixteenths
        { 0.5f, 0.5f, 120.0, 44100.0f, 46856.0f },    // fine mode: 150 / 20 = 7.5 steps, 8.5 sixteenths
        { 1.0f, 0.0f, 120.5, 44100.0f, 5489.0f },     // the tempo is not truncated
        { 1.0f, 1.0f, 20.0, 96000.0f, 1048575.0f },   // held to the lines
        { 1.0f, 0.0f, 0.0, 44100.0f, 661500.0f },     // a tempo of 0 counts as 1 BPM
        { 0.0f, 0.0f, 120.0, 44100.0f, 2205.0f },     // free: 50 ms
    };
    for (const auto& c : cases)
    {
        qel::EffectSynthDelay d;
        d.setSampleRate (c.rate);
        d.SetParameterEx (178, c.sync);
        d.SetParameterEx (177, c.step);
        Stereo s (16);
        s.run (d, c.bpm, c.rate);
        EXPECT_NEAR (d.targetDelay(), c.target, 0.5f) << c.sync << " " << c.step << " " << c.bpm << " " << c.rate;
    }
    // Free time at 1.0 is 2.5 s at every rate.
    qel::EffectSynthDelay d;
    d.SetParameterEx (178, 0.0f);
    d.SetParameterEx (176, 1.0f);
    EXPECT_NEAR (d.targetDelay(), 110250.0f, 1.0f);
}

TEST (BeatSlotDelay, EchoesLandOnTheBeatAt120Point5Bpm)
{
    auto e = BeatSlotsFx::make (BeatSlotsFx::Delay);
    e->setSampleRate (44100.0);
    // SYNC on, one sixteenth, no feedback, no filter, wet only.
    const float values[12] = { 0, 0, 1, 0, 0, 0, 0, 1, 1, 0.5f, 0, 0.5f };
    for (int i = 0; i < 12; ++i) e->setParam (i, values[i]);
    Stereo s (44100);
    s.run (*e, 120.5);   // let the glide of the delay time settle
    std::fill (s.left.begin(), s.left.end(), 0.0f);
    std::fill (s.right.begin(), s.right.end(), 0.0f);
    s.left[0] = s.right[0] = 1.0f;
    s.run (*e, 120.5);
    int at = 0;
    for (int i = 1; i < s.size(); ++i)
        if (std::abs (s.left[(size_t) i]) > std::abs (s.left[(size_t) at])) at = i;
    EXPECT_NEAR (at, 44100.0 * 15.0 / 120.5, 1.0);
}

TEST (BeatSlotDelay, PingPongOrderAndLevels)
{
    qel::EffectSynthDelay d;
    d.SetParameterEx (178, 0.0f);          // free time 50 ms = 2,205 samples
    d.SetParameterEx (179, 0.5f);          // feedback
    d.SetParameterEx (180, 1.0f);          // ping-pong
    d.SetParameterEx (184, 1.0f);          // wet only
    Stereo warm (88200);
    warm.run (d);                          // the delay time glides to its target
    Stereo s (2205 * 4 + 100);
    s.left[0] = 1.0f;                      // left only
    s.run (d);
    const int D = 2205;
    EXPECT_NEAR (around (s.left, D), 1.0f, 0.02f);
    EXPECT_NEAR (around (s.right, D), 0.0f, 1e-3f);
    EXPECT_NEAR (around (s.right, 2 * D), 1.0f, 0.02f);
    EXPECT_NEAR (around (s.left, 2 * D), 0.0f, 1e-3f);
    EXPECT_NEAR (around (s.left, 3 * D), 0.5f, 0.02f);
}

TEST (BeatSlotDelay, MonoSumsTheInputAndFeedbackZeroStillRings)
{
    qel::EffectSynthDelay d;
    d.SetParameterEx (178, 0.0f);
    d.SetParameterEx (184, 1.0f);
    d.SetParameterEx (186, 1.0f);          // MONO
    Stereo warm (88200);
    warm.run (d);
    Stereo s (2205 * 3);
    s.left[0] = 1.0f;
    s.run (d);
    EXPECT_NEAR (around (s.left, 2205), 0.5f, 0.02f);
    EXPECT_NEAR (around (s.right, 2205), 0.5f, 0.02f);
    EXPECT_GT (std::abs (s.left[4410]), 1e-6f);   // FEEDBACK 0 feeds back at 0.0001
    EXPECT_LT (std::abs (s.left[4410]), 1e-3f);
}

TEST (BeatSlotReverb, MixEndsAndEarlyTerm)
{
    Stereo in (4096);
    sineInto (in.left, 440.0, 44100.0, 0.5f);
    in.right = in.left;
    {
        qel::EffectSynthReverb r;
        r.SetParameterEx (197, 0.0f);
        r.setSampleRate (48000.0f);        // snaps the dry/wet pair
        auto s = in;
        s.run (r, 120.0, 48000.0f);
        for (int i = 0; i < s.size(); i += 101) ASSERT_NEAR (s.left[(size_t) i], in.left[(size_t) i], 1e-5f);
    }
    {
        qel::EffectSynthReverb r;
        r.SetParameterEx (197, 1.0f);
        r.setSampleRate (48000.0f);
        Stereo s (4096);
        s.left[0] = s.right[0] = 1.0f;
        s.run (r, 120.0, 48000.0f);
        EXPECT_NEAR (s.left[0], 0.0f, 1e-6f);   // no dry at all
        EXPECT_GT (rms (s.left, 1100, 4096), 1e-4);
        double diff = 0.0;   // the right channel's lines are longer: the two tails differ
        for (int i = 1100; i < 4096; ++i) diff += std::abs (s.left[(size_t) i] - s.right[(size_t) i]);
        EXPECT_GT (diff, 1e-3);
    }
}

TEST (BeatSlotModulation, ChorusAndFlangerDepthAndFeedbackBound)
{
    // DEPTH 0: both channels read at the base delay, so an impulse comes back at the same time.
    qel::EffectSynthFlanger f;
    f.SetParameterEx (162, 0.0f);
    f.SetParameterEx (164, 1.0f);
    f.setSampleRate (48000.0f);
    Stereo s (2000);
    s.left[0] = s.right[0] = 1.0f;
    s.run (f, 120.0, 48000.0f);
    const float base = 48000.0f * 0.0005f * std::sqrt (40.0f);
    EXPECT_NEAR (std::max_element (s.left.begin(), s.left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); })
                     - s.left.begin(), base, 2.0);
    for (int i = 0; i < s.size(); ++i) ASSERT_NEAR (s.left[(size_t) i], s.right[(size_t) i], 1e-6f);

    // Feedback 1 on a loud input stays bounded by the clamp on the taps.
    qel::EffectSynthFlanger g;
    g.SetParameterEx (163, 1.0f);
    Stereo loud (48000, 1.0f, -1.0f);
    loud.run (g);
    EXPECT_LE (peak (loud.left), 20.0f);

    qel::EffectSynthChorus c;
    EXPECT_EQ (c.getChunk().getSize(), 20u);
    EXPECT_EQ (g.getChunk().getSize(), 24u);
    const auto chunk = floats (5, 0.25f);
    EXPECT_EQ (c.setChunk (chunk.data(), 24), 0);
    EXPECT_EQ (c.setChunk (chunk.data(), 20), 1);
    EXPECT_FLOAT_EQ (c.getParameter (148), 0.25f);
    EXPECT_FLOAT_EQ (c.getParameter (149), 0.0f);
    EXPECT_FLOAT_EQ (c.getParameter (143), 0.0f);
}

TEST (BeatSlotAutoPan, PeriodsDepthAndMix)
{
    const int periods[7] = { 88200, 44100, 22050, 11025, 5512, 7350, 3675 };
    for (int k = 0; k < 7; ++k)
    {
        qel::EffectSynthAutoPan a;
        a.SetParameterEx (192, ((float) k + 0.5f) / 6.999f);
        EXPECT_EQ (a.period(), periods[k]) << k;
    }
    // DEPTH 0 keeps both gains at 1 whatever the shape: mono sum out of both sides (a tone, as
    // the panned side carries no offset).
    qel::EffectSynthAutoPan a;
    a.SetParameterEx (194, 0.0f);
    a.SetParameterEx (193, 1.0f);
    Stereo s (20000);
    sineInto (s.left, 440.0, 44100.0, 0.4f);
    sineInto (s.right, 440.0, 44100.0, 0.2f);
    s.run (a);
    EXPECT_NEAR (rms (s.left, 10000), 0.3 / std::sqrt (2.0), 1e-3);
    EXPECT_NEAR (rms (s.right, 10000), 0.3 / std::sqrt (2.0), 1e-3);
    // MIX 0: the dry signal times the level.
    qel::EffectSynthAutoPan dry;
    dry.SetParameterEx (195, 0.0f);
    Stereo d (20000, 0.4f, 0.2f);
    d.run (dry);
    EXPECT_NEAR (d.left.back(), 0.4f, 1e-3f);
    EXPECT_NEAR (d.right.back(), 0.2f, 1e-3f);
}

TEST (BeatSlotChunks, RoundTripsAndWrongSizesRefused)
{
    qel::EffectSynthDelay d;
    d.SetParameterEx (179, 0.6f);
    d.SetParameterEx (180, 0.9f);          // stored as the switch 1
    const auto chunk = d.getChunk();
    ASSERT_EQ (chunk.getSize(), 48u);
    qel::EffectSynthDelay e;
    EXPECT_EQ (e.setChunk (chunk.getData(), 44), 0);
    EXPECT_FLOAT_EQ (e.getParameter (179), 0.0f);
    EXPECT_EQ (e.setChunk (chunk.getData(), 52), 0);
    EXPECT_EQ (e.setChunk (chunk.getData(), 48), 1);
    EXPECT_FLOAT_EQ (e.getParameter (179), 0.6f);
    EXPECT_FLOAT_EQ (e.getParameter (180), 1.0f);
    EXPECT_EQ (e.getChunk(), chunk);

    qel::EffectSynthReverb r;
    r.SetParameterEx (193, 0.7f);
    const auto rc = r.getChunk();
    ASSERT_EQ (rc.getSize(), 32u);
    qel::EffectSynthReverb r2;
    EXPECT_EQ (r2.setChunk (rc.getData(), 28), 0);
    EXPECT_EQ (r2.setChunk (rc.getData(), 32), 1);
    EXPECT_EQ (r2.getChunk(), rc);

    qel::EffectSynthAutoPan a;
    EXPECT_EQ (a.getChunk().getSize(), 20u);
    char text[qel::kTextBytes];
    a.getParameterDisplay (191, text);
    EXPECT_STREQ (text, "");
    a.getParameterDisplay (197, text);
    EXPECT_STREQ (text, "");
}
