// Cloud Seed: the parameter scalings, the default program and the modes, the line settings,
// the gate, decorrelation, the measured decay, the colour stage, and the slot driving a built
// reverb without allocating while its knobs move and a mode change is under way.
#include "FxTestRig.h"
#include "effects/FxSlotDsp.h"
#include "effects/ReverbColor.h"
#include "effects/cloudseed/FastSine.h"
#include "effects/cloudseed/ModulatedAllpass.h"
#include "effects/cloudseed/ReverbModes.h"
#include "effects/cloudseed/SmoothDelay.h"
#include "effects/types/FxCloudSeed.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "effects/FxSlotParams.h"

using namespace fxtest;
using namespace Cloudseed;

namespace
{
// Gives the reverb last built for a slot, or null when nothing is built yet or the slot holds
// another type. The chain owns the object, so callers only look at it; the tests also compare the
// returned address to tell a rebuilt reverb from a kept one.
const FxCloudSeed* cloudOf (FxSlotChain& chain, int slot = 0)
{
    const auto* b = chain.dsp[(size_t) slot].latestBuilt();
    return b != nullptr ? dynamic_cast<const FxCloudSeed*> (b->effect.get()) : nullptr;
}

/** Runs a reverb on a buffer in place, in blocks. */
void runReverb (ReverbController& r, juce::AudioBuffer<float>& b, int block = 256)
{
    // The input and output pointers are the same memory, so the reverb has to cope with working in
    // place. A mono buffer passes its one channel as both left and right. The last block is cut to
    // what remains.
    for (int pos = 0; pos < b.getNumSamples(); pos += block)
    {
        const int n = std::min (block, b.getNumSamples() - pos);
        r.Process (b.getReadPointer (0, pos), b.getReadPointer (b.getNumChannels() - 1, pos),
                   b.getWritePointer (0, pos), b.getWritePointer (b.getNumChannels() - 1, pos), n);
    }
}

/** Decay time (s) from the Schroeder backward integral of a response: the -5 to -25 dB slope,
    extended to 60 dB. */
double schroederT60 (const float* h, int n, double rate)
{
    // One entry more than the response, left at zero, so the backward sum can start from edc[n]
    // without a special case. Entry i then holds the energy from sample i to the end.
    std::vector<double> edc ((size_t) n + 1, 0.0);
    for (int i = n - 1; i >= 0; --i) edc[(size_t) i] = edc[(size_t) i + 1] + (double) h[i] * h[i];
    const double total = edc[0];
    int i5 = -1, i25 = -1;
    for (int i = 0; i < n; ++i)
    {
        // The small constant keeps the logarithm finite where no energy remains. For an entirely
        // silent response the division gives NaN, both comparisons below fail, and the function
        // returns 0.
        const double db = 10.0 * std::log10 (edc[(size_t) i] / total + 1.0e-30);
        if (i5 < 0 && db <= -5.0) i5 = i;
        if (i25 < 0 && db <= -25.0) { i25 = i; break; }
    }
    if (i5 < 0 || i25 < 0)
        return 0.0;
    // The span from -5 to -25 dB is 20 dB, a third of 60. If it takes 4800 samples at 48 kHz, that
    // is 0.1 s, and the decay time comes out as 0.3 s.
    return (i25 - i5) / rate * 3.0;
}
} // namespace

