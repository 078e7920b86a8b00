// The knob's modulation and macro menus, the depth and range pop-ups, and pop-ups outliving their
// knob.
#include "WidgetTestSupport.h"
#include "core/modulation/MacroManager.h"
#include "ui/modulation/DepthPopups.h"
#include "ui/modulation/ModulationMenus.h"
#include "ui/modulation/ModulationPopup.h"
#include "ui/modulation/MpeControlBox.h"

using namespace widgettest;
using guitest::MenuItem;

namespace
{
// Looks through the top level of the menu and returns the submenu of the first item with this
// text, or null. The pointer belongs to the menu passed in, so it must not be used once that menu
// is gone.
const juce::PopupMenu* sousMenu (const juce::PopupMenu& m, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (m); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}

// Separators have no text and are written as "---", so one list comparison checks the order and
// the grouping together.
juce::StringArray textes (const juce::PopupMenu& m)
{
    juce::StringArray out;
    for (const auto& i : guitest::items (m))
        out.add (i.text.isEmpty() ? "---" : i.text);
    return out;
}

// The macro manager is shared by the whole test program, so mappings would carry over to the next
// test. Declare this before the knob: it is then destroyed after it, and it also runs when an
// ASSERT leaves the test early.
struct MacroClean
{
    ~MacroClean()
    {
        for (int i = 0; i < 4; ++i)
            MacroManager::get().removeSlider (i, nullptr);
    }
};
} // namespace

TEST (KnobMenus, RemoveModulationListsWhatIsPresent)
{
    struct Case
    {
        const char* what;
        std::function<void (ModAmounts&)> set;
        juce::StringArray removeItems;
        bool enabled;
    };
    // The numbers lie close around the presence limit: 0.002 counts as present, while 0.001 and
    // -0.0009 do not. The sign plays no part, since -0.2 is listed. Separators stand between
    // groups that have entries, and "Remove all" comes last.
    const Case cases[] = {
        { "only LFO 2", [] (ModAmounts& m) { m.lfo[1].store (0.3f); }, { "LFO 2", "---", "Remove all" }, true },
        { "nothing", [] (ModAmounts&) {}, {}, false },
        { "sources and an envelope",
          [] (ModAmounts& m) { m.pressure.store (-0.2f); m.keyFollow.store (1.0f); m.env[3].store (0.002f); },
          { "Pressure", "Key follow (curve)", "---", "ENV 4", "---", "Remove all" }, true },
        { "below presence", [] (ModAmounts& m) { m.cc74.store (0.001f); m.lfo[0].store (-0.0009f); }, {}, false },
    };
    for (const auto& c : cases)
    {
        // A new knob for each case, so that depths from one case do not show up in the next.
        BoundKnob b;
        c.set (b.amounts);
        const auto menu = ModulationMenus::modulation (b.knob);
        const auto* remove = sousMenu (menu, "Remove modulation");
        // The submenu exists even when there is nothing to remove; the item that leads to it is
        // then disabled, which is read from the parent menu below.
        ASSERT_NE (remove, nullptr) << c.what;
        EXPECT_EQ (textes (*remove), c.removeItems) << c.what;
        bool enabled = false;
        for (const auto& i : guitest::items (menu))
            if (i.text == "Remove modulation") enabled = i.enabled;
        EXPECT_EQ (enabled, c.enabled) << c.what;
    }
}

