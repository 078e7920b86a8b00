// The sampler's amp envelope editor against a layer with hand-built zones: the switch from the
// zones' envelopes on the user's first edit (and not on a macro under a resting pointer), ghost
// and revert, zone levels, texts, the poll's rebuild rule, the three layouts, the header, the
// curve's scale, hit order, drags and double-clicks.
#include "WidgetTestSupport.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
using R = juce::Rectangle<int>;

// Times are in seconds. The sustain is an attenuation in decibels, so 0 is full level and larger
// is quieter.
SF2Zone zone (int lo, int hi, float attack, float hold, float decay, float sustainDb, float release)
{
    SF2Zone z;
    z.keyLo = lo;
    z.keyHi = hi;
    z.attack = attack;
    z.hold = hold;
    z.decay = decay;
    z.sustain = sustainDb;
    z.release = release;
    return z;
}

/** A layer playing its zones' own envelopes, and the editor bound to it in a real window. */
struct EnvRig
{
    explicit EnvRig (int w = 1000, int h = 305, bool inWindow = true)
    {
        // The zones and the mode are set before the editor is built, because its constructor
        // already shows zone 0. The two zones differ in keys and in each envelope value but none
        // is neutral, so the knobs tell which zone is shown.
        layer->layerZones = { zone (48, 55, 0.2f, 0.0f, 0.5f, 6.0f, 1.0f), zone (60, 67, 0.05f, 0.1f, 0.3f, 120.0f, 2.0f) };
        layer->env.enabled = false;
        editor = std::make_unique<ADSREditor> (*layer);
        editor->setSize (w, h);
        if (inWindow)
            window = std::make_unique<guitest::TestWindow> (*editor, w, h);
    }
    ~EnvRig()
    {
        // The window shows the editor and the editor refers to the layer, so they go in that
        // order; the layer is freed last, with the members.
        window.reset();
        editor.reset();
    }

    std::unique_ptr<SamplerEngine> layer = std::make_unique<SamplerEngine>();
    std::unique_ptr<ADSREditor> editor;
    std::unique_ptr<guitest::TestWindow> window;
};

