// Compressor, Limiter, Filter, Overdrive, Retro Color, Equalizer and Sub Bass: the edge cases of
// each class, the rates from 44.1 to 192 kHz, and the faults built soundly (look-ahead lines that
// fit 5 ms at every rate, the reducer's full-scale wrap, the coefficient queue's lost change).
#include "BeatSlotTestRig.h"
#include "effects/beatslots/SubBassFx.h"
#include "effects/beatslots/qel/EffectSynthCompressor.h"
#include "effects/beatslots/qel/EffectSynthEqualizer.h"
#include "effects/beatslots/qel/EffectSynthFilter.h"
#include "effects/beatslots/qel/EffectSynthLimiter.h"
#include "effects/beatslots/qel/EffectSynthOverdrive.h"
#include "effects/beatslots/qel/EffectSynthRetroColor.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace bstest;

namespace
{
// The 44.1 and 48 kHz families at one, two and four times the rate. Five milliseconds is 220
// samples at the lowest of them and 960 at the highest.
const double kRates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

// Index of the first sample that is not exactly zero, so even a tiny leak ahead of a delayed step
// counts. A silent buffer gives -1, which can't be mistaken for a position.
int firstNonZero (const std::vector<float>& v)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] != 0.0f) return (int) i;
    return -1;
}
} // namespace

TEST (BeatSlotCompressor, ConstructionSilenceAndLevelling)
{
    qel::EffectSynthCompressor c;
    // The default look-ahead, read before any parameter or rate has been set.
    EXPECT_EQ (c.lookAheadSamples(), 34);
    Stereo silent (4096);
    silent.run (c);
    EXPECT_EQ (peak (silent.left), 0.0f);
    // After silence the envelope rests on a floor of 0.00001 (-100 dB), not on zero, while the
    // output above is still exactly zero.
    EXPECT_FLOAT_EQ (c.envelopeLevel(), 0.00001f);

    // Infinite ratio under a low threshold: a louder input comes out at about the same level.
    const auto levelFor = [] (float amp) {
        // A fresh compressor per call keeps the envelope of one level out of the next. Only the
        // second half second is measured, after the gain has had time to settle.
        qel::EffectSynthCompressor k;
        k.SetParameterEx (qel::EffectSynthCompressor::kFirst, 0.44356665f);   // -33.4 dB
        Stereo s (44100);
        sineInto (s.left, 200.0, 44100.0, amp);
        s.right = s.left;
        s.run (k);
        return rms (s.left, 22050);
    };
    const double quiet = levelFor (0.3f), loud = levelFor (0.9f);
    // The inputs are a factor of 3 apart (about 9.5 dB); the outputs may differ by 1.15 at most
    // (about 1.2 dB). The second check is needed because a loud input that came out silent would
    // also meet the ratio.
    EXPECT_LT (loud / quiet, 1.15);
    EXPECT_GT (loud, 0.01);

    const auto chunk = c.getChunk();
    // Eight floats. The size must match exactly: one float fewer is refused with 0, and the
    // accepted chunk comes back byte for byte.
    ASSERT_EQ (chunk.getSize(), 32u);
    EXPECT_FLOAT_EQ (qel::chunkFloat (chunk.getData(), 0), 2.0f);
    EXPECT_FLOAT_EQ (qel::chunkFloat (chunk.getData(), 3), 1.0f);   // RATIO third
    qel::EffectSynthCompressor d;
    EXPECT_EQ (d.setChunk (chunk.getData(), 28), 0);
    EXPECT_EQ (d.setChunk (chunk.getData(), 32), 1);
    EXPECT_EQ (d.getChunk(), chunk);
}

