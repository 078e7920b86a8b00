#pragma once
#include <juce_graphics/juce_graphics.h>
#include "core/midi/MPENoteState.h"
#include <deque>
#include <vector>

/** Comet's trails between frames: one per sounding note, falling from its key while the note
    sounds, and an idle comet bouncing about while none does. Its random draws come from the
    owner's generator. Thread: message. */
class CometScene
{
public:
    struct CometTrail
    {
        int note = -1;
        std::deque<juce::Point<float>> points;
        float drift = 0, speed = 0;
        juce::uint32 colour = 0;
    };

    /** One frame for the sounding `notes` with the smoothed `bend` and `hue`: trails of notes
        that ended go, new notes start a trail, and every trail moves one step. */
    void update (const std::vector<MPENoteState>& notes, float bend, float hue, juce::Random& random);

    std::vector<CometTrail> comets;

private:
    /** The idle comet's step while no note sounds. */
    void updateIdle (float hue, juce::Random& random);
};
