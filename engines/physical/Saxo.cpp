#include "engines/physical/Saxo.h"
#include "engines/physical/Glisse.h"
#include "engines/physical/Vecteur4.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// The eight-lane groups below live only inside the AVX function (always inlined): no call passes them.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;
float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }
float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

using Quatre = float __attribute__ ((vector_size (16)));
using Huit = float __attribute__ ((vector_size (32)));

/** The integer lanes of a float vector type: what its comparisons give. */
template <typename V> struct Lanes;
template <> struct Lanes<Quatre> { using type = int __attribute__ ((vector_size (16))); static constexpr int n = 4; };
template <> struct Lanes<Huit> { using type = int __attribute__ ((vector_size (32))); static constexpr int n = 8; };

template <typename V, typename M = typename Lanes<V>::type>
__attribute__ ((always_inline)) inline V choisir (const M& m, const V& oui, const V& non) noexcept { return (V) ((m & (M) oui) | (~m & (M) non)); }

/** Reed solutions for a group of lanes: see resoudreAnche. `Cote` is +1 when every lane's delta
    is at least 0, -1 when none is, 0 for a mix (both polynomials are then evaluated and selected
    per lane). Always inlined, so that a caller built for wider registers gets them. */
template <int Cote, typename V>
__attribute__ ((always_inline)) inline V anche (const V& m, const V& b, const V& r, float S) noexcept
{
    using M = typename Lanes<V>::type;
    const float S3 = 3.0f * S;
    const V zero = {}, un = zero + 1.0f;
    const V delta = m - b;
    const M negatif = ~(delta >= zero);
    const auto g = [&] (const V& x)
    {
        if constexpr (Cote > 0)
            return S * x * x * x - x * x - S * x + delta;
        else if constexpr (Cote < 0)
            return S * x * (x * x + 1.0f) + x * x + delta;
        else
            return choisir (negatif, S * x * (x * x + 1.0f) + x * x + delta, S * x * x * x - x * x - S * x + delta);
    };
    const auto gp = [&] (const V& x)
    {
        if constexpr (Cote > 0)
            return S3 * x * x - 2.0f * x - S;
        else if constexpr (Cote < 0)
            return 2.0f * x + S * (3.0f * x * x + 1.0f);
        else
            return choisir (negatif, 2.0f * x + S * (3.0f * x * x + 1.0f), S3 * x * x - 2.0f * x - S);
    };
    V x = 0.8f * r;
    // The opening bracket: on the side of x0 where the root lies.
    const V g0 = g (x);
    const M dedans = (negatif & (g0 < zero)) | (~negatif & (g0 > zero));
    V lo = choisir (dedans, x, zero);
    V hi = choisir (dedans, choisir (negatif, r + 1.0f, un), x);
    for (int k = 0; k < 8; ++k)
    {
        const V gx = g (x);
        if (k > 0)
        {
            const M basBouge = (gx > zero) ^ negatif;
            lo = choisir (basBouge, x, lo);
            hi = choisir (basBouge, hi, x);
        }
        const V suivant = x - gx / gp (x);   // a zero slope gives inf or NaN, refused below
        x = choisir ((suivant > lo) & (suivant < hi), suivant, 0.5f * (lo + hi));
    }
    return choisir (delta >= un, b, choisir (negatif, m + x * x, m - x * x));
}

/** One group of lanes from pm, pb and racine into pr, with the polynomial its signs call for. */
template <typename V>
__attribute__ ((always_inline)) inline void groupe (const float* pm, const float* pb, const float* racine, float S, float* pr) noexcept
{
    using M = typename Lanes<V>::type;
    V m, b, r;
    __builtin_memcpy (&m, pm, sizeof (m));
    __builtin_memcpy (&b, pb, sizeof (b));
    __builtin_memcpy (&r, racine, sizeof (r));
    const M positif = m - b >= V {};
    int nPositifs = 0;
    for (int l = 0; l < Lanes<V>::n; ++l)
        nPositifs -= positif[l];
    const V y = nPositifs == Lanes<V>::n ? anche<1> (m, b, r, S) : (nPositifs == 0 ? anche<-1> (m, b, r, S) : anche<0> (m, b, r, S));
    __builtin_memcpy (pr, &y, sizeof (y));
}