TEST (CloudSeed, ParameterScalingsFollowTheirCurves)
{
    // A normalised setting v for one parameter index, and the value in real units it must scale
    // to. A tolerance of 0 is used for switches, counts and seeds, which must come out exactly.
    struct Row { int index; double v; double value; double tolerance; };
    const Row rows[] = {
        { LateInterpolation, 1.0, 1.0, 0 }, { LateInterpolation, 0.49, 0.0, 0 },
        { InputHighPassOn, 0.5, 1.0, 0 }, { InputLowPassOn, 0.0, 0.0, 0 },
        { InputCrossMix, 0.3, 0.3, 1e-9 }, { InputHighPassHz, 0.0, 20.0, 1e-4 }, { InputHighPassHz, 1.0, 1000.0, 1e-3 },
        { InputLowPassHz, 1.0, 20000.0, 1e-2 }, { InputLowPassHz, 0.0, 400.0, 1e-4 },
        { DryDb, 0.0, -30.0, 1e-9 }, { EarlyDb, 1.0, 0.0, 1e-9 }, { LateDb, 0.5, -15.0, 1e-9 },
        { TapsOn, 0.5, 1.0, 0 }, { TapCount, 0.5, 128.0, 0 }, { TapCount, 0.0, 1.0, 0 }, { TapCount, 1.0, 256.0, 0 },
        { TapDecay, 0.5, 0.5, 1e-9 }, { PreDelayMs, 0.0, 0.0, 1e-6 }, { PreDelayMs, 1.0, 500.0, 1e-3 },
        { TapLengthMs, 0.5, 505.0, 1e-9 }, { EarlyDiffusionOn, 1.0, 1.0, 0 },
        { EarlyStages, 0.25, 3.0, 0 }, { EarlyStages, 1.0, 12.0, 0 }, { EarlyDelayMs, 0.3, 37.0, 1e-9 },
        { EarlyModDepthMs, 0.2, 0.5, 1e-9 }, { EarlyFeedback, 0.6, 0.6, 1e-9 }, { EarlyModRateHz, 0.2, 0.0764, 1e-4 },
        { LateTapAfterFilters, 0.0, 0.0, 0 }, { LineCount, 0.35, 5.0, 0 }, { LineCount, 1.0, 12.0, 0 },
        { LateDiffusionOn, 1.0, 1.0, 0 }, { LateStages, 0.25, 2.0, 0 }, { LateStages, 1.0, 8.0, 0 },
        { LineDelayMs, 0.5, 109.09, 0.01 }, { LineDelayMs, 0.0, 20.0, 1e-4 }, { LineModDepthMs, 0.3, 0.75, 1e-9 },
        { LateDelayMs, 0.3, 37.0, 1e-9 }, { LateModDepthMs, 0.15, 0.375, 1e-9 },
        { LineDecaySeconds, 0.4, 0.941, 1e-3 }, { LineDecaySeconds, 1.0, 60.0, 1e-3 }, { LineDecaySeconds, 0.0, 0.05, 1e-6 },
        { LineModRateHz, 0.18, 0.0652, 1e-4 }, { LateFeedback, 0.6, 0.6, 1e-9 }, { LateModRateHz, 0.15, 0.0503, 1e-4 },
        { LowShelfOn, 0.0, 0.0, 0 }, { HighShelfOn, 1.0, 1.0, 0 }, { LineLowPassOn, 0.0, 0.0, 0 },
        { LowShelfHz, 0.3, 141.2, 0.05 }, { HighShelfHz, 0.5, 4320.0, 0.01 }, { LineLowPassHz, 0.7, 8193.5, 0.5 },
        { LowShelfDb, 0.5, -10.0, 1e-9 }, { HighShelfDb, 0.4, -12.0, 1e-6 }, { SeedMix, 0.3, 0.3, 1e-9 },
        { TapSeed, 0.1, 99.0, 0 }, { EarlySeed, 0.4, 399.0, 0 }, { LineSeed, 0.7, 699.0, 0 }, { LateSeed, 0.9, 899.0, 0 },
        { LateSeed, 1.0, 999.0, 0 }, { 45, 0.5, 0.0, 0 }, { -1, 0.5, 0.0, 0 },
    };
    // Guards the table itself: a parameter that gets no row fails the test, so adding one to the
    // enumeration means adding its expected scaling here.
    std::vector<bool> covered (Count, false);
    for (const auto& r : rows)
    {
        EXPECT_NEAR (ScaleParam (r.v, r.index), r.value, r.tolerance) << "index " << r.index << " at " << r.v;
        // The bounds check is needed because the table also holds the indices 45 and -1, which are
        // expected to scale to 0; -1 would write outside the vector.
        if (r.index >= 0 && r.index < Count) covered[(size_t) r.index] = true;
    }
    for (int i = 0; i < Count; ++i) EXPECT_TRUE (covered[(size_t) i]) << "no row for index " << i;
}

TEST (CloudSeed, CloudIsTheDefaultProgramAndDirtyHallIsHallWithItsColour)
{
    auto cloud = FxCloudSeed::buildReverb (48000.0, 0);
    ASSERT_NE (cloud, nullptr);
    for (int i = 0; i < Count; ++i)
    {
        EXPECT_EQ (cloud->GetParameter (i), kDefaultProgram[i]) << i;
        // Exact equality holds because both sides come from the same scaling of the same stored
        // number; it shows that the channel received the parameter and not just the controller.
        EXPECT_EQ (cloud->GetChannel (0).GetScaledParameter (i), ScaleParam (kDefaultProgram[i], i)) << i;
    }
    EXPECT_STREQ (ReverbModes::kModes[0].name, "CLOUD");
    // With no overrides the mode leaves the default program untouched, which is what makes mode 0
    // and the default program the same thing.
    EXPECT_EQ (ReverbModes::kModes[0].count, 0);

    const auto& hall = ReverbModes::kModes[3];
    const auto& dirty = ReverbModes::kModes[7];
    EXPECT_STREQ (dirty.name, "DIRTY HALL");
    // Compares the tables' addresses, not their contents: both modes must point at one table, so
    // an edit to HALL reaches DIRTY HALL too. The two differ only in the colour checked below.
    EXPECT_EQ (dirty.overrides, hall.overrides);
    EXPECT_EQ (dirty.color.bitDepth, 12.0f);
    EXPECT_EQ (dirty.color.decimation, 1);
    EXPECT_EQ (dirty.color.lowPassHz, 9000.0f);
    EXPECT_TRUE (dirty.color.adaptive);
    EXPECT_EQ (hall.color.bitDepth, 0.0f);
    auto a = FxCloudSeed::buildReverb (48000.0, 3), b = FxCloudSeed::buildReverb (48000.0, 7);
    for (int i = 0; i < Count; ++i) EXPECT_EQ (a->GetParameter (i), b->GetParameter (i)) << i;
    EXPECT_EQ (a->GetParameter (LineCount), 0.5);
    EXPECT_NE (a->GetParameter (LineCount), cloud->GetParameter (LineCount));
    // Mode numbers outside the table fall back to the default program. 10 is the nearest case, one
    // past mode 9.
    for (int m : { -1, 10, 12 })
    {
        auto c = FxCloudSeed::buildReverb (48000.0, m);
        for (int i = 0; i < Count; ++i) EXPECT_EQ (c->GetParameter (i), kDefaultProgram[i]) << "mode " << m;
    }
}

