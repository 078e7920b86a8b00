#pragma once
#include "core/realtime/Handover.h"
#include "core/metering/LUFSMeter.h"
#include "engines/physical/Caisse.h"
#include "engines/physical/EPianoEngineStages.h"
#include "engines/physical/BrassVoicesSideBySide.h"
#include "engines/physical/CaisseGuitare.h"
#include "engines/physical/ContexteVoix.h"
#include "engines/physical/EngineOutputStage.h"
#include "engines/physical/ModelePhysique.h"
#include "engines/physical/Frettes.h"
#include "engines/physical/PhysiqueParams.h"
#include "engines/physical/PhysiqueVoice.h"
#include "engines/physical/PianoEngineStages.h"
#include "engines/common/MonoLegatoSynth.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FxSlotChain;

class MicrotonalTuning;

/** One physical-modelling instrument: one model fixed at construction, its MPE synthesiser with
    16 voices (32 for the piano), its 257 parameters, the engine-level stages on the voice sum
    (the piano's soundboard, body, sympathetic strings and tone shelves, safety knee, output
    filter and level), its
    eight-slot effect chain and its loudness meter. Renders once per block into the buffer it is given.
    The editors read and write the public members directly (parameters through params.set).
    Thread: construction, prepare, resets on the message thread (prepare never during a block);
    processBlock on the audio thread. */
class PhysiqueEngine
{
public:
    /** Builds an engine for model 0..6 (clamped), at the model's start values, switched off.
        Thread: message (allocates). */
    explicit PhysiqueEngine (int model);
    ~PhysiqueEngine();

    /** Sizes and clears everything that depends on the rate or block size; the first call builds
        the voices (and the piano's soundboard), so an engine never prepared costs no voice memory.
        Thread: message, never during a block (allocates). */
    void prepare (double sampleRate, int blockSize);
    /** True once prepare has run: the voices exist and the engine may render. Thread: any. */
    bool estPrepare() const noexcept { return prepareFait.load (std::memory_order_acquire); }

    /** The block road: overwrites `buffer` with the engine's output for the block's MIDI.
        Thread: audio (no allocation, no blocking lock). */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    /** Back to the model's start sound (engine off), empty chain, cleared per-key table and names;
        the sounding voices, held notes and key counts are cleared at the top of the next block.
        Thread: message. */
    void remettreAZero();
    /** Empties the effect chain's slots. Thread: message. */
    void viderFx();
    /** Asks the audio thread to empty the held-note stack, stop every voice without tail and zero
        the key counts at the top of the next block. Thread: any. */
    void demanderSilence() noexcept { arretVoix.request(); }
    /** Carries out the silencing now. Thread: audio (between this engine's blocks). */
    void silencer() noexcept;

    /** Writes the engine's whole state onto `e` (the element of the whole-instrument state or a
        preset's root): `model`, the 257 values each followed by its modulation group when in use,
        `aPreset`, `bPreset`, the CaptureA and CaptureB elements, the `MasterFxChain` and, for the
        two piano models, the per-key table. Thread: message (allocates). */
    void ecrireTout (juce::XmlElement& e) const;
    /** Replaces the whole state by that of `e`: the voices are stopped by the audio thread at the
        top of its next block, the chain is emptied and read again, older electric-piano states
        are converted. Nothing from the element reaches the engine as NaN or infinity. With
        `valeursLues`, the values and modulation records read ahead from `e` are taken instead
        of reading them (see EtatPhysique::lireTout).
        Thread: message (allocates; the capture archive frees what no voice reads any more). */
    void lireTout (const juce::XmlElement& e, const PhysiqueParams* valeursLues = nullptr);
    /** The model (0..6) of a state element or preset root: its `model` name, or for older states
        the electric piano when object A is on and of type 6. Thread: any. */
    static int modeleDuPreset (const juce::XmlElement& e);
    /** Loads a `PhysicalPreset` file into this engine (whatever model the file names: compare
        modeleDuPreset first), calls `rappel` with the root after the state is read, switches the
        engine on and names the preset after the file. A missing file, one over 16 MB, one that
        is not XML or whose root is not `PhysicalPreset` changes nothing: false, and `raison` (when
        given) says why. Thread: message (reads the file). */
    bool chargerPreset (const juce::File& fichier, const std::function<void (const juce::XmlElement&)>& rappel,
                        juce::Result* raison = nullptr);
    /** Writes the engine's state as a `PhysicalPreset` file named `nom` (the `name` attribute
        first), CR LF line ends, through a temporary file beside `fichier` moved into place; a
        failed write leaves the old file whole. `avantEcriture`, when set, is called with the root
        just before it is written. Thread: message (writes the file). */
    juce::Result enregistrerPreset (const juce::File& fichier, const juce::String& nom,
                                    const std::function<void (juce::XmlElement&)>& avantEcriture = {}) const;
    /** The XML key of per-key column `column` (Physique::PianoParNote) of the electric piano (39
        columns) or the acoustic piano (13); empty outside. Thread: any. */
    static const char* cleParNote (int column, bool ePiano) noexcept;

