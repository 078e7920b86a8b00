#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/style/SmoothStretch.h"
#include "instrument/fractal/FractalState.h"

/** Draws a `FractalState` in the scene area of the FRACTAL tab (below its button row, top at
    y = 30): the current scene, and the note orbs over the per-pixel scenes. Draws only; the
    state changes in its tick. Thread: message. */
class FractalPainter
{
public:
    /** `stretch` keeps the stretched render image of the per-pixel scenes between paints. */
    static void drawScene (juce::Graphics&, FractalState&, juce::Rectangle<int> area, SmoothStretch& stretch);
    /** A glow orb per sounding note: x from the key, y from the pressure and bend. */
    static void drawNoteOrbits (juce::Graphics&, const FractalState&, juce::Rectangle<int> area);

    /** Whether drawScene covers the whole area with an opaque picture (the render image of an
        escape-time scene or Plasma Wave, once it holds that scene, or the Peinture canvas): what
        lies under the area then never shows. */
    static bool coversArea (const FractalState&) noexcept;

    /** A text over the live scene, in the graphics' current font and `colour`: laid in `area` as
        `justification` says (cut with an ellipsis). */
    static void drawCaption (juce::Graphics&, const juce::String& text, juce::Rectangle<float> area,
                             juce::Justification justification, juce::Colour colour);

    /** Indian Reflect's number of segments for a hue: 6 + (int) (10 hue), within 6..16. */
    static int reflectSegments (float hue) noexcept;

private:
    static void drawHyperSpace (juce::Graphics&, const FractalState&, juce::Rectangle<int>);
    static void drawStarField (juce::Graphics&, const FractalState&, juce::Rectangle<int>);
    static void drawComet (juce::Graphics&, const FractalState&, juce::Rectangle<int>);
    static void drawIndianReflect (juce::Graphics&, const FractalState&, juce::Rectangle<int>);
    static void drawAurora (juce::Graphics&, const FractalState&, juce::Rectangle<int>);
    static void drawLissajous (juce::Graphics&, const FractalState&, juce::Rectangle<int>);
    static void drawParticleStorm (juce::Graphics&, const FractalState&, juce::Rectangle<int>);
    static void drawNebula (juce::Graphics&, const FractalState&, juce::Rectangle<int>, SmoothStretch&);
    static void drawZoomDive (juce::Graphics&, const FractalState&, juce::Rectangle<int>, SmoothStretch&);
};
