/*
 * Colours a block of sound in place as an instrument's body would, with strings that ring along,
 * parallel resonances and four tone filters. preparer comes first, as it sets the sample rate and
 * forces a new design; accorder then turns settings into string delays and resonator coefficients,
 * and accorderTon designs the tone filters. traiterCorps adds the strings before the resonances,
 * so the body also shapes their ringing, and traiterTon runs the active filters one after another.
 * Designs are shared by both channels, while filter states are kept per channel.
 */
#include "engines/physical/Caisse.h"
#include <algorithm>
#include <cmath>
#include <complex>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;

// Each row of res is a frequency in Hz, a gain and a Q, of which the first n count. direct is the
// share of input passed beside the resonances, and niveau is the level the whole body is scaled
// to.
struct Gabarit { int n; float res[8][3]; float direct, niveau; };
// Indexed by body type in the order of nomCaisse; type 0 has no resonances, so the body stage is
// skipped.
const Gabarit gabarits[6] = {
    { 0, {}, 1.0f, 1.0f },
    { 7, { { 275, 1, 12 }, { 405, 0.5f, 10 }, { 460, 0.9f, 10 }, { 550, 1, 10 }, { 1100, 0.45f, 6 }, { 2500, 0.8f, 3 }, { 3500, 0.4f, 4 } }, 0.25f, 0.9f },
    { 7, { { 225, 1, 12 }, { 330, 0.5f, 10 }, { 380, 0.9f, 10 }, { 455, 1, 10 }, { 900, 0.45f, 6 }, { 2100, 0.7f, 3 }, { 3000, 0.35f, 4 } }, 0.25f, 0.88f },
    { 8, { { 100, 1.2f, 10 }, { 145, 0.6f, 10 }, { 180, 1, 10 }, { 210, 1, 10 }, { 290, 0.7f, 8 }, { 450, 0.5f, 6 }, { 1100, 0.55f, 3 }, { 2200, 0.35f, 4 } }, 0.2f, 1.0f },
    { 7, { { 58, 1.2f, 10 }, { 95, 1, 10 }, { 120, 1, 10 }, { 175, 0.7f, 8 }, { 290, 0.5f, 6 }, { 700, 0.45f, 3 }, { 1500, 0.3f, 4 } }, 0.2f, 1.15f },
    { 7, { { 100, 1.2f, 15 }, { 200, 1.1f, 15 }, { 390, 0.7f, 10 }, { 560, 0.5f, 10 }, { 1000, 0.4f, 6 }, { 2000, 0.4f, 5 }, { 3200, 0.3f, 5 } }, 0.3f, 0.72f } };

// Rows of frequency in Hz, Q and gain in dB, laid out for a body whose lowest resonance is 100 Hz;
// accorder scales them to the chosen body.
const float bois[16][3] = { { 285, 24, 0 }, { 480, 28, -2 }, { 530, 28, -3 }, { 645, 30, -3 }, { 810, 30, -4 }, { 940, 32, -5 },
                            { 1030, 32, -5 }, { 1180, 34, -6 }, { 1350, 34, -7 }, { 1520, 36, -7 }, { 1760, 36, -8 },
                            { 2010, 36, -9 }, { 2300, 38, -10 }, { 2640, 38, -11 }, { 3020, 38, -12 }, { 3450, 40, -13 } };

// Semitones above the root for the seven notes of each scale, row t - 1 for tuning t.
const int degres[10][7] = { { 0, 2, 4, 5, 7, 9, 11 }, { 0, 2, 4, 6, 7, 9, 11 }, { 0, 2, 4, 5, 7, 9, 10 }, { 0, 2, 3, 5, 7, 9, 10 },
                            { 0, 2, 3, 5, 7, 8, 10 }, { 0, 1, 3, 5, 7, 8, 10 }, { 0, 1, 4, 5, 7, 8, 11 }, { 0, 1, 3, 6, 7, 8, 11 },
                            { 0, 1, 4, 6, 7, 8, 11 }, { 0, 1, 4, 6, 7, 9, 11 } };

struct Ouvertes { int n; float f[6]; };
const Ouvertes ouvertes[6] = { { 0, {} }, { 4, { 196, 293.66f, 440, 659.26f } }, { 4, { 130.81f, 196, 293.66f, 440 } },
                               { 4, { 65.41f, 98, 146.83f, 220 } }, { 4, { 41.2f, 55, 73.42f, 98 } },
                               { 6, { 82.41f, 110, 146.83f, 196, 246.94f, 329.63f } } };

