#pragma once
#include "core/modulation/ModAmounts.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

/** The Zav AV: a 24-band equaliser (effect type 37) with zero-latency and linear-phase modes. */
namespace ProEq
{
constexpr int nbBandes = 24;
constexpr int tailleTampon = 8192;

/** Shapes of a band (`forme`). */
enum Forme : int { cloche = 0, plateauBas = 1, plateauHaut = 2, coupeBas = 3, coupeHaut = 4,
                   encoche = 5, passeBande = 6, inclinaison = 7 };
/** Channels a band works on (`canal`). */
enum Canal : int { canalStereo = 0, canalGauche = 1, canalDroite = 2, canalMilieu = 3, canalCote = 4 };

/** dB per octave of a slope index (clamped to 0..7): 6, 12, 18, 24, 36, 48, 72, 96. Thread: any. */
int penteDb (int index) noexcept;
/** Display name of a shape ("Bell", ...); "" outside 0..7. Thread: any. */
const char* nomForme (int forme) noexcept;
/** Display name of a channel mode ("Stereo", ...); "" outside 0..4. Thread: any. */
const char* nomCanal (int canal) noexcept;
/** True for the shapes whose gain means something (Bell, both shelves, Tilt Shelf). Thread: any. */
bool porteGain (int forme) noexcept;

/** One analyser ring: the last 8192 mono samples and the index of the next write. Samples and the
    index are relaxed atomics: the audio thread writes, the graph reads a chunk that may be in
    progress (it only draws a spectrum). Thread: write audio, read any. */
struct Tampon
{
    std::array<std::atomic<float>, tailleTampon> donnees {};
    std::atomic<int> ecriture { 0 };
};

/** The rings of the EQ's input (`avant`) and output (`apres`). */
struct PaireTampons
{
    Tampon avant, apres;
};

/** One band. Every field is atomic: the editor writes, the audio thread and the linear-phase
    worker read field by field (a band may be seen half edited for one block).
    Thread: remettre / copierDe on the message thread; reads from any thread. */
struct Bande
{
    std::atomic<bool> active { false };
    std::atomic<bool> bypass { false };
    std::atomic<int> forme { 0 };
    std::atomic<float> freq { 1000.0f };
    std::atomic<float> gain { 0.0f };
    std::atomic<float> q { 0.7071f };
    std::atomic<int> pente { 1 };
    std::atomic<int> canal { 0 };
    std::atomic<bool> dyn { false };
    std::atomic<float> seuil { -24.0f };
    std::atomic<float> plage { -6.0f };
    std::atomic<float> attaque { 10.0f };
    std::atomic<float> relache { 120.0f };
    ModAmounts modFreq;   ///< octaves
    ModAmounts modGain;   ///< dB
    ModAmounts modQ;      ///< octaves

    Bande() = default;
    Bande (const Bande&) = delete;
    Bande& operator= (const Bande&) = delete;

    /** Back to the defaults, out of use, modulation neutral. */
    void remettre() noexcept;
    /** Copies the 13 scalar fields and the three modulation records. */
    void copierDe (const Bande& autre) noexcept;
    /** True when any of the three records has a depth above 1e-6 or a changed key curve (slews
        do not count). Thread: any. */
    bool modulee() const noexcept;
};

/** The user state of one Zav AV, held by value in every slot's `FxSlotParams`, plus the live
    values flowing from the engine to the editor and the analyser rings.
    Thread: construction, remettre, copierDe, rings on the message thread; see each field. */
struct Parametres
{
    std::array<Bande, nbBandes> bandes;
    std::atomic<float> sortie { 0.0f };      ///< output gain dB (engine clamps to -24..24 after modulation)
    std::atomic<float> echelle { 1.0f };     ///< scale of every band gain (engine clamps to 0..2)
    // Live values written by the engine on the audio thread (through its const view of the record)
    // and read by the editor: relaxed atomics.
    mutable std::atomic<double> fsMoteur { 48000.0 };
    mutable std::array<std::atomic<float>, nbBandes> gainDyn {};                 ///< dB
    mutable std::array<std::array<std::atomic<float>, 3>, nbBandes> modCourante {};  ///< oct, dB, oct
    std::atomic<bool> analyseur { true };
    std::atomic<int> phase { 0 };            ///< 0 IIR; 1, 2, 3 linear phase
    std::atomic<int> soloBande { -1 };       ///< editor only, never stored
    std::atomic<PaireTampons*> tampons { nullptr };
    std::unique_ptr<PaireTampons> tamponsPossede;   ///< message thread only

    Parametres() = default;
    Parametres (const Parametres&) = delete;
    Parametres& operator= (const Parametres&) = delete;

    /** Every band, `sortie`, `echelle`, `phase`, the solo band and the live values back to their
        defaults; `analyseur`, `fsMoteur` and the rings stay. Thread: message. */
    void remettre() noexcept;
    /** Copies bands, `sortie`, `echelle`, `analyseur` and `phase`; never the solo band, the live
        values or the rings. Thread: message. */
    void copierDe (const Parametres& autre) noexcept;
    /** Creates the analyser rings (zeroed) on first use and returns them. Thread: message. */
    PaireTampons& creerTampons();
};

/** One stored field as the state codecs and the renderer see it: its attribute name, its default,
    the clamp the reader applies (lo > hi: not clamped) and whether it is an int or a bool. */
struct Champ
{
    const char* nom;
    double defaut;
    double lo, hi;
    enum Genre { reel, entier, booleen } genre;
};

/** The attributes of the `ProEq` element: sortie, echelle, analyseur, phase. Thread: any. */
const std::array<Champ, 4>& champsGlobaux() noexcept;
/** The attributes of a `B` element, `i` excepted: forme, freq, gain, q, pente, canal, bypass, dyn,
    seuil, plage, attaque, relache. Thread: any. */
const std::array<Champ, 12>& champsBande() noexcept;

/** Visits the stored global fields as (Champ, field) in attribute order. */
template <typename Self, typename V>
void visiterGlobaux (Self& p, V&& v)
{
    const auto& c = champsGlobaux();
    v (c[0], p.sortie);
    v (c[1], p.echelle);
    v (c[2], p.analyseur);
    v (c[3], p.phase);
}

/** Visits the stored fields of a band as (Champ, field) in attribute order. */
template <typename Self, typename V>
void visiterBande (Self& b, V&& v)
{
    const auto& c = champsBande();
    v (c[0], b.forme);
    v (c[1], b.freq);
    v (c[2], b.gain);
    v (c[3], b.q);
    v (c[4], b.pente);
    v (c[5], b.canal);
    v (c[6], b.bypass);
    v (c[7], b.dyn);
    v (c[8], b.seuil);
    v (c[9], b.plage);
    v (c[10], b.attaque);
    v (c[11], b.relache);
}

/** The value a reader stores for a field read as `valeur`: clamped when the field has a clamp,
    truncated for ints, non-zero for bools. Thread: any. */
double valeurLue (const Champ& c, double valeur) noexcept;

/** Stores one `ProEq` attribute through the reader's clamps; false for an unknown name.
    Thread: message. */
bool ecrireGlobal (Parametres& p, std::string_view nom, double valeur) noexcept;
/** Stores one `B` attribute into a band through the reader's clamps; false for an unknown name.
    Thread: message. */
bool ecrireBande (Bande& b, std::string_view nom, double valeur) noexcept;
} // namespace ProEq
