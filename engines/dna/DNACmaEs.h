#pragma once
#include <cstdint>
#include <random>
#include <vector>

/** CMA-ES over unbounded vectors (rank-one and rank-mu covariance updates, cumulative step-size
    adaptation, a full Jacobi eigen-decomposition every generation), driven generation by
    generation: echantillonner, score the population, repondre. Thread: one at a time; allocates. */
class DNACmaEs
{
public:
    /** Around x0 with step sigma0; lambda < 1 takes 4 + floor(3 ln n); `scales` of exactly n
        entries set the initial per-coordinate deviations, any other length an isotropic start. */
    DNACmaEs (const std::vector<double>& x0, double sigma0, uint32_t seed, int32_t lambda, const std::vector<double>& scales);

    /** Samples lambda new points into `population` and returns them (not bounded). */
    const std::vector<std::vector<double>>& echantillonner();

    /** Updates from the fitness of the last population (entry j for point j, lower is better). */
    void repondre (const std::vector<double>& fitness);

    /** The cyclic Jacobi eigen-decomposition of a symmetric n x n row-major matrix: eigenvectors
        into the columns of `vectors`, eigenvalues (diagonal after the sweeps) into `values`. */
    static void jacobi (std::vector<double> a, int n, std::vector<double>& vectors, std::vector<double>& values);

    /** Marsaglia polar standard normals fed by an MT19937 (four outputs per pair attempt). */
    class Normale
    {
    public:
        explicit Normale (std::mt19937& g) : rng (g) {}
        double operator()();
    private:
        std::mt19937& rng;
        bool hasSpare = false;
        double spare = 0.0;
    };

    int32_t n = 0, lambda = 0, mu = 0, generation = 0;
    std::vector<double> mean, weights, pc, ps, C, B, D;
    double sigma = 1.0, mueff = 1.0, cs = 0, damps = 0, cc = 0, c1 = 0, cmu = 0, chiN = 0;
    std::mt19937 rng;
    std::vector<std::vector<double>> population;
};
