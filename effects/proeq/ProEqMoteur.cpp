/*
 * Runs the whole equaliser on the audio thread while a background slice designs its linear-phase
 * filters. process works out modulation, scale and output gain, then sends the block through the
 * IIR bands in short sub-blocks or through lineaire, which delays, convolves and mixes. process
 * also leaves a pointer to the parameters and the current scale for tranche, which redesigns when
 * their hash changes and publishes a new set or, for an unchanged length, a recharge. The audio
 * methods never take verrou; it keeps prepare, the slice and the query methods apart. The
 * linear-phase path stays closed until prepare has sized the delay lines.
 */
#include "effects/proeq/ProEqMoteur.h"
#include "core/modulation/ModEnvEngine.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace ProEq
{
namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

int longueurFir (int phase) noexcept
{
    // Phases 1, 2 and 3 give 2048, 4096 and 8192 taps; 0 means the IIR path.
    return (phase >= 1 && phase <= 3) ? (1024 << phase) : 0;
}

float fini (float v, float parDefaut) noexcept { return std::isfinite (v) ? v : parDefaut; }
} // namespace

//==============================================================================
Moteur::Moteur()
{
    travailleur->addTimeSliceClient (this, 100);
}

Moteur::~Moteur()
{
    // The client is removed before the lock is taken: removal waits for a running slice, and that
    // slice may itself be waiting for verrou.
    travailleur->removeTimeSliceClient (this);
    const std::lock_guard<std::mutex> l (verrou);
    recharges.clearWhenStopped();
    ensembles.clearWhenStopped();
}

// The audio thread must be stopped here, because buffers are reallocated and published sets are
// dropped without a hand-over.
void Moteur::prepare (double sampleRate, int blockSize)
{
    const std::lock_guard<std::mutex> l (verrou);
    fs = sampleRate > 0.0 ? sampleRate : 48000.0;
    blocMax = std::max (blockSize, subBlock);
    retardG.assign ((size_t) tailleRetard, 0.0f);
    retardD.assign ((size_t) tailleRetard, 0.0f);
    posRetard = 0;
    for (auto* v : { &secG, &secD, &humG, &humD, &croiseG, &croiseD, &entrantG, &entrantD })
        v->assign ((size_t) blocMax, 0.0f);
    dureeFondu = std::max (1, (int) std::lround (0.05 * fs));
    recharges.clearWhenStopped();
    // The pointer refers to an object that the line above has just released, so it must not
    // survive it.
    derniereRecharge = nullptr;
    ensembles.clearWhenStopped();
    empreinteCourante = 0;
    effacerTout();
}

void Moteur::effacerTout() noexcept
{
    for (auto& e : bandes)
        e.oublier();
    effacer (soloG);
    effacer (soloD);
    soloForme = soloIndex = -1;
    soloFreq = soloQ = -1.0;
    std::fill (retardG.begin(), retardG.end(), 0.0f);
    std::fill (retardD.begin(), retardD.end(), 0.0f);
}

void Moteur::reset() noexcept
{
    effacerTout();
    if (auto* set = ensembles.get())
    {
        // Ending the fade first leaves one group of convolutions to clear, and the new design is
        // heard at once instead of being faded in over cleared memories.
        if (set->entrantes != nullptr)
            finirTransition (*set);
        set->jouees->reset();
    }
}

//==============================================================================
float Moteur::sommeMod (const ModAmounts& m, const float* s) noexcept
{
    return s != nullptr ? m.offset (sourcesFromGlobalBlock (s)) : 0.0f;
}

// Writes the mean of both sides, or the left alone when `right` is null, into a ring whose size
// must be a power of two for the masks to work. The index is stored after the samples of each
// piece, so a block of 1200 samples moves it by 512, 512 and 176.
void Moteur::pousserMono (Tampon& ring, const float* left, const float* right, int n) noexcept
{
    for (int debut = 0; debut < n; debut += 512)
    {
        const int len = std::min (512, n - debut);
        int w = ring.ecriture.load (relaxed) & (tailleTampon - 1);
        for (int i = 0; i < len; ++i)
        {
            const int j = debut + i;
            const float v = right != nullptr ? 0.5f * (left[j] + right[j]) : left[j];
            ring.donnees[(size_t) ((w + i) & (tailleTampon - 1))].store (v, relaxed);
        }
        w = (w + len) & (tailleTampon - 1);
        ring.ecriture.store (w, relaxed);
    }
}

