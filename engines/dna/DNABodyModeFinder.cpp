/*
 * Turns the residual power per bin into a dB curve, third-octave bands and a short list of
 * resonances. A negative power marks a bin without data: the dB curve bridges such bins so that
 * neighbours and medians can be compared, the bands leave them out of the mean, and a resonance
 * may not be centred on one. A peak is accepted only if it also rises in both the even and the odd
 * half of the data.
 */
#include "engines/dna/DNABodyModeFinder.h"
#include "engines/dna/DNAPartialTracker.h"
#include <algorithm>
#include <cmath>

float DNABodyModeFinder::parabole (float l, float c0, float r) noexcept
{
    // c is the curvature, negative only at a peak; a flat or hollow triple gives 0. Levels of -10,
    // -6 and -8 dB give 0.5 * -2 / -6 = 0.17, a shift towards the louder right side.
    const float c = l - 2.0f * c0 + r;
    return c < 0.0f ? std::clamp (0.5f * (l - r) / c, -0.5f, 0.5f) : 0.0f;
}

std::vector<float> DNABodyModeFinder::versDb (const std::vector<double>& power)
{
    const int n = (int) power.size();
    std::vector<float> out ((size_t) n, -200.0f);
    int previous = -1;
    for (int i = 0; i < n; ++i)
    {
        if (power[(size_t) i] < 0.0)
            continue;
        out[(size_t) i] = (float) (10.0 * std::log10 (std::max (power[(size_t) i], 1e-20)));
        // The first valid bin also fills everything before it. Later gaps are bridged in dB: -40,
        // two empty bins and -34 become -40, -38, -36, -34.
        if (previous < 0)
            std::fill (out.begin(), out.begin() + i, out[(size_t) i]);
        else
            for (int j = previous + 1; j < i; ++j)
                out[(size_t) j] = out[(size_t) previous] + (out[(size_t) i] - out[(size_t) previous]) * (float) (j - previous) / (float) (i - previous);
        previous = i;
    }
    if (previous >= 0)
        std::fill (out.begin() + previous + 1, out.end(), out[(size_t) previous]);
    return out;
}

std::vector<DNAProfile::Bande> DNABodyModeFinder::bandes (const std::vector<double>& power, double binHz)
{
    std::vector<DNAProfile::Bande> out;
    const int nb = (int) power.size();
    // Centres are a factor 2^(1/3) apart, and each band reaches 2^(1/6) to either side, so
    // neighbouring bands meet.
    for (double c = 25.0; c <= 16000.0; c *= 1.2599210498948732)
    {
        const double u = c * 1.122462048309373;
        // A band whose upper edge is not below the last bin would be only partly covered. All
        // later bands lie higher, so the loop ends.
        if ((nb - 1) * binHz <= u)
            break;
        // Low bands can fall between two bins. With bins of 11.72 Hz the band from 35.4 to 44.5 Hz
        // gives lo = 4 and hi = 3, so it has no data and is left out.
        const int lo = std::max (1, (int) std::ceil (c * 0.8908987181403393 / binHz));
        const int hi = std::min ((int) std::floor (u / binHz), nb - 1);
        double sum = 0.0;
        int count = 0;
        for (int b = lo; b <= hi; ++b)
            if (power[(size_t) b] >= 0.0)
            {
                sum += power[(size_t) b];
                ++count;
            }
        if (count > 0)
            out.push_back ({ (float) c, (float) (10.0 * std::log10 (std::max (sum / count, 1e-20))) });
    }
    return out;
}

