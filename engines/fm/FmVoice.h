#pragma once
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmContexte.h"
#include "engines/fm/FmGlide.h"
#include "engines/fm/FmNoyau.h"
#include "engines/fm/FmOperateur.h"
#include "engines/fm/FmOperatorBank.h"
#include "engines/fm/FmVoiceModulation.h"
#include "engines/fm/FmVoiceOutput.h"
#include "engines/fm/FmVoicePatch.h"
#include "engines/fm/FmVoicePitch.h"
#include "engines/common/LegatoFloors.h"
#include "engines/common/LegatoVoice.h"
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

    /** Starts a render of n samples: the modulation, the pressure floors, the glide and the pitch,
        and what holds for the whole render. False when the voice holds no note (nothing to render;
        terminer() still follows). Thread: audio. */
    bool preparer (int n) noexcept;

    /** Moves the prepared voice on by one step of m samples (at most 16) starting at sample i of
        the render, and writes each operator's phase increment and amplitude ramp for it into
        `six`; true when the voice has died away at the end of the step (render the step, then
        terminer (true)). Thread: audio. */
    bool pas (int i, int m, int absoluteStart, FM::PasOperateur* six) noexcept;

    /** Adds the prepared voice's m samples into `buffer` from `start`: `mono` holds them already
        rendered (or null: the voice renders them now, step by step), then the voice's own filter
        and level run on them when the engine asks (m at most 512 then). Thread: audio. */
    void deposer (juce::AudioBuffer<float>& buffer, int start, int m, const float* mono, int absoluteStart) noexcept;

    /** Ends a render: frees the voice when `fin` (it died away) and lets its note go once it is
        free. Thread: audio. */
    void terminer (bool fin) noexcept;

    /** True when the engine's output filter or level runs in each voice (renders then go by
        pieces of at most 512 samples). Thread: audio. */
    bool sortieParVoix() const noexcept { return contexte != nullptr && (contexte->filtreParVoix || contexte->niveauParVoix); }

    /** The prepared render's algorithm, whether it goes operator by operator (feedback from an
        operator to itself or through a chain) and the feedback gain per unit of the sum of r0
        and r1 (both the fed-back operator's last output) of the step pas() last recorded. Thread: audio. */
    const FM::Algo& algorithme() const noexcept { return *rendu.alg; }
    bool parOperateur() const noexcept { return rendu.parOperateur; }
    float gainRetour() const noexcept { return rendu.feedbackGainStep * 0.5f; }

    /** The operators' phases (2^32 = one cycle) and the fed-back operator's last output (twice),
        which a render of several voices side by side reads and writes back. Thread: audio. */
    uint32_t* phasesOperateurs() noexcept { return operateurs.phases; }
    float* derniersRetours() noexcept { return operateurs.retour; }

    /** True when the voice holds no note. Thread: audio. */
    bool estLibre() const noexcept { return libre; }

    /** Fades the sounding voice out over `echantillons` samples (a linear ramp on its carriers),
        then frees it: the way out of a voice taken for another note. A new note start ends the
        fade. Thread: audio. */
    void fondre (int echantillons) noexcept;

    /** True while the voice fades out on its way to being free. Thread: audio. */
    bool enFondu() const noexcept { return restantFondu > 0; }

    /** The largest amplitude of the voice's carriers as last rendered (what it puts out, before
        the output scale). Thread: audio. */
    float niveauPorteuses() const noexcept;

    /** The voice's evaluated value of parameter i (for tests and the editor's display). Thread: audio. */
    float valeur (int i) const noexcept { return modulation.valeurs()[i]; }

    /** Remaining glide offset in semitones. Thread: audio. */
    float glisseRestante() const noexcept { return glide.remaining(); }

    /** Test hook: every algorithm takes the sample-by-sample step (the reference the
        operator-by-operator step is compared with). Thread: set while no voice renders. */
    static inline bool echantillonParEchantillon = false;

private:
    void rendre (float* gauche, float* droite, int n, int absoluteStart) noexcept;
    /** Renders the prepared voice's n samples step by step, adding into gauche and droite. */
    void rendreEtapes (float* gauche, float* droite, int n, int absoluteStart) noexcept;
    /** Steps recorded before the operators render them. */
    static constexpr int pasParMorceau = 16;
    /** The smallest amplitude the feedback gain is reckoned from (its depth is nil below). */
    static constexpr float feedbackAmplitudeFloor = 0.001f;
    void liberer() noexcept;
    void effacerNote() noexcept;
    double frequenceNote() const noexcept;
    double transposition() const noexcept;
    /** The key that level and rate scaling follow: the note played moved by the voice's transpose,
        0..127. Thread: audio. */
    float noteJouee() const noexcept;
    void pressionEtTimbreEffectifs (float& p, float& t) const noexcept;

    const ContexteFm* contexte;
    std::atomic<const MicrotonalTuning*> accordage { nullptr };
    float tauxEch = 44100.0f;
    FmEnvelope enveloppes[6];
    float amplitudes[6] {};
    float velocite = 0.0f;
    float note = 60.0f;
    bool libre = true;
    FmVoicePatch patch;
    FmOperatorBank operateurs;
    LegatoFloors floors;
    FmVoiceModulation modulation;
    FmGlide glide;
    FmVoicePitch pitch;
    FmVoiceOutput sortie;
    int restantFondu = 0;   ///< samples left of the fade out (0: none)
    int dureeFondu = 1;     ///< the fade out's whole length in samples

    /** What holds for one render: set by preparer(), read and moved on by each step. */
    struct Rendu
    {
        const FM::Algo* alg = &FM::algo (1);
        float gRetour = 0.0f, feedbackGainStep = 0.0f, D = 0.0f, fadeSeconds = 0.0f, pms = 0.0f, pmd = 0.0f, amd = 0.0f, noteVitesse = 60.0f, profVibrato = 0.0f;
        double F = 0.0, limite = 0.0, FpCalcule = -1.0;
        double rapports[6] {};
        double detunesHz[6] {}; ///< detune of each operator, Hz
        FM::AmplitudeContext ca;
        FM::FixedAttenuation fixes[6];
        float cibles[6] {}, vitesses[6] {}, riseFloors[6] {}, niveauxVus[6] {};
        int etapesVues[6] {};
        float modAmplitudeVue = -1.0f;
        float feedbackAmplitudeSeen = -1.0f, feedbackFactor = 1.0f; ///< the fed-back operator's amplitude and its gain factor
        uint32_t inc[6] {};
        bool parOperateur = false;
        unsigned exactes = 0x3Fu;   ///< bit o: operator o's amplitude exact rather than from the table
    };
    Rendu rendu;

    JUCE_DECLARE_NON_COPYABLE (FmVoice)
};