//==============================================================================
void Moteur::process (float* left, float* right, int n, const Parametres& p, bool stereo, float wet, float dry,
                      float outputOffsetDb, float scaleOffset, const float* sources) noexcept
{
    if (left == nullptr || n <= 0)
        return;
    stereo = stereo && right != nullptr;
    p.fsMoteur.store (fs, relaxed);

    for (int k = 0; k < nbBandes; ++k)
    {
        const auto& b = p.bandes[(size_t) k];
        auto& m = modBande[(size_t) k];
        if (b.active.load (relaxed) && sources != nullptr)
        {
            m[0] = fini (sommeMod (b.modFreq, sources), 0.0f);
            m[1] = fini (sommeMod (b.modGain, sources), 0.0f);
            m[2] = fini (sommeMod (b.modQ, sources), 0.0f);
        }
        else
            m = { 0.0f, 0.0f, 0.0f };
        for (size_t j = 0; j < 3; ++j)
            p.modCourante[(size_t) k][j].store (m[j], relaxed);
    }
    // The release pairs with the acquire in tranche. The worker reads through this pointer after
    // process has returned, so the parameters must outlive this engine or its last slice.
    derniersParametres.store (&p, std::memory_order_release);

    // The pointer is read once, so the signals before and after the equaliser go to the same pair
    // of rings even if it changes during the block.
    PaireTampons* rings = p.analyseur.load (relaxed) ? p.tampons.load (std::memory_order_acquire) : nullptr;
    if (rings != nullptr)
        pousserMono (rings->avant, left, stereo ? right : nullptr, n);

    // A value that is not finite falls back to full scale, 1, and the output level below falls
    // back to 0 dB.
    const float scale = std::clamp (fini (p.echelle.load (relaxed) + scaleOffset, 1.0f), 0.0f, 2.0f);
    echelleCourante.store (scale, relaxed);
    const float db = std::clamp (fini (p.sortie.load (relaxed) + outputOffsetDb, 0.0f), -24.0f, 24.0f);
    const float g = std::pow (10.0f, db / 20.0f);
    const int solo = p.soloBande.load (relaxed);
    const int longueur = longueurFir (p.phase.load (relaxed));

    if (longueur > 0 && ! retardG.empty())
    {
        for (int debut = 0; debut < n; debut += blocMax)
        {
            const int len = std::min (blocMax, n - debut);
            lineaire (left + debut, stereo ? right + debut : nullptr, len, p, longueur, scale, g, wet, dry, solo, stereo);
        }
    }
    else
    {
        // Solo replaces the mix: no dry signal, no wet amount and no output gain.
        const float d = solo >= 0 ? 0.0f : dry;
        const float w = solo >= 0 ? 1.0f : wet * g;
        for (int debut = 0; debut < n; debut += subBlock)
        {
            const int len = std::min (subBlock, n - debut);
            float* l = left + debut;
            float* r = stereo ? right + debut : nullptr;
            for (int i = 0; i < len; ++i)
            {
                travG[(size_t) i] = l[i];
                // In mono the left signal fills both sides, so the bands run unchanged; just the
                // left result is written back.
                travD[(size_t) i] = r != nullptr ? r[i] : l[i];
            }
            if (solo < 0)
                iir (len, p, scale, stereo);
            else
                ecouterSolo (p, solo, len);
            for (int i = 0; i < len; ++i)
                l[i] = l[i] * d + (float) travG[(size_t) i] * w;
            if (r != nullptr)
                for (int i = 0; i < len; ++i)
                    r[i] = r[i] * d + (float) travD[(size_t) i] * w;
        }
    }

    // A mono run still fills a second channel if there is one. The pointer test avoids copying a
    // buffer onto itself.
    if (right != nullptr && ! stereo && right != left)
        std::memcpy (right, left, sizeof (float) * (size_t) n);
    if (rings != nullptr)
        pousserMono (rings->apres, left, stereo ? right : nullptr, n);
}

// The bands run in series, so a dynamic band measures the signal as the bands before it left it. n
// must not exceed subBlock.
void Moteur::iir (int n, const Parametres& p, float scale, bool stereo) noexcept
{
    for (int k = 0; k < nbBandes; ++k)
        traiterBande (k, p.bandes[(size_t) k], p, n, scale, stereo);
}