    /** Hands the active tuning (or null) to every voice, and to the voices built later.
        Thread: message. */
    void setAccordage (const MicrotonalTuning* t) noexcept;

    /** The 23 (row, value) pairs the electric piano forces every block. Thread: any. */
    static const std::vector<std::pair<int, float>>& imposesPiano();
    /** Model name ("objects" ... "guitar") and the model of a name (-1 when unknown). Thread: any. */
    static const char* nomModele (int model) noexcept;
    static int modeleDuNom (const juce::String& name) noexcept;

    int getModele() const noexcept { return modele; }
    double getTauxEch() const noexcept { return tauxEch; }
    int getTailleBloc() const noexcept { return tailleBloc; }
    /** The per-block record (tests and editors' displays). Thread: audio. */
    const ContexteVoix& getContexte() const noexcept { return contexte; }
    bool estActif() const noexcept { return actif; }

    juce::String aPreset, bPreset, nomPreset;
    PhysiqueSynth synth;
    std::vector<PhysiqueVoice*> voix;   ///< owned by synth, in creation order; empty until the first prepare
    PhysiqueParams params;
    Physique::Caisse caisse;
    Physique::CaisseGuitare caisseGuitare;   ///< the guitar's body; prepared and run by the guitar engine only
    PianoEngineStages pianoStages;   ///< the piano's pedals, held keys, sends, case and soundboard; built by that model only
    Physique::PianoParNote parNote;
    int derniereNote = 60;
    ContexteVoix::Geste dernierGeste;
    int craquementEnAttente = 0;
    std::atomic<bool> parNoteSuspendu { false };
    EPianoEngineStages ePianoStages;   ///< the electric piano's pedal, expression and tremolo; run by that model only
    /** derniereNote and pianoStages.notesTenues as the audio thread last published them (top of
        each block), for the editors; relaxed atomics. Thread: audio writes, any reads. */
    std::atomic<int> derniereNotePubliee { 60 };
    std::array<std::atomic<int>, 128> tenuesPubliees {};
    std::unique_ptr<ChargeurFrettes> chargeurFrettes;   ///< the objects model's fret-noise loader; null otherwise
    /** Owns the chain below, allocated once with the engine, so that this header needs only the
        chain's name. Thread: message (construction and destruction). */
    const std::unique_ptr<FxSlotChain> fxOwner;
    FxSlotChain& fx = *fxOwner;
    EngineOutputStage outputStage;   ///< offset, safety knee, output filter and level
    LUFSMeter vumetre;

private:
    void remplirCaisse (Physique::ReglagesCaisse& r) const noexcept;
    /** The guitar body's settings of this block (the parameters plus their engine-level modulation). */
    void remplirCaisseGuitare (Physique::ReglagesCaisseGuitare& r) const noexcept;
    /** Tells the fret-noise loader the oldest bank that this block's voices read. */
    void rapporterFrettes() noexcept;
    /** Tells the parameters the oldest capture generation whose tables a voice still reads. */
    void rapporterCaptures() noexcept;
    /** Builds the voices and the piano's soundboard once (first prepare). */
    void creerVoix();

    ContexteVoix contexte;
    const MicrotonalTuning* accordage = nullptr;
    std::atomic<bool> prepareFait { false };
    bool actif = false;
    int modele = 0;
    double tauxEch = 44100.0;
    int tailleBloc = 512;
    AudioRequest arretVoix;

    JUCE_DECLARE_NON_COPYABLE (PhysiqueEngine)
};
