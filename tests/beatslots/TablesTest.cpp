// The beat-slot tables and shared laws: kinds, parameter lists, knob routing, what picking a type
// does to a slot, the family's mix/level/cut/tempo laws, and the display texts.
#include "BeatSlotTestRig.h"
#include "effects/FxSlotParams.h"
#include "effects/beatslots/qel/EffectSynthFilter.h"
#include <gtest/gtest.h>

using namespace BeatSlotsFx;

TEST (BeatSlotTables, InfoRowsKindsAndCounts)
{
    // Kinds outside 1 to 14 get an empty row whose name is "" and not null, so a caller can print
    // it without a check. Here -1 stands for no mix parameter.
    for (int bad : { 0, -1, 15, 99 })
    {
        EXPECT_STREQ (info (bad).name, "") << bad;
        EXPECT_EQ (info (bad).paramCount, 0);
        EXPECT_EQ (info (bad).mixParam, -1);
        EXPECT_EQ (info (bad).params, nullptr);
    }
    // The types 23 to 36 map to the kinds 1 to 14 in order, so kind = type - 22; 22 and 37 are the
    // first numbers outside on either side.
    EXPECT_EQ (kindOfType (22), None);
    EXPECT_EQ (kindOfType (37), None);
    EXPECT_EQ (kindOfType (23), Delay);
    EXPECT_EQ (kindOfType (36), SubBass);

    // `mix` and `knobs` hold parameter indices, with -1 for none. The BS Delay row says that its
    // mix is parameter 8 and that its second knob drives parameter 3.
    struct Row { int kind; const char* name; int count, mix; int knobs[4]; };
    const Row rows[] = { { 1, "BS Delay", 12, 8, { 0, 3, 6, 7 } }, { 2, "BS Reverb", 8, 5, { 1, 2, 0, 3 } },
                         { 5, "BS Compressor", 7, -1, { 0, 6, 2, 3 } }, { 9, "BS Limiter", 6, -1, { 0, 3, 2, 4 } },
                         { 10, "BS Overdrive", 15, 6, { 0, 1, 7, -1 } }, { 11, "BS RetroColor", 16, 5, { 0, 1, 3, 4 } },
                         { 12, "BS EQ", 9, -1, { 2, 5, 3, 8 } }, { 13, "BS Shaper", 3, 1, { 0, 2, -1, -1 } },
                         { 14, "Sub Bass", 7, 6, { 1, 2, 3, 0 } } };
    for (const auto& r : rows)
    {
        const auto& in = info (r.kind);
        EXPECT_STREQ (in.name, r.name);
        EXPECT_EQ (in.paramCount, r.count) << r.name;
        EXPECT_EQ (in.mixParam, r.mix) << r.name;
        for (int k = 0; k < 4; ++k) EXPECT_EQ (in.knobParams[k], r.knobs[k]) << r.name << " knob " << k;
    }
    // Every default is inside 0..1 and every stepped default sits on a position or between two.
    for (int k = 1; k <= 14; ++k)
        for (int j = 0; j < info (k).paramCount; ++j)
        {
            const auto& p = info (k).params[j];
            EXPECT_GE (p.defaultValue, 0.0f);
            EXPECT_LE (p.defaultValue, 1.0f);
            EXPECT_NE (p.steps, 1) << info (k).name << " " << p.name;
        }
    EXPECT_STREQ (kRetroColorParams[15].name, "FOLLOW");
    EXPECT_EQ (kAutoPanParams[0].steps, 7);
    EXPECT_FLOAT_EQ (kAutoPanParams[0].defaultValue, 0.571f);
}

TEST (BeatSlotTables, KnobParamFollowsDelaySync)
{
    // The function looks at the current values because the Delay's first knob depends on its SYNC
    // value, which counts as on from 0.5 upwards.
    float v[16] {};
    v[2] = 0.5f;   // SYNC on: the TIME knob drives STEP
    EXPECT_EQ (knobParam (Delay, 0, v), 1);
    v[2] = 0.49f;
    EXPECT_EQ (knobParam (Delay, 0, v), 0);
    EXPECT_EQ (knobParam (Delay, 1, v), 3);
    EXPECT_EQ (knobParam (Overdrive, 3, v), -1);
    EXPECT_EQ (knobParam (Shaper, 2, v), -1);
    EXPECT_EQ (knobParam (Reverb, 0, v), 1);   // only the Delay reroutes a knob on parameter 0
    // A slot has four knobs, so index 4 is already outside and gives -1, as does an unknown kind.
    EXPECT_EQ (knobParam (Delay, 4, v), -1);
    EXPECT_EQ (knobParam (0, 0, v), -1);
}

