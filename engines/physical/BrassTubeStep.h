#pragma once
#include "engines/physical/Vecteur4.h"
#include "engines/physical/Vent.h"
#include <xmmintrin.h>

namespace Physique
{
/** One sample of the brass tube's loop written once for any float type: a float for one voice,
    or four floats for four voices side by side (lane l is voice l). Every lane runs the same
    operations in the same order as one voice alone, so each voice's samples are the same to the
    bit either way. Thread: audio. */
namespace BrassOps
{
typedef int v4i __attribute__ ((vector_size (16)));

inline float choisir (bool m, float oui, float non) noexcept { return m ? oui : non; }
inline v4 choisir (v4i m, v4 oui, v4 non) noexcept { return (v4) ((m & (v4i) oui) | (~m & (v4i) non)); }
template <typename T> T broadcast (float x) noexcept;
template <> inline float broadcast<float> (float x) noexcept { return x; }
template <> inline v4 broadcast<v4> (float x) noexcept { return v4 { x, x, x, x }; }
inline float toFloat (int i) noexcept { return (float) i; }
inline v4 toFloat (v4i i) noexcept { return __builtin_convertvector (i, v4); }
/** One step down of the counters above zero. */
inline void countDown (int& c, bool m) noexcept { c -= m ? 1 : 0; }
inline void countDown (v4i& c, v4i m) noexcept { c += m; }

/** a > b ? a : b and a < b ? a : b, lane by lane (one instruction each). */
inline float larger (float a, float b) noexcept { return a > b ? a : b; }
inline v4 larger (v4 a, v4 b) noexcept { return (v4) _mm_max_ps ((__m128) a, (__m128) b); }
inline float smaller (float a, float b) noexcept { return a < b ? a : b; }
inline v4 smaller (v4 a, v4 b) noexcept { return (v4) _mm_min_ps ((__m128) a, (__m128) b); }
/** Whether no lane holds. */
inline bool none (bool m) noexcept { return ! m; }
inline bool none (v4i m) noexcept { return _mm_movemask_ps ((__m128) m) == 0; }

/** x >= lo ? (x <= hi ? x : hi) : lo, lane by lane (a NaN gives lo), as a maximum then a
    minimum: the same value (a -0 may come out +0, equal to it everywhere it is read). */
template <typename T>
T bounded (T x, float lo, float hi) noexcept
{
    return smaller (larger (x, broadcast<T> (lo)), broadcast<T> (hi));
}
} // namespace BrassOps

/** What the brass loop reads over a block (every field a T, so that four voices' values pack
    lane by lane). */
template <typename T>
struct BrassInputs
{
    T cA, cR, c3, declinLangue, ch0, chiffLongueur, lia, souffleVibrato, cible, tau, bruitVent;
    T perte, gainEntree, hiss, b0, a1, a2, coefBruitLent, kn, coefDC3, melange, pente, blare, coefEclat;

    /** Voice v's values for the block b. */
    void fill (const Vent& v, const Vent::TubeBlock& b) noexcept
    {
        cA = b.cA; cR = b.cR; c3 = b.c3; declinLangue = b.declinLangue; ch0 = b.ch0;
        chiffLongueur = (float) b.chiffLongueur; lia = b.lia; souffleVibrato = b.souffleVibrato; cible = b.cible;
        tau = b.tau; bruitVent = b.bruitVent; perte = b.perte; gainEntree = b.gainEntree; hiss = v.hiss;
        b0 = v.levres.b0; a1 = v.levres.a1; a2 = v.levres.a2; coefBruitLent = v.coefBruitLent; kn = b.kn;
        coefDC3 = v.coefDC3; melange = b.melange; pente = b.pente;
        blare = b.cloche.blareAmount(); coefEclat = b.cloche.flareDecay();
    }
};

/** The state the brass loop carries from sample to sample (every field a T). */
template <typename T>
struct BrassState
{
    T sf, lg, lgL, phF, pe, ly1, ly2, bl, sp, dx1, dy1, eclat;

