#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace Vents
{
/** A choice card of the wind and guitar pages: a toggle with a picture box at its left, a title
    and a subtitle; the card that is on takes the accent outline and wash and a bright title and
    picture. The owner sets the radio group, the click handler and the picture. Thread: message. */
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

    /** Where the texts go at the card's width: beside the picture while the title and the
        subtitle both fit there on one line each, on this card and on every card of its radio
        group; else over the whole card, without the picture, the subtitle on two lines when one
        is still too short. */
    struct TextLayout
    {
        bool dessin;
        float x, largeur;
        int subtitleLines;
    };
    TextLayout textLayout() const;
    /** Whether the title and the subtitle fit on one line each beside the picture. */
    bool fitsWithPicture() const;
    static juce::Font headingFont();
    static juce::Font subtitleFont();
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
