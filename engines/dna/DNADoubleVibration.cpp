/*
 * Decides whether a partial's envelope is one damped vibration or two. serie shifts the partial
 * down to around 0 Hz and samples its complex envelope; tenue fits a single vibration to a stretch
 * of it, and erreur scores a model by its levels. ajuster starts from the single fit, looks for a
 * fast drop in the head, refines both vibrations together and keeps the pair only if it passes the
 * final tests. Times count from the string start throughout, so amplitudes and phases refer to
 * that instant.
 */
#include "engines/dna/DNADoubleVibration.h"
#include "engines/dna/DNANelderMead.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
// Logarithms that map a search coordinate of 0 .. 1 to a T60 of 0.02 .. 30 s.
constexpr double lnMin = -3.912023005428146, lnSpan = 7.313220387090301;
using cd = std::complex<double>;

// At t = t60 the factor is 10^-3, which is -60 dB.
cd unitBasis (double t, double t60, double offset)
{
    return std::pow (10.0, -3.0 * t / t60) * std::polar (1.0, 2.0 * pi * offset * t);
}
} // namespace

cd DNADoubleVibration::Vibration::at (double t) const
{
    return std::polar (amplitude, phaseRad) * unitBasis (t, t60S, offsetHz);
}

DNADoubleVibration::Serie DNADoubleVibration::serie (const std::vector<float>& x, double sr, int ss, double f, int N,
                                                     double tStart, double tEnd)
{
    Serie s;
    if (N <= 0 || ! (sr > 0.0))
        return s;
    const double w = 2.0 * pi * f / sr;
    std::vector<cd> kernel ((size_t) N);
    double sumW = 0.0;
    for (int m = 0; m < N; ++m)
    {
        const double win = 0.5 - 0.5 * std::cos (2.0 * pi * (m + 0.5) / N);
        sumW += win;
        kernel[(size_t) m] = win * std::polar (1.0, -w * m);
    }
    // The windowed sum of A sin(w n + phase) holds half the amplitude and lags by pi/2.
    // Multiplying by 2j / sumW repairs both, so z reads A e^(j phase) with a sine phase.
    const cd scale = cd (0.0, 2.0 / sumW);
    const int count = (int) x.size();
    double largest = 0.0;
    for (int step = 0;; ++step)
    {
        const double t = tStart + 0.005 * step;
        if (t > tEnd)
            break;
        const long long c = std::llround (sr * t);
        const long long base = (long long) ss - N / 2 + c;
        cd acc = 0.0;
        for (int m = 0; m < N; ++m)
        {
            const long long i = base + m;
            // Samples outside the recording count as zero.
            if (i >= 0 && i < count)
                acc += (double) x[(size_t) i] * kernel[(size_t) m];
        }
        // The kernel restarts at phase 0 in each window. This rotation ties the phase back to the
        // string start; without it a steady tone at f would turn from point to point instead of
        // giving a constant z.
        const cd z = scale * acc * std::polar (1.0, -w * (double) (c - N / 2));
        const double mag = std::abs (z);
        largest = std::max (largest, mag);
        if (mag < 0.003 * largest)
            break;
        s.t.push_back (t);
        s.z.push_back (z);
        // The small constant keeps the logarithm finite: silence reads -240 dB.
        s.L.push_back (20.0 * std::log10 (mag + 1e-12));
    }
    return s;
}

// The T60 comes from the slope of the levels, the offset from the average turn between
// neighbouring points, and then amplitude and phase from a projection on that decay. The points
// must be evenly spaced, since one step stands for all.
bool DNADoubleVibration::tenue (const std::vector<double>& t, const std::vector<cd>& z, const std::vector<double>& L,
                                int first, int end, Vibration& v)
{
    if (end - first < 20 || t.size() < 2)
        return false;
    double st = 0, sl = 0, stt = 0, stl = 0;
    const double N = end - first;
    for (int m = first; m < end; ++m)
    {
        st += t[(size_t) m]; sl += L[(size_t) m]; stt += t[(size_t) m] * t[(size_t) m]; stl += t[(size_t) m] * L[(size_t) m];
    }
    const double den = N * stt - st * st;
    if (den <= 0.0)
        return false;
    const double slope = (N * stl - st * sl) / den;
    if (slope >= -0.5)
        return false;
    v.t60S = -60.0 / slope;
    cd acc = 0.0;
    // Summing the products before taking the angle lets loud points outweigh noisy ones. At 5 ms
    // steps an offset of 1 Hz turns 0.031 rad per step, and offsets are unambiguous up to 100 Hz
    // either way.
    for (int m = first + 1; m < end; ++m)
        acc += z[(size_t) m] * std::conj (z[(size_t) m - 1]);
    v.offsetHz = std::arg (acc) / (2.0 * pi * (t[1] - t[0]));
    cd num = 0.0;
    double norm = 0.0;
    for (int m = first; m < end; ++m)
    {
        const cd b = unitBasis (t[(size_t) m], v.t60S, v.offsetHz);
        num += z[(size_t) m] * std::conj (b);
        norm += std::norm (b);
    }
    if (norm <= 0.0)
        return false;
    // Amplitude and phase at t = 0, even when the fit starts later: a tail is thereby extended
    // back under the head.
    const cd c = num / norm;
    v.amplitude = std::abs (c);
    v.phaseRad = std::arg (c);
    return v.amplitude > 0.0;
}

