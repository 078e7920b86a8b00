// The bound controls on a real engine record: what a drag, a double-click, a silent refresh and
// the hooks write; whole steps and mid-travel skews; the choice row's buttons; refused indices.
#include "engines/physical/PhysiqueEngine.h"
#include "engines/physical/PhysicalStartValues.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/Glissiere.h"
#include "ui/bricks/Laf.h"
#include "ui/bricks/Selecteur.h"
#include "ui/bricks/Fader.h"
#include "ui/style/Styles.h"
#include "Souris.h"
#include "ui/kit/SliderBinding.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
using Record = std::array<uint32_t, PhysiqueParams::nombre>;

// Binds sliders, cells, choice rows and the output fader to a real PhysiqueEngine, acts on them
// through mouse events or setValue, then reads the engine's params back. Counters in the callbacks
// show whether a change was announced, and the snapshot made by this helper shows whether any
// parameter moved at all. The notification type passed to setValue matters: a synchronous one runs
// the binding before the next line, a silent one must leave the engine alone.
Record bits (const PhysiqueEngine& e)
{
    Record r {};
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const float v = e.params.get (i);
        // Copying the raw bits makes the comparison exact: as floats, 0.0 and -0.0 would pass as
        // equal and a NaN would differ from itself.
        std::memcpy (&r[(size_t) i], &v, sizeof v);
    }
    return r;
}

/** A drag on the slider from its centre to x (slider coordinates). */
void glisser (juce::Slider& s, float x)
{
    const juce::Point<float> depart ((float) s.getWidth() / 2.0f, (float) s.getHeight() / 2.0f);
    s.mouseDown (souris::evenement (s, depart, depart));
    // The press point stays the last argument while x moves and y is held, so the slider sees one
    // horizontal gesture.
    s.mouseDrag (souris::evenement (s, { x, depart.y }, depart));
    s.mouseUp (souris::evenement (s, { x, depart.y }, depart));
}

// Member order matters: gui starts JUCE before laf is built and, being destroyed last, outlives
// it. Each test gets a fresh pair.
struct Fixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    PhysiqueBriques::Laf laf;
};
} // namespace

using BoundControls = Fixture;

TEST_F (BoundControls, RowDragsToTheEndsAndDoubleClicksToTheModelsStart)
{
    // Two models, because the double-click value is looked up by model as well as by index.
    for (const int model : { 0, 2 })
    {
        PhysiqueEngine e (model);
        const int i = PhysIdx::saxBreath;
        PhysiqueBriques::Glissiere row;
        row.setLookAndFeel (&laf);
        int appels = 0, dernier = -1;
        PhysiqueBriques::reglerGlissiere (row, e, "sax_", [&] (int k) { ++appels; dernier = k; }, i, "", "BREATH", "", {}, {},
                                          {}, true, "");
        // The size must be set before dragging, since glisser starts from the slider's centre.
        row.setBounds (0, 0, 300, 53);
        EXPECT_EQ (row.slider.paramId, "sax_saxBreath");
        EXPECT_EQ (row.slider.getName(), "sax_saxBreath");
        // A row given no tooltip keeps the separator before the right-click end.
        EXPECT_EQ (row.slider.getTooltip(), juce::String::fromUTF8 (" \xc2\xb7 right-click: LFO, Envelope, Play controls, Macro"));
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE (row.slider.target, nullptr);
        // Compares addresses: the target must point at the engine's own modulation slot, not at a
        // copy.
        EXPECT_EQ (row.slider.target->amounts, &e.params.mods[(size_t) i]);

        // Far beyond the 300 pixel row, so the value has to stop at the end of its range.
        glisser (row.slider, 10000.0f);
        EXPECT_EQ (e.params.get (i), (float) PhysiqueParams::desc (i).maximum);
        glisser (row.slider, -10000.0f);
        EXPECT_EQ (e.params.get (i), (float) PhysiqueParams::desc (i).minimum);
        EXPECT_EQ (dernier, i);

        row.slider.mouseDoubleClick (souris::evenement (row.slider, { 20.0f, 13.0f }, { 20.0f, 13.0f }, 2));
        EXPECT_FLOAT_EQ (e.params.get (i), PhysicalStartValues::depart (e.getModele(), i)) << "model " << model;
        // A lower bound: two drags and a double-click write at least once each, but a drag may
        // notify more than once.
        EXPECT_GE (appels, 3);
        row.setLookAndFeel (nullptr);
    }
}

