// The slot row editor of the effect chain: where its own controls sit, what picking a type writes
// into the slot, how the row re-reads the slot, and the grip gestures and painting.
#include "support/GuiTestSupport.h"
#include "core/events/EditCounter.h"
#include "effects/FxChainXml.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/style/SynthUI.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"
#include "effects/FxSlotType.h"

namespace
{
using R = juce::Rectangle<int>;

/** A slot of the given type and its row, 1000 x 72. */
struct Row
{
    // The type is in the slot before the editor is built, and the size comes last. The index is
    // the slot's place in the chain; it matters to the row's name and to the drag callbacks.
    explicit Row (int type, int index = 0)
    {
        slot.type.store (type);
        row = std::make_unique<FxSlotRowEditor> (index, slot);
        row->setSize (1000, 72);
    }
    // Declared before the row, which refers to it, so it is destroyed after the row.
    FxSlotParams slot;
    std::unique_ptr<FxSlotRowEditor> row;
};

// Captions take y 4 to 19 and knobs 19 to 68, so the two touch and 4 px stay free at the top and
// bottom of the 72 px row.
R knobColumn (int x, int w) { return { x, 19, w, 49 }; }
R captionOf (int x, int w) { return { x, 4, w, 15 }; }

// Picks a type as the menu does, so the slot also gets the type's defaults; storing the type
// directly would skip them. The id is the type plus one, since 0 means no selection. The
// notification is synchronous, so tests read the slot right after.
void pickType (FxSlotRowEditor& row, int type)
{
    row.typeCombo.setSelectedId (type + 1, juce::sendNotificationSync);
}
} // namespace

//==============================================================================
TEST (RowLayout, FixedPartsAndGenericColumnsAtWidth1000)
{
    Row r (8);   // Compressor: four knobs
    auto& row = *r.row;
    EXPECT_EQ (row.enableButton.getBounds(), R (24, 12, 42, 48));
    EXPECT_EQ (row.typeCombo.getBounds(), R (70, 12, 150, 48));
    // Columns are 66 wide with a gap of 2, hence steps of 68 from 228.
    const int xs[] = { 228, 296, 364, 432 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (row.knobSet.knobs[i].getBounds(), knobColumn (xs[i], 66)) << "knob " << i + 1;
        EXPECT_EQ (row.knobSet.knobLabels[i].getBounds(), captionOf (xs[i], 66)) << "caption " << i + 1;
    }
    // The MIX column is placed from the right: 940 + 58 leaves 2 px at width 1000.
    EXPECT_EQ (row.knobSet.mixKnob.getBounds(), knobColumn (940, 58));
    EXPECT_EQ (row.knobSet.mixLabel.getBounds(), captionOf (940, 58));
    EXPECT_TRUE (row.knobSet.mixKnob.isVisible());
    EXPECT_FALSE (row.syncButton.isVisible());
}

TEST (RowLayout, EmptySlotShowsOnlyGripOnAndType)
{
    Row r (0);
    auto& row = *r.row;
    // Goes through the row's children instead of a list of names, so a control added later is
    // covered too and must be hidden on an empty slot.
    for (auto* c : row.getChildren())
    {
        const bool expected = c == &row.enableButton || c == &row.typeCombo;
        EXPECT_EQ (c->isVisible(), expected) << c->getName();
    }
}

TEST (RowLayout, KnobsHiddenPastTheTypesCount)
{
    // type -> knob positions laid out (the rest hidden by the layout)
    const std::pair<int, int> cases[] = { { 1, 3 }, { 5, 1 }, { 2, 2 }, { 7, 1 }, { 32, 3 }, { 35, 2 }, { 37, 2 }, { 44, 0 } };
    for (auto [type, count] : cases)
    {
        // The loop starts at the count, so it checks the surplus knobs alone. Type 44 has a count
        // of 0 and must hide all four.
        Row r (type);
        for (int i = count; i < 4; ++i)
            EXPECT_FALSE (r.row->knobSet.knobs[(size_t) i].isVisible()) << "type " << type << " knob " << i + 1;
        if (type == 44)
        {
            EXPECT_TRUE (r.row->knobSet.mixKnob.isVisible()) << "an unknown type keeps its MIX knob";
        }
    }
}

