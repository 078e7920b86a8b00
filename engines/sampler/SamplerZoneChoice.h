#pragma once
#include "engines/sampler/SamplerPlaySet.h"

class SamplerEngine;
class OndavellVoice;

/** The zone choice of a starting sampler note: eligibility (layer solo, release trigger, key,
    velocity, a playable sample, not the right half of a stereo pair), the fallback without the
    velocity test, per-key round robin, simultaneous extra layers, note-start modulation of the
    zone's level, pan and tuning, the layer envelope, and the loading of the voice.
    Reads only the layer's published play set: no lock, no allocation.
    Thread: audio (inside the synthesiser's note start). */
class SamplerZoneChoice
{
public:
    /** The level a SoundFont bank's zone plays at below a sample at full level: as a SoundFont
        synthesiser plays the bank at an output gain of 0.385 with the channel volume at 100 of
        127 (the bank format's default volume modulator), 11.3 dB in all; the banks' pianos then
        sit between -26 and -20 LUFS on a short phrase and a full chord played hard stays below
        -1 dBFS. */
    static constexpr float soundFontLevelDb = 11.3f;

    /** Loads the chosen zones into the voice, or releases its sample when none fits. */
    static void configure (SamplerEngine& layer, const SamplerPlaySet* set, OndavellVoice& voice, int key, int velocity);

private:
    static bool choose (SamplerEngine& layer, const SamplerPlaySet& set, OndavellVoice& voice, int key, int velocity, bool testVelocity);
};
