#include "engines/physical/AnalyseCapture.h"
#include "core/dsp/DNAFFT.h"
#include "engines/physical/CaptureXml.h"
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

namespace Physique
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr int maxPics = 48;
constexpr int maxPartiels = 32;
constexpr int maxFrappe = 2880;
/** Partials this close to the loudest (dB, long spectrum) are always in the table. */
constexpr float ecartEntendu = 30.0f;
/** A ring shorter than this (seconds) is also looked at whole. */
constexpr double shortRing = 1.0;
/** Partials this close to the loudest may be the root. */
constexpr float ecartFort = 12.0f;

ResultatCapture refus (const char* message)
{
    ResultatCapture r;
    r.message = message;
    return r;
}

int plancherLog2 (int v) noexcept
{
    int c = 0;
    while ((2LL << c) <= (long long) v)
        ++c;
    return c;
}

std::vector<detailCapture::Pic> chercherPics (const std::vector<float>& m, int c, int N, float largeurBin, double sr, int neighbourhood = 0)
{
    const int B = (int) m.size();
    std::vector<float> d ((size_t) B);
    float D = -1.0e30f;
    for (int k = 0; k < B; ++k)
    {
        d[(size_t) k] = 20.0f * std::log10 (m[(size_t) k] + 1.0e-12f);
        D = std::max (D, d[(size_t) k]);
    }
    const int h = neighbourhood > 0 ? neighbourhood : std::max (3, (int) std::ceil (16.0 * (double) (1 << std::min (c, 15)) / (double) N));
    std::vector<detailCapture::Pic> pics;
    if (2 * h >= B)
        return pics;
    const float seuil = D - 70.0f;
    const double fmax = std::min (18000.0, 0.45 * sr);
    // The search starts at 20 Hz, not one neighbourhood up: a short recording's neighbourhood spans
    // 100 Hz or more, and a drum's body lies below that. Near either end the neighbourhood is cut.
    int b = std::max (1, (int) std::ceil (20.0 / (double) largeurBin));
    while (b + 1 < B)
    {
        const double f = (double) b * largeurBin;
        if (f < 20.0 || f > fmax || d[(size_t) b] < seuil)
        {
            ++b;
            continue;
        }
        bool estPic = true;
        for (int j = std::max (0, b - h); j <= std::min (B - 1, b + h) && estPic; ++j)
            if (j != b && d[(size_t) j] > d[(size_t) b])
                estPic = false;
        if (! estPic)
        {
            ++b;
            continue;
        }
        const float ym = d[(size_t) (b - 1)], y0 = d[(size_t) b], yp = d[(size_t) (b + 1)];
        const float den = ym - 2.0f * y0 + yp;
        const float delta = std::abs (den) > 1.0e-9f ? 0.5f * (ym - yp) / den : 0.0f;
        detailCapture::Pic p;
        p.frequence = ((float) b + std::clamp (delta, -0.5f, 0.5f)) * largeurBin;
        p.niveauDb = y0 - 0.25f * (ym - yp) * delta;
        pics.push_back (p);
        b += h;
    }
    return pics;
}

/** Fits the decay of one track (levels in dB every `u` seconds) into the peak's t60 and amplitude. */
void ajusterDecroissance (detailCapture::Pic& pic, const std::vector<float>& y, int J, float u)
{
    const int L = (int) y.size();
    std::vector<float> trie (y);
    std::sort (trie.begin(), trie.end());
    const float bruit = trie[(size_t) (L / 10)];

    int o = 0;
    if (J >= 1)
        for (int f = 1; f < std::min (4, L); ++f)
            if (y[(size_t) f] > y[(size_t) o])
                o = f;
    const int E0 = L - 1;
    int e = o;
    while (e + 1 <= E0 && y[(size_t) (e + 1)] > bruit + 10.0f && y[(size_t) (e + 1)] > y[(size_t) o] - 60.0f)
        ++e;

    const int n = e - o + 1;
    float pente = 0.0f, origine = y[(size_t) o];
    if (e - o < 2)
    {
        pente = -std::max (6.0f, y[(size_t) o] - bruit) / std::max ((float) n * u, u);
    }
    else
    {
        double st = 0, st2 = 0, sty = 0, sy = 0;
        for (int j = o; j <= e; ++j)
        {
            const float t = (float) (j - o) * u;
            st += t;
            st2 += (double) t * t;
            sty += (double) t * y[(size_t) j];
            sy += y[(size_t) j];
        }
        const double det = n * st2 - st * st;
        if (det > 1.0e-12)
        {
            pente = (float) ((n * sty - st * sy) / det);
            origine = (float) ((sy - pente * st) / n);
        }
    }
    float t60 = pente < -0.01f ? -60.0f / pente : 60.0f;
    t60 = t60 < 0.02f ? 0.02f : std::min (t60, 60.0f);
    pic.t60 = t60;
    // Carried back to frame 0, the line must not rise above what was measured: a track that grows
    // (a partial that enters late) or falls in steps (a click, then the floor) would otherwise
    // start tens of dB louder than it ever sounds.
    float plusFort = y[0];
    for (int j = 1; j <= e; ++j)
        plusFort = std::max (plusFort, y[(size_t) j]);
    pic.amplitude = std::pow (10.0f, std::min (origine - pente * (float) o * u, plusFort) / 20.0f);
    pic.energie = pic.amplitude * pic.amplitude * pic.t60;
}

