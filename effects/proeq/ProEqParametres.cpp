/*
 * Implements the equaliser's parameter records: reset, copy, modulation test and writes by
 * attribute name. Two tables of `Champ` rows hold each stored field's name, default and range, and
 * the visitors pair those rows with the atomics. A named write goes through `ecrireChamp`, which
 * finds the row, passes the value through `valeurLue` and stores the result. Band reset takes its
 * defaults from the same table, while the copies and the global reset list their fields by hand.
 */
#include "effects/proeq/ProEqParametres.h"
#include <algorithm>
#include <cmath>

namespace ProEq
{
int penteDb (int index) noexcept
{
    // Out-of-range indices take the nearest end: -3 gives 6 and 9 gives 96.
    static constexpr int table[8] = { 6, 12, 18, 24, 36, 48, 72, 96 };
    return table[std::clamp (index, 0, 7)];
}

const char* nomForme (int forme) noexcept
{
    static const char* const noms[8] = { "Bell", "Low Shelf", "High Shelf", "Low Cut", "High Cut",
                                         "Notch", "Band Pass", "Tilt Shelf" };
    return (forme >= 0 && forme < 8) ? noms[forme] : "";
}

const char* nomCanal (int canal) noexcept
{
    static const char* const noms[5] = { "Stereo", "Left", "Right", "Mid", "Side" };
    return (canal >= 0 && canal < 5) ? noms[canal] : "";
}

bool porteGain (int forme) noexcept
{
    return forme == cloche || forme == plateauBas || forme == plateauHaut || forme == inclinaison;
}

void Bande::remettre() noexcept
{
    // Defaults come from the table as doubles and are cast to each atomic's own type, so 0.0
    // becomes false for `bypass` and 0 for `forme`.
    visiterBande (*this, [] (const Champ& c, auto& f) {
        using T = typename std::remove_reference_t<decltype (f)>::value_type;
        f.store ((T) c.defaut);
    });
    // `active` has no row in the table, so the visitor does not reach it.
    active.store (false);
    modFreq.reset();
    modGain.reset();
    modQ.reset();
}

void Bande::copierDe (const Bande& autre) noexcept
{
    if (&autre == this)
        return;
    // This list does not follow the table: a field added to `champsBande` must be added here too,
    // or copies will silently drop it.
    active.store (autre.active.load());
    bypass.store (autre.bypass.load());
    forme.store (autre.forme.load());
    freq.store (autre.freq.load());
    gain.store (autre.gain.load());
    q.store (autre.q.load());
    pente.store (autre.pente.load());
    canal.store (autre.canal.load());
    dyn.store (autre.dyn.load());
    seuil.store (autre.seuil.load());
    plage.store (autre.plage.load());
    attaque.store (autre.attaque.load());
    relache.store (autre.relache.load());
    modFreq = autre.modFreq;
    modGain = autre.modGain;
    modQ = autre.modQ;
}

namespace
{
bool recordModule (const ModAmounts& m) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    constexpr float seuilProfondeur = 1.0e-6f;
    for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack, &m.keyFollow })
        if (std::abs (a->load (r)) > seuilProfondeur) return true;
    for (size_t i = 0; i < 4; ++i)
        if (std::abs (m.lfo[i].load (r)) > seuilProfondeur || std::abs (m.env[i].load (r)) > seuilProfondeur) return true;
    // A changed key curve counts even when every depth above is zero.
    return ! m.hasDefaultKeyCurve();
}
} // namespace

bool Bande::modulee() const noexcept
{
    return recordModule (modFreq) || recordModule (modGain) || recordModule (modQ);
}

void Parametres::remettre() noexcept
{
    for (auto& b : bandes)
        b.remettre();
    sortie.store (0.0f);
    echelle.store (1.0f);
    phase.store (0);
    soloBande.store (-1);
    for (auto& g : gainDyn)
        g.store (0.0f);
    for (auto& m : modCourante)
        for (auto& v : m)
            v.store (0.0f);
}

void Parametres::copierDe (const Parametres& autre) noexcept
{
    if (&autre == this)
        return;
    for (size_t i = 0; i < bandes.size(); ++i)
        bandes[i].copierDe (autre.bandes[i]);
    sortie.store (autre.sortie.load());
    echelle.store (autre.echelle.load());
    analyseur.store (autre.analyseur.load());
    phase.store (autre.phase.load());
}

