#pragma once
#include "core/realtime/Handover.h"
#include "core/dsp/DcBlocker.h"
#include "core/metering/LUFSMeter.h"
#include "engines/fm/FmBanque.h"
#include "engines/fm/FmContexte.h"
#include "engines/fm/FmParams.h"
#include "engines/fm/FmSynth.h"
#include "engines/fm/FmVoice.h"
#include "engines/common/FiltreStereo.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>
#include <memory>

class FxSlotChain;

class MicrotonalTuning;

/** The six-operator FM synthesiser: a bank of up to 32 packed voices with one selected voice,
    163 parameters, 16 MPE voices, one shared LFO, an output filter and level, the safety knee and
    an eight-slot effect chain. Renders once per audio block into the buffer it is given.
    The editors read and write the public members directly (parameters through atomic stores).
    Thread: construction, prepare, state and resets on the message thread (prepare never during
    a block); processBlock on the audio thread. */
class FmEngine
{
public:
    static constexpr int nombreVoix = 16;
    /** Voices beyond the polyphony, where new notes start while the voices they took fade out
        (as many as the polyphony: a burst of new notes can take every sounding voice). */
    static constexpr int voixDeFondu = nombreVoix;

    /** Builds the engine on the factory bank's first voice, switched off. Thread: message (allocates). */
    FmEngine();
    ~FmEngine();

    /** Sizes the per-block buffers for blocks of up to blockSize samples (larger blocks are split)
        and prepares the voices, chain and filter. Thread: message, never during a block (allocates). */
    void prepare (double sampleRate, int blockSize);

    /** The block road: overwrites `buffer` with the engine's output for the block's MIDI.
        Thread: audio (no allocation, no blocking lock). */
    void processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi);

    /** Factory bank, voice 0, every parameter at its default (engine off), empty chain; the
        sounding voices are stopped at the top of the next block. Thread: message. */
    void remettreAZero();

    /** Empties the effect chain's slots. Thread: message. */
    void viderFx();

    /** Writes the whole FM state (parameters, modulation records, bank, selected voice, chain)
        onto `e`. Thread: message (allocates). */
    void ecrireTout (juce::XmlElement& e) const;

    /** Reads a state written by ecrireTout; missing values take their defaults, a bad or short
        bank falls back to the factory bank. Thread: message (allocates). */
    void lireTout (const juce::XmlElement& e);

    /** Hands the active tuning (or null) to every voice. Thread: message. */
    void setAccordage (const MicrotonalTuning* t) noexcept;

    /** Sample rate of the last preparation. Thread: any. */
    double getTauxEch() const noexcept { return tauxEch; }

    /** The per-voice rendering record (for tests and the editor's display). Thread: audio. */
    const ContexteFm& getContexte() const noexcept { return contexte; }

    /** The shared LFO's phase 0..1 and held sample-and-hold value. Thread: audio. */
    float getPhaseLfo() const noexcept { return phaseLfo; }
    float getValeurSH() const noexcept { return valeurSH; }

    /** The per-note bend range last given to the synthesiser. Thread: audio. */
    int getBendApplique() const noexcept { return bendApplique; }

    /** LFO rate in Hz of a speed step (clamped to 0..99). Thread: any. */
    static float vitesseLfoHz (float s) noexcept;

    /** How long a saw LFO takes to return at the end of its cycle, in seconds (250 samples at
        48 kHz): the reference player's saw, down or up, does not jump back but goes back evenly
        over about this long whatever its speed (a lone carrier's instantaneous frequency by zero
        crossings goes from 10 % to 90 % of the swing in 228 to 232 samples at speeds 30, 44 and
        60), while its square and its sample and hold jump at once. */
    static constexpr float sawReturnSeconds = 0.0052f;

    FmBanque banque;
    int voixChoisie = 0;
    juce::String nomVoixChoisie;
    juce::String nomPreset;
    FmSynth synth;
    std::vector<FmVoice*> voix;   ///< the 16 voices and the fading ones (owned by synth), in creation order
    FmParams params;
    /** Owns the chain below, allocated once with the engine, so that this header needs only the
        chain's name. Thread: message (construction and destruction). */
    const std::unique_ptr<FxSlotChain> fxOwner;
    FxSlotChain& fx = *fxOwner;
    LUFSMeter vumetre;            ///< loudness and peaks of the engine's output (read by the FM page)

private:
    void rendreMorceau (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int debut, int n) noexcept;
    void calculerLfo (const juce::MidiBuffer& midi, int debut, int n) noexcept;
    float sommeModMoteur (int i) const noexcept;
    void appliquerBend (int b) noexcept;

    ContexteFm contexte;
    float phaseLfo = 0.0f;
    float valeurSH = 0.0f;
    uint32_t graineSH = 12345;
    std::vector<float> blocLfo;
    Sortie::FiltreStereo filtre;
    bool actif = false;
    int bendApplique = 48;
    double tauxEch = 44100.0;
    int tailleBloc = 512;
    float gainSortie = -1.0f;          ///< output gain reached at the end of the last block; -1 = none
    DcBlocker dcBlocker;               ///< takes the output's offset out
    /** The output's gain for one carrier at full level (14.94 = +23.5 dB over the voices' sum): a
        lone full-level carrier peaks at 0.26. */
    static constexpr float outputLevel = 14.94f;
    AudioRequest arretVoix;            ///< stop every voice without tail at the top of the next block

    JUCE_DECLARE_NON_COPYABLE (FmEngine)
};
