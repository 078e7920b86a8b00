#pragma once
#include <vector>

namespace Physique
{
/** A radix-2 complex transform of a fixed power-of-two length, unscaled in both directions.
    Thread: any (faire only reads the tables; preparer allocates). */
struct FFTSimple
{
    int longueur = 0;
    std::vector<float> cosinus, sinus;
    std::vector<int> inversion;

    /** Builds the twiddle and bit-reversal tables for n points (a power of two). */
    void preparer (int n);
    /** In-place transform of `longueur` points. */
    void faire (float* re, float* im, bool inverse) const noexcept;
};

/** Convolves a real signal, sample by sample, with two impulse responses at once (the complex
    impulse a + ib): uniformly partitioned overlap-save with 64-sample partitions. The owner reads
    sortieRe/sortieIm at `position`, writes its input at entree[64 + position], advances position
    and calls bloc() when it reaches 64; both outputs are 64 samples late.
    Thread: charger at the owner's preparation (allocates), the rest on the audio thread. */
struct ConvolutionTable
{
    static constexpr int taille = 64, points = 128;

    /** Cuts a + ib into partitions and transforms them; b must be at least as long as a. */
    void charger (const std::vector<float>& a, const std::vector<float>& b);
    /** One completed input block of 64 samples. */
    void bloc() noexcept;
    /** Silence now, keeping the impulse. */
    void effacer() noexcept;
    /** One sample through the table: returns the two outputs of this position and takes x. */
    void echantillon (float x, float& re, float& im) noexcept
    {
        re = sortieRe[position];
        im = sortieIm[position];
        entree[taille + position] = x;
        if (++position == taille)
            bloc();
    }

    FFTSimple fft;
    int nbParties = 1;
    int indexHistorique = 0;
    int position = 0;
    std::vector<float> filtreRe, filtreIm, historiqueRe, historiqueIm;
    alignas (16) float entree[points] {};
    alignas (16) float sortieRe[taille] {}, sortieIm[taille] {};
    alignas (16) float travailRe[points] {}, travailIm[points] {};
    alignas (16) float sommeRe[points] {}, sommeIm[points] {};
};
} // namespace Physique
