#pragma once
#include "effects/PartitionedConvolution.h"
#include "engines/physical/EarlyReflections.h"
#include "engines/physical/PedalNoise.h"
#include "engines/physical/SympatheticStrings.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace Physique
{
/** A biquad already divided by a0, with one state pair per channel, run in transposed direct
    form II. */
struct BiquadEQ
{
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float s1G = 0, s2G = 0, s1D = 0, s2D = 0;
    bool actif = false;

    float gauche (float x) noexcept
    {
        const float y = b0 * x + s1G;
        s1G = b1 * x - a1 * y + s2G;
        s2G = b2 * x - a2 * y;
        return y;
    }
    float droite (float x) noexcept
    {
        const float y = b0 * x + s1D;
        s1D = b1 * x - a1 * y + s2D;
        s2D = b2 * x - a2 * y;
        return y;
    }
    void effacer() noexcept { s1G = s2G = s1D = s2D = 0.0f; }
};

/** The soundboard's settings of one block. */
struct ReglagesTable
{
    int planche = 0;
    float taille = 0.5f, couvercle = 0.8f, micro = 0.35f, pedale = 0.3f;
    int modele = 0;
    float pedaleForte = 0, bruitPedale = 0;
};

/** The piano's engine-level stage on the voice sum: pedal-mechanism noise, 88 sympathetic
    strings, a generated soundboard impulse (grand or upright) by partitioned convolution, a
    16-line board-mode network, the board's resonances and lid/microphone equalisation, width,
    early reflections, a short room and a side high-pass.
    Thread: allouer and preparer on the message thread (engine construction and prepare);
    traiterBloc on the audio thread (allocates nothing); the static designs touch only their
    arguments (any thread). */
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

    /** Designs the five board resonances, the lid/microphone shelf, the lid peak and the low cut. */
    static void reglerFiltres (const ReglagesTable& r, float sampleRate, BiquadEQ (&egaliseurs)[7], BiquadEQ& passeHaut) noexcept;
    /** Designs the board-mode network for the settings. */
    void construireModes (const ReglagesTable& r) noexcept;

    // Read by tests.
    const CordeSympathique& corde (int k) const noexcept { return cordes.corde (k); }
    const ReglagesTable& getReglages() const noexcept { return reglages; }
    float getChocEnfonce() const noexcept { return bruitsPedale.thumpDown(); }
    float getChocRelache() const noexcept { return bruitsPedale.thumpUp(); }
    int getTableActive() const noexcept { return tableActive; }
    /** True while silence passes the stage untouched. */
    bool auRepos() const noexcept { return echantillonsCalmes >= attenteRepos(); }
    const BiquadEQ& egaliseur (int i) const noexcept { return egaliseurs[i]; }
    int compteDesigns() const noexcept { return designs; }

private:
    void concevoir (const ReglagesTable& r) noexcept;
    /** The longest stretch of a block the stage runs at once. */
    static constexpr int morceau = SympatheticStrings::morceau;

    float tauxEchantillon = 48000.0f;
    /** The room's eight lines side by side: the eight samples of one position are adjacent. */
    std::vector<float> lignesSalle;
    int longueursSalle[8] {};
    int masqueSalle = 0, ecritureSalle = 0;
    alignas (16) float gainsSalle[8] {};
    alignas (16) float etatsSalle[8] {};
    float coefSalle = 0, gainDirect = 1, gainSalle = 0, largeur = 1, pedale = 0;
    BiquadEQ egaliseurs[7];
    BiquadEQ passeHaut;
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
    /** The board modes' sixteen lines side by side: the sixteen samples of one position are adjacent. */
    std::vector<float> lignesModes;
    int longueursModes[16] {};
    int masqueModes = 0, ecritureModes = 0;
    alignas (16) float etatsModes[16] {};
    alignas (16) float polesModes[16] {};
    alignas (16) float gainsModes[16] {};
    alignas (16) float entreeModes[16] {};
    alignas (16) float sortieModesG[16] {};
    alignas (16) float sortieModesD[16] {};
    float gainModes = 0;
    struct BloqueurDC { float x1 = 0, y1 = 0, pole = 0; };
    BloqueurDC dcModes[2];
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
