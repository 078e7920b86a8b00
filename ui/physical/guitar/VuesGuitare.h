#pragma once
#include <juce_graphics/juce_graphics.h>

class PhysiqueParams;

/** The painters of the GUITAR page's six framed pictures, each drawn into a framed view from the
    guitar engine's values of the moment: the pull of the finger seen end-on, the string over
    time, its partials, the hand on the neck, what the body adds and where the sound sits.
    They keep nothing and show nothing of the notes being played. Thread: message. */
namespace GuitareUI
{
void dessinerBout (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
void dessinerTemps (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
void dessinerPartiels (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
void dessinerMain (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
void dessinerReponseCaisse (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
void dessinerStereo (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
} // namespace GuitareUI
