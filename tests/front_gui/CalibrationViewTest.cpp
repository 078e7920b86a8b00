// The controller calibration view in a real window: read-outs, SET FROM RAW, what each knob writes
// to the settings file and when, a settings file that cannot be written, and the plotted curve
// probed in pixels against what the audio road plays.
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/front/CalibrationPage.h"
#include "ui/kit/ReglagePressionVue.h"
#include "ui/inspect/ComponentTree.h"
#include "core/midi/InputCalibration.h"
#include "core/realtime/LiveSources.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The curve's colour, drawn on black: the pixel test tells the curve from its surroundings by high
// red and low green.
const juce::Colour red (0xffff0000);

/** Fresh calibration values, no raw value received, and no settings file. */
void resetAll()
{
    // These values are static and outlive each view, so a test that skipped this reset would
    // inherit the last one's state. `charger` comes before the `store` calls, which therefore have
    // the last word.
    EntreePression::charger();
    EntreePression::store (0, 25, 0, 100);
    EntreeVelocite::store (0, 0, 100);
    // -1 stands for "nothing received yet", which the view shows as "RAW  --   play a note".
    EntreePression::dernierBrut.store (-1);
    EntreePression::picBrut.store (-1);
    EntreeVelocite::dernierBrut.store (-1);
    EntreeVelocite::picBrut.store (-1);
    EntreeVelocite::dernierSortie.store (-1);
    MpeLiveSource::pressure.store (0.0f);
    PluginSettings::getSettingsFile().deleteRecursively();
}

struct Shown
{
    ReglagePressionVue view { red, juce::Colours::black };
    // Declared after `view`, so it is destroyed first and never refers to a view that has gone.
    guitest::TestWindow window { view, ReglagePressionVue::largeur, ReglagePressionVue::hauteur };

    // The name must exist in the tree, as the result is dereferenced unchecked; `text` and `value`
    // also need a Label or a Slider, or the cast throws.
    juce::Component& find (const juce::String& name) { return *ComponentTree::trouver (view, name).component; }
    juce::String text (const juce::String& name) { return dynamic_cast<juce::Label&> (find (name)).getText(); }
    double value (const juce::String& name) { return dynamic_cast<juce::Slider&> (find (name)).getValue(); }
    /** Lets the view's timer see what the road stored. */
    void tick() { guitest::runFor (120); }
};

/** The attribute names of the settings file, in order. */
juce::StringArray attributes()
{
    juce::StringArray names;
    // A missing or unreadable file gives an empty list.
    if (auto xml = juce::parseXML (PluginSettings::getSettingsFile()))
        for (int i = 0; i < xml->getNumAttributes(); ++i)
            names.add (xml->getAttributeName (i));
    return names;
}
} // namespace

TEST (CalibrationView, ReadoutsBeforePressureAfterRawAndAfterReopen)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    resetAll();
    {
        Shown s;
        EXPECT_EQ (s.text ("rawReadout"), "RAW  --   play a note");
        EXPECT_EQ (s.text ("outReadout"), "");
        ASSERT_TRUE (s.view.setKnob ("start", 60));
        CalibrationPage::receive (60, 0);
        // The read-outs follow the view's timer, so the message loop has to run before they are
        // checked.
        s.tick();
        EXPECT_EQ (s.text ("rawReadout"), "RAW  60/127");
        EXPECT_EQ (s.text ("outReadout"), "OUT  32");
        EXPECT_EQ (s.text ("peakReadout"), "PEAK 60");
        CalibrationPage::receive (30, 0);
        s.tick();
        // Raw 30 is half of START 60, and half of 31.75 is 15.875, shown as 16. The peak keeps the
        // higher 60.
        EXPECT_EQ (s.text ("outReadout"), "OUT  16");
        EXPECT_EQ (s.text ("peakReadout"), "PEAK 60");
    }
    // Reopened: the last raw value stays, the peak starts afresh.
    Shown s;
    // The last raw value lives in a static that outlasts the closed view, which is why 30 is still
    // known here.
    s.tick();
    EXPECT_EQ (s.text ("rawReadout"), "RAW  30/127");
    EXPECT_EQ (s.text ("peakReadout"), "PEAK 0");
}

