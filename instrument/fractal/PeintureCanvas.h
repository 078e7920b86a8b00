#pragma once
#include <juce_graphics/juce_graphics.h>
#include "core/midi/MPENoteState.h"
#include <array>
#include <vector>

/** Peinture's painting surface, kept between frames: the canvas and one brush per MIDI channel,
    which strokes the canvas while that channel's note sounds (a hard note starts its stroke with
    a splash). Its random draws come from the owner's generator, so that a fixed seed gives the
    same painting for the same notes. Thread: message. */
class PeintureCanvas
{
public:
    static constexpr int canvasWidth = 1000;
    static constexpr int canvasHeight = 560;

    struct Brush { bool active = false; float x = 0, y = 0, angle = 0, speed = 6, hue = 0, wobblePhase = 0; };

    /** A new canvas filled with ff17120d; every brush ends its stroke. */
    void resetCanvas();
    /** One frame of strokes for the sounding `notes` at the slow clock `phase`: a brush whose
        channel sounds and that rests starts a stroke, the others that rest end theirs. */
    void update (const std::vector<MPENoteState>& notes, float phase, juce::Random& random);

    juce::Image canvas;
    std::array<Brush, 16> brushes;
    /** The dots of the last splash (0 when the last stroke started softly). */
    int splashDots = 0;

private:
    void startStroke (Brush&, const MPENoteState&, juce::Random&);
};