/** The text the knob's text box shows. */
juce::String texteAffiche (juce::Slider& s)
{
    for (auto* child : s.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label->getText();
    return "(no text box)";
}

juce::Point<float> centre (juce::Component& c)
{
    return c.getLocalBounds().getCentre().toFloat();
}

/** The curve's handle points as the editor draws them. */
std::array<juce::Point<float>, 6> handles (ADSREditor& e)
{
    // Six points come back: 0 the start, 1 the attack peak, 2 the hold end, 3 the decay-sustain
    // point, 4 the end of the level part, 5 the release end. Handle numbers, as in draggedHandle
    // and pointSous, differ: handles 0, 1, 2 and 3 sit on points 1, 2, 3 and 5.
    return e.curvePoints ((float) e.attackKnob.getValue(), (float) e.holdKnob.getValue(), (float) e.decayKnob.getValue(),
                           (float) e.sustainKnob.getValue(), (float) e.releaseKnob.getValue(), e.echelle());
}

struct SamplerEnvelope : ::testing::Test
{
    void SetUp() override
    {
        // A skip in SetUp also skips the test body. The tests declared with plain TEST do not use
        // this fixture and run without a display.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
};
} // namespace

TEST_F (SamplerEnvelope, AMacroUnderARestingPointerOnlyDrawsTheFirstUserDragSwitches)
{
    EnvRig rig;
    auto& e = *rig.editor;
    // Right after construction the editor shows the first zone with the knobs at half opacity, the
    // sign that the values are not the layer's own.
    ASSERT_EQ (e.shownZone, 0);
    EXPECT_EQ (e.titleText(), "SF2 ENVELOPE");
    EXPECT_FLOAT_EQ ((float) e.attackKnob.getValue(), 0.2f);
    EXPECT_NEAR (e.attackKnob.getAlpha(), 0.5f, 0.01f);
    EXPECT_FALSE (e.revertButton.isVisible());

    // The pointer rests over the attack knob while a macro turns it: drawn, not applied.
    juce::Desktop::setMousePosition (e.attackKnob.getScreenBounds().getCentre());
    // No button is held, so this is a mere move. The wait makes sure that JUCE reports the pointer
    // over the knob; otherwise the next step would not cover the resting pointer.
    widgettest::souris (e.attackKnob, centre (e.attackKnob), {});
    ASSERT_TRUE (guitest::waitFor ("the mouse over the attack knob", [&] { return e.attackKnob.isMouseOver(); }));
    e.attackKnob.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FALSE (rig.layer->env.enabled.load());
    // The layer keeps its start attack of 0.01 s: neither the mode nor the value may follow the
    // macro.
    EXPECT_FLOAT_EQ (rig.layer->env.attack.load(), 0.01f);

    // The user's own drag on the knob copies the five knobs into the layer envelope.
    const auto c = centre (e.attackKnob);
    // An upward drag of 30 px raises the attack from the macro's 0.8. The switch then copies the
    // four untouched knobs as well, so hold, decay, sustain and release arrive with zone 0's
    // values, the sustain as 6 dB turned into 0.501.
    widgettest::glisser (e.attackKnob, c, c.translated (0.0f, -30.0f));
    widgettest::relacher (e.attackKnob, c.translated (0.0f, -30.0f));
    ASSERT_TRUE (rig.layer->env.enabled.load());
    EXPECT_FLOAT_EQ (rig.layer->env.attack.load(), (float) e.attackKnob.getValue());
    EXPECT_GT (e.attackKnob.getValue(), 0.8);
    EXPECT_FLOAT_EQ (rig.layer->env.hold.load(), 0.0f);
    EXPECT_FLOAT_EQ (rig.layer->env.decay.load(), 0.5f);
    EXPECT_NEAR (rig.layer->env.sustain.load(), 0.501f, 0.001f);
    EXPECT_FLOAT_EQ (rig.layer->env.release.load(), 1.0f);
    EXPECT_EQ (e.titleText(), "PLUGIN ENVELOPE");
    // -1 means that no zone is shown: the knobs now stand for the layer envelope.
    EXPECT_EQ (e.shownZone, -1);
    EXPECT_FLOAT_EQ (e.attackKnob.getAlpha(), 1.0f);
}

TEST_F (SamplerEnvelope, TypedTextAndTheWheelCountAsTheUsersToo)
{
    {
        EnvRig rig;
        auto& k = rig.editor->decayKnob;
        k.showTextBox();
        juce::TextEditor* te = nullptr;
        // The text editor exists only while the label is being edited, so it is looked up after
        // showTextBox has opened it.
        for (auto* child : k.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                te = label->getCurrentTextEditor();
        ASSERT_NE (te, nullptr);
        te->setText ("250 ms");
        ASSERT_TRUE (te->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
        EXPECT_TRUE (guitest::waitFor ("the layer's envelope switched on", [&] { return rig.layer->env.enabled.load(); }));
        EXPECT_FLOAT_EQ (rig.layer->env.decay.load(), 0.25f);
        // After that turn of the message loop, a program's change is not the user's any more.
        guitest::runFor (50);
        // Back to the zones by hand. The refresh is needed for the knobs to leave the layer mode
        // before the programmed change is tried.
        rig.layer->env.enabled = false;
        rig.editor->rafraichir();
        k.setValue (0.7, juce::sendNotificationSync);
        EXPECT_FALSE (rig.layer->env.enabled.load());
    }
    {
        EnvRig rig;
        auto& k = rig.editor->releaseKnob;
        auto* peer = k.getPeer();
        ASSERT_NE (peer, nullptr);
        juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
        // The wheel event enters through the window's peer, in the coordinates of the top-level
        // component, so it takes the same way as a real one. It is handled before the call
        // returns, and the layer can be read at once.
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                k.getTopLevelComponent()->getLocalPoint (&k, centre (k)), juce::Time::currentTimeMillis(),
                                wheel);
        EXPECT_TRUE (rig.layer->env.enabled.load());
        EXPECT_FLOAT_EQ (rig.layer->env.release.load(), (float) k.getValue());
    }
}

TEST_F (SamplerEnvelope, GhostAfterTheSwitchAndRevertBringsTheZonesBack)
{
    EnvRig rig;
    auto& e = *rig.editor;
    // The chooser gives the index of the zone to show. Index 1 is the zone of keys 60 to 67,
    // written C4-G4 and counted from one in the text.
    e.zoneChooser = [] { return 1; };
    e.rafraichir();
    ASSERT_EQ (e.shownZone, 1);
    EXPECT_EQ (e.texteDetail(), juce::String (juce::CharPointer_UTF8 ("each zone plays its own \xc2\xb7 showing zone C4-G4 (2 of 2)")));
    EXPECT_FLOAT_EQ ((float) e.sustainKnob.getValue(), 0.0f);   // 120 dB

    // Which handle is held does not matter: handle 0 is the attack's, yet the change of the hold
    // knob counts.
    e.draggedHandle = 0;   // a curve handle being dragged counts as the user's
    e.holdKnob.setValue (0.3, juce::sendNotificationSync);
    e.draggedHandle = -1;
    ASSERT_TRUE (rig.layer->env.enabled.load());
    EXPECT_TRUE (e.showGhost);
    // The ghost keeps the zone's values from before the edit: its hold is still 0.1 while the
    // layer's is 0.3.
    EXPECT_FLOAT_EQ (e.ghost.attack, 0.05f);
    EXPECT_FLOAT_EQ (e.ghost.hold, 0.1f);
    EXPECT_FLOAT_EQ (e.ghost.release, 2.0f);
    EXPECT_TRUE (e.revertButton.isVisible());
    EXPECT_FALSE (e.header.ghostLegendArea.isEmpty());
    EXPECT_EQ (e.texteDetail(), "every zone plays this one");

    // Reverting returns to the zone shown before the switch and reloads its values, so the hold
    // falls back from 0.3 to 0.1 and the knobs are dimmed again.
    ASSERT_TRUE (guitest::click (e.revertButton));
    EXPECT_FALSE (rig.layer->env.enabled.load());
    EXPECT_EQ (e.shownZone, 1);
    EXPECT_FALSE (e.showGhost);
    EXPECT_FALSE (e.revertButton.isVisible());
    EXPECT_TRUE (e.header.ghostLegendArea.isEmpty());
    EXPECT_FLOAT_EQ ((float) e.holdKnob.getValue(), 0.1f);
    EXPECT_NEAR (e.holdKnob.getAlpha(), 0.5f, 0.01f);
}

TEST_F (SamplerEnvelope, NeutralZonesHaveNoGhostAndOutOfRangeChoicesShowZoneZero)
{
    EnvRig rig;
    auto& e = *rig.editor;
    // Two zones with next to no envelope, differing by no more than 1 ms and 0.05 dB. Such zones
    // have no shape worth comparing with, so the switch leaves neither a ghost nor a revert
    // button.
    rig.layer->layerZones = { zone (0, 127, 0.001f, 0.0f, 0.0f, 0.0f, 0.05f), zone (0, 127, 0.0015f, 0.0005f, 0.0f, 0.05f, 0.051f) };
    // With two zones, both 7 and -3 are outside the list. The editor falls back to zone 0 instead
    // of using the index.
    e.zoneChooser = [] { return 7; };
    e.rafraichir();
    EXPECT_EQ (e.shownZone, 0);
    e.zoneChooser = [] { return -3; };
    e.rafraichir();
    EXPECT_EQ (e.shownZone, 0);
    EXPECT_EQ (e.zoneRangeText, "C-1-G9");

    e.draggedHandle = 2;
    e.holdKnob.setValue (0.2, juce::sendNotificationSync);
    e.draggedHandle = -1;
    EXPECT_TRUE (rig.layer->env.enabled.load());
    // The copy still takes zone 0's attack of 1 ms, although no ghost is shown.
    EXPECT_FLOAT_EQ (rig.layer->env.attack.load(), 0.001f);
    EXPECT_FALSE (e.showGhost);
    EXPECT_FALSE (e.revertButton.isVisible());

    // A layer without zones shows its own envelope in both modes.
    rig.layer->layerZones.clear();
    rig.layer->env.enabled = false;
    e.rafraichir();
    EXPECT_EQ (e.shownZone, -1);
    EXPECT_FLOAT_EQ ((float) e.attackKnob.getValue(), 0.001f);
}

TEST (SamplerEnvelopeTexts, ZoneLevelsTimesAndPercentages)
{
    // The level is 10^(-dB / 20), so 6 dB gives 0.501. At 120 dB that would be one millionth, but
    // exactly 0 is expected, and a negative attenuation is held at full level.
    EXPECT_NEAR (ADSREditor::zoneLevel (6.0f), 0.501f, 0.0005f);
    EXPECT_FLOAT_EQ (ADSREditor::zoneLevel (120.0f), 0.0f);
    EXPECT_FLOAT_EQ (ADSREditor::zoneLevel (-3.0f), 1.0f);

    // The unit is chosen before rounding: 0.9996 s is below one second and so reads 1000 ms, not
    // 1.00 s. Milliseconds are whole numbers, with 2.5 shown as 2; seconds have two decimals below
    // 10 and one from there on.
    const std::pair<double, const char*> times[] = { { 0.0004, "0 ms" }, { 0.0025, "2 ms" }, { 0.25, "250 ms" },
                                                     { 0.9996, "1000 ms" }, { 1.0, "1.00 s" }, { 1.5, "1.50 s" },
                                                     { 10.0, "10.0 s" }, { 12.5, "12.5 s" } };
    for (auto [t, text] : times)
        EXPECT_EQ (ADSREditor::texteTemps (t), text) << t;

    // The threshold truncates: 0.29 reads 28 %, 0.3 reads 30 %.
    const std::pair<double, const char*> seuils[] = { { 0.29, "28 %" }, { 0.295, "29 %" }, { 0.3, "30 %" }, { 0.0, "0 %" },
                                                      { 0.5, "50 %" } };
    for (auto [v, text] : seuils)
        EXPECT_EQ (ADSREditor::thresholdText (v), text) << v;

    auto layer = std::make_unique<SamplerEngine>();
    ADSREditor e (*layer);
    EXPECT_EQ (texteAffiche (e.threshKnob), "0 %");
    EXPECT_EQ (texteAffiche (e.curveKnob), "1.0x");
    EXPECT_EQ (texteAffiche (e.smoothKnob), "25 ms");
    EXPECT_EQ (texteAffiche (e.attackKnob), "10 ms");
    // The float 0.29 is slightly less than 0.29 once widened to double, so 28 % is also the right
    // reading for a value that comes from the layer.
    e.threshKnob.setValue ((double) 0.29f, juce::dontSendNotification);   // as read from the layer
    EXPECT_EQ (e.threshKnob.getTextFromValue (e.threshKnob.getValue()), "28 %");
    EXPECT_EQ (e.curveKnob.getTextFromValue (1.5), "1.5x");
    EXPECT_EQ (e.smoothKnob.getTextFromValue (25.0), "25 ms");
    EXPECT_EQ (e.sustainKnob.getTextFromValue (0.75), "75 %");
    EXPECT_EQ (e.sustainKnob.getTextFromValue (0.501), "50 %");
    // Typed text is read with its unit: "250 ms" and "1.5 s" both end up in seconds, and "40 %" as
    // a fraction.
    EXPECT_NEAR (e.attackKnob.getValueFromText ("250 ms"), 0.25, 1e-9);
    EXPECT_NEAR (e.attackKnob.getValueFromText ("1.5 s"), 1.5, 1e-9);
    EXPECT_NEAR (e.sustainKnob.getValueFromText ("40 %"), 0.4, 1e-9);
    // A skew s puts the knob's middle at 0.5^(1 / s) of its range: 0.3010 gives a tenth, 0.2312
    // about a twentieth and 0.2037 about a thirtieth, so short times get most of the travel.
    EXPECT_NEAR (e.attackKnob.getSkewFactor(), 0.2312, 1e-4);
    EXPECT_NEAR (e.holdKnob.getSkewFactor(), 0.3010, 1e-4);
    EXPECT_NEAR (e.releaseKnob.getSkewFactor(), 0.2037, 1e-4);
}

TEST_F (SamplerEnvelope, ThePollRebuildsOnlyWhatChanged)
{
    EnvRig rig;
    auto& e = *rig.editor;
    auto& env = rig.layer->env;

    // Zones mode: another zone chosen in the sampler page shows on the next tick.
    int chosen = 0;
    // The chooser is asked again on the tick, so changing the captured variable is enough to
    // change the zone.
    e.zoneChooser = [&chosen] { return chosen; };
    chosen = 1;
    e.frameTick();
    EXPECT_EQ (e.shownZone, 1);

    // Layer mode: a difference within 1 % + 1 ms is left alone; a larger one is shown.
    env.attack = 1.0f; env.hold = 0.0f; env.decay = 0.5f; env.sustain = 0.6f; env.release = 2.0f;
    env.enabled = true;
    e.frameTick();
    ASSERT_FLOAT_EQ ((float) e.attackKnob.getValue(), 1.0f);
    // At 1 s the tolerance is 10 ms + 1 ms = 11 ms, so a change of 10 ms is ignored. For the
    // sustain it is 0.006 + 0.001, and 0.005 is ignored too. The step to 1.2 s is well beyond it.
    env.attack = 1.01f;
    env.sustain = 0.605f;
    e.frameTick();
    EXPECT_FLOAT_EQ ((float) e.attackKnob.getValue(), 1.0f);
    EXPECT_FLOAT_EQ ((float) e.sustainKnob.getValue(), 0.6f);
    env.attack = 1.2f;
    e.frameTick();
    EXPECT_FLOAT_EQ ((float) e.attackKnob.getValue(), 1.2f);

    // Nothing while a handle is dragged or the editor is hidden.
    env.release = 4.0f;
    e.draggedHandle = 3;
    e.frameTick();
    e.draggedHandle = -1;
    EXPECT_FLOAT_EQ ((float) e.releaseKnob.getValue(), 2.0f);
    e.setVisible (false);
    e.frameTick();
    EXPECT_FLOAT_EQ ((float) e.releaseKnob.getValue(), 2.0f);
    e.setVisible (true);
    e.frameTick();
    EXPECT_FLOAT_EQ ((float) e.releaseKnob.getValue(), 4.0f);
}

TEST_F (SamplerEnvelope, NarrowWideAndLargeLayouts)
{
    {
        // One pixel below the wide layout. Five 60 px knobs fill 691 to 991, which leaves the 8 px
        // margin; the pressure knobs have no room and sit behind a button.
        EnvRig rig (999, 305);
        auto& e = *rig.editor;
        EXPECT_FALSE (e.layout.large);
        EXPECT_EQ (e.layout.knobW, 60);
        EXPECT_EQ (e.layout.curveArea, R (8, 34, 659, 263));
        EXPECT_EQ (e.attackKnob.getBounds(), R (691, 139, 60, 68));
        EXPECT_EQ (e.attackLabel.getBounds(), R (691, 123, 60, 14));
        EXPECT_EQ (e.pressureButton.getBounds(), R (895, 8, 96, 22));
        EXPECT_TRUE (e.pressureButton.isVisible());
        EXPECT_FALSE (e.threshKnob.isVisible());
        EXPECT_TRUE (e.layout.pressureHeaderArea.isEmpty());
        // The button swaps the two groups in place: the threshold knob takes the exact bounds that
        // the attack knob had.
        ASSERT_TRUE (guitest::click (e.pressureButton));
        EXPECT_TRUE (e.pressureOpen);
        EXPECT_FALSE (e.attackKnob.isVisible());
        EXPECT_TRUE (e.threshKnob.isVisible());
        EXPECT_EQ (e.threshKnob.getBounds(), R (691, 139, 60, 68));

        // Widening clears the pressure view and the button's state.
        e.setSize (1000, 305);
        EXPECT_FALSE (e.pressureOpen);
        EXPECT_FALSE (e.pressureButton.getToggleState());
        EXPECT_FALSE (e.pressureButton.isVisible());
    }
    {
        // At 1000 px both groups fit: five knobs from 492 to 792, the divider at 802, three knobs
        // from 812 to 992. The curve pays for it and shrinks from 659 to 460 px.
        EnvRig rig (1000, 305);
        auto& e = *rig.editor;
        EXPECT_EQ (e.layout.curveArea, R (8, 34, 460, 263));
        EXPECT_EQ (e.attackKnob.getBounds(), R (492, 139, 60, 68));
        EXPECT_EQ (e.threshKnob.getBounds(), R (812, 139, 60, 68));
        EXPECT_EQ (e.smoothKnob.getBounds(), R (932, 139, 60, 68));
        EXPECT_EQ (e.layout.pressureHeaderArea, R (818, 8, 180, 22));
        ASSERT_EQ (e.layout.dividers.size(), 2);
        EXPECT_EQ (e.layout.dividers[0], R (480, 34, 1, 263));
        EXPECT_EQ (e.layout.dividers[1], R (802, 34, 1, 263));
        EXPECT_TRUE (e.attackKnob.isVisible());
        EXPECT_TRUE (e.threshKnob.isVisible());
    }
    {
        // One more pixel of height selects the large layout. The 80 px knobs stand in two rows
        // beside the curve, from 584 to 984, and the lower row ends level with the curve at 210 +
        // 80 = 54 + 236 = 290.
        EnvRig rig (1000, 306);
        auto& e = *rig.editor;
        EXPECT_TRUE (e.layout.large);
        EXPECT_EQ (e.layout.knobW, 80);
        EXPECT_EQ (e.layout.curveArea, R (16, 54, 536, 236));
        EXPECT_EQ (e.attackKnob.getBounds(), R (584, 70, 80, 80));
        EXPECT_EQ (e.layout.pressureHeaderArea, R (584, 170, 400, 14));
        ASSERT_EQ (e.layout.dividers.size(), 2);
        EXPECT_EQ (e.layout.dividers[1], R (584, 156, 400, 1));
        EXPECT_EQ (e.threshKnob.getBounds(), R (584, 210, 80, 80));
        EXPECT_EQ (e.threshKnob.getBounds().getBottom(), e.layout.curveArea.getBottom());
        e.setSize (1000, 800);
        // The curve's height is capped: 800 px would leave 730 after the margins of 54 and 16.
        EXPECT_EQ (e.layout.curveArea.getHeight(), 340);
    }
}

TEST_F (SamplerEnvelope, AHeaderTooNarrowForTheDetailStillPlacesTheHint)
{
    EnvRig rig (1000, 305);
    auto& e = *rig.editor;
    const juce::String hint (juce::CharPointer_UTF8 ("\xc2\xb7 touch a knob or a point to edit"));
    // Widths are measured with the header's own fonts and rounded up, so the expected places hold
    // whichever font the system supplies.
    auto largeur = [] (const juce::Font& f, const juce::String& t) { return (int) std::ceil (f.getStringWidthFloat (t)); };
    const int titleW = largeur (SynthUI::captionFont(), "SF2 ENVELOPE") + 22;
    const int detailW = largeur (AmpEnvelopeHeader::policeDetail(), e.texteDetail()) + 2;
    const int hintW = largeur (AmpEnvelopeHeader::policeDetail(), hint) + 2;
    // The width below is made to fit the hint exactly. The detail has to be clearly longer than
    // the hint, or it would fit as well and the case would not arise.
    ASSERT_GT (detailW, hintW + 6 + 4);
    // Narrow layout: the header row gets the inner width less the 96 px button.
    const int w = 16 + 96 + titleW + 12 + 6 + hintW + 4;
    ASSERT_LT (w, 1000);
    e.setSize (w, 305);
    EXPECT_EQ (e.header.titleArea, R (8, 8, titleW, 22));
    EXPECT_TRUE (e.header.detailArea.isEmpty());
    EXPECT_EQ (e.header.hintArea, R (8 + titleW + 18, 8, hintW, 22));
}

TEST_F (SamplerEnvelope, ScaleHitOrderDragsAndDoubleClicks)
{
    EnvRig rig (1000, 306);
    auto& e = *rig.editor;
    auto& env = rig.layer->env;
    rig.layer->layerZones.clear();
    env.attack = 0.001f; env.hold = 0.0f; env.decay = 0.001f; env.sustain = 0.5f; env.release = 0.001f;
    env.enabled = true;
    e.rafraichir();

    // The four timed segments take 84 % of the plot (three equal ones here).
    const float usable = (float) e.layout.curveArea.getWidth() - 44.0f - 18.0f;
    auto p = handles (e);
    EXPECT_NEAR (p[5].x - p[0].x - 0.16f * usable, 0.84f * usable, 0.01f);
    EXPECT_NEAR (p[1].x - p[0].x, p[3].x - p[1].x, 0.01f);
    EXPECT_NEAR (p[1].x - p[0].x, p[5].x - p[4].x, 0.01f);
    e.attackKnob.setValue (10.0, juce::dontSendNotification);
    e.decayKnob.setValue (10.0, juce::dontSendNotification);
    e.releaseKnob.setValue (15.0, juce::dontSendNotification);
    // At 60 px the 62 px of margins leave nothing to divide among the longest times. The scale
    // must stop at 1 and not reach zero or less, since drags divide by it.
    e.setSize (60, 306);
    EXPECT_FLOAT_EQ (e.echelle(), 1.0f);
    e.setSize (1000, 306);

    // Hit order: the decay-sustain point before the attack peak before the hold end.
    e.attackKnob.setValue (1.0, juce::dontSendNotification);
    e.holdKnob.setValue (0.0005, juce::dontSendNotification);
    e.decayKnob.setValue (0.001, juce::dontSendNotification);
    e.sustainKnob.setValue (1.0, juce::dontSendNotification);
    e.releaseKnob.setValue (4.0, juce::dontSendNotification);
    p = handles (e);
    ASSERT_LT (p[1].getDistanceFrom (p[3]), 9.0f);
    EXPECT_EQ (e.pointSous (p[1]), 2);
    EXPECT_EQ (e.pointSous (p[2]), 2);
    // A decay of 1 s moves its point far away, so the attack peak now wins over the hold end about
    // 2 px beside it.
    e.decayKnob.setValue (1.0, juce::dontSendNotification);
    p = handles (e);
    EXPECT_EQ (e.pointSous (p[2]), 0);   // the hold end lies within 9 px of the attack peak
    e.holdKnob.setValue (0.25, juce::dontSendNotification);
    EXPECT_EQ (e.pointSous (handles (e)[2]), 1);
    e.holdKnob.setValue (0.0, juce::dontSendNotification);
    EXPECT_EQ (e.pointSous (handles (e)[1].translated (6.0f, 0.0f)), 0);
    EXPECT_EQ (e.pointSous (handles (e)[5]), 3);
    EXPECT_EQ (e.pointSous ({ 2.0f, 2.0f }), -1);

    // Drags invert the curve: a handle put at a point gives the time that draws it there.
    e.holdKnob.setValue (0.0, juce::sendNotificationSync);
    p = handles (e);
    // The scale is read before the drag, and the expected time counts on it staying fixed during
    // the drag: sqrt(0.25) * k to the right of the start means 0.25 s. If it followed the changing
    // attack, the handle would run away from the pointer.
    const float k = e.echelle();
    const float x0 = p[0].x, baseline = p[0].y, yTop = p[1].y;
    widgettest::glisser (e, p[1], { x0 + std::sqrt (0.25f) * k, yTop });
    EXPECT_NEAR (env.attack.load(), 0.25f, 2e-3f);
    // The button is still down, so this continues the same drag. Left of the start the attack
    // stops at its minimum of 1 ms.
    widgettest::souris (e, { x0 - 40.0f, yTop }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FLOAT_EQ (env.attack.load(), 0.001f);
    widgettest::relacher (e, { x0 - 40.0f, yTop });
    p = handles (e);
    // The same handle beyond the top and then below the baseline: the level stops at 1 and at 0.
    widgettest::glisser (e, p[3], { p[3].x, yTop - 30.0f });
    EXPECT_FLOAT_EQ (env.sustain.load(), 1.0f);
    widgettest::souris (e, { p[3].x, baseline + 30.0f }, juce::ModifierKeys::leftButtonModifier);
    EXPECT_FLOAT_EQ (env.sustain.load(), 0.0f);
    widgettest::relacher (e, { p[3].x, baseline + 30.0f });
    EXPECT_EQ (e.draggedHandle, -1);

    // Double-clicks give the knobs' start values.
    auto doubleClic = [&e] (size_t point)
    {
        guitest::runFor (450);   // apart from the clicks before
        // The point is looked up for each double-click, because the reset before it changed the
        // scale and moved the others.
        const auto at = handles (e)[point];
        for (int i = 0; i < 2; ++i)
        {
            widgettest::souris (e, at, juce::ModifierKeys::leftButtonModifier);
            widgettest::relacher (e, at);
        }
    };
    e.attackKnob.setValue (0.8, juce::sendNotificationSync);
    e.holdKnob.setValue (0.5, juce::sendNotificationSync);
    e.sustainKnob.setValue (0.5, juce::sendNotificationSync);
    e.releaseKnob.setValue (3.0, juce::sendNotificationSync);
    // The release goes first, then the decay-sustain point, which resets two values in one go. The
    // hold is reset while it is still long enough to have its own handle; afterwards it coincides
    // with the attack peak, which wins the hit there.
    doubleClic (5);
    EXPECT_FLOAT_EQ (env.release.load(), 0.3f);
    doubleClic (3);
    EXPECT_FLOAT_EQ (env.decay.load(), 0.1f);
    EXPECT_FLOAT_EQ (env.sustain.load(), 1.0f);
    doubleClic (2);
    EXPECT_FLOAT_EQ (env.hold.load(), 0.0f);
    doubleClic (1);
    EXPECT_FLOAT_EQ (env.attack.load(), 0.01f);
}

TEST (SamplerEnvelopeCurve, AnEmptyPlotIgnoresLevelDrags)
{
    auto layer = std::make_unique<SamplerEngine>();
    layer->env.sustain = 0.4f;
    ADSREditor e (*layer);
    // No height leaves an empty plot, in which a level cannot be worked out from a y position. No
    // handle may be found, and the sustain keeps the 0.4 it had when the editor was built.
    e.setSize (1000, 0);
    EXPECT_TRUE (e.layout.curveArea.isEmpty());
    auto img = juce::Image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (img);
    e.dessinerCourbe (g);   // draws nothing, does not fail
    EXPECT_EQ (e.pointSous ({ 0.0f, 0.0f }), -1);
    EXPECT_FLOAT_EQ ((float) e.sustainKnob.getValue(), 0.4f);
}