// Gives a band-pass with a gain of 1 at its centre. The middle numerator term is 0 and the last is
// -b0, so three coefficients are enough. f must stay below half the sample rate, which callers
// ensure with 0.45 * sr.
void bandePasse (float f, float q, float sr, float& b0, float& a1, float& a2) noexcept
{
    const float w = deuxPi * f / sr, alpha = std::sin (w) / (2.0f * q);
    b0 = alpha / (1.0f + alpha);
    a1 = -2.0f * std::cos (w) / (1.0f + alpha);
    a2 = (1.0f - alpha) / (1.0f + alpha);
}

float passeBande (float x, float b0, float a1, float a2, float* s) noexcept
{
    const float y = b0 * x + s[0];
    s[0] = s[1] - a1 * y;
    s[1] = -b0 * x - a2 * y;
    return y;
}

// Expects coefficients already divided by a0. The state of channel c is held in locals during the
// loop and stored at the end, so a sound can continue across blocks.
void filtrer (Caisse::Filtre& f, float* x, int n, int c) noexcept
{
    float s1 = f.s[c][0], s2 = f.s[c][1];
    for (int i = 0; i < n; ++i)
    {
        const float v = x[i];
        const float y = f.b0 * v + s1;
        s1 = f.b1 * v - f.a1 * y + s2;
        s2 = f.b2 * v - f.a2 * y;
        x[i] = y;
    }
    f.s[c][0] = s1;
    f.s[c][1] = s2;
}
} // namespace

const char* nomCaisse (int type) noexcept
{
    static const char* const noms[6] = { "OFF", "VIOLIN", "VIOLA", "CELLO", "BASS", "GUITAR" };
    return noms[std::clamp (type, 0, 5)];
}

int accordThaat (int t, int root, int count, float* out) noexcept
{
    if (t < 1 || t > 10)
        return 0;
    const int* d = degres[t - 1];
    count = std::clamp (count, 0, 13);
    // The strings start on the fifth note of the scale and climb, passing into the next octave
    // every seven. For t = 1 and root 0, k = 0 gives -21 + 7 = -14 semitones from 440 Hz, about
    // 196 Hz; k = 3 gives -21 + 0 + 12 = -9, about 261.6 Hz.
    for (int k = 0; k < count; ++k)
        out[k] = 440.0f * std::exp2 ((float) (root - 21 + d[(k + 4) % 7] + 12 * ((k + 4) / 7)) / 12.0f);
    return count;
}

int cordesSympathiques (int tuning, int root, int count, int bodyType, float* out) noexcept
{
    // A tuning of 1 or more wins over the body type and can write 13 values. Otherwise the body's
    // open strings are copied, at most 6, and a type outside 1 to 5 gives none.
    if (tuning >= 1)
        return accordThaat (std::min (tuning, 10), std::clamp (root, 0, 11), count < 2 ? 1 : std::min (count, 13), out);
    if (bodyType < 1 || bodyType > 5)
        return 0;
    const auto& o = ouvertes[bodyType];
    std::copy (o.f, o.f + o.n, out);
    return o.n;
}

// The write index of each string stays where it is, which makes no difference in a line full of
// zeros.
void Caisse::effacerEtats() noexcept
{
    for (auto& c : cordes)
    {
        std::fill (c.ligne, c.ligne + 4096, 0.0f);
        c.etat = c.crete = 0.0f;
    }
    for (auto* f : { &chaud, &nasal, &air, &chevalet })
        for (auto& s : f->s)
            s[0] = s[1] = 0.0f;
    for (auto& a : etatModes) for (auto& b : a) b[0] = b[1] = 0.0f;
    for (auto& a : etatBois) for (auto& b : a) b[0] = b[1] = 0.0f;
}

void Caisse::preparer (float sr) noexcept
{
    sampleRate = sr > 0.0f ? sr : 48000.0f;
    effacerEtats();
    // No valid body type is -1, so the next accorder sees a change and designs everything for the
    // new rate.
    reglagesPrecedents.bodyType = -1;
}

