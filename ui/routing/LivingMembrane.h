#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <optional>
#include "instrument/LiveReadings.h"

class OndavellProcessor;

/** The macro panel's animated background: a damped wave on a 64 x 38 grid, poked by the sounding
    notes (bend across, timbre up, velocity then pressure as strength) and by the master level,
    rendered every 33 ms into a 64 x 38 image. Its owner starts and stops it with its own
    visibility. Thread: message (reads the processor's per-channel states and peaks lock-free). */
class LivingMembrane : public juce::Timer
{
public:
    static constexpr int gridWidth = 64, gridHeight = 38, cells = gridWidth * gridHeight;
    static const juce::Colour defaultBase, defaultGlow;
    static constexpr int frameIntervalMs = 33;

    /** The processor may be null (nothing pokes the membrane then). */
    explicit LivingMembrane (OndavellProcessor* processor);
    ~LivingMembrane() override;

    /** One frame: excitation, one wave step, rendering, then onFrame. */
    void timerCallback() override;
    /** Adds a bump of radius 3 cells at the normalised position (0..1, left to right, top to bottom). */
    void pokeAt (float x, float y, float strength);
    /** Base and glow colours from a picture; a null picture restores the defaults. */
    void setPaletteFromImage (const juce::Image&);

    std::function<void()> onFrame;
    juce::Colour baseColour = defaultBase, glowColour = defaultGlow;
    juce::Image image { juce::Image::ARGB, gridWidth, gridHeight, true };
    std::array<float, cells> displacement {}, speed {}, previous {};
    float smoothedLevel = 0.0f;

private:
    std::optional<LiveReadings> readings;
    void excite();
    void step();
    void render();

    JUCE_DECLARE_NON_COPYABLE (LivingMembrane)
};
