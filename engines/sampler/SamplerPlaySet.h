#pragma once
#include "engines/sampler/PlaybackBuffer.h"
#include "engines/sampler/SF2Zone.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <memory>
#include <vector>

/** What the audio thread of a sampler layer plays from: an immutable copy of the zone list, of
    the playable samples (their baked buffers and loop fields) and of the bank's sample-header
    facts. Built on the message thread and handed over whole with PublishedSlot; never changed
    after publication. Zone names are left empty so that copies on the audio thread never
    allocate. Thread: built on message, read on audio. */
struct SamplerPlaySet
{
    struct Sample
    {
        std::shared_ptr<const PlaybackBuffer> playback;
        int32_t index = -1;
        double sampleRate = 44100.0;
        int32_t loopStart = 0, loopEnd = 0;
        bool hasLoop = false;
        int32_t smpStart = 0, smpEnd = 0;
    };
    struct Header
    {
        int32_t rootKey = 60;
        int32_t pitchCorrection = 0;
        int32_t sampleType = 1;
    };

    std::vector<SF2Zone> zones;
    std::vector<Sample> samples;
    std::vector<Header> headers;
    bool hasReleaseZones = false;
    bool bankHasPreset = false;

    /** True when the layer has something to play (a preset in its bank or a zone). */
    bool inUse() const noexcept { return bankHasPreset || ! zones.empty(); }
};
