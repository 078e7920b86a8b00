#include "effects/types/FxSkFilter.h"
#include "effects/slotparams/FxDriveParams.h"
#include "effects/slotparams/FxFilterParams.h"
#include "effects/FxMath.h"
#include <algorithm>
#include <cmath>

namespace
{
/** tanh by its [7/6] continued-fraction approximant: within 1e-6 inside +-3 and 1e-4 up to +-4.97,
    rising monotonically to 0.9999994 there and held beyond, so it stays below 1 and the Jacobian's
    1 - tanh^2 stays positive. Several times cheaper than std::tanh, which matters at up to seven
    evaluations per sample. The solver works in double precision so that its stopping
    threshold (a residual sum below 1e-7) is reachable for signals near full scale; in single
    precision the rounding alone keeps most samples at the full six steps. */
inline double tanhApprox (double x) noexcept
{
    x = std::clamp (x, -4.97, 4.97);
    const double x2 = x * x;
    const double num = x * (135135.0 + x2 * (17325.0 + x2 * (378.0 + x2)));
    const double den = 135135.0 + x2 * (62370.0 + x2 * (3150.0 + x2 * 28.0));
    return num / den;
}

inline double clip1 (double v) noexcept { return std::clamp (v, -1.0, 1.0); }

/** The two derivatives (per unit of g) of the model at (y1, y2) with the input held at x, and
    their partial derivatives for the Jacobian. */
struct Eval
{
    double f1, f2;
    double d1, d2;     // 1 - tanh^2 of each argument
    double cd;         // derivative of the clipped feedback term by y2
};

inline Eval evaluate (int mode, double x, double y1, double y2, double k) noexcept
{
    double a1, a2, fbArg, kp;
    switch (mode)
    {
        case 1: case 3:   // BP, BR
        {
            kp = mode == 1 ? 0.95 * k : k;
            fbArg = kp * y2;
            const double c = clip1 (fbArg);
            a1 = -x - y1 - c;
            a2 = x + y1 - y2 + c;
            break;
        }
        case 2:           // HP
        {
            kp = 0.85 * k;
            fbArg = kp * (x + y2);
            const double c = clip1 (fbArg);
            a1 = -y1 - c;
            a2 = y1 - x - y2 + c;
            break;
        }
        default:          // LP
        {
            kp = k;
            fbArg = kp * y2;
            const double c = clip1 (fbArg);
            a1 = x - y1 - c;
            a2 = y1 - y2 + c;
            break;
        }
    }
    Eval e;
    e.f1 = tanhApprox (a1);
    e.f2 = tanhApprox (a2);
    e.d1 = 1.0 - e.f1 * e.f1;
    e.d2 = 1.0 - e.f2 * e.f2;
    e.cd = std::abs (fbArg) <= 1.0 ? kp : 0.0f;
    return e;
}
} // namespace

double SkFilterMS20::cornerHz (float cutoff, double sampleRate) noexcept
{
    const float c = std::max (0.0f, std::min (cutoff, 0.935f));
    return std::exp (-7.005336 * (1.0 - (double) c)) * sampleRate * 0.5;
}

void SkFilterMS20::setCoeffs (float cutoff, float resonance) noexcept
{
    const float c = std::isfinite (cutoff) ? std::max (0.0f, std::min (cutoff, 0.935f)) : 0.0f;
    const double h = std::exp (-7.005336 * (1.0 - (double) c));
    g = std::tan (h * fxmath::pi * 0.5);
    k = 2.0 * (double) fxmath::clampf (resonance, 0.0f, 1.0f);
}

float SkFilterMS20::solve (int mode, float input) noexcept
{
    const double x = input;
    double y1 = st1, y2 = st2;
    const Eval prev = evaluate (mode, x, p1, p2, k);
    for (int it = 0; it < 6; ++it)
    {
        const Eval e = evaluate (mode, x, y1, y2, k);
        const double R1 = (y1 - p1) - g * (prev.f1 + e.f1);
        const double R2 = (y2 - p2) - g * (prev.f2 + e.f2);
        if (std::abs (R1) + std::abs (R2) < 1.0e-7)
            break;
        // J = I - g df/dy, with df1/dy1 = -d1, df1/dy2 = -d1 cd, df2/dy1 = d2, df2/dy2 = d2 (cd - 1).
        const double J00 = 1.0 + g * e.d1;
        const double J01 = g * e.d1 * e.cd;
        const double J10 = -g * e.d2;
        const double J11 = 1.0 - g * e.d2 * (e.cd - 1.0);
        const double det = J00 * J11 - J01 * J10;
        if (! (std::abs (det) > 1.0e-12))
            break;
        const double n1 = y1 - (J11 * R1 - J01 * R2) / det;
        const double n2 = y2 - (J00 * R2 - J10 * R1) / det;
        if (! (std::isfinite (n1) && std::isfinite (n2)))
            break;
        y1 = n1;
        y2 = n2;
    }
    if (! (std::isfinite (y1) && std::isfinite (y2)))
        y1 = y2 = 0.0;
    st1 = p1 = y1;
    st2 = p2 = y2;
    switch (mode)
    {
        case 2: return (float) (x + y2);
        case 3: return (float) (x - y2);
        default: return (float) y2;
    }
}

void FxSkFilter::reset() noexcept
{
    for (auto& f : filters) f.clear();
    lastCutoff = lastReso = -1.0f;
}

void FxSkFilter::process (FxBlockContext& b) noexcept
{
    const auto& drv = b.part<FxDriveParams>();
    const auto& flt = b.part<FxFilterParams>();
    constexpr auto r = std::memory_order_relaxed;
    const float c = fxmath::clampf (flt.filtCutoff.load (r) + b.evalKnob (0), 0.0f, 1.0f);
    const float reso = fxmath::clampf (flt.filtReso.load (r) + b.evalKnob (1), 0.0f, 1.0f);
    const float driveDb = fxmath::clampf (drv.distDrive.load (r) + b.evalKnob (2), 0.0f, 40.0f);
    const int mode = fxmath::clampi (flt.filtMode.load (r), 0, 3);
    if (c != lastCutoff || reso != lastReso)
    {
        for (auto& f : filters) f.setCoeffs (c, reso);
        lastCutoff = c; lastReso = reso;
    }
    const float G = std::pow (10.0f, driveDb / 20.0f);
    // The driven filter's output is compensated by 1 / sqrt of the drive's gain.
    const float wetGain = b.wet / std::sqrt (std::max (G, 1.0f));
    const float d = b.dry;
    auto run = [&] (float* x, SkFilterMS20& f) {
        for (int i = 0; i < b.n; ++i)
        {
            const float in = x[i];
            float y;
            switch (mode)
            {
                case 1: y = f.evalBP (in * G); break;
                case 2: y = f.evalHP (in * G); break;
                case 3: y = f.evalBR (in * G); break;
                default: y = f.evalLP (in * G); break;
            }
            x[i] = in * d + y * wetGain;
        }
    };
    run (b.left, filters[0]);
    if (b.stereo)
        run (b.right, filters[1]);
    else
        b.copyLeftToRightIfMono();
}
