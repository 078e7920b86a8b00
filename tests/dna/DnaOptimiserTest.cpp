/*
 * Checks two minimisers that need no gradient, on functions whose answers are known. DNACmaEs is
 * driven from outside: echantillonner hands out a population, the caller scores it, and repondre
 * takes the scores in the same order before the next draw. DNANelderMead runs its own loop and
 * asks a callback whether to go on. Fixed seeds make the random tests repeatable.
 */
#include "engines/dna/DNACmaEs.h"
#include "engines/dna/DNANelderMead.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
double sphere (const std::vector<double>& x)
{
    double s = 0.0;
    for (const double v : x) s += (v - 0.3) * (v - 0.3);
    return s;
}
} // namespace

// A population size of 0 asks for the usual default, 4 + floor(3 ln n): for n = 11 that is 4 + 7 =
// 11, of which the better 5 are parents.
TEST (DnaCmaEs, DefaultsForElevenDimensions)
{
    const DNACmaEs es (std::vector<double> (11, 0.5), 1.0, 12345u, 0, {});
    EXPECT_EQ (es.lambda, 11);
    EXPECT_EQ (es.mu, 5);
    EXPECT_NEAR (es.mueff, 3.17, 0.01);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
    {
        // Weights fall off as ln(5.5) - ln(rank). Comparing ratios to the first leaves the
        // normalisation out; the sum is checked separately.
        EXPECT_NEAR (es.weights[(size_t) i] / es.weights[0], (std::log (5.5) - std::log (i + 1.0)) / std::log (5.5), 1e-12);
        sum += es.weights[(size_t) i];
    }
    EXPECT_NEAR (sum, 1.0, 1e-12);
}

TEST (DnaCmaEs, SameSeedSamePopulationsAndWrongScalesAreIsotropic)
{
    // Two scales for four dimensions do not fit, so they are ignored and this run must equal the
    // one without scales.
    DNACmaEs a (std::vector<double> (4, 0.5), 0.3, 7u, 0, { 1.0, 2.0 });
    DNACmaEs b (std::vector<double> (4, 0.5), 0.3, 7u, 0, {});
    for (int g = 0; g < 3; ++g)
    {
        const auto pa = a.echantillonner();
        const auto pb = b.echantillonner();
        // Exact equality is meant: both runs also receive the same scores, so the updates must be
        // as repeatable as the draws.
        ASSERT_EQ (pa, pb);
        std::vector<double> f;
        for (const auto& p : pa) f.push_back (sphere (p));
        a.repondre (f);
        b.repondre (f);
    }
    // Isotropic start: deviation sigma0 per coordinate over many draws.
    DNACmaEs c (std::vector<double> (3, 0.0), 0.5, 99u, 2000, { 1.0 });
    double sq = 0.0;
    for (const auto& p : c.echantillonner())
        for (const double v : p) sq += v * v;
    // 2000 points of 3 coordinates give 6000 values around a mean of 0.
    EXPECT_NEAR (std::sqrt (sq / 6000.0), 0.5, 0.02);
    // Scales of the right length set the per-coordinate deviations.
    DNACmaEs d (std::vector<double> (2, 0.0), 1.0, 5u, 4000, { 0.1, 2.0 });
    double s0 = 0, s1 = 0;
    for (const auto& p : d.echantillonner()) { s0 += p[0] * p[0]; s1 += p[1] * p[1]; }
    EXPECT_NEAR (std::sqrt (s0 / 4000.0), 0.1, 0.005);
    EXPECT_NEAR (std::sqrt (s1 / 4000.0), 2.0, 0.1);
}

TEST (DnaCmaEs, ReachesTheElevenDimensionalSphere)
{
    DNACmaEs es (std::vector<double> (11, 0.9), 0.3, 12345u, 0, {});
    double best = 1e300;
    for (int g = 0; g < 3000 && best >= 1e-8; ++g)
    {
        const auto& pop = es.echantillonner();
        std::vector<double> f;
        for (const auto& p : pop)
        {
            f.push_back (sphere (p));
            best = std::min (best, f.back());
        }
        es.repondre (f);
    }
    EXPECT_LT (best, 1e-8);
}

