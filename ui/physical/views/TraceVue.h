#pragma once
#include <juce_graphics/juce_graphics.h>

/** What the small time plots of the piano pages share besides their frame. Thread: message. */
namespace PhysiqueUI
{
/** A path through the points point (0) .. point (n), joined by straight segments. */
template <typename Point>
juce::Path polyligne (int n, Point&& point)
{
    juce::Path p;
    p.startNewSubPath (point (0));
    for (int i = 1; i <= n; ++i)
        p.lineTo (point (i));
    return p;
}

/** The axis span at the top right of a view w px wide. */
void portee (juce::Graphics& g, float w, const juce::String& texte);
/** The 1 px baseline at height yb, from 12 to w - 12 (nothing when w <= 24). */
void ligneDeBase (juce::Graphics& g, float w, float yb);
/** The bottom line of a view: plain 10.5, TEXT_MID, at (12, h - 20.5, w - 24, 13.5), left. */
void ligneDuBas (juce::Graphics& g, float w, float h, const juce::String& texte);
/** A path dashed 3 px on, 3 px off, 1.2 px wide, filled in the current colour. */
void pointille (juce::Graphics& g, const juce::Path& p);
/** A path stroked `epaisseur` px, mitred joints, butt ends, in the current colour. */
void trait (juce::Graphics& g, const juce::Path& p, float epaisseur);
/** The "KEY UP" plot of the two pianos over 2 s (0 to -60 dB): the lift marker at 0.4 s, the
    free decay (dashed, 60 dB in `libre` s, its area filled with the pedal's share), the damped
    decay (60 dB more in `etouffe` s from the lift) and the bottom line naming the damper's
    time. Returns the damped curve's height at the lift. */
float cleLevee (juce::Graphics& g, float w, float h, float libre, float etouffe, float pedale);
} // namespace PhysiqueUI