TEST (CloudSeed, ModeChangesBuildANewReverbAndTheSameModeBuildsNothing)
{
    Rig rig;
    auto& s = rig.slot ((int) FxSlotType::CloudSeed);
    // Set before the first build, so the fallback to mode 0 is decided while building. Setting 0
    // afterwards asks for the mode already in use and must keep the same object; a comparison
    // against the raw 12 would rebuild it for nothing.
    s.csMode = 12;
    rig.chain.syncBuiltEffects();
    const auto* first = cloudOf (rig.chain);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->mode(), 0) << "12 is taken as CLOUD";
    auto b = noise (2, 1024, 0.3f);
    rig.run (b);
    s.csMode = 0;
    rig.chain.syncBuiltEffects();
    EXPECT_EQ (cloudOf (rig.chain), first);
    s.csMode = 3;
    rig.chain.syncBuiltEffects();
    ASSERT_NE (cloudOf (rig.chain), first);
    EXPECT_EQ (cloudOf (rig.chain)->mode(), 3);
}

// The values lie on both sides of the 0.4 threshold, two of them within 0.01 of it. The depth is
// checked on channel 1 and the switch on channel 0, so between them the knob is seen to reach both
// channels.
TEST (CloudSeed, ModAboveFourTenthsTurnsTheEarlyModulationOn)
{
    for (float mod : { 0.3f, 0.39f, 0.41f, 0.45f })
    {
        Rig rig;
        rig.slot ((int) FxSlotType::CloudSeed).csMod = mod;
        rig.chain.syncBuiltEffects();
        auto b = noise (2, 256, 0.3f);
        rig.run (b);
        const auto& early = cloudOf (rig.chain)->controller().GetChannel (0).GetEarlyDiffuser();
        EXPECT_EQ (early.filters[0].modulationEnabled, mod > 0.4f) << mod;
        // The scaling table turns 0.2 into 0.5 ms, a factor of 2.5, so 1.25 * mod means the
        // parameter is half the knob: 0.3 becomes 0.15 and then 0.375 ms.
        EXPECT_NEAR (cloudOf (rig.chain)->controller().GetChannel (1).GetScaledParameter (EarlyModDepthMs), 1.25 * mod, 1e-6);
    }
}

TEST (CloudSeed, LateSignalIsScaledByTheRootOfTheLineCountAndLinesFeedBackByTheirDecay)
{
    for (int lines : { 1, 12 })
    {
        auto r = FxCloudSeed::buildReverb (48000.0, 0);
        // Strips the reverb down to bare delay lines so that an impulse comes out as separate
        // single samples. The line count inverts a scaling that truncates: for 12 lines, 11 /
        // 11.999 scales back to 11, and the added 1e-6 keeps rounding from dropping it to 10 and
        // losing a line. The decay setting of 0 is the shortest, 0.05 s, so repeats stay below the
        // first arrival.
        for (auto [index, v] : std::initializer_list<std::pair<int, double>> {
                 { EarlyDiffusionOn, 0.0 }, { LateDiffusionOn, 0.0 }, { HighShelfOn, 0.0 }, { EarlyDb, 0.0 },
                 { LineModDepthMs, 0.0 }, { LineCount, (lines - 1) / 11.999 + 1e-6 }, { LineDecaySeconds, 0.0 } })
            r->SetParameter (index, v);
        ASSERT_EQ (r->GetChannel (0).GetLineCount(), lines);
        // A second of silence comes first because a line that is still gliding reads between two
        // samples and would spread the impulse, lowering its peak. The glide covers 2 % of the
        // remaining distance every 8 samples, so after 6000 such steps nothing measurable is left.
        juce::AudioBuffer<float> b (2, 48000);
        b.clear();
        runReverb (*r, b);   // let every delay glide to its length
        b = impulse (2, 24000);
        runReverb (*r, b);
        // The lines have different delays, so their arrivals do not add up and the peak is that of
        // a single line: 1 for one line, 0.2887 for twelve.
        EXPECT_NEAR (peakOf (b, 0, 0, 24000), 1.0 / std::sqrt ((double) lines), 2e-3) << lines << " lines";
    }

    // Line j's feedback falls 60 dB over the decay time: 10^(-3 delay / (decay rate)).
    auto r = FxCloudSeed::buildReverb (48000.0, 0);
    const auto& ch = r->GetChannel (0);
    // The cast drops the fraction of a sample, as 109.09 ms at 48 kHz becomes 5236 samples. The
    // expected feedback is computed from this whole number.
    const double lineDelay = (int) (ch.GetScaledParameter (LineDelayMs) / 1000.0 * 48000.0);
    const double decay = ch.GetScaledParameter (LineDecaySeconds);
    for (int j = 0; j < ReverbChannel::maxLineCount; ++j)
    {
        // The random entries from 24 on set the line lengths, one entry per line. The added 0.5
        // makes an entry of 0.5 mean the nominal length, and a longer line gets a smaller feedback
        // so that all of them decay at the same speed.
        const double delay = (ch.GetLineRandom()[24 + j] + 0.5) * lineDelay;
        EXPECT_NEAR (ch.GetLine (j).feedback, std::pow (10.0, -3.0 * delay / (decay * 48000.0)), 1e-5) << j;
    }
    // Works the formula through with plain numbers: 109.09 ms against 0.941 s gives 10^-0.348,
    // about 0.45 per pass. The two checks below tie those numbers to the default program.
    EXPECT_NEAR (std::pow (10.0, -3.0 * 0.10909 / 0.941), 0.45, 0.005);
    EXPECT_NEAR (lineDelay, 5236.0, 1.0);
    EXPECT_NEAR (decay, 0.941, 1e-3);
}