TEST (RowLayout, SyncRowsPutTheToggleFirst)
{
    for (int type : { 2, 18, 38, 39, 41 })
    {
        Row r (type);
        EXPECT_TRUE (r.row->syncButton.isVisible()) << type;
        // The toggle takes 228 to 248 and a gap of 4 follows, which moves the first knob to 252.
        // The second is one step of 68 further, at 320.
        EXPECT_EQ (r.row->syncButton.getBounds(), R (228, 12, 20, 48)) << type;
        EXPECT_EQ (r.row->knobSet.knobs[0].getBounds(), knobColumn (252, 66)) << type;
        EXPECT_EQ (r.row->knobSet.knobs[1].getBounds(), knobColumn (320, 66)) << type;
    }
}

TEST (RowLayout, ConvReverbImpulseControls)
{
    Row r (7);
    auto& row = *r.row;
    EXPECT_EQ (row.knobSet.knobs[0].getBounds(), knobColumn (228, 66));
    // After the single knob the controls follow with gaps of 4: the combo ends at 446, the button
    // runs from 450 to 520, and the name fills 524 to 932, stopping 8 px before MIX.
    EXPECT_EQ (row.irControls.irPresetCombo.getBounds(), R (296, 12, 150, 48));
    EXPECT_EQ (row.irControls.loadIrButton.getBounds(), R (450, 12, 70, 48));
    EXPECT_EQ (row.irControls.irNameLabel.getBounds(), R (524, 12, 408, 48));
}

