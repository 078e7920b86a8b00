#pragma once
#include <juce_graphics/juce_graphics.h>

/** The line drawings of the wind pages' cards. Every figure is made of points relative to its
    box, so it stretches with the box in x and y. Thread: message. */
namespace Vents
{
/** The outline (and, for some kinds, a filled part) of wind kind `kind` (0..4; any other: 0) of
    the brass or flute family, in `colour`, stroked `thickness` px. */
void silhouette (juce::Graphics& g, bool brass, int kind, juce::Rectangle<float> box, juce::Colour colour, float thickness);
/** The paths of a silhouette: the stroked outline and the filled part (empty for some kinds). */
void silhouettePaths (bool brass, int kind, juce::Rectangle<float> box, juce::Path& outline, juce::Path& fill);
/** The open bell and the mute `mute` (0 OPEN .. 4 WAH; any other: the bell alone) in `colour`. */
void sourdine (juce::Graphics& g, int mute, juce::Rectangle<float> box, juce::Colour colour);
} // namespace Vents