/** Groups of eight while more than four samples remain, then one of four. AVX without FMA: every
    lane rounds exactly as in the four-lane groups. */
#if defined(__x86_64__) || defined(__i386__)
__attribute__ ((target ("avx")))
#endif
void resoudreAncheHuit (const float* pm, const float* pb, const float* racine, float S, float* pr, int n) noexcept
{
    int j = 0;
    for (; n - j > 4; j += 8)
        groupe<Huit> (pm + j, pb + j, racine + j, S, pr + j);
    if (j < n)
        groupe<Quatre> (pm + j, pb + j, racine + j, S, pr + j);
}

/** sqrt |pm - pb| for n samples, four at a time (the arrays padded to a multiple of four). */
void racines (const float* pm, const float* pb, float* racine, int n) noexcept
{
#if defined(__SSE__)
    for (int j = 0; j < n; j += 4)
    {
        Quatre m, b;
        __builtin_memcpy (&m, pm + j, sizeof (m));
        __builtin_memcpy (&b, pb + j, sizeof (b));
        const Quatre d = (Quatre) ((Lanes<Quatre>::type) (m - b) & 0x7fffffff);
        const Quatre r = __builtin_ia32_sqrtps (d);
        __builtin_memcpy (racine + j, &r, sizeof (r));
    }
#else
    for (int j = 0; j < n; ++j)
        racine[j] = std::sqrt (std::abs (pm[j] - pb[j]));
#endif
}

} // namespace

/** P^1.3 as exp (1.3 ln P), each by its series: ln P from the exponent and the mantissa taken
    around 1, exp from its power of two and a remainder under ln 2 / 2. */
void outputLevels (const float* P, float* out, int n) noexcept
{
    using IntLanes = int __attribute__ ((vector_size (16)));
    constexpr float ln2 = 0.693147180559945309f, rounder = 12582912.0f;   // 1.5 * 2^23: rounds to an integer
    for (int j = 0; j < n; j += 4)
    {
        Quatre p;
        std::memcpy (&p, P + j, sizeof p);
        const IntLanes bits = (IntLanes) p;
        IntLanes e = ((bits >> 23) & 0xff) - 127;
        Quatre m = (Quatre) ((bits & 0x007fffff) | 0x3f800000);   // 1 <= m < 2
        const IntLanes haut = m > 1.41421356f;                     // then m / 2, one more in e
        m = choisir (haut, m * 0.5f, m);
        e -= haut;
        const Quatre t = (m - 1.0f) / (m + 1.0f), t2 = t * t;
        const Quatre lnm = 2.0f * t * (1.0f + t2 * (1.0f / 3.0f + t2 * (1.0f / 5.0f + t2 * (1.0f / 7.0f + t2 * (1.0f / 9.0f)))));
        Quatre y = 1.3f * (__builtin_convertvector (e, Quatre) * ln2 + lnm);
        y = choisir ((IntLanes) (y > -87.0f), y, Quatre {} - 87.0f);
        const Quatre k = (y * 1.44269504088896341f + rounder) - rounder;
        const Quatre r = (y - k * 0.693359375f) + k * 2.12194440e-4f;
        const Quatre ex = 1.0f + r * (1.0f + r * (0.5f + r * (1.0f / 6.0f + r * (1.0f / 24.0f + r * (1.0f / 120.0f
                        + r * (1.0f / 720.0f + r * (1.0f / 5040.0f)))))));
        const Quatre twoPowK = (Quatre) ((__builtin_convertvector (k, IntLanes) + 127) << 23);
        const Quatre puissance = choisir ((IntLanes) (p > 1.0e-30f), ex * twoPowK, Quatre {});
        const Quatre niveau = 0.9f * puissance + 0.1f;
        std::memcpy (out + j, &niveau, sizeof niveau);
    }
}