TEST (BeatSlotTables, ApplyDefaultsFillsTheKindAndEmptiesTheState)
{
    FxSlotParams slot;
    // The slot starts with values, state bytes and a generation that no default would leave
    // behind, so anything applyDefaults skips shows up.
    for (auto& b : slot.bs) b = 0.9f;
    slot.bsState.append ("abc", 3);
    slot.bsStateGeneration = 4;
    slot.type = 33;   // Slots Retro: all sixteen entries
    applyDefaults (slot);
    for (int j = 0; j < 16; ++j) EXPECT_FLOAT_EQ (slot.bs[(size_t) j].load(), kRetroColorParams[j].defaultValue) << j;
    EXPECT_FLOAT_EQ (slot.mix.load(), 1.0f);
    EXPECT_EQ (slot.bsState.getSize(), 0u);
    EXPECT_EQ (slot.bsStateGeneration.load(), 5);

    slot.type = 23;   // Delay: mix from DRY/WET; entries past the list are 0
    applyDefaults (slot);
    EXPECT_FLOAT_EQ (slot.mix.load(), 0.5f);
    EXPECT_FLOAT_EQ (slot.bs[2].load(), 1.0f);
    // The Delay has twelve parameters, so entry 12 is the first one past its list. The Retro
    // defaults were written there just before and must not linger.
    EXPECT_FLOAT_EQ (slot.bs[12].load(), 0.0f);
    slot.type = 27;   // Compressor has no mix parameter: full mix
    applyDefaults (slot);
    EXPECT_FLOAT_EQ (slot.mix.load(), 1.0f);
    slot.type = 2;    // not a beat-slot type: nothing changes
    slot.mix = 0.3f;
    applyDefaults (slot);
    EXPECT_FLOAT_EQ (slot.mix.load(), 0.3f);
    // Three of the four calls had a beat-slot type, and each raised the generation by one: 4
    // became 5, 6 and 7. The call with type 2 did not count.
    EXPECT_EQ (slot.bsStateGeneration.load(), 7);
}

