#pragma once
#include "engines/sampler/PlaybackBuffer.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <memory>
#include <string>

/** One decoded sample of a sampler layer, at the position of its pool index in the layer's list.
    `playback` holds the audio with the loop crossfade baked in; it is replaced as a whole and
    never changed in place (voices may hold it). Thread: message (the layer's own list); the
    audio thread sees samples only through the layer's published play set. */
struct LoadedSample
{
    std::shared_ptr<const PlaybackBuffer> playback;
    juce::AudioBuffer<float> audio;
    int32_t index = -1;
    double sampleRate = 44100.0;
    int32_t loopStart = 0;
    int32_t loopEnd = 0;
    int32_t xfadeLen = 64;
    int32_t xfadeCurve = 0;        ///< 0 equal power, 1 linear, 2 smoothstep
    bool hasLoop = false;
    int32_t smpStart = 0;
    int32_t smpEnd = 0;
    int32_t rootKey = 60;
    std::string name;
    juce::String file;
    bool replaced = false;
};
