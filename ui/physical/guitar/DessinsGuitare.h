#pragma once
#include <juce_graphics/juce_graphics.h>

/** The line drawings of the GUITAR page's choice cards: the two string sets, the four pluck
    kinds and the four bodies. Each depends only on its index, its box and its colour.
    Thread: message. */
namespace GuitareUI
{
/** A guitar on its side (body left, head right) with a slotted head (0 NYLON) or six pegs (1
    STEEL); it stretches with the box. */
void cordes (juce::Graphics& g, int set, juce::Rectangle<float> box, juce::Colour colour);
/** A fingertip (0 FINGER, 1 NAIL with its nail, 3 THUMB, wider) or a plectrum (2 PICK), in the
    centred square of the box. */
void attaque (juce::Graphics& g, int kind, juce::Rectangle<float> box, juce::Colour colour);
/** The outline of body `body` (0 CLASSICAL .. 3 JUMBO, clamped) standing on the bottom of the box,
    with its sound hole, neck and bridge; `epaisseur` is the outline's stroke. */
void caisse (juce::Graphics& g, int body, juce::Rectangle<float> box, juce::Colour colour, float epaisseur = 1.2f);
/** The body's half-width profile (a fraction of the half-width) at fraction u of its length. */
float profilCaisse (int body, float u) noexcept;
} // namespace GuitareUI
