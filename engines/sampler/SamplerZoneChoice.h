#pragma once
#include "engines/sampler/SamplerPlaySet.h"

class SamplerEngine;
class OndavellVoice;

/** The zone choice of a starting sampler note: eligibility (layer solo, release trigger, key,
    velocity, a playable sample, not the right half of a stereo pair), the fallback to the zones
    of the velocity layer nearest the note's velocity when none holds it, per-key round robin, simultaneous extra layers, note-start modulation of the
    zone's level, pan and tuning, the layer envelope, and the loading of the voice.
    Reads only the layer's published play set: no lock, no allocation.
    Thread: audio (inside the synthesiser's note start). */
class SamplerZoneChoice
{
public:
    /** Loads the chosen zones into the voice, or releases its sample when none fits. */
    static void configure (SamplerEngine& layer, const SamplerPlaySet* set, OndavellVoice& voice, int key, int velocity);

private:
    /** One pass of the choice: with `testVelocity` the zones whose range holds the velocity, without
        it those of the nearest velocity layer (the one below of two as far away). */
    static bool choose (SamplerEngine& layer, const SamplerPlaySet& set, OndavellVoice& voice, int key, int velocity, bool testVelocity);
};