TEST (KnobMenus, MainMenuOrderTicksAndIds)
{
    MacroClean clean;
    BoundKnob b;
    b.amounts.lfo[2].store (0.5f);
    b.amounts.env[0].store (-0.5f);
    // The owner's own items go in at the end, after a separator, with ids from 900 so that they do
    // not meet the menu's own.
    b.knob.addExtraMenuItems = [] (juce::PopupMenu& m) { m.addItem (900, "Reset phase"); };
    const auto menu = ModulationMenus::modulation (b.knob);
    EXPECT_EQ (textes (menu), juce::StringArray ({ "LFO", "Envelope", "Play controls (pressure, velocity...)...", "---",
                                                   "+ Add Modulator...", "Pin MPE Box", "---", "Remove modulation", "---",
                                                   "Add to Macro", "---", "Reset phase" }));
    const auto lfo = guitest::items (*sousMenu (menu, "LFO"));
    ASSERT_EQ (lfo.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        // The id carries the index: 100 to 103 for the LFOs and from 200 for the envelopes.
        // applyModulation gets nothing but this number, so a changed id changes what a click does.
        EXPECT_EQ (lfo[(size_t) i].id, 100 + i);
        EXPECT_EQ (lfo[(size_t) i].ticked, i == 2);
    }
    const auto env = guitest::items (*sousMenu (menu, "Envelope"));
    EXPECT_EQ (env[0].id, 200);
    // A negative depth counts as in use, so the item is ticked for -0.5 too.
    EXPECT_TRUE (env[0].ticked);
    EXPECT_FALSE (env[1].ticked);

    // With hideMacroItems the macro items go.
    b.knob.hideMacroItems = true;
    EXPECT_FALSE (textes (ModulationMenus::modulation (b.knob)).contains ("Add to Macro"));
    // Hiding the macro items empties the separate macro menu as well, not just the entry in the
    // modulation menu.
    EXPECT_EQ (ModulationMenus::macro (b.knob).getNumItems(), 0);

    // Ids 900 and above go to the owner.
    int extra = 0;
    b.knob.onExtraMenuItem = [&] (int id) { extra = id; };
    ModulationMenus::applyModulation (b.knob, 900);
    EXPECT_EQ (extra, 900);
}

TEST (KnobMenus, RemoveItemsClearTheirDepth)
{
    struct Case { int id; std::function<float (ModAmounts&)> read; };
    // Ids 300 to 303 clear an LFO depth, 400 to 403 an envelope depth, and 800 to 806 one play
    // control. The first and last index of the two ranges are tried, to catch an offset that is
    // wrong by one.
    const Case cases[] = {
        { 300, [] (ModAmounts& m) { return m.lfo[0].load(); } },   { 303, [] (ModAmounts& m) { return m.lfo[3].load(); } },
        { 400, [] (ModAmounts& m) { return m.env[0].load(); } },   { 403, [] (ModAmounts& m) { return m.env[3].load(); } },
        { 800, [] (ModAmounts& m) { return m.cc74.load(); } },     { 801, [] (ModAmounts& m) { return m.pressure.load(); } },
        { 802, [] (ModAmounts& m) { return m.pitchbend.load(); } }, { 803, [] (ModAmounts& m) { return m.velocity.load(); } },
        { 804, [] (ModAmounts& m) { return m.modWheel.load(); } }, { 805, [] (ModAmounts& m) { return m.keyTrack.load(); } },
        { 806, [] (ModAmounts& m) { return m.keyFollow.load(); } },
    };
    for (const auto& c : cases)
    {
        BoundKnob b;
        for (auto* a : { &b.amounts.cc74, &b.amounts.pressure, &b.amounts.pitchbend, &b.amounts.velocity, &b.amounts.modWheel,
                         &b.amounts.keyTrack, &b.amounts.keyFollow })
            a->store (0.4f);
        for (size_t i = 0; i < 4; ++i) { b.amounts.lfo[i].store (0.4f); b.amounts.env[i].store (0.4f); }
        // A marker value: removing one depth, even the key follow that uses a curve, must leave
        // the curve as it was.
        b.amounts.keyCurve[3].store (7);
        ModulationMenus::applyModulation (b.knob, c.id);
        EXPECT_EQ (c.read (b.amounts), 0.0f) << c.id;
        EXPECT_EQ (b.changes, 1) << c.id;
        EXPECT_EQ (b.amounts.curve (3), 7) << "the key curve stays: " << c.id;
        // Only that depth went.
        b.peindre();
        // Painting is what fills the rings. Seven play controls, four LFOs and four envelopes make
        // 15 depths, so 14 rings remain once a single one is cleared.
        EXPECT_EQ (b.knob.depthRings.rings.size(), 14u) << c.id;
    }
    BoundKnob b;
    b.amounts.pressure.store (0.4f);
    b.amounts.slewRise.store (30.0f);
    b.amounts.keyCurve[3].store (7);
    // Unlike the ids for one depth, 810 also puts the slew back to 0 and the curve entry back from
    // 7 to 124.
    ModulationMenus::applyModulation (b.knob, 810);
    EXPECT_EQ (b.amounts.pressure.load(), 0.0f);
    EXPECT_EQ (b.amounts.slewRise.load(), 0.0f);
    EXPECT_EQ (b.amounts.curve (3), 124);
}

