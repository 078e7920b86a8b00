/*
 * Describes how a note begins, in three steps that mesurer runs in order. It writes a coarse
 * envelope of the whole recording and a fine one of the first 100 ms, weighs one windowed spectrum
 * at the onset into centroids and a noise share, then subtracts the partials' power from the fine
 * envelope to get the level and decay of the noise. The profile must already hold the sample rate,
 * onset, f0, inharmonicity and partials.
 */
#include "engines/dna/DNAAttackAnalyzer.h"
#include "core/dsp/DNAFFT.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
}

std::vector<float> DNAAttackAnalyzer::enveloppeDb (const std::vector<float>& x, double sr, int start, float stepMs, float lengthMs)
{
    std::vector<float> out;
    const int count = (int) x.size();
    // Whole samples per block, at least one: 1 ms at 44.1 kHz gives 44.
    const int B = std::max (1, (int) std::lround (stepMs * 0.001 * sr));
    int end = count;
    if (lengthMs > 0.0f)
        end = (int) std::min<long long> (count, (long long) start + (long long) (sr * lengthMs * 0.001));
    for (int b = std::max (start, 0); b + B <= end; b += B)
    {
        double sum = 0.0;
        for (int i = b; i < b + B; ++i)
            sum += (double) x[(size_t) i] * x[(size_t) i];
        // The floor of 1e-20 makes a block of digital silence -200 dB instead of minus infinity.
        out.push_back ((float) (10.0 * std::log10 (std::max (sum / B, 1e-20))));
    }
    return out;
}

void DNAAttackAnalyzer::mesurer (DNAProfile& pr, const std::vector<float>& x)
{
    const double sr = pr.sampleRate;
    pr.envelopeStepMs = 10.0f;
    pr.attackStepMs = 1.0f;
    pr.envelopeDb = enveloppeDb (x, sr, 0, pr.envelopeStepMs, 0.0f);
    pr.attackEnvelopeDb = enveloppeDb (x, sr, pr.onsetSample, pr.attackStepMs, 100.0f);

    // Spectrum of the first frame after the onset, Tukey-windowed.
    const int order = sr > 60000.0 ? 12 : 11;
    // The order grows with the sample rate so that the frame keeps its length in time: 2048 points
    // at 48 kHz and 4096 at 96 kHz both last about 43 ms.
    DNAFFT fft (order);
    const int n = fft.size(), T = n / 20;
    std::vector<double> frame ((size_t) n, 0.0);
    for (int i = 0; i < n; ++i)
    {
        // Positions past the end of the recording read as zero, so a short sample still fills the
        // frame.
        const size_t at = (size_t) pr.onsetSample + (size_t) i;
        const double v = at < x.size() ? x[at] : 0.0;
        double w = 1.0;
        if (i < T) w = 0.5 - 0.5 * std::cos (pi * i / T);
        else if (i >= n - T) w = 0.5 - 0.5 * std::cos (pi * (n - 1 - i) / T);
        frame[(size_t) i] = v * w;
    }
    fft.transformer (frame.data());
    const double binHz = sr / n;
    const int b0 = std::max (1, (int) (40.0 / binHz));
    std::vector<char> harmonic ((size_t) n / 2 + 1, 0);
    const double f0 = pr.f0Hz, B = pr.inharmonicityB;
    for (int k = 1; k <= (int) pr.partials.size(); ++k)
    {
        // Partial k of a stiff string lies at k f0 sqrt (1 + B k^2). Two bins on each side are
        // marked with it, because the window spreads a partial over its neighbours and that spill
        // would otherwise count as noise.
        const long L = std::lround (k * f0 * std::sqrt (1.0 + B * k * k) / binHz);
        for (long b = std::max (L, 2L) - 2; b <= std::min<long> (L + 2, n / 2); ++b)
            if (b >= 0) harmonic[(size_t) b] = 1;
    }
    double sumP = 0, sumPf = 0, sumN = 0, sumNf = 0;
    for (int k = b0; k <= n / 2; ++k)
    {
        const double P = std::norm (fft.work()[(size_t) k]), f = k * binHz;
        sumP += P;
        sumPf += P * f;
        if (! harmonic[(size_t) k])
        {
            sumN += P;
            sumNf += P * f;
        }
    }
    if (sumP > 0.0 && n / 2 >= b0)
    {
        pr.centroidHz = (float) (sumPf / sumP);
        pr.noiseShare = (float) (sumN / sumP);
        pr.noiseCentroidHz = sumN > 0.0 ? (float) (sumNf / sumN) : 0.0f;
    }

    // Noise curve: the attack envelope less the partials' power.
    double Pp = 0.0;
    for (const auto& p : pr.partials)
        if (p.amp > 0.0f)
        {
            // A sine of amplitude a has mean power a^2 / 2. The two vibrations of a partial are
            // added as if in phase, the loudest they can be together: 0.1 and 0.1 give 0.02.
            const double a1 = std::pow (10.0, p.ampDb / 20.0), a2 = p.secondAmp > 0.0f ? std::pow (10.0, p.secondDb / 20.0) : 0.0;
            Pp += 0.5 * (a1 + a2) * (a1 + a2);
        }
    std::vector<double> r;
    for (const float e : pr.attackEnvelopeDb)
        r.push_back (std::max (0.0, std::pow (10.0, e / 10.0) - Pp));
    const auto peak = std::max_element (r.begin(), r.end());
    // The empty test must come first, since max_element then returns end, which cannot be read.
    if (r.empty() || *peak <= 0.0)
    {
        pr.noter ("No attack noise above the partials.");
        return;
    }
    const double mx = *peak;
    const size_t u = (size_t) (peak - r.begin());
    pr.noiseDb = (float) (10.0 * std::log10 (mx));
    for (size_t j = u; j < r.size(); ++j)
        if (r[j] <= 0.01 * mx)
        {
            // A fall to 1 % is 20 dB, a third of the 60 dB wanted, hence the factor 3: a peak in
            // block 4 and 1 % in block 14 give 30 ms.
            pr.noiseT60Ms = (float) ((double) (j - u) * 3.0 * pr.attackStepMs);
            return;
        }
    // The noise never fell by 20 dB, so the decay is extended from the last block: 12 dB over 90
    // ms gives 450 ms. Below 3 dB the slope is too weak to extend, which includes a peak in the
    // last block.
    const double drop = 10.0 * std::log10 (mx / std::max (r.back(), 1e-30));
    if (drop >= 3.0)
        pr.noiseT60Ms = (float) (pr.attackStepMs * (double) (r.size() - 1 - u) * 60.0 / drop);
    else
        pr.noter ("The attack noise does not die away in 100 ms: its decay is not measured.");
}