TEST (CalibrationView, SetFromRawTakesTheLastRawValuePlusTwo)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // 125 + 2 is held at the knob's limit of 120, 40 gives 42, and -1 means no raw value came, so
    // the click leaves START at 7.
    struct Case { int raw; double start; } cases[] = { { 125, 120 }, { 40, 42 }, { -1, 7 } };
    for (const auto& c : cases)
    {
        resetAll();
        Shown s;
        s.view.setKnob ("start", 7);
        if (c.raw >= 0)
            CalibrationPage::receive (c.raw, 0);
        guitest::click (s.find ("setFromRawButton"));
        EXPECT_EQ (s.value ("startKnob"), c.start) << "raw " << c.raw;
        // One click must reach three places: the knob, the value the audio road reads and the
        // settings file.
        EXPECT_FLOAT_EQ (EntreePression::debut.load(), (float) c.start) << "raw " << c.raw;
        EXPECT_DOUBLE_EQ (PluginSettings::loadXml()->getDoubleAttribute ("pressionDebut"), c.start) << "raw " << c.raw;
    }
}

TEST (CalibrationView, EachKnobWritesOnlyItsAttributes)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // Curve and maximum are saved as a pair and the three velocity values as a group, so turning
    // one knob of a group writes all its attributes; START and LEVEL are written alone.
    struct Case { const char* knob; double value; juce::StringArray written; } cases[] = {
        { "start", 10, { "pressionDebut" } },
        { "level", 40, { "pressionNiveau" } },
        { "curve", 20, { "pressionCourbe", "pressionMax" } },
        { "max", 50, { "pressionCourbe", "pressionMax" } },
        { "velCurve", -30, { "velociteCourbe", "velociteMin", "velociteMax" } },
        { "velMin", 5, { "velociteCourbe", "velociteMin", "velociteMax" } },
        { "velMax", 90, { "velociteCourbe", "velociteMin", "velociteMax" } },
    };
    for (const auto& c : cases)
    {
        resetAll();
        Shown s;
        ASSERT_TRUE (s.view.setKnob (c.knob, c.value));
        // The file is read with no wait, so `setKnob` has to write before it returns, unlike a
        // plain slider change.
        auto got = attributes();
        // Both lists are sorted because only the set of names matters, not their order in the
        // file.
        got.sort (false);
        auto want = c.written;
        want.sort (false);
        EXPECT_EQ (got, want) << c.knob;
        EXPECT_EQ (s.view.saver().writeCount(), 1) << c.knob;
    }
}

TEST (CalibrationView, VelocityClampsWhenTheViewLoadsIt)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    resetAll();
    // This has to come before the view is built, which is when the values are read: 80 becomes 60,
    // 5 becomes 10 and -300 becomes -100.
    ASSERT_TRUE (PluginSettings::modifier ([] (juce::XmlElement& r)
    {
        r.setAttribute ("velociteMin", 80.0);
        r.setAttribute ("velociteMax", 5.0);
        r.setAttribute ("velociteCourbe", -300.0);
    }));
    Shown s;
    EXPECT_EQ (s.value ("velMinKnob"), 60.0);
    EXPECT_EQ (s.value ("velMaxKnob"), 10.0);
    EXPECT_EQ (s.value ("velCurveKnob"), -100.0);
    // The clamped value must also reach the shared one, not just the knob.
    EXPECT_FLOAT_EQ (EntreeVelocite::mini.load(), 60.0f);
}