/** The reed's pressure for the samples of a chunk (their mouth pressures `pm`, bore pressures
    `pb` and sqrt |pm - pb| in `racine`; arrays padded to a multiple of four), four or eight at a time.
    With delta = pm - pb, the opening x solves S x^3 - x^2 - S x + delta = 0 (delta >= 0, reed
    closing) or S x (x^2 + 1) + x^2 + delta = 0 (delta < 0) by eight Newton steps from
    0.8 sqrt |delta|, each kept strictly inside the bracket that the signs of g narrow (a step
    landing outside takes the midpoint); delta >= 1 shuts the reed (the pressure is pb). Every
    lane takes the same arithmetic, in the same order, as a sample-by-sample solution would; a
    group whose deltas share a sign evaluates only its own polynomial. */
void resoudreAnche (const float* pm, const float* pb, const float* racine, float S, float* pr, int n) noexcept
{
    if (avecAvx)
    {
        resoudreAncheHuit (pm, pb, racine, S, pr, n);
        return;
    }
    for (int j = 0; j < n; j += 4)
        groupe<Quatre> (pm + j, pb + j, racine + j, S, pr + j);
}

void Saxo::preparer (double sampleRate)
{
    tauxEch = sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    coefDC = 1.0f - 125.66371f / tauxEch;
    int L = 16;
    while (L < (int) (tauxEch / 18.0f) + 16)
        L *= 2;
    ligneA.assign ((size_t) L, 0.0f);
    ligneB.assign ((size_t) L, 0.0f);
    masqueA = masqueB = L - 1;
    ecritureA = ecritureB = 0;
    Physique::pic (resonance480, 480.0f, 2.2f, 1.3335215f, tauxEch);
    Physique::pic (resonance1650, 1650.0f, 2.8f, 1.2589254f, tauxEch);
    Physique::passeBas (passeBas7k, 7000.0f, 1.4142f, tauxEch);
    bruitSouffle.design (2600.0f, 0.7f, tauxEch);
    effacerAlesage();
    effacerFiltres();
    souffle = langue = crete = 0.0f;
    silence = 0;
    vibrato.restart();
    phaseGrowl = deriveGrowl = 0.0f;
    clicTouches.stop();
    langueCompteur = 0;
    pavillon.forget();
    derniereCouleur = -1.0f;
    drive = -1.0f;
    rapportGlisse = 1.0f;
    relache = true;
}

void Saxo::effacerAlesage() noexcept
{
    std::fill (ligneA.begin(), ligneA.end(), 0.0f);
    std::fill (ligneB.begin(), ligneB.end(), 0.0f);
    ecritureA = ecritureB = 0;
    perte.filtre.clearState();
    longueurA = longueurB = -1.0f;
}

void Saxo::effacerFiltres() noexcept
{
    perte.filtre.clearState();
    resonance480.clearState();
    resonance1650.clearState();
    passeBas7k.clearState();
    pavillon.filtre.clearState();
    bruitSouffle.clearState();
    clicTouches.clear();
    filtreSortie.effacer();
    sortieDCx1 = sortieDCy1 = driveDCx1 = driveDCy1 = 0.0f;
}

