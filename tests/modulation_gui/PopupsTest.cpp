// The add-modulator catalogue and the play-controls pop-up.
#include "WidgetTestSupport.h"
#include "ui/modulation/AddModulatorMenu.h"
#include "ui/modulation/DepthPopups.h"
#include "ui/modulation/ModulationMenus.h"
#include "ui/modulation/ModulationPopup.h"

using namespace widgettest;

namespace
{
// Opens the catalogue from the knob's menus and returns its content, or null after three failed
// tries. The call-out owns the content, so the pointer is good only until the call-out closes.
AddModulatorMenu* ouvrirCatalogue (ModulatableSlider& k)
{
    // A call-out box closes itself when the server moves the focus away from this process, which a
    // bare X server can do while the box's window is still being mapped: open it again then.
    for (int essai = 0; essai < 3; ++essai)
    {
        k.menus.showAddModulatorMenu();
        if (! guitest::runUntil ([] { return bulles().size() == 1 && bulles()[0]->isShowing(); }))
            continue;
        // Let the window settle (mapped, placed) before it is clicked.
        guitest::runFor (150);
        // Counted again because the call-out may have closed itself during the wait; the loop then
        // opens a new one.
        if (bulles().size() == 1)
            return contenuDe<AddModulatorMenu> (bulles()[0]);
    }
    return nullptr;
}

/** The release of a click on a row (the row acts on its release). */
void relacherSur (juce::Component& c)
{
    const auto p = c.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // Calls the handler directly, with no press before it. Press and release share one position
    // and the dragged flag is false, so the row sees a plain click at its centre.
    c.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c,
                                 now, p, now, 1, false));
}

// Flattens what the filter left into one list: a category's name, then its rows indented by two
// spaces. A category without a matching row has no header and is skipped.
juce::StringArray visibles (AddModulatorMenu& m)
{
    juce::StringArray out;
    for (auto& cr : m.categoryRows)
    {
        if (cr.header == nullptr) continue;
        out.add (cr.header->getText());
        for (auto& r : cr.rows)
            out.add ("  " + r->text);
    }
    return out;
}
} // namespace

TEST (Catalogue, LayoutFilterAndSize)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    guitest::TestWindow w (b.knob, 140, 120);
    auto* m = ouvrirCatalogue (b.knob);
    ASSERT_NE (m, nullptr);
    EXPECT_EQ (m->getWidth(), 480);
    EXPECT_EQ (m->getHeight(), 236);
    int rows = 0;
    for (auto& cr : m->categoryRows) rows += (int) cr.rows.size();
    EXPECT_EQ (rows, 21);
    // Columns: Shapes then Audio in 0, MIDI in 1, Utilities then Groups in 2; rows 146 wide.
    auto xOf = [&] (size_t i) { return m->categoryRows[i].header->getX(); };
    EXPECT_EQ (xOf (0), 8);
    EXPECT_EQ (xOf (3), 8);
    EXPECT_EQ (xOf (1), 8 + 154);
    EXPECT_EQ (xOf (2), 8 + 2 * 154);
    EXPECT_EQ (xOf (4), 8 + 2 * 154);
    EXPECT_EQ (m->categoryRows[0].header->getY(), 40);
    EXPECT_EQ (m->categoryRows[3].header->getY(), 40 + 18 + 5 * 20 + 6);
    EXPECT_EQ (m->categoryRows[0].rows[0]->getWidth(), 146);
    EXPECT_EQ (m->searchLabel.getBounds(), juce::Rectangle<int> (8, 8, 18, 26));

    struct Case { const char* text; juce::StringArray shown; int height; };
    // The filter looks at row texts and not at category names: "midi" leaves one row of its
    // category. Case is ignored, but a leading space is not trimmed, so " lfo" finds nothing.
    // Results keep the category order, MIDI before Audio. Two rows in one column need 112 px; one
    // row would need 92, and the height stops at its floor of 108.
    const Case cases[] = {
        { "midi", { "MIDI", "  MIDI CC" }, 108 },
        { "pitch", { "MIDI", "  Pitch Wheel", "Audio", "  Pitch Tracker" }, 108 },
        { " lfo", {}, 108 },
        { "LfO", { "Shapes", "  LFO", "  LFO Table" }, 112 },
        { "", {}, 236 },
    };
    for (const auto& c : cases)
    {
        // Set without a notification, so the rows are rebuilt by hand. For the empty text the list
        // in the table is not compared; the height of 236 shows that the full catalogue is back.
        m->searchBox.setText (c.text, false);
        m->rebuildRows();
        if (juce::String (c.text).isNotEmpty())
            EXPECT_EQ (visibles (*m), c.shown) << c.text;
        EXPECT_EQ (m->getHeight(), c.height) << c.text;
        EXPECT_EQ (m->getWidth(), 480);
    }
    fermerBulles();
}

