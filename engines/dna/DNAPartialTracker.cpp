/*
 * Measures how the partials of a plucked note move over time. One pass slides an FFT along the
 * sample, looks for a peak near each predicted partial and stores its refined frequency and level,
 * while the bins that no peak claimed are averaged into residual power spectra. The tracks then go
 * to the median step, which reduces each partial to one frequency. The fit turns those medians
 * into f0 and B, the same two values a pass takes as its prediction.
 */
#include "engines/dna/DNAPartialTracker.h"
#include "core/dsp/DNAFFT.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// With f0 = 100 and B = 0.0001, partial 10 lies at 1000 x sqrt(1.01), about 1005 Hz. A strongly
// negative B gives 0 instead of the root of a negative number.
double partialHz (int k, double f0, double B) { return k * f0 * std::sqrt (std::max (0.0, 1.0 + B * k * k)); }
} // namespace

DNAPartialTracker::Suivi DNAPartialTracker::suivre (const std::vector<float>& x, double sr, int onset, float f0f, float Bf,
                                                    const Reglages& s, const std::atomic<bool>* stop)
{
    Suivi t;
    DNAFFT fft (s.fftOrder);
    const int n = fft.size(), half = n / 2;
    const double f0 = f0f, B = Bf;
    const double binHz = sr / n;
    const double top = std::min (0.45 * sr, (double) s.maxHz);
    const int count = (int) x.size();
    int end = count;
    // The added half frame lets frames be centred up to durationS after the onset, since a frame
    // reaches half its length past its centre.
    if (s.durationS > 0.0f)
        end = (int) std::min<long long> (count, (long long) onset + half + (long long) (s.durationS * sr));
    // Frame 0 is centred on the onset and the last frame must end by end. With n = 4096, hop 256,
    // onset 1000 and end 10000, q is 6952 and F is 27 + 1 = 28. A negative q means that not even
    // one frame fits.
    const int q = (end + half - onset - n);
    const int F = q < 0 ? 0 : q / s.hop + 1;
    int K = 0;
    while (K < s.maxPartials && f0 > 0.0 && partialHz (K + 1, f0, B) < top)
        ++K;

    t.fftSize = n;
    t.hop = s.hop;
    t.frames = F;
    t.trackedPartials = K;
    t.firstFrameStart = onset - half;
    t.sampleRate = sr;
    // Tracks are stored frame after frame, K values each: partial k of frame i is at i x K + k -
    // 1. NaN stays wherever no peak is accepted.
    t.trackHz.assign ((size_t) F * (size_t) K, kNaN);
    t.trackDb.assign ((size_t) F * (size_t) K, kNaN);
    t.localFloorDb.assign ((size_t) F * (size_t) K, kNaN);
    t.frameFloorDb.assign ((size_t) F, -200.0f);
    std::vector<double> sum ((size_t) half + 1, 0.0), sumE = sum, sumO = sum;
    std::vector<int> cnt ((size_t) half + 1, 0), cntE = cnt, cntO = cnt;

    std::vector<double> hann ((size_t) n), bh ((size_t) n), frame ((size_t) n);
    double sh = 0.0, sw = 0.0;
    for (int j = 0; j < n; ++j)
    {
        hann[(size_t) j] = 0.5 - 0.5 * std::cos (2.0 * pi * j / n);
        // Four-term Blackman-Harris window, used for the residual: its very low side lobes keep
        // strong partials from leaking into the unclaimed bins.
        bh[(size_t) j] = 0.35875 - 0.48829 * std::cos (2.0 * pi * j / n) + 0.14128 * std::cos (4.0 * pi * j / n) - 0.01168 * std::cos (6.0 * pi * j / n);
        sh += hann[(size_t) j];
        sw += bh[(size_t) j];
    }
    // A sine of amplitude 1 centred on a bin has a magnitude of half the window's sum, so this
    // scale makes it read 0 dB with either window.
    const double scaleH = 2.0 / sh, scaleW = 2.0 / sw;
    const int lowBin = std::max (1, (int) (40.0 / binHz));
    const int highBin = std::min (half - 1, (int) (top / binHz));
    const int r = std::max (8, (int) std::lround (0.5 * f0 / binHz));

    std::vector<char> mask ((size_t) half + 1, 0), claimed ((size_t) half + 1, 0);
    {
        const double ratio = f0 / binHz;
        const int ip = (int) (0.5 * f0 / binHz) - 2;
        // Half-width of the band masked around each predicted partial, so that partials don't
        // raise the local floor. At 48000 Hz and n = 4096 a bin is 11.7 Hz: f0 = 110 is 9.4 bins
        // and gets 1, f0 = 220 is 18.8 bins and gets 3. Closely spaced partials need the narrow
        // mask to leave bins between them.
        const int m = ratio >= 10.0 ? 3 : (ip >= 4 ? ip : 1);
        for (int k = 1; k <= K + 1; ++k)
        {
            const long L = std::lround (partialHz (k, f0, B) / binHz);
            for (long b = std::max (L - m, 0L); b <= std::min<long> (L + m, half); ++b)
                mask[(size_t) b] = 1;
        }
    }

    std::vector<float> D ((size_t) half + 1), scratch;
    scratch.reserve ((size_t) half + 1);
    const float minT = (float) (0.5 * n / sr);
    const auto load = [&] (int start, const std::vector<double>& w)
    {
        for (int j = 0; j < n; ++j)
        {
            const int i = start + j;
            // Positions outside the sample read as zero; the first frames start before sample 0
            // when the onset is less than half a frame in.
            frame[(size_t) j] = i >= 0 && i < count ? x[(size_t) i] * w[(size_t) j] : 0.0;
        }
        fft.transformer (frame.data());
    };

    int done = 0;
    for (int i = 0; i < F; ++i)
    {
        if (stop != nullptr && stop->load (std::memory_order_relaxed))
            break;
        const int start = t.firstFrameStart + i * s.hop;
        load (start, hann);
        const auto& X = fft.work();
        // All Hann levels are copied into D before the second transform runs on the same fft. The
        // 1e-12 limit makes an empty bin -240 dB instead of minus infinity.
        for (int k = 0; k <= half; ++k)
            D[(size_t) k] = (float) (20.0 * std::log10 (std::max (std::abs (X[(size_t) k]) * scaleH, 1e-12)));
        float floorDb = -200.0f;
        if (highBin > lowBin)
        {
            // The median reorders its input, so it works on a copy and D keeps its bin order.
            scratch.assign (D.begin() + lowBin, D.begin() + highBin);
            floorDb = median (scratch);
        }
        t.frameFloorDb[(size_t) i] = floorDb;
        std::fill (claimed.begin(), claimed.end(), 0);

        for (int k = 1; k <= K; ++k)
        {
            const double fk = partialHz (k, f0, B);
            const double tolR = std::pow (2.0, s.toleranceCents / 1200.0);
            // The tighter of two limits applies. With f0 = 100, B = 0 and 50 cents, partial 1 is
            // searched from about 97.2 Hz, but partial 20 from 1955 Hz and not 1943, because 0.45
            // f0 keeps the search away from partial 19.
            int lo = std::max (lowBin, (int) std::floor (std::max (fk - 0.45 * f0, fk / tolR) / binHz));
            int hi = std::min (highBin, (int) std::ceil (std::min (fk + 0.45 * f0, fk * tolR) / binHz));
            // A range this narrow is replaced by five bins around the prediction, cut to the
            // allowed band, so low partials still have room for a peak.
            if (hi - lo <= 3)
            {
                const int c = (int) std::lround (fk / binHz);
                lo = std::max (lowBin, c - 2);
                hi = std::min (highBin, c + 2);
            }
            if (hi <= lo)
                continue;
            int W = lo;
            for (int b = lo + 1; b <= hi; ++b)
                if (D[(size_t) b] > D[(size_t) W]) W = b;
            if (W < 1 || W >= half)
                continue;
            const float dm = D[(size_t) W - 1], d0 = D[(size_t) W], dp = D[(size_t) W + 1];
            // The highest bin of the range may only be the slope of a peak outside it. Requiring
            // it to top its neighbours rejects that case, and the entry stays NaN.
            if (! (dm < d0 && d0 >= dp && d0 >= floorDb + s.minProminenceDb))
                continue;
            const float c = dm - 2.0f * d0 + dp;
            // Vertex of the parabola through the three levels. For -12, -10 and -11 dB, c is -3
            // and p is 0.167: the peak lies a sixth of a bin above W, at about -9.96 dB.
            const float p = c < 0.0f ? std::clamp (0.5f * (dm - dp) / c, -0.5f, 0.5f) : 0.0f;
            const size_t at = (size_t) i * (size_t) K + (size_t) (k - 1);
            t.trackHz[at] = (float) ((W + p) * binHz);
            t.trackDb[at] = d0 - 0.25f * (dm - dp) * p;

            float local = floorDb;
            // The local floor is the median of nearby bins outside the mask and the peak itself.
            // If the near radius gives fewer than 3, one four times as wide is tried, and after
            // that the whole frame's floor stands.
            for (const int radius : { r, 4 * r })
            {
                scratch.clear();
                for (int b = std::max (lowBin, W - radius); b <= std::min (highBin, W + radius); ++b)
                    if (std::abs (b - W) > 3 && ! mask[(size_t) b])
                        scratch.push_back (D[(size_t) b]);
                if (scratch.size() >= 3)
                {
                    local = median (scratch);
                    break;
                }
            }
            t.localFloorDb[at] = local;
            for (int b = std::max (W - 5, 0); b <= std::min (W + 5, half); ++b)
                claimed[(size_t) b] = 1;
        }

        const float centre = (float) ((double) (start + half - onset) / sr);
        // A frame centred before minT still reaches back before the onset, so it is left out of
        // the residual; at 48000 Hz and n = 4096 that is the first 43 ms.
        if (minT <= centre && centre < s.residualEndS)
        {
            load (start, bh);
            const auto& Y = fft.work();
            // The window period of the frame, (t - n / 2 / rate) x rate / n, in exact sample arithmetic.
            const bool even = ((start - onset) / n) % 2 == 0;
            // Claims differ from frame to frame, so each bin has its own count. With n = 4096,
            // frames starting 0 to 4095 samples after the onset go to the even half, the next 4096
            // to the odd one.
            for (int k = 0; k <= half; ++k)
                if (! claimed[(size_t) k])
                {
                    const double a = std::abs (Y[(size_t) k]) * scaleW;
                    sum[(size_t) k] += a * a;
                    ++cnt[(size_t) k];
                    (even ? sumE : sumO)[(size_t) k] += a * a;
                    ++(even ? cntE : cntO)[(size_t) k];
                }
        }
        ++done;
    }
    // After a stop the arrays are cut to the finished frames, so their sizes still agree with
    // frames.
    if (done < F)
    {
        t.frames = done;
        t.trackHz.resize ((size_t) done * (size_t) K);
        t.trackDb.resize ((size_t) done * (size_t) K);
        t.localFloorDb.resize ((size_t) done * (size_t) K);
        t.frameFloorDb.resize ((size_t) done);
    }
    const auto average = [half] (const std::vector<double>& s, const std::vector<int>& c)
    {
        // -1 marks a bin that was claimed in every residual frame or had none; a real power can't
        // be negative.
        std::vector<double> out ((size_t) half + 1, -1.0);
        for (size_t k = 0; k < out.size(); ++k)
            if (c[k] > 0) out[k] = s[k] / c[k];
        return out;
    };
    t.residualPower = average (sum, cnt);
    t.residualPowerEven = average (sumE, cntE);
    t.residualPowerOdd = average (sumO, cntO);
    return t;
}

