/*
 * Designs linear-phase filters from the bands and runs them as convolutions. courbes multiplies
 * the frozen bands into gain curves, amplitudes turns those into the four input-to-output paths,
 * and fir makes the taps of one path; Convolutions then packs the four responses into one or two
 * stereo convolutions. empreinte sums up the settings in a hash, so a caller can tell when a
 * design is out of date. Lineaire owns the convolutions of one set and gives it a number by which
 * later replacements find it.
 */
#include "effects/proeq/ProEqLineaire.h"
#include "effects/proeq/ProEqCalc.h"
#include <cmath>
#include <cstring>

namespace ProEq
{
namespace
{
std::atomic<int> nbVivants { 0 };
std::atomic<uint64_t> derniereSerie { 0 };
constexpr double pi = 3.14159265358979323846;
}

Convolutions::Convolutions (const std::array<juce::AudioBuffer<float>, 4>& r, bool avecMS)
{
    // The length comes from the first response of the pair, so both must be equally long. fir
    // gives the same N taps to all four.
    const auto paire = [&r] (size_t a, size_t b) {
        juce::AudioBuffer<float> deux (2, r[a].getNumSamples());
        deux.copyFrom (0, 0, r[a], 0, 0, r[a].getNumSamples());
        deux.copyFrom (1, 0, r[b], 0, 0, r[b].getNumSamples());
        return std::make_unique<PartitionedConvolution> (deux, 2, bloc, PartitionedConvolution::Head::direct);
    };
    direct = paire (0, 3);
    if (avecMS)
        cross = paire (1, 2);
}

void Convolutions::reset() noexcept
{
    direct->reset();
    if (cross != nullptr)
        cross->reset();
}

void Convolutions::process (const float* left, const float* right, float* outL, float* outR, float* crossL, float* crossR,
                            int n) noexcept
{
    const size_t octets = sizeof (float) * (size_t) n;
    // The convolution works in place, so the input is copied to the output first. The inputs are
    // read again for the cross terms, so the outputs must not overlap them.
    std::memcpy (outL, left, octets);
    std::memcpy (outR, right, octets);
    float* const sorties[2] = { outL, outR };
    direct->process (sorties, 2, n);
    if (cross == nullptr)
        return;
    // The sides are swapped on purpose: crossL carries the right input, which the cross responses
    // turn into its share of the left output.
    std::memcpy (crossL, right, octets);
    std::memcpy (crossR, left, octets);
    float* const croises[2] = { crossL, crossR };
    cross->process (croises, 2, n);
    juce::FloatVectorOperations::add (outL, crossL, n);
    juce::FloatVectorOperations::add (outR, crossR, n);
}

// Numbers start at 1, so a Recharge left at its default serie of 0 matches no set.
Lineaire::Lineaire (int n, std::unique_ptr<Convolutions> premieres)
    : longueur (n), serie (++derniereSerie), jouees (std::move (premieres))
{
    ++nbVivants;
}

Lineaire::~Lineaire() { --nbVivants; }

int Lineaire::vivants() noexcept { return nbVivants.load(); }

namespace conception
{
bool vivante (const Bande& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    if (! b.active.load (r) || b.bypass.load (r))
        return false;
    return (b.dyn.load (r) && porteGain (b.forme.load (r))) || b.modulee();
}

// For given settings, a band in use and not bypassed is either frozen or live. This split keeps it
// from being applied twice, in the FIR and again after it.
bool figee (const Bande& b) noexcept
{
    constexpr auto r = std::memory_order_relaxed;
    return b.active.load (r) && ! b.bypass.load (r) && ! vivante (b);
}

uint64_t empreinte (int n, float echelle, const Parametres& p) noexcept
{
    uint64_t h = 0x14650fb0739d0383ull;
    const auto mix = [&h] (uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    const auto bits = [] (float f) { uint32_t u; std::memcpy (&u, &f, sizeof u); return (uint64_t) u; };
    mix ((uint64_t) n);
    mix (bits (echelle));
    for (const auto& b : p.bandes)
    {
        if (! b.active.load())
        {
            // An unused band and a bypassed one mix in the same 0, since neither filters anything;
            // switching between these states causes no redesign.
            mix (0);
            continue;
        }
        const bool applique = ! b.bypass.load();
        mix (applique ? 1 : 0);
        if (! applique)
            continue;
        mix ((uint64_t) (int64_t) b.forme.load());
        mix ((uint64_t) (int64_t) b.pente.load());
        mix ((uint64_t) (int64_t) b.canal.load());
        mix (b.dyn.load() ? 1 : 0);
        mix (b.modulee() ? 1 : 0);
        mix (bits (b.freq.load()));
        mix (bits (b.gain.load()));
        mix (bits (b.q.load()));
    }
    return h;
}

void courbes (const Parametres& p, float echelle, double fs, int n, Courbes& out)
{
    const size_t bins = (size_t) n / 2 + 1;
    for (auto* v : { &out.gauche, &out.droite, &out.milieu, &out.cote })
        v->assign (bins, 1.0);
    out.avecMS = false;

    std::vector<double> cosW (bins), sinW (bins);
    for (size_t k = 0; k < bins; ++k)
    {
        // The end bins are read slightly inside the range, at 1 Hz and 0.4999 fs. With n = 2048 at
        // 48 kHz, bin 1 stands at 23.4 Hz.
        const double f = k == 0 ? 1.0 : std::min ((double) k * fs / n, 0.4999 * fs);
        cosW[k] = std::cos (2.0 * pi * f / fs);
        sinW[k] = std::sin (2.0 * pi * f / fs);
    }
    Coef sections[calc::maxSections];
    for (const auto& b : p.bandes)
    {
        if (! figee (b))
            continue;
        const int nb = calc::sections (b.forme.load(), b.freq.load(), b.q.load(), (double) b.gain.load() * echelle,
                                       b.pente.load(), fs, sections);
        if (nb <= 0)
            continue;
        const int canal = b.canal.load();
        std::vector<double>* cibles[2] = { nullptr, nullptr };
        switch (canal)
        {
            case canalGauche: cibles[0] = &out.gauche; break;
            case canalDroite: cibles[0] = &out.droite; break;
            case canalMilieu: cibles[0] = &out.milieu; out.avecMS = true; break;
            case canalCote: cibles[0] = &out.cote; out.avecMS = true; break;
            // A stereo band, or an unknown channel value, goes into both side curves and needs no
            // cross terms.
            default: cibles[0] = &out.gauche; cibles[1] = &out.droite; break;
        }
        for (size_t k = 0; k < bins; ++k)
        {
            // Floored as reponseDb floors it, so a notch's zero stays a finite -240 dB.
            const double m = std::max (std::sqrt (calc::magnitudeCarree (sections, nb, cosW[k], sinW[k])), 1.0e-12);
            for (auto* c : cibles)
                if (c != nullptr) (*c)[k] *= m;
        }
    }
}

void amplitudes (const Courbes& c, std::array<std::vector<double>, 4>& out)
{
    const size_t bins = c.gauche.size();
    for (auto& v : out)
        v.assign (bins, 0.0);
    for (size_t k = 0; k < bins; ++k)
    {
        if (! c.avecMS)
        {
            out[0][k] = c.gauche[k];
            out[3][k] = c.droite[k];
            continue;
        }
        // Left and right bands act first, then mid and side.
        const double somme = 0.5 * (c.milieu[k] + c.cote[k]), diff = 0.5 * (c.milieu[k] - c.cote[k]);
        // With mid at 1 and side at 0, somme and diff are both 0.5, so each output receives half
        // of each input: a mono signal. Equal mid and side curves make the cross terms zero.
        out[0][k] = c.gauche[k] * somme;
        out[1][k] = c.droite[k] * diff;
        out[2][k] = c.gauche[k] * diff;
        out[3][k] = c.droite[k] * somme;
    }
}

void fir (const std::vector<double>& a, int n, juce::AudioBuffer<float>& out)
{
    RealFft<double> fft (n);
    auto* spectre = fft.spectrum();
    // Alternating signs delay the response by n/2 samples, which puts its peak in the middle of
    // the taps. Bins missing from a short curve count as zero.
    for (int k = 0; k <= n / 2; ++k)
        spectre[k] = k < (int) a.size() ? ((k % 2 == 0) ? a[(size_t) k] : -a[(size_t) k]) : 0.0;   // a_k e^(-j pi k)
    fft.inverse();
    out.setSize (1, n);
    auto* d = out.getWritePointer (0);
    const double* t = fft.time();
    for (int i = 0; i < n; ++i)
    {
        const double w = 0.42 - 0.5 * std::cos (2.0 * pi * i / n) + 0.08 * std::cos (4.0 * pi * i / n);
        // The division by n undoes the gain of the inverse transform. A curve of all ones gives a
        // single tap of 1 at n/2, where the window is 0.42 + 0.5 + 0.08 = 1.
        d[i] = (float) (t[i] / n * w);
    }
}
} // namespace conception
} // namespace ProEq