TEST_F (BoundControls, SilentRefreshWritesNothing)
{
    PhysiqueEngine e (0);
    PhysiqueBriques::Glissiere row;
    int appels = 0;
    PhysiqueBriques::reglerGlissiere (row, e, "phys_", [&] (int) { ++appels; }, PhysIdx::bowForce, "", "FORCE", "", {}, {},
                                      {}, false, "Bow force");
    PhysiqueBriques::Cellule cell (e, "phys_", [&] (int) { ++appels; }, "DECAY", PhysIdx::aDecay, 0.5, "");
    // Taken after both controls are bound, so the comparison isolates the two silent setValue
    // calls.
    const auto avant = bits (e);
    row.slider.setValue (0.9, juce::dontSendNotification);
    cell.slider.setValue (3.0, juce::dontSendNotification);
    EXPECT_EQ (bits (e), avant);
    EXPECT_EQ (appels, 0);
    // A cell given no tooltip shows the right-click end alone; a row's own words come first.
    EXPECT_EQ (cell.slider.getTooltip(), "right-click: LFO, Envelope, Play controls, Macro");
    EXPECT_EQ (row.slider.getTooltip(), juce::String::fromUTF8 ("Bow force \xc2\xb7 right-click: LFO, Envelope, Play controls, Macro"));
    EXPECT_EQ ((bool) row.slider.getProperties()["sansRemplissage"], true);
}

