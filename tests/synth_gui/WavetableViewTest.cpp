// The wavetable view: which frames the stack draws and which one is lit, the drawing read from
// the published table at every paint (no kept pointer) while tables are replaced, and the frame
// and colours in a real paint.
#include "ui/style/SynthUI.h"
#include <gtest/gtest.h>
#include "support/GuiTestSupport.h"
#include "ui/synth/SynthEditor.h"
#include "ui/synth/WavetableDisplay.h"

namespace
{
std::unique_ptr<Wavetable> makeTable (int frames, float level)
{
    std::vector<float> data ((size_t) frames * 2048);
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < 2048; ++i)
            data[(size_t) f * 2048 + (size_t) i] = level * std::sin (juce::MathConstants<float>::twoPi * (float) i / 2048.0f);
    auto t = std::make_unique<Wavetable>();
    t->loadFromFrames (data, frames);
    t->name = "T" + juce::String (frames);
    return t;
}

TEST (WavetableView, StackedAndLitFrames)
{
    // A table of 256 frames draws 40 of them: 0, 6, 13, ..., 255.
    std::vector<int> drawn;
    for (int j = 0; j < 40; ++j)
        drawn.push_back (WavetableDisplay::stackedFrame (j, 40, 256));
    EXPECT_EQ (drawn[0], 0);
    EXPECT_EQ (drawn[1], 6);
    EXPECT_EQ (drawn[2], 13);
    EXPECT_EQ (drawn[39], 255);
    EXPECT_EQ (WavetableDisplay::stackedFrame (0, 1, 1), 0);

    struct Case { int frames; float position; int lit; };
    const Case cases[] = {
        { 1, 0.7f, 0 },      // one frame: always frame 0
        { 256, 1.7f, 255 },  // clamped to 1
        { 256, -0.2f, 0 },   // clamped to 0
        { 256, 0.5f, 128 },  // nearest to 127.5
        { 16, 0.33f, 5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (WavetableDisplay::currentFrame (c.frames, c.position), c.lit) << c.frames << " @ " << c.position;
}

TEST (WavetableView, PaintsTheFrameTheEmptyTextAndTheOsc2Legend)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    WavetableDisplay view;
    view.setSize (300, 120);
    auto image = guitest::paint (view);
    // The outline at the left edge's middle and the background inside; nothing outside the area.
    EXPECT_TRUE (guitest::near (image.getPixelAt (2, 60), juce::Colour (0xff1e2230), 40)) << guitest::hex (image.getPixelAt (2, 60));
    EXPECT_TRUE (guitest::near (image.getPixelAt (20, 20), juce::Colour (0xff0a0c12), 2)) << guitest::hex (image.getPixelAt (20, 20));
    EXPECT_EQ (image.getPixelAt (0, 60).getAlpha(), 0);

    // Oscillator 2 shown but oscillator 1 without a table: no legend, no frames.
    auto t2 = makeTable (4, 0.8f);
    view.table2 = [&] { return (const Wavetable*) t2.get(); };
    view.showOsc2 = [] { return true; };
    image = guitest::paint (view);
    bool anyBlue = false;
    for (int x = 4; x < 296; ++x)
        for (int y = 4; y < 116; ++y)
            anyBlue = anyBlue || guitest::near (image.getPixelAt (x, y), juce::Colour (0xff4cc9f0), 30);
    EXPECT_FALSE (anyBlue);

    // With a table of one frame, it is drawn lit at the front: the sine's peak at a quarter of
    // 0.74 W, 0.2552 H above the front centre line.
    auto t1 = makeTable (1, 1.0f);
    view.table1 = [&] { return (const Wavetable*) t1.get(); };
    view.showOsc2 = [] { return false; };
    image = guitest::paint (view);
    const float W = 296.0f, H = 116.0f;
    const int px = juce::roundToInt (2.0f + 0.25f * 0.74f * W), py = juce::roundToInt (2.0f + 0.29f * H - 0.2552f * H);
    bool orange = false;
    for (int dy = -2; dy <= 2; ++dy)
        orange = orange || guitest::near (image.getPixelAt (px, py + dy), juce::Colour (0xffe8884a), 60);
    EXPECT_TRUE (orange) << "no lit frame near " << px << "," << py;
}

TEST (WavetableView, SteppingThroughTablesKeepsTheHeldCountBounded)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    MoogEngine engine;
    SynthEditor page (engine);
    guitest::TestWindow window (page, 1200, 700);
    page.setBounds (0, 0, 1200, 700);
    for (int i = 0; i < 100; ++i)
    {
        engine.setWavetable (makeTable (1 + i % 7, 0.5f), i % 2);
        // The view paints the newest table; the audio side then lets go of the older one.
        guitest::paint (page.wavetableView);
        engine.acknowledgeWhileIdle();
        engine.collectGarbage();
        ASSERT_LE (engine.numHeldTables(), 4u) << "after " << i;
    }
    EXPECT_TRUE (page.tables.wavetableText (0).startsWith ("T"));
}
TEST (WavetableView, RepaintsWhileShowingOnlyWhenWhatItDrawsChanges)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    // The view keeps the position its last paint drew.
    struct Witness : WavetableDisplay
    {
        void paint (juce::Graphics& g) override
        {
            drawn = true;
            drawnPosition = position1();
            WavetableDisplay::paint (g);
        }
        bool drawn = false;
        float drawnPosition = -1.0f;
    } view;
    auto t = makeTable (8, 0.5f);
    float position = 0.0f;
    view.table1 = [&] { return (const Wavetable*) t.get(); };
    view.position1 = [&] { return position; };
    guitest::TestWindow window (view, 300, 120);
    view.setBounds (0, 0, 300, 120);
    ASSERT_TRUE (guitest::waitFor ("the view's first paint", [&] { return view.drawn; }));
    // One poll now takes in what the view shows (due: a period ahead of the clock), then the paint
    // it may have asked for is waited for; from here nothing changes.
    ASSERT_NE (PollTicker::instance(), nullptr);
    PollTicker::instance()->tick (juce::Time::getMillisecondCounter() + 100);
    view.drawn = false;
    view.repaint();
    ASSERT_TRUE (guitest::waitFor ("the settled view drawn", [&] { return view.drawn; }));
    // Nothing changed: the view asks for no paint (what the X server sends meanwhile is not its own).
    guitest::runFor (300);
    EXPECT_FALSE (view.changedSinceShown()) << "nothing changed, no paint asked";
    position = 1.0f;   // another playing frame
    EXPECT_TRUE (guitest::waitFor ("a paint of the new frame", [&] { return view.drawn && view.drawnPosition == 1.0f; }));
    // Hidden: the ticker is left, so a change waits until the view shows again.
    view.setVisible (false);
    view.drawn = false;
    position = 0.5f;
    guitest::runFor (300);
    EXPECT_FALSE (view.drawn);
}
} // namespace