TEST (RowLayout, RetroColorStrip)
{
    Row r (21);
    auto& row = *r.row;
    // Narrower columns than usual, 56 with a gap of 2, make room for the strip to the right.
    const int xs[] = { 228, 286, 344, 402 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (row.knobSet.knobs[i].getBounds(), knobColumn (xs[i], 56));
    // The fourth knob ends at 458, so the button starts at 460, the slider at 478 and the next
    // button at 650, with gaps of 2. A change to one width moves whatever comes after it.
    EXPECT_EQ (row.toneStrip.rcLowModeButton.getBounds(), R (460, 26, 16, 20));
    EXPECT_EQ (row.toneStrip.rcCutSlider.getBounds(), R (478, 10, 170, 52));
    EXPECT_EQ (row.toneStrip.rcHighModeButton.getBounds(), R (650, 26, 16, 20));
    EXPECT_EQ (row.toneStrip.stripKnobs[0].getBounds(), knobColumn (670, 50));
    EXPECT_EQ (row.toneStrip.rcToneModeButton.getBounds(), R (720, 26, 16, 20));
    EXPECT_EQ (row.toneStrip.rcOutSep.getBounds(), R (738, 4, 12, 64));
    // The last three knobs step by 52 from 750 and end at 904, clear of the MIX column at 940.
    EXPECT_EQ (row.toneStrip.stripKnobs[1].getBounds(), knobColumn (750, 50));
    EXPECT_EQ (row.toneStrip.stripKnobs[2].getBounds(), knobColumn (802, 50));
    EXPECT_EQ (row.toneStrip.stripKnobs[3].getBounds(), knobColumn (854, 50));
    EXPECT_EQ (row.toneStrip.stripLabels[3].getBounds(), captionOf (854, 50));
}

TEST (RowLayout, UtilityToggles)
{
    Row r (22);
    auto& row = *r.row;
    // Columns of 62 with a gap of 2. The last ends at 482, and the toggles begin 10 px later.
    const int xs[] = { 228, 292, 356, 420 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (row.knobSet.knobs[i].getBounds(), knobColumn (xs[i], 62));
    // Two toggles are stacked in each column: 24 + 2 + 24 = 50 px, which leaves 11 px above and
    // below in the 72 px row.
    EXPECT_EQ (row.phaseLButton.getBounds(), R (492, 11, 40, 24));
    EXPECT_EQ (row.phaseRButton.getBounds(), R (492, 37, 40, 24));
    EXPECT_EQ (row.monoButton.getBounds(), R (536, 11, 48, 24));
    EXPECT_EQ (row.muteButton.getBounds(), R (536, 37, 48, 24));
}

TEST (RowLayout, EditButtonOfBeatSlotsAndZavAv)
{
    for (int type : { 23, 32, 35, 36 })
    {
        Row r (type);
        // The button stays behind the space of four columns, 228 + 4 x 68 + 5 = 505, even on type
        // 35, which shows two knobs.
        EXPECT_EQ (r.row->editButton.getBounds(), R (505, 25, 42, 22)) << type;
        EXPECT_EQ (r.row->knobSet.knobs[1].getBounds(), knobColumn (296, 66)) << type;
    }
    Row zav (37);
    // For type 37 room is kept for two columns only: 228 + 2 x 68 + 5 = 369.
    EXPECT_EQ (zav.row->editButton.getBounds(), R (369, 25, 42, 22));
    EXPECT_EQ (zav.row->knobSet.knobs[1].getBounds(), knobColumn (296, 66));
}

TEST (RowLayout, GuitarAmpEightColumns)
{
    Row r (42);
    auto& row = *r.row;
    // The order on screen is not the order in the array: strip knob 0 comes before the four main
    // knobs, and behind them 1, 3 and 2 follow.
    EXPECT_EQ (row.toneStrip.stripKnobs[0].getBounds(), knobColumn (228, 58));   // VOICE
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (row.knobSet.knobs[i].getBounds(), knobColumn (288 + 60 * (int) i, 58));
    // The main knobs step by 60 up to 468; the next column would start at 528, and 4 px more set
    // the right-hand group apart.
    EXPECT_EQ (row.toneStrip.stripKnobs[1].getBounds(), knobColumn (532, 58));   // CAB
    EXPECT_EQ (row.toneStrip.stripKnobs[3].getBounds(), knobColumn (592, 58));   // SPRING
    EXPECT_EQ (row.toneStrip.stripKnobs[2].getBounds(), knobColumn (652, 58));   // OUTPUT
}

TEST (RowLayout, NarrowRowsNeverGoNegative)
{
    for (int type = 0; type <= 43; ++type)
        for (int w : { 0, 40, 300 })
        {
            Row r (type);
            r.row->setSize (w, 72);
            for (auto* c : r.row->getChildren())
                EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0) << type << " " << c->getName() << " at width " << w;
        }
}

//==============================================================================
TEST (RowTypeChange, ReverbToPhaserAndBack)
{
    Row r (1);
    auto& s = r.slot;
    // Both values differ from what the Phaser sets, so the checks below see real writes: 0.8
    // becomes 0.5 and the sync goes off.
    s.mix.store (0.8f);
    s.delaySync.store (true);
    pickType (*r.row, 38);
    EXPECT_EQ (s.type.load(), 38);
    EXPECT_FLOAT_EQ (s.modRate.load(), 0.5f);
    EXPECT_FLOAT_EQ (s.modDepth.load(), 0.6f);
    EXPECT_FLOAT_EQ (s.eqMidFreq.load(), 600.0f);
    EXPECT_FLOAT_EQ (s.modFb.load(), 0.4f);
    EXPECT_FALSE (s.delaySync.load());
    EXPECT_FLOAT_EQ (s.mix.load(), 0.5f);
    // The knob has to follow the slot, not just the slot the menu; otherwise the next touch would
    // start from a stale position.
    EXPECT_DOUBLE_EQ (r.row->knobSet.mixKnob.getValue(), 0.5);

    // Going back writes no defaults over the Phaser's rate and frequency: they are still 0.5 and
    // 600 afterwards.
    pickType (*r.row, 1);
    EXPECT_EQ (s.type.load(), 1);
    EXPECT_FLOAT_EQ (s.modRate.load(), 0.5f);
    EXPECT_FLOAT_EQ (s.eqMidFreq.load(), 600.0f);
    EXPECT_FLOAT_EQ (s.mix.load(), 0.5f) << "types 0..22 keep the mix";
}

TEST (RowTypeChange, DefaultsOfTheLateTypes)
{
    // The fields are given by the names visitScalars reports, so one table can hold floats, whole
    // numbers and flags. A flag that is off counts as 0.
    struct Case { int type; float mix; std::vector<std::pair<const char*, float>> fields; };
    const Case cases[] = {
        { 39, 1.0f, { { "modRate", 1.5f }, { "modDepth", 0.8f }, { "eqMidFreq", 800.0f }, { "delaySync", 0.0f } } },
        { 40, 1.0f, { { "mbTime", 0.5f }, { "modDepth", 0.7f }, { "eqMidFreq", 350.0f } } },
        { 41, 1.0f, { { "modRate", 0.3f }, { "modDepth", 0.7f }, { "eqMidFreq", 1000.0f }, { "delaySync", 0.0f } } },
        { 42, 1.0f, { { "junoMode", 0.0f }, { "distDrive", 3.0f }, { "eqLowGain", 0.0f }, { "eqMidGain", 0.0f },
                      { "eqHighGain", 0.0f }, { "filtMode", 1.0f }, { "revRoom", 0.0f }, { "mbOutGain", 0.0f } } },
        { 43, 1.0f, { { "widthAmount", 0.6f }, { "filtCutoff", 200.0f } } },
    };
    for (const auto& c : cases)
    {
        Row r (13);
        // Every field away from its default first, so that each write is seen.
        FxSlotParams::visitScalars (r.slot, [] (const char* name, auto& field, auto, auto, auto hi)
        {
            // The type is spared so that the slot stays on 13 and the pick below is a real change.
            if (juce::String (name) != "type")
                field.store (hi);
        });
        // Set after the loop, which has just moved the mix to its upper end. That may be the very
        // 1.0 the cases expect, and a missing write would go unnoticed.
        r.slot.mix.store (0.3f);
        pickType (*r.row, c.type);
        EXPECT_FLOAT_EQ (r.slot.mix.load(), c.mix) << c.type;
        for (auto [name, value] : c.fields)
            FxSlotParams::visitScalars (r.slot, [&] (const char* n, auto& field, auto, auto, auto)
            {
                // Compared as juce::String, so the text counts and not the address of the name.
                if (juce::String (n) == name)
                {
                    EXPECT_FLOAT_EQ ((float) field.load(), value) << c.type << " " << name;
                }
            });
        // distTone appears in none of the lists, so it still has the upper end written before the
        // pick.
        EXPECT_FLOAT_EQ (r.slot.distTone.load(), 1.0f) << "fields not listed keep their values";
    }
}

TEST (RowTypeChange, ModulationClearedExceptTheToneStrip)
{
    Row r (1);
    auto& s = r.slot;
    // Marks a plain value, an array element and a curve point in each record, so clearing only
    // part of a record is noticed.
    FxSlotParams::visitModRecords (s, [] (const char*, ModAmounts& m)
    {
        m.cc74.store (0.5f);
        m.lfo[2].store (0.25f);
        m.keyCurve[10].store (3);
    });
    pickType (*r.row, 3);
    FxSlotParams::visitModRecords (s, [] (const char* name, ModAmounts& m)
    {
        // The records whose names begin this way belong to the tone strip and survive a type
        // change; the others return to their defaults.
        const bool kept = juce::String (name).startsWith ("rcTone") || juce::String (name).startsWith ("rcWidth")
                          || juce::String (name).startsWith ("rcGain");
        EXPECT_FLOAT_EQ (m.cc74.load(), kept ? 0.5f : 0.0f) << name;
        EXPECT_FLOAT_EQ (m.lfo[2].load(), kept ? 0.25f : 0.0f) << name;
        // Cleared does not mean zero for the key curve: key 10 goes back to 127 - 10 = 117.
        EXPECT_EQ (m.keyCurve[10].load(), kept ? 3 : 117) << name << ": the key curve goes back to 127 - key";
    });
}

TEST (RowTypeChange, BeatSlotDefaultsOnlyUpToTheParameterCount)
{
    for (int type = 23; type <= 36; ++type)
    {
        Row r (1);
        // 0.77 marks the entries, so those past the parameter count can be seen to stay untouched.
        for (auto& v : r.slot.bs)
            v.store (0.77f);
        // Gives the slot some saved state from an earlier effect, which a new type must not
        // inherit.
        r.slot.bsState.append ("xyz", 3);
        const int generation = r.slot.bsStateGeneration.load();
        pickType (*r.row, type);
        const auto& info = BeatSlotsFx::info (type - 22);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ (r.slot.bs[(size_t) i].load(), i < info.paramCount ? info.params[i].defaultValue : 0.77f)
                << type << " bs" << i;
        // The mix starts at the default of the kind's own wet/dry parameter. A negative mixParam
        // means it has none, and the mix starts fully wet at 1.
        EXPECT_FLOAT_EQ (r.slot.mix.load(), info.mixParam >= 0 ? info.params[info.mixParam].defaultValue : 1.0f) << type;
        EXPECT_EQ (r.slot.bsState.getSize(), 0u) << type;
        // Exactly one step per pick, so whoever watches the counter sees one change of state.
        EXPECT_EQ (r.slot.bsStateGeneration.load(), generation + 1) << type;
        EXPECT_DOUBLE_EQ (r.row->knobSet.mixKnob.getValue(), r.slot.mix.load()) << type;
    }
}

TEST (RowTypeChange, ZavAvStartsFlatAndFull)
{
    Row r (1);
    r.slot.mix.store (0.2f);
    // Two values off their defaults, so the pick has something to reset. The scale's neutral value
    // is 1, not 0.
    r.slot.proEq.sortie.store (6.0f);
    r.slot.proEq.echelle.store (1.7f);
    pickType (*r.row, 37);
    EXPECT_FLOAT_EQ (r.slot.proEq.sortie.load(), 0.0f);
    EXPECT_FLOAT_EQ (r.slot.proEq.echelle.load(), 1.0f);
    EXPECT_FLOAT_EQ (r.slot.mix.load(), 1.0f);
}

//==============================================================================
TEST (RowControls, MixTextAndTyping)
{
    Row r (1);
    auto& mix = r.row->knobSet.mixKnob;
    mix.setValue (0.256, juce::sendNotificationSync);
    EXPECT_EQ (mix.getTextFromValue (mix.getValue()), "26 %");
    EXPECT_NEAR (mix.getValueFromText ("12.5"), 0.125, 1e-9);
    // The number is read with or without the unit, so text copied from the knob itself can be
    // typed back.
    EXPECT_NEAR (mix.getValueFromText ("12.5 %"), 0.125, 1e-9);
    // Read just before the move, so that earlier edits in this test don't count. Only a difference
    // is asked for, not a particular number of steps.
    const auto edits = EditCounter::value();
    mix.setValue (0.4, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (r.slot.mix.load(), 0.4f);
    EXPECT_NE (EditCounter::value(), edits) << "a MIX move is an edit the history sees, as a knob's is";
    ASSERT_NE (mix.target, nullptr);
    EXPECT_EQ (mix.target->amounts, &r.slot.mixMod);
}

TEST (RowControls, TogglesWriteTheirFields)
{
    Row r (22);
    auto& row = *r.row;
    auto& s = r.slot;
    // Pairs each button with the flag it should flip; a button wired to a neighbour's flag leaves
    // its own unchanged and fails.
    const std::pair<juce::TextButton*, std::atomic<bool>*> toggles[] = {
        { &row.enableButton, &s.enabled }, { &row.phaseLButton, &s.utPhaseL }, { &row.phaseRButton, &s.utPhaseR },
        { &row.monoButton, &s.utMono }, { &row.muteButton, &s.utMute }, { &row.syncButton, &s.delaySync },
    };
    for (auto [button, field] : toggles)
    {
        // Compared with the state before the click, so the test doesn't depend on which flags are
        // on by default.
        const bool before = field->load();
        // The click arrives as a posted message, so the loop has to run for a moment before the
        // flag is read.
        button->triggerClick();
        guitest::runFor (10);
        EXPECT_NE (field->load(), before) << button->getName();
        EXPECT_EQ (button->getToggleState(), field->load()) << button->getName();
    }
    // The look depends on this property and on the text colours below; the test of the lit button
    // searches the painted pixels for the same green.
    EXPECT_TRUE ((bool) row.enableButton.getProperties()["neon"]);
    EXPECT_EQ (row.syncButton.getTooltip(), "Tempo sync");
    EXPECT_EQ (row.editButton.getTooltip(), "Toutes les commandes de l'effet");
    EXPECT_EQ (row.muteButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffff5566));
    EXPECT_EQ (row.enableButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff39ff6a));
}