PaireTampons& Parametres::creerTampons()
{
    // Later calls return the same rings, so a pointer already read from `tampons` stays valid for
    // the life of this record.
    if (tamponsPossede == nullptr)
    {
        tamponsPossede = std::make_unique<PaireTampons>();
        // The release store comes after construction, so a reader that acquires the pointer sees
        // initialised rings.
        tampons.store (tamponsPossede.get(), std::memory_order_release);
    }
    return *tamponsPossede;
}

const std::array<Champ, 4>& champsGlobaux() noexcept
{
    // Row order is a contract with `visiterGlobaux`, which pairs rows and fields by index. A row
    // with lo above hi, such as 1.0 and 0.0, is left unclamped.
    static const std::array<Champ, 4> champs { {
        { "sortie", 0.0, 1.0, 0.0, Champ::reel },
        { "echelle", 1.0, 1.0, 0.0, Champ::reel },
        { "analyseur", 1.0, 0.0, 1.0, Champ::booleen },
        { "phase", 0.0, 0.0, 3.0, Champ::entier },
    } };
    return champs;
}

const std::array<Champ, 12>& champsBande() noexcept
{
    // Rows must keep the order used by `visiterBande`, and defaults must match the member
    // initialisers of `Bande`, or a new band and a reset one would differ.
    static const std::array<Champ, 12> champs { {
        { "forme", 0.0, 0.0, 7.0, Champ::entier },
        { "freq", 1000.0, 10.0, 30000.0, Champ::reel },
        { "gain", 0.0, -30.0, 30.0, Champ::reel },
        { "q", 0.7071, 0.025, 40.0, Champ::reel },
        { "pente", 1.0, 0.0, 7.0, Champ::entier },
        { "canal", 0.0, 0.0, 4.0, Champ::entier },
        { "bypass", 0.0, 0.0, 1.0, Champ::booleen },
        { "dyn", 0.0, 0.0, 1.0, Champ::booleen },
        { "seuil", -24.0, 1.0, 0.0, Champ::reel },
        { "plage", -6.0, 1.0, 0.0, Champ::reel },
        { "attaque", 10.0, 1.0, 0.0, Champ::reel },
        { "relache", 120.0, 1.0, 0.0, Champ::reel },
    } };
    return champs;
}

double valeurLue (const Champ& c, double v) noexcept
{
    switch (c.genre)
    {
        case Champ::booleen:
            // The cast drops the fraction before the test: 0.5 reads as false, 1.9 and -1 as true.
            return (std::isfinite (v) && (long long) v != 0) ? 1.0 : 0.0;
        case Champ::entier:
        {
            // Read as an integer (a non-number reads as 0), then held in the field's range.
            const double t = std::isfinite (v) ? std::trunc (std::clamp (v, -2.0e9, 2.0e9)) : 0.0;
            // The earlier bound of 2e9 keeps even an unclamped value within a 32-bit int for the
            // caller's cast. For `pente`, 9.7 truncates to 9 and is held at 7.
            return c.lo <= c.hi ? std::clamp (t, c.lo, c.hi) : t;
        }
        case Champ::reel:
            // NaN is tested first because it fails every comparison and would pass through the
            // clamp.
            if (std::isnan (v))
                return c.defaut;
            return c.lo <= c.hi ? std::clamp (v, c.lo, c.hi) : v;
    }
    return v;
}

namespace
{
template <typename Record, typename Visit>
bool ecrireChamp (Record& r, Visit visiter, std::string_view nom, double valeur) noexcept
{
    bool trouve = false;
    visiter (r, [&] (const Champ& c, auto& f) {
        // The visitor cannot stop early, so once a name has matched the remaining fields are
        // skipped here.
        if (trouve || nom != c.nom)
            return;
        using T = typename std::remove_reference_t<decltype (f)>::value_type;
        const double v = valeurLue (c, valeur);
        if constexpr (std::is_same_v<T, bool>)
            f.store (v != 0.0);
        else
            f.store ((T) v);
        trouve = true;
    });
    // False means no name matched and nothing was stored.
    return trouve;
}
} // namespace

bool ecrireGlobal (Parametres& p, std::string_view nom, double valeur) noexcept
{
    // The lambda is needed because a function template cannot itself be passed as an argument.
    return ecrireChamp (p, [] (Parametres& x, auto&& v) { visiterGlobaux (x, v); }, nom, valeur);
}

bool ecrireBande (Bande& b, std::string_view nom, double valeur) noexcept
{
    return ecrireChamp (b, [] (Bande& x, auto&& v) { visiterBande (x, v); }, nom, valeur);
}
} // namespace ProEq
