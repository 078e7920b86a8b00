#pragma once
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmContexte.h"
#include "engines/fm/FmNoyau.h"
#include "engines/fm/FmOperateur.h"
#include "engines/physical/FiltreStereo.h"
#include "engines/sampler/LegatoVoice.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

class MicrotonalTuning;

/** One note of the FM engine: six operators connected by the selected algorithm, a pitch
    envelope, the shared LFO with its delay, MPE pressure and slide, per-note pitch bend, glide
    and legato moves, and (when the engine asks) its own output filter and level. It frees itself
    once its carriers have died away.
    Thread: audio (inside its synthesiser), except the tuning store (message) and the sample-rate
    set-up (from the engine's prepare). */
class FmVoice : public juce::MPESynthesiserVoice, public LegatoVoice
{
public:
    /** Builds an idle voice reading the engine's record `ctx`. Thread: message. */
    explicit FmVoice (const ContexteFm* ctx) noexcept;

    void noteStarted() override;
    void noteStopped (bool allowTailOff) override;
    void notePressureChanged() override {}
    void notePitchbendChanged() override {}
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override {}
    void renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override;
    using juce::MPESynthesiserVoice::renderNextBlock;

    void retargetLegato (juce::MPENote note) override;
    float getCurrentAmplitude() const override;

    /** Sets the rate used for envelopes and increments. Thread: message (engine prepare). */
    void setTauxEch (float sr) noexcept { tauxEch = sr > 0.0f ? sr : 44100.0f; }

    /** The active tuning, or null for equal temperament. Thread: message (release store). */
    void setAccordage (const MicrotonalTuning* t) noexcept { accordage.store (t, std::memory_order_release); }

    /** Evaluates the parameters for the next n samples (no slew when `initial` or n <= 0). Thread: audio. */
    void moduler (int n, bool initial) noexcept;

    /** Renders n samples, adding into `buffer` from `start`; `absoluteStart` locates the LFO. Thread: audio. */
    void rendreVoix (juce::AudioBuffer<float>& buffer, int start, int n, int absoluteStart) noexcept;

    /** True when the voice holds no note. Thread: audio. */
    bool estLibre() const noexcept { return libre; }

    /** The voice's evaluated value of parameter i (for tests and the editor's display). Thread: audio. */
    float valeur (int i) const noexcept { return valeursCourantes[i]; }

    /** Remaining glide offset in semitones. Thread: audio. */
    float glisseRestante() const noexcept { return glisse; }

    /** Test hook: every algorithm takes the sample-by-sample step (the reference the
        operator-by-operator step is compared with). Thread: set while no voice renders. */
    static inline bool echantillonParEchantillon = false;

private:
    void rendre (float* gauche, float* droite, int n, int absoluteStart) noexcept;
    /** Steps recorded before rendreParOperateur renders them. */
    static constexpr int pasParMorceau = 16;
    /** Renders nPas recorded steps (each at most 16 samples) operator by operator, for
        algorithms whose feedback goes from an operator to itself. */
    void rendreParOperateur (const FM::Algo& alg, const FM::PasOperateur (*pas)[6], const int* longueurs, int nPas,
                             float gRetour, float* gauche, float* droite) noexcept;
    void liberer() noexcept;
    void effacerNote() noexcept;
    double frequenceNote() const noexcept;
    double transposition() const noexcept;
    void pressionEtTimbreEffectifs (float& p, float& t) const noexcept;

    const ContexteFm* contexte;
    std::atomic<const MicrotonalTuning*> accordage { nullptr };
    float tauxEch = 44100.0f;
    EnveloppeFm enveloppes[6];
    EnveloppeHauteur enveloppeHauteur;
    uint32_t phases[6] {};
    float amplitudes[6] {};
    float retour[2] {};
    float velocite = 0.0f;
    float note = 60.0f;
    float temps = 0.0f;
    float phaseVibrato = 0.0f;
    bool libre = true;
    OperateurFm ops[6];
    int algo = 1;
    float feedback = 0.0f;
    bool oscSync = true;
    float pegR[4] { 99, 99, 99, 99 };
    float pegL[4] { 50, 50, 50, 50 };
    float lfoPms = 3.0f, lfoDelay = 0.0f, lfoPmd = 0.0f, lfoAmd = 0.0f;
    float plancherPression = 0.0f, plancherTimbre = 0.0f;
    int dureePlancher = 1, restePlancher = 0;
    float valeursCourantes[FmParams::nombre] {};
    float modPrecedente[FmParams::nombre] {};
    float glisse = 0.0f;
    float vitesseGlisse = 0.0f;
    float derniereFrequence = 0.0f;
    float tamponMorceau[2][512] {};
    Sortie::FiltreStereo filtre;
    float gainPrecedent = -1.0f;

    JUCE_DECLARE_NON_COPYABLE (FmVoice)
};
