/*
 * Fills two pop-ups that edit a knob's modulation in place: one writes an LFO or envelope depth
 * straight into the target's atomic field, the other registers the knob's range with MacroManager.
 * Both load their controls from the stored state without notification, then react to edits. An
 * edit is stored first and the knob repainted after it, so the knob draws the new state. The
 * callbacks test the weak knob pointer before they use it.
 */
#include "ui/modulation/DepthPopups.h"
#include "core/modulation/MacroManager.h"
#include "ui/style/ValueFormatter.h"

namespace
{
/** A depth with its sign and the target's unit ("+2 st", "-150 Hz"); a depth without a unit of
    its own is a share of the knob's travel, in percent. */
juce::String depthText (double v, const juce::String& unit)
{
    const auto text = ValueFormatter::text (v, unit.isEmpty() ? juce::String ("%") : unit);
    // The plus is left off when rounding makes a small positive depth read as zero: "0 st" stays
    // "0 st", while 2 gives "+2 st".
    return v > 0.0 && ! text.startsWith ("0 ") && text != "0" ? "+" + text : text;
}
} // namespace

// The target's amounts must be set, as the initialisers take a field's address from them. The
// index is held to 0..3 for the field and the colour. Without a knob the box is unguarded and
// writes as long as it is open, so the target has to outlive it.
ModulatableSlider::LfoDepthBox::LfoDepthBox (ModulationTarget& t, int i, bool env, ModulatableSlider* k)
    : target (t), index (i), isEnv (env),
      depth (env ? &t.amounts->env[(size_t) juce::jlimit (0, 3, i)] : &t.amounts->lfo[(size_t) juce::jlimit (0, 3, i)]),
      colour ((env ? envColours() : lfoColours())[(size_t) juce::jlimit (0, 3, i)]),
      knob (k), guarded (k != nullptr)
{
    setName (env ? "envDepthBox" : "lfoDepthBox");
    slider.setName ("slider");
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 18);
    slider.setRange (t.modMin, t.modMax);
    const juce::String unit = t.unit != nullptr ? juce::String (t.unit) : juce::String();
    slider.textFromValueFunction = [unit] (double v) { return depthText (v, unit); };
    slider.valueFromTextFunction = [unit] (const juce::String& text)
    { return ValueFormatter::parse (text, unit.isEmpty() ? juce::String ("%") : unit); };
    slider.setValue (depth->load(), juce::dontSendNotification);
    // When the depth equals the value the slider already has, setValue changes nothing; this call
    // still puts the text through the function set above.
    slider.updateText();
    slider.setColour (juce::Slider::thumbColourId, colour);
    slider.onValueChange = [this]
    {
        if (! vivant())
            return;
        // Stored before onChanged runs, so that the callback can read the new depth.
        depth->store ((float) slider.getValue());
        if (target.onChanged)
            target.onChanged();
        if (knob != nullptr)
            knob->repaint();
    };
    addAndMakeVisible (slider);
    setSize (200, 70);
}

void ModulatableSlider::LfoDepthBox::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1e1e1e));
    g.setColour (colour);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (juce::String (isEnv ? "ENV " : "LFO ") + juce::String (index + 1) + " depth",
                juce::Rectangle<int> (0, 4, getWidth(), 18), juce::Justification::centred, false);
}

void ModulatableSlider::LfoDepthBox::resized()
{
    slider.setBounds (8, 22, getWidth() - 16, getHeight() - 26);
}

//==============================================================================
ModulatableSlider::MacroRangeBox::MacroRangeBox (ModulatableSlider& k, int m)
    : knob (&k), macroIndex (m)
{
    setName ("macroRangeBox");
    // A new mapping spans the knob's whole range; a mapping the macro holds keeps its own.
    double lo = k.getMinimum(), hi = k.getMaximum();
    if (m >= 0 && m < MacroManager::numMacros)
        for (const auto& mapping : MacroManager::get().sliderMappings (m))
            if (mapping.knob.lock() == k.macroHandle())
            {
                // A mapping with min above max is an inverted one: 0.8 to 0.2 shows as the range
                // 0.2 to 0.8 with Invert on, and commit swaps it back to 0.8, 0.2.
                lo = mapping.min;
                hi = mapping.max;
            }
    rangeSlider.setName ("rangeSlider");
    rangeSlider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    rangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    rangeSlider.setRange (k.getMinimum(), k.getMaximum());
    rangeSlider.setMinAndMaxValues (juce::jmin (lo, hi), juce::jmax (lo, hi), juce::dontSendNotification);
    rangeSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff00cfff));
    rangeSlider.onValueChange = [this] { commit(); };
    invertButton.setName ("invertButton");
    invertButton.setClickingTogglesState (true);
    invertButton.setToggleState (lo > hi, juce::dontSendNotification);
    invertButton.onClick = [this] { commit(); };
    removeButton.setName ("removeButton");
    removeButton.onClick = [this]
    {
        if (knob != nullptr)
        {
            MacroManager::get().removeSlider (macroIndex, knob->macroHandle());
            knob->repaint();
        }
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };
    addAndMakeVisible (rangeSlider);
    addAndMakeVisible (invertButton);
    addAndMakeVisible (removeButton);
    setSize (220, 90);
    // Has to come last, because commit reads the slider and the Invert state: run earlier, it
    // would replace a held mapping with the controls' initial values.
    commit();
}

void ModulatableSlider::MacroRangeBox::commit()
{
    if (knob == nullptr)
        return;
    double a = rangeSlider.getMinValue(), b = rangeSlider.getMaxValue();
    if (invertButton.getToggleState())
        std::swap (a, b);
    MacroManager::get().addSliderMapping (macroIndex, knob->macroHandle(), a, b);
    knob->repaint();
}

void ModulatableSlider::MacroRangeBox::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1e1e1e));
    g.setColour (juce::Colour (0xff00cfff));
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText ("Macro " + juce::String (macroIndex + 1) + " range", juce::Rectangle<int> (0, 4, getWidth(), 18),
                juce::Justification::centred, false);
}

void ModulatableSlider::MacroRangeBox::resized()
{
    auto r = getLocalBounds().reduced (8);
    r.removeFromTop (20);
    rangeSlider.setBounds (r.removeFromTop (30));
    // At the set size of 220 by 90 only 24 pixels of height are left here, so the row is 24 tall
    // and each button 98 by 20.
    auto row = r.removeFromTop (26);
    const int half = row.getWidth() / 2;
    invertButton.setBounds (row.removeFromLeft (half).reduced (2));
    removeButton.setBounds (row.reduced (2));
}
