// The SAX page's pictures below the editor: the partials preview (its settings, its signature,
// the render and its pacing on the worker) and the quantities the reed, throat and breath
// pictures draw.
#include "engines/physical/PhysiqueParams.h"
#include "instrument/physical/SaxPreview.h"
#include "instrument/physical/SaxViewMath.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace
{
// Takes the same route as the tests need throughout: the rows are read by index through a
// callback, so settingsFrom sees whatever was last set on p, with the pressure handed over
// separately.
Physique::ReglagesSaxo settingsOf (const PhysiqueParams& p, float pressure)
{
    return SaxPreview::settingsFrom ([&p] (int i) { return p.get (i); }, pressure);
}
} // namespace

TEST (SaxPreview, BreathNowAndThePlainNotesSettings)
{
    // The rest value moves toward 1 by depth times pressure: 0.55 + 0.6 * (1 - 0.55) = 0.82 at
    // full pressure, and plain 0.55 at none.
    EXPECT_EQ (juce::String (SaxPreview::breathNow (0.55f, 0.6f, 0.0f), 2), "0.55");
    EXPECT_EQ (juce::String (SaxPreview::breathNow (0.55f, 0.6f, 1.0f), 2), "0.82");
    EXPECT_FLOAT_EQ (SaxPreview::breathNow (0.55f, 0.6f, 7.0f), SaxPreview::breathNow (0.55f, 0.6f, 1.0f)) << "pressure clamped";

    PhysiqueParams p;
    using namespace PhysIdx;
    // These rows go to their maximum so that the zeros expected below can only come from
    // settingsFrom dropping them, not from defaults.
    for (int i : { saxPress, saxVel, saxTune, saxAir, saxClick, saxGrowl, saxPressGrowl, vibDepth })
        p.set (i, (float) PhysiqueParams::desc (i).maximum);
    p.set (saxBreath, 0.55f);
    p.set (saxCutoff, 3000.0f);
    const auto r = settingsOf (p, 0.0f);
    for (float v : { r.saxPress, r.saxVel, r.saxTune, r.saxAir, r.saxClick, r.saxGrowl, r.saxPressGrowl, r.vibDepth })
        EXPECT_EQ (v, 0.0f);
    // saxPress is still at its maximum here, yet zero pressure leaves the breath row as it was
    // set.
    EXPECT_FLOAT_EQ (r.saxBreath, 0.55f);
    EXPECT_FLOAT_EQ (r.saxCutoff, 3000.0f);
    EXPECT_FLOAT_EQ (settingsOf (p, 1.0f).saxBreath, 1.0f) << "full PRESSURE > BREATH at full pressure";
}

TEST (SaxPreview, SignatureRoundsToHundredths)
{
    PhysiqueParams p;
    // 0.501 and 0.504 both round to 0.50 and share a key, while 0.51 is a new hundredth and must
    // give another one.
    p.set (PhysIdx::saxStiff, 0.501f);
    const auto a = SaxPreview::keyOf (settingsOf (p, 0.0f), 0.5f);
    p.set (PhysIdx::saxStiff, 0.504f);
    EXPECT_EQ (SaxPreview::keyOf (settingsOf (p, 0.0f), 0.5f), a);
    p.set (PhysIdx::saxStiff, 0.51f);
    const auto b = SaxPreview::keyOf (settingsOf (p, 0.0f), 0.5f);
    EXPECT_NE (b, a);
    // Compared with b rather than a, because saxStiff still stands at 0.51; the drive row is
    // covered along with the other two.
    p.set (PhysIdx::saxCutoff, 2000.0f);
    p.set (PhysIdx::saxNoise, 1.0f);
    p.set (PhysIdx::saxDrive, 1.0f);
    EXPECT_EQ (SaxPreview::keyOf (settingsOf (p, 0.0f), 0.5f), b)
        << "cutoff and noise are not part of it";

    Physique::ReglagesSaxo r;
    // The text lists the fields in this order, with keyOf's second argument last; 0.123 comes out
    // as 0.12, so the text shows the rounded values.
    r.saxBreath = 0.8f; r.saxStiff = 0.5f; r.saxBite = 0.25f; r.saxBright = 1.0f; r.saxEdge = 0.0f; r.saxCone = 0.2f; r.saxHorn = 0.123f;
    EXPECT_EQ (SaxPreview::signatureText (SaxPreview::keyOf (r, 0.5f)), "0.80;0.50;0.25;1.00;0.00;0.20;0.12;0.50");
}