void Caisse::accorder (const ReglagesCaisse& r) noexcept
{
    // The string level and the buzz are taken at each call, before the change test, because they
    // need no new design.
    niveauCordes = std::clamp (r.bodySympa, 0.0f, 1.0f);
    for (auto& c : cordes)
        c.frise = std::clamp (r.sympBuzz, 0.0f, 1.0f);
    // A reference, not a copy: it shows the settings of the last design until the final line
    // replaces them. Small moves therefore add up: bodySize rising by 0.0004 a call triggers a
    // design on the third call, at 0.0012.
    const auto& p = reglagesPrecedents;
    const bool change = r.bodyType != p.bodyType || r.sympTuning != p.sympTuning || r.sympRoot != p.sympRoot
                     || r.sympCount != p.sympCount || std::abs (r.bodySize - p.bodySize) >= 0.001f
                     || std::abs (r.bodyMaterial - p.bodyMaterial) >= 0.001f || std::abs (r.bodyMix - p.bodyMix) >= 0.001f
                     || std::abs (r.bodyGrain - p.bodyGrain) >= 0.001f || std::abs (r.sympDecay - p.sympDecay) >= 0.02f * p.sympDecay;
    if (! change)
        return;
    const float sr = sampleRate;
    const int type = std::clamp (r.bodyType, 0, 5);

    // Strings.
    thaat = r.sympTuning > 0;
    float freqs[13] {};
    float T;
    if (! thaat)
    {
        nbCordes = ouvertes[type].n;
        std::copy (ouvertes[type].f, ouvertes[type].f + nbCordes, freqs);
        // Open strings ring longer on a harder material: 2.5 s at 0, 5.5 s at 1. Scale tunings
        // take sympDecay instead, with a floor of 0.5 s.
        T = 2.5f + 3.0f * (r.bodyMaterial < 0.0f ? 0.0f : std::min (1.0f, r.bodyMaterial));
    }
    else
    {
        nbCordes = accordThaat (r.sympTuning, r.sympRoot, r.sympCount, freqs);
        T = std::max (r.sympDecay, 0.5f);
    }
    for (int k = 0; k < nbCordes; ++k)
    {
        const float P = sr / std::max (freqs[k], 20.0f);
        // The bounds keep both interpolation taps on samples already written and inside the
        // 4096-sample line. At 48000 Hz a 196 Hz string has a period of about 244.9 samples and a
        // delay of 244.4.
        cordes[k].retard = std::min (std::max (P - 0.5f, 2.0f), 4092.0f);
        // Sized so that the passes made in T seconds multiply to 0.001, or -60 dB, before the loop
        // filter's own loss. With P = 240, T = 2.5 and sr = 48000 it is 10^-0.006, about 0.986.
        cordes[k].gain = std::pow (10.0f, -3.0f * P / (T * sr));
    }

    // Body.
    const auto& g = gabarits[type];
    nbModes = g.n;
    direct = g.direct;
    // A larger body lowers its resonances: sizes 0, 0.5 and 1 give factors of about 1.41, 1 and
    // 0.71.
    const float U = std::exp2 (0.5f - (r.bodySize < 0.0f ? 0.0f : std::min (r.bodySize, 1.0f)));
    const float m = std::clamp (r.bodyMaterial, 0.0f, 1.0f);
    for (int k = 0; k < nbModes; ++k)
    {
        const float f = std::min (0.45f * sr, g.res[k][0] * U);
        // Material narrows each resonance, up to six times the table's Q at 1, and below raises
        // those above 1500 Hz by up to 2.5 times.
        bandePasse (f, g.res[k][2] * (1.0f + 5.0f * m), sr, modeB0[k], modeA1[k], modeA2[k]);
        modeGain[k] = f > 1500.0f ? g.res[k][1] * (1.0f + 1.5f * m) : g.res[k][1];
    }
    if (nbModes > 0)
    {
        float X = 0.0f;
        // Measures the mean power of the response at 48 points spaced evenly in pitch from 60 to
        // 6000 Hz. Dividing niveau by its square root evens out the loudness as size and material
        // change. The sum for H must match the one in traiterCorps; the wood resonances are not
        // counted.
        for (int i = 0; i < 48; ++i)
        {
            const float f = 60.0f * std::pow (100.0f, (float) i / 47.0f);
            const std::complex<float> z1 = std::polar (1.0f, -deuxPi * f / sr);
            const auto z2 = z1 * z1;
            std::complex<float> H = direct;
            for (int k = 0; k < nbModes; ++k)
                H += modeGain[k] * modeB0[k] * (1.0f - z2) / (1.0f + modeA1[k] * z1 + modeA2[k] * z2);
            X += std::norm (H);
        }
        niveauCorps = g.niveau / std::sqrt (std::max (X / 48.0f, 1e-6f));
        melange = std::clamp (r.bodyMix, 0.0f, 1.0f);
        grain = r.bodyGrain < 0.0f ? 0.0f : r.bodyGrain;
        if (grain > 0.0f)
            for (int j = 0; j < 16; ++j)
            {
                // The last factor spreads the wood resonances by -3, +3 and 0 percent in turn, as
                // j = 0, 1, 2 show. For a violin at size 0.5 the first lands at 285 * 2.75 * 0.97,
                // about 760 Hz.
                const float f = std::min (0.45f * sr, bois[j][0] * U * g.res[0][0] / 100.0f * (1.0f + 0.03f * (float) ((5 * j) % 3 - 1)));
                bandePasse (f, bois[j][1], sr, boisB0[j], boisA1[j], boisA2[j]);
                boisGain[j] = std::pow (10.0f, bois[j][2] / 20.0f);
            }
    }
    else
    {
        niveauCorps = 0.0f;
        grain = 0.0f;
        melange = std::clamp (r.bodyMix, 0.0f, 1.0f);
    }

    // States built up by another body's resonators would ring wrongly through the new
    // coefficients. This must precede the next line, since p refers to the settings it overwrites.
    if (r.bodyType != p.bodyType)
        effacerEtats();
    reglagesPrecedents = r;
}