void Moteur::traiterBande (int index, const Bande& b, const Parametres& p, int n, float scale, bool stereo) noexcept
{
    const double decalage = bandes[(size_t) index].traiter (b, modBande[(size_t) index], travG.data(), travD.data(), travM.data(),
                                                           n, scale, stereo, fs);
    p.gainDyn[(size_t) index].store ((float) decalage, relaxed);
}

void Moteur::ecouterSolo (const Parametres& p, int band, int n) noexcept
{
    band = std::clamp (band, 0, nbBandes - 1);
    const auto& b = p.bandes[(size_t) band];
    // Soloing an unused band leaves the work buffers as they are, so the unfiltered signal is
    // heard.
    if (! b.active.load (relaxed))
        return;
    const auto& m = modBande[(size_t) band];
    double f = (double) b.freq.load (relaxed) * std::exp2 ((double) m[0]);
    // The listening filter is held to at least 20 Hz and a Q of 0.7, so a very wide band is still
    // heard as a distinct region.
    f = std::max (f >= 10.0 ? std::min (f, 0.45 * fs) : 10.0, 20.0);
    double q = (double) b.q.load (relaxed) * std::exp2 ((double) m[2]);
    q = std::max (q >= 0.025 ? std::min (q, 40.0) : 0.025, 0.7);
    const int forme = b.forme.load (relaxed);

    const bool nouvelle = forme != soloForme || band != soloIndex;
    if (nouvelle)
    {
        effacer (soloG);
        effacer (soloD);
    }
    if (nouvelle || std::abs (f - soloFreq) > 0.001 || std::abs (q - soloQ) > 1.0e-4)
    {
        Coef s[calc::maxSections];
        if (forme == plateauBas || forme == coupeBas)
            soloNb = calc::sections (coupeHaut, f, 0.7071, 0.0, 1, fs, s);        // the lows it works on
        else if (forme == plateauHaut || forme == coupeHaut)
            soloNb = calc::sections (coupeBas, f, 0.7071, 0.0, 1, fs, s);         // the highs
        else
        {
            calc::sections (passeBande, f, q, 0.0, 1, fs, s);
            // Two equal band passes in series give steeper sides, and the peak stays at 0 dB.
            s[1] = s[0];
            soloNb = 2;
        }
        for (int k = 0; k < 2; ++k)
            soloG[(size_t) k].c = soloD[(size_t) k].c = k < soloNb ? s[k] : Coef {};
        soloForme = forme;
        soloIndex = band;
        soloFreq = f;
        soloQ = q;
    }
    filtrer (soloG, soloNb, travG.data(), n);
    filtrer (soloD, soloNb, travD.data(), n);
}