void mesurerDecroissances (std::vector<detailCapture::Pic>& pics, const float* x, int X, int s, int R, double sr)
{
    const double t = (double) R / sr;
    const int q = t >= 3.0 ? 14 : t >= 1.0 ? 13 : t >= 0.35 ? 12 : 11;
    const int M = 1 << q, H = M / 4;
    const int J = (R - M) / H;
    const int L = std::max (J, 0) + 1;

    std::vector<std::vector<float>> pistes (pics.size(), std::vector<float> ((size_t) L));
    std::vector<float> fenetre ((size_t) M);
    std::vector<std::complex<double>> paire ((size_t) M);
    for (int i = 0; i < M; ++i)
        fenetre[(size_t) i] = (float) (0.5 - 0.5 * std::cos (2.0 * pi * i / (M - 1)));
    DNAFFT fft (q);
    const double largeur = sr / M;
    std::vector<int> bins (pics.size());
    for (size_t k = 0; k < pics.size(); ++k)
        bins[k] = (int) std::lround (pics[k].frequence / largeur);
    const auto echantillon = [&] (int f, int i) -> double
    {
        const int n = s + f * H + i;
        return f < L && n < X ? (double) (fenetre[(size_t) i] * x[n]) : 0.0;
    };
    // Two real frames per complex transform: frame f as the real part, frame f + 1 as the
    // imaginary part, told apart afterwards by the spectrum's symmetry.
    for (int f = 0; f < L; f += 2)
    {
        for (int i = 0; i < M; ++i)
            paire[(size_t) i] = { echantillon (f, i), echantillon (f + 1, i) };
        fft.transformer (paire.data());
        const auto& w = fft.work();
        for (int cote = 0; cote < 2 && f + cote < L; ++cote)
            for (size_t k = 0; k < pics.size(); ++k)
            {
                double v = 0.0;
                for (int j = std::max (bins[k], 2) - 1; j <= std::min (bins[k] + 1, M / 2); ++j)
                {
                    const auto z = w[(size_t) j], zc = std::conj (w[(size_t) ((M - j) % M)]);
                    v = std::max (v, std::abs (cote == 0 ? z + zc : z - zc) * 0.5);
                }
                pistes[k][(size_t) (f + cote)] = 20.0f * std::log10 ((float) v + 1.0e-12f);
            }
    }
    const float u = (float) (H / sr);
    for (size_t k = 0; k < pics.size(); ++k)
        ajusterDecroissance (pics[k], pistes[k], J, u);
}

/** True for a peak within `ecart` dB of the loudest one of the long spectrum. */
bool procheDuPlusFort (const detailCapture::Pic& p, float plusFortDb, float ecart) noexcept
{
    return p.niveauDb >= plusFortDb - ecart;
}

std::vector<detailCapture::Pic> selectionner (std::vector<detailCapture::Pic> pics)
{
    float plusFortDb = -1.0e30f;
    for (const auto& p : pics)
        plusFortDb = std::max (plusFortDb, p.niveauDb);
    // Every partial within 30 dB of the loudest is heard, so it has its place in the table before
    // any quieter one, however long that one rings; each group in order of energy.
    std::stable_sort (pics.begin(), pics.end(), [] (const auto& a, const auto& b) { return a.energie > b.energie; });
    std::stable_partition (pics.begin(), pics.end(), [&] (const auto& p) { return procheDuPlusFort (p, plusFortDb, ecartEntendu); });
    std::vector<detailCapture::Pic> gardes;
    for (const auto& p : pics)
    {
        bool proche = false;
        for (const auto& k : gardes)
            if (std::abs (p.frequence - k.frequence) < 0.005f * k.frequence)
                proche = true;
        if (! proche)
            gardes.push_back (p);
    }
    if ((int) gardes.size() > maxPartiels)
        gardes.resize ((size_t) maxPartiels);

    float E = 0.0f, ampMax = 0.0f;
    for (const auto& p : gardes)
    {
        E = std::max (E, p.energie);
        ampMax = std::max (ampMax, p.amplitude);
    }
    const float A = 0.00316f * ampMax;
    gardes.erase (std::remove_if (gardes.begin(), gardes.end(),
                                  [&] (const auto& p)
                                  {
                                      return p.energie < 0.0001f * E && p.amplitude < A && ! procheDuPlusFort (p, plusFortDb, ecartEntendu);
                                  }),
                  gardes.end());
    std::stable_sort (gardes.begin(), gardes.end(), [] (const auto& a, const auto& b) { return a.frequence < b.frequence; });
    return gardes;
}

