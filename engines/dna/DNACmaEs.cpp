/*
 * Searches for a low score by drawing points around a moving mean, then reshaping the drawing
 * distribution from the points that scored best. The distribution is held as mean, sigma and C,
 * with C also kept factored as B diag(D squared) B^T for sampling and whitening. Each
 * echantillonner must be followed by one repondre with that population's scores, since the update
 * reads the stored points and the mean, sigma, B and D that produced them. The factors are renewed
 * last, ready for the next draw.
 */
#include "engines/dna/DNACmaEs.h"
#include <algorithm>
#include <cmath>
#include <numeric>

DNACmaEs::DNACmaEs (const std::vector<double>& x0, double sigma0, uint32_t seed, int32_t lam, const std::vector<double>& scales)
    : n ((int32_t) x0.size()), mean (x0), sigma (sigma0), rng (seed)
{
    const double dn = std::max (1, n);
    // With 11 coordinates, 3 ln 11 is about 7.19, so lambda is 4 + 7 = 11 and mu is 5.
    lambda = lam >= 1 ? lam : 4 + (int32_t) std::floor (3.0 * std::log (dn));
    mu = lambda / 2;
    weights.resize ((size_t) mu);
    // The weights fall with rank yet stay positive: for mu = 5 the raw values run from ln 5.5 =
    // 1.70 down to ln 1.1 = 0.10, and the best point gets about 0.46 after normalising.
    for (int i = 0; i < mu; ++i)
        weights[(size_t) i] = std::log (mu + 0.5) - std::log (i + 1.0);
    const double sum = std::accumulate (weights.begin(), weights.end(), 0.0);
    double sq = 0.0;
    for (auto& w : weights)
    {
        w /= sum;
        sq += w * w;
    }
    mueff = sq > 0.0 ? 1.0 / sq : 1.0;
    cs = (mueff + 2.0) / (dn + mueff + 5.0);
    damps = 1.0 + 2.0 * std::max (0.0, std::sqrt ((mueff - 1.0) / (dn + 1.0)) - 1.0) + cs;
    cc = (4.0 + mueff / dn) / (dn + 4.0 + 2.0 * mueff / dn);
    c1 = 2.0 / ((dn + 1.3) * (dn + 1.3) + mueff);
    // The cap keeps 1 - c1 - cmu from going negative, so the old covariance never enters the
    // update with a negative weight.
    cmu = std::min (1.0 - c1, 2.0 * (mueff - 2.0 + 1.0 / mueff) / ((dn + 2.0) * (dn + 2.0) + mueff));
    chiN = std::sqrt (dn) * (1.0 - 1.0 / (4.0 * dn) + 1.0 / (21.0 * dn * dn));

    const size_t N = (size_t) n;
    pc.assign (N, 0.0);
    ps.assign (N, 0.0);
    C.assign (N * N, 0.0);
    B.assign (N * N, 0.0);
    D.assign (N, 1.0);
    const bool scaled = scales.size() == N;
    for (size_t i = 0; i < N; ++i)
    {
        // The floor keeps D above zero, because repondre divides by it.
        const double s = scaled ? std::max (scales[i], 1e-6) : 1.0;
        C[i * N + i] = s * s;
        B[i * N + i] = 1.0;
        D[i] = s;
    }
}

double DNACmaEs::Normale::operator()()
{
    if (hasSpare)
    {
        hasSpare = false;
        return spare;
    }
    const auto uniform = [this]
    {
        // Two 32-bit outputs form one 64-bit value, low half first; swapping them would change the
        // sequence a given seed produces.
        const double lo = (double) rng(), hi = (double) rng();
        return 2.0 * (lo + hi * 4294967296.0) / 18446744073709551616.0 - 1.0;
    };
    for (;;)
    {
        const double u = uniform(), v = uniform();
        const double s = u * u + v * v;
        // Points outside the unit circle would skew the distribution, and s = 0 would make the
        // logarithm infinite.
        if (s > 1.0 || s == 0.0)
            continue;
        const double k = std::sqrt (-2.0 * std::log (s) / s);
        spare = v * k;
        hasSpare = true;
        return u * k;
    }
}