TEST (RowControls, SyncFromParamsRereadsTheSlot)
{
    Row r (0);
    auto& row = *r.row;
    auto& s = r.slot;
    s.enabled.store (true);
    // These go straight into the slot, so the row still shows type 0 until syncFromParams is
    // called.
    s.type.store (7);
    s.mix.store (0.35f);
    s.irFile = "/somewhere/Big Hall.wav";
    bool notified = false;
    // Takes the place of the combo's own handler. A notification while re-reading would count as
    // picking a type, and picking writes defaults over the values just loaded.
    row.typeCombo.onChange = [&] { notified = true; };
    row.syncFromParams();
    EXPECT_FALSE (notified) << "no notification";
    EXPECT_TRUE (row.enableButton.getToggleState());
    // Type 7 has the combo id 8.
    EXPECT_EQ (row.typeCombo.getSelectedId(), 8);
    EXPECT_NEAR (row.knobSet.mixKnob.getValue(), 0.35, 1e-6);
    // The label shows the file name without folder and extension.
    EXPECT_EQ (row.irControls.irNameLabel.getText(), "Big Hall");
    EXPECT_EQ (row.irControls.irPresetCombo.getBounds().getX(), 296) << "the row is laid out for the new type";

    // An empty file brings back the placeholder, so the earlier name must not linger.
    s.irFile = {};
    row.syncFromParams();
    EXPECT_EQ (row.irControls.irNameLabel.getText(), "No IR loaded");
}