/** The root: the most energetic of the strong partials (within 12 dB of the loudest) that ring
    down. A weak partial that rings long (a late hiss, a hum under a click) never wins over the
    partial the recording is made of; a drum's body, its loudest part, is its root. */
const detailCapture::Pic& choisirRacine (const std::vector<detailCapture::Pic>& gardes)
{
    float plusFortDb = -1.0e30f;
    for (const auto& g : gardes)
        plusFortDb = std::max (plusFortDb, g.niveauDb);
    const detailCapture::Pic* racine = nullptr;
    for (const auto& g : gardes)
        if (procheDuPlusFort (g, plusFortDb, ecartFort) && g.t60 < 60.0f && (racine == nullptr || g.energie > racine->energie))
            racine = &g;
    if (racine == nullptr)
        for (const auto& g : gardes)
            if (racine == nullptr || g.energie > racine->energie)
                racine = &g;
    return *racine;
}

/** The views of the ring the analysis looks through. */
enum class RingView
{
    start,    ///< a half raised cosine that weighs its start, where a struck object is loudest
    middle,   ///< a Hann window over the same stretch, which weighs the middle where a drum's gliding body has settled
    whole     ///< a Hann window over the whole ring (at most 2^16 samples): the partials as the ear sums them
};

/** The long spectrum of the ring through one view; `coveredSamples` receives the samples it covers. */
std::vector<float> spectreFenetre (const float* x, int debut, int longueur, int& tailleTransformee, RingView vue, int& coveredSamples)
{
    const int c = plancherLog2 (longueur);
    const int N = vue == RingView::whole ? std::min (longueur, 1 << 16) : 1 << std::min (c, 16);
    int ordre = std::min (c, 15) + 2;
    while (vue == RingView::whole && (1 << ordre) < 4 * N)
        ++ordre;
    const int F = 1 << ordre;
    std::vector<float> bloc ((size_t) F, 0.0f);
    for (int i = 0; i < N; ++i)
        bloc[(size_t) i] = (float) (vue == RingView::start ? 0.5 + 0.5 * std::cos (pi * i / (N - 1)) : 0.5 - 0.5 * std::cos (2.0 * pi * i / (N - 1))) * x[debut + i];
    DNAFFT fft (ordre);
    fft.transformer (bloc.data());
    std::vector<float> m ((size_t) (F / 2 + 1));
    const auto& w = fft.work();
    for (int k = 0; k <= F / 2; ++k)
        m[(size_t) k] = (float) std::hypot (w[(size_t) k].real(), w[(size_t) k].imag());
    tailleTransformee = F;
    coveredSamples = N;
    return m;
}

/** The peaks of one view of the ring, their levels in dB under that view's loudest, loudest first,
    at most maxPics. */
std::vector<detailCapture::Pic> picsDe (const float* x, int s, int R, double sr, RingView vue)
{
    int F = 0, N = 0;
    const int c = plancherLog2 (R);
    const auto m = spectreFenetre (x, s, R, F, vue, N);
    // The whole ring's peaks are told apart down to two bins of its unpadded window.
    auto pics = chercherPics (m, c, 1 << std::min (c, 16), (float) (sr / F), sr, vue == RingView::whole ? std::max (2, 2 * F / N) : 0);
    std::stable_sort (pics.begin(), pics.end(), [] (const auto& a, const auto& b) { return a.niveauDb > b.niveauDb; });
    if ((int) pics.size() > maxPics)
        pics.resize ((size_t) maxPics);
    const float plusFort = pics.empty() ? 0.0f : pics.front().niveauDb;
    for (auto& p : pics)
        p.niveauDb -= plusFort;
    return pics;
}

