/*
 * Searches for the point with the lowest f inside the unit cube. The n + 1 vertices and their
 * values sit in two arrays that share one index. Each pass ranks them through a separate index
 * list, then either replaces the worst vertex or shrinks the simplex toward the best. A vertex and
 * its value must change together, because the ranking, the convergence test and the final pick
 * read only the values.
 */
#include "engines/dna/DNANelderMead.h"
#include <algorithm>
#include <numeric>

namespace
{
std::vector<double> clamp01 (std::vector<double> v)
{
    for (auto& x : v)
        x = std::clamp (x, 0.0, 1.0);
    return v;
}
} // namespace

std::vector<double> DNANelderMead::minimiser (const std::function<double (const std::vector<double>&)>& f,
                                              std::vector<double> x0, double step,
                                              const std::function<bool()>& continuer,
                                              const std::function<void (double, int)>& progres, double tol)
{
    const size_t n = x0.size();
    const auto keepGoing = [&] { return ! continuer || continuer(); };
    std::vector<std::vector<double>> v;
    v.push_back (clamp01 (x0));
    for (size_t i = 0; i < n; ++i)
    {
        auto p = x0;
        // Steps down where a step up would leave the cube: with x0[i] = 0.95 and step 0.1, 1.05
        // exceeds 1, so the vertex goes to 0.85. At x0[i] = 1 a clamped upward step would give x0
        // again and a flat simplex.
        p[i] += x0[i] + step <= 1.0 ? step : -step;
        v.push_back (clamp01 (p));
    }
    // Vertices not yet evaluated keep 1e30, so after an early stop the final scan prefers any
    // evaluated vertex with a lower value.
    std::vector<double> fv (n + 1, 1e30);
    int count = 0;
    for (size_t i = 0; i <= n; ++i)
    {
        fv[i] = f (v[i]);
        ++count;
        if (! keepGoing())
            break;
    }

    bool stopped = count < (int) n + 1;
    std::vector<size_t> order (n + 1);
    std::vector<double> c (n), xr (n), xe (n), xc (n);
    while (! stopped)
    {
        if (! keepGoing())
            break;
        std::iota (order.begin(), order.end(), 0);
        std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return fv[a] < fv[b]; });
        // With n = 2 the order holds three indexes: w is the last and sw the middle one. With n =
        // 0 the best and the worst are the same vertex, and a positive tol ends the loop just
        // below.
        const size_t b = order.front(), w = order.back(), sw = order[n > 0 ? n - 1 : 0];
        if (progres)
            progres (fv[b], count);
        if (std::abs (fv[w] - fv[b]) < tol * (std::abs (fv[b]) + 1e-9))
            break;
        std::fill (c.begin(), c.end(), 0.0);
        // The worst vertex is left out of the centroid, since the moves below are made along the
        // line from it through c.
        for (size_t i = 0; i <= n; ++i)
            if (i != w)
                for (size_t k = 0; k < n; ++k)
                    c[k] += v[i][k] / (double) n;
        for (size_t k = 0; k < n; ++k)
            xr[k] = c[k] + (c[k] - v[w][k]);
        xr = clamp01 (xr);
        const double fr = f (xr);
        if (fr < fv[b])
        {
            for (size_t k = 0; k < n; ++k)
                xe[k] = c[k] + 2.0 * (c[k] - v[w][k]);
            xe = clamp01 (xe);
            const double fe = f (xe);
            if (fe < fr) { v[w] = xe; fv[w] = fe; }
            else         { v[w] = xr; fv[w] = fr; }
            count += 2;
        }
        else if (fr < fv[sw])
        {
            v[w] = xr;
            fv[w] = fr;
            count += 1;
        }
        else
        {
            for (size_t k = 0; k < n; ++k)
                xc[k] = fr < fv[w] ? c[k] - 0.5 * (c[k] - v[w][k]) : c[k] + 0.5 * (v[w][k] - c[k]);
            xc = clamp01 (xc);
            const double fc = f (xc);
            count += 2;
            if (fc < std::min (fr, fv[w]))
            {
                v[w] = xc;
                fv[w] = fc;
            }
            else
            {
                for (size_t i = 0; i <= n; ++i)
                {
                    // A stop in mid-shrink leaves the remaining vertices unmoved, so each still
                    // matches its stored value.
                    if (! keepGoing())
                    {
                        stopped = true;
                        break;
                    }
                    if (i == b)
                        continue;
                    for (size_t k = 0; k < n; ++k)
                        v[i][k] = v[b][k] + 0.5 * (v[i][k] - v[b][k]);
                    fv[i] = f (v[i]);
                    count += 1;
                }
            }
        }
    }
    // The last pass may have changed values since the sort, so the best is searched again; on a
    // tie the lower index wins.
    size_t best = 0;
    for (size_t i = 1; i <= n; ++i)
        if (fv[i] < fv[best])
            best = i;
    return v[best];
}