void Saxo::accorder (const ReglagesSaxo& r) noexcept
{
    avancerGlisse (rapportGlisse, pasGlisse);
    float f = std::exp2 (r.saxTune / 12.0f) * rapportGlisse * frequence;
    f *= vibrato.step (r.vibDepth, r.vibRate, r.vibDelay, tauxEch);
    const float F = f < 20.0f ? 20.0f : std::fmin (f, 0.3f * tauxEch);
    frequenceJouee = F;

    // Loss filter, normalised to 0.99 at the played frequency; its phase shortens the bore.
    const float retardPerte = perte.design (F, r.saxBright, tauxEch);

    const float c = clamp01 (r.saxCone);
    const float total = std::fmax (tauxEch / F / (0.0035f * c * c + 1.001f) + retardPerte - 2.0f, 6.0f);
    longueurCibleB = std::fmax ((0.3f + 0.15f * c) * total, 2.0f);
    longueurCibleA = std::fmax (total - longueurCibleB, 2.0f);
    if (longueurA < 0.0f)
    {
        longueurA = longueurCibleA;
        longueurB = longueurCibleB;
    }

    const float b = r.saxBite + (timbre - 0.5f) * r.saxSlideBite;
    const float v = -0.4f * clamp01 (r.saxStiff) + (b < 0.0f ? 1.0f : 1.0f - 0.6f * std::fmin (b, 1.0f));
    ouverture = v < 0.0f ? 0.3f : 0.3f + 0.4f * std::fmin (v, 1.0f);

    const float p = clamp01 (pression);
    if (! relache)
    {
        float t = (1.0f - 0.4f * r.saxVel * (1.0f - velocite)) * r.saxBreath;
        t = t + (1.0f - t) * r.saxPress * p;
        cibleSouffle = clamp01 (t);
    }
    else
        cibleSouffle = 0.0f;

    bord = clamp01 (r.saxEdge);
    const float bruit = clamp01 (r.saxNoise);
    niveauBruit = 0.06f * r.saxAir + 3.0f * bruit * bruit;
    if (r.saxNoiseColor != derniereCouleur)
    {
        derniereCouleur = r.saxNoiseColor;
        bruitSouffle.design (borne (r.saxNoiseColor, 100.0f, 16000.0f), 0.7f, tauxEch);
    }

    cibleDrive = clamp01 (r.saxDrive);
    if (drive < 0.0f)
        drive = cibleDrive;

    filtreContourne = filtreSortie.regler (r.saxCutoff, r.saxReso, tauxEch);

    pavillon.design (clamp01 (r.saxHorn), tauxEch);

    growl = clamp01 (p * r.saxPressGrowl + r.saxGrowl);
    gainSortie = 0.1f * r.gain;
}

