// The level meter against a real LUFSMeter fed by hand, ticked by hand: holds and falls, the
// click reset, silence, the scale marks of a short meter, and no reading while hidden.
#include "core/metering/LUFSMeter.h"
#include "support/GuiTestSupport.h"
#include "ui/bricks/VueMetre.h"
#include "Souris.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
// Feeds one block of 480 samples, 10 ms at 48 kHz, silent except for one sample on each side. The
// right peak is half the left, so swapped or merged channels would show.
void bloc (LUFSMeter& m, float crete)
{
    std::vector<float> l (480, 0.0f), r (480, 0.0f);
    l[10] = crete;
    r[20] = crete * 0.5f;
    m.processBlock (l.data(), r.data(), 480, 1.0f);
}

// Each test gets a fresh meter, prepared before any block reaches it. The views are locals of the
// tests, so they go before the meter they refer to.
struct Fixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    LUFSMeter meter;
    void SetUp() override { meter.prepare (48000.0); }
};
} // namespace

using LevelMeter = Fixture;

TEST_F (LevelMeter, HoldsThenFallsAndAClickResets)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    Sortie::VueMetre vue (meter);
    // The view needs a real window, because a meter that is not on screen takes no readings.
    guitest::TestWindow fenetre (vue, 220, 190);

    bloc (meter, 1.0f);
    vue.pas();
    EXPECT_EQ (vue.level[0], 1.0f);
    EXPECT_EQ (vue.hold[0], 1.0f);
    EXPECT_EQ (vue.hold[1], 0.5f);
    EXPECT_EQ (vue.peakMax, 1.0f);
    // No new block arrives, so each tick multiplies the level by 0.86, reaching about 0.001 after
    // 45, while the hold has not moved yet.
    for (int t = 0; t < 45; ++t)
        vue.pas();
    EXPECT_EQ (vue.hold[0], 1.0f);                 // held 45 ticks
    EXPECT_NEAR (vue.level[0], std::pow (0.86f, 45.0f), 1e-6);
    vue.pas();
    EXPECT_FLOAT_EQ (vue.hold[0], 0.9f);          // then falls every tick
    vue.pas();
    EXPECT_FLOAT_EQ (vue.hold[0], 0.81f);
    EXPECT_EQ (Sortie::VueMetre::peakText (vue.peakMax), "0.0");

    const float niveau = vue.level[0];
    // The click clears the holds and the maximum but not the falling level, which still shows what
    // was last heard.
    vue.mouseDown (souris::evenement (vue, { 100.0f, 50.0f }));
    EXPECT_EQ (vue.hold[0], 0.0f);
    EXPECT_EQ (vue.hold[1], 0.0f);
    EXPECT_EQ (vue.peakMax, 0.0f);
    EXPECT_EQ (vue.level[0], niveau);

    bloc (meter, 1.5f);
    vue.pas();
    // 20 log10 of 1.5 is 3.52, so peaks above full scale are shown and not held at 0.
    EXPECT_EQ (Sortie::VueMetre::peakText (vue.peakMax), "3.5");
}

TEST_F (LevelMeter, SilenceLoudnessAndMarks)
{
    const juce::String infini (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));
    EXPECT_EQ (Sortie::VueMetre::peakText (0.0f), infini);
    // 0.00009 is about -81 dB, low enough to be written as minus infinity like true silence.
    EXPECT_EQ (Sortie::VueMetre::peakText (0.00009f), infini);
    EXPECT_EQ (Sortie::VueMetre::toDb (0.0f), -70.0f);
    EXPECT_EQ (Sortie::VueMetre::yDe (6.0f, 120), 6.0f);
    EXPECT_EQ (Sortie::VueMetre::yDe (20.0f, 120), 6.0f);
    EXPECT_EQ (Sortie::VueMetre::yDe (-60.0f, 120), 104.0f);
    // For a height of 120 the scale runs from y 6 at +6 dB to y 104 at -60 dB, and readings beyond
    // either end stay on it.
    EXPECT_EQ (Sortie::VueMetre::yDe (-80.0f, 120), 104.0f);

    // marques fills the caller's array and returns how many entries it wrote; the tall meter uses
    // all six places.
    int marques[6];
    ASSERT_EQ (Sortie::VueMetre::marques (120, marques), 4);
    EXPECT_EQ (std::vector<int> (marques, marques + 4), (std::vector<int> { 0, -12, -24, -48 }));
    EXPECT_EQ (Sortie::VueMetre::marques (400, marques), 6);
}

TEST_F (LevelMeter, LoudnessJumpsOutOfSilenceThenGlides)
{
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    Sortie::VueMetre vue (meter);
    guitest::TestWindow fenetre (vue, 220, 190);
    vue.pas();
    EXPECT_EQ (vue.displayLufs, -70.0f);

    std::vector<float> sinus (4800);
    for (size_t n = 0; n < sinus.size(); ++n)
        sinus[n] = 0.5f * std::sin (0.13f * (float) n);
    // Ten blocks of 4800 samples make one second of sound, enough for a loudness well above the
    // silent floor, as the assertion below requires.
    for (int k = 0; k < 10; ++k)
        meter.processBlock (sinus.data(), sinus.data(), (int) sinus.size(), 1.0f);
    const float mesure = meter.getLufs();
    ASSERT_GT (mesure, -69.0f);
    vue.pas();
    // Coming from the floor of -70, the display takes the measured value at once, without a slow
    // climb.
    EXPECT_EQ (vue.displayLufs, mesure);
    meter.setSilence();
    vue.pas();
    // Afterwards each tick covers a quarter of the remaining gap: from -10, the first step towards
    // -70 would show -25.
    EXPECT_FLOAT_EQ (vue.displayLufs, mesure + (-70.0f - mesure) * 0.25f);
}

TEST_F (LevelMeter, HiddenMeterReadsNothing)
{
    Sortie::VueMetre vue (meter);   // never on screen
    bloc (meter, 0.8f);
    vue.pas();
    EXPECT_EQ (vue.level[0], 0.0f);
    EXPECT_EQ (vue.peakMax, 0.0f);
    // The tick must not have taken the peak, or this read would no longer find 0.8.
    EXPECT_EQ (meter.takePeakL(), 0.8f);   // the peak is still the meter's
}

TEST_F (LevelMeter, WriterThreadWhileTicking)
{
    // Run under the thread sanitizer build to check the hand-over; here it checks the readings
    // stay sane while the audio side writes.
    if (! guitest::hasDisplay()) GTEST_SKIP() << "no display";
    guitest::tolerateXErrors();
    Sortie::VueMetre vue (meter);
    guitest::TestWindow fenetre (vue, 220, 190);
    std::atomic<bool> fin { false };
    // The writer starts only after the display check, since skipping returns from the test. It
    // uses the fixture's meter, which outlives it.
    std::thread audio ([&] {
        std::vector<float> l (256, 0.25f);
        while (! fin.load())
            meter.processBlock (l.data(), l.data(), 256, 1.0f);
    });
    for (int t = 0; t < 200; ++t)
        vue.pas();
    // The flag has to be raised before join, or the writer would never leave its loop. The
    // readings are checked after the thread has ended.
    fin = true;
    audio.join();
    EXPECT_LE (vue.peakMax, 0.25f);
    EXPECT_TRUE (std::isfinite (vue.displayLufs));
}