//==============================================================================
void Moteur::lineaire (float* left, float* right, int n, const Parametres& p, int firLength, float scale,
                       float outputGain, float wet, float dry, int soloBand, bool stereo) noexcept
{
    n = std::min (n, blocMax);
    const int masque = tailleRetard - 1;
    // Half the FIR length is where its peak lies, so the delayed signal lines up with the
    // convolved one: 4096 taps mean 2048 samples. The delay lines must be longer than the largest
    // such delay.
    const int retard = firLength / 2;
    for (int i = 0; i < n; ++i)
    {
        retardG[(size_t) posRetard] = left[i];
        retardD[(size_t) posRetard] = right != nullptr ? right[i] : left[i];
        // The mask also wraps negative positions: at write position 10 with a delay of 1024, the
        // read falls 1014 samples before the end of the line.
        const int lu = (posRetard - retard) & masque;
        secG[(size_t) i] = retardG[(size_t) lu];
        secD[(size_t) i] = retardD[(size_t) lu];
        posRetard = (posRetard + 1) & masque;
    }

    // Passes float buffers through the double work buffers, which hold one sub-block, and writes
    // the result back in place.
    const auto parSousBlocs = [this, n] (float* l, float* r, auto&& travail) {
        for (int debut = 0; debut < n; debut += subBlock)
        {
            const int len = std::min (subBlock, n - debut);
            for (int i = 0; i < len; ++i)
            {
                travG[(size_t) i] = l[debut + i];
                travD[(size_t) i] = r[debut + i];
            }
            travail (len);
            for (int i = 0; i < len; ++i)
            {
                l[debut + i] = (float) travG[(size_t) i];
                r[debut + i] = (float) travD[(size_t) i];
            }
        }
    };

    if (soloBand >= 0)
    {
        // Solo filters the delayed signal, so the latency does not change when it is switched on
        // or off.
        parSousBlocs (secG.data(), secD.data(), [&] (int len) { ecouterSolo (p, soloBand, len); });
        std::memcpy (left, secG.data(), sizeof (float) * (size_t) n);
        if (right != nullptr)
            std::memcpy (right, secD.data(), sizeof (float) * (size_t) n);
        return;
    }

    // The responses before the set: a recharge seen here was published after its set. None is
    // taken while the playing set fades to the last one, which holds the replaced convolutions.
    const auto* avant = ensembles.get();
    // Taking the set first could pair an older set with a recharge meant for a newer one. The
    // numbers would not match, and the recharge would be passed over for good because it is
    // recorded as seen.
    auto* recharge = avant != nullptr && avant->entrantes != nullptr ? derniereRecharge : recharges.acquire();
    auto* set = ensembles.acquire();
    if (recharge != derniereRecharge)
    {
        derniereRecharge = recharge;
        if (recharge != nullptr && set != nullptr && recharge->serie == set->serie && set->entrantes == nullptr)
        {
            // `entrantes` is null here, so the swap empties the recharge and frees nothing on the
            // audio thread.
            std::swap (set->entrantes, recharge->convolutions);
            set->transition = 0;
        }
    }
    if (set != nullptr && set->longueur == firLength)
    {
        // Fills humG and humD with the frozen bands' output; a mono input is sent to both sides.
        convoluer (*set, left, right != nullptr ? right : left, n);
        bool aucune = true;
        for (int k = 0; k < nbBandes; ++k)
        {
            // Decided once per block, so a setting that changes meanwhile cannot add or drop a
            // live band between two sub-blocks.
            vivantes[(size_t) k] = conception::vivante (p.bandes[(size_t) k]);
            aucune = aucune && ! vivantes[(size_t) k];
        }
        if (! aucune)
            parSousBlocs (humG.data(), humD.data(), [&] (int len) {
                for (int k = 0; k < nbBandes; ++k)
                    if (vivantes[(size_t) k])
                        traiterBande (k, p.bandes[(size_t) k], p, len, scale, stereo);
            });
    }
    else
    {
        // No set for this length yet: the whole IIR path on the delayed signal keeps the latency.
        std::memcpy (humG.data(), secG.data(), sizeof (float) * (size_t) n);
        std::memcpy (humD.data(), secD.data(), sizeof (float) * (size_t) n);
        parSousBlocs (humG.data(), humD.data(), [&] (int len) { iir (len, p, scale, stereo); });
    }

    // The dry part comes from the delayed copy; mixing in the undelayed input would cause comb
    // filtering.
    const float w = outputGain * wet;
    for (int i = 0; i < n; ++i)
        left[i] = secG[(size_t) i] * dry + humG[(size_t) i] * w;
    if (right != nullptr)
        for (int i = 0; i < n; ++i)
            right[i] = secD[(size_t) i] * dry + humD[(size_t) i] * w;
}

void Moteur::convoluer (Lineaire& set, const float* left, const float* right, int n) noexcept
{
    set.jouees->process (left, right, humG.data(), humD.data(), croiseG.data(), croiseD.data(), n);
    if (set.entrantes == nullptr)
        return;
    // The incoming convolutions hear the input from the recharge on; once their memories hold a
    // whole response their output is complete and the fade towards it begins.
    set.entrantes->process (left, right, entrantG.data(), entrantD.data(), croiseG.data(), croiseD.data(), n);
    const float pas = 1.0f / (float) dureeFondu;
    for (int i = 0; i < n; ++i)
    {
        // t counts from the moment the new memories are full. With 2048 taps and a fade of 2400
        // samples, the first 2048 samples change nothing, the gain is 0.5 at sample 3248, and it
        // reaches 1 at 4448.
        const int t = set.transition + i - set.longueur;
        if (t <= 0)
            continue;
        const float g = std::min (1.0f, (float) t * pas);
        humG[(size_t) i] += g * (entrantG[(size_t) i] - humG[(size_t) i]);
        humD[(size_t) i] += g * (entrantD[(size_t) i] - humD[(size_t) i]);
    }
    set.transition += n;
    if (set.transition >= set.longueur + dureeFondu)
        finirTransition (set);
}