TEST (CloudSeed, SignalsBelowMinusNinetyDecibelsNeverEnterTheReverb)
{
    // The threshold of -90 dB is an amplitude of about 3.16e-5. The two levels lie about one
    // decibel on either side: 2.8e-5 is -91.1 dB and 3.6e-5 is -88.9 dB.
    for (auto [level, heard] : { std::pair<float, bool> { 2.8e-5f, false }, { 3.6e-5f, true } })
    {
        auto r = FxCloudSeed::buildReverb (48000.0, 3);
        auto b = sine (2, 48000, 440.0, 48000.0, level);
        runReverb (*r, b);
        // Below the threshold the output has to be exactly zero, not merely quiet, since any
        // nonzero sample counts as heard.
        EXPECT_EQ (peakAbsAll (b) > 0.0f, heard) << level;
    }
}

TEST (CloudSeed, ChannelsAndReverbsAreDecorrelated)
{
    auto a = FxCloudSeed::buildReverb (48000.0, 0), b = FxCloudSeed::buildReverb (48000.0, 0);
    EXPECT_NE (a->GetChannel (0).GetSeedMix(), a->GetChannel (1).GetSeedMix());
    // One mono noise feeds both channels of both reverbs, so a difference found below can only
    // come from the reverbs.
    auto x = noise (1, 48000, 0.5f, 4);
    juce::AudioBuffer<float> ya (2, 48000), yb (2, 48000);
    for (int c = 0; c < 2; ++c) { ya.copyFrom (c, 0, x, 0, 0, 48000); yb.copyFrom (c, 0, x, 0, 0, 48000); }
    runReverb (*a, ya);
    runReverb (*b, yb);
    double lr = 0.0, ll = 0.0, rr = 0.0, diff = 0.0;
    // The first quarter of a second is left out so that the build-up of the tail does not enter
    // the correlation. Dividing by the root of both energies makes the result independent of
    // level: 1 would mean identical channels.
    for (int i = 12000; i < 48000; ++i)
    {
        const double l = ya.getSample (0, i), r = ya.getSample (1, i);
        lr += l * r; ll += l * l; rr += r * r;
        diff = std::max (diff, (double) std::abs (ya.getSample (0, i) - yb.getSample (0, i)));
    }
    EXPECT_LT (std::abs (lr) / std::sqrt (ll * rr), 0.3) << "left and right of one reverb";
    EXPECT_GT (diff, 1.0e-3) << "two reverbs built alike start their modulation at other phases";
    // At seed mix 1 both channels mix the two sequences half and half: built alike.
    a->SetParameter (SeedMix, 1.0);
    EXPECT_EQ (a->GetChannel (0).GetSeedMix(), a->GetChannel (1).GetSeedMix());
    // Equal seed mixes alone would not show that the sequences were generated again after the
    // change, so the random numbers themselves are compared.
    for (int k = 0; k < 36; ++k) EXPECT_EQ (a->GetChannel (0).GetLineRandom()[k], a->GetChannel (1).GetLineRandom()[k]);
}

TEST (CloudSeed, MeasuredDecayRisesWithDecayAndFollowsTheLineDecayTime)
{
    // Starting from 0 makes the rising check also catch a failed measurement: the decay function
    // returns 0 when the response never falls to -25 dB.
    double previous = 0.0;
    for (float decay : { 0.3f, 0.5f, 0.7f })
    {
        Rig rig (48000.0, 256);
        auto& s = rig.slot ((int) FxSlotType::CloudSeed, 1.0f);
        s.csDecay = decay;
        rig.chain.syncBuiltEffects();
        // The decay the knob promises, taken from the same scaling as the reverb's. It sets the
        // length of the recording as well as the expected result.
        const double nominal = ScaleParam (decay, LineDecaySeconds);
        juce::AudioBuffer<float> settle (2, 24000);
        settle.clear();
        rig.run (settle);
        // The slope is read down to -25 dB, reached after about 0.42 of the decay time. Recording
        // 0.6 of it plus half a second leaves room for the onset and keeps the cut end from
        // bending the measured slope. A nominal 1 s would give 1.1 s, or 52800 samples.
        auto b = impulse (2, (int) (48000 * (nominal * 0.6 + 0.5)));
        rig.run (b);
        double t60 = 0.0;
        for (int c = 0; c < 2; ++c) t60 += 0.5 * schroederT60 (b.getReadPointer (c), b.getNumSamples(), 48000.0);
        EXPECT_GT (t60, previous) << decay;
        EXPECT_NEAR (t60 / nominal, 1.0, 0.25) << "DECAY " << decay << ": measured " << t60 << " s, nominal " << nominal;
        previous = t60;
    }
}