void remplirFrappe (TableCapturee& t, const float* x, int X, int p, float crete, double sr)
{
    int debut = p;
    const int recul = (int) (0.02 * sr);
    if (p > 0 && recul > 0)
        while (debut > 0 && p - debut < recul && std::abs (x[debut - 1]) > 0.1f * crete)
            --debut;
    const int a = std::max (0, debut - (int) (0.001 * sr));
    const double pas = sr / 48000.0;
    int n = 0;
    for (int i = 0; i < maxFrappe; ++i)
    {
        const double P = a + i * pas;
        const int j = (int) P;
        if (j + 1 >= X)
            break;
        t.hit[i] = (float) ((x[j] + (x[j + 1] - x[j]) * (P - j)) / crete);
        n = i + 1;
    }
    t.hitCount = n;
    const int Lf = std::min (n, 24);
    for (int i = 0; i < Lf; ++i)
        t.hit[i] *= (float) i / (float) Lf;
}
} // namespace

namespace detailCapture
{
std::vector<float> spectreLong (const float* x, int debut, int longueur, int& tailleTransformee)
{
    int covered = 0;
    return spectreFenetre (x, debut, longueur, tailleTransformee, RingView::start, covered);
}
} // namespace detailCapture

ResultatCapture analyserCapture (const float* x, int count, double sr, const std::string& name)
{
    if (sr < 8000.0 || count < (int) (0.05 * sr))
        return refus ("The sound is too short (50 ms at least).");
    const int X = std::min (count, (int) (20.0 * sr));
    if (X < 1)
        return refus ("The sound is silent.");
    int p = 0;
    float crete = 0.0f;
    for (int i = 0; i < X; ++i)
        if (std::abs (x[i]) > crete)
        {
            crete = std::abs (x[i]);
            p = i;
        }
    if (crete < 0.00001f)
        return refus ("The sound is silent.");
    const int s = std::min (p + (int) (0.003 * sr), X - 1);
    const int R = X - s;
    if (R < (int) (0.04 * sr))
        return refus ("The sound stops right after the hit: record a longer ring.");

    // Three views of the ring: its start, where a struck object is loudest; its middle, where a
    // drum's gliding body has settled; and the whole ring. The second view adds its strong peaks
    // that lie more than 3 % below every strong peak of the first (a body that glides down from
    // where the hit left it); closer, it is the same partial seen through another window. The
    // whole ring adds every partial heard in it (within 30 dB of its loudest) that no peak already
    // found stands within 1 % of, when the ring is short: a drum's body is heard where it spends
    // its ring, not where the hit starts it. A long ring's first view already holds what is heard.
    auto pics = picsDe (x, s, R, sr, RingView::start);
    if (pics.empty())
        return refus ("No clear partial found in this sound.");
    float plusBasFort = 1.0e30f;
    for (const auto& p : pics)
        if (p.niveauDb >= -ecartFort)
            plusBasFort = std::min (plusBasFort, p.frequence);
    const auto alreadyHas = [&] (const detailCapture::Pic& q, float relTolerance)
    {
        return std::any_of (pics.begin(), pics.end(), [&] (const auto& p) { return std::abs (q.frequence - p.frequence) < relTolerance * p.frequence; });
    };
    for (const auto& q : picsDe (x, s, R, sr, RingView::middle))
        if (q.niveauDb >= -ecartFort && q.frequence < 0.97f * plusBasFort && ! alreadyHas (q, 0.005f))
            pics.push_back (q);
    if (R < (int) (shortRing * sr))
        for (const auto& q : picsDe (x, s, R, sr, RingView::whole))
            if (q.niveauDb >= -ecartEntendu && ! alreadyHas (q, 0.01f))
                pics.push_back (q);
    std::stable_sort (pics.begin(), pics.end(), [] (const auto& a, const auto& b) { return a.niveauDb > b.niveauDb; });

    mesurerDecroissances (pics, x, X, s, R, sr);
    const auto gardes = selectionner (std::move (pics));

    ResultatCapture r;
    auto& t = r.table;
    const detailCapture::Pic* racine = &choisirRacine (gardes);
    float ampMax = 0.0f;
    for (const auto& g : gardes)
        ampMax = std::max (ampMax, g.amplitude);
    t.count = (int) gardes.size();
    t.root = racine->frequence;
    t.ring = racine->t60;
    for (int i = 0; i < t.count; ++i)
    {
        t.ratios[i] = gardes[(size_t) i].frequence / t.root;
        t.rings[i] = gardes[(size_t) i].t60 / t.ring;
        t.levels[i] = gardes[(size_t) i].amplitude / ampMax;
    }
    const size_t n = CaptureXml::coupureUtf8 (name.data(), name.size(), sizeof (t.name) - 1);
    std::memcpy (t.name, name.data(), n);
    t.name[n] = 0;
    remplirFrappe (t, x, X, p, crete, sr);
    r.ok = true;
    return r;
}
} // namespace Physique