TEST (KnobMenus, MacroMapsAtOnceOverTheFullRangeAndIsTickedNextTime)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    MacroClean clean;
    BoundKnob b;
    // A range other than 0 to 1 shows that the mapping takes the knob's real limits and not
    // normalised ones.
    b.knob.setRange (-2.0, 6.0);
    guitest::TestWindow w (b.knob, 140, 120);
    // Ids from 500 carry the macro index, so 501 is index 1, which the menu texts call "Macro 2".
    // The mapping is in place as soon as the call returns, before the range box has opened.
    ModulationMenus::applyModulation (b.knob, 501);
    auto& mm = MacroManager::get();
    EXPECT_EQ (mm.getMacroForSlider (b.knob.macroHandle()), 1);
    ASSERT_EQ (mm.sliderMappings (1).size(), 1u);
    EXPECT_EQ (mm.sliderMappings (1)[0].min, -2.0);
    EXPECT_EQ (mm.sliderMappings (1)[0].max, 6.0);
    // The box appears through the message loop, so the test waits for it instead of looking at
    // once.
    ASSERT_TRUE (guitest::runUntil ([] { return bulles().size() == 1; }));
    auto* box = contenuDe<ModulatableSlider::MacroRangeBox> (bulles()[0]);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 220, 90));
    EXPECT_EQ (box->rangeSlider.getBounds(), juce::Rectangle<int> (8, 28, 204, 30));
    // Two buttons of 98 with a gap of 4: 10 + 98 + 4 = 112, and the second ends at 210, 10 from
    // the right edge.
    EXPECT_EQ (box->invertButton.getBounds(), juce::Rectangle<int> (10, 60, 98, 20));
    EXPECT_EQ (box->removeButton.getBounds(), juce::Rectangle<int> (112, 60, 98, 20));
    // The menu here is a temporary. It lives to the end of this statement, long enough for its
    // items to be copied out of the submenu.
    const auto macroItems = guitest::items (*sousMenu (ModulationMenus::modulation (b.knob), "Add to Macro"));
    EXPECT_TRUE (macroItems[1].ticked);
    EXPECT_FALSE (macroItems[0].ticked);
    EXPECT_TRUE (textes (ModulationMenus::modulation (b.knob)).contains ("Remove from Macro 2"));
    // "Remove" unmaps and closes.
    box->removeButton.triggerClick();
    guitest::runUntil ([] { return bulles().empty(); });
    // -1 means that no macro holds the knob.
    EXPECT_EQ (mm.getMacroForSlider (b.knob.macroHandle()), -1);
    EXPECT_TRUE (bulles().empty());
}

TEST (KnobMenus, StoredInvertedMappingOpensWithInvertOn)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    MacroClean clean;
    BoundKnob b;
    // An inverted mapping is stored with its ends swapped, min 0.8 above max 0.2; there is no
    // separate flag in the call.
    MacroManager::get().addSliderMapping (2, b.knob.macroHandle(), 0.8, 0.2);
    ModulatableSlider::MacroRangeBox box (b.knob, 2);
    EXPECT_TRUE (box.invertButton.getToggleState());
    // The slider needs its thumbs in rising order, so the box shows 0.2 to 0.8 and leaves the
    // direction to the Invert button.
    EXPECT_DOUBLE_EQ (box.rangeSlider.getMinValue(), 0.2);
    EXPECT_DOUBLE_EQ (box.rangeSlider.getMaxValue(), 0.8);
    // Opening re-commits the same inverted mapping.
    EXPECT_DOUBLE_EQ (MacroManager::get().sliderMappings (2)[0].min, 0.8);
    box.invertButton.triggerClick();
    guitest::runFor (50);
    // Switching Invert off writes the ends back in rising order, so min goes from 0.8 to 0.2.
    EXPECT_DOUBLE_EQ (MacroManager::get().sliderMappings (2)[0].min, 0.2);
}

