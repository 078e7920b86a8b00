// The top bar's master level meter and CPU meter: the bar and hold motion tick by tick, the colour
// bands as painted, the load's colours and text, and the click through a real window's peer.
#include "support/GuiTestSupport.h"
#include "instrument/LiveReadings.h"
#include "instrument/OwnedProcessor.h"
#include "core/mixing/OutputSafety.h"
#include "ui/mixer/CpuLoadMeter.h"
#include "ui/mixer/MasterVuMeter.h"
#include "ui/style/Palette.h"
#include <gtest/gtest.h>

namespace
{
struct MasterMetersTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
    void peaks (float l, float r)
    {
        readings.masterPeakL.store (l);
        readings.masterPeakR.store (r);
    }
    OwnedProcessor owned;
    LiveReadings readings { *owned };
};

constexpr float dbOf (float linear) { return linear; }

TEST_F (MasterMetersTest, AFullScaleBlockThenSilenceEmptiesTheBarAndHoldsTheMarkFiftyTicks)
{
    MasterVuMeter meter (readings);
    peaks (1.0f, 1.0f);
    meter.tick();
    EXPECT_FLOAT_EQ (meter.left().level, 0.0f);
    peaks (0.0f, 0.0f);   // a cleared block
    int emptyAt = -1;
    for (int k = 1; k <= 49; ++k)
    {
        meter.tick();
        EXPECT_NEAR (std::pow (10.0f, meter.left().level / 20.0f), std::pow (0.87f, (float) k), 1.0e-4f) << "tick " << k;
        EXPECT_FLOAT_EQ (meter.left().hold, 0.0f) << "tick " << k;
        if (emptyAt < 0 && MasterVuMeter::norm (meter.left().level) <= 0.0f)
            emptyAt = k;
    }
    meter.tick();   // tick 50: the bar is below -60 dB, the hold starts to fall
    EXPECT_EQ (MasterVuMeter::norm (meter.left().level), 0.0f);
    EXPECT_LE (emptyAt < 0 ? 50 : emptyAt, 50);
    for (int k = 1; k <= 3; ++k)
    {
        EXPECT_NEAR (std::pow (10.0f, meter.left().hold / 20.0f), std::pow (0.96f, (float) k), 1.0e-4f) << "fall " << k;
        meter.tick();
    }
}

TEST_F (MasterMetersTest, AnEqualPeakRestartsTheHoldAndALowerOneLeavesIt)
{
    MasterVuMeter meter (readings);
    peaks (0.5f, 0.5f);
    meter.tick();
    peaks (0.0f, 0.0f);
    for (int k = 0; k < 40; ++k)
        meter.tick();
    peaks (0.25f, 0.25f);   // above the fallen bar, below the hold
    meter.tick();
    EXPECT_NEAR (meter.left().level, MeterBallistics::toDb (0.25f), 1.0e-4f);
    EXPECT_NEAR (meter.left().hold, MeterBallistics::toDb (0.5f), 1.0e-4f);
    peaks (0.5f, 0.5f);     // equal to the hold: 50 more ticks at that value
    meter.tick();
    peaks (0.0f, 0.0f);
    for (int k = 1; k < 50; ++k)
    {
        meter.tick();
        ASSERT_NEAR (meter.left().hold, MeterBallistics::toDb (0.5f), 1.0e-4f) << "tick " << k;
    }
    meter.tick();
    EXPECT_LT (meter.left().hold, MeterBallistics::toDb (0.5f) - 0.3f);
}

TEST_F (MasterMetersTest, AMonoOutputGivesEqualBars)
{
    // For a mono output the road stores the left peak as the right one (tested with the road).
    MasterVuMeter meter (readings);
    juce::Random random (58);
    for (int b = 0; b < 120; ++b)
    {
        const float p = b % 7 == 0 ? 0.0f : random.nextFloat();
        peaks (p, p);
        meter.tick();
        ASSERT_EQ (meter.left().level, meter.right().level) << "tick " << b;
        ASSERT_EQ (meter.left().hold, meter.right().hold) << "tick " << b;
    }
}

TEST_F (MasterMetersTest, FullScaleFillsTheTrackGreenYellowRedWithTheHoldMarkOnlyPastTwoPixels)
{
    MasterVuMeter meter (readings);
    meter.setSize (120, 32);   // track 100 px from x = 12, bars 14 px high, then the safety lamp
    peaks (1.0f, 0.0f);
    meter.tick();
    const auto image = guitest::paint (meter);
    const int y = 7;
    EXPECT_TRUE (guitest::near (image.getPixelAt (12 + 40, y), juce::Colour (0xff33cc77), 8));
    EXPECT_TRUE (guitest::near (image.getPixelAt (12 + 79, y), juce::Colour (0xff33cc77), 8));
    EXPECT_TRUE (guitest::near (image.getPixelAt (12 + 85, y), juce::Colour (0xffddcc00), 8));
    EXPECT_TRUE (guitest::near (image.getPixelAt (12 + 97, y), juce::Colour (0xffdd3322), 8))
        << guitest::hex (image.getPixelAt (12 + 97, y));
    // The right bar: silent, no fill and no hold mark (its hold sits at the floor).
    for (int x = 13; x < 110; x += 4)
        ASSERT_TRUE (guitest::near (image.getPixelAt (x, 16 + 7), SynthUI::TRACK, 8)) << x;
    EXPECT_EQ ((double) meter.getProperties()["peakL"], 0.0);
}

