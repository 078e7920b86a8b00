// One channel strip on its own: the readout texts, the meter ballistics, and the gestures sent
// through a real window's peer (buttons on release, the group cycle, double-clicks, Ctrl-click
// selection), and the timer that runs only while the strip is on screen.
#include "modulation_gui/WidgetTestSupport.h"
#include "core/metering/LUFSMeter.h"
#include "ui/mixer/ChannelStrip.h"
#include "ui/style/Palette.h"
#include <vector>

namespace
{
ParamRef floatRow (std::atomic<float>& v, double lo, double hi)
{
    return ParamRef::of (ParamDesc { "v", "Volume", "", 1.0, lo, hi, true }, v, nullptr);
}

// One kind of row serves the bool switches and the int group. Values cross as floats and are
// rounded when written, so 0.9999 stores 1 and not 0. The row refers to v, which must outlive it.
template <typename T>
ParamRef switchRow (std::atomic<T>& v)
{
    return { ParamDesc { "s", "", "", 0.0, 0.0, 2.0, false, 1.0 }, [&v] { return (float) v.load(); },
             [&v] (float x) { v.store ((T) std::lround (x)); }, nullptr };
}

/** A strip of the page's size (110 x 500) bound to values of its own, in a window. */
struct ChannelStripTest : ::testing::Test
{
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        strip.title = "L1";
        strip.colour = juce::Colour (0xff4cc9f0);
        strip.volume = floatRow (volume, 0.0, 1.0);
        strip.pan = floatRow (pan, -1.0, 1.0);
        strip.muted = switchRow (muted);
        strip.solo = switchRow (solo);
        strip.active = switchRow (active);
        strip.group = switchRow (group);
        strip.onRename = [this] { ++renames; };
        strip.onEdit = [this] { ++edits; };
        strip.brancherModulation ("mix_s1");
        // The window comes last, so the strip is fully bound by the time it is first on screen.
        window = std::make_unique<guitest::TestWindow> (strip, 110, 500);
    }
    // Also runs after a skipped SetUp, where the window is still null. Otherwise it closes the
    // window while the strip is alive.
    void TearDown() override { window = nullptr; }

    void clickAt (juce::Rectangle<int> r, juce::ModifierKeys mods = {})
    {
        const auto at = r.getCentre().toFloat();
        // A drag from a point to itself leaves the mouse button down there without moving. Buttons
        // act on the release, which is a separate event, so a click needs both calls.
        widgettest::glisser (strip, at, at, mods);
        widgettest::relacher (strip, at);
    }
    void doubleClickAt (juce::Rectangle<int> r)
    {
        // Two full clicks at one point, close enough in time for JUCE to count a double-click. The
        // first still acts as a plain click, so a control may take a value from it before the
        // reset.
        clickAt (r);
        clickAt (r);
    }

    // Declared before the strip, whose rows refer to them: members are destroyed in reverse order,
    // so the strip goes first.
    std::atomic<float> volume { 0.5f }, pan { 0.0f };
    std::atomic<bool> muted { false }, solo { false }, active { true };
    std::atomic<int> group { 0 };
    int renames = 0, edits = 0;
    ChannelStrip strip;
    std::unique_ptr<guitest::TestWindow> window;
};
} // namespace

TEST (ChannelStripTexts, VolumePanAndLevelReadouts)
{
    // Volumes are gains, shown as 20 log10 of the value: 0.5 gives -6.02, shown as -6.0 dB.
    // 0.00009 is about -81 dB, low enough to read as -inf like zero.
    const std::pair<float, const char*> volumes[] = { { 0.0f, "-inf" }, { 0.00009f, "-inf" }, { 1.0f, "+0.0 dB" },
                                                      { 0.5f, "-6.0 dB" }, { 0.1f, "-20.0 dB" } };
    for (auto [v, text] : volumes)
        EXPECT_EQ (ChannelStrip::volumeText (v), text) << v;
    // A pan of 0.02 to either side still counts as centred and has no text. Further out the text
    // is a rounded percentage: 0.025 is 2.5, shown as 3R.
    const std::pair<float, const char*> pans[] = { { 0.0f, "" }, { 0.02f, "" }, { -0.02f, "" }, { -0.35f, "35L" },
                                                   { 1.0f, "100R" }, { 0.025f, "3R" } };
    for (auto [p, text] : pans)
        EXPECT_EQ (ChannelStrip::panText (p), text) << p;
    // Levels come in dB already, not as gains, and -60 is low enough to read as -inf.
    EXPECT_EQ (ChannelStrip::levelText (-60.0f), "-inf");
    EXPECT_EQ (ChannelStrip::levelText (-6.02f), "-6.0");
    EXPECT_EQ (ChannelStrip::levelText (0.0f), "+0.0");
    EXPECT_EQ (ChannelStrip::trimText (0.0f), "");
    EXPECT_EQ (ChannelStrip::trimText (6.0f), "trim +6.0 dB");
}

