#pragma once
#include <juce_graphics/juce_graphics.h>

class ADSREditor;

/** Where the amp envelope editor's parts go for its size: the large form (from 306 px high) or
    the compact one, the curve area, the five envelope knobs and the three pressure knobs beside
    it (below 1000 px wide, one group at a time behind the PRESSURE button), the dividers, the
    pressure caption and the header row. Thread: message. */
class AmpEnvelopeLayout
{
public:
    /** Places the editor's knobs, labels, buttons and header row, and keeps the areas it paints. */
    void place (ADSREditor&);

    juce::Rectangle<int> curveArea, pressureHeaderArea;
    juce::Array<juce::Rectangle<int>> dividers;
    bool large = false;
    int knobW = 60, knobH = 40;
};