const std::vector<std::vector<double>>& DNACmaEs::echantillonner()
{
    // The generator is held by reference, so the member rng advances from one generation to the
    // next. An unused spare is dropped on return: 11 points of 11 coordinates take 121 normals,
    // leaving one over.
    Normale normal (rng);
    const size_t N = (size_t) n;
    population.assign ((size_t) lambda, std::vector<double> (N));
    std::vector<double> z (N);
    for (auto& point : population)
    {
        for (auto& v : z)
            v = normal();
        for (size_t i = 0; i < N; ++i)
        {
            double y = 0.0;
            for (size_t k = 0; k < N; ++k)
                y += B[i * N + k] * D[k] * z[k];
            point[i] = mean[i] + sigma * y;
        }
    }
    return population;
}

void DNACmaEs::repondre (const std::vector<double>& fitness)
{
    const size_t N = (size_t) n;
    std::vector<size_t> idx (population.size());
    std::iota (idx.begin(), idx.end(), 0);
    // A point without a fitness entry counts as 1e300 and so ranks behind ordinary scores.
    std::sort (idx.begin(), idx.end(), [&] (size_t a, size_t b)
               { return (a < fitness.size() ? fitness[a] : 1e300) < (b < fitness.size() ? fitness[b] : 1e300); });
    const int parents = std::min (mu, (int) idx.size());

    // The old mean is kept because every step below is measured from it.
    const auto mOld = mean;
    std::fill (mean.begin(), mean.end(), 0.0);
    for (int i = 0; i < parents; ++i)
        for (size_t k = 0; k < N; ++k)
            mean[k] += weights[(size_t) i] * population[idx[(size_t) i]][k];
    // Dividing by sigma leaves only the shape of the move, so this must use the sigma that drew
    // the population, before it is updated below.
    std::vector<double> yw (N);
    for (size_t k = 0; k < N; ++k)
        yw[k] = (mean[k] - mOld[k]) / sigma;

    // C^(-1/2) yw = B diag(1/D) B^T yw
    std::vector<double> t (N, 0.0), cy (N, 0.0);
    for (size_t k = 0; k < N; ++k)
    {
        for (size_t i = 0; i < N; ++i)
            t[k] += B[i * N + k] * yw[i];
        t[k] /= D[k];
    }
    for (size_t i = 0; i < N; ++i)
        for (size_t k = 0; k < N; ++k)
            cy[i] += B[i * N + k] * t[k];
    const double kps = std::sqrt (cs * (2.0 - cs) * mueff);
    double psNorm = 0.0;
    for (size_t i = 0; i < N; ++i)
    {
        ps[i] = (1.0 - cs) * ps[i] + kps * cy[i];
        psNorm += ps[i] * ps[i];
    }
    psNorm = std::sqrt (psNorm);

    // Counted before use: at generation 0 the correction below would divide by zero.
    generation += 1;
    const double dn = std::max (1, n);
    // An unusually long ps means sigma is still growing, so hsig = 0 keeps this step out of pc and
    // C does not stretch as well. For n = 11 the limit is about 1.57 * 3.24 = 5.08.
    const double hsig = psNorm / std::sqrt (1.0 - std::pow (1.0 - cs, 2.0 * generation)) < (1.4 + 2.0 / (dn + 1.0)) * chiN ? 1.0 : 0.0;
    const double kpc = hsig * std::sqrt (cc * (2.0 - cc) * mueff);
    for (size_t i = 0; i < N; ++i)
        pc[i] = (1.0 - cc) * pc[i] + kpc * yw[i];

    std::vector<std::vector<double>> ys ((size_t) parents, std::vector<double> (N));
    for (int p = 0; p < parents; ++p)
        for (size_t k = 0; k < N; ++k)
            ys[(size_t) p][k] = (population[idx[(size_t) p]][k] - mOld[k]) / sigma;
    for (size_t i = 0; i < N; ++i)
        for (size_t j = 0; j <= i; ++j)
        {
            double rankMu = 0.0;
            for (int p = 0; p < parents; ++p)
                rankMu += weights[(size_t) p] * ys[(size_t) p][i] * ys[(size_t) p][j];
            const double old = C[i * N + j];
            // When hsig is 0, the extra term in old makes up for the variance that pc did not
            // receive.
            const double v = (1.0 - c1 - cmu) * old + c1 * (pc[i] * pc[j] + (1.0 - hsig) * cc * (2.0 - cc) * old) + cmu * rankMu;
            // Writing both halves keeps C exactly symmetric, as jacobi requires.
            C[i * N + j] = C[j * N + i] = v;
        }

    // A path longer than chiN, the expected length of a random one, enlarges sigma and a shorter
    // one shrinks it.
    sigma = std::min (sigma * std::exp ((cs / damps) * (psNorm / chiN - 1.0)), 1000.0);

    std::vector<double> values;
    jacobi (C, n, B, values);
    // Rounding can leave an eigenvalue at or below zero; the floor keeps D at 1e-10 or more, so
    // the next whitening can divide by it.
    for (size_t i = 0; i < N; ++i)
        D[i] = std::sqrt (std::max (values[i], 1e-20));
}

