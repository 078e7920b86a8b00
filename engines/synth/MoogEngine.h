#pragma once
#include "core/modulation/GlobalPerformanceParams.h"
#include "core/realtime/Handover.h"
#include "engines/common/MonoLegatoSynth.h"
#include "engines/common/PerVoiceFxParams.h"
#include "engines/synth/MoogParams.h"
#include "engines/synth/MoogVoice.h"
#include "engines/synth/SharedNoise.h"
#include <vector>
#include <memory>

class FxSlotChain;

/** One virtual-analogue and wavetable synth layer: up to 64 MoogVoices sounding on a
    MonoLegatoSynth (and its fade voices, on which taken voices fade out), the
    parameter record, the per-voice filter and drive settings, an eight-slot effect chain, the
    published wavetables and noise recording and the layer's shared noise.

    Editors and codecs write `params` and `voiceFx` fields at any time and call the loaders on
    the message thread; the audio road calls processBlock once per block.
    Replaced wavetables and noise recordings are freed on the message thread (collectGarbage,
    also run by every load) once the audio thread has acknowledged a newer one. */
class MoogEngine
{
public:
    /** Builds the record, the chain and 64 voices (polyphony cap 15). Thread: message. */
    MoogEngine();
    /** Thread: message, after the audio thread stopped using the layer. */
    ~MoogEngine();

    /** Rate, zone layout, chain and the shared noise block for blocks of up to blockSize.
        Thread: message, while audio is stopped (allocates). */
    void prepare (double sampleRate, int blockSize);

    /** Loads a wavetable into oscillator 1 / 2. On failure the current table stays and `error`
        holds the reader's message. Thread: message or worker (allocates, reads the file). */
    bool loadWavetable (const juce::File& file, juce::String& error);
    bool loadWavetable2 (const juce::File& file, juce::String& error);

    /** Publishes a table built elsewhere to oscillator 1 / 2 (null removes it). Thread: message. */
    void setWavetable (std::unique_ptr<Wavetable> table, int oscillator);

    /** Loads `fileName` from the Noises folder and publishes it; `noiseFile` takes the name
        either way. A failure publishes no recording (generated noise plays) and returns false.
        Thread: message or worker. */
    bool loadNoise (const juce::String& fileName);

    /** Publishes a noise recording (null: generated noise). Thread: message. */
    void setNoiseSample (std::unique_ptr<NoiseSample> sample);

    /** Frees replaced tables and recordings that the audio thread no longer uses. Thread: message. */
    void collectGarbage();

    /** Tables and recordings still held (current ones included). Thread: message. */
    size_t numHeldTables() const noexcept { return params.wavetable1.numHeld() + params.wavetable2.numHeld(); }
    size_t numHeldNoises() const noexcept { return params.noiseSample.numHeld(); }

    /** The layer's block work: renders n samples of `midi` into `out` (channels 0 and 1, cleared by
        the caller) and runs the layer chain. `fmSource` is the same-index sampler layer's first
        channel (or null) with its length. Thread: audio (no allocation). */
    void processBlock (juce::MidiBuffer& midi, juce::AudioBuffer<float>& out, int n,
                       const float* fmSource, int fmSourceLength) noexcept;

    /** For a layer the road skips: acknowledges the published tables and recording so that
        replaced ones can be freed, without touching the voices. Thread: audio. */
    void acknowledgeWhileIdle() noexcept;

    /** Asks the audio thread to empty the held-note stack and stop every voice without tail at
        the top of the layer's next block (also when the road skips the layer). Thread: any. */
    void demanderSilence() noexcept { voiceStop.request(); }

    /** The processor's global performance block (null: none). Thread: message. */
    void setGlobalPerformance (GlobalPerformanceParams* g) noexcept { globalPerf = g; }

    /** Seeds the layer's noise generator and each voice's random generator from `seed`, so a
        render from the same start repeats sample for sample. Thread: message, while the audio
        thread does not use the layer. */
    void seedRandom (juce::int64 seed) noexcept;

    /** Hands the tuning in use (or null) to every voice. Thread: message. */
    void setMicrotonalTuning (const MicrotonalTuning* t) noexcept;

    /** The synthesiser, a voice, the voice count and the prepared rate. Thread: any (the voices
        themselves belong to the audio thread). */
    MonoLegatoSynth& getSynth() noexcept { return synth; }
    MoogVoice* voice (int i) const noexcept { return voiceList[(size_t) i]; }
    int numVoices() const noexcept { return (int) voiceList.size(); }
    double getSampleRate() const noexcept { return sampleRate; }

    MonoLegatoSynth synth;
    MoogParams params;
    PerVoiceFxParams voiceFx;
    /** Owns the chain below, allocated once with the engine, so that this header needs only the
        chain's name. Thread: message (construction and destruction). */
    const std::unique_ptr<FxSlotChain> chainOwner;
    FxSlotChain& chain = *chainOwner;

private:
    static float liveSum (const ModAmounts& a) noexcept;
    void settleEffectiveValues() noexcept;
    void setVoiceInputs (const float* fm, int fmLen, const float* nl, const float* nr, int nLen, int nOffset) noexcept;
    bool anyVoiceActive() const noexcept;

    std::vector<MoogVoice*> voiceList;
    MoogBlockInputs blockInputs;   ///< read by every voice
    GlobalPerformanceParams* globalPerf = nullptr;
    bool wasEnabled = true;
    juce::AudioBuffer<float> noiseBlock;
    SharedNoise sharedNoise;
    double sampleRate = 44100.0;
    int preparedBlock = 512;
    AudioRequest voiceStop;        ///< demanderSilence, carried out by the audio thread

    JUCE_DECLARE_NON_COPYABLE (MoogEngine)
};