    void charger (const Vent::TubeBlock& b) noexcept
    {
        sf = b.sf; lg = b.lg; lgL = b.lgL; phF = b.phF; pe = b.pe; ly1 = b.ly1; ly2 = b.ly2;
        bl = b.bl; sp = b.sp; dx1 = b.bDC.x1; dy1 = b.bDC.y1; eclat = b.cloche.flareLevel();
    }
    void rendre (Vent::TubeBlock& b) const noexcept
    {
        b.sf = sf; b.lg = lg; b.lgL = lgL; b.phF = phF; b.pe = pe; b.ly1 = ly1; b.ly2 = ly2;
        b.bl = bl; b.sp = sp; b.bDC.x1 = dx1; b.bDC.y1 = dy1; b.cloche.setFlareLevel (eclat);
    }
};

/** One sample of the brass loop: the breath and the tongue, the chiff, the mouth pressure P, the
    lips' valve across the tube's wave `tubeRead` (read before the sample), the DC-blocked sample q the
    tube takes, the radiated sample x and the bell's drive d. `am` is the flutter's gain, `turbDraw`
    and `slowDraw` the sample's noise draws; `chiff` counts the chiff down. */
template <typename T, typename I>
inline void brassStep (const BrassInputs<T>& k, BrassState<T>& e, I& chiff, T am, T tubeRead, T turbDraw, T slowDraw,
                       T& P, T& ch, T& q, T& x, T& d) noexcept
{
    using namespace BrassOps;
    const T zero = broadcast<T> (0.0f), one = broadcast<T> (1.0f);
    e.sf = k.cible + (e.sf - k.cible) * choisir (k.cible > e.sf, k.cA, k.cR);
    e.lg *= k.declinLangue;
    e.lgL += (e.lg - e.lgL) * k.c3;
    const auto inChiff = chiff > I {};
    ch = zero;
    if (! none (inChiff))
    {
        const T rel = toFloat (chiff) / k.chiffLongueur;
        ch = choisir (inChiff, (0.4f + 0.6f * e.lgL) * k.ch0 * rel * rel, zero);
        countDown (chiff, inChiff);
    }
    P = bounded ((1.0f - k.lia) * (am + k.souffleVibrato) * e.sf * (1.0f + 0.3f * e.lgL), 0.0f, 1.3f);
    const T turb = turbDraw * (k.tau + 0.5f * ch + k.bruitVent + 0.4f * k.lia);

    e.pe = k.perte * e.pe + (1.0f - k.perte) * tubeRead;
    const T Pu = smaller (P, one);
    T pm = choisir (P > broadcast<T> (0.00001f), 0.18f + 0.3f * Pu, zero);
    const auto weak = P < broadcast<T> (0.02f);
    if (! none (weak))
        pm = choisir (weak, pm * (P / 0.02f), pm);
    const T pb = k.gainEntree * e.pe;
    pm *= 1.0f + k.hiss * turb;
    const T delta = pm - pb;
    const T yl = k.b0 * delta - k.a1 * e.ly1 - k.a2 * e.ly2;
    e.ly2 = e.ly1;
    e.ly1 = yl;
    e.bl += (slowDraw - e.bl) * k.coefBruitLent;
    const T A = bounded (yl * yl * (1.0f + k.kn * e.bl), 0.0f, 1.0f);
    const T radiatedBreath = 0.6f * P + 0.4f;
    const T B = bounded (0.6f * radiatedBreath, 0.0f, 1.0f);
    // The loop's DC blocker.
    const T entree = A * pm + (1.0f - A) * pb;
    const T blocked = entree - e.dx1 + k.coefDC3 * e.dy1;
    e.dx1 = entree;
    e.dy1 = blocked;
    q = bounded (blocked, -3.0f, 3.0f);
    T s = (1.0f - B) * q + B * A * delta;
    s = s + 8.0f * radiatedBreath * s * s;
    x = (1.0f - k.melange) * s + k.melange * k.pente * (s - e.sp);
    e.sp = s;
    d = BrassBell::driveStep (P, k.blare, e.eclat, k.coefEclat);
}
} // namespace Physique