void Saxo::rendreBloc (const ReglagesSaxo& r, float* left, float* right, int n) noexcept
{
    if (n <= 0 || ligneA.empty())
        return;
    n = std::min (n, 32);
    const float attaque = tauxEch * std::fmax (r.saxAttack, 0.001f);
    const float relachement = tauxEch * std::fmax (r.saxRelease, 0.005f);
    const float cA = attaque > 1.0f ? std::exp (-6.9f / attaque) : 0.0010078f;
    const float cR = relachement > 1.0f ? std::exp (-6.9f / relachement) : 0.0010078f;
    const float declinLangue = std::exp (-1.0f / (0.06f * tauxEch));
    const float pasGrowl = deuxPi * borne (r.saxGrowlRate, 5.0f, 120.0f) / tauxEch;
    const float pasA = (longueurCibleA - longueurA) / (float) n, pasB = (longueurCibleB - longueurB) / (float) n;
    const float pasDrive = (cibleDrive - drive) / (float) n;
    const float S = 0.5f * ouverture;
    const float souffleVibrato = vibrato.breath();
    float* lA = ligneA.data();
    float* lB = ligneB.data();
    uint32_t etat = alea;
    float pic = 0.0f;
    bool emballe = false;

    // The running state lives in locals for the loop (the lines' stores cannot alias them).
    float sf = souffle, lg = langue, lonA = longueurA, lonB = longueurB, drv = drive, phG = phaseGrowl, drG = deriveGrowl;
    float dcx = sortieDCx1, dcy = sortieDCy1, ddx = driveDCx1, ddy = driveDCy1;
    int lgC = langueCompteur, wA = ecritureA, wB = ecritureB;
    Biquad pe = perte.filtre, r480 = resonance480, r1650 = resonance1650, pb7 = passeBas7k, pav = pavillon.filtre;
    PeakBandPass bS = bruitSouffle;
    KeyClick kc = clicTouches;
    PasseBasSVF svf = filtreSortie;

    // The noise draws of the block, in the order a sample-by-sample loop takes them.
    float tirageGrowl[32], tirageSouffle[32], tirageBruit[32], tirageClic[32];
    const bool avecGrowl = growl > 0.001f;
    {
        float tirages[4 * 32];
        aleasSignes (etat, tirages, (avecGrowl ? 3 : 2) * n + std::clamp (kc.remaining(), 0, n));
        const float* t = tirages;
        for (int j = 0, c = kc.remaining(); j < n; ++j, --c)
        {
            tirageGrowl[j] = avecGrowl ? *t++ : 0.0f;
            tirageSouffle[j] = *t++;
            tirageBruit[j] = *t++;
            tirageClic[j] = c > 0 ? *t++ : 0.0f;
        }
    }

    // Each sample's reed depends on the bore only through samples at least two behind, so the
    // block runs in chunks no longer than the shortest delay: the returning waves of a chunk first,
    // then its reed solutions (independent of one another), then its writes and output.
    // The reed's arrays run four past the block: the solver works on whole groups of four.
    // Bore lengths that hold still over the block (a steady pitch) are read with weights worked out once.
    const bool fixe = pasA == 0.0f && pasB == 0.0f;
    LectureLagrange lectureA, lectureB;
    lectureA.regler (masqueA, lonA);
    lectureB.regler (masqueB, lonB);
    float Pj[36] {}, sfj[32], oAj[32], oBj[32], pmj[36] {}, pbj[36] {}, racj[36] {}, prj[36], levelj[36];
    for (int j0 = 0; j0 < n;)
    {
        const float court = std::fmin (std::fmin (std::fmin (lonA, longueurCibleA), std::fmin (lonB, longueurCibleB)), (float) (masqueA - 4));
        const int j1 = std::min (n, j0 + std::max (1, (int) court - 2));
        for (int j = j0; j < j1; ++j)
        {
            sf = cibleSouffle + (sf - cibleSouffle) * (sf < cibleSouffle ? cA : cR);
            lg *= declinLangue;
            float am = 1.0f;
            if (avecGrowl)
            {
                drG += 0.002f * (tirageGrowl[j] - drG);
                phG += pasGrowl * (1.0f + 5.0f * drG);
                if (phG > deuxPi)
                    phG -= deuxPi;
                am = 1.0f + 0.45f * growl * std::sin (phG);
            }
            float a = 0.04f;
            if (lgC > 0)
            {
                a += 0.4f * lg * (float) lgC / (float) langueLongueur;
                --lgC;
            }
            const float P = borne ((am + souffleVibrato) * sf * (1.0f + 0.3f * lg), 0.0f, 1.3f);
            float pm = P > 0.00001f ? 0.42f + 0.48f * P : 0.0f;
            if (P < 0.02f)
                pm *= P / 0.02f;
            pm *= 1.0f + a * tirageSouffle[j];

            lonA += pasA;
            lonB += pasB;
            if (! fixe)
            {
                lectureA.regler (masqueA, lonA);
                lectureB.regler (masqueB, lonB);
            }
            const float oA = pe.process (lectureA.lire (lA, masqueA, wA + (j - j0)));
            const float oB = lectureB.lire (lB, masqueB, wB + (j - j0));
            Pj[j] = P;
            sfj[j] = sf;
            pmj[j] = pm;
            oAj[j] = oA;
            oBj[j] = oB;
            pbj[j] = borne (-(oA + oB), -4.0f, 4.0f);
        }
        racines (pmj + j0, pbj + j0, racj + j0, j1 - j0);
        resoudreAnche (pmj + j0, pbj + j0, racj + j0, S, prj + j0, j1 - j0);
        outputLevels (Pj + j0, levelj + j0, j1 - j0);
        for (int j = j0; j < j1; ++j)
        {
            const float P = Pj[j], pb = pbj[j];
            const float q = borne (prj[j], -4.0f, 4.0f);
            wA = (wA + 1) & masqueA;
            lA[wA] = borne (oAj[j] + q, -4.0f, 4.0f);
            wB = (wB + 1) & masqueB;
            lB[wB] = borne (oBj[j] + q, -4.0f, 4.0f);

            const float e = clamp01 ((0.9f * P + 0.25f) * bord);
            const float y = (1.0f - e) * 2.2f * q + e * 22.0f * 2.0f * (q - pb);
            float x = y - dcx + coefDC * dcy;
            dcx = y;
            dcy = x;
            x *= levelj[j];
            x = pb7.process (r1650.process (r480.process (x)));
            if (pavillon.actif)
                x = pav.process (x) * pavillon.gain;
            x += bS.process (tirageBruit[j]) * niveauBruit * sfj[j];
            if (kc.remaining() > 0)
                x += kc.next (tirageClic[j]);
            drv += pasDrive;
            if (drv > 0.0001f)
            {
                const float D = drv, G = std::exp (3.4f * D);
                const float t = (std::tanh (0.35f * G * x + 0.25f * D) - std::tanh (0.25f * D)) / (0.35f * std::pow (G, 0.25f));
                const float tb = t - ddx + coefDC * ddy;
                ddx = t;
                ddy = tb;
                x = x + (tb - x) * std::fmin (4.0f * D, 1.0f);
            }
            else
                ddx = ddy = 0.0f;
            const float s2 = svf.traiter (x);
            if (! filtreContourne)
                x = s2;
            const float sortie = x * gainSortie;
            tampon[j] = sortie;
            const float a = std::abs (sortie);
            pic = a > pic ? a : pic;
            emballe = emballe || ! (a <= 8.0f);
        }
        j0 = j1;
    }
    souffle = sf; langue = lg; longueurA = lonA; longueurB = lonB; drive = drv; phaseGrowl = phG; deriveGrowl = drG;
    sortieDCx1 = dcx; sortieDCy1 = dcy; driveDCx1 = ddx; driveDCy1 = ddy;
    langueCompteur = lgC; ecritureA = wA; ecritureB = wB;
    perte.filtre = pe; resonance480 = r480; resonance1650 = r1650; passeBas7k = pb7; pavillon.filtre = pav;
    bruitSouffle = bS; clicTouches = kc; filtreSortie = svf;
    alea = etat;

    if (emballe || ! std::isfinite (souffle))
    {
        std::fill (ligneA.begin(), ligneA.end(), 0.0f);
        std::fill (ligneB.begin(), ligneB.end(), 0.0f);
        ecritureA = ecritureB = 0;
        effacerFiltres();
        if (! std::isfinite (souffle))
            souffle = 0.0f;
        pic = 0.0f;
    }
    else
        for (int j = 0; j < n; ++j)
        {
            left[j] += tampon[j];
            if (right != nullptr)
                right[j] += tampon[j];
        }
    crete = pic;
    if (crete < 0.0001f && relache && souffle < 0.001f)
        silence += n;
    else
        silence = 0;
    longueurA = longueurCibleA;
    longueurB = longueurCibleB;
    drive = cibleDrive;
}