TEST (ChannelStripMeters, APeakThenSilenceFallsAfterTheHold)
{
    MeterBallistics m;
    m.tick (0.5011872f);   // -6 dB
    EXPECT_NEAR (m.level, -6.0f, 0.01f);
    // Each silent tick lowers the bar by 1.5 dB: -7.5 after one, -69 after 42, then the floor of
    // -70 from tick 43, where the fall alone would give -70.5. The held peak stays put for these
    // 59 ticks.
    for (int k = 1; k <= 59; ++k)
    {
        m.tick (0.0f);
        EXPECT_NEAR (m.level, std::max (-70.0f, -6.0f - 1.5f * (float) k), 0.01f) << "tick " << k;
        EXPECT_NEAR (m.hold, -6.0f, 0.01f) << "tick " << k;
    }
    // The 60th silent tick is the first to move the hold, by 0.3 dB.
    m.tick (0.0f);
    EXPECT_NEAR (m.hold, -6.3f, 0.01f);
    EXPECT_FLOAT_EQ (m.level, -70.0f);
    // A reading at or above the bar resets both, even below the held value.
    m.tick (0.001f);   // -60 dB
    // -60 dB is far below the held -6.3 but above the bar at -70, and the bar is what the reading
    // is compared with.
    EXPECT_NEAR (m.level, -60.0f, 0.01f);
    EXPECT_NEAR (m.hold, -60.0f, 0.01f);
}

TEST (ChannelStripMeters, TheStripTakesThePeaksOfItsMeter)
{
    LUFSMeter meter;
    meter.prepare (48000.0);
    std::vector<float> block (480, 0.5011872f);
    meter.processBlock (block.data(), block.data(), (int) block.size(), 1.0f);
    ChannelStrip strip;
    strip.meter = &meter;
    strip.tick();
    EXPECT_NEAR (strip.meters.peakMeter.level, -6.0f, 0.01f);
    EXPECT_NEAR ((double) strip.getProperties()["level"], -6.0, 0.05);
    // The peak bar is lit at -20 dB (a green segment among any four rows) and dark near 0 dB.
    strip.setSize (110, 500);
    const auto image = guitest::paint (strip);
    const auto r = strip.meters.area;
    // -20 dB lies two thirds of the way up, as on a scale from -60 to 0 dB. With the level at -6
    // dB that point is inside the bar, while two pixels below the top is beyond it.
    const int y20 = r.getBottom() - r.getHeight() * 2 / 3;
    bool lit = false;
    for (int y = y20; y < y20 + 4; ++y)
        lit = lit || guitest::near (image.getPixelAt (r.getX() + 7, y), juce::Colour (0xff4cb849), 30);
    EXPECT_TRUE (lit);
    const auto dark = image.getPixelAt (r.getX() + 7, r.getY() + 2);
    EXPECT_TRUE (guitest::near (dark, SynthUI::PAGE)) << guitest::hex (dark);
    strip.tick();   // the peak was taken: silence now
    EXPECT_NEAR (strip.meters.peakMeter.level, -7.5f, 0.01f);
}

TEST_F (ChannelStripTest, ButtonsActOnReleaseAndTheGroupCycles)
{
    clickAt (strip.muteRect);
    EXPECT_TRUE (muted.load());
    clickAt (strip.soloRect);
    EXPECT_TRUE (solo.load());
    clickAt (strip.activeRect);
    EXPECT_FALSE (active.load());
    // The group runs 0, 1, 2 and back to 0; the fourth click shows that it goes on after the wrap.
    // The clicks follow each other at one point, so those JUCE counts as double-clicks must cycle
    // too.
    for (int want : { 1, 2, 0, 1 })
    {
        clickAt (strip.groupRect);
        EXPECT_EQ (group.load(), want);
    }
    // A button press changes no level.
    EXPECT_FLOAT_EQ (volume.load(), 0.5f);
    EXPECT_FLOAT_EQ (pan.load(), 0.0f);
    clickAt (strip.editRect);
    EXPECT_EQ (edits, 1);
}