// The matrix is taken by value because the rotations destroy it, which leaves the caller's C
// intact.
void DNACmaEs::jacobi (std::vector<double> a, int n, std::vector<double>& V, std::vector<double>& values)
{
    const size_t N = (size_t) std::max (0, n);
    V.assign (N * N, 0.0);
    for (size_t i = 0; i < N; ++i)
        V[i * N + i] = 1.0;
    for (int sweep = 0; sweep < 60; ++sweep)
    {
        double off = 0.0;
        for (size_t p = 0; p < N; ++p)
            for (size_t q = p + 1; q < N; ++q)
                off += a[p * N + q] * a[p * N + q];
        if (off < 1e-22)
            break;
        for (size_t p = 0; p < N; ++p)
            for (size_t q = p + 1; q < N; ++q)
            {
                const double apq = a[p * N + q];
                // Skipping a vanishing entry also avoids dividing by zero in theta.
                if (std::abs (apq) < 1e-30)
                    continue;
                const double theta = (a[q * N + q] - a[p * N + p]) / (2.0 * apq);
                // This is the smaller root, so no rotation exceeds 45 degrees. For the matrix 2 1
                // / 1 2, theta is 0 and t is 1, giving the diagonal 1 and 3.
                const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::abs (theta) + std::sqrt (theta * theta + 1.0));
                const double c = 1.0 / std::sqrt (t * t + 1.0), s = t * c;
                // A <- J^T A J, with J_pp = J_qq = c, J_pq = s, J_qp = -s.
                for (size_t k = 0; k < N; ++k)
                {
                    const double akp = a[k * N + p], akq = a[k * N + q];
                    a[k * N + p] = c * akp - s * akq;
                    a[k * N + q] = s * akp + c * akq;
                }
                for (size_t k = 0; k < N; ++k)
                {
                    const double apk = a[p * N + k], aqk = a[q * N + k];
                    a[p * N + k] = c * apk - s * aqk;
                    a[q * N + k] = s * apk + c * aqk;
                }
                for (size_t k = 0; k < N; ++k)
                {
                    const double vkp = V[k * N + p], vkq = V[k * N + q];
                    V[k * N + p] = c * vkp - s * vkq;
                    V[k * N + q] = s * vkp + c * vkq;
                }
            }
    }
    // The eigenvalues are not sorted; values[i] belongs to column i of V.
    values.resize (N);
    for (size_t i = 0; i < N; ++i)
        values[i] = a[i * N + i];
}
