#pragma once
#include "core/events/PollTicker.h"
#include "instrument/SamplerSide.h"
#include "ui/kit/PollWhileShowing.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

class OndavellProcessor;
class SamplerEngine;

/** The "MODULATION MATRIX" page: the edited sampler layer's expression matrix (four MPE sources
    by four destinations, each cell a range of -1..+1) and a rise and fall slew per destination,
    with the live average of each source over the sounding member notes and how far each cell
    moves its destination now. Shown on the SAMPLER tab in the amp-envelope band instead of the
    envelope editor. The edited layer is read at every use, so a layer switch needs no re-wiring;
    `syncFromState` re-reads cells and slews. Repaints about 30 times a second while it shows.
    Thread: message. */
class ModMatrixEditor : public juce::Component, private PollTicker::Client
{
public:
    explicit ModMatrixEditor (OndavellProcessor&);
    ~ModMatrixEditor() override;

    static constexpr int numSources = 4, numDestinations = 4;
    static juce::String modSourceName (int source);
    static juce::String destinationName (int destination);
    static juce::Colour rowColour (int source);

    /** Sets the 16 cells and the 8 slew sliders from the edited layer (no notification). */
    void syncFromState();

    /** The live value of each source: the average over the sounding notes of the member channels
        2..16 of timbre, pressure, (pitch bend + 1) / 2 and velocity; all 0 when none sounds. */
    std::array<float, numSources> liveSources() const;
    /** How far cell (s, d) moves its destination for a source value `x`: min + (max - min) x. */
    static float cellAmount (float min, float max, float x) noexcept { return min + (max - min) * x; }

    struct Geometry
    {
        int rowHeight, labelWidth, columnWidth;
        juce::Rectangle<int> cell (int s, int d) const;
        juce::Rectangle<int> rise (int d) const;
        juce::Rectangle<int> fall (int d) const;
    };
    static Geometry geometry (int width, int height) noexcept;

    juce::Slider& cell (int s, int d) { return cells[(size_t) (s * numDestinations + d)]; }
    juce::Slider& riseSlider (int d) { return riseSliders[(size_t) d]; }
    juce::Slider& fallSlider (int d) { return fallSliders[(size_t) d]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    bool frameTick() override;
    SamplerEngine& layer() const;

    SamplerSide processor;
    std::array<juce::Slider, 16> cells;
    std::array<juce::Slider, numDestinations> riseSliders, fallSliders;
    bool wasMoving = false;
    /** The meters' poll, while the matrix shows. */
    PollWhileShowing showingPoll { *this, *this, PollTicker::liveMs };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModMatrixEditor)
};
