#pragma once
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

struct MoogParams;

/** What the SYNTH page paints under its controls: the page colour, the top band, the cards with
    their titles, the small captions above the selectors and the two envelope sketches. The page
    layout fills the areas; the whole is kept as one picture and drawn again only when an area, a
    text, the style or an envelope value it shows has changed. Thread: message. */
class SynthBackdrop
{
public:
    /** One card to paint: its whole area and its title. */
    struct Card
    {
        juce::Rectangle<int> area;
        juce::String title;
    };
    /** One small caption above a selector. */
    struct Caption
    {
        juce::Rectangle<int> area;
        juce::String text;
    };
    std::vector<Card> cards;
    std::vector<Caption> captions;
    juce::Rectangle<int> ampEnvTitleArea, fltEnvTitleArea, ampEnvArea, fltEnvArea, envDivider;

    /** Paints the backdrop of a page of `bounds` (origin 0, 0) for the envelopes of `params`. */
    void paint (juce::Graphics&, juce::Rectangle<int> bounds, const MoogParams& params);
    /** The next paint draws everything afresh. */
    void forget() noexcept { still.forget(); }
    /** Both envelope sketches' areas together (empty before the first layout). */
    juce::Rectangle<int> envelopesArea() const;

private:
    /** Reads all that paintStill shows; true when it changed since the picture was made. */
    bool stillChanged (juce::Rectangle<int> bounds, const MoogParams&);
    void paintStill (juce::Graphics&, juce::Rectangle<int> bounds, const MoogParams&);

    /** What paintStill draws, kept at the device's pixels, and what it was drawn from. */
    DevicePicture still;
    SceneKey stillKey;
};
