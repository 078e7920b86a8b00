/*
 * Runs the strip beside a slot row's knobs, where one set of four rotary sliders serves two effect
 * types in turn. addTo() comes first: it names the parts and hands them to the row. After that,
 * showToneStrip() or bindAmpStrip() binds the sliders to the fields of the current type through
 * the shared knob binder and sets what is visible. layoutRcStrip() places the tone strip and also
 * decides by width whether it shows, so visibility depends on the last of these calls.
 */
#include "ui/effects/FxToneStrip.h"
#include "effects/FxKnobRows.h"
#include "ui/effects/FxRowSlicer.h"
#include "ui/effects/FxSlotKnobs.h"
#include "ui/style/SynthUI.h"
#include "effects/FxSlotParams.h"

void FxToneStrip::RcOutSep::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour (SynthUI::TEXT_LO);
    g.fillRect (1, 6, 1, juce::jmax (0, h - 12));

    g.saveState();
    // A quarter turn anticlockwise about the centre makes the word read upwards. In a 12 by 40
    // divider the text box starts at x = -14 and is 40 wide, yet after the turn it fills the 12 by
    // 40 area exactly.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, (float) w * 0.5f,
                                                     (float) h * 0.5f));
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (juce::Font (9.0f, juce::Font::bold));
    g.drawText ("OUT", juce::Rectangle<int> ((w - 40) / 2, (h - 12) / 2, 40, 12), juce::Justification::centred, false);
    g.restoreState();
}

// The controls are built from `slot` and not from `params`: the class declares `params` after
// them, so it is not yet set when they are constructed.
FxToneStrip::FxToneStrip (FxSlotParams& slot, FxSlotKnobs& binder)
    : rcCutSlider (slot),
      rcLowModeButton (slot.rcLowMode, 0),
      rcHighModeButton (slot.rcHighMode, 1),
      rcToneModeButton (slot.rcToneMode, 2),
      params (slot),
      knobs (binder)
{
}

void FxToneStrip::addTo (juce::Component& row)
{
    static const char* const stripCaptions[] = { "TONE", "WIDTH", "GAIN", "FOLLOW" };
    static const char* const stripNames[] = { "toneKnob", "widthKnob", "gainKnob", "followKnob" };
    for (size_t i = 0; i < stripKnobs.size(); ++i)
    {
        stripKnobs[i].setName (stripNames[i]);
        stripLabels[i].setName (juce::String (stripNames[i]).replace ("Knob", "Label"));
        FxSlotKnobs::setupRotary (row, stripKnobs[i], stripLabels[i], stripCaptions[i]);
    }
    bindRcStrip();
    rcCutSlider.setName ("rcCutSlider");
    rcLowModeButton.setName ("rcLowModeButton");
    rcHighModeButton.setName ("rcHighModeButton");
    rcToneModeButton.setName ("rcToneModeButton");
    rcOutSep.setName ("rcOutSep");
    // addChildComponent() leaves a part hidden, unlike addAndMakeVisible(). The casts give the
    // list one element type, which the loop needs.
    for (juce::Component* c : { (juce::Component*) &rcCutSlider, (juce::Component*) &rcLowModeButton,
                                (juce::Component*) &rcHighModeButton, (juce::Component*) &rcToneModeButton,
                                (juce::Component*) &rcOutSep })
        row.addChildComponent (c);
}

void FxToneStrip::bindRcStrip()
{
    // TONE, WIDTH, GAIN and FOLLOW come from the knob table like every other slot knob.
    const auto& strip = FxKnobRows::type ((int) FxSlotType::RetroColor).strip;
    for (int i = 0; i < 4; ++i)
        knobs.configureFromTable (stripKnobs[(size_t) i], stripLabels[(size_t) i], strip[i]);
}

void FxToneStrip::bindAmpStrip()
{
    // VOICE, CAB, OUTPUT and SPRING come from the knob table like every other slot knob.
    const auto& amp = FxKnobRows::type (42);
    for (int i = 0; i < 4; ++i)
        knobs.configureFromTable (stripKnobs[(size_t) i], stripLabels[(size_t) i], amp.strip[i]);

    // Only the four knobs and their captions belong to the amp; the rest of the strip stays hidden.
    setRcStripVisible (false);
    // The call above has hidden the four knobs along with the rest, so they are shown again here;
    // in the other order the amp would have no knobs.
    for (int i = 0; i < 4; ++i)
    {
        stripKnobs[(size_t) i].updateText();
        stripKnobs[(size_t) i].setVisible (true);
        stripLabels[(size_t) i].setVisible (true);
    }
}

void FxToneStrip::setRcStripVisible (bool visible)
{
    for (auto* c : std::initializer_list<juce::Component*> { &rcCutSlider, &rcLowModeButton, &rcHighModeButton,
                                                             &rcToneModeButton, &rcOutSep })
        c->setVisible (visible);
    for (int i = 0; i < 4; ++i)
    {
        stripKnobs[(size_t) i].setVisible (visible);
        stripLabels[(size_t) i].setVisible (visible);
    }
}

void FxToneStrip::showToneStrip()
{
    // The amp binds the same four sliders to other fields, so they are bound to the tone fields
    // again before the values are set.
    bindRcStrip();
    stripKnobs[0].setValue (params.rcTone.load(), juce::dontSendNotification);
    stripKnobs[1].setValue (params.rcWidth.load(), juce::dontSendNotification);
    stripKnobs[2].setValue (params.rcOutDb.load(), juce::dontSendNotification);
    stripKnobs[3].setValue (params.rcFollowMs.load(), juce::dontSendNotification);
    setRcStripVisible (true);
    // The cut slider and the mode buttons keep no copy of their values but read the slot while
    // painting, so a repaint brings them up to date.
    rcCutSlider.repaint();
    for (auto* b : { &rcLowModeButton, &rcHighModeButton, &rcToneModeButton })
        b->repaint();
}

void FxToneStrip::layoutRcStrip (juce::Rectangle<int> area)
{
    if (area.getWidth() < 284)
    {
        setRcStripVisible (false);
        return;
    }
    FxRowSlicer s { area };
    const auto modeButton = [&s] (RcModeButton& b) { b.setBounds (s.take (16).withSizeKeepingCentre (16, 20)); };
    modeButton (rcLowModeButton);
    s.gap (2);
    rcCutSlider.setBounds (s.take (juce::jmin (170, s.rest() - 206)).reduced (0, 6));
    s.gap (2);
    modeButton (rcHighModeButton);
    s.gap (4);
    s.column (stripKnobs[0], stripLabels[0], 50);
    modeButton (rcToneModeButton);
    s.gap (2);
    rcOutSep.setBounds (s.take (12));
    s.column (stripKnobs[1], stripLabels[1], 50);
    s.gap (2);
    s.column (stripKnobs[2], stripLabels[2], 50);
    s.gap (2);
    s.column (stripKnobs[3], stripLabels[3], 50);
    // Brings the strip back once the row is wide enough again. It shows all the parts, so calling
    // this for an amp row would uncover the cut slider and the mode buttons.
    setRcStripVisible (true);
}
