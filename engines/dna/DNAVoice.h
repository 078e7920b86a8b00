#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAPluckedStringVoice.h"
#include "engines/common/FiltreStereo.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** One of the DNA engine's 16 MPE voices: at note start it picks and blends the records of the
    nearest velocity layers and anchor zones, applies the play parameters and their modulation,
    and starts its plucked string; per block it follows bend, pressure, slide, output level,
    release, fine detune and decay scale, and filters itself when each note needs its own filter.
    Thread: audio (called by the synthesiser inside the engine's block); no allocation. */
class DNAVoice final : public juce::MPESynthesiserVoice
{
public:
    static constexpr int scratchSize = 512;

    /** The engine's block instrument, play parameters (may be null) and per-voice filter flag. */
    DNAVoice (const DNAInstrument* const* instrumentSource, DNALayerParams* layerParams, const bool* perVoiceFilterSource);

    void noteStarted() override;
    void noteStopped (bool allowTailOff) override;
    void notePressureChanged() override {}
    void notePitchbendChanged() override {}
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override {}
    void renderNextBlock (juce::AudioBuffer<float>& buffer, int start, int count) override;
    void renderNextBlock (juce::AudioBuffer<double>&, int, int) override {}
    void setCurrentSampleRate (double rate) override { juce::MPESynthesiserVoice::setCurrentSampleRate (rate); }

    /** Prepares the string voice, with its residual buffer (allocates) when `residualBuffer`.
        Thread: message. */
    void prepare (double rate, bool residualBuffer = true);

    /** The note's expression and the global sources, read once for a block. */
    ModSources sources() const noexcept;
    /** Evaluates the 10 play values into played(). */
    void moduler (const ModSources& s, int samples, bool reset) noexcept;
    /** The modulation offset of one record for this note, slewed over `samples`. */
    float decalage (const ModAmounts& amounts, const ModSources& s, float& slewState, int samples, bool reset) const noexcept;

    const DNAPluckedStringVoice& string() const noexcept { return corde; }
    DNAPluckedStringVoice& string() noexcept { return corde; }
    const DNAParams& record() const noexcept { return params; }
    float played (int i) const noexcept { return joue[(size_t) i]; }

private:
    void endNote() noexcept;
    bool chooseRecord (const DNAInstrument& ins, float V) noexcept;
    void pushMpe() noexcept;
    float outputGain() const noexcept;

    const DNAInstrument* const* instrumentSource;
    DNALayerParams* layerParams;
    const bool* perVoiceFilterSource;
    std::array<float, DNALayerParams::numValues> joue {}, playSlew {};
    std::array<float, DNALayerParams::numModel> settingBase {}, settingSlew {};
    DNAPluckedStringVoice corde;
    std::array<float, scratchSize> scratchL {}, scratchR {};
    Sortie::FiltreStereo filter;
    DNAParams params, other;
};