TEST_F (BoundControls, WriterHookTakesTheWriteButOnChangeRuns)
{
    PhysiqueEngine e (0);
    int appels = 0;
    PhysiqueBriques::Cellule cell (e, "phys_", [&] (int) { ++appels; }, "HIT", PhysIdx::aHit, -1.0, "Where A is struck");
    float vu = -1.0f;
    // Returning true claims the write: the engine keeps its old bits, yet the change callback
    // still runs once.
    cell.valueHook = [&] (float v) { vu = v; return true; };
    const auto avant = bits (e);
    cell.slider.setValue (0.77, juce::sendNotificationSync);
    EXPECT_EQ (bits (e), avant);
    EXPECT_FLOAT_EQ (vu, 0.77f);
    EXPECT_EQ (appels, 1);

    // Returning false hands the value back to the normal path, so 0.33 reaches the record.
    cell.valueHook = [] (float) { return false; };
    cell.slider.setValue (0.33, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (e.params.get (PhysIdx::aHit), 0.33f);
    EXPECT_EQ (appels, 2);
}

TEST_F (BoundControls, TuningsStepWholeAndSkewsPutTheMidValueAtMidTravel)
{
    PhysiqueEngine e (0);
    PhysiqueBriques::Cellule fine (e, "phys_", {}, "FINE", PhysIdx::aFine, -1.0, "");
    fine.slider.setValue (3.4, juce::sendNotificationSync);
    EXPECT_EQ (e.params.get (PhysIdx::aFine), 3.0f);
    // The contrast to FINE: 3.4 lands on 3 there, while 0.37 is kept here.
    PhysiqueBriques::Cellule force (e, "phys_", {}, "FORCE", PhysIdx::bowForce, -1.0, "");
    force.slider.setValue (0.37, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (e.params.get (PhysIdx::bowForce), 0.37f);

    // The number paired with each index is the value expected halfway along the slider's travel.
    for (const auto& [i, mid] : { std::pair { PhysIdx::glide, 200.0 }, std::pair { PhysIdx::outCutoff, 1000.0 } })
    {
        PhysiqueBriques::Cellule c (e, "phys_", {}, "", i, mid, "");
        // The tolerance scales with the value: 0.0002 for 200, 0.001 for 1000.
        EXPECT_NEAR (c.slider.proportionOfLengthToValue (0.5), mid, mid * 1e-6) << i;
    }
}

TEST_F (BoundControls, IndicesOutsideTheRecordAreRefused)
{
    PhysiqueEngine e (0);
    const auto avant = bits (e);
    // One index below the record and two past its end.
    for (const int i : { -1, 257, 300 })
    {
        PhysiqueBriques::Cellule cell (e, "phys_", {}, "X", i, -1.0, "");
        // A refused control never attaches its slider, so there is nothing to show or click.
        EXPECT_EQ (cell.slider.getParentComponent(), nullptr);
        EXPECT_EQ (cell.slider.target, nullptr);
        EXPECT_TRUE (cell.slider.paramId.isEmpty());
        // Even a notified change must go nowhere; the snapshot compared after the loop covers all
        // three indices.
        cell.slider.setValue (0.5, juce::sendNotificationSync);

        PhysiqueBriques::Glissiere row;
        PhysiqueBriques::reglerGlissiere (row, e, "phys_", {}, i, "", "X", "", {}, {}, {}, true, "");
        EXPECT_EQ (row.slider.getParentComponent(), nullptr);
        EXPECT_EQ (row.slider.target, nullptr);
        row.slider.setValue (0.5, juce::sendNotificationSync);
    }
    EXPECT_EQ (bits (e), avant);
}

TEST_F (BoundControls, ChoiceRow)
{
    PhysiqueEngine e (0);
    const int i = PhysIdx::noiseMode;
    // 1.6 counts as choice 2; cutting off the fraction would light button 1 instead.
    e.params.set (i, 1.6f);
    int appels = 0;
    // Fewer tooltips than buttons is allowed: the remaining buttons get an empty one.
    PhysiqueBriques::Selecteur a (e, "FILTER", i, { "LP", "BP", "HP" }, { "Lowpass" }, [&] { ++appels; });
    PhysiqueBriques::Selecteur b (e, "FILTER", i, { "LP", "BP", "HP" }, {}, {});
    EXPECT_TRUE (a.buttons[2]->getToggleState());
    EXPECT_FALSE (a.buttons[1]->getToggleState());
    EXPECT_GT (a.buttons[0]->getRadioGroupId(), 4700);
    // Each new row takes the next group id, because JUCE switches off sibling buttons that share
    // an id.
    EXPECT_EQ (b.buttons[0]->getRadioGroupId(), a.buttons[0]->getRadioGroupId() + 1);
    EXPECT_EQ (a.buttons[0]->getTooltip(), "Lowpass");
    EXPECT_TRUE (a.buttons[1]->getTooltip().isEmpty());

    a.setBounds (0, 0, 100, 77);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ (a.buttons[j]->getBounds(), juce::Rectangle<int> (6, 15 + 20 * j, 88, 20));
    a.setBounds (0, 0, 30, 77);
    // Only 18 pixels would remain, so the width holds at 40 and stays centred: (30 - 40) / 2 = -5.
    EXPECT_EQ (a.buttons[0]->getBounds(), juce::Rectangle<int> (-5, 15, 40, 20));

    a.buttons[0]->triggerClick();
    // triggerClick only posts a message, so the loop must run before the result can be read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (e.params.get (i), 0.0f);
    EXPECT_EQ (appels, 1);
    EXPECT_TRUE (a.buttons[0]->getToggleState());
    EXPECT_TRUE (b.buttons[2]->getToggleState());   // another row's group is untouched
    a.buttons[0]->triggerClick();   // the button already on: stays on, writes again
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (appels, 2);
    EXPECT_TRUE (a.buttons[0]->getToggleState());

    e.params.set (i, 5.0f);   // clamped to the row's range by the record
    // montrer receives 5 itself, not the clamped record value. No button has that index, so all go
    // off.
    a.montrer (5.0f);
    for (auto* button : a.buttons)
        EXPECT_FALSE (button->getToggleState());
}

TEST_F (BoundControls, OutputFader)
{
    PhysiqueEngine e (2);
    Sortie::Fader fader;
    int apres = 0;
    Sortie::bindLevel (fader, e, "sax_", "Output level", [&] { ++apres; });
    fader.setBounds (0, 0, 60, 200);
    EXPECT_EQ (fader.slider.paramId, "sax_outLevel");
    // Mid-travel is -12 dB, not the middle of the range.
    EXPECT_NEAR (fader.slider.proportionOfLengthToValue (0.5), -12.0, 1e-6);
    // 16 pixels are kept above the slider and 18 below: 200 - 34 = 166.
    EXPECT_EQ (fader.slider.getBounds(), juce::Rectangle<int> (0, 16, 60, 166));
    // Below the range, so it is stored as -60, the position whose text reads as minus infinity.
    fader.slider.setValue (-80.0, juce::sendNotificationSync);
    EXPECT_EQ (e.params.get (PhysIdx::outLevel), -60.0f);
    EXPECT_EQ (fader.slider.getTextFromValue (fader.slider.getValue()), juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e dB")));
    fader.slider.mouseDoubleClick (souris::evenement (fader.slider, { 30.0f, 50.0f }, { 30.0f, 50.0f }, 2));
    EXPECT_EQ (e.params.get (PhysIdx::outLevel), 0.0f);
    // One call for setValue and one for the double-click.
    EXPECT_EQ (apres, 2);
    fader.setBounds (0, 0, 60, 30);
    // 30 - 34 would be negative; the height stops at 0.
    EXPECT_EQ (fader.slider.getHeight(), 0);
}


TEST_F (BoundControls, OnOffStyleGlowsGreenAndStaysReadableOnALightStyle)
{
    for (const auto& [style, vert] : { std::pair { 0, 0xff39ff6au }, std::pair { 2, 0xff075a1fu } })
    {
        // The style is global and must be applied before styleOn, which picks the green for the
        // style in force: bright for 0, dark for 2.
        Styles::appliquer (style);
        juce::TextButton bouton ("ON");
        PhysiqueBriques::styleOn (bouton);
        EXPECT_EQ (bouton.findColour (juce::TextButton::textColourOnId).getARGB(), vert) << "style " << style;
        EXPECT_TRUE ((bool) bouton.getProperties()["neon"]);
        EXPECT_TRUE (bouton.getClickingTogglesState());
    }
    // Puts style 0 back so that later tests in the same process don't inherit style 2.
    Styles::appliquer (0);
}
