/*
 * Fills a mode table with ratios to a reference frequency. construireTable works from a fixed list
 * or formula for each type. construireTableCapture starts from the partials of a soft capture,
 * blends in the hard one, applies the player's edits, picks a reference, keeps the strongest
 * partials and turns them into modes sorted by ratio. Both reset the table first, so an early
 * return or a type with no case leaves it at its defaults.
 */
#include "engines/physical/ObjetModes.h"
#include "engines/physical/Objet.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
/** Sorts [debut, fin) by `avant`, equal elements kept in their order, in place: std::stable_sort
    takes a temporary buffer from the heap, and the tables are built on the audio thread. The
    ranges are short (64 entries at most). */
template <typename T, typename Avant>
void trierStable (T* debut, T* fin, Avant avant)
{
    // An insertion sort. `avant` must be strict, like < or >: with <= equal elements would change
    // places. A range of none or one is left as it is.
    for (T* i = debut + 1; i < fin; ++i)
    {
        T v = *i;
        T* j = i;
        for (; j > debut && avant (v, *(j - 1)); --j)
            *j = *(j - 1);
        *j = v;
    }
}

constexpr double pi = 3.14159265358979323846;

float etirement (float shape) noexcept
{
    // Shape 0.5 gives 1, the ratios as listed; 0 squeezes them to 0.55 of their distance from 1
    // and 1 stretches them to 1.45.
    return 0.9f * std::clamp (shape, 0.0f, 1.0f) + 0.55f;
}

void vider (TableModes& t) noexcept
{
    t = TableModes();
}
} // namespace

void construireTable (int type, float shape, TableModes& table, const TableCapturee*) noexcept
{
    vider (table);
    const float e = etirement (shape);
    switch (type)
    {
        case BEAM:
        {
            static const float base[5] = { 1.0f, 2.7565827f, 5.4040022f, 8.9331484f, 13.344577f };
            for (int j = 0; j < 32; ++j)
            {
                float r;
                if (j < 5)
                    r = base[j];
                else
                {
                    // Past the listed five the ratio follows a closed form: j = 5 gives (6.5 pi /
                    // 4.73)^2, about 18.64.
                    const float x = (float) (((double) j + 1.5) * pi) / 4.73f;
                    r = x * x;
                }
                // Stretching about 1 keeps the first mode on the note: at shape 0 the second ratio
                // goes from 2.757 to 1.966.
                table.ratio[j] = (r - 1.0f) * e + 1.0f;
                table.symetrique[j] = j % 2 == 0 ? 1 : 0;
            }
            table.nb = 32;
            break;
        }
        case MARIMBA:
        {
            static const float r[12] = { 1.0f, 3.99f, 9.92f, 16.4f, 25.1f, 35.8f, 48.6f, 63.4f, 80.1f, 98.9f, 119.7f, 142.5f };
            for (int j = 0; j < 12; ++j)
            {
                table.ratio[j] = (r[j] - 1.0f) * e + 1.0f;
                table.symetrique[j] = j % 2 == 0 ? 1 : 0;
            }
            table.nb = 12;
            break;
        }
        case PLATE:
        {
            // Here the shape sets the proportion of the two sides, from 0.62 to 1.52, instead of
            // stretching the ratios.
            const float q = 0.9f * std::clamp (shape, 0.0f, 1.0f) + 0.62f;
            struct Entree { float v; int a, b; };
            Entree l[64];
            int k = 0;
            for (int a = 1; a <= 8; ++a)
                for (int b = 1; b <= 8; ++b)
                    l[k++] = { (float) (a * a) + ((float) b * q) * ((float) b * q), a, b };
            // The order of the 64 pairs depends on q, so they are sorted before the lowest 32 are
            // kept. (1, 1) comes first at any q, which makes ratio[0] 1. At shape 0, (1, 2)
            // follows at 2.5376 / 1.3844, about 1.83.
            trierStable (l, l + 64, [] (const Entree& x, const Entree& y) { return x.v < y.v; });
            for (int j = 0; j < 32; ++j)
            {
                table.ratio[j] = l[j].v / l[0].v;
                table.m[j] = l[j].a;
                table.n[j] = l[j].b;
            }
            table.nb = 32;
            break;
        }
        case MEMBRANE:
        {
            static const float z[32][2] = {
                { 2.4048f, 0 }, { 3.8317f, 1 }, { 5.1356f, 2 }, { 5.5201f, 0 }, { 6.3802f, 3 }, { 7.0156f, 1 }, { 7.5883f, 4 },
                { 8.4172f, 2 }, { 8.6537f, 0 }, { 8.7715f, 5 }, { 9.761f, 3 }, { 9.9361f, 6 }, { 10.1735f, 1 }, { 11.0647f, 4 },
                { 11.0864f, 7 }, { 11.6198f, 2 }, { 11.7915f, 0 }, { 12.2251f, 8 }, { 12.3386f, 5 }, { 13.0152f, 3 },
                { 13.3237f, 1 }, { 13.3543f, 9 }, { 13.5893f, 6 }, { 14.3725f, 4 }, { 14.4755f, 10 }, { 14.796f, 2 },
                { 14.8213f, 7 }, { 14.9309f, 0 }, { 15.5898f, 11 }, { 15.7002f, 5 }, { 16.0378f, 8 }, { 16.2235f, 3 } };
            for (int j = 0; j < 32; ++j)
            {
                // Dividing by the first row's value puts the lowest mode at 1; the second column
                // becomes m, and the rows with 0 there are marked symmetric.
                table.ratio[j] = (z[j][0] / 2.4048f - 1.0f) * e + 1.0f;
                table.m[j] = (int) z[j][1];
                table.symetrique[j] = table.m[j] == 0 ? 1 : 0;
            }
            table.nb = 32;
            break;
        }
        case TINE:
        {
            static const float r[16] = { 1.0f, 6.266944f, 17.54775f, 34.385952f, 56.843128f, 84.913788f, 118.59807f, 157.89684f,
                                         202.8097f, 253.3367f, 309.47775f, 371.23294f, 438.60233f, 511.58566f, 590.18329f, 674.3949f };
            for (int j = 0; j < 16; ++j)
                table.ratio[j] = (r[j] - 1.0f) * e + 1.0f;
            table.nb = 16;
            break;
        }
        default:
            break;
    }
}