TEST (ReverbColorStage, QuantiserHoldAndLowPass)
{
    // No parameters are set here: a freshly prepared colour stage must pass its input through bit
    // for bit.
    ReverbColor off;
    off.prepare (48000.0);
    auto in = noise (2, 256, 0.7f);
    auto b = in;
    off.process (b.getWritePointer (0), b.getWritePointer (1), 256);
    for (int i = 0; i < 256; ++i) ASSERT_EQ (b.getSample (0, i), in.getSample (0, i));

    ReverbColor q;
    q.prepare (48000.0);
    q.setParams ({ 12.0f, 1, 0.0f, false });
    b = in;
    q.process (b.getWritePointer (0), b.getWritePointer (1), 256);
    for (int i = 0; i < 256; ++i)
    {
        // Twelve bits with one for the sign leave 2^11 = 2048 steps per unit, so a quantised
        // sample times 2048 is a whole number. Rounding moves a sample by half a step at most; the
        // extra 1e-7 covers float rounding.
        const float steps = b.getSample (1, i) * 2048.0f;
        ASSERT_EQ (steps, std::round (steps));
        ASSERT_LE (std::abs (b.getSample (1, i) - in.getSample (1, i)), 0.5f / 2048.0f + 1e-7f);
    }
    float half[1] = { 1.5f / 2048.0f };
    // A null right channel means mono, and one sample is a valid block.
    q.process (half, nullptr, 1);
    EXPECT_EQ (half[0], 2.0f / 2048.0f) << "halves go away from zero";

    ReverbColor adaptive;
    adaptive.prepare (48000.0);
    adaptive.setParams ({ 12.0f, 1, 0.0f, true });
    // Processes one block and returns the range that follows from it. The range carries over
    // between calls, so the order of the checks below matters. The 480 samples are ten whole
    // cycles, 48 samples apart, so the sine reaches its full peak.
    auto level = [&] (float peak) {
        auto s = sine (1, 480, 1000.0, 48000.0, peak);
        adaptive.process (s.getWritePointer (0), nullptr, 480);
        return adaptive.adaptiveRange();
    };
    EXPECT_EQ (level (0.9f), 1.0f);
    // The range covers a quarter of the way to its goal in each block. A peak of 0.3 has the goal
    // 0.5, so from 1 it goes to 0.875 and, on the next check, to 0.78125.
    EXPECT_NEAR (level (0.3f), 1.0f + 0.25f * (0.5f - 1.0f), 1e-6f);
    EXPECT_NEAR (level (0.3f), 0.875f + 0.25f * (0.5f - 0.875f), 1e-6f);
    const float before = adaptive.adaptiveRange();
    EXPECT_LT (level (0.0f), before) << "a silent block moves the range toward 1e-5";

    ReverbColor hold;
    hold.prepare (48000.0);
    hold.setParams ({ 0.0f, 2, 0.0f, false });
    b = in;
    hold.process (b.getWritePointer (0), b.getWritePointer (1), 256);
    // With a decimation of 2 the even samples are taken fresh and each odd one repeats the sample
    // before it, in both channels.
    for (int i = 0; i < 256; i += 2)
    {
        EXPECT_EQ (b.getSample (0, i), in.getSample (0, i));
        EXPECT_EQ (b.getSample (0, i + 1), b.getSample (0, i));
        EXPECT_EQ (b.getSample (1, i + 1), b.getSample (1, i));
    }

    ReverbColor low10, low20, lowHigh, lowLimit;
    for (auto* c : { &low10, &low20, &lowHigh, &lowLimit }) c->prepare (48000.0);
    low10.setParams ({ 0.0f, 1, 10.0f, false });
    low20.setParams ({ 0.0f, 1, 20.0f, false });
    lowHigh.setParams ({ 0.0f, 1, 30000.0f, false });
    lowLimit.setParams ({ 0.0f, 1, 0.45f * 48000.0f, false });
    // Cutoffs are limited to the range from 20 Hz to 0.45 of the sample rate, 21600 Hz here.
    // Settings outside it must give the same coefficient as the limit itself.
    EXPECT_EQ (low10.coefficient(), low20.coefficient());
    EXPECT_EQ (lowHigh.coefficient(), lowLimit.coefficient());
    EXPECT_LT (low20.coefficient(), 1.0f);
}

