#pragma once
#include <juce_graphics/juce_graphics.h>
#include "core/midi/MPENoteState.h"
#include <vector>

/** Particle Storm's particles between frames: a burst from the keys of the notes that a frame
    adds (a few random ones in silence), each drifting, falling with the bend and fading. Its
    random draws come from the owner's generator. Thread: message. */
class ParticleStormScene
{
public:
    struct Particle { float x, y, vx, vy, life, maxLife, size; juce::uint32 colour; };

    /** One frame for the sounding `notes` (`nPrev` sounded the frame before) with the smoothed
        `energy`, `bend` and `hue`: the burst, then `stepParticles`. */
    void update (const std::vector<MPENoteState>& notes, int nPrev, float energy, float bend, float hue,
                 juce::Random& random);
    /** The motion step under the smoothed `bend`, and the pruning of the faded and the oldest. */
    void stepParticles (float bend);

    std::vector<Particle> particles;
};