//==============================================================================
namespace
{
/** A row of slot index 2 placed 144 px down in a window, with its drag callbacks recorded. */
struct GripRig
{
    GripRig()
    {
        slot.type.store (1);
        row = std::make_unique<FxSlotRowEditor> (2, slot);
        holder.setSize (1000, 300);
        holder.addAndMakeVisible (*row);
        // Third place in a stack of 72 px rows, 2 x 72 = 144. The offset makes row coordinates and
        // parent coordinates differ, so a mix-up is visible.
        row->setBounds (0, 144, 1000, 72);
        row->onDragStart = [this] (int i, int y) { calls.push_back ({ "start", i, y }); };
        row->onDragMove = [this] (int i, int y) { calls.push_back ({ "move", i, y }); };
        row->onDrop = [this] (int i, int y) { calls.push_back ({ "drop", i, y }); };
        window = std::make_unique<guitest::TestWindow> (holder, 1000, 300);
        guitest::runFor (50);
    }
    // The window goes first, while the holder and the row it displays still exist.
    ~GripRig() { window = nullptr; }

    // Takes a point in the row's own coordinates and converts it to those of the top-level
    // component. Without a button held the event is a plain move, or a release if the previous one
    // had the button down.
    void mouse (int x, int y, bool down)
    {
        auto* peer = row->getPeer();
        // An ASSERT returns from this helper alone, not from the calling test.
        ASSERT_NE (peer, nullptr);
        ComponentTree::sendMouse (*peer, row->getTopLevelComponent()->getLocalPoint (row.get(), juce::Point<int> (x, y)).toFloat(),
                               down ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys());
        guitest::runFor (10);
    }

