/*
 * Turns parameter values and algorithm tables into the words, numbers and coordinates the page
 * shows. The text functions share arrondiLoin and signe, so displayed whole numbers round the same
 * way. lecture reads an operator's settings through valeur and names the result with nomIntervalle
 * and caractere. cibles, porteuses and plan decode bit masks in which bit k stands for operator k
 * + 1. Nothing is remembered between calls: the one running value, the held sample of pointLfo,
 * belongs to the caller.
 */
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmParams.h"
#include <cmath>
#include <functional>
#include <numeric>

namespace FmUI
{
namespace
{
const juce::String moins = juce::String::charToString ((juce::juce_wchar) 0x2212);

juce::String u8 (const char* texte) { return juce::String::fromUTF8 (texte); }

// Operators count from 0 in this file but from 1 in FmIdx::op, hence the + 1.
float valeur (const FmParams& p, int op, int ligne) noexcept { return p.get (FmIdx::op (op + 1, ligne)); }

/** The interval name of a whole number of semitones, or empty. */
juce::String nomIntervalle (int n)
{
    switch (n)
    {
        case -12: return moins + u8 ("1 oct \xc2\xb7 sub");
        case 0: return "unison";
        case 12: return "+1 oct";
        case 19: return "+1 oct +5th";
        case 24: return "+2 oct";
        case 28: return "+2 oct +3rd";
        case 31: return "+2 oct +5th";
        case 36: return "+3 oct";
        default: return {};
    }
}

/** "harmonic", "harmonic 10", "harmonic 3:2" or "inharmonic, bell" for a ratio other than 0.5. */
juce::String caractere (double r)
{
    const double entier = std::round (r);
    if (std::abs (r - entier) < 0.0001)
        return entier <= 8.0 ? juce::String ("harmonic") : "harmonic " + juce::String ((int) entier);
    // Denominators are tried in rising order: 1.5 stops at q = 2 as 3:2, while 1.41 fits no half,
    // third or quarter and falls through to inharmonic.
    for (int q : { 2, 3, 4 })
    {
        const double p = std::round (r * q);
        if (std::abs (r - p / q) < 0.0001 && std::gcd ((int) p, q) == 1)
            return "harmonic " + juce::String ((int) p) + ":" + juce::String (q);
    }
    return "inharmonic, bell";
}
} // namespace

int arrondiLoin (double x) noexcept
{
    // Converting NaN or infinity to int is undefined, so both give 0.
    if (! std::isfinite (x))
        return 0;
    return (int) (x < 0.0 ? -std::floor (-x + 0.5) : std::floor (x + 0.5));
}

juce::String signe (int v)
{
    if (v > 0)
        return "+" + juce::String (v);
    // Widened to 64 bits before negating, because the lowest int has no positive counterpart.
    if (v < 0)
        return moins + juce::String (-(juce::int64) v);
    return "0";
}

juce::String nomTouche (int key)
{
    static const char* const noms[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // The second modulo keeps the class in 0..11 for negative keys: key -1 gives 11. Subtracting
    // the class then leaves an exact multiple of 12, so the octave division never truncates.
    const int classe = ((key % 12) + 12) % 12;
    const int octave = (key - classe) / 12 - 1;
    return juce::String (noms[classe]) + juce::String (octave);
}

juce::String nomCle (float valeur) { return nomTouche (arrondiLoin (valeur) + 21); }

juce::String nomCourbe (float i)
{
    static const char* const noms[4] = { "-LIN", "-EXP", "+EXP", "+LIN" };
    return noms[juce::jlimit (0, 3, arrondiLoin (i))];
}

juce::String aideSlide (float destination)
{
    switch (arrondiLoin (destination))
    {
        case 0: return "slide up = more grit";
        case 1: return "slide up = brighter";
        case 2: return "slide up = more vibrato";
        default: return "slide up = louder";
    }
}

juce::String texteValeur (const ParamDesc& row, double value)
{
    const auto v = (float) value;
    const juce::String id (row.id);
    // The level and resonance knobs and the MPE slider rows read to two decimals.
    if (id == "levelDb" || id == "reso" || id == "pressBright" || id == "pressVib" || id == "slideAmt")
        return juce::String (v, 2);
    if (id == "transpose")
        return signe (arrondiLoin (v)) + " st";
    if (id == "glide")
        return juce::String (arrondiLoin (v)) + " ms";
    if (id == "bend")
        return juce::String (arrondiLoin (v)) + " st";
    if (id == "cutoff")
    {
        // The decimals shrink as the value grows: 950 reads "950 Hz", 2500 reads "2.50 kHz" and
        // 12500 reads "12.5 kHz".
        if (v < 1000.0f)
            return juce::String (arrondiLoin (v)) + " Hz";
        return juce::String (v / 1000.0f, v < 10000.0f ? 2 : 1) + " kHz";
    }
    if (id.endsWith ("Detune"))
        return signe (arrondiLoin (v));
    return juce::String (arrondiLoin (v));
}

Lecture lecture (const FmParams& params, int op)
{
    op = juce::jlimit (0, 5, op);
    const float c = juce::jlimit (0.0f, 31.0f, valeur (params, op, FmIdx::Coarse));
    const float f = valeur (params, op, FmIdx::Fine);
    Lecture l;
    if (valeur (params, op, FmIdx::Fixed) > 0.5f)
    {
        // In fixed mode the coarse value only picks a decade, 1, 10, 100 or 1000 Hz, and repeats
        // every four steps. Fine then multiplies by up to just under ten: coarse 6 with fine 50
        // gives 100 x 3.162, shown as "316 Hz".
        const int e = arrondiLoin (c) % 4;
        const double m = f < 0.0f ? 1.0 : std::pow (10.0, std::min (f, 99.0f) / 100.0);
        const double hz = std::pow (10.0, e) * m;
        l.value = (hz < 100.0 ? juce::String (hz, 1) : juce::String (arrondiLoin (hz))) + " Hz";
        l.detail = u8 ("fixed \xc2\xb7 every key the same pitch");
        return l;
    }
    // Coarse 0 means a ratio of one half, which also keeps the logarithm below away from zero.
    const double b = c < 0.5f ? 0.5 : (double) c;
    const double m = f < 0.0f ? 1.0 : 1.0 + std::min (f, 99.0f) / 100.0;
    const double r = b * m;
    const double s = 12.0 * std::log2 (r);
    const int n = arrondiLoin (s);
    // The tolerance lets pure ratios match tempered names: coarse 2 with fine 50 gives ratio 3, or
    // 19.0196 semitones, close enough to 19 for "+1 oct +5th". Other ratios show their semitones
    // to one decimal.
    juce::String intervalle = std::abs (s - n) < 0.02 ? nomIntervalle (n) : juce::String();
    if (intervalle.isEmpty())
        intervalle = (s >= 0.0 ? juce::String ("+") : moins) + juce::String (std::abs (s), 1) + " st";
    l.value = u8 ("\xc3\x97") + juce::String (r, r < 10.0 ? 2 : 1);
    l.detail = intervalle;
    if (r != 0.5)
        l.detail += u8 (" \xc2\xb7 ") + caractere (r);
    return l;
}

juce::String cibles (int algo, int op)
{
    // Targets are sought only among lower-numbered operators, so the first has none, and a bit in
    // the operator's own entry is not listed.
    if (op <= 0 || op > 5)
        return {};
    const auto& a = FM::algo (algo);
    juce::StringArray items;
    // Entry k lists the modulators of operator k + 1: op + 1 modulates j + 1 when bit op of entry j is set.
    for (int j = 0; j < op; ++j)
        if ((a.modulateurs[j] >> op) & 1)
            items.add ("OP " + juce::String (j + 1));
    return items.joinIntoString (" + ");
}

int porteuses (int algo) noexcept
{
    const auto& a = FM::algo (juce::jlimit (1, 32, algo));
    int n = 0;
    for (int k = 0; k < 6; ++k)
        n += (a.porteuses >> k) & 1;
    return n;
}

Plan plan (int algorithm)
{
    const auto& a = FM::algo (juce::jlimit (1, 32, algorithm));
    Plan p;
    // Counts how many operators each one modulates. A count of 1 lets it hang in the tree above
    // its target; 2 or more makes it shared and leaves it to the second pass.
    int cibles[6] {};
    for (int k = 0; k < 6; ++k)
        for (int m = 0; m < 6; ++m)
            if ((a.modulateurs[k] >> m) & 1)
                ++cibles[m];
    bool place[6] {};
    int colonne = 0;
    // Places the modulators of k first, one row higher, then centres k over them; an operator with
    // none to place takes the next free column. With two such modulators in columns 0 and 1, their
    // target stands at 0.5.
    std::function<void (int, int)> placer = [&] (int k, int d)
    {
        float somme = 0.0f;
        int n = 0;
        for (int m = 0; m < 6; ++m)
            if (((a.modulateurs[k] >> m) & 1) && cibles[m] == 1 && ! place[m])
            {
                placer (m, d + 1);
                somme += p.x[(size_t) m];
                ++n;
            }
        if (n > 0)
            p.x[(size_t) k] = somme / (float) n;
        else
            p.x[(size_t) k] = (float) colonne++;
        p.y[(size_t) k] = (float) d;
        place[k] = true;
    };
    for (int k = 0; k < 6; ++k)
        if ((a.porteuses >> k) & 1)
            placer (k, 0);
    // Shared modulators come after the trees because they need their targets' coordinates: each
    // sits at the mean column, one row above the highest target. The count of at least 2 keeps n
    // from being zero.
    for (int k = 0; k < 6; ++k)
        if (! place[k] && cibles[k] >= 2)
        {
            float somme = 0.0f, haut = 0.0f;
            int n = 0;
            for (int t = 0; t < 6; ++t)
                if ((a.modulateurs[t] >> k) & 1)
                {
                    somme += p.x[(size_t) t];
                    haut = std::max (haut, p.y[(size_t) t]);
                    ++n;
                }
            p.x[(size_t) k] = somme / (float) n;
            p.y[(size_t) k] = haut + 1.0f;
            place[k] = true;
        }
    p.columns = std::max (colonne, 1);
    int lignes = 0;
    for (float y : p.y)
        lignes = std::max (lignes, (int) std::floor (y));
    p.rows = std::max (lignes + 1, 1);
    return p;
}

float changementClavier (const FmParams& params, int op, float n)
{
    op = juce::jlimit (0, 5, op);
    const float brk = valeur (params, op, FmIdx::Bp);
    // Break values are offset by 21 to become MIDI keys, so 39 is key 60; negative ones count as
    // 0.
    const float b = brk < 0.0f ? 21.0f : std::min (brk, 99.0f) + 21.0f;
    if (std::abs (n - b) < 0.001f)
        return 0.0f;
    const bool gauche = n < b;
    const float depth = valeur (params, op, gauche ? FmIdx::Ld : FmIdx::Rd);
    const float f = depth < 0.0f ? 0.0f : std::min (depth, 99.0f) / 99.0f;
    const int c = arrondiLoin (valeur (params, op, gauche ? FmIdx::Lc : FmIdx::Rc));
    // Distance is measured in groups of three semitones. At full depth, 12 keys from the break
    // make g = 4, which gives 18 steps on a linear curve and about 3.8 on an exponential one.
    const float g = std::abs (n - b) / 3.0f;
    float change = (c == 1 || c == 2) ? std::min ((std::pow (2.0f, g / 2.6f) - 1.0f) / 63.0f, 1.0f) * f * 127.0f
                                      : g * f * 4.5f;
    change = std::min (change, 127.0f);
    // Curves 2 and 3 are the "+" ones, which make the key louder, hence the negative change.
    return (c == 2 || c == 3) ? -change : change;
}

float pointLfo (int j, int wave, float speed, float delay, float& sh) noexcept
{
    // The picture is one unit wide. Delay holds the wave at zero for up to 0.45 of it, then fades
    // it in over the same length again, so delay 99 reaches full depth at 0.9. Speed sets between
    // 1.5 and 7.5 cycles.
    const float d = delay / 99.0f * 0.45f;
    const float k = speed / 99.0f * 6.0f + 1.5f;
    const float t = (float) j / 300.0f;
    float m = 1.0f;
    if (t < d)
        m = 0.0f;
    else if (d > 0.01f)
        m = std::min ((t - d) / d, 1.0f);
    const auto frac = [] (float x) { return x - std::floor (x); };
    const float phi = frac (k * t);
    float v = 0.0f;
    switch (wave)
    {
        case 0: v = phi < 0.5f ? 4.0f * phi - 1.0f : 3.0f - 4.0f * phi; break;
        case 1: v = 1.0f - 2.0f * phi; break;
        case 2: v = 2.0f * phi - 1.0f; break;
        case 3: v = phi < 0.5f ? 1.0f : -1.0f; break;
        case 4: v = std::sin (juce::MathConstants<float>::twoPi * phi); break;
        case 5:
            // A phase lower than at the previous step means a new cycle, so a new value is taken.
            // Deriving it from j makes each redraw identical, provided the caller visits the steps
            // in order with the same sh.
            if (j >= 1 && frac (k * (t - 1.0f / 300.0f)) > phi)
                sh = std::sin (12.9898f * (float) j);
            v = sh;
            break;
        default: break;
    }
    return m * v;
}
} // namespace FmUI