TEST (CloudSeed, KnobSweepsAndAModeChangeUnderWayAllocateNothing)
{
    Rig rig (48000.0, 256);
    auto& s = rig.slot ((int) FxSlotType::CloudSeed, 0.5f);
    s.csMode = 3;
    s.knobMod3.lfo[1] = 0.4f;
    // Building the reverb allocates, so it happens before counting starts, and two blocks are run
    // first so that any work done on first use stays out of the count as well.
    rig.chain.syncBuiltEffects();
    auto b = noise (2, 256, 0.5f);
    rig.chain.processBlock (b);
    rig.chain.processBlock (b);
    // Moves the knobs in ten steps from 0 to 1 over the same buffer, so the test itself allocates
    // nothing. MOD runs up to 0.8 and so crosses 0.4 repeatedly, which switches the early
    // modulation on and off inside the counted region.
    auto sweep = [&] (int blocks, int phase) {
        for (int k = 0; k < blocks; ++k)
        {
            const float v = (float) ((k + phase) % 10) / 9.0f;
            s.csSize = v;
            s.csDecay = 1.0f - v;
            s.csMod = v * 0.8f;
            s.csDiffuse = 0.2f + 0.5f * v;
            rig.chain.context.lfo[1] = v - 0.5f;
            rig.chain.processBlock (b);
        }
    };
    {
        // Counts only within these braces. The second sweep runs with mode 9 requested but not yet
        // built, so the old reverb must keep playing without building anything on the audio path.
        testsupport::ScopedAllocationCount count;
        sweep (20, 0);
        s.csMode = 9;            // the colour follows at once; the reverb waits for the hand-over
        sweep (20, 3);
        EXPECT_EQ (count.count(), 0);
    }
    rig.chain.syncBuiltEffects();   // builds SANCTUARY on the message thread
    {
        testsupport::ScopedAllocationCount count;
        sweep (20, 5);
        // A reset in the middle of playing is part of the counted region: it must clear what it
        // clears in place.
        rig.chain.reset();
        sweep (5, 1);
        EXPECT_EQ (count.count(), 0);
    }
    EXPECT_EQ (cloudOf (rig.chain)->mode(), 9);
    EXPECT_TRUE (testsupport::allFinite (b));
}