    struct Call { juce::String what; int slot, y; };
    FxSlotParams slot;
    juce::Component holder;
    std::unique_ptr<FxSlotRowEditor> row;
    std::unique_ptr<guitest::TestWindow> window;
    std::vector<Call> calls;
};
} // namespace

TEST (RowGrip, PressDragAndReleaseReportParentCoordinates)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    GripRig rig;
    // A move without a button comes first, so the pointer is already over the grip when the press
    // arrives.
    rig.mouse (10, 30, false);
    rig.mouse (10, 30, true);
    rig.mouse (10, 60, true);
    rig.mouse (10, 60, false);
    ASSERT_EQ (rig.calls.size(), 3u);
    EXPECT_EQ (rig.calls[0].what, "start");
    EXPECT_EQ (rig.calls[0].slot, 2);
    // The reported y is that of the parent: 30 + 144 = 174 for the press, and 60 + 144 = 204 for
    // the move and the drop.
    EXPECT_EQ (rig.calls[0].y, 174);
    EXPECT_EQ (rig.calls[1].what, "move");
    EXPECT_EQ (rig.calls[1].y, 204);
    EXPECT_EQ (rig.calls[2].what, "drop");
    EXPECT_EQ (rig.calls[2].y, 204);
}

TEST (RowGrip, PressRightOfTheGripStartsNothingButReleaseDrops)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    GripRig rig;
    // x = 22 lies just right of the grip. No start is reported, but the release still calls
    // onDrop, so its receiver has to cope with a drop that had no start.
    rig.mouse (22, 30, false);
    rig.mouse (22, 30, true);
    rig.mouse (22, 30, false);
    ASSERT_EQ (rig.calls.size(), 1u);
    EXPECT_EQ (rig.calls[0].what, "drop");
    EXPECT_EQ (rig.calls[0].y, 174);
}