TEST (BeatSlotDynamics, LookAheadFitsFiveMillisecondsAtEveryRate)
{
    for (double rate : kRates)
    {
        qel::EffectSynthCompressor c;
        c.setSampleRate ((float) rate);
        // 1.0 is the longest look-ahead, so this is the setting that needs the most room in the
        // delay line. The rate is set first, and the length in samples must follow it.
        c.SetParameterEx (233, 1.0f);
        const int la = c.lookAheadSamples();
        // The cast drops the fraction: 44100 * 0.005 = 220.5 gives 220, and 88200 gives 441.
        EXPECT_EQ (la, (int) (rate * 0.005)) << rate;
        Stereo s (4096, 0.0f, 0.0f);
        // With silence up to sample 100, the first non-zero output measures the real delay: at
        // 44.1 kHz it must be sample 320. This ties the number reported by lookAheadSamples() to
        // what the audio does.
        std::fill (s.left.begin() + 100, s.left.end(), 0.5f);
        s.run (c, 120.0, (float) rate);
        EXPECT_EQ (firstNonZero (s.left), 100 + la) << rate;   // the step comes out after the look-ahead

        qel::EffectSynthLimiter l;
        l.setSampleRate ((float) rate);
        l.SetParameterEx (225, 1.0f);
        EXPECT_EQ (l.lookAheadSamples(), (int) (rate * 0.005)) << rate;
        Stereo t (4096, 0.0f, 0.0f);
        std::fill (t.left.begin() + 100, t.left.end(), 0.05f);
        t.run (l, 120.0, (float) rate);
        EXPECT_EQ (firstNonZero (t.left), 100 + l.lookAheadSamples()) << rate;
    }
}

TEST (BeatSlotLimiter, LookAheadZerosThenCeilingAndSettling)
{
    qel::EffectSynthLimiter l;
    Stereo s (2000, 0.05f, 0.05f);
    s.run (l);
    // The default look-ahead at 44.1 kHz is 110 samples, and the line starts out empty, so the
    // output is exactly zero until the first input sample arrives.
    for (int i = 0; i < 110; ++i) ASSERT_EQ (s.left[(size_t) i], 0.0f) << i;
    // Below the ceiling the path is plain gain: 0.05 x 10 (input gain at the default threshold) x
    // 0.8 = 0.4.
    for (int i = 110; i < 2000; ++i) ASSERT_NEAR (s.left[(size_t) i], 0.4f, 1e-6f) << i;

    qel::EffectSynthLimiter m;
    // 0.5 x 10 = 5 is far over the limit; the gain reduction has to bring it to 1, which leaves at
    // 0.8. Only the last sample is read, once the envelope has settled.
    Stereo loud (44100, 0.5f, 0.5f);
    loud.run (m);
    EXPECT_NEAR (loud.left.back(), 0.8f, 1e-4f);

    // LOOKAHEAD is kept when another parameter changes.
    qel::EffectSynthLimiter n;
    n.SetParameterEx (225, 0.2f);
    // The later change must not recompute the look-ahead from a default: 0.2 of 220.5 samples is
    // 44.1, held as 44, where the default would give 110.
    n.SetParameterEx (227, 0.5f);
    EXPECT_FLOAT_EQ (n.getParameter (225), 0.2f);
    EXPECT_EQ (n.lookAheadSamples(), 44);
}