TEST_F (MasterMetersTest, TheSafetyLampLightsWhenTheOutputStageActsAndGoesOutAfterItsHold)
{
    OutputSafety::blocksBent.store (2);
    MasterVuMeter meter (readings);
    meter.setSize (120, 32);
    const juce::Point<int> lamp { 12 + 100 + MasterVuMeter::lampGap + 1, 16 };
    const auto lampColour = [&] { return guitest::paint (meter).getPixelAt (lamp.x, lamp.y); };
    peaks (0.5f, 0.5f);

    // A stage that acted before the meter was made does not light it.
    meter.tick();
    EXPECT_FALSE (meter.safetyLit());
    EXPECT_TRUE (guitest::near (lampColour(), SynthUI::TRACK, 8)) << guitest::hex (lampColour());

    OutputSafety::blocksBent.fetch_add (1);
    EXPECT_TRUE (meter.tick());   // only the lamp changed: still a repaint
    EXPECT_TRUE (meter.safetyLit());
    EXPECT_TRUE ((bool) meter.getProperties()["safety"]);
    EXPECT_TRUE (guitest::near (lampColour(), juce::Colour (0xffff4433), 8)) << guitest::hex (lampColour());

    // Acting again restarts the hold; then it stays lit for the hold and goes dark.
    for (int k = 0; k < 10; ++k)
        meter.tick();
    OutputSafety::blocksBent.fetch_add (3);
    meter.tick();
    for (int k = 1; k < MasterVuMeter::safetyHoldTicks; ++k)
    {
        meter.tick();
        ASSERT_TRUE (meter.safetyLit()) << "tick " << k;
    }
    meter.tick();
    EXPECT_FALSE (meter.safetyLit());
    EXPECT_FALSE ((bool) meter.getProperties()["safety"]);
    EXPECT_TRUE (guitest::near (lampColour(), SynthUI::TRACK, 8)) << guitest::hex (lampColour());
}

TEST_F (MasterMetersTest, OnScreenItRepaintsOnlyWhenWhatItShowsChanges)
{
    // The meter keeps what its last paint drew.
    struct Witness : MasterVuMeter
    {
        using MasterVuMeter::MasterVuMeter;
        void paint (juce::Graphics& g) override
        {
            drawn = true;
            drawnLevel = left().level;
            MasterVuMeter::paint (g);
        }
        bool drawn = false;
        float drawnLevel = 0.0f;
    };
    Witness meter (readings);
    meter.setSize (104, 16);
    guitest::TestWindow window (meter, 104, 16);
    peaks (0.0f, 0.0f);
    // Settled on silence: a tick finds nothing new, and the paint it may have asked for is done.
    ASSERT_TRUE (guitest::waitFor ("the meter settled on silence", [&] { return ! meter.tick(); }));
    meter.drawn = false;
    meter.repaint();
    ASSERT_TRUE (guitest::waitFor ("the settled meter drawn", [&] { return meter.drawn; }));
    const float settled = meter.drawnLevel;
    meter.drawn = false;
    guitest::runFor (300);   // about nine ticks of silence
    // The X server may send an exposure of its own; whatever is drawn still shows the settled level.
    EXPECT_TRUE (! meter.drawn || meter.drawnLevel == settled) << "nothing shown changed: " << meter.drawnLevel << " against " << settled;
    peaks (0.5f, 0.5f);
    EXPECT_TRUE (guitest::waitFor ("a paint showing the new peak", [&] { return meter.drawn && meter.drawnLevel > -12.0f; }));
    window.setVisible (false);   // hidden: the timer stops
    guitest::runFor (100);
    peaks (0.0f, 0.0f);
    const auto shown = meter.left().level;
    guitest::runFor (300);
    EXPECT_EQ (meter.left().level, shown);
}

TEST (CpuLoadMeterLook, BandsTextAndClamping)
{
    struct Case { float load; juce::Colour colour; const char* text; };
    const Case cases[] = {
        { 0.0f, juce::Colour (0xff4ade80), "0.0 %" },
        { 0.6f, juce::Colour (0xff4ade80), "60.0 %" },
        { 0.6001f, SynthUI::ACCENT, "60.0 %" },
        { 0.85f, SynthUI::ACCENT, "85.0 %" },
        { 0.8501f, juce::Colour (0xffe5484d), "85.0 %" },
        { 0.375f, juce::Colour (0xff4ade80), "37.5 %" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (CpuLoadMeter::colourFor (c.load), c.colour) << c.load;
        EXPECT_EQ (CpuLoadMeter::textFor (c.load), c.text) << c.load;
    }
    EXPECT_EQ (CpuLoadMeter::textFor (1.7f), "100.0 %");
}

TEST_F (MasterMetersTest, TheCpuMeterReadsTheLoadAndAReleaseOutsideCallsNothing)
{
    CpuLoadMeter meter (readings);
    meter.show (1.5f);
    EXPECT_EQ (meter.load(), 1.0f);
    EXPECT_EQ ((double) meter.getProperties()["load"], 1.0);
    meter.tick();   // an idle measurer reads 0
    EXPECT_EQ (meter.load(), 0.0f);

    int clicks = 0;
    meter.onClick = [&] { ++clicks; };
    juce::Component holder;
    holder.setSize (200, 60);
    meter.setBounds (20, 10, 64, 32);
    holder.addAndMakeVisible (meter);
    guitest::TestWindow window (holder, 200, 60);
    guitest::runFor (50);
    guitest::press (meter, { 30, 16 });
    guitest::release (meter, { 120, 16 });   // dragged off before the release
    EXPECT_EQ (clicks, 0);
    guitest::press (meter, { 30, 16 });
    guitest::release (meter, { 32, 18 });
    EXPECT_EQ (clicks, 1);
}
} // namespace