TEST (SaxPreview, RenderGivesAToneWithItsFundamentalAndSilenceWithoutBreath)
{
    PhysiqueParams p;
    p.set (PhysIdx::saxBreath, 0.8f);
    const auto partials = SaxPreview::render (settingsOf (p, 0.0f), 0.5f);
    const float strongest = *std::max_element (partials.begin(), partials.end());
    EXPECT_GT (strongest, 1.0f);
    EXPECT_GT (partials[0], 0.1f * strongest) << "the fundamental sounds";
    // Exact equality matters because a picture is kept while its signature holds: a second render
    // of unchanged settings must have nothing new to show.
    EXPECT_EQ (SaxPreview::render (settingsOf (p, 0.0f), 0.5f), partials) << "the same settings give the same partials";

    p.set (PhysIdx::saxBreath, 0.0f);
    p.set (PhysIdx::saxPress, 0.0f);
    const auto silent = SaxPreview::render (settingsOf (p, 0.0f), 0.5f);
    // A ceiling rather than exact zero, a thousand times below the level the sounding note has to
    // pass.
    EXPECT_LT (*std::max_element (silent.begin(), silent.end()), 1e-3f);
}

TEST (SaxPreview, RendersOnlyOnAChangeAndAtMostFourTimesASecond)
{
    SaxPreview preview;
    PhysiqueParams p;
    p.set (PhysIdx::saxPress, 0.8f);
    juce::uint32 now = 1000;

    // Idle: the first paint renders, then ten seconds of repaints every 66 ms render nothing.
    int queued = 0;
    // The clock is simulated, so 150 paints cover 9.9 s without waiting. A true result means that
    // this call queued a render.
    for (int i = 0; i < 150; ++i, now += 66)
        queued += preview.request (settingsOf (p, 0.0f), 0.5f, now) ? 1 : 0;
    EXPECT_EQ (queued, 1);
    // Rendering happens on the worker, so the count and the partials can only be checked once it
    // is idle.
    ASSERT_TRUE (preview.waitIdle (5000));
    EXPECT_EQ (preview.rendersDone(), 1);
    EXPECT_GT (preview.latest()[0], 0.0f);

    // Pressure and slide on a random walk updated every 10 ms, painted every 66 ms for 10 s.
    std::mt19937 rng (12);
    // Steps of up to 0.03 every 10 ms keep crossing hundredths, so the signature changes often
    // enough for the pacing to be what limits the renders.
    std::uniform_real_distribution<float> pas (-0.03f, 0.03f);
    float pression = 0.5f, glisse = 0.5f;
    std::vector<juce::uint32> instants;
    for (juce::uint32 t = 0; t < 10000; t += 10)
    {
        pression = std::clamp (pression + pas (rng), 0.0f, 1.0f);
        glisse = std::clamp (glisse + pas (rng), 0.0f, 1.0f);
        // The 10 ms tick never lands evenly on 66 ms; a remainder below 10 picks exactly one tick
        // per paint period: 0, 70, 140, 200 and so on.
        if (t % 66 < 10 && preview.request (settingsOf (p, pression), glisse, now + t))
            instants.push_back (now + t);
    }
    // Without this floor, the gap check below would pass on an empty list.
    ASSERT_GT (instants.size(), 10u) << "a moving player does get new pictures";
    for (size_t i = 1; i < instants.size(); ++i)
        EXPECT_GE (instants[i] - instants[i - 1], SaxPreview::minimumGapMs);
    EXPECT_LE (instants.size(), 40u);
    ASSERT_TRUE (preview.waitIdle (10000));
    // The extra 1 is the render from the idle phase. It is an upper bound, so the test does not
    // demand a separate render for each queued request.
    EXPECT_LE (preview.rendersDone(), 1 + (int) instants.size());

    // Once the player stops, one last render catches up and then nothing more.
    now += 10000;
    int catchUp = 0;
    for (int i = 0; i < 100; ++i, now += 66)
        catchUp += preview.request (settingsOf (p, pression), glisse, now) ? 1 : 0;
    // One if the last movement fell inside the minimum gap and is still owed a picture, none if
    // the final signature had already been requested.
    EXPECT_LE (catchUp, 1);
}

