#pragma once
#include <juce_graphics/juce_graphics.h>

class PhysiqueParams;

/** The painters of the FLUTE and BRASS pages' six framed pictures, drawn from the engine's values
    of the moment: the breath envelope, the mouthpiece (the jet on the flute, the lips on the
    brass), what the lips or the jet make the tube sound, the instrument and its partials, the
    breath-noise spectrum and the stereo placement. They keep nothing. Thread: message. */
namespace Vents
{
void dessinerSouffle (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
void dessinerEmbouchure (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p, bool brass);
void dessinerLevres (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p, bool brass);
void dessinerPartiels (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p, bool brass);
void dessinerBruit (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p);
void dessinerStereo (juce::Graphics& g, juce::Rectangle<float> zone, const PhysiqueParams& p, bool brass);
} // namespace Vents