TEST (BeatSlotLimiter, LevelStereoAndAttackAct)
{
    // THRESHOLD 1: input gain 1; a quiet input passes at 0.8 x the output gain.
    qel::EffectSynthLimiter a;
    a.SetParameterEx (224, 1.0f);
    a.SetParameterEx (228, 0.75f);   // +10 dB
    Stereo s (1000, 0.05f, 0.05f);
    s.run (a);
    // +10 dB is a factor of 3.162, so the expected level is 0.05 x 0.8 x 3.162, about 0.126.
    EXPECT_NEAR (s.left.back(), 0.04f * std::sqrt (10.0f), 1e-4f);

    // Linked: the quiet right channel is turned down with the loud left one.
    for (float stereo : { 0.0f, 1.0f })
    {
        qel::EffectSynthLimiter b;
        b.SetParameterEx (224, 1.0f);
        b.SetParameterEx (229, stereo);
        // With input gain 1 the left channel sits exactly at 1, where no reduction is called for.
        // The right therefore reads 0.1 x 0.8 = 0.08 with either setting; the two part only when
        // the left goes over 1, as in the next block.
        Stereo t (20000, 1.0f, 0.1f);
        t.run (b);
        if (stereo > 0.5f) EXPECT_NEAR (t.right.back(), 0.08f / 1.0f * 1.0f, 0.01f);
        else EXPECT_NEAR (t.right.back(), 0.08f, 1e-4f);
        EXPECT_NEAR (t.left.back(), 0.8f, 1e-3f);
    }
    {
        qel::EffectSynthLimiter b;   // right quiet, left at 2: linked halves the right
        b.SetParameterEx (224, 1.0f);
        b.SetParameterEx (229, 1.0f);
        Stereo t (20000, 2.0f, 0.1f);
        t.run (b);
        // The left needs a gain of 1/2, and the link applies it to both sides: 0.1 x 0.5 x 0.8 =
        // 0.04. Unlinked, the right would stay at 0.08.
        EXPECT_NEAR (t.right.back(), 0.04f, 1e-3f);
    }
    // ATTACK sets how fast the envelope rises: half the distance in 1 sample at 0, in 10 at 0.5
    // (at 44.1 kHz). LEVEL 0 keeps the output off the clamp; no look-ahead shows the envelope at once.
    for (float attack : { 0.0f, 0.5f })
    {
        qel::EffectSynthLimiter c;
        c.SetParameterEx (226, attack);
        c.SetParameterEx (228, 0.0f);
        c.SetParameterEx (225, 0.0f);
        Stereo t (40, 0.0f, 0.0f);
        std::fill (t.left.begin() + 20, t.left.end(), 0.5f);   // x 10 = 5
        t.run (c);
        // The expected envelope is worked out by hand. It starts at 1 and falls to 1 % in 20 ms
        // (882 samples), so the 20 silent samples bring it to about 0.90.
        const double release = std::pow (0.01, 1.0 / (20.0 * 44.1));
        // The share of the old envelope kept per sample: 0.5 at attack 0, and 0.5^(1/10), about
        // 0.933, at attack 0.5.
        const double k = std::pow (0.5, 1.0 / (1.0 + (std::pow (10.0, 2.0 * attack) - 1.0)));
        const double env = k * std::pow (release, 20.0) + (1.0 - k) * 5.0;
        // 0.08 is the 0.8 ceiling times the 0.1 of LEVEL 0. Attack 0 gives an envelope of 2.95 and
        // an output near 0.136; attack 0.5 gives 1.175 and near 0.340, as the slower envelope lets
        // more of the step through.
        EXPECT_NEAR (t.left[20], 0.08 * 5.0 / env, 1e-3) << attack;
    }
}

TEST (BeatSlotLimiter, AmenLoopStaysUnderFullScale)
{
    const auto file = testsupport::systemFile ("/usr/share/sonic-pi/samples/loop_amen.flac");
    if (file == juce::File())
        GTEST_SKIP() << "sonic-pi-samples is not installed";
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (fm.createReaderFor (file));
    ASSERT_NE (reader, nullptr);
    const int n = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> b (2, n);
    reader->read (&b, 0, n, 0, true, true);
    auto e = BeatSlotsFx::make (BeatSlotsFx::Limiter);
    e->setSampleRate (reader->sampleRate);
    e->setParam (0, 0.0f);   // THRESHOLD 0: 20 dB into the limiter
    // The effect works in place on 512-sample blocks; the last one is cut to what remains, so
    // nothing past the end of the buffer is touched.
    for (int pos = 0; pos < n; pos += 512)
        e->process (b.getWritePointer (0, pos), b.getWritePointer (1, pos), std::min (512, n - pos), 120.0, pos);
    float top = 0.0f;
    // Counted next to the peak so that a failure shows whether one sample went over or many did.
    // The 0.1 % margin allows for float rounding.
    int overCeiling = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
        {
            const float v = std::abs (b.getSample (c, i));
            top = std::max (top, v);
            if (v > 0.8f * 1.001f) ++overCeiling;
        }
    EXPECT_LE (top, 0.8f * 1.001f);
    EXPECT_EQ (overCeiling, 0);
    // A silent output would satisfy both ceiling checks, so the loop must also still be loud.
    EXPECT_GT (testsupport::rms (b.getReadPointer (0), n), 0.2);
}

