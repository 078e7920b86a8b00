/*
 * Edits the play-control depths and slews of one parameter in a small pop-up, and holds the look
 * helpers that MpeControlBox shares. A depth edit is stored in the target's record, then the
 * target's onChanged runs and the knob is repainted. In the other direction a timer copies the
 * record into the sliders without notification, so the two paths do not feed each other. The
 * target is held by reference and may go with the knob, so both paths ask vivant() before they
 * reach through it.
 */
#include "ui/modulation/ModulationPopup.h"
#include "ui/kit/SliderBinding.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/style/SynthUI.h"

namespace ModulationLook
{
juce::Colour brightened (juce::Colour c, float f)
{
    auto canal = [f] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) / f); };
    return juce::Colour (canal (c.getRed()), canal (c.getGreen()), canal (c.getBlue()), c.getAlpha());
}

void setUpSlider (juce::Slider& s, const ModulationTarget& t, juce::Colour row, juce::Colour background, float brighten)
{
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    s.setRange (t.modMin, t.modMax, 0.001);
    s.setTextBoxStyle (juce::Slider::TextBoxRight, false, 58, 22);
    const juce::String unit = t.unit != nullptr ? juce::String (t.unit) : juce::String();
    // The unit is captured as a String of its own, so the slider's text does not depend on t after
    // this call.
    s.textFromValueFunction = [unit] (double v) { return DS::smartText (v) + (unit.isNotEmpty() ? " " + unit : juce::String()); };
    s.setColour (juce::Slider::trackColourId, row);
    s.setColour (juce::Slider::thumbColourId, row);
    s.setColour (juce::Slider::backgroundColourId, background);
    s.setColour (juce::Slider::textBoxTextColourId, brightened (row, brighten));
    s.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff080704));
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    // Assigning the text function does not refresh the box by itself.
    s.updateText();
}

void setUpLabelAndZero (juce::Component& parent, juce::Label& l, juce::TextButton& b, const juce::String& member,
                            const char* caption, float fontHeight, juce::Colour captionColour, juce::Colour zeroText)
{
    l.setName (member + "Label");
    l.setText (caption, juce::dontSendNotification);
    l.setFont (juce::Font (fontHeight, juce::Font::bold));
    l.setColour (juce::Label::textColourId, captionColour);
    parent.addAndMakeVisible (l);
    b.setName (member + "Zero");
    b.setButtonText ("0");
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a0f06));
    b.setColour (juce::TextButton::textColourOffId, zeroText);
    parent.addAndMakeVisible (b);
}

// A press often lands on a child, such as the slider's value box, so a component that contains the
// one under the mouse counts as held too. The sync methods use this to avoid moving a slider out
// of the user's hand.
bool isHeld (const juce::Component& c)
{
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.isDragging())
            if (auto* under = source.getComponentUnderMouse())
                if (under == &c || c.isParentOf (under))
                    return true;
    return false;
}
} // namespace ModulationLook

namespace
{
// These three tables and the field list in amountField share one row order, so a row moved in one
// must move in all. The entries of rowMembers become component names, such as "timbreSlider" and
// "timbreZero".
const char* const srcNames[ModulationPopup::numRows] = { "TIMBRE", "PRESSURE", "PITCHBEND", "VELOCITY", "MOD WHEEL", "NOTE" };
const juce::uint32 srcColours[ModulationPopup::numRows] = { 0xffe74c3c, 0xff2ecc71, 0xff4cc9f0, 0xff4ade80, 0xffe8a840, 0xff00cfff };
const char* const rowMembers[ModulationPopup::numRows] = { "timbre", "pressure", "pitchbend", "velocity", "modWheel", "note" };
} // namespace

