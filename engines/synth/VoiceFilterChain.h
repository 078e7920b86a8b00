#pragma once
#include "engines/synth/FiltresSynth.h"
#include "engines/synth/MoogLadder.h"
#include "engines/synth/VoiceMod.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <limits>

struct MoogParams;

/** The main filter of a synth voice (ladder or multimode per channel) with its cutoff and
    resonance movement, followed by the key-tracked bell and resonator.
    Thread: audio (owned by one voice); setSampleRate also on the message thread while stopped. */
class VoiceFilterChain
{
public:
    VoiceFilterChain();

    /** Rate of the ladders, multimodes and the resonance smoother (15 ms ramp). Thread: audio, or
        message while stopped. */
    void setSampleRate (double sr) noexcept;

    /** Note start: clears the main and key-tracked filter states and the counter. Thread: audio. */
    void clearStates() noexcept;

    /** First note of the voice only: cutoff and envelope amount taken from the settings, no ramp.
        Thread: audio. */
    void initialiseFromSettings (const MoogParams& p) noexcept;

    /** Block settings (cutoff and amount ramps, resonance target, drive, bass compensation,
        type, bell and resonator). Thread: audio. */
    void setupBlock (const MoogParams& p, const VoiceModBlock& mod, int numSamples, double sr) noexcept;

    /** One stereo sample in place. `filterEnv` is the filter envelope's value, `driftCutoff` the
        drift factor, `noteHz` the note frequency without FM (for the key-tracked filters). The
        cutoff's exponentials are computed again only when the cutoff or the resonance moves.
        Inline, so that the voice's loop around it runs while the ladder's stages settle.
        Thread: audio. */
    inline void processSample (float& left, float& right, float filterEnv, float driftCutoff, double noteHz, double sr) noexcept
    {
        cutoffNow += cutoffStep;
        amountNow += amountStep;
        const float v = cutoffNow + amountNow * filterEnv;
        const float r = resoSmooth.getNextValue();
        // A held cutoff (sustained envelope, settled ramps) keeps its exponentials.
        const bool same = v == lastCutoffIn && driftCutoff == lastDrift;
        if (! same)
            newCutoff (v, driftCutoff);
        if (type->kind == FiltresSynth::kindLadder)
        {
            if (! same || r != lastReso)
                newLadderCoefficients (r);
            MoogLadder::processPair (ladders[0], ladders[1], left, right, lastLadder);
        }
        else
        {
            multimode (left, right, r);
        }
        if (bell.active || reso.active)
            processTracked (left, right, noteHz, sr);
    }

    /** Cutoff in Hz for a normalised cutoff v (20 Hz .. 20 kHz, exponential). Thread: any. */
    static float cutoffHz (float v) noexcept;

    /** Normalised cutoff and envelope amount now. Thread: audio. */
    float currentCutoff() const noexcept { return cutoffNow; }
    float currentAmount() const noexcept { return amountNow; }
    float blockDrive = 1.0f;

private:
    friend struct VoiceReference;
    void processTracked (float& left, float& right, double noteHz, double sr) noexcept;
    void newCutoff (float v, float driftCutoff) noexcept;
    void newLadderCoefficients (float r) noexcept;
    void multimode (float& left, float& right, float r) noexcept;

    struct TrackFilter
    {
        float ic1[2] {}, ic2[2] {};
        float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
        float k = 1.0f;
        float ratio = 1.0f;
        bool active = false;
        void clear() noexcept { ic1[0] = ic1[1] = ic2[0] = ic2[1] = 0.0f; }
        void coefficients (double noteHz, double sr) noexcept;
        inline void step (float x, int c, float& band, float& low) noexcept
        {
            const float e = x - ic2[c];
            band = a1 * ic1[c] + a2 * e;
            low = ic2[c] + a2 * ic1[c] + a3 * e;
            ic1[c] = 2.0f * band - ic1[c];
            ic2[c] = 2.0f * low - ic2[c];
        }
    };

    MoogLadder ladders[2];
    FiltresSynth::Multimode multimodes[2];
    const FiltresSynth::Type* type = nullptr;
    float cutoffNow = 0.65f, amountNow = 0.5f, cutoffStep = 0.0f, amountStep = 0.0f;
    juce::LinearSmoothedValue<float> resoSmooth;
    TrackFilter bell, reso;
    float bellM1 = 0.0f;
    float resoDrive = 1.0f, resoNorm = 1.0f, resoScale = 0.0f;
    int trackCounter = 0;

    /** The cutoff's inputs of the last computed coefficients (NaN: none yet) and their results. */
    float lastCutoffIn = std::numeric_limits<float>::quiet_NaN();
    float lastDrift = 1.0f, lastReso = 0.0f;
    float lastCutoffHz = 20.0f;
    MoogLadder::Coefficients lastLadder;
};
