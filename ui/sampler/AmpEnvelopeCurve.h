#pragma once
#include "ui/kit/CurveEditor.h"
#include <array>

/** The drawn part of the sampler's amp envelope editor: the plot inside the editor's curve area,
    the envelope on a square-root time axis, and its picture (level lines, the dashed ghost of the
    zones' own envelope, the filled curve, the time ruler, four handles and the value bubble).
    A plain value that the editor fills from its knobs and members for each paint or hit test.
    Thread: message. */
struct AmpEnvelopeCurve
{
    /** Five envelope values: times in seconds, sustain a level 0..1. */
    struct Values
    {
        float attack = 0.0f, hold = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f;
    };

    /** The plot inside the area: paddings, start x0, top (level 1), width, height and baseline. */
    struct Plot
    {
        float cx, cy, cw, ch, leftPad, topPad, x0, yTop, usable, plotH, baseline, xEnd;
        /** The level axis: 0 on the baseline, 1 at the top. */
        CurveAxis levels() const noexcept { return { baseline, plotH, 0.0f, 1.0f }; }
    };

    Plot plot() const;
    /** Pixels per square root of a second: the four timed segments of the longer envelope (the
        ghost's when given and longer) span 84 % of the plot; never below 1. */
    float scale (const Values& v, const Values* ghost) const;
    /** Start, attack peak, hold end, decay end, sustain end, release end. */
    std::array<juce::Point<float>, 6> points (const Values& v, float k) const;
    /** The handle near a point (0 attack, 1 hold, 2 decay-sustain, 3 release; the decay-sustain
        point is tested first, the hold end only when the hold shows) or -1. */
    int handleAt (juce::Point<float> position, const Values& v, float k) const;

    /** Paints the whole view; ghost null when none is shown. */
    void paint (juce::Graphics&, const Values& v, const Values* ghost, bool layerMode, float k, int hovered,
                int dragged) const;

    juce::Rectangle<int> area;
    bool large = false;

private:
    void paintRuler (juce::Graphics&, const Plot&, const Values&, const std::array<juce::Point<float>, 6>&) const;
    void paintBubble (juce::Graphics&, const Plot&, const Values&, const std::array<juce::Point<float>, 6>&,
                      int handle) const;
};