std::vector<DNAProfile::ModeCorps> DNABodyModeFinder::chercher (const std::vector<double>& power, const std::vector<double>& pe,
                                                               const std::vector<double>& po, double binHz)
{
    std::vector<DNAProfile::ModeCorps> modes;
    const int nb = (int) power.size();
    if (nb < 6 || pe.size() != power.size() || po.size() != power.size() || ! (binHz > 0.0))
        return modes;
    const auto D = versDb (power), De = versDb (pe), Do = versDb (po);
    // Keeping b between 2 and nb - 3 lets the code below read two bins on either side without
    // checking the ends.
    const int lo = std::max (2, (int) (50.0 / binHz)), hi = std::min (nb - 3, (int) (1500.0 / binHz));
    std::vector<float> scratch;
    const auto bandMedian = [&] (const std::vector<float>& X, int a, int b)
    {
        scratch.assign (X.begin() + a, X.begin() + b + 1);
        return DNAPartialTracker::median (scratch);
    };
    for (int b = lo; b <= hi; ++b)
    {
        if (power[(size_t) b] < 0.0)
            continue;
        // The bin must be strictly louder than the three on each side, so a plateau of equal
        // levels gives no mode.
        bool isMax = true;
        for (int i = std::max (b - 3, 0); i <= std::min (b + 3, nb - 1) && isMax; ++i)
            if (i != b && ! (D[(size_t) b] > D[(size_t) i])) isMax = false;
        if (! isMax)
            continue;
        const double f = std::max (b * binHz, binHz);
        // The surroundings are a third of an octave each way. Their median is hardly moved by the
        // peak itself, so the prominence measures the rise above the local background.
        const int bl = std::max (1, (int) (f * 0.7937005259840998 / binHz));
        const int bh = std::min ((int) (f * 1.2599210498948732 / binHz) + 1, nb - 1);
        if (bh < bl)
            continue;
        const float prominence = D[(size_t) b] - bandMedian (D, bl, bh);
        if (prominence < 6.0f)
            continue;
        bool stable = true;
        // Each half must rise at least 2 dB above its own median. The loudest of five bins is
        // taken, because the peak may sit a bin or two away in one half.
        for (const auto* X : { &De, &Do })
        {
            float top = -1000.0f;
            for (int i = b - 2; i <= b + 2; ++i)
                top = std::max (top, (*X)[(size_t) i]);
            if (top - bandMedian (*X, bl, bh) < 2.0f) stable = false;
        }
        if (! stable)
            continue;
        const float p = parabole (D[(size_t) b - 1], D[(size_t) b], D[(size_t) b + 1]);
        const double hz = (b + p) * binHz;
        const float level = D[(size_t) b] - 3.0f;
        // Finds the points 3 dB below the peak on each side; a side that never falls that far
        // keeps the end of the spectrum.
        double u = nb - 1, l = 1;
        for (int i = b + 1; i < nb; ++i)
            if (D[(size_t) i] <= level)
            {
                // Interpolates the crossing between two bins: -20 dB at bin 10 and -26 dB at bin
                // 11, with a level of -23 dB, give 10.5.
                u = (i - 1) + (D[(size_t) i - 1] - level) / std::max (D[(size_t) i - 1] - D[(size_t) i], 1e-6f);
                break;
            }
        for (int i = b - 1; i >= 1; --i)
            if (D[(size_t) i] <= level)
            {
                l = (i + 1) - (D[(size_t) i + 1] - level) / std::max (D[(size_t) i + 1] - D[(size_t) i], 1e-6f);
                break;
            }
        // The half-bin minimum bounds the Q, which is frequency over width: 200 Hz with a width of
        // 20 Hz gives 10.
        const double width = std::max (u * binHz - l * binHz, 0.5 * binHz);
        modes.push_back ({ (float) hz, (float) std::pow (10.0, prominence / 20.0), (float) (hz / width), prominence });
    }
    // The order by prominence decides both which 8 modes survive and which gain becomes the
    // reference; the order by frequency can only follow after that.
    std::stable_sort (modes.begin(), modes.end(), [] (const auto& a, const auto& b) { return a.prominenceDb > b.prominenceDb; });
    if (modes.size() > 8)
        modes.resize (8);
    if (! modes.empty())
    {
        // A copy, not a reference: the first division changes the front mode's own gain to 1.
        const float g = modes.front().gain;
        for (auto& m : modes) m.gain /= g;
    }
    std::stable_sort (modes.begin(), modes.end(), [] (const auto& a, const auto& b) { return a.hz < b.hz; });
    return modes;
}
