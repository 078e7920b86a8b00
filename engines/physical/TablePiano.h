#pragma once
#include "effects/PartitionedConvolution.h"
#include "engines/physical/BoardEqualiser.h"
#include "engines/physical/BoardModes.h"
#include "engines/physical/EarlyReflections.h"
#include "engines/physical/PedalNoise.h"
#include "engines/physical/PianoRoom.h"
#include "engines/physical/ReglagesTable.h"
#include "engines/physical/SympatheticStrings.h"
#include <memory>
#include <vector>

namespace Physique
{
/** The piano's engine-level stage on the voice sum: pedal-mechanism noise, 88 sympathetic
    strings, a generated soundboard impulse (grand or upright) by partitioned convolution, a
    16-line board-mode network, the board's resonances and lid/microphone equalisation, width,
    early reflections, a short room and a side high-pass.
    Thread: allouer and preparer on the message thread (engine construction and prepare);
    traiterBloc on the audio thread (allocates nothing). */
class TablePiano
{
public:
    static constexpr int nbCordes = SympatheticStrings::count, longueurCorde = SympatheticStrings::longueur;
    /** The soundboard convolution's block: its output trails its input by this many samples. */
    static constexpr int blocConvolution = 64;
    /** Output level below which the stage counts as silent (-140 dB). */
    static constexpr float plancher = 1.0e-7f;

    /** Allocates the 88 string lines (only the piano engine calls this). Thread: message. */
    void allouer();
    bool alloue() const noexcept { return cordes.allocated(); }
    /** Sizes the lines, loads both boards' impulses, clears the state. Thread: message. */
    void preparer (float sampleRate);

    /** One block: replaces g (and d when not null) with the stage's output. `ouverture` is the
        damper map of keys 21..108 (1 = damper up); envoiG/envoiD the resonance send or null.
        Silence in, with no pedal noise, after an output that has stayed below `plancher` for
        longer than any of the stage's lines, passes untouched: the stage rests, its states cleared.
        Thread: audio. */
    void traiterBloc (float* g, float* d, int n, const ReglagesTable& r, const float (&ouverture)[nbCordes],
                      const float* envoiG, const float* envoiD) noexcept;

    // Read by tests.
    const CordeSympathique& corde (int k) const noexcept { return cordes.corde (k); }
    const ReglagesTable& getReglages() const noexcept { return reglages; }
    float getChocEnfonce() const noexcept { return bruitsPedale.thumpDown(); }
    float getChocRelache() const noexcept { return bruitsPedale.thumpUp(); }
    int getTableActive() const noexcept { return tableActive; }
    /** True while silence passes the stage untouched. */
    bool auRepos() const noexcept { return echantillonsCalmes >= attenteRepos(); }
    int compteDesigns() const noexcept { return designs; }

private:
    void concevoir (const ReglagesTable& r) noexcept;
    /** The longest stretch of a block the stage runs at once. */
    static constexpr int morceau = SympatheticStrings::chunk;

    float tauxEchantillon = 48000.0f;
    PianoRoom salle;
    float gainDirect = 1, gainSalle = 0, largeur = 1, pedale = 0;
    BoardEqualiser egaliseur;
    SympatheticStrings cordes;
    PedalNoise bruitsPedale;
    /** Per board, the impulse's two channels from the mono sum, 64 samples late (one block of
        the convolution's head). */
    std::unique_ptr<PartitionedConvolution> convolutions[2];
    float etatCote[2] {};
    float poleCote = 0;
    int tableActive = 0;
    float gainSec = 0.3f, gainConvolution = 1;
    ReglagesTable reglages;
    std::unique_ptr<PartitionedConvolution> convolutionsEnvoi[2];
    EarlyReflections precoces;
    BoardModes modes;
    float gainModes = 0;
    int designs = 0;
    bool prepare = false;
    /** Samples of silent input whose output stayed below the floor, counted up to the rest. */
    int echantillonsCalmes = 0;

    /** True when the block's inputs are all zero and no pedal noise is sounding. */
    bool entreeMuette (const float* g, const float* d, int n, const float* envoiG, const float* envoiD, float frottement) const noexcept;
    /** Samples of quiet output after which every line of the stage holds only quiet samples. */
    int attenteRepos() const noexcept;
    /** Clears every line and state (the designs stay). */
    void effacerEtats() noexcept;
    /** echantillonsCalmes once the stage rests with its states cleared. */
    static constexpr int repos = 1 << 30;
};
} // namespace Physique