TEST (RowGrip, GripLightsUnderTheMouseAndNumberIsPainted)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    GripRig rig;
    // The middle bar covers 0.8 of pixel row 36 (it spans y 35.2 .. 36.8).
    const auto barColour = [&rig] { return guitest::paint (*rig.row).getPixelAt (11, 36); };
    // Works out the expected blend: the pixel is 80 % bar colour over the card. The comparisons
    // allow a difference of 12 for rounding and smoothing.
    const auto bar = [] (juce::Colour c) { return SynthUI::CARD.interpolatedWith (c, 0.8f); };
    // First a point in the row but off the grip, for the resting colour; then one at x = 15, on
    // the grip, for the accent.
    rig.mouse (200, 5, false);
    EXPECT_TRUE (guitest::near (barColour(), bar (SynthUI::HANDLE), 12)) << guitest::hex (barColour());
    rig.mouse (15, 5, false);
    EXPECT_TRUE (guitest::near (barColour(), bar (DS::ACCENT), 12)) << guitest::hex (barColour());
    EXPECT_EQ (rig.row->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));

    // The slot number: some text pixels in its box below the grip.
    const auto image = guitest::paint (*rig.row);
    // Counts pixels that differ from the card colour instead of comparing an image, so the test
    // doesn't hang on a font's exact shapes.
    int text = 0;
    for (int y = 43; y < 55; ++y)
        for (int x = 3; x < 21; ++x)
            text += guitest::near (image.getPixelAt (x, y), SynthUI::CARD, 8) ? 0 : 1;
    EXPECT_GT (text, 3);
}

TEST (RowControls, TreeDumpNamesTheRowAndItsType)
{
    // Slot index 4 is named fxRow5: the index counts from 0, the name from 1.
    Row r (12, 4);
    const auto tree = ComponentTree::dump (*r.row);
    EXPECT_EQ (tree["name"].toString(), "fxRow5");
    EXPECT_EQ ((int) tree["type"], 12);
    for (auto* name : { "enableButton", "typeCombo", "knob1", "knob4", "knobLabel1", "mixKnob", "mixLabel",
                        "syncButton", "editButton", "loadIrButton", "irNameLabel", "irPresetCombo" })
        EXPECT_FALSE (guitest::treeNode (tree, name).isVoid()) << name;
}

