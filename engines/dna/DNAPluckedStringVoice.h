#pragma once
#include "engines/dna/DNAModelVoice.h"
#include "engines/dna/DNAParams.h"
#include "engines/dna/DNAPluckNoise.h"
#include "engines/dna/DNAResidualPlayer.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>

/** The modal plucked string: every measured partial a decaying complex oscillator (with a second,
    slower stage where one was measured) at the stiff-string frequencies, reshaped by pluck position
    and hardness; a copy of the recorded attack residual, a coloured noise burst through up to 8
    body resonators, and up to 8 sympathetic resonances.
    Thread: whichever thread renders (the audio thread in the engine); only prepare allocates. */
class DNAPluckedStringVoice final : public DNAModelVoice
{
public:
    /** Samples of attack residual a note can copy: 0.4 s at 192 kHz. */
    static constexpr int residualCapacity = 76800;
    static constexpr int subBlock = 32;

    DNAPluckedStringVoice();

    void setParameters (const DNAParams& p) override { params = p; }
    void noteOn (float frequencyHz, float velocity) override;
    void setMpe (float pressure, float slide, float bendSemitones) override;
    void render (juce::AudioBuffer<float>& buffer, int start, int count) override;
    /** Stores the rate, sizes the residual buffer (zeroed), resets. Thread: message (allocates). */
    void prepare (double sampleRate) override;
    /** Stores the rate and resets, leaving the residual buffer as it is: before any prepare, none,
        and a note then plays without its attack residual. Thread: message. */
    void prepareWithoutResidual (double sampleRate);
    /** True once a prepare has sized the residual buffer. Thread: any. */
    bool hasResidualBuffer() const noexcept { return residual.hasBuffer(); }
    void noteOff() override;
    bool isSilent() const override { return silent; }
    void reset() override;

    /** Renders into raw channel pointers (null channels skipped); used by the per-voice filter. */
    void renderInto (float* const* channels, int numChannels, int start, int count) noexcept;

    /** The record the note plays (the voice's copy). */
    DNAParams& record() noexcept { return params; }
    const DNAParams& record() const noexcept { return params; }
    /** The owner's output gain; spread over the next sub-block. */
    void setTargetGain (float g) noexcept { targetGain = g; }
    /** Amplitude (after the output gain) under which a partial or resonance stops being computed:
        by default a millionth (-120 dB), below what already ends a whole voice; 0 keeps every one
        until the voice ends. */
    static const float defaultSilenceFloor;
    void setSilenceFloor (float amplitude) noexcept { silenceFloor = std::max (0.0f, amplitude); }
    /** Partials and resonances still computed (tests). */
    int getEntriesStepped() const noexcept { return (first.padded - first.low) + (second.padded - second.low) + (sympa.padded - sympa.low); }
    /** Asks for new rotations before the next sub-block (after the owner changed detune, decay or release). */
    void demanderAccord() noexcept { retune = true; }
    bool isActive() const noexcept { return active; }
    bool isReleased() const noexcept { return released; }
    double getSampleRate() const noexcept { return sampleRate; }
    /** Frequency of partial n (1-based) with the current detune; for tests and the retune. */
    float partialFrequency (int n) const noexcept;
    /** Samples left before the partials start (tests). */
    int getStringWait() const noexcept { return stringWait; }
    bool residualIsPlaying() const noexcept { return residual.isPlaying(); }
    float getNoiseEnvelope() const noexcept { return pluckNoise.envelopeLevel(); }
    float getResidualGain() const noexcept { return residual.level(); }
    int getPartialsInUse() const noexcept { return partialsInUse; }
    /** Rotation radius of first-stage partial i (0 when dropped). */
    float partialRadius (int i) const noexcept;
    /** Current amplitude of first-stage partial i. */
    float partialAmplitude (int i) const noexcept;
    /** Starting amplitude of sympathetic resonance i at its wait's end. */
    float sympatheticAmplitude (int i) const noexcept;

private:
    struct Bank
    {
        alignas (32) std::array<float, DNAParams::MAX_PARTIALS> re {}, im {}, c {}, s {};
        int padded = 0;   // entries filled (a multiple of 8, zero past the real ones)
        int low = 0;      // entries stepped: low..padded-1, whole groups of 8; silent ones outside
        void clear() noexcept { re.fill (0); im.fill (0); c.fill (0); s.fill (0); padded = low = 0; }
        bool sounds() const noexcept { return low < padded; }
        /** Steps the sounding partials over samples from..to-1, writing each sample's sum to out[j]. */
        void steps (float* out, int from, int to) noexcept;
        float energy() const noexcept;
        /** Silences every partial whose amplitude is under `floor` (they only decay, so they stay
            under it) and narrows the stepped range to the groups that still hold one that sounds.
            A silenced group added nothing but zeros, so the others sound exactly as before. */
        void dropBelow (float floor) noexcept;
    };

    void accorder() noexcept;
    float detune() const noexcept;
    float fundamental() const noexcept;

    double sampleRate = 44100.0;
    DNAParams params;
    float noteFrequency = 440.0f, bendSemitones = 0.0f, pressure = 0.0f, slide = 0.5f;
    float currentGain = 1.0f, targetGain = 1.0f;
    bool active = false, released = false, silent = true, retune = false;
    float silenceFloor;

    int partialsInUse = 0;
    Bank first, second, sympa;
    std::array<int, DNAParams::MAX_PARTIALS> secondOf {};
    int secondCount = 0, sympatheticInUse = 0;
    int sympatheticWait = 0, fadeLeft = 0, fadeLength = 1;

    DNAResidualPlayer residual;
    DNAPluckNoise pluckNoise;
    int stringWait = 0;
};