void Saxo::clic (const ReglagesSaxo& r, float niveau) noexcept
{
    if (r.saxClick <= 0.0f)
        return;
    clicTouches.start (std::max (1, (int) (0.012f * tauxEch)), r.saxClick * niveau * 0.08f, 1200.0f, 1.5f, tauxEch);
}

void Saxo::demarrer (const ReglagesSaxo& r, float f, float p, float t, float v, float rapport, float pas) noexcept
{
    const bool garde = garderaAlesage();
    relache = false;
    rapportGlisse = rapport;
    pasGlisse = pas;
    frequence = f;
    pression = p;
    timbre = t;
    velocite = clamp01 (v);
    vibrato.restart();
    langue = (0.3f + 0.7f * velocite) * r.saxVel;
    langueCompteur = langueLongueur = std::max (1, (int) (0.02f * tauxEch));
    if (! garde)
    {
        souffle = 0.0f;
        effacerAlesage();
    }
    clic (r, 0.7f);
    silence = 0;
}

void Saxo::lier (const ReglagesSaxo& r, float f, float rapport, float pas) noexcept
{
    rapportGlisse = rapport;
    pasGlisse = pas;
    frequence = f;
    relache = false;
    clic (r, 0.5f);
}

void Saxo::couper() noexcept
{
    effacerAlesage();
    effacerFiltres();
    souffle = langue = cibleSouffle = crete = 0.0f;
    phaseGrowl = deriveGrowl = 0.0f;
    clicTouches.stop();
    langueCompteur = 0;
    silence = 0;
    rapportGlisse = 1.0f;
    relache = true;
}
} // namespace Physique
