#pragma once
#include "engines/common/LegatoFloors.h"
#include "engines/common/LegatoVoice.h"
#include "engines/common/PerVoiceFx.h"
#include "engines/sampler/ExtraZone.h"
#include "engines/sampler/NoteGainPan.h"
#include "engines/sampler/NotePressure.h"
#include "engines/sampler/PlaybackBuffer.h"
#include "engines/sampler/SamplerGlide.h"
#include "engines/sampler/SamplerKernels.h"
#include "engines/sampler/SF2Zone.h"
#include "engines/sampler/ZoneEnvelope.h"
#include "engines/sampler/ZoneFilter.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class SamplerEngine;
class MicrotonalTuning;

/** One voice of a sampler layer. At note start it asks its layer (the configure callback) which
    zone or zones to play, then renders the zone's prepared buffer with linear interpolation
    and its loop (ZoneRead), through a fixed anti-alias low-pass (or the zone's own low-pass), the per-voice drive and filter and an
    attack-hold-decay-sustain-release envelope. Level follows velocity and per-note pressure;
    pitch follows key, per-note bend, the layer's transpose, glide and tuning. Extra zones that
    sound together with the first share its level and pitch movement; each keeps its own volume
    envelope, low-pass, LFOs and modulation envelope.

    The voice holds counted references to the buffers it plays; the layer keeps its own reference
    to every buffer until the voices let go, so the audio thread never frees one.
    Thread: audio (construction and links on the message thread). */
class OndavellVoice : public juce::MPESynthesiserVoice, public LegatoVoice
{
public:
    /** The velocity curve of a layer that follows velocity: `velocity` (0..1) itself, down to
        0.15. Thread: any. */
    static float velocityFall (float velocity) noexcept { return std::max (velocity, 0.15f); }
    using Buffer = std::shared_ptr<const PlaybackBuffer>;
    using ConfigureCallback = std::function<void (OndavellVoice*, int note, int velocity)>;

    /** Most extra layers a voice plays at once (storage reserved at construction). */
    static constexpr size_t maxExtraLayers = 32;

    OndavellVoice();
    ~OndavellVoice() override;

    /** The layer whose settings the voice reads (null: every setting at its default). Thread: message. */
    void setLayer (SamplerEngine* owner) noexcept { layer = owner; }
    /** Called at note start to choose and load zones. Thread: message. */
    ConfigureCallback configureCallback;
    /** The tuning of a voice without a layer (a voice with a layer reads the layer's);
        null = equal temperament. Thread: message. */
    void setTuning (const MicrotonalTuning* t) noexcept { ownTuning = t; }

    // Framework voice operations. Thread: audio.
    void noteStarted() override;
    void noteStopped (bool allowTailOff) override;
    void notePressureChanged() override { pressure.seen = true; }
    void notePitchbendChanged() override { updatePitchRatio(); }
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override {}
    void renderNextBlock (juce::AudioBuffer<float>& out, int startSample, int numSamples) override;

    // LegatoVoice. Thread: audio.
    void retargetLegato (juce::MPENote note) override;
    float getCurrentAmplitude() const override { return currentAmplitude; }

    /** Loads the primary zone (from the configure callback); removes every extra layer. Thread: audio. */
    void loadSample (Buffer buffer, int rootKey, double sampleRate, int start, int end, bool hasLoop,
                     int loopStart, int loopEnd, const SF2Zone& zone);
    /** Adds an extra zone that plays from frame 0 with its own loop. Ignored past maxExtraLayers.
        Thread: audio. */
    void addExtraLayer (Buffer buffer, int rootKey, double sampleRate, bool hasLoop, int loopStart, int loopEnd,
                        const SF2Zone& zone);
    /** Drops the sample reference and every extra layer (nothing will sound). Thread: audio. */
    void releaseSample();
    /** Marks the voice as one that a release-trigger note started: it plays once, without looping.
        Thread: audio. */
    void setOneShot (bool b) noexcept { oneShot = b; }

    /** Pitch ratio from key, bend, zone tuning, sample rate and tuning table. Thread: audio. */
    void updatePitchRatio();
    /** The note's modulation sum of a record (0 for null). Thread: audio. */
    float sommeNote (const ModAmounts* record) const noexcept;

    // Read by the zone set-up and by tests. Thread: audio.
    int32_t sampleIndex = -1;
    int32_t layerIndex = -1;
    bool isPlaying() const noexcept { return active; }
    const SF2Zone& getZone() const noexcept { return zone; }
    const Buffer& getSample() const noexcept { return sample; }
    size_t numExtraLayers() const noexcept { return extraLayers.size(); }
    double getPitchRatio() const noexcept { return pitchRatio; }
    float getGlideFactor() const noexcept { return glide.current; }
    int getEnvStage() const noexcept { return (int) envelope.stage; }
    double getEnvLevel() const noexcept { return envelope.level; }

protected:   // open to the reference voice of the tests
    struct Sources { float p, t, b, v, w, k; };
    Sources noteSources (bool withHold) const noexcept;
    ModSources modSources (const Sources& s, bool withKey) const noexcept;
    void startGlide (float sourceHz, const juce::MPENote& note);
    void stopNow();
    /** The note's velocity level (its square down to the layer's floor; 1 when the layer ignores velocity). */
    float velocityLevel (float velocity) const noexcept;
    double sr() const noexcept;
    float tuningFactor() const noexcept;

    SamplerEngine* layer = nullptr;
    const MicrotonalTuning* ownTuning = nullptr;
    bool oneShot = false;

    NotePressure pressure;
    LegatoFloors floors;           ///< the pressure and timbre held over a legato move
    std::vector<ExtraZone> extraLayers;
    Buffer sample;
    int32_t rootKey = 60;
    double sampleRate = 44100.0;
    bool hasLoop = false;
    int32_t loopStart = 0, loopEnd = 0;
    int32_t rangeStart = 0, rangeEnd = 0;
    double position = 0.0;
    double pitchRatio = 1.0;
    bool active = false;
    float zonePanLeft = 1.0f, zonePanRight = 1.0f;
    float zoneGain = 1.0f;
    ZoneEnvelope envelope;         ///< the primary zone's
    SF2Zone zone;
    float aaState[2] { 0.0f, 0.0f };
    float aaA1 = 0.0f, aaA2 = 0.0f, aaA3 = 0.0f;
    float aaCutoff = -1.0f, aaReso = -1.0f, aaRate = -1.0f;
    SamplerKernels::AntiAliasBlock aaBlock;
    ZoneFilter zoneFilter;
    int64_t noteFrames = 0;        ///< frames rendered since the note started
    int64_t releaseFrame = -1;     ///< noteFrames when the release began; -1 while held
    PerVoiceFx fx;
    SamplerGlide glide;
    float noteHz = 0.0f;
    NoteGainPan gainPan;           ///< the gain and pan ramps of a layer whose gain or pan moves per note
    float currentAmplitude = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (OndavellVoice)
};