std::vector<float> DNAPartialTracker::frequencesMedianes (const Suivi& t, int onset, float endS)
{
    const int K = t.trackedPartials;
    std::vector<float> out ((size_t) std::max (0, K), kNaN), found;
    for (int j = 0; j < K; ++j)
    {
        found.clear();
        for (int i = 0; i < t.frames; ++i)
        {
            const float time = t.temps (i, onset);
            const float hz = t.trackHz[(size_t) i * (size_t) K + (size_t) j];
            // NaN must be dropped before the median, because nth_element needs values that can be
            // ordered.
            if (! std::isnan (hz) && time >= 0.03f && time <= endS)
                found.push_back (hz);
        }
        if (found.size() >= 4)
            out[(size_t) j] = median (found);
    }
    return out;
}

// Squaring the partial formula gives (f / k)^2 = f0^2 + f0^2 B k^2, a straight line in k^2, so a
// least-squares line yields f0 from its intercept and B from slope over intercept. An intercept of
// 10000 and a slope of 1 give f0 = 100 and B = 0.0001. Up to three fits are made, with outliers
// dropped between them.
bool DNAPartialTracker::ajuster (const std::vector<float>& medians, float& f0, float& B, int& fitPartials)
{
    std::vector<std::pair<int, double>> pts;
    // The comparison also drops NaN, the mark of a partial without a median; the others keep their
    // own number k.
    for (size_t i = 0; i < medians.size(); ++i)
        if (medians[i] > 0.0f)
            pts.emplace_back ((int) i + 1, (double) medians[i]);
    for (int round = 0; round <= 2 && pts.size() >= 3; ++round)
    {
        double sx = 0, sy = 0, sxy = 0, sxx = 0;
        const double N = (double) pts.size();
        for (const auto& [k, f] : pts)
        {
            const double X = (double) k * k, Y = (f / k) * (f / k);
            sx += X; sy += Y; sxy += X * Y; sxx += X * X;
        }
        const double den = N * sxx - sx * sx;
        if (den <= 0.0)
            return false;
        const double b = (N * sxy - sx * sy) / den;
        const double a = (sy - b * sx) / N;
        if (a <= 0.0)
            return false;
        const double fitF0 = std::sqrt (a), fitB = b / a;
        // The outputs are written in each round, so a false return after the first fit leaves them
        // changed.
        f0 = (float) fitF0;
        B = (float) fitB;
        fitPartials = (int) pts.size();
        if (round == 2)
            return true;
        std::vector<double> dev;
        for (const auto& [k, f] : pts)
            dev.push_back (std::abs (1200.0 * std::log2 (f / partialHz (k, fitF0, fitB))));
        auto sorted = dev;
        // Deviations of 0.3, 0.4, 0.5 and 9 cents have the median 0.5, so the limit is the 2 cent
        // minimum and only the last point goes. The minimum keeps a very tight fit from discarding
        // good points.
        const double threshold = std::max (3.0 * median (sorted), 2.0);
        std::vector<std::pair<int, double>> kept;
        for (size_t i = 0; i < pts.size(); ++i)
            if (dev[i] <= threshold)
                kept.push_back (pts[i]);
        if (kept.size() == pts.size())
            return true;
        if (kept.size() < 3)
            return false;
        pts = std::move (kept);
    }
    return false;
}