void Caisse::accorderTon (const ReglagesCaisse& r) noexcept
{
    const float sr = sampleRate;
    const auto w = [sr] (float f) { return deuxPi * std::min (0.45f * sr, f) / sr; };
    // Maps -1..1 to -12..12 dB and holds values outside that range at the ends; 0.5 gives 6 dB.
    const auto dB = [] (float v) { return v < -1.0f ? -12.0f : 12.0f * std::min (1.0f, v); };
    const auto normaliser = [] (Caisse::Filtre& f, float b0, float b1, float b2, float a0, float a1, float a2)
    {
        f.b0 = b0 / a0; f.b1 = b1 / a0; f.b2 = b2 / a0; f.a1 = a1 / a0; f.a2 = a2 / a0;
    };
    {
        const float g = dB (r.toneWarm);
        // A gain within 0.05 dB of zero switches the filter off, so traiterTon skips it and its
        // coefficients stay as they were.
        chaud.actif = std::abs (g) > 0.05f;
        if (chaud.actif)
        {
            // A low shelf at 200 Hz with a Q of 0.7. A is the square root of the wanted amplitude
            // gain, and the shelf reaches A squared: 12 dB gives A of about 2 and a gain of about
            // 4.
            const float A = std::pow (10.0f, g / 40.0f), x = w (200.0f), c = std::cos (x), al = std::sin (x) / 1.4f, sA = std::sqrt (A);
            normaliser (chaud, A * ((A + 1) - (A - 1) * c + 2 * sA * al), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - 2 * sA * al),
                        (A + 1) + (A - 1) * c + 2 * sA * al, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - 2 * sA * al);
        }
    }
    // A bell-shaped boost or cut at freq; q2 is twice the Q, so 2 means a Q of 1.
    const auto pic = [&] (Caisse::Filtre& f, float g, float freq, float q2)
    {
        const float A = std::pow (10.0f, g / 40.0f), x = w (freq), c = std::cos (x), al = std::sin (x) / q2;
        normaliser (f, 1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A);
    };
    {
        const float g = dB (r.toneNasal);
        nasal.actif = std::abs (g) > 0.05f;
        if (nasal.actif)
            pic (nasal, g, 1200.0f, 2.0f);
    }
    {
        const float g = dB (r.toneAir);
        air.actif = std::abs (g) > 0.05f;
        if (air.actif)
        {
            const float A = std::pow (10.0f, g / 40.0f), x = w (r.airHz), c = std::cos (x), al = std::sin (x) / 1.4f, sA = std::sqrt (A);
            normaliser (air, A * ((A + 1) + (A - 1) * c + 2 * sA * al), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - 2 * sA * al),
                        (A + 1) - (A - 1) * c + 2 * sA * al, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - 2 * sA * al);
        }
    }
    {
        const float g = r.toneBridge < 0.0f ? 0.0f : 10.0f * std::min (1.0f, r.toneBridge);
        chevalet.actif = g > 0.05f;
        // The bridge can only boost, by up to 10 dB, and its centre follows the body size as the
        // resonances do: about 3960 Hz at 0, 2800 at 0.5 and 1980 at 1.
        if (chevalet.actif)
            pic (chevalet, g, r.bodySize < 0.0f ? 3959.798f : 2800.0f * std::exp2 (0.5f - std::min (1.0f, r.bodySize)), 2.8f);
    }
}

