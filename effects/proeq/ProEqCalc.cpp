/*
 * Designs the biquad sections of a band and computes the magnitude of a cascade of them. sections
 * limits its inputs, turns the frequency into an angle and builds the shape itself, through the
 * shelf helpers, or through coupe for cuts that need several sections. Results are normalised to
 * a0 = 1, which is why Coef has no a0 and the two response functions use 1 in their denominators.
 * Nothing is stored between calls.
 */
#include "effects/proeq/ProEqCalc.h"
#include "effects/proeq/ProEqParametres.h"
#include <algorithm>
#include <cmath>
#include <complex>

namespace ProEq::calc
{
namespace
{
constexpr double pi = 3.14159265358979323846;

Coef normaliser (double b0, double b1, double b2, double a0, double a1, double a2) noexcept
{
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

// `pente` is the bandwidth term (alpha, or sin w0 for the tilt), not the slope setting of a cut.
// The gain is A squared at 0 Hz and 1 at half the sample rate; plateauHautCoef mirrors this.
Coef plateauBasCoef (double A, double cw, double pente) noexcept
{
    const double s = 2.0 * std::sqrt (A) * pente;
    return normaliser (A * ((A + 1) - (A - 1) * cw + s), 2 * A * ((A - 1) - (A + 1) * cw),
                       A * ((A + 1) - (A - 1) * cw - s), (A + 1) + (A - 1) * cw + s,
                       -2 * ((A - 1) + (A + 1) * cw), (A + 1) + (A - 1) * cw - s);
}

Coef plateauHautCoef (double A, double cw, double pente) noexcept
{
    const double s = 2.0 * std::sqrt (A) * pente;
    return normaliser (A * ((A + 1) + (A - 1) * cw + s), -2 * A * ((A - 1) + (A + 1) * cw),
                       A * ((A + 1) + (A - 1) * cw - s), (A + 1) - (A - 1) * cw + s,
                       2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - s);
}

int coupe (bool passeHaut, double w0, double q, int pente, Coef* out) noexcept
{
    // An odd order takes one first-order section, then pairs. Order 3 gives that section plus a
    // pair of Q 1; order 4 gives pairs of Q 0.541 and 1.307. `out` needs room for half the order,
    // rounded up.
    const int ordre = penteDb (pente) / 6;
    const double cw = std::cos (w0), sw = std::sin (w0);
    int n = 0;
    if (ordre % 2 == 1)
    {
        const double t = std::tan (w0 / 2.0);
        Coef c;
        c.b0 = passeHaut ? 1.0 / (1.0 + t) : t / (1.0 + t);
        c.b1 = passeHaut ? -1.0 / (1.0 + t) : t / (1.0 + t);
        c.a1 = (t - 1.0) / (1.0 + t);
        out[n++] = c;
    }
    const int paires = ordre / 2;
    for (int k = 0; k < paires; ++k)
    {
        // Butterworth pole Qs, rising towards the last section.
        double qk = (ordre % 2 == 0) ? 1.0 / (2.0 * std::cos ((2 * k + 1) * pi / (2.0 * ordre)))
                                     : 1.0 / (2.0 * std::cos ((k + 1) * pi / ordre));
        // A q of 0.7071 leaves the Butterworth response unchanged. For order 2 the section's Q
        // becomes q itself; order 1 has no pair, so q does nothing there.
        if (k == paires - 1)
            qk *= q / 0.7071;
        const double alpha = sw / (2.0 * qk);
        const double b0 = passeHaut ? (1.0 + cw) / 2.0 : (1.0 - cw) / 2.0;
        const double b1 = passeHaut ? -(1.0 + cw) : 1.0 - cw;
        out[n++] = normaliser (b0, b1, b0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
    }
    return n;
}
} // namespace

int sections (int forme, double freq, double q, double gainDb, int pente, double fs, Coef* out) noexcept
{
    // The negated comparison also rejects a NaN sample rate.
    if (forme < 0 || forme > 7 || out == nullptr || ! (fs > 0.0))
        return 0;
    if (! std::isfinite (freq)) freq = 1000.0;
    if (! std::isfinite (q)) q = 0.7071;
    if (! std::isfinite (gainDb)) gainDb = 0.0;
    // Stored dynamic ranges are not clamped, so a design gain can be anything: beyond this the
    // coefficients would overflow to infinity.
    gainDb = std::clamp (gainDb, -120.0, 120.0);
    // Staying under half the sample rate keeps sin w0 above zero and the tangent in coupe finite.
    const double w0 = 2.0 * pi * (freq < 5.0 ? 5.0 : std::min (freq, 0.49 * fs)) / fs;
    q = std::clamp (q, 0.025, 40.0);
    // A is the square root of the linear gain: 12 dB gives A = 1.995, and the bell reaches A
    // squared = 3.98 at its centre. At 0 dB A is 1 and the bell's numerator equals its
    // denominator.
    const double A = std::pow (10.0, gainDb / 40.0);
    const double cw = std::cos (w0), sw = std::sin (w0);
    const double alpha = sw / (2.0 * q);

    switch (forme)
    {
        case cloche:
            out[0] = normaliser (1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A);
            return 1;
        case plateauBas:
            out[0] = plateauBasCoef (A, cw, alpha);
            return 1;
        case plateauHaut:
            out[0] = plateauHautCoef (A, cw, alpha);
            return 1;
        case coupeBas:
            return coupe (true, w0, q, pente, out);
        case coupeHaut:
            return coupe (false, w0, q, pente, out);
        case encoche:
            out[0] = normaliser (1, -2 * cw, 1, 1 + alpha, -2 * cw, 1 - alpha);
            return 1;
        case passeBande:
            // The peak is 0 dB whatever the Q, so a level measured through this shape needs no
            // correction.
            out[0] = normaliser (alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
            return 1;
        case inclinaison:
        {
            // Lows down by half the gain, highs up by half; the band's Q has no effect.
            out[0] = plateauBasCoef (std::pow (10.0, -gainDb / 80.0), cw, sw);
            // Dividing by 80 instead of 40 halves the gain: 12 dB gives +6 dB here and -6 dB in
            // the low shelf.
            out[1] = plateauHautCoef (std::pow (10.0, gainDb / 80.0), cw, sw);
            return 2;
        }
        default: break;
    }
    return 0;
}

double magnitudeCarree (const Coef* c, int count, double cosW, double sinW) noexcept
{
    // z^-1 = cos w - j sin w; z^-2 = cos 2w - j sin 2w.
    const double cos2 = cosW * cosW - sinW * sinW, sin2 = 2.0 * cosW * sinW;
    double m = 1.0;
    for (int i = 0; i < count; ++i)
    {
        const auto& s = c[i];
        const double nr = s.b0 + s.b1 * cosW + s.b2 * cos2, ni = -(s.b1 * sinW + s.b2 * sin2);
        const double dr = 1.0 + s.a1 * cosW + s.a2 * cos2, di = -(s.a1 * sinW + s.a2 * sin2);
        const double d = dr * dr + di * di;
        // A pole exactly on the unit circle would divide by zero; a huge finite value stands in
        // for infinity.
        m *= d > 0.0 ? (nr * nr + ni * ni) / d : 1.0e300;
    }
    return m;
}

double reponseDb (const Coef* c, int count, double freq, double fs) noexcept
{
    if (count <= 0 || c == nullptr || ! (fs > 0.0))
        return 0.0;
    const double w = 2.0 * pi * freq / fs;
    std::complex<double> h (1.0, 0.0);
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = z1 * z1;
    for (int i = 0; i < count; ++i)
        h *= (c[i].b0 + c[i].b1 * z1 + c[i].b2 * z2) / (1.0 + c[i].a1 * z1 + c[i].a2 * z2);
    return 20.0 * std::log10 (std::max (std::abs (h), 1.0e-12));
}
} // namespace ProEq::calc