TEST (KnobMenus, Item601RemovesEveryMapping)
{
    MacroClean clean;
    BoundKnob b;
    auto& mm = MacroManager::get();
    mm.addSliderMapping (0, b.knob.macroHandle(), 0.0, 1.0);
    // Two macros hold the knob at once. The lookup gives a single index, so -1 after the removal
    // proves that both mappings are gone and not just the first.
    mm.addSliderMapping (2, b.knob.macroHandle(), 0.0, 1.0);
    EXPECT_TRUE (textes (ModulationMenus::macro (b.knob)).contains ("Remove from Macro 1"));
    ModulationMenus::applyModulation (b.knob, 601);
    EXPECT_EQ (mm.getMacroForSlider (b.knob.macroHandle()), -1);
    mm.addSliderMapping (0, b.knob.macroHandle(), 0.0, 1.0);
    mm.addSliderMapping (3, b.knob.macroHandle(), 0.0, 1.0);
    // The macro menu has its own apply function, and id 601 must do the same there.
    ModulationMenus::applyMacro (b.knob, 601);
    EXPECT_EQ (mm.getMacroForSlider (b.knob.macroHandle()), -1);
}

TEST (KnobMenus, RightClickOpensTheRightMenuAndAppliesOnlyWhileTheKnobLives)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    MenuCapture capture;
    // On the heap, so that the knob and its record can be destroyed in the middle of the test,
    // while the menu's callback is still held.
    auto b = std::make_unique<BoundKnob>();
    b->amounts.lfo[0].store (0.5f);
    guitest::TestWindow w (b->knob, 100, 120);
    guitest::runFor (50);
    ComponentTree::cliquer (b->knob, { 50, 50 }, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (capture.shown, 1);
    EXPECT_NE (sousMenu (capture.menu, "LFO"), nullptr);
    auto done = capture.done;
    // The window must let go of the knob before the knob is deleted, or it would keep a dangling
    // content pointer.
    w.clearContentComponent();
    b.reset();
    // Id 300 would clear the first LFO depth, which sat in the record just freed, so the callback
    // has to notice that its knob has gone.
    done (300);   // the knob is gone: nothing happens

    // A knob without record: the macro menu when offered, nothing otherwise.
    ModulatableSlider plain;
    plain.setSize (60, 60);
    guitest::TestWindow w2 (plain, 60, 60);
    ComponentTree::cliquer (plain, { 30, 30 }, juce::ModifierKeys::rightButtonModifier);
    // The count is still 1: without a target and without the macro offer, a right-click opens no
    // menu.
    EXPECT_EQ (capture.shown, 1);
    plain.offerMacroMenu = true;
    ComponentTree::cliquer (plain, { 30, 30 }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (capture.shown, 2);
    EXPECT_EQ (textes (capture.menu), juce::StringArray ({ "Add to Macro" }));
}

TEST (KnobMenus, DepthPopupWritesTheFieldAndAPopupFromAPopupOpensBesideIt)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    BoundKnob b;
    // A range of -2 to 2 shows that the depth slider takes its limits from the target, as the
    // maximum of 2.0 below confirms.
    b.target.modMin = -2.0f;
    b.target.modMax = 2.0f;
    b.amounts.lfo[1].store (0.5f);
    guitest::TestWindow w (b.knob, 140, 120);
    guitest::runFor (50);
    // The LFO is already in use, so choosing it again opens its box on the stored 0.5 and does not
    // switch the modulation off.
    ModulationMenus::applyModulation (b.knob, 101);
    ASSERT_TRUE (guitest::runUntil ([] { return bulles().size() == 1; }));
    auto* depth = contenuDe<ModulatableSlider::LfoDepthBox> (bulles()[0]);
    ASSERT_NE (depth, nullptr);
    EXPECT_EQ (depth->getWidth(), 200);
    EXPECT_EQ (depth->getHeight(), 70);
    EXPECT_EQ (depth->slider.getBounds(), juce::Rectangle<int> (8, 22, 184, 44));
    EXPECT_DOUBLE_EQ (depth->slider.getValue(), 0.5);
    EXPECT_EQ (depth->slider.getMaximum(), 2.0);
    EXPECT_EQ (depth->colour, ModulatableSlider::lfoColours()[1]);
    depth->slider.setValue (-1.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (b.amounts.lfo[1].load(), -1.25f);
    // Opening the box reported nothing; the one change comes from moving the slider.
    EXPECT_EQ (b.changes, 1);
    fermerBulles();

    // A knob inside a pop-up opens its own pop-up beside it, in the same window.
    auto inner = std::make_unique<BoundKnob>();
    inner->knob.setSize (60, 60);
    auto holder = std::make_unique<juce::Component>();
    holder->setSize (80, 80);
    holder->addAndMakeVisible (inner->knob);
    // Ownership of the holder passes to the pop-up below, so a plain pointer is kept to recognise
    // it afterwards.
    auto* holderRaw = holder.get();
    b.knob.menus.callOuts.lancerBulle (b.knob, std::move (holder));
    ASSERT_TRUE (guitest::runUntil ([] { return bulles().size() == 1; }));
    auto* outer = bulles()[0];
    ASSERT_TRUE (outer->isParentOf (holderRaw));
    inner->knob.menus.showEnvDepthPopup (2);
    ASSERT_TRUE (guitest::runUntil ([] { return bulles().size() == 2; }));
    juce::CallOutBox* second = nullptr;
    for (auto* cb : bulles())
        if (cb != outer) second = cb;
    ASSERT_NE (second, nullptr);
    // The second box must not be a child of the first, or it would be confined to the first one's
    // small area.
    EXPECT_FALSE (outer->isParentOf (second));
    EXPECT_NE (contenuDe<ModulatableSlider::LfoDepthBox> (second), nullptr);
    // The inner knob is deleted while its own pop-up and the holder around it are still open, and
    // closing them afterwards must cope with that.
    inner.reset();
    fermerBulles();
}

TEST (KnobMenus, DestroyingTheKnobClosesItsPopupsAndStopsTheirWrites)
{
    if (! guitest::hasDisplay()) GTEST_SKIP();
    // The record, the target and the knob live in one object, so deleting the page frees what the
    // pop-ups write to. The knob is declared last and is therefore destroyed first, while the
    // record it points at still exists.
    struct Page : juce::Component
    {
        ModAmounts amounts;
        ModulationTarget target { "Rate", "Hz", -20.0f, 20.0f, &amounts, {} };
        ModulatableSlider knob;
        Page() { knob.target = &target; knob.setBounds (0, 0, 80, 80); addAndMakeVisible (knob); setSize (100, 100); }
    };
    // One round for each kind of content: the depth box, the macro range box and the modulation
    // pop-up, the last reached through menu id 1.
    for (int which = 0; which < 3; ++which)
    {
        auto page = std::make_unique<Page>();
        guitest::TestWindow w (*page, 100, 100);
        guitest::runFor (50);
        if (which == 0) page->knob.menus.showLfoDepthPopup (0);
        if (which == 1) page->knob.menus.showMacroRangePopup (1);
        if (which == 2) ModulationMenus::applyModulation (page->knob, 1);
        ASSERT_TRUE (guitest::runUntil ([] { return bulles().size() == 1; })) << which;
        auto* box = bulles()[0];
        juce::Component* content = box->getChildComponent (0);
        ASSERT_NE (content, nullptr);
        // Turns null when the content is deleted. The box may close at once or a little later, so
        // the test looks again before each use.
        juce::Component::SafePointer<juce::Component> safeContent (content);
        w.clearContentComponent();
        page.reset();
        // Until the box goes, its content must not write into the freed record.
        if (safeContent != nullptr)
            if (auto* popup = dynamic_cast<ModulationPopup*> (safeContent.getComponent()))
            {
                // Sends a slider move and then a timer tick by hand, the two ways this content
                // could still reach the freed record before its box closes.
                popup->amountSliders[1].setValue (0.7, juce::sendNotificationSync);
                popup->timerCallback();
            }
        if (safeContent != nullptr)
            if (auto* depth = dynamic_cast<ModulatableSlider::LfoDepthBox*> (safeContent.getComponent()))
                depth->slider.setValue (3.0, juce::sendNotificationSync);
        if (safeContent != nullptr)
            if (auto* range = dynamic_cast<ModulatableSlider::MacroRangeBox*> (safeContent.getComponent()))
                range->commit();
        // The box closes through the message loop, so its end is waited for. It has to be gone
        // before the next round, which expects exactly one.
        EXPECT_TRUE (guitest::runUntil ([] { return bulles().empty(); })) << which;
        // The range round uses macro index 1, and the manager outlives the page, so that macro is
        // tidied before the next round.
        MacroManager::get().removeSlider (1, nullptr);
    }
}
