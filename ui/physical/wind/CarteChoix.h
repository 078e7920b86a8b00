#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Vents
{
/** A choice card of the wind and guitar pages: a toggle with a title and a subtitle; the card
    that is on takes the accent outline and a bright title. The owner sets the radio group and
    the click handler. Thread: message. */
class CarteChoix : public juce::Button
{
public:
    CarteChoix (const juce::String& titre, const juce::String& sousTitre);
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    /** Runs `choisir` after a click that leaves the card on (a radio card clicked again stays on
        and chooses again). */
    void quandChoisie (std::function<void()> choisir);
    juce::String sousTitre;
};
} // namespace Vents