TEST (BeatSlotFilter, ResponsesFlushAndDry)
{
    // Returns the settled level of one tone through the wet path. The input's own RMS is about
    // 0.354, so a result above 0.3 means under 1.5 dB of loss, and one below 0.01 means at least
    // 31 dB of cut.
    const auto through = [] (float type, double freq) {
        qel::EffectSynthFilter f;
        f.SetParameterEx (512, type);
        f.SetParameterEx (513, 0.35f);   // about 268 Hz
        f.SetParameterEx (515, 1.0f);
        f.setSampleRate (48000.0f);
        Stereo s (24000);
        sineInto (s.left, freq, 48000.0, 0.5f);
        s.right = s.left;
        s.run (f, 120.0, 48000.0f);
        return rms (s.left, 12000);
    };
    // Type 0 keeps the lows and type 1 the highs; the middle type is checked only for stopping 8
    // kHz.
    EXPECT_GT (through (0.0f, 60.0), 0.3);
    EXPECT_LT (through (0.0f, 8000.0), 0.01);
    EXPECT_LT (through (1.0f, 60.0), 0.05);
    EXPECT_GT (through (1.0f, 8000.0), 0.3);
    EXPECT_LT (through (0.5f, 8000.0), 0.05);

    qel::EffectSynthFilter f;
    f.SetParameterEx (515, 1.0f);
    Stereo s (88200);
    // A recursive filter's tail shrinks without reaching zero by itself, so an exact zero two
    // seconds after an impulse shows that the cut-off is working.
    s.left[0] = s.right[0] = 1.0f;
    s.run (f);
    EXPECT_EQ (s.left.back(), 0.0f);   // the tail is cut to exact zero

    qel::EffectSynthFilter dry;
    dry.SetParameterEx (515, 0.0f);
    // The order matters: MIX is already 0 when this call snaps the pair, so the short 256-sample
    // run needs no time for a glide. Opposite signs on the two sides would expose swapped or
    // summed channels.
    dry.SetParameterEx (513, 0.5f);    // snaps the dry/wet pair
    Stereo d (256, 0.3f, -0.3f);
    d.run (dry);
    EXPECT_NEAR (d.left.back(), 0.3f, 1e-5f);
    EXPECT_EQ (dry.getChunk().getSize(), 20u);
}