TEST (CalibrationView, ATwoSecondDragWritesTheFileOnce)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    resetAll();
    Shown s;
    auto& knob = s.find ("startKnob");
    const int y = knob.getHeight() / 2;
    guitest::press (knob, { 20, y });
    // Sixty steps of 33 ms make about two seconds, and the pointer moves 3 pixels a step, from x =
    // 20 to x = 200.
    for (int i = 1; i <= 60; ++i)
    {
        // The window's peer receives the move, so the knob's own coordinates are first turned into
        // the view's.
        if (auto* peer = knob.getPeer())
            ComponentTree::sendMouse (*peer, s.view.getLocalPoint (&knob, juce::Point<int> (20 + i * 3, y)).toFloat(),
                                   juce::ModifierKeys::leftButtonModifier);
        guitest::runFor (33);
        if (i == 30)
            guitest::runFor (400);   // a rest within the drag writes nothing either
        ASSERT_FALSE (PluginSettings::getSettingsFile().exists()) << "written during the drag, step " << i;
    }
    // Released where the last move ended, so letting go adds no movement; it is the release that
    // brings the single write.
    guitest::release (knob, { 20 + 60 * 3, y });
    EXPECT_EQ (s.view.saver().writeCount(), 1);
    EXPECT_GT (s.value ("startKnob"), 0.0);
    EXPECT_DOUBLE_EQ (PluginSettings::loadXml()->getDoubleAttribute ("pressionDebut", -1), s.value ("startKnob"));
}

TEST (CalibrationView, TypedValueIsWrittenOnceItRests)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    resetAll();
    Shown s;
    auto& knob = dynamic_cast<juce::Slider&> (s.find ("levelKnob"));
    // Two changes without a mouse drag: the save waits until the value rests, so 30 never reaches
    // the file and one write stores 31.
    knob.setValue (30, juce::sendNotificationSync);
    knob.setValue (31, juce::sendNotificationSync);
    EXPECT_FALSE (PluginSettings::getSettingsFile().exists());
    EXPECT_TRUE (guitest::waitFor ("the settings file written", [] { return PluginSettings::getSettingsFile().exists(); }));
    EXPECT_EQ (s.view.saver().writeCount(), 1);
    EXPECT_DOUBLE_EQ (PluginSettings::loadXml()->getDoubleAttribute ("pressionNiveau"), 31.0);
}

TEST (CalibrationView, ClosingWritesWhatIsPending)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    resetAll();
    {
        Shown s;
        // The view closes at the end of this block, before the delayed save is due, so its
        // destruction has to write the 70. The file is read straight afterwards with no wait.
        dynamic_cast<juce::Slider&> (s.find ("maxKnob")).setValue (70, juce::sendNotificationSync);
    }
    EXPECT_DOUBLE_EQ (PluginSettings::loadXml()->getDoubleAttribute ("pressionMax"), 70.0);
}

TEST (CalibrationView, UnwritableSettingsShowNotSavedUntilAWriteSucceeds)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    resetAll();
    const auto folder = PluginSettings::getSettingsFile().getParentDirectory();
    folder.deleteRecursively();
    // A read-only settings folder; a user whom modes do not bind (root) meets a file in its place.
    const bool root = geteuid() == 0;
    if (root)
        ASSERT_TRUE (folder.replaceWithText ("in the way"));
    else
    {
        ASSERT_TRUE (folder.createDirectory());
        // Mode 0555 lets the folder be listed and entered, but no file can be created in it.
        chmod (folder.getFullPathName().toRawUTF8(), 0555);
    }
    Shown s;
    s.view.setKnob ("start", 12);
    EXPECT_EQ (s.text ("saveStatus"), "Not saved: the settings file cannot be written");
    EXPECT_FLOAT_EQ (EntreePression::debut.load(), 12.0f);   // the road plays it all the same
    s.tick();
    // The failed attempt counts as a write, so 1 means that the tick brought no second one.
    EXPECT_EQ (s.view.saver().writeCount(), 1) << "a failed write is not retried without a change";

    if (root)
        folder.deleteFile();
    else
        chmod (folder.getFullPathName().toRawUTF8(), 0755);
    // Changing another knob starts the next attempt, which must store the 12 that failed along
    // with the new 33.
    s.view.setKnob ("level", 33);
    EXPECT_EQ (s.text ("saveStatus"), "");
    const auto xml = PluginSettings::loadXml();
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("pressionDebut", -1), 12.0) << "the failed change is carried";
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("pressionNiveau", -1), 33.0);
}

