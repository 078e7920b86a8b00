#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <initializer_list>

class PhysiqueEngine;

namespace PhysiqueBriques
{
/** A captioned stack of radio buttons setting a small whole-number parameter: button j writes j.
    Each row built takes the next radio group id (4701, 4702, ...). 77 px tall: caption 14, a gap
    of 1, the stack 62. The button at the parameter's nearest whole value starts on; the owner
    switches buttons after an outside change. Thread: message. */
class Selecteur : public juce::Component
{
public:
    Selecteur (PhysiqueEngine& engine, const juce::String& caption, int paramIndex,
               std::initializer_list<const char*> labels, std::initializer_list<const char*> tooltips,
               std::function<void()> onChange);

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Switches on, without notification, the button at the nearest whole value of `value`, or
        none when that is outside the buttons. */
    void montrer (float value);

    juce::String caption;
    int paramIndex;
    juce::OwnedArray<juce::TextButton> buttons;
};

/** Gives an on/off button the physical pages' look: it toggles on click, its background stays
    the inset colour and its text glows green while on (0xff39ff6a; a deep green on a light
    style's inset, where the neon would not read). */
void styleOn (juce::TextButton& button);
} // namespace PhysiqueBriques