double DNADoubleVibration::erreur (const Serie& s, const Vibration* a, const Vibration* b)
{
    double sum = 0.0;
    const size_t M = s.t.size();
    for (size_t m = 0; m < M; ++m)
    {
        cd model = a != nullptr ? a->at (s.t[m]) : cd();
        if (b != nullptr) model += b->at (s.t[m]);
        // Phase is not compared. The 6 dB cap keeps a few points in a deep beat null from ruling
        // the whole score.
        const double e = std::min (std::abs (20.0 * std::log10 (std::abs (model) + 1e-12) - s.L[m]), 6.0);
        sum += e * e;
    }
    return M > 0 ? std::sqrt (sum / (double) M) : 0.0;
}

DNADoubleVibration::Resultat DNADoubleVibration::mesurer (const std::vector<float>& x, double sr, int ss, double f, double f0,
                                                          int N, double tStart, double tEnd, const std::atomic<bool>* stop)
{
    return ajuster (serie (x, sr, ss, f, N, tStart, tEnd), f0, stop);
}

DNADoubleVibration::Resultat DNADoubleVibration::ajuster (const Serie& s, double f0, const std::atomic<bool>* stop)
{
    Resultat r;
    const int M = (int) s.t.size();
    Vibration v1;
    // With fewer than 40 points, or no decay, the result keeps its zero amplitudes and deux stays
    // false.
    if (M < 40 || ! tenue (s.t, s.z, s.L, 0, M, v1))
        return r;
    r.main = v1;
    r.e1 = r.best = erreur (s, &v1, nullptr);
    const double dt = s.t[1] - s.t[0];
    const double dfMax = std::min (0.25 * f0, 5.0);

    // Fast drop: a tail fitted from each even split, and the head's residual as a second vibration.
    double best = r.e1;
    bool haveFast = false;
    Vibration main, second;
    // g is the number of head points. The bound leaves at least 31 points for the tail, above the
    // 20 that tenue asks for.
    for (int g = 8; g < M - 30; g += 2)
    {
        if (s.t[(size_t) g] < 0.06) continue;
        if (s.t[(size_t) g] > 1.5) break;
        Vibration tail;
        if (! tenue (s.t, s.z, s.L, g, M, tail))
            continue;
        std::vector<cd> res ((size_t) g);
        for (int m = 0; m < g; ++m)
            res[(size_t) m] = s.z[(size_t) m] - tail.at (s.t[(size_t) m]);
        cd num = 0.0;
        double den = 0.0;
        for (int m = 0; m < g - 1; ++m)
        {
            num += res[(size_t) m + 1] * std::conj (res[(size_t) m]);
            den += std::norm (res[(size_t) m]);
        }
        if (den <= 0.0) continue;
        // Least-squares ratio from one residual point to the next: its size gives the decay, its
        // angle the offset. A size of 1 or more would not decay. With 5 ms steps, 0.9 gives a T60
        // of 0.33 s.
        const cd q = num / den;
        const double aq = std::abs (q);
        if (! (aq > 0.0 && aq < 1.0)) continue;
        Vibration fast;
        fast.t60S = -3.0 * dt / std::log10 (aq);
        fast.offsetHz = std::arg (q) / (2.0 * pi * dt);
        cd pn = 0.0;
        double pd = 0.0;
        for (int m = 0; m < g; ++m)
        {
            const cd b = unitBasis (s.t[(size_t) m], fast.t60S, fast.offsetHz);
            pn += res[(size_t) m] * std::conj (b);
            pd += std::norm (b);
        }
        if (pd <= 0.0) continue;
        fast.amplitude = std::abs (pn / pd);
        fast.phaseRad = std::arg (pn / pd);
        if (fast.t60S > 0.01 && fast.amplitude > 0.0)
        {
            const double e = erreur (s, &tail, &fast);
            // best starts at the error of the single vibration, so a split has to beat that as
            // well as the earlier splits.
            if (e < best)
            {
                best = e;
                main = tail;
                second = fast;
                haveFast = true;
            }
        }
    }
    // No split helped, so the joint search gets a rough starting pair. haveFast stays false: this
    // guess is not itself a candidate.
    if (! haveFast)
    {
        main = v1;
        second = v1;
        second.t60S = v1.t60S * 0.25;
        second.offsetHz = v1.offsetHz + 0.3;
    }

    // Both vibrations together: T60s and offsets searched, amplitudes and phases solved.
    std::vector<double> weight ((size_t) M);
    for (int m = 0; m < M; ++m)
    {
        double P = 0.0;
        for (int k = std::max (0, m - 10); k <= std::min (M - 1, m + 10); ++k)
            P = std::max (P, std::abs (s.z[(size_t) k]));
        // Dividing by the local peak power, taken over 10 points either side, gives the quiet end
        // as much say as the attack. Using the point's own power instead would blow up the weight
        // in beat nulls.
        weight[(size_t) m] = 1.0 / std::max (P * P, 1e-20);
    }
    // For given T60s and offsets the model is linear in the two complex amplitudes, so a 2 x 2
    // weighted system solves them and the search keeps four dimensions instead of eight.
    // Coordinates outside 0 .. 1 are clamped.
    const auto decode = [&] (const std::vector<double>& x, Vibration& a, Vibration& b) -> bool
    {
        const auto c = [] (double v) { return std::clamp (v, 0.0, 1.0); };
        a.t60S = std::exp (lnMin + c (x[0]) * lnSpan);
        a.offsetHz = (2.0 * c (x[1]) - 1.0) * dfMax;
        b.t60S = std::exp (lnMin + c (x[2]) * lnSpan);
        b.offsetHz = (2.0 * c (x[3]) - 1.0) * dfMax;
        double s11 = 0, s22 = 0;
        cd s12 = 0, r1 = 0, r2 = 0;
        for (int m = 0; m < M; ++m)
        {
            const double w = weight[(size_t) m], t = s.t[(size_t) m];
            const cd b1 = unitBasis (t, a.t60S, a.offsetHz), b2 = unitBasis (t, b.t60S, b.offsetHz);
            s11 += w * std::norm (b1);
            s22 += w * std::norm (b2);
            s12 += w * std::conj (b1) * b2;
            r1 += w * std::conj (b1) * s.z[(size_t) m];
            r2 += w * std::conj (b2) * s.z[(size_t) m];
        }
        const cd det = s11 * s22 - s12 * std::conj (s12);
        // The system is singular when both vibrations have nearly the same T60 and offset; the
        // objective then returns 1e9 to drive the search away.
        if (std::abs (det) < 1e-30)
            return false;
        const cd c1 = (r1 * s22 - s12 * r2) / det;
        const cd c2 = (s11 * r2 - std::conj (s12) * r1) / det;
        if (std::abs (c1) == 0.0 || std::abs (c2) == 0.0)
            return false;
        a.amplitude = std::abs (c1); a.phaseRad = std::arg (c1);
        b.amplitude = std::abs (c2); b.phaseRad = std::arg (c2);
        return true;
    };
    // Inverse of the mapping in decode: an offset of 0 becomes 0.5.
    const auto p = [] (double T) { return (std::log (T) - lnMin) / lnSpan; };
    const auto o = [dfMax] (double d) { return 0.5 * d / dfMax + 0.5; };
    std::vector<double> x0 { p (main.t60S), o (main.offsetHz), p (second.t60S), o (second.offsetHz) };
    const auto objective = [&] (const std::vector<double>& x)
    {
        Vibration a, b;
        return decode (x, a, b) ? erreur (s, &a, &b) : 1e9;
    };
    int calls = 0;
    const auto continuer = [&]
    {
        ++calls;
        return calls < 400 && (stop == nullptr || ! stop->load (std::memory_order_relaxed));
    };
    const auto xb = DNANelderMead::minimiser (objective, x0, 0.05, continuer, {}, 1e-5);
    Vibration a, b;
    if (decode (xb, a, b))
    {
        const double e = erreur (s, &a, &b);
        if (e < best)
        {
            best = e;
            // The main vibration is the one that rings longer, not the louder one.
            main = a.t60S >= b.t60S ? a : b;
            second = a.t60S >= b.t60S ? b : a;
            haveFast = true;
        }
    }
    if (! haveFast)
        return r;

    const double span = s.t.back() - s.t.front();
    const double beat = std::abs (second.offsetHz - main.offsetHz);
    // The two must differ in character: T60s at least 1.5 times apart, or half a beat within the
    // series, such as 0.25 Hz over 2 s.
    const bool shape = main.t60S >= 1.5 * second.t60S || span * beat >= 0.5;
    // Both margins must hold. From a single-fit error of 2 dB the pair has to reach 1.5 dB; from 4
    // dB, 3.08 dB.
    const bool better = best <= r.e1 / 1.3 && r.e1 - best >= 0.5;
    // The second vibration may be at most about 10 dB weaker than the main one. It may also be
    // louder; the upper limit is applied in DNADecayMeasures::mesurer.
    const bool sizes = main.amplitude * 0.316 <= second.amplitude && beat <= 0.25 * f0;
    if (shape && better && sizes)
    {
        r.deux = true;
        r.main = main;
        r.second = second;
        r.best = best;
    }
    return r;
}