TEST (Catalogue, DisabledRowsStayOpenAndEnabledRowsActThenClose)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    guitest::TestWindow w (b.knob, 140, 120);
    auto* m = ouvrirCatalogue (b.knob);
    ASSERT_NE (m, nullptr);
    // The row belongs to the open catalogue, so it is looked up anew after each reopening.
    auto row = [&] (const juce::String& text) -> AddModulatorMenu::Row*
    {
        for (auto& cr : m->categoryRows)
            for (auto& r : cr.rows)
                if (r->text == text) return r.get();
        return nullptr;
    };
    auto* curve = row ("Curve");
    ASSERT_NE (curve, nullptr);
    EXPECT_FALSE (curve->enabled);
    // A disabled row must swallow the click. The 100 ms give a wrongly posted close the time to
    // happen before the count.
    relacherSur (*curve);
    guitest::runFor (100);
    EXPECT_EQ (bulles().size(), 1u);

    // "LFO": the slot picker, then "LFO 3" opens the depth pop-up of index 2.
    MenuCapture capture;
    relacherSur (*row ("LFO"));
    ASSERT_EQ (capture.shown, 1);
    EXPECT_EQ (guitest::items (capture.menu).size(), 4u);
    EXPECT_EQ (guitest::items (capture.menu)[2].text, "LFO 3");
    // The catalogue is gone before the slot menu answers, so the answer has to work without it.
    // Result 102 selects index 2, the entry shown as "LFO 3".
    ASSERT_TRUE (guitest::runUntil ([] { return bulles().empty(); }));
    capture.done (102);
    ASSERT_TRUE (guitest::runUntil ([] { return bulles().size() == 1; }));
    auto* depth = contenuDe<ModulatableSlider::LfoDepthBox> (bulles()[0]);
    ASSERT_NE (depth, nullptr);
    EXPECT_EQ (depth->index, 2);
    EXPECT_FALSE (depth->isEnv);
    fermerBulles();

    // "MIDI CC" and "Slew Limiter" open the play-controls pop-up.
    for (const char* text : { "MIDI CC", "Slew Limiter" })
    {
        m = ouvrirCatalogue (b.knob);
        ASSERT_NE (m, nullptr);
        relacherSur (*row (text));
        // The type is checked along with the count, because the catalogue itself can still be the
        // one open call-out at this moment.
        ASSERT_TRUE (guitest::runUntil ([] { return bulles().size() == 1 && contenuDe<ModulationPopup> (bulles()[0]) != nullptr; }))
            << text;
        fermerBulles();
    }
}

TEST (Catalogue, TheDelayedFocusReachesTheSearchFieldOnlyWhileOpen)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    guitest::TestWindow w (b.knob, 140, 120);
    auto* m = ouvrirCatalogue (b.knob);
    ASSERT_NE (m, nullptr);
    EXPECT_TRUE (guitest::waitFor ("the keyboard focus in the search box", [m] { return m->searchBox.hasKeyboardFocus (false); }));
    fermerBulles();
    // Closed before 30 ms: nothing happens (and nothing crashes).
    {
        // Built and destroyed at once, with its delayed focus still pending. The 80 ms run below
        // outlasts that delay, so a callback that still used the dead menu would show here.
        auto early = std::make_unique<AddModulatorMenu> (std::vector<AddModulatorMenu::Category> {});
    }
    guitest::runFor (80);
}