TEST_F (ChannelStripTest, EveryControlTheStripDrawsSaysWhatItDoes)
{
    const struct { const char* name; juce::Rectangle<int> area; const char* says; } controls[] = {
        { "S", strip.soloRect, "solo" },          { "M", strip.muteRect, "mute" },
        { "D", strip.activeRect, "on or off" },   { "group", strip.groupRect, "GROUP A" },
        { "fader", strip.faderRect, "0 dB" },     { "pan", strip.panRect, "centre" },
        { "EDIT", strip.editRect, "page" },       { "title", strip.titleRect, "rename" },
    };
    // The pointer is put back where it was: a later test's window must not find it over a button.
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto before = mouse.getScreenPosition();
    for (const auto& c : controls)
    {
        EXPECT_FALSE (c.area.isEmpty()) << c.name;
        // The tooltip depends on where the pointer is, so the real pointer is moved, in screen
        // coordinates.
        mouse.setScreenPosition (strip.localPointToGlobal (c.area.getCentre()).toFloat());
        EXPECT_TRUE (strip.getTooltip().contains (c.says)) << c.name << ": " << strip.getTooltip();
    }
    mouse.setScreenPosition (before);
    guitest::runFor (20);
}

TEST_F (ChannelStripTest, FaderAndPanFollowTheMouseAndDoubleClicksReset)
{
    const auto f = strip.faderRect;
    // The top of the fader is 1, so a quarter of the way down is 0.75. A one-pixel rectangle is
    // its own centre, which makes clickAt hit this exact point.
    clickAt ({ f.getX() + 10, f.getY() + f.getHeight() / 4, 1, 1 });
    EXPECT_NEAR (volume.load(), 0.75f, 0.01f);
    // The first press, in the middle of the fader, sets about 0.5; the double-click must then
    // leave exactly 1, which is 0 dB.
    doubleClickAt (f);
    EXPECT_FLOAT_EQ (volume.load(), 1.0f);

    const auto p = strip.panRect;
    clickAt ({ p.getX(), p.getCentreY(), 1, 1 });
    EXPECT_FLOAT_EQ (pan.load(), -1.0f);
    doubleClickAt (p);
    EXPECT_FLOAT_EQ (pan.load(), 0.0f);

    doubleClickAt (strip.titleRect);
    EXPECT_EQ (renames, 1);
}

TEST_F (ChannelStripTest, CtrlClickSelectsAndChangesNothingElse)
{
    // Ctrl is the Command key on Linux: it selects, and a right-click never does.
    clickAt (strip.faderRect, juce::ModifierKeys::commandModifier);
    EXPECT_TRUE (strip.selected);
    EXPECT_FLOAT_EQ (volume.load(), 0.5f);
    // The same gesture over a button switches the selection back. Had the click also reached the
    // button, the strip would now be muted.
    clickAt (strip.muteRect, juce::ModifierKeys::commandModifier);
    EXPECT_FALSE (strip.selected);
    EXPECT_FALSE (muted.load());

    widgettest::MenuCapture menus;
    const auto at = strip.soloRect.getCentre().toFloat();
    widgettest::souris (strip, at, juce::ModifierKeys::rightButtonModifier);
    // An event with no button down ends the right-click. It must not pass for the left-button
    // release that toggles solo.
    widgettest::souris (strip, at, {});
    EXPECT_FALSE (strip.selected);
    EXPECT_FALSE (solo.load());
}

TEST_F (ChannelStripTest, TheTimerRunsOnlyOnScreenAndRepaintsOnlyOnChange)
{
    // Gives the first ticks time to show the opening state, so the count taken next is a steady
    // one.
    guitest::runFor (150);
    const int settled = strip.timerRepaints();
    guitest::runFor (200);
    EXPECT_EQ (strip.timerRepaints(), settled) << "nothing shown changed";
    volume = 0.25f;
    EXPECT_TRUE (guitest::waitFor ("the strip's poll to show the new volume", [&] { return strip.timerRepaints() > settled; }));
    // Exactly one more: the polls after it find the new volume already shown.
    EXPECT_EQ (strip.timerRepaints(), settled + 1);

    strip.setVisible (false);
    volume = 0.75f;
    guitest::runFor (200);
    EXPECT_EQ (strip.timerRepaints(), settled + 1) << "no tick while hidden";
    strip.setVisible (true);
    // Nothing runs the message loop between showing the strip and this check, so showing it must
    // itself catch up on the volume changed while hidden, without waiting for a timer.
    EXPECT_EQ (strip.timerRepaints(), settled + 2);
}