TEST (CalibrationView, PlottedCurveIsWhatTheRoadPlays)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // START 0.3 is neutral for the road (pressure passes unchanged) though the bare formula bends.
    struct Case { float debut, niveau, courbe, maximum; } cases[] = {
        { 0.3f, 25, 0, 100 }, { 60, 25, 0, 100 }, { 0, 25, 100, 50 }, { 20, 60, -100, 100 } };
    for (const auto& c : cases)
    {
        resetAll();
        // Stored before the view is built, so that it opens with this case's curve.
        EntreePression::store (c.debut, c.niveau, c.courbe, c.maximum);
        Shown s;
        const auto image = guitest::paint (s.view);
        const auto area = s.view.pressureArea();
        for (int r = 0; r <= 127; ++r)
        {
            // Raw 0 falls on the left edge and raw 127 on the right one, which lies just outside
            // the area, so it is brought back by one pixel.
            const int x = juce::jlimit (area.getX(), area.getRight() - 1,
                                        juce::roundToInt (area.getX() + r / 127.0 * area.getWidth()));
            // Pixel rows grow downwards, so a played 0 sits at the bottom and 127 at the top.
            const double expectedY = area.getBottom() - EntreePression::playedValue (r) / 127.0 * area.getHeight();
            double sum = 0, count = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                const auto px = image.getPixelAt (x, y);
                // Loose limits let the smoothed edge of the line count as well: red at half
                // strength over black is about 127.
                if (px.getRed() > 120 && px.getGreen() < 90)
                {
                    sum += y;
                    ++count;
                }
            }
            ASSERT_GT (count, 0) << "no curve at raw " << r << ", start " << c.debut;
            // The curve passes through the point; where it is nearly flat, the column's curve
            // pixels gather around it.
            const int ey = juce::jlimit (area.getY(), area.getBottom() - 1, juce::roundToInt (expectedY));
            bool through = false;
            // Two rows of tolerance each way allow for rounding and for the thickness of the line.
            for (int y = ey - 2; y <= ey + 2; ++y)
                if (const auto px = image.getPixelAt (x, y); px.getRed() > 120 && px.getGreen() < 90)
                    through = true;
            EXPECT_TRUE (through) << "raw " << r << ", start " << c.debut;
            const int before = EntreePression::playedValue (std::max (r - 1, 0)), after = EntreePression::playedValue (std::min (r + 1, 127));
            // On a steep stretch one column holds a long run of curve pixels whose mean may lie
            // far from the point, so the mean is compared only where both neighbours play within 3
            // of this value. At raw 0 and 127 the missing neighbour is the point itself.
            if (std::abs (before - EntreePression::playedValue (r)) <= 3 && std::abs (after - EntreePression::playedValue (r)) <= 3)
                EXPECT_NEAR (sum / count, expectedY, 2.5) << "raw " << r << ", start " << c.debut;
        }
    }
}

TEST (CalibrationView, OpensInACallOutBoxThatWritesWhenItCloses)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    resetAll();
    juce::TextButton gear ("gear");
    guitest::TestWindow window (gear, 200, 100);
    ReglagePressionVue::ouvrir (gear);
    juce::CallOutBox* box = nullptr;
    // The box is a desktop window of its own, not a child of `window`, so the desktop's components
    // are searched while the message loop runs.
    ASSERT_TRUE (guitest::runUntil ([&box]
    {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if ((box = dynamic_cast<juce::CallOutBox*> (juce::Desktop::getInstance().getComponent (i))) != nullptr)
                return true;
        return false;
    }));
    ReglagePressionVue* view = nullptr;
    for (auto* c : box->getChildren())
        if ((view = dynamic_cast<ReglagePressionVue*> (c)) != nullptr)
            break;
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->getBounds().getWidth(), ReglagePressionVue::largeur);
    dynamic_cast<juce::Slider&> (*ComponentTree::trouver (*view, "velMaxKnob").component).setValue (80, juce::sendNotificationSync);
    // The box closes through the message loop, so the file may appear only later, and neither
    // `box` nor `view` may be used from here on.
    box->dismiss();
    ASSERT_TRUE (guitest::waitFor ("the settings file written", [] { return PluginSettings::getSettingsFile().exists(); }));
    EXPECT_DOUBLE_EQ (PluginSettings::loadXml()->getDoubleAttribute ("velociteMax", -1), 80.0);
}