void construireTableCapture (const ReglagesObjet& s, float durete, TableModes& table) noexcept
{
    vider (table);
    const TableCapturee* doux = s.capture;
    if (doux == nullptr || doux->count <= 0)
        return;
    const int nbDoux = std::min (doux->count, 32);

    // Frequency in Hz, ring time, level, and the partial's index in the soft table, or -1 for one
    // found in the hard table alone.
    struct Entree { float f, t, l; int i; };
    Entree liste[64];
    int nb = 0;
    for (int j = 0; j < nbDoux; ++j)
        liste[nb++] = { doux->ratios[j] * doux->root, doux->rings[j] * doux->ring, doux->levels[j], j };

    // Hard blend: matched partials move towards the hard table, unmatched soft ones fade.
    const TableCapturee* dur = s.captureDure;
    if (dur != nullptr && dur->count > 0)
    {
        const int nbDur = std::min (dur->count, 32);
        // The blend is 0 up to a hardness of 0.25 and 1 from 0.75, with a smooth curve between:
        // 0.7 gives 0.9, then about 0.97.
        float w = std::clamp ((durete - 0.25f) * 2.0f, 0.0f, 1.0f);
        w = w * w * (3.0f - 2.0f * w);
        bool pris[32] {};
        for (int e = 0; e < nb; ++e)
        {
            auto& x = liste[e];
            int meilleur = -1;
            // The distance is a difference of logarithms, so the limit is about 3 %: a 1000 Hz
            // partial can match from about 970 to 1030 Hz.
            float distance = 0.03f;
            for (int k = 0; k < nbDur; ++k)
            {
                // A hard partial is taken once; the soft ones choose in table order, so an earlier
                // one can claim a partial that a later one is closer to.
                if (pris[k])
                    continue;
                const float fk = dur->ratios[k] * dur->root;
                const float d = std::abs (std::log (fk / x.f));
                if (d < distance)
                {
                    distance = d;
                    meilleur = k;
                }
            }
            if (meilleur < 0)
            {
                x.l *= 1.0f - w;
                continue;
            }
            pris[meilleur] = true;
            const float fk = dur->ratios[meilleur] * dur->root;
            const float tk = dur->rings[meilleur] * dur->ring;
            // Frequency and ring time move geometrically, so halfway between 1000 and 1020 Hz is
            // about 1009.95; the level moves linearly and may therefore be 0.
            x.f *= std::pow (fk / x.f, w);
            x.t *= std::pow (tk / x.t, w);
            x.l = x.l * (1.0f - w) + dur->levels[meilleur] * w;
        }
        // Hard partials without a match fade in with w. At w = 0 they are left out, or silent
        // entries would take up places among the modes.
        if (w > 0.0f)
            for (int k = 0; k < nbDur && nb < 64; ++k)
                if (! pris[k])
                    liste[nb++] = { dur->ratios[k] * dur->root, dur->rings[k] * dur->ring, dur->levels[k] * w, -1 };
    }

    // The player's edits, by source partial.
    if (s.retouches != nullptr)
    {
        int garde = 0;
        for (int e = 0; e < nb; ++e)
        {
            Entree x = liste[e];
            if (x.i >= 0)
            {
                const auto& r = *s.retouches;
                const auto i = (size_t) x.i;
                // A muted partial is dropped and the rest close up in place; garde never passes e,
                // so no entry is overwritten before it is read.
                if (r.editMute[i].load (std::memory_order_relaxed) != 0)
                    continue;
                // The edits are in decibels, octaves of ring time and cents: a ring edit of 1
                // doubles the time, a tune edit of 100 is a semitone.
                x.l *= std::pow (10.0f, r.editLevel[i].load (std::memory_order_relaxed) / 20.0f);
                x.t *= std::exp2 (r.editRing[i].load (std::memory_order_relaxed));
                x.f *= std::exp2 (r.editTune[i].load (std::memory_order_relaxed) / 1200.0f);
            }
            liste[garde++] = x;
        }
        nb = garde;
    }
    if (nb == 0)
        return;

    // Reference partial: the key partial, or else the strongest.
    int cleSource = 0;
    // capKey counts from 1; 0 or less asks for the partial whose ratio is 1, and the first partial
    // serves if there is none.
    if (s.capKey >= 1)
        cleSource = std::min (nbDoux, s.capKey) - 1;
    else
        for (int j = 0; j < nbDoux; ++j)
            if (std::abs (doux->ratios[j] - 1.0f) <= 1e-5f)
            {
                cleSource = j;
                break;
            }
    int D = -1;
    for (int e = 0; e < nb && D < 0; ++e)
        if (liste[e].i == cleSource)
            D = e;
    // The key partial may have been muted; the strongest then takes over, judged by ring time
    // times level squared.
    if (D < 0)
    {
        D = 0;
        for (int e = 1; e < nb; ++e)
            if (liste[e].t * liste[e].l * liste[e].l > liste[D].t * liste[D].l * liste[D].l)
                D = e;
    }
    // Taken after the blend and the edits, so retuning the key partial shifts the others' ratios
    // while it stays at 1 itself.
    const float fRef = liste[D].f;

    int ordre[64];
    int k = 0;
    // The reference goes first and stays out of the sort, so a small capCount cannot cut it off.
    ordre[k++] = D;
    for (int e = 0; e < nb; ++e)
        if (e != D)
            ordre[k++] = e;
    trierStable (ordre + 1, ordre + nb, [&] (int a, int b)
                 { return liste[a].t * liste[a].l * liste[a].l > liste[b].t * liste[b].l * liste[b].l; });

    const bool double_ = s.capDouble > 0.001f;
    // Doubling makes two modes from each partial, so at most 16 are taken to fit the 32 places.
    const int L = std::min (std::max (s.capCount, 1), double_ ? 16 : 32);
    const int pris = std::min (L, nb);
    const float H = std::clamp (s.capHarmonic, 0.0f, 1.0f);
    const float e = s.shape < 0.0f ? 0.55f : 0.9f * std::min (1.0f, s.shape) + 0.55f;
    const float anneauDoux = std::max (doux->ring, 0.001f);

    struct Mode { float r, a, l; };
    Mode modes[32];
    int nm = 0;
    for (int J = 0; J < pris; ++J)
    {
        const auto& x = liste[ordre[J]];
        float K = x.f / fRef;
        if (H > 0.0f)
        {
            // The nearest harmonic, or the nearest whole fraction below the reference: 2.9 goes to
            // 3 and 0.3 to 1/3. With H = 0.5, 2.9 lands at about 2.95.
            const float M = K >= 1.0f ? std::max (std::round (K), 1.0f) : 1.0f / std::max (std::round (1.0f / K), 1.0f);
            K = std::pow (M, H) * std::pow (K, 1.0f - H);
        }
        // The floor matters below the reference: a ratio of 0.2 stretched by 1.45 would come out
        // at -0.16.
        const float P = std::max ((K - 1.0f) * e + 1.0f, 0.05f);
        const float A = x.t / anneauDoux;
        if (! double_)
            modes[nm++] = { P, A, x.l };
        else if (nm + 2 <= 32)
        {
            // Steps of 0.618 modulo 1 spread the detuning so that neighbouring pairs beat at
            // different speeds. At capDouble 1 the first pair sits about 4.9 cents to each side,
            // and others between 2.7 and 6.3.
            const float fr = (float) (J + 1) * 0.618034f;
            const float d = ((fr - std::floor (fr)) * 0.8f + 0.6f) * 9.0f * s.capDouble * 0.5f;
            const float X = std::exp2 (d / 1200.0f);
            // Two modes at 0.7071 of the level carry together the power of the single one.
            modes[nm++] = { P / X, A, 0.7071f * x.l };
            modes[nm++] = { P * X, A, 0.7071f * x.l };
        }
    }
    // Ratios below 1 are possible, so the reference need not end up at index 0.
    trierStable (modes, modes + nm, [] (const Mode& a, const Mode& b) { return a.r < b.r; });
    for (int j = 0; j < nm; ++j)
    {
        table.ratio[j] = modes[j].r;
        table.anneau[j] = modes[j].a;
        table.niveau[j] = modes[j].l;
    }
    table.nb = nm;
}
} // namespace Physique
