/*
 * Applies one equaliser band to a short run of samples, starting from settings that may change
 * between calls. traiter limits the modulated settings, glides towards them, measures the level if
 * the band is dynamic, redesigns the sections when the result has moved enough, and then filters
 * the channel the band works on. Glide values, coefficients and memories carry over from call to
 * call, so calls must follow the signal in order. clearMemories drops the audio history alone,
 * while oublier also forces a fresh start and a new design.
 */
#include "effects/proeq/ProEqBandFilter.h"
#include <algorithm>
#include <atomic>
#include <cmath>

namespace ProEq
{
namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
} // namespace

void BandFilter::clearMemories() noexcept
{
    effacer (sectionsG);
    effacer (sectionsD);
    detZ1 = detZ2 = 0.0;
    enveloppe = 0.0;
}

void BandFilter::oublier() noexcept
{
    clearMemories();
    initialisee = false;
    lastShape = lastSlope = lastChannel = -1;
    // A negative value marks "nothing designed": traiter tests designedFreq for it directly, and
    // detFreq at -1 lies far from any smoothed frequency, so the detector is designed again too.
    designedFreq = -1.0;
    detFreq = detQ = -1.0;
}

double BandFilter::traiter (const Bande& b, const std::array<float, 3>& m, double* workL, double* workR, double* workM, int n,
                            float scale, bool stereo, double fs) noexcept
{
    if (! b.active.load (relaxed) || b.bypass.load (relaxed))
    {
        // Clears once on the way out, so a band switched on again starts from silent memories and
        // jumps straight to its settings.
        if (initialisee)
        {
            clearMemories();
            initialisee = false;
        }
        return 0.0;
    }
    const int canal = b.canal.load (relaxed);
    const int mode = (stereo && canal >= 0 && canal <= 4) ? canal : 0;
    const int forme = b.forme.load (relaxed);
    const int pente = b.pente.load (relaxed);

    double f = (double) b.freq.load (relaxed) * std::exp2 ((double) m[0]);
    // The test is written so that NaN fails it and gives 10 Hz. At 48 kHz the upper limit is 21600
    // Hz.
    f = f >= 10.0 ? std::min (f, 0.45 * fs) : 10.0;
    double q = (double) b.q.load (relaxed) * std::exp2 ((double) m[2]);
    q = q >= 0.025 ? std::min (q, 40.0) : 0.025;
    double g = (double) b.gain.load (relaxed) + m[1];
    // The clamp comes before the scale: 28 dB plus 6 dB of modulation is held to 30, and a scale
    // of 0.5 then gives 15 dB.
    g = std::isfinite (g) ? std::clamp (g, -30.0, 30.0) * scale : 0.0;

    // Old memories do not suit a new shape, slope or channel, so they are cleared. The glide goes
    // on from where it was unless the band is restarting.
    if (! initialisee || forme != lastShape || pente != lastSlope || mode != lastChannel)
    {
        effacer (sectionsG);
        effacer (sectionsD);
        if (! initialisee)
        {
            freqLissee = f;
            qLisse = q;
            gainLisse = g;
            detZ1 = detZ2 = enveloppe = 0.0;
        }
        initialisee = true;
        lastShape = forme;
        lastSlope = pente;
        lastChannel = mode;
        designedFreq = -1.0;
    }

    // 15 ms glide: geometric for frequency and Q, linear for gain.
    const double c = 1.0 - std::exp (-n / (0.015 * fs));
    // c depends on n, so the glide lasts as long whatever the sub-block length. With 32 samples at
    // 48 kHz c is about 0.043, and a move from 1000 to 2000 Hz first reaches about 1031 Hz.
    freqLissee = std::exp (std::log (freqLissee) + c * (std::log (f) - std::log (freqLissee)));
    qLisse = std::exp (std::log (qLisse) + c * (std::log (q) - std::log (qLisse)));
    gainLisse += c * (g - gainLisse);

    // The signal worked on; for mid and side the other half is kept to rebuild left and right.
    std::array<double, subBlock> autre;
    double* signal = mode == canalGauche ? workL : mode == canalDroite ? workR : workM;
    if (mode == canalMilieu || mode == canalCote)
    {
        for (int i = 0; i < n; ++i)
        {
            const double mid = 0.5 * (workL[(size_t) i] + workR[(size_t) i]);
            const double side = 0.5 * (workL[(size_t) i] - workR[(size_t) i]);
            workM[(size_t) i] = mode == canalMilieu ? mid : side;
            autre[(size_t) i] = mode == canalMilieu ? side : mid;
        }
    }

    double decalage = 0.0;
    if (b.dyn.load (relaxed) && porteGain (forme))
    {
        if (std::abs (freqLissee - detFreq) > 0.001 || std::abs (qLisse - detQ) > 1.0e-4)
        {
            Coef det[calc::maxSections];
            calc::sections (passeBande, freqLissee, std::max (qLisse, 0.3), 0.0, 1, fs, det);
            detector = det[0];
            detFreq = freqLissee;
            detQ = qLisse;
        }
        const double aA = std::exp (-1.0 / (std::max ((double) b.attaque.load (relaxed), 0.1) * 0.001 * fs));
        const double aR = std::exp (-1.0 / (std::max ((double) b.relache.load (relaxed), 1.0) * 0.001 * fs));
        const Coef dc = detector;
        double z1 = detZ1, z2 = detZ2, env = enveloppe;
        for (int i = 0; i < n; ++i)
        {
            // The detector listens before this band filters, so its own gain does not feed back
            // into the measurement. In stereo one mean signal drives both sides equally.
            const double x = mode == canalStereo ? 0.5 * (workL[(size_t) i] + workR[(size_t) i]) : signal[i];
            const double y = dc.b0 * x + z1;
            z1 = dc.b1 * x - dc.a1 * y + z2;
            z2 = dc.b2 * x - dc.a2 * y;
            const double a = std::abs (y) > env ? aA : aR;
            env = a * env + (1.0 - a) * std::abs (y);
        }
        detZ1 = z1;
        detZ2 = z2;
        enveloppe = std::isfinite (env) ? env : 0.0;
        const double niveau = enveloppe > 0.0 ? std::max (20.0 * std::log10 (enveloppe), -100.0) : -100.0;
        const double seuil = b.seuil.load (relaxed), plage = b.plage.load (relaxed);
        // The full range is reached 12 dB above the threshold. With a threshold of -30 dB, a range
        // of -6 dB and a level of -24 dB, half the range applies: -3 dB at scale 1.
        decalage = plage * std::clamp ((niveau - seuil) / 12.0, 0.0, 1.0) * scale;
        if (! std::isfinite (decalage)) decalage = 0.0;
    }

    const double designGain = gainLisse + decalage;
    if (designedFreq < 0.0 || std::abs (freqLissee - designedFreq) > 1.0e-4 * designedFreq
        || std::abs (designGain - designedGain) > 0.001 || std::abs (qLisse - designedQ) > 1.0e-4)
    {
        Coef s[calc::maxSections];
        const int nb = calc::sections (forme, freqLissee, qLisse, designGain, pente, fs, s);
        // Both sides share the coefficients but keep separate memories, which are left alone here
        // so that a gliding band does not click.
        for (int k = 0; k < calc::maxSections; ++k)
            sectionsG[(size_t) k].c = sectionsD[(size_t) k].c = k < nb ? s[k] : Coef {};
        nbSections = nb;
        designedFreq = freqLissee;
        designedGain = designGain;
        designedQ = qLisse;
    }

    switch (mode)
    {
        case canalGauche:
        case canalDroite:
            filtrer (sectionsG, nbSections, signal, n);
            break;
        case canalMilieu:
        case canalCote:
            filtrer (sectionsG, nbSections, workM, n);
            for (int i = 0; i < n; ++i)
            {
                const double mid = mode == canalMilieu ? workM[(size_t) i] : autre[(size_t) i];
                const double side = mode == canalMilieu ? autre[(size_t) i] : workM[(size_t) i];
                workL[(size_t) i] = mid + side;
                workR[(size_t) i] = mid - side;
            }
            break;
        default:
            filtrer (sectionsG, nbSections, workL, n);
            filtrer (sectionsD, nbSections, workR, n);
            break;
    }
    return decalage;
}
} // namespace ProEq
