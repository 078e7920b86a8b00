#pragma once
#include "engines/physical/EPianoKeyCurve.h"
#include "engines/physical/ContexteVoix.h"
#include "engines/physical/Corps.h"
#include "engines/physical/Guitare.h"
#include "engines/physical/Piano.h"
#include "engines/physical/PianoSend.h"
#include "engines/physical/Saxo.h"
#include "engines/physical/Vent.h"
#include "engines/physical/VoiceModelSettings.h"
#include "engines/physical/VoiceOutputStage.h"
#include "engines/common/LegatoVoice.h"
#include "engines/common/LegatoFloors.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

class MicrotonalTuning;

/** One voice of a physical engine: evaluates the engine's parameters for its note (per-note MPE
    modulation, the electric piano's per-key table and velocity curve), fills its model's
    settings and renders the model in sub-blocks of at most 32 samples; when the engine asks, it
    runs its own output filter and level. Plays the objects body (objects and electric-piano
    models), the acoustic piano (feeding its resonance send), the sax, the wind (flute and brass)
    and the guitar string.
    Thread: audio (inside its synthesiser), except the tuning store (message) and preparer (message). */
class PhysiqueVoice : public juce::MPESynthesiserVoice, public LegatoVoice
{
public:
    /** Builds an idle voice for the engine record `ctx`; `index` seeds its objects. Thread: message. */
    PhysiqueVoice (const ContexteVoix* ctx, int index);

    /** Allocates the objects body's lines (objects and electric-piano engines). Thread: message. */
    void allouerCorps();
    /** Sample rate and model preparation. Thread: message (engine prepare). */
    void preparer (double sampleRate);

    void noteStarted() override;
    void noteStopped (bool allowTailOff) override;
    void notePressureChanged() override {}
    void notePitchbendChanged() override {}
    void noteTimbreChanged() override {}
    void noteKeyStateChanged() override;
    void renderNextBlock (juce::AudioBuffer<float>& out, int start, int n) override;
    using juce::MPESynthesiserVoice::renderNextBlock;
    void retargetLegato (juce::MPENote note) override;
    float getCurrentAmplitude() const override;

    /** The active tuning, or null. Thread: message (release store). */
    void setAccordage (const MicrotonalTuning* t) noexcept { accordage.store (t, std::memory_order_release); }

    void moduler (int samples, bool initial) noexcept;
    float frequence() const noexcept;
    /** The strike velocity of this note for a key velocity `v` (the electric piano's curve). */
    float velociteFrappe (float v) const noexcept { return EPianoKeyCurve::velociteFrappe (contexte, currentlyPlayingNote.initialNote, v); }
    void rendreVoix (juce::AudioBuffer<float>& out, int start, int n, int absoluteStart) noexcept;

    /** Whether the voice renders as a brass voice with no output stage of its own (its tube loop
        may then run beside other voices', PhysiqueSynth). */
    bool brassSideBySide() const noexcept
    {
        return isActive() && contexte != nullptr && contexte->vent && contexte->cuivre && ! contexte->filtreParVoix && ! contexte->niveauParVoix;
    }
    /** renderNextBlock of such a voice in three parts: the note's modulation and expression for n
        samples, handed to the model; the model (renderable between the two); the note's end once
        it has died away. */
    Physique::Vent& startBrass (int n) noexcept;
    const Physique::ReglagesVent& brassSettings() const noexcept { return settings.reglagesVent; }
    void finishBrass() noexcept;

    /** The voice's evaluated value of parameter i. Thread: audio (tests between blocks). */
    float valeur (int i) const noexcept { return valeurs[std::clamp (i, 0, PhysiqueParams::nombre - 1)]; }
    /** The pressure and timbre handed to the model by the last render (after the legato floors). */
    float pressionDonnee() const noexcept { return pressionModele; }
    const Physique::Corps& getCorps() const noexcept { return corps; }
    const Physique::Piano& getPiano() const noexcept { return piano; }
    const Physique::ReglagesPiano& getReglagesPiano() const noexcept { return settings.reglagesPiano; }
    const Physique::Saxo& getSaxo() const noexcept { return saxo; }
    const Physique::ReglagesSaxo& getReglagesSaxo() const noexcept { return settings.reglagesSaxo; }
    const Physique::Vent& getVent() const noexcept { return vent; }
    const Physique::ReglagesVent& getReglagesVent() const noexcept { return settings.reglagesVent; }
    const Physique::Guitare& getGuitare() const noexcept { return guitare; }
    const Physique::ReglagesGuitare& getReglagesGuitare() const noexcept { return settings.reglagesGuitare; }

private:
    bool corpsJoue() const noexcept;
    bool pianoJoue() const noexcept { return contexte != nullptr && contexte->piano; }
    bool saxoJoue() const noexcept { return contexte != nullptr && contexte->saxo; }
    /** The previous pitch of a mono note start: the model's last played frequency, unless its note
        has ended (released and silent for longer than its guard); 0 outside mono play. */
    template <typename Modele>
    float hauteurPrecedente (const Modele& m) const noexcept;
    bool guitareJoue() const noexcept { return contexte != nullptr && contexte->guitare; }
    /** The guitar's note start, release / stop and legato move. */
    void demarrerGuitare();
    void arreterGuitare (bool allowTailOff);
    /** The playing model stopped without a tail, every line and state cleared (the note stays). */
    void stopModelNow() noexcept;
    void lierGuitare();
    /** Renders a model in calls of at most 32 samples (accorder, then rendreBloc). */
    template <typename Modele, typename Reglages>
    void rendreParAppels (Modele& m, const Reglages& r, juce::AudioBuffer<float>& out, int start, int n) noexcept;
    /** Hands a sax, wind or guitar model the note's pitch and expression, renders it in calls and
        ends the note once it has died away. */
    template <typename Modele, typename Reglages>
    void rendreModele (Modele& m, const Reglages& r, juce::AudioBuffer<float>& out, int start, int n) noexcept;
    /** Ends the note once its model is released and has been silent for longer than garde samples. */
    void terminerSiSilencieux (bool relache, int silence, int garde) noexcept;
    bool ventJoue() const noexcept { return contexte != nullptr && contexte->vent; }
    /** The note's frequency without its pitch bend. */
    float frequenceDoigtee() const noexcept;
    void demarrerVent() noexcept;
    void rendrePiano (juce::AudioBuffer<float>& out, int start, int n, int absoluteStart) noexcept;
    void pressionEtTimbre (float& p, float& t) noexcept;
    /** A block's start for every model: the modulation stepped over n samples, the pressure and
        timbre taken (p, t) and kept for the model, the floors moved on. Thread: audio. */
    void beginBlock (int n, float& p, float& t) noexcept;

    const ContexteVoix* contexte;
    std::atomic<const MicrotonalTuning*> accordage { nullptr };
    Physique::Corps corps;
    VoiceModelSettings settings;
    Physique::Piano piano;
    Physique::Saxo saxo;
    Physique::Vent vent;
    Physique::Guitare guitare;
    float accordPiano = 0.0f;
    PianoSend pianoSend;
    VoiceOutputStage outputStage;
    LegatoFloors floors;
    float valeurs[PhysiqueParams::nombre] {};
    float pressionCrete = 0.0f;
    bool relachee = false, toucheLevee = false;
    /** The voice has rendered since its note started. Until then it reports no amplitude: its
        model's peak still holds its former note's, which would make a note just started the
        quietest to take when a chord asks for more voices than there are. */
    bool hasRendered = false;
    float lissage[PhysiqueParams::nombre] {};
    float pressionModele = 0.0f, timbreModele = 0.0f;
    double tauxEch = 44100.0;
};