TEST (PlayControls, EditsStoreOnceAndCallOnChangedOnce)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    ModulationPopup p (b.target);
    guitest::TestWindow w (p, 320, 300);
    EXPECT_EQ (p.getWidth(), 320);
    EXPECT_EQ (p.getHeight(), 300);
    EXPECT_EQ (p.amountSliders[0].getBounds(), juce::Rectangle<int> (78, 35, 214, 24));
    EXPECT_EQ (p.zeroButtons[0].getX(), 295);
    EXPECT_EQ (p.riseSlider.getBounds(), juce::Rectangle<int> (78, 237, 236, 22));
    EXPECT_EQ (p.fallSlider.getBounds(), juce::Rectangle<int> (78, 265, 236, 22));
    // Typing 0.5 into the NOTE row.
    p.amountSliders[5].setValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (b.amounts.keyTrack.load(), 0.5f);
    EXPECT_EQ (b.changes, 1);
    EXPECT_EQ (p.amountSliders[0].getTextFromValue (0.0), "0.00");
    // "0" on a row already at 0 stores and calls nothing; on 0.5 once.
    p.zeroButtons[1].triggerClick();
    guitest::runFor (50);
    EXPECT_EQ (b.changes, 1);
    p.zeroButtons[5].triggerClick();   // the click and the store are both posted: wait for them
    EXPECT_TRUE (guitest::waitFor ("the key-track amount reset to 0", [&b] { return b.amounts.keyTrack.load() == 0.0f; }));
    guitest::runFor (50);
    EXPECT_EQ (b.changes, 2);
    // Double-click on RISE returns it to 0.
    p.riseSlider.setValue (300.0, juce::sendNotificationSync);
    EXPECT_EQ (b.amounts.slewRise.load(), 300.0f);
    EXPECT_EQ (b.changes, 3);
    EXPECT_TRUE (p.riseSlider.isDoubleClickReturnEnabled());
    EXPECT_EQ (p.riseSlider.getDoubleClickReturnValue(), 0.0);
}

TEST (PlayControls, AHeldSliderIsNotRefreshedWhileOthersFollow)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    ModulationPopup p (b.target);
    guitest::TestWindow w (p, 320, 300);
    guitest::runFor (50);
    auto& pressure = p.amountSliders[1];
    const auto centre = pressure.getLocalBounds().getCentre();
    guitest::press (pressure, centre);
    // Read after the press, since pressing a slider may itself move it. The held row must keep
    // this value while row 0, which nobody holds, takes -0.4 from the record.
    const double held = pressure.getValue();
    b.amounts.pressure.store (0.9f);
    b.amounts.cc74.store (-0.4f);
    p.syncFromAmounts();
    EXPECT_DOUBLE_EQ (pressure.getValue(), held);
    EXPECT_NEAR (p.amountSliders[0].getValue(), -0.4, 1e-6);
    guitest::release (pressure, centre);
    // Stored again so that the last check does not depend on what the press or the release wrote
    // to the record.
    b.amounts.pressure.store (0.9f);
    p.syncFromAmounts();
    EXPECT_NEAR (pressure.getValue(), 0.9, 1e-6);
}

TEST (PlayControls, WithoutARecordNothingIsStoredAndNoSlewRows)
{
    // The null record is the case under test. The callback fails the test if it runs, so the
    // slider edit below must stop before reporting anything.
    ModulationTarget t { "rate", "Hz", -1.0f, 1.0f, nullptr, [] { FAIL() << "no onChanged without a record"; } };
    ModulationPopup p (t);
    EXPECT_EQ (p.riseSlider.getParentComponent(), nullptr);
    EXPECT_EQ (p.fallSlider.getParentComponent(), nullptr);
    EXPECT_EQ (p.slewLabel.getParentComponent(), &p);
    p.amountSliders[2].setValue (0.3, juce::sendNotificationSync);
    // The refresh has to cope with the missing record too. The height stays 300 although the two
    // slew sliders were not added.
    p.timerCallback();
    EXPECT_EQ (p.getHeight(), 300);
    EXPECT_EQ (p.amountSliders[2].getTextFromValue (0.3), "0.30 Hz");
}

TEST (DepthBox, TheDepthReadsInTheTargetsUnit)
{
    // A pitch target's depth in semitones with its sign; a target without a unit of its own in
    // percent of the knob's travel.
    struct Case { const char* unit; float depth; const char* text; };
    for (const auto& c : { Case { "st", 2.0f, "+2 st" }, Case { "st", -0.5f, "-0.5 st" }, Case { "Hz", 1500.0f, "+1.5 kHz" },
                           Case { "", 0.25f, "+25 %" }, Case { "", 0.0f, "0 %" } })
    {
        BoundKnob b (c.unit);
        // The range is widened before the box is built, so that a depth of 1500 Hz fits inside it.
        b.target.modMin = -2000.0f;
        b.target.modMax = 2000.0f;
        b.amounts.lfo[0].store (c.depth);
        ModulatableSlider::LfoDepthBox box (b.target, 0, false);
        EXPECT_EQ (box.slider.getTextFromValue (c.depth), c.text) << c.unit;
        // The text must also read back to the same depth: "+1.5 kHz" gives 1500 and "+25 %" gives
        // 0.25.
        EXPECT_NEAR (box.slider.getValueFromText (c.text), c.depth, 1e-6) << c.unit;
    }
}
