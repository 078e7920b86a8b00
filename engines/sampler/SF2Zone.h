#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

/** One playable zone of a sampler layer: key and velocity range, sample, tuning, level, pan,
    loop mode, envelope, a resonant low-pass whose cutoff a modulation envelope may move, two
    LFOs (one for pitch, cutoff and level, one for pitch alone). A plain
    record copied by value between presets, the layer's zone list, importers, editors and the
    SoundFont writer. Thread: any (plain value). */
struct SF2Zone
{
    int32_t keyLo = 0;
    int32_t keyHi = 127;
    int32_t velLo = 0;
    int32_t velHi = 127;
    int32_t sampleIndex = -1;      ///< index into the layer's samples; negative = none
    int32_t rootKey = -1;          ///< -1 = the sample header's root key
    int32_t coarse = 0;            ///< semitones
    int32_t fine = 0;              ///< cents
    int32_t scaleTuning = 100;     ///< cents per key
    int32_t pitchCorr = 0;         ///< cents
    float pan = 0.0f;              ///< -1..1
    float atten = 0.0f;            ///< dB, 0 = full level; below 0 louder, with the velocity's fall at most `mostGainDb` over full level
    int32_t exclusiveClass = 0;
    int32_t sampleMode = 0;        ///< bit 0 set = the zone loops
    int32_t loopStartOffset = 0;
    int32_t loopEndOffset = 0;
    int32_t layerIndex = 0;
    std::string layerName;
    int32_t presetZone = -1;
    bool releaseMode = false;      ///< plays when its key is released
    bool fixedPitch = false;
    float attack = 0.001f;         ///< seconds
    float hold = 0.0f;
    float decay = 0.0f;
    float sustain = 0.0f;          ///< attenuation in dB, 0..144
    float release = 0.05f;
    float delay = 0.0f;            ///< seconds of silence before the attack
    float keyToHold = 0.0f;        ///< timecents a key above 60 takes off the hold (and a key below adds)
    float keyToDecay = 0.0f;       ///< the same for the decay
    // The zone's low-pass. Cutoff in absolute cents (0 = 8.176 Hz; 13500, about 19.9 kHz, with no
    // resonance and no envelope leaves the zone unfiltered).
    float filterCutoff = 13500.0f;
    float filterQ = 0.0f;          ///< resonance: dB the peak stands above an unresonant response, 0..96
    float modEnvToFilter = 0.0f;   ///< cents the modulation envelope adds to the cutoff at its peak
    // The modulation envelope: delay, attack (a linear rise), hold, decay (a linear fall towards the
    // sustain level), sustain level 0..1 and release (a linear fall at 1 a release time).
    float modDelay = 0.0f;         ///< seconds
    float modAttack = 0.001f;
    float modHold = 0.0f;
    float modDecay = 0.001f;
    float modSustain = 1.0f;
    float modRelease = 0.001f;
    float modEnvToPitch = 0.0f;    ///< cents the modulation envelope adds to the pitch at its peak
    // The modulation LFO and the vibrato LFO: triangles that start at 0 after their delay and
    // rise first; each reach is what the LFO's peak adds (its trough takes the same off).
    float modLfoDelay = 0.0f;      ///< seconds
    float modLfoHz = 8.176f;
    float modLfoToPitch = 0.0f;    ///< cents
    float modLfoToFilter = 0.0f;   ///< cents
    float modLfoToVolume = 0.0f;   ///< dB (up = louder)
    float vibLfoDelay = 0.0f;      ///< seconds
    float vibLfoHz = 8.176f;
    float vibLfoToPitch = 0.0f;    ///< cents

    /** Greatest gain over full level a zone reaches (its level below 0 dB and the velocity's
        fall together), dB. */
    static constexpr float mostGainDb = 4.15f;

    /** The widest tuning a zone plays: what a bank's generators, a bank's sample header (the pitch
        correction) and an SFZ region's opcodes can give. */
    static constexpr int32_t mostCoarse = 127, mostFine = 100, mostScaleTuning = 1200;
    static constexpr int32_t lowestPitchCorr = -128, highestPitchCorr = 127;

    /** Brings `coarse`, `fine`, `scaleTuning` and `pitchCorr` inside those ranges. */
    void limitTuning() noexcept
    {
        coarse = std::clamp (coarse, -mostCoarse, mostCoarse);
        fine = std::clamp (fine, -mostFine, mostFine);
        scaleTuning = std::clamp (scaleTuning, 0, mostScaleTuning);
        pitchCorr = std::clamp (pitchCorr, lowestPitchCorr, highestPitchCorr);
    }

    /** True when the zone's low-pass does anything. */
    bool filtered() const noexcept
    {
        return filterCutoff < 13500.0f || filterQ > 0.0f || modEnvToFilter != 0.0f || modLfoToFilter != 0.0f;
    }
    /** True when either LFO moves anything. */
    bool hasLfo() const noexcept
    {
        return modLfoToPitch != 0.0f || modLfoToFilter != 0.0f || modLfoToVolume != 0.0f || vibLfoToPitch != 0.0f;
    }
};