TEST (DnaCmaEs, PolarNormalsHaveMeanZeroAndVarianceOne)
{
    std::mt19937 rng (2024u);
    DNACmaEs::Normale normal (rng);
    double sum = 0.0, sq = 0.0;
    const int n = 200000;
    for (int i = 0; i < n; ++i)
    {
        const double z = normal();
        sum += z;
        sq += z * z;
    }
    EXPECT_NEAR (sum / n, 0.0, 0.01);
    EXPECT_NEAR (sq / n, 1.0, 0.01);
}

// The lower block, 3 and 1 over 1 and 3, has eigenvalues 3 - 1 and 3 + 1. Vectors are the columns
// of V, stored row by row, and column k belongs to values[k]; hence only a copy is sorted.
TEST (DnaCmaEs, JacobiOnAKnownMatrix)
{
    // Eigenvalues 2, 2 and 4.
    const std::vector<double> a { 2, 0, 0, 0, 3, 1, 0, 1, 3 };
    std::vector<double> V, values;
    DNACmaEs::jacobi (a, 3, V, values);
    auto sorted = values;
    std::sort (sorted.begin(), sorted.end());
    EXPECT_NEAR (sorted[0], 2.0, 1e-9);
    EXPECT_NEAR (sorted[1], 2.0, 1e-9);
    EXPECT_NEAR (sorted[2], 4.0, 1e-9);
    for (int k = 0; k < 3; ++k)   // A v = lambda v for each column
        for (int i = 0; i < 3; ++i)
        {
            double av = 0.0;
            for (int j = 0; j < 3; ++j) av += a[(size_t) (i * 3 + j)] * V[(size_t) (j * 3 + k)];
            EXPECT_NEAR (av, values[(size_t) k] * V[(size_t) (i * 3 + k)], 1e-9);
        }
}

// The minimum is 0 at (1, 1), a corner of the unit cube, reached along a curved valley.
TEST (DnaNelderMead, BananaValleyInsideTheCube)
{
    const auto banana = [] (const std::vector<double>& v)
    {
        const double x = v[0], y = v[1];
        return (1 - x) * (1 - x) + 100 * (y - x * x) * (y - x * x);
    };
    const auto best = DNANelderMead::minimiser (banana, { 0.1, 0.8 }, 0.1, [] { return true; }, {}, 1e-12);
    EXPECT_LT (banana (best), 1e-3);
}

TEST (DnaNelderMead, StartVerticesImmediateStopAndConstantObjective)
{
    std::vector<std::vector<double>> seen;
    const auto record = [&] (const std::vector<double>& x) { seen.push_back (x); return x[0] + x[1]; };
    int polls = 0;
    // Starting at the upper bound, a step of 0.05 would leave the cube, so it turns inward to
    // 0.95.
    DNANelderMead::minimiser (record, { 1.0, 1.0 }, 0.05, [&] { return ++polls <= 3; }, {}, 1e-5);
    ASSERT_GE (seen.size(), 3u);
    EXPECT_EQ (seen[0], (std::vector<double> { 1.0, 1.0 }));
    EXPECT_NEAR (seen[1][0], 0.95, 1e-12);
    EXPECT_EQ (seen[1][1], 1.0);
    EXPECT_EQ (seen[2][0], 1.0);
    EXPECT_NEAR (seen[2][1], 0.95, 1e-12);

    seen.clear();
    // The start is scored before the callback is first asked, so even an immediate stop returns a
    // valid point.
    const auto once = DNANelderMead::minimiser (record, { 0.2, 0.4 }, 0.1, [] { return false; }, {}, 1e-5);
    EXPECT_EQ (seen.size(), 1u);
    EXPECT_EQ (once, (std::vector<double> { 0.2, 0.4 }));

    int progress = 0;
    // With equal values everywhere nothing improves on the start: it comes back unchanged, after a
    // single progress report.
    const auto flat = DNANelderMead::minimiser ([] (const std::vector<double>&) { return 3.0; }, { 0.5, 0.25 }, 0.1,
                                                [] { return true; }, [&] (double, int) { ++progress; }, 1e-5);
    EXPECT_EQ (flat, (std::vector<double> { 0.5, 0.25 }));
    EXPECT_EQ (progress, 1);
}