TEST (BeatSlotLaws, MixLevelCutTempoSwitchAndShape)
{
    struct M { float m, dry, wet; };
    // Both parts are full at 0.5, and beyond it one of them fades. The fade is not a straight
    // line: at 0.75 that would leave 0.5 of the dry part, but 0.25 is expected, the square of it.
    for (const auto& c : { M { 0.5f, 1, 1 }, M { 0, 1, 0 }, M { 1, 0, 1 }, M { 0.75f, 0.25f, 1 }, M { 0.25f, 1, 0.25f } })
    {
        const auto p = qel::splitMix (c.m);
        EXPECT_NEAR (p.dry, c.dry, 1e-6f) << c.m;
        EXPECT_NEAR (p.wet, c.wet, 1e-6f) << c.m;
    }
    EXPECT_NEAR (qel::levelGain (0.5f), 1.0f, 1e-6f);
    // 15.05 dB is a gain of about 5.66, so the top of the range is far above unity, which sits at
    // 0.5.
    EXPECT_NEAR (20.0 * std::log10 (qel::levelGain (1.0f)), 15.05, 0.01);
    // The value equals exp(-2 pi x 10 / 44100), the coefficient of a one-pole filter at 10 Hz.
    EXPECT_NEAR (qel::cutCoefficient (0.0f, 44100.0f), 0.998576f, 1e-6f);
    // One beat at 120 BPM lasts 44100 x 60 / 120 = 22,050 samples.
    EXPECT_EQ (qel::tempoPeriod (44100.0, 120.0, 1.0), 22050);
    EXPECT_EQ (qel::tempoPeriod (44100.0, 0.0, 1.0), 2646000);   // a tempo of 0 counts as 1 BPM
    // The plain result would be 44100 x 60 / 999 x 0.0001, or about 0.26 samples; the period is
    // held at a minimum of 8.
    EXPECT_EQ (qel::tempoPeriod (44100.0, 999.0, 0.0001), 8);
    // These switches turn on at 0.8, not at the 0.5 that knobParam uses for the Delay's SYNC.
    EXPECT_EQ (qel::switchValue (0.79f), 0.0f);
    EXPECT_EQ (qel::switchValue (0.8f), 1.0f);
    // The arguments are phase and shape. Shape 0 peaks a quarter into the cycle like a sine, shape
    // 0.5 starts at its peak and reaches -1 halfway, and shape 1 is a square that flips at exactly
    // 0.5.
    EXPECT_NEAR (qel::lfoShape (0.25f, 0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (qel::lfoShape (0.0f, 0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR (qel::lfoShape (0.5f, 0.5f), -1.0f, 1e-6f);
    EXPECT_EQ (qel::lfoShape (0.49f, 1.0f), 1.0f);
    EXPECT_EQ (qel::lfoShape (0.5f, 1.0f), -1.0f);
}

TEST (BeatSlotDisplay, TextsOfEveryKind)
{
    struct T { int kind, param; float value; const char* text; };
    // The EQ frequencies follow 20 Hz x 800^value: 0.2407676 gives 20 x 5 = 100 Hz and 0.4815352
    // gives 20 x 25 = 500 Hz. From the kilohertz range on the unit changes, as 0.6889311 shows.
    const T cases[] = {
        { Eq, 0, 0.2407676f, "100 Hz" }, { Eq, 6, 0.6889311f, "2.00 kHz" }, { Eq, 3, 0.4815352f, "500 Hz" },
        { Eq, 1, 0.0f, "Q 0.20" }, { Eq, 4, 1.0f, "Q 5.00" }, { Eq, 7, 1.0f, "Q 1.40" }, { Eq, 5, 1.0f, "20.0 dB" },
        { Delay, 0, 0.0f, "0.050\"" }, { Delay, 1, 0.0f, "1" }, { Delay, 8, 0.5f, "0.00" }, { Delay, 11, 0.5f, "0.0dB" },
        { Delay, 4, 1.0f, "on" }, { Delay, 6, 0.0f, "10Hz" },
        { Reverb, 0, 1.0f, "150ms" }, { Reverb, 7, 0.0f, "off" },
        { AutoPan, 0, 0.57f, "1/8" }, { AutoPan, 0, 1.0f, "1/16T" }, { AutoPan, 1, 0.5f, "Triangle" },
        { Chorus, 0, 1.0f, "300.00ms" }, { Flanger, 0, 1.0f, "20.00ms" }, { Chorus, 1, 0.0f, "0.05Hz" },
        { Compressor, 6, 0.99f, "oo:1" }, { Compressor, 6, 0.0f, "1.0:1" }, { Compressor, 0, 0.44356665f, "-33.4dB" },
        { Compressor, 3, 0.0f, "0.02s" },
        { Limiter, 0, 0.0f, "-20.0dB" }, { Limiter, 3, 0.0f, "20.0ms" }, { Limiter, 4, 0.5f, "0.0dB" },
        { HalfTime, 0, 0.0f, "2x" }, { HalfTime, 0, 1.0f, "4x" }, { HalfTime, 1, 0.25f, "1/2 bar" }, { HalfTime, 3, 0.5f, "Low" },
        { Overdrive, 0, 0.5f, "50%" }, { Overdrive, 1, 0.5f, "Harmonic" }, { Overdrive, 4, 0.0f, "16" },
        { Overdrive, 11, 0.5f, "0.00dB" }, { Overdrive, 12, 0.33333334f, "1/1" }, { Overdrive, 14, 0.5f, "50%" },
        { RetroColor, 7, 0.0f, "off" }, { RetroColor, 9, 1.0f, "off" }, { RetroColor, 12, 1.0f, "Peak" },
        { RetroColor, 8, 1.0f, "24dB" }, { RetroColor, 13, 0.5f, "1.00" },
        { SubBass, 0, 0.9f, "Phased" }, { SubBass, 0, 0.6666667f, "Deep" }, { SubBass, 2, 0.0f, "30 Hz" },
        { SubBass, 2, 1.0f, "200 Hz" }, { SubBass, 4, 0.0f, "-12.0 dB" }, { SubBass, 4, 0.5f, "+0.0 dB" },
        { SubBass, 5, 0.5f, "On" }, { SubBass, 1, 0.5f, "50 %" },
        // Kinds without a text for a value show the value in percent.
        { Filter, 3, 0.5f, "50 %" }, { Shaper, 0, 0.25f, "25 %" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (display (c.kind, c.param, c.value), juce::String (c.text)) << info (c.kind).name << " " << c.param;
    // Unknown kinds give an empty text and not the percent fallback.
    EXPECT_EQ (display (0, 0, 0.5f), juce::String());
    EXPECT_EQ (display (15, 0, 0.5f), juce::String());
}

TEST (BeatSlotDisplay, FilterTextsTellWhatItDoes)
{
    // TYPE shows the response it selects: (int)(2 x TYPE).
    EXPECT_EQ (display (Filter, 0, 0.4f), "Low Pass");
    // 2 x 0.49 = 0.98 is cut to 0, still the low pass; 0.5 gives exactly 1 and 1.0 gives 2.
    EXPECT_EQ (display (Filter, 0, 0.49f), "Low Pass");
    EXPECT_EQ (display (Filter, 0, 0.5f), "Band Pass");
    EXPECT_EQ (display (Filter, 0, 1.0f), "High Pass");
    // FREQ shows the frequency it tunes: 48 kHz when the rate is unknown, else the chain's.
    const double w = qel::EffectSynthFilter::angleFor (0.5f);
    // The angle is in radians per sample, so the frequency scales with the rate: 0.1925 x 48000 /
    // (2 pi) is about 1,471 Hz, and at 44.1 kHz it is about 1,351 Hz.
    EXPECT_NEAR (w, 0.1925, 0.0005);
    // getIntValue() reads the leading digits of the text, so this check relies on the frequency
    // being shown in plain Hz at this value.
    const auto at48 = display (Filter, 1, 0.5f).getIntValue();
    EXPECT_NEAR (at48, w * 48000.0 / (2.0 * juce::MathConstants<double>::pi), 1.0);
    const auto at441 = display (Filter, 1, 0.5f, 44100.0).getIntValue();
    EXPECT_NEAR (at441, 1351, 2);
    EXPECT_TRUE (display (Filter, 1, 0.0f, 44100.0).startsWith ("33"));
}

TEST (BeatSlotFactory, MakesEveryBuiltKind)
{
    EXPECT_EQ (make (0), nullptr);
    EXPECT_EQ (make (15), nullptr);
    // One loop takes each kind through building, its state and a first block.
    for (int k = 1; k <= 14; ++k)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto e = make (k);
        const auto ms = juce::Time::getMillisecondCounterHiRes() - start;
        ASSERT_NE (e, nullptr) << k;
        EXPECT_EQ ((int) e->kind(), k);
        EXPECT_EQ (e->hasState(), k == Shaper);
        // Only the Shaper carries a state, and its size is that of a full current record even
        // before anything is edited.
        EXPECT_EQ (e->getState().getSize(), k == Shaper ? 59360u : 0u);
        // The build time is only recorded in the test report. It is not checked, so a slow machine
        // cannot fail the test.
        RecordProperty (std::string ("make_ms_") + std::to_string (k), (int) ms);
        // A mono block is processed in place in the left channel alone.
        std::vector<float> mono (256, 0.25f);
        e->setSampleRate (48000.0);
        // A null right pointer marks the block as mono. The sample rate has to be set first, as
        // the effect is processing for the first time.
        e->process (mono.data(), nullptr, 256, 120.0, 0.0);
        // isfinite() rejects NaN as well as infinity, either of which would point to a state that
        // was not initialised for this first block.
        for (float v : mono) ASSERT_TRUE (std::isfinite (v)) << k;
    }
}
