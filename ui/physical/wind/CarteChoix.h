#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Vents
{
/** A choice card of the wind and guitar pages: a toggle with a picture box at its left, a title
    and a subtitle; the card that is on takes the accent outline and wash and a bright title and
    picture; the title and the subtitle sit right of the picture box, each on one line, cut with
    an ellipsis when too long. The owner sets the radio group, the click handler and the picture.
    Thread: message. */
class CarteChoix : public juce::Button
{
public:
    CarteChoix (const juce::String& titre, const juce::String& sousTitre);
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    /** Runs `choisir` after a click that leaves the card on (a radio card clicked again stays on
        and chooses again). */
    void quandChoisie (std::function<void()> choisir);
    juce::String sousTitre;
    /** The width of the picture box at the card's left (0: no picture). */
    float largeurDessin = 0.0f;
    /** Draws the picture into the box in the colour; may be empty. */
    std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)> dessin;
};

/** A framed panel (inset, rounded, outlined) whose inside is drawn by its painter; paints only
    the panel while the painter is empty. Thread: message. */
class Vue : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    std::function<void (juce::Graphics&, juce::Rectangle<float>)> dessin;
};
} // namespace Vents