// Makes the incoming convolutions the heard ones and hands the old ones back through the recharge.
// These are pointer swaps, so the memory is freed later by the worker. The set must have an
// `entrantes` when this is called.
void Moteur::finirTransition (Lineaire& set) noexcept
{
    std::swap (set.jouees, set.entrantes);
    // The recharge that brought the new convolutions is the last one taken (none is taken during
    // a fade), so it is still alive and its slot is empty.
    if (derniereRecharge != nullptr)
        std::swap (set.entrantes, derniereRecharge->convolutions);
    set.transition = 0;
}

//==============================================================================
int Moteur::useTimeSlice()
{
    // The lock keeps a slice from reading buffers or fs while prepare changes them.
    const std::lock_guard<std::mutex> l (verrou);
    return tranche();
}

// One step of background work, called with verrou held; returns the milliseconds to wait before
// the next. It waits 100 while process has not run, 60 when there is nothing linear to design, and
// 25 while following the settings.
int Moteur::tranche()
{
    // Collection comes before the early returns, so replaced sets are freed even after a switch
    // back to the IIR path.
    ensembles.collectGarbage();
    recharges.collectGarbage();
    const auto* p = derniersParametres.load (std::memory_order_acquire);
    if (p == nullptr)
        return 100;
    const int n = longueurFir (p->phase.load());
    if (n == 0 || retardG.empty())
        return 60;
    const float echelle = echelleCourante.load();
    // The hash is taken before the design. A setting that moves during the work gives a different
    // hash at the next slice and so brings another design.
    const uint64_t h = conception::empreinte (n, echelle, *p);
    Lineaire* publie = ensembles.latestPublished();
    if (publie != nullptr && publie->longueur == n && h == empreinteCourante)
        return 25;

    conception::Courbes courbes;
    conception::courbes (*p, echelle, fs, n, courbes);
    std::array<std::vector<double>, 4> amplitudes;
    conception::amplitudes (courbes, amplitudes);
    ++nbConceptions;

    std::array<juce::AudioBuffer<float>, 4> reponses;
    for (size_t e = 0; e < 4; ++e)
        conception::fir (amplitudes[e], n, reponses[e]);
    auto convolutions = std::make_unique<Convolutions> (reponses, courbes.avecMS);
    if (publie != nullptr && publie->longueur == n)
    {
        // The set plays: its convolutions are replaced by the audio thread, with a cross-fade.
        auto recharge = std::make_unique<Recharge>();
        // The number ties the recharge to this set; if another set has taken over by the time it
        // is read, it is ignored.
        recharge->serie = publie->serie;
        recharge->convolutions = std::move (convolutions);
        recharges.publish (std::move (recharge));
    }
    else
        ensembles.publish (std::make_unique<Lineaire> (n, std::move (convolutions)));
    empreinteCourante = h;
    return 25;
}

// Designs at once on the calling thread, without waiting for a slice or for process. It allocates,
// so it is not for the audio thread, and it uses the stored scale without any modulation offset.
void Moteur::concevoirPour (const Parametres& p)
{
    const std::lock_guard<std::mutex> l (verrou);
    derniersParametres.store (&p, std::memory_order_release);
    echelleCourante.store (std::clamp (fini (p.echelle.load(), 1.0f), 0.0f, 2.0f));
    tranche();
}

// True when the last design published fits this length and the present settings. The audio thread
// may not have taken it yet, or may still be fading towards it.
bool Moteur::ensemblePretPour (int longueur) const
{
    const std::lock_guard<std::mutex> l (verrou);
    const auto* p = derniersParametres.load (std::memory_order_acquire);
    const auto* publie = ensembles.latestPublished();
    return p != nullptr && publie != nullptr && publie->longueur == longueur
        && conception::empreinte (longueur, echelleCourante.load(), *p) == empreinteCourante;
}

size_t Moteur::ensemblesTenus() const
{
    const std::lock_guard<std::mutex> l (verrou);
    return ensembles.numHeld();
}
} // namespace ProEq