// The weak pointer is null both when no knob was given and when the knob has been deleted; guarded
// records which of the two it is.
ModulationPopup::ModulationPopup (ModulationTarget& t, ModulatableSlider* k)
    : target (t), knob (k), guarded (k != nullptr),
      titre ("MODULATE: " + (t.name != nullptr ? juce::String (t.name).toUpperCase() : juce::String()))
{
    setName ("modulationPopup");
    for (int r = 0; r < numRows; ++r)
    {
        const juce::Colour colour (srcColours[r]);
        auto& s = amountSliders[(size_t) r];
        s.setName (juce::String (rowMembers[r]) + "Slider");
        ModulationLook::setUpSlider (s, t, colour, juce::Colour (0xff0d0a06), 1.2f);
        s.onValueChange = [this, r]
        {
            // The knob first: once it is gone, so may be the target it lent us.
            if (! vivant() || target.amounts == nullptr)
                return;
            amountField (r)->store ((float) amountSliders[(size_t) r].getValue());
            notifyChanged();
        };
        addAndMakeVisible (s);
        ModulationLook::setUpLabelAndZero (*this, sourceLabels[(size_t) r], zeroButtons[(size_t) r], rowMembers[r], srcNames[r],
                                               11.5f, colour.withAlpha ((juce::uint8) 0xcc), juce::Colour (0xff554433));
        // Goes through the slider so that its onValueChange does the store and the notification.
        zeroButtons[(size_t) r].onClick = [this, r] { amountSliders[(size_t) r].setValue (0.0, juce::sendNotificationAsync); };
    }
    // Has to follow the loop: setValue limits a value to the slider's range, which setUpSlider has
    // just set.
    syncFromAmounts();
    slewLabel.setName ("slewLabel");
    slewLabel.setText ("SLEW", juce::dontSendNotification);
    slewLabel.setFont (juce::Font (10.0f, juce::Font::bold));
    slewLabel.setColour (juce::Label::textColourId, juce::Colour (0xff88aacc));
    addAndMakeVisible (slewLabel);
    // Without a record there is no field to bind, so the rise and fall rows are not made visible.
    if (t.amounts != nullptr)
    {
        const std::pair<juce::Label*, juce::Slider*> rows[2] = { { &riseLabel, &riseSlider }, { &fallLabel, &fallSlider } };
        for (int i = 0; i < 2; ++i)
        {
            juce::Label* label = rows[i].first;
            juce::Slider* slider = rows[i].second;
            auto& field = i == 0 ? t.amounts->slewRise : t.amounts->slewFall;
            label->setName (i == 0 ? "riseLabel" : "fallLabel");
            label->setText (i == 0 ? "RISE" : "FALL", juce::dontSendNotification);
            label->setFont (juce::Font (10.5f, juce::Font::bold));
            label->setColour (juce::Label::textColourId, juce::Colour (0xff6688aa));
            addAndMakeVisible (*label);
            slider->setName (i == 0 ? "riseSlider" : "fallSlider");
            slider->setSliderStyle (juce::Slider::LinearHorizontal);
            slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 58, 22);
            slider->setColour (juce::Slider::trackColourId, juce::Colour (0xff446688));
            slider->setColour (juce::Slider::thumbColourId, juce::Colour (0xff88aacc));
            slider->setColour (juce::Slider::backgroundColourId, juce::Colour (0xff080704));
            slider->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff7799bb));
            slider->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff080704));
            slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
            KnobOptions options;
            options.tooltip = i == 0 ? "How long the depth takes to rise to a new value" : "How long the depth takes to fall to a new value";
            // Answers true once the knob is gone. The change callback tests vivant() again before
            // it reaches the target.
            options.onValue = [this] (double) { return ! vivant(); };
            bindSlider (*slider, ParamRef::of (slewRow, field, nullptr), [this] {
                if (vivant())
                    notifyChanged();
            }, std::move (options));
            addAndMakeVisible (*slider);
        }
    }
    setSize (320, numRows * 30 + 120);
    startTimer (66);
}

ModulationPopup::~ModulationPopup()
{
    stopTimer();
}

// Without a knob the pop-up counts as alive for good, so whoever opens it that way must keep the
// target alive as long as the pop-up.
bool ModulationPopup::vivant() const
{
    return ! guarded || knob != nullptr;
}

