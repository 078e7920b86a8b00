#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class FmParams;

namespace FmUI
{
/** The FM LFO as it moves after a key press: its wave at its speed, faded in after its delay.
    No mouse handling. Thread: message. */
class VueLfo : public juce::Component, public juce::SettableTooltipClient
{
public:
    VueLfo() = default;
    void paint (juce::Graphics&) override;
    FmParams* params = nullptr;
};

/** One LFO wave as an icon button (0 triangle, 1 saw down, 2 saw up, 3 square, 4 sine, 5 S&H). */
class BoutonOnde : public juce::Button
{
public:
    BoutonOnde() : juce::Button ({}) {}
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    int wave = 0;
};
} // namespace FmUI