TEST (RowControls, TheOnButtonIsLitOnlyForARunningEffect)
{
    // The button's painted look: the neon green of its text shows only when lit.
    auto lit = [] (FxSlotRowEditor& row)
    {
        // Pixels are compared without their transparency and with a wide tolerance of 40, since
        // the smoothed edges of the text seldom have the pure colour.
        const auto image = guitest::paint (row.enableButton);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (guitest::near (image.getPixelAt (x, y).withAlpha (1.0f), juce::Colour (0xff39ff6a), 40))
                    return true;
        return false;
    };
    // Type 0 with the flag on is the case that matters: the flag alone doesn't light the button,
    // there must be an effect as well.
    const struct { int type; bool enabled; bool lit; const char* what; } cases[] = {
        { 0, true, false, "an empty slot that is on" },
        { 0, false, false, "an empty slot that is off" },
        { 1, true, true, "a reverb that is on" },
        { 1, false, false, "a reverb that is off" },
    };
    for (const auto& c : cases)
    {
        Row r (c.type);
        r.slot.enabled.store (c.enabled);
        // The flag was stored behind the row's back, so the row has to re-read the slot before it
        // is painted.
        r.row->syncFromParams();
        EXPECT_EQ (lit (*r.row), c.lit) << c.what;
    }
    // Picking a type in the combo lights an empty slot that is on; None puts it out again.
    Row r (0);
    r.slot.enabled.store (true);
    r.row->syncFromParams();
    // No syncFromParams here: the pick itself has to update the button's look.
    pickType (*r.row, 1);
    EXPECT_TRUE (lit (*r.row));
    pickType (*r.row, 0);
    EXPECT_FALSE (lit (*r.row));
}

TEST (RowTypeChange, TheRendererFillsASlotAsPickingItsTypeDoes)
{
    // The renderer's --master-fx and the type menu give a slot the same values: compared as the
    // slot's saved form, every attribute and the Zav AV's bands.
    const auto dir = testsupport::testHome().getChildFile ("typestart");
    dir.createDirectory();
    for (int type : { 1, 12, 23, 37, 38, 39, 40, 41, 42, 43 })
    {
        const auto preset = dir.getChildFile ("fx" + juce::String (type) + ".xml");
        // Runs the real renderer for a very short time; what counts is the preset it saves, not
        // the sound.
        const auto run = testsupport::runProgram (ONDAVELL_RENDER_BINARY,
            { "--synth", "--seconds", "0.05", "--out", dir.getChildFile ("out.wav").getFullPathName(),
              "--master-fx", juce::String (type), "--save-preset", preset.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        const auto saved = juce::parseXML (preset);
        ASSERT_NE (saved, nullptr) << type;
        // Searches depth first, because the chain may sit at some depth in the preset. It is a
        // std::function since a lambda held in auto can't name itself in its own body.
        std::function<const juce::XmlElement* (const juce::XmlElement&)> findChain = [&] (const juce::XmlElement& e) -> const juce::XmlElement* {
            if (e.hasTagName ("GlobalMasterFxChain")) return &e;
            for (auto* c : e.getChildIterator())
                if (auto* found = findChain (*c)) return found;
            return nullptr;
        };
        const auto* chain = findChain (*saved);
        ASSERT_NE (chain, nullptr) << type;
        const auto* rendered = chain->getChildByName ("Slot");
        ASSERT_NE (rendered, nullptr) << type;

        Row r (0);
        pickType (*r.row, type);
        // The enabled flag is part of the saved form, so it has to match the renderer's slot,
        // which is on.
        r.slot.enabled.store (true);
        juce::XmlElement picked ("GlobalMasterFxChain");
        FxChainXml::writeSlot (picked, 0, r.slot, FxChainXml::Form::state);
        // With false the order of the attributes counts too, so both sides have to come out of the
        // writer in the same form.
        EXPECT_TRUE (picked.getFirstChildElement()->isEquivalentTo (rendered, false))
            << type << "\nrenderer: " << rendered->toString().toStdString()
            << "\nmenu:     " << picked.getFirstChildElement()->toString().toStdString();
        if (type == (int) FxSlotType::WahWah)
        {
            // Pinned to a number, since the comparison above would also pass if both sides had the
            // same wrong mix.
            EXPECT_EQ (rendered->getDoubleAttribute ("mix"), 1.0);
        }
    }
}