TEST_F (ChannelStripTest, TheBackdropRimPaintsAsAWholeFillUnderTheCard)
{
    // The strip fills only the rim its card leaves: at any scale or sub-pixel offset the picture
    // must match the whole area filled first, whatever lay beneath.
    const juce::AffineTransform transforms[] = { {}, juce::AffineTransform::scale (1.6f).translated (0.3f, 0.7f),
                                                 juce::AffineTransform::scale (0.8f).translated (0.45f, 0.2f),
                                                 juce::AffineTransform::scale (2.0f) };
    // Paints over magenta, so a pixel the rim fails to cover stands out. With wholeFill the
    // strip's area is filled first, which gives the reference picture. Both modes clip to the
    // strip, so its surroundings stay equal.
    auto render = [this] (const juce::AffineTransform& t, bool wholeFill)
    {
        juce::Image image (juce::Image::ARGB, 240, 1020, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xffff00ff));
        g.addTransform (t);
        g.reduceClipRegion (strip.getLocalBounds());
        if (wholeFill)
            g.fillAll (SynthUI::INSET);
        strip.paintEntireComponent (g, true);
        return image;
    };
    for (bool selected : { false, true })
    {
        strip.selected = selected;
        for (const auto& t : transforms)
        {
            const auto drawn = render (t, false), expected = render (t, true);
            // Compared without tolerance: at sub-pixel offsets the edge pixels are partly covered,
            // and a gap there would let a trace of magenta through.
            int differing = 0;
            for (int y = 0; y < drawn.getHeight(); ++y)
                for (int x = 0; x < drawn.getWidth(); ++x)
                    differing += drawn.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << "selected " << selected << ", scale " << t.mat00 << ", offset " << t.mat02;
        }
    }
}

TEST_F (ChannelStripTest, AKeptStripShowsEachChangeAsDrawingItShows)
{
    // Between meter frames the strip copies what stays; after each change it must show what
    // drawing the strip directly shows (a clip short of one column makes the strip draw directly).
    LUFSMeter meter;
    meter.prepare (48000.0);
    strip.meter = &meter;
    bool lr = false;
    strip.meterModeLR = &lr;
    std::atomic<float> trimDb { 0.0f };
    strip.trimDb = &trimDb;
    auto feed = [&meter] (float gain)
    {
        std::vector<float> block (480, gain);
        meter.processBlock (block.data(), block.data(), (int) block.size(), 1.0f);
    };
    // The changes add up: each is applied on top of those before it, and the next scale starts
    // from the state the last one left. The first changes nothing and checks the strip as it
    // stands.
    const guitest::Change changes[] = {
        { "as opened", [] {} },
        { "a louder meter", [&] { feed (0.5f); } },
        { "a quieter meter", [&] { feed (0.05f); } },
        { "volume", [&] { volume = 0.8f; } },
        { "pan", [&] { pan = -0.4f; } },
        { "muted", [&] { muted = true; } },
        { "soloed", [&] { solo = true; } },
        { "group", [&] { group = 2; } },
        { "selected", [&] { strip.selected = true; } },
        { "renamed", [&] { strip.title = "Lead"; } },
        { "recoloured", [&] { strip.colour = juce::Colour (0xffe0a030); } },
        { "left and right meters", [&] { lr = true; } },
        { "a trim", [&] { trimDb = 6.0f; } },
    };
    const juce::AffineTransform transforms[] = { {}, juce::AffineTransform::scale (0.8f).translated (0.45f, 0.2f),
                                                 juce::AffineTransform::scale (1.6f).translated (0.3f, 0.7f) };
    auto render = [this] (const juce::AffineTransform& t, bool direct)
    {
        juce::Image image (juce::Image::ARGB, 200, 820, true);
        juce::Graphics g (image);
        g.addTransform (t);
        g.reduceClipRegion (strip.getLocalBounds().withTrimmedRight (direct ? 1 : 0));
        strip.paintEntireComponent (g, true);
        return image;
    };
    for (const auto& t : transforms)
        for (const auto& c : changes)
        {
            SCOPED_TRACE (juce::String (c.what) + " at scale " + juce::String (t.mat00));
            c.apply();
            // One tick serves both paintings. Another between them could move the meters and make
            // the pictures differ for a reason other than the copying.
            strip.tick();
            // The picture kept from the last change's paint at this scale, or made again.
            const auto kept = render (t, false), drawn = render (t, true);
            // Compared left of the column the direct drawing leaves out (and of the outline that
            // the shorter clip cuts there).
            const int right = (int) std::floor ((float) (strip.getWidth() - 2) * t.mat00 + t.mat02);
            // At scale 1.6 and offset 0.3 the limit is floor (108 x 1.6 + 0.3) = 173, which keeps
            // the last two columns of the strip out of the comparison.
            int differing = 0;
            for (int y = 0; y < kept.getHeight(); ++y)
                for (int x = 0; x < right; ++x)
                    differing += kept.getPixelAt (x, y) != drawn.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0);
        }
}
