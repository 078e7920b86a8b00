/*
 * Turns a frequency, Q and gain into the coefficients of a second-order filter, and computes the
 * response those coefficients give. Each design takes the cosine and sine of its limited angle
 * from trigFor, forms six unnormalised values in double and passes them to setCoefficients, which
 * divides by a0 and rounds to float. magnitudeAt starts from the rounded floats, so it shows the
 * filter that really runs.
 */
#include "core/dsp/Biquad.h"
#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
constexpr double twoPi = 2.0 * 3.14159265358979323846;

struct Trig { double c, s; };

Trig trigFor (float f, double rate) noexcept
{
    const double r = rate > 0.0 ? rate : 44100.0;
    double hz = (double) f;
    // Written as a negated comparison so that a NaN frequency also lands on the lower limit.
    if (! (hz > 1.0e-3)) hz = 1.0e-3;
    // At 44100 Hz the ceiling is 21609 Hz. The angle stays below pi, so the sine, and with it
    // alpha, stays positive.
    hz = std::min (hz, 0.49 * r);
    const double w0 = twoPi * hz / r;
    return { std::cos (w0), std::sin (w0) };
}

// A zero, negative or NaN Q becomes 0.001, so alpha never divides by zero.
double safeQ (float q) noexcept { return q > 1.0e-3f ? (double) q : 1.0e-3; }
} // namespace

void Biquad::setCoefficients (double nb0, double nb1, double nb2, double a0, double na1, double na2) noexcept
{
    b0 = (float) (nb0 / a0); b1 = (float) (nb1 / a0); b2 = (float) (nb2 / a0);
    a1 = (float) (na1 / a0); a2 = (float) (na2 / a0);
}

void Biquad::setPassThrough() noexcept { b0 = 1.0f; b1 = b2 = a1 = a2 = 0.0f; }

void Biquad::setHP (float f, float q, double rate) noexcept
{
    const auto t = trigFor (f, rate);
    const double alpha = t.s / (2.0 * safeQ (q));
    // The three numerator terms sum to zero, so a constant input is removed entirely.
    setCoefficients ((1 + t.c) / 2, -(1 + t.c), (1 + t.c) / 2, 1 + alpha, -2 * t.c, 1 - alpha);
}

void Biquad::setLP (float f, float q, double rate) noexcept
{
    const auto t = trigFor (f, rate);
    const double alpha = t.s / (2.0 * safeQ (q));
    setCoefficients ((1 - t.c) / 2, 1 - t.c, (1 - t.c) / 2, 1 + alpha, -2 * t.c, 1 - alpha);
}

void Biquad::setBP (float f, float q, double rate) noexcept
{
    const auto t = trigFor (f, rate);
    const double alpha = t.s / (2.0 * safeQ (q));
    setCoefficients (alpha, 0.0, -alpha, 1 + alpha, -2 * t.c, 1 - alpha);
}

void Biquad::setPeak (float f, float q, float gainDb, double rate) noexcept
{
    const auto t = trigFor (f, rate);
    const double alpha = t.s / (2.0 * safeQ (q));
    // A is the square root of the linear gain, because the response at the centre is A squared: 12
    // dB gives A of about 1.995 and a gain of about 3.98. At 0 dB numerator and denominator are
    // equal and the section changes nothing.
    const double A = std::pow (10.0, (double) gainDb / 40.0);
    setCoefficients (1 + alpha * A, -2 * t.c, 1 - alpha * A, 1 + alpha / A, -2 * t.c, 1 - alpha / A);
}

void Biquad::setLowShelf (float f, float gainDb, double rate) noexcept
{
    const auto t = trigFor (f, rate);
    const double A = std::pow (10.0, (double) gainDb / 40.0);
    // This is 2 sqrt(A) alpha with Q near 0.707. Beta cancels at 0 Hz, where the gain is A
    // squared, and at Nyquist, where it is 1.
    const double beta = 2.0 * std::sqrt (A) * t.s / 1.414;
    const double c = t.c;
    setCoefficients (A * ((A + 1) - (A - 1) * c + beta), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - beta),
           (A + 1) + (A - 1) * c + beta, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - beta);
}

void Biquad::setHighShelf (float f, float gainDb, double rate) noexcept
{
    const auto t = trigFor (f, rate);
    const double A = std::pow (10.0, (double) gainDb / 40.0);
    const double beta = 2.0 * std::sqrt (A) * t.s / 1.414;
    const double c = t.c;
    // The low shelf with the sign of its cosine terms turned round: gain 1 at 0 Hz and A squared
    // at Nyquist.
    setCoefficients (A * ((A + 1) + (A - 1) * c + beta), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - beta),
           (A + 1) - (A - 1) * c + beta, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - beta);
}

double Biquad::magnitudeAt (double f, double rate) const noexcept
{
    // Unlike the setters, this neither limits f nor replaces a bad rate, so the rate must be above
    // zero.
    const double w = twoPi * f / rate;
    const std::complex<double> z1 = std::polar (1.0, -w), z2 = std::polar (1.0, -2.0 * w);
    const auto num = (double) b0 + (double) b1 * z1 + (double) b2 * z2;
    const auto den = 1.0 + (double) a1 * z1 + (double) a2 * z2;
    return std::abs (num / den);
}