// Needs a non-null record, which the callers check first. The last row is keyTrack here, whereas
// MpeControlBox has keyFollow in that place.
std::atomic<float>* ModulationPopup::amountField (int r) const
{
    auto& m = *target.amounts;
    std::atomic<float>* const fields[numRows] = { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack };
    return fields[r];
}

void ModulationPopup::notifyChanged()
{
    if (target.onChanged)
        target.onChanged();
    if (knob != nullptr)
        knob->repaint();
}

void ModulationPopup::syncFromAmounts()
{
    if (! vivant() || target.amounts == nullptr)
        return;
    // No notification is sent: otherwise a re-read would store the value again, rounded to the
    // slider's 0.001 step, and run onChanged though nobody had edited anything.
    for (int r = 0; r < numRows; ++r)
        if (! ModulationLook::isHeld (amountSliders[(size_t) r]))
            amountSliders[(size_t) r].setValue (amountField (r)->load(), juce::dontSendNotification);
    if (! ModulationLook::isHeld (riseSlider))
        riseSlider.setValue (target.amounts->slewRise.load(), juce::dontSendNotification);
    if (! ModulationLook::isHeld (fallSlider))
        fallSlider.setValue (target.amounts->slewFall.load(), juce::dontSendNotification);
}

void ModulationPopup::timerCallback()
{
    if (! vivant())
    {
        stopTimer();
        return;
    }
    syncFromAmounts();
}

void ModulationPopup::resized()
{
    const int w = getWidth();
    const int W = juce::jmax (0, w - 8);
    for (int r = 0; r < numRows; ++r)
    {
        // Rows start 4 pixels below the title bar. At width 320 the slider runs from 78 to 292 and
        // the zero button from 295 to 315.
        const int y = 32 + 30 * r;
        sourceLabels[(size_t) r].setBounds (4, y + 2, 72, 26);
        zeroButtons[(size_t) r].setBounds (w - 25, y + 4, 20, 22);
        amountSliders[(size_t) r].setBounds (78, y + 3, juce::jmax (0, W - 98), 24);
    }
    // From here the positions are fixed for six rows: the last caption ends at 182 + 28 = 210,
    // just above this one at 216. A change to numRows needs new numbers here, while setSize and
    // paint follow it.
    slewLabel.setBounds (4, 216, 50, 18);
    riseLabel.setBounds (4, 236, 72, 24);
    riseSlider.setBounds (78, 237, juce::jmax (0, W - 76), 22);
    fallLabel.setBounds (4, 264, 72, 24);
    fallSlider.setBounds (78, 265, juce::jmax (0, W - 76), 22);
}

void ModulationPopup::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (0xff140c05));
    g.setColour (juce::Colour (0xff1a1006));
    g.fillRect (0, 0, w, juce::jmin (28, h));
    g.setColour (juce::Colour (0xffe8a840));
    g.fillRect (0, 4, juce::jmin (4, w), juce::jmax (0, juce::jmin (28, h) - 8));
    g.setFont (juce::Font (12.5f, juce::Font::bold));
    const int bar = juce::jmin (4, w);
    g.drawText (titre, juce::Rectangle<int> (bar + 8, 0, juce::jmax (0, w - bar - 16), juce::jmin (28, h)),
                juce::Justification::centredLeft, true);
    if (w > 0)
    {
        g.setColour (juce::Colour (0xff1a0f06));
        for (int k = 1; k < numRows; ++k)
            g.fillRect (0, 28 + 30 * k, w, 1);
    }
    // The line is inset by 4 on both sides, so below a width of 9 nothing would be left to fill.
    if (w >= 9)
    {
        g.setColour (juce::Colour (0x66446688));
        g.fillRect (4, numRows * 30 + 28, w - 8, 1);
    }
    if (w > 0)
    {
        g.setColour (juce::Colour (0xff1a0f06));
        g.fillRect (0, numRows * 30 + 56, w, 1);
    }
    g.setColour (juce::Colour (0xff2a1608));
    g.drawRect (getLocalBounds(), 1);
}
