/*
 * Filters one real signal through two impulse responses at once by packing them as the real and
 * imaginary halves of a complex impulse. charger cuts that impulse into 64-sample partitions and
 * stores their spectra; bloc then puts each new input spectrum in a ring and sums the ring against
 * the partitions. charger has to come before the first sample, because it sizes the ring and
 * prepares the transform that bloc uses.
 */
#include "engines/physical/ConvolutionTable.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
void FFTSimple::preparer (int n)
{
    longueur = n;
    cosinus.resize ((size_t) n / 2);
    sinus.resize ((size_t) n / 2);
    for (int k = 0; k < n / 2; ++k)
    {
        // The sine is stored negated, which gives the forward direction; faire flips its sign for
        // the inverse. Half a turn is enough, since each butterfly gets the other half by
        // subtraction.
        cosinus[(size_t) k] = (float) std::cos (2.0 * M_PI * k / n);
        sinus[(size_t) k] = (float) -std::sin (2.0 * M_PI * k / n);
    }
    int bits = 0;
    while ((1 << bits) < n)
        ++bits;
    inversion.resize ((size_t) n);
    for (int k = 0; k < n; ++k)
    {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            if (k & (1 << b))
                r |= 1 << (bits - 1 - b);
        inversion[(size_t) k] = r;
    }
}

void FFTSimple::faire (float* re, float* im, bool inverse) const noexcept
{
    const int N = longueur;
    for (int k = 0; k < N; ++k)
    {
        const int j = inversion[(size_t) k];
        if (k < j)
        {
            std::swap (re[k], re[j]);
            std::swap (im[k], im[j]);
        }
    }
    const float signe = inverse ? -1.0f : 1.0f;
    for (int s = 2; s <= N; s <<= 1)
    {
        const int moitie = s / 2, pas = N / s;
        for (int g = 0; g < N; g += s)
            for (int k = 0; k < moitie; ++k)
            {
                const float wr = cosinus[(size_t) (k * pas)], wi = signe * sinus[(size_t) (k * pas)];
                const int a = g + k, b = a + moitie;
                const float tr = re[b] * wr - im[b] * wi;
                const float ti = re[b] * wi + im[b] * wr;
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
    }
}

void ConvolutionTable::charger (const std::vector<float>& a, const std::vector<float>& b)
{
    fft.preparer (points);
    const int n = (int) a.size();
    // Rounds up: 150 samples give 3 partitions, the last one padded with zeros. An empty `a` still
    // leaves one silent partition, so the modulo in bloc has a divisor.
    nbParties = std::max (1, (n + taille - 1) / taille);
    const size_t total = (size_t) nbParties * points;
    filtreRe.assign (total, 0.0f);
    filtreIm.assign (total, 0.0f);
    historiqueRe.assign (total, 0.0f);
    historiqueIm.assign (total, 0.0f);
    for (int p = 0; p < nbParties; ++p)
    {
        float* re = filtreRe.data() + (size_t) p * points;
        float* im = filtreIm.data() + (size_t) p * points;
        // Only the first 64 of the 128 points are filled. The zero half keeps circular wrap-around
        // out of the 64 outputs that bloc retains.
        for (int t = 0; t < taille; ++t)
        {
            const int k = p * taille + t;
            if (k < n)
            {
                re[t] = a[(size_t) k];
                im[t] = k < (int) b.size() ? b[(size_t) k] : 0.0f;
            }
        }
        fft.faire (re, im, false);
    }
    effacer();
}

void ConvolutionTable::effacer() noexcept
{
    std::fill (historiqueRe.begin(), historiqueRe.end(), 0.0f);
    std::fill (historiqueIm.begin(), historiqueIm.end(), 0.0f);
    indexHistorique = position = 0;
    std::fill (entree, entree + points, 0.0f);
    std::fill (sortieRe, sortieRe + taille, 0.0f);
    std::fill (sortieIm, sortieIm + taille, 0.0f);
}

void ConvolutionTable::bloc() noexcept
{
    position = 0;
    // The window is the previous 64 samples, then the new 64. It is copied out before the new half
    // moves to the front to serve as the next block's past.
    std::copy (entree, entree + points, travailRe);
    std::fill (travailIm, travailIm + points, 0.0f);
    std::copy (entree + taille, entree + points, entree);
    fft.faire (travailRe, travailIm, false);
    float* hRe = historiqueRe.data() + (size_t) indexHistorique * points;
    float* hIm = historiqueIm.data() + (size_t) indexHistorique * points;
    std::copy (travailRe, travailRe + points, hRe);
    std::copy (travailIm, travailIm + points, hIm);

    constexpr int n4 = points / 4;
    v4* sr = reinterpret_cast<v4*> (sommeRe);
    v4* si = reinterpret_cast<v4*> (sommeIm);
    for (int k = 0; k < n4; ++k)
        sr[k] = si[k] = v4 {};
    const int P = nbParties;
    for (int j = 0; j < P; ++j)
    {
        // Partition j meets the input of j blocks ago: with P = 3 and the newest spectrum in slot
        // 0, j = 1 reads slot 2.
        int slot = indexHistorique - j;
        if (slot < 0)
            slot += P;
        const v4* xr = reinterpret_cast<const v4*> (historiqueRe.data() + (size_t) slot * points);
        const v4* xi = reinterpret_cast<const v4*> (historiqueIm.data() + (size_t) slot * points);
        const v4* fr = reinterpret_cast<const v4*> (filtreRe.data() + (size_t) j * points);
        const v4* fi = reinterpret_cast<const v4*> (filtreIm.data() + (size_t) j * points);
        for (int k = 0; k < n4; ++k)
        {
            sr[k] += xr[k] * fr[k] - xi[k] * fi[k];
            si[k] += xr[k] * fi[k] + xi[k] * fr[k];
        }
    }
    fft.faire (sommeRe, sommeIm, true);
    constexpr float echelle = 1.0f / (float) points;
    for (int t = 0; t < taille; ++t)
    {
        // The first half of the result holds wrapped samples and is dropped. The input being real,
        // the real part is its convolution with a and the imaginary part that with b. The scale
        // undoes the transform pair's gain of 128.
        sortieRe[t] = sommeRe[taille + t] * echelle;
        sortieIm[t] = sommeIm[taille + t] * echelle;
    }
    indexHistorique = (indexHistorique + 1) % P;
}
} // namespace Physique