TEST (SaxViewMath, TheReed)
{
    using namespace SaxViewMath;
    const float bite = biteNow (0.5f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ (bite, 0.25f);
    // The expected figures fit an opening of 1 - 0.4 * first - 0.6 * second, here 1 - 0.2 - 0.15 =
    // 0.65, and a gap of 0.3 + 0.4 * opening, here 0.56.
    EXPECT_NEAR (reedOpening (0.5f, bite), 0.65f, 1e-6);
    EXPECT_NEAR (reedGap (reedOpening (0.5f, bite)), 0.56f, 1e-6);
    EXPECT_STREQ (reedCaption (0.65f), "a medium reed");
    EXPECT_NEAR (reedOpening (0.5f, biteNow (0.5f, 0.5f, 0.5f)), 0.5f, 1e-6);
    EXPECT_STREQ (reedCaption (reedOpening (0.0f, biteNow (0.0f, 0.0f, 0.9f))), "open reed: big, round, easy");
    EXPECT_NEAR (reedGap (reedOpening (0.0f, 0.0f)), 0.7f, 1e-6);
    EXPECT_STREQ (reedCaption (reedOpening (1.0f, 1.0f)), "pinched reed: thin, edgy");
    EXPECT_NEAR (reedGap (reedOpening (1.0f, 1.0f)), 0.3f, 1e-6);

    // The flow: pushed back below 0.15, shut from 1.15, its peak at d = 1/3.
    const float a = 0.56f;
    EXPECT_LT (reedFlow (0.0f, a), 0.0f);
    EXPECT_LT (reedFlow (0.149f, a), 0.0f);
    // Starts on the closing point itself, which must already give exactly zero.
    for (float q : { 1.15f, 1.2f, 1.3f })
        EXPECT_EQ (reedFlow (q, a), 0.0f) << q;
    // The scan steps by 0.0001, so the peak's tolerance is two steps. With d = q - 0.15, the peak
    // lies at 0.15 + 1/3 = 0.4833, and a * (1 - d) * sqrt (d) gives 0.385 a there.
    float peakQ = 0.0f, peak = -1.0f;
    for (int i = 0; i <= 13000; ++i)
        if (const float q = 1.3f * (float) i / 13000.0f; reedFlow (q, a) > peak)
            peak = reedFlow (q, a), peakQ = q;
    EXPECT_NEAR (peakQ, 0.4833f, 2e-4);
    EXPECT_NEAR (peak, a * 0.385f, 1e-3);

    EXPECT_FLOAT_EQ (breathPressure (0.0f), 0.57f);
    EXPECT_FLOAT_EQ (breathPressure (1.0f), 1.05f);
    // Linear between the two ends: 0.57 + 0.48 * 0.55 = 0.834.
    EXPECT_NEAR (breathPressure (SaxPreview::breathNow (0.55f, 0.6f, 0.0f)), 0.834f, 1e-5);
}

TEST (SaxViewMath, TheThroatAndTheBreath)
{
    using namespace SaxViewMath;
    EXPECT_EQ (throatCaption (growlNow (0.0f, 0.0f, 1.0f), 32.0f), "GROWL at 0: a clean tone");
    // 0.005 is not zero but still too small to count as a growl in the caption.
    EXPECT_EQ (throatCaption (growlNow (0.005f, 0.0f, 0.0f), 32.0f), "GROWL at 0: a clean tone");
    EXPECT_EQ (throatCaption (growlNow (1.0f, 0.0f, 0.0f), 32.0f), "the throat hums at 32 Hz");
    EXPECT_EQ (throatCaption (1.0f, 32.5f), "the throat hums at 32 Hz") << "halves to even";
    // Pressure adds its depth to the growl row: 0.2 + 0.5 * 1 = 0.7.
    EXPECT_FLOAT_EQ (growlNow (0.2f, 0.5f, 1.0f), 0.7f);
    // Both start outside the swell's range, so the first sample replaces them.
    float lo = 9.0f, hi = 0.0f;
    for (int j = 0; j <= 200; ++j)
    {
        // At 32 Hz a quarter of a second holds eight cycles, 25 points in each, close enough to
        // the crests to find 1 - 0.45 and 1 + 0.45 within 0.01.
        const float e = throatSwell (1.0f, 32.0f, 0.25f * (float) j / 200.0f);
        lo = std::min (lo, e), hi = std::max (hi, e);
    }
    EXPECT_NEAR (lo, 0.55f, 0.01f);
    EXPECT_NEAR (hi, 1.45f, 0.01f);

    EXPECT_FLOAT_EQ (attackSpan (0.025f), 0.075f);
    EXPECT_FLOAT_EQ (releaseSpan (0.08f), 0.24f);
    // Spans are three times the setting, but 3 * 0.0834 = 0.2502 is held at 0.25. The release
    // below reaches 0.3, so it does not share that limit.
    EXPECT_FLOAT_EQ (attackSpan (0.0834f), 0.25f);
    EXPECT_FLOAT_EQ (releaseSpan (0.1f), 0.3f);
    EXPECT_FLOAT_EQ (pressureCeiling (0.0f, 0.6f), 0.6f);
    // The ceiling is the breath at full pressure: 0.8 + 1 * (1 - 0.8) = 1.
    EXPECT_FLOAT_EQ (pressureCeiling (0.8f, 1.0f), 1.0f);
    EXPECT_EQ (breathCaption (0.0f, 0.6f, 0.0f), "LEVEL at 0: only pressure blows");
    // With the level at 0, a pressure depth of 0.01 is too little for the "only pressure blows"
    // text, so the plain reading appears.
    EXPECT_EQ (breathCaption (0.0f, 0.01f, 0.0f), "breath now 0.00");
    EXPECT_EQ (breathCaption (0.55f, 0.6f, 0.82f), "breath now 0.82");
}