void Caisse::traiterCorps (float* L, float* R, int n) noexcept
{
    if (niveauCordes > 0.0f && nbCordes >= 1)
    {
        const float g = 2.0f * niveauCordes, echelle = thaat ? 0.01f : 0.006f;
        for (int i = 0; i < n; ++i)
        {
            // R is null for mono. In stereo the strings hear the mean of both sides, so one set of
            // strings serves both.
            const float u = (R != nullptr ? 0.5f * (L[i] + R[i]) : L[i]) * echelle;
            float E = 0.0f, O = 0.0f;
            for (int k = 0; k < nbCordes; ++k)
            {
                auto& c = cordes[k];
                // Adding 4096 keeps the position positive, so truncation rounds down. With index
                // 10 and a delay of 244.4 it is 3861.6, read as 0.4 of cell 3861 and 0.6 of cell
                // 3862.
                const float pos = (float) c.index - c.retard + 4096.0f;
                const int i0 = (int) pos;
                const float fr = pos - (float) i0;
                const float a = c.ligne[i0 & 4095], b = c.ligne[(i0 + 1) & 4095];
                const float r = a + (b - a) * fr;
                float y;
                if (c.frise > 0.0f)
                {
                    // Buzz also brightens the loop: cc goes from 0.5, the plain branch's average,
                    // to 0.95, where the filter hardly dulls the string.
                    const float cc = 0.5f + 0.45f * c.frise;
                    c.etat = (1.0f - cc) * c.etat + cc * r;
                    y = u + c.etat * c.gain;
                    // The peak follower jumps up at once and falls slowly. Positive swings above
                    // 0.6 of it are pressed down, and the bent value goes back into the line. With
                    // full buzz, a peak of 1 and y = 1, the result is 0.8.
                    c.crete = std::abs (y) > c.crete ? std::abs (y) : 0.9995f * c.crete;
                    if (y > 0.6f * c.crete)
                        y -= 0.5f * c.frise * (y - 0.6f * c.crete);
                }
                else
                {
                    c.etat = 0.5f * (r + c.etat);
                    y = u + c.etat * c.gain;
                }
                // Stored after the read and before the index moves, so the delay is counted from
                // the sample being written.
                c.ligne[c.index] = y;
                c.index = (c.index + 1) & 4095;
                (k % 2 == 0 ? E : O) += y;
            }
            if (R == nullptr)
                L[i] += g * (E + O);
            else
            {
                // Even strings lean left and odd ones right, each heard at half level on the other
                // side.
                L[i] += g * (E + 0.5f * O);
                R[i] += g * (O + 0.5f * E);
            }
        }
    }
    if (nbModes > 0 && melange > 0.0f)
        for (int c = 0; c < (R != nullptr ? 2 : 1); ++c)
        {
            float* x = c == 0 ? L : R;
            for (int i = 0; i < n; ++i)
            {
                const float v = x[i];
                float acc = v * direct;
                // The resonators run in parallel, each fed the same dry sample v, so their order
                // does not change the response.
                for (int k = 0; k < nbModes; ++k)
                    acc += modeGain[k] * passeBande (v, modeB0[k], modeA1[k], modeA2[k], etatModes[c][k]);
                if (grain > 0.0f)
                {
                    float b = 0.0f;
                    for (int j = 0; j < 16; ++j)
                        b += boisGain[j] * passeBande (v, boisB0[j], boisA1[j], boisA2[j], etatBois[c][j]);
                    acc += grain * b;
                }
                // A crossfade from the dry sample to the levelled body: at a mix of 1 only the
                // body is heard, and at 0 the stage is skipped.
                x[i] = melange * niveauCorps * acc + (1.0f - melange) * v;
            }
        }
}

void Caisse::traiterTon (float* L, float* R, int n) noexcept
{
    // The active filters work in series in this order, each on the previous one's output, with
    // separate state for left and right.
    for (auto* f : { &chaud, &nasal, &air, &chevalet })
        if (f->actif)
        {
            filtrer (*f, L, n, 0);
            if (R != nullptr)
                filtrer (*f, R, n, 1);
        }
}
} // namespace Physique