TEST (CloudSeed, EveryModeRendersTheRecordedSamples)
{
    // Each mode on fixed phases over one second of noise and one of its tail, in blocks of
    // uneven sizes (past the reverb's 4096-sample chunk too). The hashes were taken from the
    // reverb before its stages were rewritten to run in runs of samples: the samples must stay
    // the same to the bit (the dirty modes share their reverb with HALL and PLATE).
    const uint64_t expected[ReverbModes::kModeCount] = {
        17801287712648976802ull, 15598865238359515197ull, 10419430566724665495ull, 16125893994931154094ull,
        11236438513072114789ull, 1320003787712656533ull, 2771592665417035461ull, 16125893994931154094ull,
        10419430566724665495ull, 15426398779191218095ull
    };
    constexpr int length = 96000;
    juce::AudioBuffer<float> input (2, length);
    input.clear();
    // A fixed generator instead of a library one, so the input is the same wherever the test runs.
    // The top 24 bits fit a float exactly and give values from -0.5 up to just below 0.5. The
    // right channel carries on from the left one's state, so the two differ.
    uint32_t state = 12345;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length / 2; ++i)
        {
            state = state * 1664525u + 1013904223u;
            input.setSample (c, i, (float) (state >> 8) / 16777216.0f - 0.5f);
        }
    const int blocks[] = { 1, 7, 333, 512, 5000, 64, 8 };
    for (int mode = 0; mode < ReverbModes::kModeCount; ++mode)
    {
        // The phases have to be fixed: reverbs from buildReverb start their modulation at
        // different phases, and no hash could then be repeated.
        auto reverb = ReverbController::create (48000, PhaseSource (1));
        ASSERT_NE (reverb, nullptr);
        // The defaults go in first and the mode's overrides on top; the other way round the
        // defaults would wipe out the mode.
        for (int i = 0; i < Count; ++i)
            reverb->SetParameter (i, kDefaultProgram[i]);
        const auto& m = ReverbModes::kModes[mode];
        for (int k = 0; k < m.count; ++k)
            reverb->SetParameter (m.overrides[k].index, m.overrides[k].value);
        juce::AudioBuffer<float> out (2, length);
        for (int pos = 0, b = 0; pos < length; ++b)
        {
            const int n = std::min (blocks[(size_t) b % std::size (blocks)], length - pos);
            reverb->Process (input.getReadPointer (0, pos), input.getReadPointer (1, pos), out.getWritePointer (0, pos),
                             out.getWritePointer (1, pos), n);
            pos += n;
        }
        uint64_t hash = 1469598103934665603ull;   // FNV-1a over the bits of every sample
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
            {
                // Copying the bits makes the hash see what a float comparison may hide, such as
                // the sign of a zero. Whole 32-bit words go in, left channel first and then the
                // right, so changing this order or width would invalidate the expected values.
                uint32_t bits;
                const float v = out.getSample (c, i);
                std::memcpy (&bits, &v, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        EXPECT_EQ (hash, expected[mode]) << m.name;
    }
}

namespace
{
/** The line delay as it ran before it worked in chunks: one sample at a time, the write before
    the read, the reads placed again every 8 samples. */
struct SmoothDelayOneAtATime
{
    static constexpr int size = SmoothDelay::bufferSize;
    std::vector<float> ring = std::vector<float> ((size_t) size, 0.0f);
    int w = 0, ra = 0, rb = 0, since = 0, target = 0;
    double phase = 0.0, current = 100.0, amount = 0.0, rate = 0.0;
    float ga = 1.0f, gb = 0.0f;

    // Sets the two read positions for a delay of p samples behind the write position, which must
    // not have moved on yet for this sample. A p of 100.25 reads 100 samples back with weight 0.75
    // and 101 back with 0.25. The limit of size - 2 keeps that second, older read inside the ring.
    void place (double p)
    {
        p = std::clamp (p, 0.0, (double) (size - 2));
        const int whole = (int) p;
        const float frac = (float) (p - whole);
        ra = w - whole < 0 ? w - whole + size : w - whole;
        rb = ra - 1 < 0 ? ra - 1 + size : ra - 1;
        ga = 1.0f - frac;
        gb = frac;
    }
    float process (float x)
    {
        // The reads are placed before the sample is written, once eight samples have passed since
        // the last time. In between, both heads advance with the write position, so the delay
        // stays constant.
        if (since >= 8)
        {
            phase += 8.0 * rate;
            if (phase > 1.0) phase -= std::floor (phase);
            current += 0.02 * ((double) target - current);
            place (sinTwoPi (phase) * amount + current);
            since = 0;
        }
        // Writing first lets a delay of 0 return the current sample; reading first would return
        // the oldest one in the ring.
        ring[(size_t) w] = x;
        const float y = ring[(size_t) ra] * ga + ring[(size_t) rb] * gb;
        w = (w + 1) % size;
        ra = (ra + 1) % size;
        rb = (rb + 1) % size;
        ++since;
        return y;
    }
};

/** The allpass stage one sample at a time: the read before the write. */
struct AllpassOneAtATime
{
    static constexpr int size = ModulatedAllpass::bufferSize;
    std::vector<float> ring = std::vector<float> ((size_t) size, 0.0f);
    int w = 0, since = 0, delay = 100, delayA = 100;
    double phase = 0.0, amount = 0.0, rate = 0.0;
    float g = 0.5f, ga = 1.0f, gb = 0.0f;
    bool interpolated = true, modulated = true;

    float process (float x)
    {
        float d;
        if (modulated)
        {
            if (since >= 8)
            {
                phase += 8.0 * rate;
                if (phase > 1.0) phase -= std::floor (phase);
                // Keeps the swing smaller than the delay, so the read stays at least one sample
                // back. Since this stage reads before it writes, a delay of 0 would fetch the
                // slot's old content from a full ring ago.
                if (amount >= delay) amount = delay - 1;
                double p = sinTwoPi (phase) * amount + delay;
                if (p <= 0.0) p = 1.0;
                if (p > size - 2) p = size - 2;
                delayA = (int) p;
                const float frac = (float) (p - delayA);
                ga = 1.0f - frac;
                gb = frac;
                since = 0;
            }
            // Adding size keeps the left operand of % from going negative, which in C++ would give
            // a negative index.
            const int a = (w - delayA + size) % size, b = (w - delayA - 1 + size) % size;
            d = interpolated ? ring[(size_t) a] * ga + ring[(size_t) b] * gb : ring[(size_t) a];
            ++since;
        }
        else
            d = ring[(size_t) ((w - delay + size) % size)];
        // The same gain feeds back and, negated, forward, which makes the stage allpass. With g =
        // 0.5 an impulse of 1 gives -0.5 at once; when it returns from the ring, d is 1, v is 0.5
        // and the output is 0.75.
        const float v = g * d + x;
        ring[(size_t) w] = v;
        w = (w + 1) % size;
        return d - g * v;
    }
};

// Repeatable noise from a fixed start, between -0.5 and 0.5, so both versions of a stage get the
// same input on each run.
std::vector<float> stageNoise (int length)
{
    std::vector<float> x ((size_t) length);
    uint32_t state = 777;
    for (auto& v : x)
    {
        state = state * 1664525u + 1013904223u;
        v = (float) (state >> 8) / 16777216.0f - 0.5f;
    }
    return x;
}

/** Runs `process (in, out, n)` over the input in blocks of uneven sizes, in place on odd blocks. */
template <typename Process>
std::vector<float> inUnevenBlocks (const std::vector<float>& x, Process&& process)
{
    const int blocks[] = { 1, 7, 333, 512, 4096, 64, 8, 255, 257, 3 };
    std::vector<float> y (x.size());
    for (size_t pos = 0, b = 0; pos < x.size(); ++b)
    {
        const int n = (int) std::min ((size_t) blocks[b % std::size (blocks)], x.size() - pos);
        // In-place blocks hand the stage one pointer for input and output. A stage that wrote an
        // output sample before reading the input it still needs would differ here and nowhere
        // else.
        if (b % 2 == 1)
        {
            std::copy_n (x.begin() + (long) pos, n, y.begin() + (long) pos);
            process (y.data() + pos, y.data() + pos, n);
        }
        else
            process (x.data() + pos, y.data() + pos, n);
        pos += (size_t) n;
    }
    return y;
}
} // namespace

TEST (CloudSeed, StagesWorkingInChunksGiveTheSamplesOfOneSampleAtATime)
{
    // Line delays: gliding toward a new length, reads reaching round the ring into the block being
    // written, no delay at all, and the ring wrapping (420000 samples).
    struct DelayCase { int start, later; double depth, rate; };
    for (const auto& c : { DelayCase { 5000, 5000, 20.0, 1e-4 }, DelayCase { 100, 20000, 3.0, 3e-5 },
                           DelayCase { 383000, 383500, 900.0, 5e-4 }, DelayCase { 0, 0, 0.0, 0.0 } })
    {
        // The pool holds exactly one ring of zeros, the same starting state as the reference. It
        // is declared before the stage because the stage works in this memory.
        std::vector<float> pool ((size_t) SmoothDelay::bufferSize, 0.0f);
        RingPool rings { pool.data(), pool.data() + pool.size() };
        SmoothDelay fast (0.3, rings);
        SmoothDelayOneAtATime slow;
        slow.phase = 0.3;
        slow.place (100.0);
        fast.modAmount = slow.amount = c.depth;
        fast.modRate = slow.rate = c.rate;
        fast.SetTarget (c.start);
        // Takes the target the fast version actually holds, including any limit SetTarget applied,
        // because the reference has no limit of its own for it.
        slow.target = fast.targetDelay;
        // The later target needs that limit worked out by hand, since the reference runs to its
        // end before the fast version does. It leaves room for the modulation depth, so the
        // deepest swing still lands inside the ring.
        const int later = std::min (c.later, SmoothDelay::bufferSize - 2 - (int) std::ceil (c.depth));
        const auto x = stageNoise (420000);
        std::vector<float> expected (x.size());
        for (size_t i = 0; i < x.size(); ++i)
        {
            if (i == 150000) slow.target = later;
            expected[i] = slow.process (x[i]);
        }
        size_t done = 0;
        const auto got = inUnevenBlocks (x, [&] (const float* in, float* out, int n) {
            // The reference changes its target just before sample 150000, so the block containing
            // that sample is split there. With these block sizes it is a block of 512 starting at
            // 149813: 187 samples run with the old target and 325 with the new one.
            if (done <= 150000 && done + (size_t) n > 150000)
            {
                const int first = (int) (150000 - done);
                fast.Process (in, out, first);
                fast.SetTarget (c.later);
                fast.Process (in + first, out + first, n - first);
            }
            else
                fast.Process (in, out, n);
            done += (size_t) n;
        });
        // Compares bits, not values within a tolerance: the chunked version must do the same
        // arithmetic in the same order, and any regrouping of terms would show.
        ASSERT_EQ (0, std::memcmp (got.data(), expected.data(), sizeof (float) * x.size())) << "delay " << c.start << " to " << c.later;
    }

    // Allpass stages: delays longer than a chunk, shorter than a run of 8, at the ring's limit,
    // without interpolation and without modulation.
    struct StageCase { int delay; double depth, rate; bool interpolated, modulated; };
    // The short delays are the hard cases for working in chunks. With a delay of 5 and a depth of
    // 4 the read lies between 1 and 9 samples back, so a run of 8 needs samples that the same run
    // has just written.
    for (const auto& c : { StageCase { 1000, 30.0, 3e-4, true, true }, StageCase { 5, 4.0, 0.01, true, true },
                           StageCase { 12, 9.0, 2e-3, true, true }, StageCase { 19198, 500.0, 2e-4, true, true },
                           StageCase { 300, 40.0, 1e-3, false, true }, StageCase { 37, 0.0, 0.0, true, false },
                           StageCase { 3, 0.0, 0.0, true, false } })
    {
        std::vector<float> pool ((size_t) ModulatedAllpass::bufferSize, 0.0f);
        RingPool rings { pool.data(), pool.data() + pool.size() };
        ModulatedAllpass fast (0.6, rings);
        fast.SetDelay (c.delay);
        fast.modAmount = c.depth;
        fast.modRate = c.rate;
        fast.interpolationEnabled = c.interpolated;
        fast.modulationEnabled = c.modulated;
        fast.feedback = 0.7f;
        AllpassOneAtATime slow;
        // Copies the starting state from the fast stage, because until the first update after
        // eight samples both play with the read position and gains they began with. The delay is
        // taken after SetDelay, with whatever limit that applied.
        slow.phase = fast.modPhase;
        slow.delay = fast.sampleDelay;
        slow.delayA = fast.delayA;
        slow.ga = fast.gainA;
        slow.gb = fast.gainB;
        slow.amount = c.depth;
        slow.rate = c.rate;
        slow.interpolated = c.interpolated;
        slow.modulated = c.modulated;
        slow.g = 0.7f;
        const auto x = stageNoise (60000);
        std::vector<float> expected (x.size());
        for (size_t i = 0; i < x.size(); ++i) expected[i] = slow.process (x[i]);
        const auto got = inUnevenBlocks (x, [&] (const float* in, float* out, int n) { fast.Process (in, out, n); });
        ASSERT_EQ (0, std::memcmp (got.data(), expected.data(), sizeof (float) * x.size())) << "stage delay " << c.delay;
    }
}
