/*
 * Computes the string loop's coefficients: its loss, its dispersion and the line length that keeps
 * it in tune. Targets are drawn first, then approached by the two suivre methods. accorder
 * subtracts the delay of the current pole and fret filter, so it belongs after suivrePerte and
 * before suivreLongueur.
 */
#include "engines/physical/BoucleCorde.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float pi = 3.14159265358979323846f;
constexpr float deuxPi = 6.28318530717958647692f;

/** Phase delay (samples) of one first-order allpass with coefficient a at w radians per sample. */
float retardPasseTout (float a, float w) noexcept
{
    return 1.0f - 2.0f * std::atan2 (a * std::sin (w), 1.0f + a * std::cos (w)) / w;
}
} // namespace

void BoucleCorde::preparer (int L, float fe)
{
    ligne.assign ((size_t) L, 0.0f);
    // Wraps an index with a single AND, which works only when L is a power of two.
    masque = L - 1;
    ecriture = 0;
    coefFrette = 1.0f - 31.4159279f / fe;
    // Values accorder can't match, since it holds f at 1 or more: its next call designs the
    // dispersion afresh.
    derniereFrequence = 0.0f;
    derniereRaideur = -1.0f;
}

void BoucleCorde::effacer() noexcept
{
    std::fill (ligne.begin(), ligne.end(), 0.0f);
    ecriture = 0;
    std::fill (dispX, dispX + 4, 0.0f);
    std::fill (dispY, dispY + 4, 0.0f);
    perteEtat = fretteX = fretteY = 0.0f;
}

void BoucleCorde::amortir (float k) noexcept
{
    for (auto& x : ligne)
        x *= k;
    for (int i = 0; i < 4; ++i)
    {
        dispX[i] *= k;
        dispY[i] *= k;
    }
    perteEtat *= k;
}

void BoucleCorde::dessinerPerte (float f, float Tl, float Th, float fe) noexcept
{
    // The wave passes the loop f times a second, so Tl * f passes must multiply to 0.001. For 100
    // Hz and 3 s, 300 passes give 0.977 each.
    const float Gl = std::pow (10.0f, -3.0f / (std::max (Tl, 0.01f) * f));
    const float Gh = std::pow (10.0f, -3.0f / (std::max (Th, 0.005f) * f));
    // The cap keeps 1 - rho above zero for the division below, even when Th exceeds Tl.
    const float q = std::min (Gh / Gl, 0.9999f);
    const float rho = q * q;
    float p = 0.0f;
    if (rho < 0.9999f)
    {
        const float wh = deuxPi * std::min (0.45f * fe, std::max (2.0f * f, 4000.0f)) / fe;
        const float c = 1.0f - rho * std::cos (wh);
        // The smaller root of the quadratic that sets the one-pole's squared gain at wh, relative
        // to DC, to rho; the roots multiply to 1, so this one is the stable pole.
        p = (c - std::sqrt (std::max (c * c - (1.0f - rho) * (1.0f - rho), 0.0f))) / (1.0f - rho);
    }
    p = p >= 0.0f ? (p <= 0.95f ? p : 0.95f) : 0.0f;
    const float w1 = deuxPi * f / fe;
    const float H1 = (1.0f - p) / std::sqrt (1.0f - 2.0f * p * std::cos (w1) + p * p);
    poleCible = p;
    // Dividing by H1 makes the loop gain at f equal Gl, while the cap holds the gain at DC, the
    // filter's peak, below 1.
    gainCible = (1.0f - p) * std::min (Gl / std::max (H1, 0.000001f), 0.99995f);
}

void BoucleCorde::suivrePerte (bool demarre, bool avecFrette) noexcept
{
    if (demarre)
    {
        pole += 0.25f * (poleCible - pole);
        gain += 0.25f * (gainCible - gain);
    }
    else
    {
        pole = poleCible;
        gain = gainCible;
    }
    frette = avecFrette;
}

void BoucleCorde::accorder (float f, float B, float fe) noexcept
{
    f = std::max (f, 1.0f);
    // Small glides skip the costly search: at 440 Hz the pitch must move by more than 0.88 Hz. The
    // length below is still recomputed on each call.
    if (std::abs (f - derniereFrequence) > 0.002f * f || std::abs (B - derniereRaideur) > 1e-7f)
    {
        float a = 0.0f;
        if (B >= 1e-7f)
        {
            int n = (int) (5000.0f / f);
            n = n < 3 ? 2 : std::min (n, 24);
            const float w = deuxPi * f / fe;
            const float nn = (float) n;
            const float wn = std::min (w * nn * std::sqrt ((B * nn * nn + 1.0f) / (B + 1.0f)), 2.984513f);
            // How many samples earlier partial n must come round than the fundamental, for the
            // stretched tuning of a stiff string.
            const float D = (1.0f - std::sqrt ((B + 1.0f) / (B * nn * nn + 1.0f))) * fe / f;
            float lo = -0.95f, hi = 0.0f;
            for (int k = 0; k < 28; ++k)
            {
                const float mid = 0.5f * (lo + hi);
                const float tw = retardPasseTout (mid, w);
                // Too much spread, or allpasses that leave fewer than 6 samples of the period,
                // moves the search toward 0. hi is thus 0 or a value that passed both tests.
                if (4.0f * (tw - retardPasseTout (mid, wn)) > D || 4.0f * tw > fe / f - 6.0f)
                    lo = mid;
                else
                    hi = mid;
            }
            a = hi;
        }
        coefDispersion = a;
        derniereFrequence = f;
        derniereRaideur = B;
    }
    const float w = deuxPi * f / fe;
    const float sw = std::sin (w), cw = std::cos (w);
    const float phiL = std::atan2 (pole * sw, 1.0f - pole * cw) / w;
    const float phiB = frette ? -((pi - w) * 0.5f - std::atan2 (coefFrette * sw, 1.0f - coefFrette * cw)) / w : 0.0f;
    // At 48000 Hz and f = 100, with no dispersion, 480 - 1 - 4 leaves 475 samples before the loss
    // and fret terms.
    longueurCible = std::max (fe / f - 1.0f - 4.0f * retardPasseTout (coefDispersion, w) - phiL - phiB, 1.5f);
}

void BoucleCorde::suivreLongueur (bool demarre) noexcept
{
    // Only the step is set here; longueur itself must be advanced by it sample by sample.
    if (demarre)
        pasLongueur = (longueurCible - longueur) / 32.0f;
    else
    {
        longueur = longueurCible;
        pasLongueur = 0.0f;
    }
}
} // namespace Physique
