#pragma once
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <juce_gui_basics/juce_gui_basics.h>

class DNAPanel;

/** What the DNA tab paints under its controls: the page colour, the six cards with their titles
    and the texts they show (the instrument's name, details, folder and load line, the analysis
    line, the MODEL card's cell and knob names, the LISTEN A/B line with the loop's place). The
    texts are read from the tab at every paint; the whole is kept as one picture and drawn again
    only when an area, a text or the style has changed. Thread: message. */
class DNABackdrop
{
public:
    /** Paints the backdrop of `panel` over its whole bounds. */
    void paint (juce::Graphics&, const DNAPanel& panel);
    /** The next paint draws everything afresh. */
    void forget() noexcept { still.forget(); }

private:
    /** The texts and states the cards show, read at every paint. */
    struct Face
    {
        juce::String name, details, folder, loadLine, warnings, zonesMessage, modelText1, modelText2, reason, abLine, inspectorTitle;
        juce::Colour loadColour, zonesColour;
        bool hover = false, hasInstrument = false, knobNames = true, loops = false;
        float loopPosition = 0.0f;
    };
    /** Reads into `face` what the cards show now. */
    void readFace (const DNAPanel&);
    /** Reads all that paintStill shows; true when it changed since the picture was made. */
    bool stillChanged (const DNAPanel&);
    /** The page colour, the cards and their texts. */
    void paintStill (juce::Graphics&, const DNAPanel&);

    Face face;
    /** What paintStill draws, kept at the device's pixels, and what it was drawn from. */
    DevicePicture still;
    SceneKey stillKey;
};