TEST (BeatSlotOverdrive, ReducerNeverWrapsAndHoldsResolution)
{
    constexpr float top = 32767.0f / 32768.0f;
    struct C { float in; int mask; float out; };
    // Over-range input is held at the top code instead of wrapping to the other sign, and the
    // negative end mirrors it. With all 15 mask bits set even 0.00002, less than one 16-bit step,
    // goes to full scale, yet 0.000005 passes unchanged. With mask 0 the value is truncated: 0.3 x
    // 32768 = 9830.4 becomes 9830.
    const C cases[] = { { 1.0f, 0, top }, { 1.7f, 0, top }, { -1.0f, 0, -top }, { 0.5f, 0x7FFF, top },
                        { 0.00002f, 0x7FFF, top }, { -0.3f, 0x7FFF, -top }, { 0.000005f, 0x7FFF, 0.000005f },
                        { 0.3f, 0, (float) (int) (0.3f * 32768.0f) / 32768.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (qel::EffectSynthOverdrive::reduce (c.in, c.mask), c.out) << c.in << " " << c.mask;
}

TEST (BeatSlotOverdrive, NewestFilterChangeWinsAFullQueue)
{
    // Sends `changes` filter settings (0.2 up to 0.349 for 150 of them) and then 0.7, all before
    // any audio runs, so the queue has had no block in which to drain.
    const auto render = [] (int changes) {
        qel::EffectSynthOverdrive o;
        o.SetParameterEx (136, 1.0f);   // band-pass on
        for (int k = 0; k < changes; ++k) o.SetParameterEx (137, 0.2f + 0.001f * (float) k);
        o.SetParameterEx (137, 0.7f);
        EXPECT_LE (o.queued(), qel::EffectSynthOverdrive::kQueueCapacity);
        Stereo s (4096);
        sineInto (s.left, 1000.0, 44100.0, 0.2f);
        s.right = s.left;
        s.run (o);
        return s.left;
    };
    const auto once = render (0), many = render (150);
    // Equality from the very first sample means the overtaken settings leave no trace: the filter
    // neither steps through them nor ends on a stale one.
    for (size_t i = 0; i < once.size(); ++i) ASSERT_FLOAT_EQ (many[i], once[i]) << i;
}

TEST (BeatSlotOverdrive, CurvesGainAndChunks)
{
    qel::EffectSynthOverdrive hard;
    hard.SetParameterEx (129, 1.0f);
    Stereo s (4096);
    sineInto (s.left, 300.0, 44100.0, 0.9f);
    s.right = s.left;
    s.run (hard);
    // The hard curve holds a 0.9 sine to 0.5; the small margin is for rounding.
    EXPECT_LE (peak (s.left), 0.5f + 1e-6f);

    const auto withGain = [] (float gain) {
        qel::EffectSynthOverdrive o;
        o.SetParameterEx (130, 0.0f);
        o.SetParameterEx (136, 1.0f);
        o.SetParameterEx (139, gain);
        Stereo t (8192);
        sineInto (t.left, 500.0, 44100.0, 0.1f);
        t.right = t.left;
        t.run (o);
        return rms (t.left, 4096);
    };
    // Going from 0.5 to 1.0 must multiply the level by exactly 10. The tight tolerance holds only
    // while the gain acts linearly on the signal.
    EXPECT_NEAR (withGain (1.0f) / withGain (0.5f), 10.0, 0.01);   // GAIN +20 dB on the band-pass

    qel::EffectSynthOverdrive o;
    // Set to a value the chunk does not contain, so that the short chunk can be seen to leave it
    // alone.
    o.SetParameterEx (140, 0.9f);
    auto chunk = floats (15, 0.25f);
    // The buffer holds 60 bytes throughout and only the stated size varies. Two sizes are
    // accepted, 52 (13 floats) and 60 (15 floats); getChunk() writes the longer one.
    EXPECT_EQ (o.setChunk (chunk.data(), 44), 0);
    EXPECT_EQ (o.setChunk (chunk.data(), 50), 0);
    EXPECT_EQ (o.setChunk (chunk.data(), 52), 1);
    EXPECT_FLOAT_EQ (o.getParameter (139), 0.25f);
    EXPECT_FLOAT_EQ (o.getParameter (140), 0.9f);   // a 52-byte chunk leaves the sweep alone
    EXPECT_EQ (o.setChunk (chunk.data(), 60), 1);
    EXPECT_FLOAT_EQ (o.getParameter (140), 0.25f);
    const auto back = o.getChunk();
    ASSERT_EQ (back.getSize(), 60u);
    for (int i : { 0, 9, 11, 12, 14 }) EXPECT_FLOAT_EQ (qel::chunkFloat (back.getData(), i), 0.25f) << i;
    // Slot 8 was sent 0.25 like the others, but a switch is stored as 0 or 1, so it reads back as
    // 0.
    EXPECT_FLOAT_EQ (qel::chunkFloat (back.getData(), 8), 0.0f);   // FILTER is stored as a switch
}

TEST (BeatSlotRetroColor, SeededRenderIsRepeatableAndStagesAct)
{
    const auto render = [] (const std::vector<std::pair<int, float>>& settings, int n = 22050) {
        qel::EffectSynthRetroColor r;
        for (auto [number, v] : settings) r.SetParameterEx (number, v);
        Stereo s (n);
        sineInto (s.left, 220.0, 44100.0, 0.3f);
        // The right side is half the left, so the channels differ going in. The WIDTH check below
        // relies on this: equal outputs can't come from equal inputs.
        for (size_t i = 0; i < s.right.size(); ++i) s.right[i] = 0.5f * s.left[i];
        s.run (r);
        return s;
    };
    // Reduces a render to one number. Each sample is rounded to steps of 0.00001, which hides most
    // smaller float differences, though a value near a rounding edge can still flip. Xor followed
    // by multiply makes the order count, so swapped channels also change the result.
    const auto hash = [] (const Stereo& s) {
        uint64_t h = 1469598103934665603ull;
        for (const auto* ch : { &s.left, &s.right })
            for (float v : *ch)
            {
                // Going through a signed integer keeps negative samples well defined; converting a
                // negative double straight to an unsigned type is not.
                h ^= (uint64_t) (int64_t) std::llround ((double) v * 1.0e5);
                h *= 1099511628211ull;
            }
        return h;
    };
    const auto a = render ({ { 179, 0.8f }, { 180, 0.3f }, { 183, 0.2f }, { 184, 1.0f }, { 185, 0.8f }, { 187, 0.8f } });
    const auto b = render ({ { 179, 0.8f }, { 180, 0.3f }, { 183, 0.2f }, { 184, 1.0f }, { 185, 0.8f }, { 187, 0.8f } });
    EXPECT_EQ (hash (a), hash (b));
    // The line above shows that two instances agree; this one pins the sound itself. Any change to
    // the processing that reaches the fifth decimal will alter it, and the message prints the new
    // value in hex.
    EXPECT_EQ (hash (a), 0x3f321cdc4de5d813ull) << std::hex << hash (a);

    // NOISE 0 and silence: nothing at all.
    qel::EffectSynthRetroColor quiet;
    quiet.SetParameterEx (179, 0.0f);
    Stereo z (8192);
    z.run (quiet);
    EXPECT_EQ (peak (z.left), 0.0f);
    // WIDTH 0 gives a mono output.
    const auto mono = render ({ { 189, 0.0f } });
    for (size_t i = 0; i < mono.left.size(); ++i) ASSERT_FLOAT_EQ (mono.left[i], mono.right[i]);

    // A 56-byte chunk has no RATE: it reads 0.5, FOLLOW 0.
    qel::EffectSynthRetroColor c;
    const auto chunk = floats (14, 0.9f);
    EXPECT_EQ (c.setChunk (chunk.data(), 52), 0);
    // 14 floats are accepted although getChunk() writes 16 (64 bytes); the values the shorter form
    // lacks take the fixed ones checked here. 52 bytes is refused.
    EXPECT_EQ (c.setChunk (chunk.data(), 56), 1);
    EXPECT_FLOAT_EQ (c.getParameter (178), 0.5f);
    EXPECT_FLOAT_EQ (c.getParameter (191), 0.0f);
    // Sent as 0.9 and read as 1: this parameter is a switch.
    EXPECT_FLOAT_EQ (c.getParameter (184), 1.0f);
    EXPECT_EQ (c.getChunk().getSize(), 64u);
}

TEST (BeatSlotEq, FlatFadeBoostAndResponse)
{
    auto e = BeatSlotsFx::make (BeatSlotsFx::Eq);
    e->setSampleRate (48000.0);
    for (int i = 0; i < 9; ++i) e->setParam (i, BeatSlotsFx::kEqParams[i].defaultValue);
    // The valid indices are 0 to 8.
    e->setParam (9, 1.0f);   // no such parameter: nothing changes
    Stereo s (4800);
    sineInto (s.left, 1000.0, 48000.0, 0.5f);
    s.right = s.left;
    auto in = s;
    s.run (*e);
    // The first 2000 samples are left out because the equalizer fades in after it is set up.
    for (int i = 2000; i < 4800; ++i) ASSERT_NEAR (s.left[(size_t) i], in.left[(size_t) i], 1e-4f) << i;

    e->setParam (2, 1.0f);   // low gain +20 dB
    Stereo low (48000);
    sineInto (low.left, 25.0, 48000.0, 0.01f);
    low.right = low.left;
    low.run (*e);
    // The level is taken over the second half second. 25 Hz lies well inside the low band, so
    // nearly the whole +20 dB shows; the 0.01 input keeps the boosted tone near 0.1.
    EXPECT_NEAR (20.0 * std::log10 (rms (low.left, 24000) / (0.01 / std::sqrt (2.0))), 19.0, 1.5);

    float values[9];
    for (int i = 0; i < 9; ++i) values[i] = BeatSlotsFx::kEqParams[i].defaultValue;
    const float freqs[3] = { 20.0f, 1000.0f, 16000.0f };
    float db[3];
    // The curve is computed from the parameter values alone, in setParam order, without an effect
    // instance. Default gains must give 0 dB in all three bands.
    BeatSlotsFx::eqResponse (values, 48000.0, freqs, db, 3);
    for (float d : db) EXPECT_NEAR (d, 0.0f, 1e-3f);
    values[2] = 1.0f;
    values[5] = 0.0f;
    values[4] = 1.0f;   // a narrow mid cut
    const float f2[3] = { 20.0f, 500.0f, 2000.0f };
    BeatSlotsFx::eqResponse (values, 48000.0, f2, db, 3);
    EXPECT_NEAR (db[0], 20.0f, 1.0f);
    // The cut is full at 500 Hz and nearly gone two octaves up at 2 kHz, which is what the narrow
    // width has to achieve.
    EXPECT_NEAR (db[1], -20.0f, 0.5f);
    EXPECT_GT (db[2], -1.0f);

    // The engage fade: after InitEQ a boosted band comes in over a few hundred samples.
    qel::EffectSynthEqualizer fade;
    fade.bandGain[0] = 1.0f;   // +20 dB below 100 Hz: a DC input comes out ten times louder
    // bandGain is written directly here, so the coefficients are brought up to date by hand before
    // audio runs.
    fade.UpdateValues();
    Stereo dc (4000, 0.1f, 0.1f);
    dc.run (fade);
    // The first sample is still close to the plain 0.1 input; by sample 1000 it is above 0.9 on
    // its way to 0.1 x 10 = 1. A jump straight to the boosted level would click.
    EXPECT_LT (dc.left[0], 0.12f);
    EXPECT_GT (dc.left[1000], 0.9f);
    EXPECT_NEAR (dc.left.back(), 1.0f, 0.01f);

    qel::EffectSynthEqualizer q;
    q.bandGain[1] = 0.5f;
    const auto chunk = q.getChunk();
    // Nine floats; a chunk one float short is refused.
    ASSERT_EQ (chunk.getSize(), 36u);
    qel::EffectSynthEqualizer r;
    EXPECT_EQ (r.setChunk (chunk.getData(), 32), 0);
    EXPECT_EQ (r.setChunk (chunk.getData(), 36), 1);
    EXPECT_FLOAT_EQ (r.bandGain[1], 0.5f);
}

TEST (BeatSlotSubBass, ModesListenOutputAndSilence)
{
    // Applies the settings in order to a new effect and runs one second in blocks of 480 (10 ms).
    // A frequency of 0 leaves the input silent, and `stereo` false passes a null right channel.
    const auto run = [] (std::initializer_list<std::pair<int, float>> settings, float freq, bool stereo = true) {
        BeatSlotsFx::SubBassFx s;
        s.setSampleRate (48000.0);
        for (auto [i, v] : settings) s.setParam (i, v);
        Stereo b (48000);
        if (freq > 0.0f) sineInto (b.left, freq, 48000.0, 0.5f);
        b.right = b.left;
        for (int pos = 0; pos < b.size(); pos += 480)
            s.process (b.left.data() + pos, stereo ? b.right.data() + pos : nullptr, 480, 120.0, 0.0);
        return b;
    };
    // Deep: the generated signal is one octave below the input.
    const auto deep = run ({ { 0, 0.6666667f }, { 2, 0.75f }, { 5, 1.0f } }, 100.0f);
    // 100 Hz in must peak at 50 Hz; the first 8192 samples are skipped so that the start does not
    // blur the spectrum.
    EXPECT_NEAR (testsupport::peakFrequency (deep.left.data() + 8192, 32768, 48000.0), 50.0, 3.0);
    // Deep on silence is exactly silent.
    const auto silent = run ({ { 0, 0.6666667f } }, 0.0f);
    EXPECT_EQ (peak (silent.left), 0.0f);
    // LISTEN with MIX 1: AMOUNT changes nothing.
    const auto a1 = run ({ { 0, 0.0f }, { 5, 1.0f }, { 1, 0.1f } }, 60.0f);
    const auto a2 = run ({ { 0, 0.0f }, { 5, 1.0f }, { 1, 0.9f } }, 60.0f);
    for (size_t i = 0; i < a1.left.size(); i += 7) ASSERT_FLOAT_EQ (a1.left[i], a2.left[i]);
    // OUTPUT scales the dry signal too.
    const auto loud = run ({ { 1, 0.0f }, { 4, 1.0f } }, 1000.0f);
    // Full OUTPUT is +12 dB, a factor of 3.98. With AMOUNT 0 the 1 kHz tone is the dry signal, so
    // the whole rise comes from OUTPUT.
    EXPECT_NEAR (rms (loud.left, 4800) / (0.5 / std::sqrt (2.0)), std::pow (10.0, 12.0 / 20.0), 0.01);
    // A mono call writes only the left channel.
    const auto mono = run ({}, 60.0f, false);
    // Both sides began as the same sine, and the right was never handed to the effect, so a
    // difference shows that the left was processed.
    EXPECT_NE (mono.left[1000], mono.right[1000]);

    // Phased: CHARACTER chooses 2..8 all-pass sections.
    for (auto [character, count] : { std::pair { 0.0f, 2 }, std::pair { 0.5f, 5 }, std::pair { 1.0f, 8 } })
    {
        BeatSlotsFx::SubBassFx s;
        s.setParam (0, 1.0f);
        s.setParam (3, character);
        s.setParam (7, 0.0f);
        // Index -1 names no parameter; the section count below must still follow CHARACTER.
        s.setParam (-1, 0.0f);
        float l[16] {}, r[16] {};
        // The count is read after one short block, so the new settings have to be in force by
        // then.
        s.process (l, r, 16, 120.0, 0.0);
        EXPECT_EQ (s.allpassSections(), count);
    }
}
