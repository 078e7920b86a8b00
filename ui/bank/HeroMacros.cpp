/*
 * Mirrors the four macros of MacroManager in rotary knobs and captions. build() sets them up once;
 * from then on syncMacros() copies values and names over, run at each poll and at the moment the
 * ticker is joined. It writes without notification, so following a macro is not taken for a user's
 * edit of the knob.
 */
#include "ui/bank/HeroMacros.h"
#include "core/modulation/MacroManager.h"
#include "ui/kit/MacroKnobBinding.h"
#include "ui/kit/Showing.h"
#include "ui/style/Palette.h"

HeroMacros::HeroMacros (juce::Component& p, std::function<bool()> s) : panel (p), shown (std::move (s))
{
    poll.wants = [this] (bool showing) { return showing && shown(); };
    // Shown again: the knobs catch up at once, not a poll later.
    poll.onJoin = [this] { syncMacros(); };
}

HeroMacros::~HeroMacros()
{
    // Left in the body, while the knobs, captions and `shown` that a tick uses still exist.
    PollTicker::leave (*this);
}

void HeroMacros::build()
{
    auto& macros = MacroManager::get();
    for (int k = 0; k < 4; ++k)
    {
        auto& knob = macroKnobs[(size_t) k];
        knob.setName ("macroKnob" + juce::String (k + 1));
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        bindMacroKnob (knob, k);
        knob.setColour (juce::Slider::rotarySliderFillColourId, SynthUI::ACCENT);
        knob.setColour (juce::Slider::thumbColourId, SynthUI::ACCENT);
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, SynthUI::INSET);
        panel.addChildComponent (knob);
        auto& label = macroLabels[(size_t) k];
        label.setName ("macroLabel" + juce::String (k + 1));
        label.setText (macros.getName (k), juce::dontSendNotification);
        label.setFont (juce::Font (9.5f, juce::Font::bold));
        label.setColour (juce::Label::textColourId, SynthUI::TEXT_MID);
        label.setJustificationType (juce::Justification::centred);
        panel.addChildComponent (label);
    }
}

void HeroMacros::setVisible (bool visible)
{
    for (auto& k : macroKnobs)
        k.setVisible (visible);
    for (auto& l : macroLabels)
        l.setVisible (visible);
}

void HeroMacros::layout (juce::Rectangle<int> c, int top)
{
    // The rows are 88 apart: a 72 high knob and its 16 high caption. For x 10 and width 200, `cw`
    // is 100 and the knobs start at 24 and 124, each centred over a caption as wide as its column.
    const int cw = c.getWidth() / 2;
    for (int i = 0; i < 4; ++i)
    {
        const int col = i % 2, row = i / 2;
        const int y = top + row * 88;
        macroKnobs[(size_t) i].setBounds (c.getX() + col * cw + (cw - 72) / 2, y, 72, 72);
        macroLabels[(size_t) i].setBounds (c.getX() + col * cw, y + 72, cw, 16);
    }
}

bool HeroMacros::syncMacros()
{
    if (! shown() || ! Showing::now (panel))
        return false;
    auto& macros = MacroManager::get();
    bool changed = false;
    for (int k = 0; k < 4; ++k)
    {
        auto& knob = macroKnobs[(size_t) k];
        // A knob held by the mouse is left alone, or the sync would pull against the drag.
        if (! knob.isMouseButtonDown())
        {
            const double before = knob.getValue();
            knob.setValue (macros.getValue (k), juce::dontSendNotification);
            // Compared with the knob's own earlier value, not the macro's: the slider may snap or
            // clamp what it is given, and that difference would otherwise count as a change at
            // every tick.
            changed = changed || knob.getValue() != before;
        }
        auto& label = macroLabels[(size_t) k];
        if (label.getText() != macros.getName (k))
        {
            label.setText (macros.getName (k), juce::dontSendNotification);
            changed = true;
        }
    }
    return changed;
}
