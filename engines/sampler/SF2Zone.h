#pragma once
#include <cstdint>
#include <string>

/** One playable zone of a sampler layer: key and velocity range, sample, tuning, level, pan,
    loop mode and envelope. A plain record copied by value between presets, the layer's zone
    list, importers, editors and the SoundFont writer. Thread: any (plain value). */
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
    float atten = 0.0f;            ///< dB, 0 = full level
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
};
