/*
 * Computes the frequencies, decays and gains of a struck object's modes and writes them into a
 * ResonatorBank. tune() handles one modal object and adds the electric piano's extra resonators;
 * blend() gets lists of partials from partiels() for one or two objects, interpolates them and
 * writes the result. Both rely on computeMode() for modal types, while partiels() works out
 * strings and tubes from a loop model. Mode tables are kept between calls in `table` and
 * `tablePartenaire` and rebuilt when the settings they depend on change.
 */
#include "engines/physical/ModalDesign.h"
#include "engines/physical/ObjectIrregularity.h"
#include "engines/physical/ResonatorBank.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float twoPi = 6.28318530717958647692f;
constexpr float pi = 3.14159265358979323846f;

float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }
// The pole radius whose ringing falls by 60 dB (a factor of 1000, ln 1000 = 6.9078) in t60
// seconds. t60 and sr must be above zero, hence the 0.005 s floors on decay times.
float rayon (float t60, float sr) noexcept { return std::exp (-6.9078f / (t60 * sr)); }
// 19 kHz at a 48 kHz rate, 14.4 kHz at 32 kHz; modes from here up are dropped, which keeps every
// pole below Nyquist.
float highestFrequency (float sr) noexcept { return std::min (0.45f * sr, 19000.0f); }

/** The position factor of mode k for a strike at p. */
float positionFactor (int type, const TableModes& t, int k, float p) noexcept
{
    switch (type)
    {
        case BEAM:
        case MARIMBA:
        {
            // A strike at p = 0 drives the symmetric modes fully and leaves the others at the 0.12
            // floor, so no mode is ever fully silent.
            const float angle = ((float) k + 1.5f) * pi * 0.5f * p;
            return std::abs (t.symetrique[k] ? std::cos (angle) : std::sin (angle)) * 0.88f + 0.12f;
        }
        case PLATE:
        {
            // p = 0 is the middle of the plate (x = 0.5) and p = 1 is near its edge (0.06).
            const float x = 0.5f - 0.44f * p;
            return std::abs (std::sin ((float) t.m[k] * pi * x) * std::sin ((float) t.n[k] * pi * (0.83f * x + 0.02f))) * 0.92f + 0.08f;
        }
        case MEMBRANE:
            // max() keeps a negative p out of pow, which would return NaN for a fractional
            // exponent.
            return t.symetrique[k] ? 1.0f - 0.45f * p
                                   : 0.95f * std::pow (std::max (p, 0.0f), 0.7f) / ((float) t.m[k] * 0.15f * (1.0f - p) + 1.0f) + 0.05f;
        case TINE:
            return std::abs (std::sin (((float) k + 0.5f) * pi * (0.65f * p + 0.25f))) * 0.9f + 0.1f;
        default:
            return 1.0f;
    }
}

/** One mode of a modal object: its frequency, T60, amplitude and position weight, before the
    electric piano's bell changes. False when the mode reaches the top frequency. */
struct Mode { float f, T, a, poids; };

bool computeMode (const ReglagesObjet& s, const TableModes& table, const ObjectIrregularity& irregularity, int k, float f0,
                   float p, float D, float fmax, Mode& m) noexcept
{
    // damp shortens the upper modes' ring. At material 0 a mode at ratio 3 has its T60 divided by
    // 2 * 1.6 + 1 = 4.2; at material 1 by about 1.013. The branch for negative material is the
    // value at 0, so the setting is clamped below as well as above.
    const float damp = s.material < 0.0f ? 1.6f : 1.6f * std::pow (0.004f, std::min (1.0f, s.material));
    const float tilt = s.tone < -1.0f ? -1.45f : 0.9f * std::min (1.0f, s.tone) - 0.55f;
    const float irr = clamp01 (s.irreg);
    const float rk = table.ratio[k];
    m.f = f0 * rk;
    // Mode 0 is never detuned, so irregularity leaves the object's pitch alone.
    if (irr > 0.0f && k > 0)
        m.f *= irregularity.detune (k, irr);
    if (m.f >= fmax)
        return false;
    if (s.type == CAPTURE)
    {
        // Material 0.5 gives exponent 0 and keeps the captured decays; lower values shorten the
        // high modes and higher values lengthen them.
        const float e = s.material < 0.0f ? -0.6f : (std::min (1.0f, s.material) - 0.5f) * 1.2f;
        m.T = std::exp2 (s.capSize) * D * table.anneau[k] * std::pow (std::max (rk, 0.05f), e);
        m.T = m.T < 0.005f ? 0.005f : std::min (m.T, 120.0f);
    }
    else
        m.T = std::max (D / ((rk - 1.0f) * damp + 1.0f) / (m.f / 14000.0f + 1.0f), 0.005f);
    if (irr > 0.0f)
        m.T *= irregularity.ring (k, irr);
    if (s.type == TINE)
        m.T *= k == 0 ? s.epBarDecay : 0.35f;
    if (s.type == CAPTURE)
    {
        const float q = std::max (rk, 0.05f);
        // A strike at p = 0.5 gives c = 0 and leaves the captured levels as they are; away from it
        // a mode can lose up to 85 %.
        const float c = p < 0.0f ? -0.5f : std::min (1.0f, p) - 0.5f;
        const float s1 = std::sin (q * pi * c);
        m.a = std::pow (q, s.tone < -1.0f ? -0.9f : 0.9f * std::min (1.0f, s.tone)) * table.niveau[k] * (1.0f - 0.85f * s1 * s1);
        m.poids = 1.0f / std::sqrt ((float) k + 1.0f);
    }
    else
    {
        const float P = positionFactor (s.type, table, k, p);
        m.a = std::pow (rk, tilt) * P;
        m.poids = P / std::sqrt ((float) k + 1.0f);
    }
    return true;
}

// A row holds at most two colour partials, so tune() never asks for more than five extra slots:
// bar, bloom, two colours and the doubled bell.
const ModalDesign::Tint tints[5] = {
    { 0.5f, 1.0f, 0, { 0, 0 }, { 0, 0 }, { 0, 0 } },
    { 0.7f, 1.0f, 1, { 2, 0 }, { 0.06f, 0 }, { 0.8f, 0 } },
    { 0.6f, 1.0f, 2, { 2, 3 }, { 0.18f, 0.05f }, { 1.0f, 0.6f } },
    { 0.5f, 1.0f, 2, { 2.756f, 5.404f }, { 0.2f, 0.08f }, { 0.25f, 0.15f } },
    { 0.8f, 1.5f, 1, { 2, 0 }, { 0.08f, 0 }, { 1.2f, 0 } } };

/** Builds the mode table of `s` into `t` and notes the type and shape it was built for. */
void rebuild (const ReglagesObjet& s, float durete, ModalDesign::Table& t) noexcept
{
    if (s.type == CAPTURE)
        construireTableCapture (s, durete, t.modes);
    else
        construireTable (s.type, s.shape, t.modes, nullptr);
    // Callers compare these two before rebuilding. They do not identify a capture, so tune() also
    // checks a signature and partiels() rebuilds captures on every call.
    t.type = s.type;
    t.forme = s.shape;
}

void fnv (uint64_t& h, const void* data, size_t n) noexcept
{
    const auto* b = static_cast<const unsigned char*> (data);
    for (size_t i = 0; i < n; ++i)
    {
        // FNV-1a order: xor the byte first, then multiply by the prime.
        h ^= b[i];
        h *= 0x100000001B3ull;
    }
}
} // namespace

const ModalDesign::Tint& ModalDesign::teinte (int i) noexcept { return tints[std::clamp (i, 0, 4)]; }

uint64_t ModalDesign::signatureCapture (const ReglagesObjet& s) const noexcept
{
    uint64_t h = 0x14650FB0739D0383ull;
    // Tables by their archive serial: a freed table's address may come back for another table.
    const uint64_t ids[3] = { s.capture != nullptr ? s.capture->numero : 0, s.captureDure != nullptr ? s.captureDure->numero : 0,
                              (uint64_t) reinterpret_cast<uintptr_t> (s.retouches) };
    for (auto id : ids)
        fnv (h, &id, 8);
    // The version makes an edit inside the same retouches object change the signature, although
    // its address stays the same.
    const int32_t version = s.retouches != nullptr ? s.retouches->version.load (std::memory_order_relaxed) : 0;
    fnv (h, &version, 4);
    const int32_t integers[2] = { s.capKey, s.capCount };
    fnv (h, integers, 8);
    // The byte counts passed to fnv are literal, so a value added to one of these arrays needs its
    // count raised too.
    const float reels[5] = { s.capHarmonic, s.capDouble, s.capSize, s.shape, dureteCapture };
    fnv (h, reels, 20);
    // Setting the low bit keeps a capture's signature from being 0, the value tune() stores for
    // the other types.
    return h | 1u;
}

void ModalDesign::tune (const ReglagesObjet& s, float f0, float sr, float p, float D, const ObjectIrregularity& irregularity,
                        ResonatorBank& bank) noexcept
{
    const uint64_t sig = s.type == CAPTURE ? signatureCapture (s) : 0;
    // Shape changes of 0.001 or less reuse the table, so tiny movements of the setting do not cost
    // a rebuild.
    if (s.type != table.type || std::abs (s.shape - table.forme) > 0.001f || (s.type == CAPTURE && sig != table.signature))
    {
        rebuild (s, dureteCapture, table);
        table.signature = sig;
    }
    const TableModes& modes = table.modes;

    const float fmax = highestFrequency (sr);
    float a[32] {};
    float somme = 0.0f;
    int count = 0;
    for (int k = 0; k < modes.nb; ++k)
    {
        Mode m;
        // The first mode at or above fmax ends the loop, and all later ones are dropped with it.
        // Modes kept therefore fill slots 0 to count - 1 without gaps.
        if (! computeMode (s, modes, irregularity, k, f0, p, D, fmax, m))
            break;
        if (s.type == TINE && k == 1)
        {
            // For a tine, mode 1 is the bell. Its decay factor comes on top of the 0.35 from
            // computeMode(), and a set bell pitch replaces the table's ratio, held just under
            // fmax.
            m.T *= s.epBellDecay;
            if (s.epBellPitch > 0.0f)
                m.f = std::min (s.epBellPitch * f0, 0.999f * fmax);
        }
        // coefA and coefB are the real and imaginary parts of the pole r * exp(iw).
        const float r = rayon (m.T, sr), w = twoPi * m.f / sr;
        bank.coefA[k] = r * std::cos (w);
        bank.coefB[k] = r * std::sin (w);
        a[k] = m.a;
        bank.poids[k] = m.poids;
        // Only a factor for now: the loop after normalisation multiplies it by twice the hammer
        // gain. sqrt(1 - r * r) offsets the build-up of noise in a long-ringing mode.
        bank.gainBruit[k] = std::sqrt (std::max (1.0f - r * r, 1e-6f));
        somme += a[k];
        count = k + 1;
    }

    // Slots of the electric piano's tone bar, bloom, colour partials and doubled bell.
    int H = 0;
    const bool barre = s.type == TINE
                    && (s.epBarTune != 0.0f || s.epBarBloom > 0.0f || s.epBarColor > 0 || s.epTineLevel != 1.0f);
    if (s.type == TINE)
    {
        const auto& row = teinte (s.epBarColor);
        const int extra = (s.epBellDouble ? 1 : 0) + (barre ? (s.epBarBloom > 0.0f ? 1 : 0) + row.nb + 1 : 0);
        // The bank has 32 slots, so the extras get what the modes leave: 30 modes and 5 extras
        // give H = 2.
        H = std::min (32 - count, extra);
    }
    bank.resize (count + H);

    // Dividing by the sum keeps the total hammer gain the same however many modes fit below fmax.
    const float norm = somme > 0.0f ? 1.0f / somme : 0.0f;
    const float echelle = s.type == PLATE ? 1.3f : s.type == MEMBRANE ? 1.15f : 1.0f;
    for (int k = 0; k < count; ++k)
    {
        bank.gainMaillet[k] = a[k] * norm * echelle;
        bank.gainBruit[k] *= 2.0f * bank.gainMaillet[k];
    }
    if (s.type == TINE && count >= 1)
    {
        // The tine's level settings come after the normalisation; applied before it, raising one
        // would lower all the other modes.
        if (s.epBar != 1.0f)
        {
            bank.gainMaillet[0] *= s.epBar;
            bank.gainBruit[0] *= s.epBar;
        }
        if (count >= 2)
        {
            bank.gainMaillet[1] *= s.epBellLevel;
            bank.gainBruit[1] *= s.epBellLevel;
            for (int k = 2; k < count; ++k)
            {
                bank.gainMaillet[k] *= s.epBellBright;
                bank.gainBruit[k] *= s.epBellBright;
            }
        }
    }
    bank.updateBowGains();

    if (H > 0 && count >= 1)
    {
        // Radius, angle and T60 of mode 0 are recovered from its stored pole, the T60 by inverting
        // rayon(). The floor on r0 keeps the logarithm finite.
        const float r0 = std::sqrt (bank.coefA[0] * bank.coefA[0] + bank.coefB[0] * bank.coefB[0]);
        const float angle0 = std::atan2 (bank.coefB[0], bank.coefA[0]);
        const float T0 = -6.9078f / (std::log (std::max (r0, 1e-9f)) * sr);
        const auto& row = teinte (s.epBarColor);
        // Must be taken before mode 0 is reduced below. With a mix of 0.6 and a gain of 1, the bar
        // gets 60 % of the fundamental and the tine keeps 40 %. The tine level applied next does
        // not touch the bar's share.
        const float barGain = bank.gainMaillet[0] * row.mix * row.gain;
        if (barre)
        {
            bank.gainMaillet[0] *= 1.0f - row.mix;
            bank.gainBruit[0] *= 1.0f - row.mix;
        }
        if (s.epTineLevel != 1.0f)
            for (int k = 0; k < count; ++k)
            {
                bank.gainMaillet[k] *= s.epTineLevel;
                bank.gainBruit[k] *= s.epTineLevel;
            }
        const float angleMax = twoPi * fmax / sr;
        int slot = count;
        const auto ajouter = [&] (float angle, float T, float niveau)
        {
            // Extras beyond the reserved slots are dropped silently, so the order of the calls is
            // their priority: bar, bloom, colours, doubled bell.
            if (slot > 31 || slot >= count + H)
                return;
            const float r = rayon (std::max (T, 0.005f), sr), w = std::min (angle, angleMax);
            bank.coefA[slot] = r * std::cos (w);
            bank.coefB[slot] = r * std::sin (w);
            bank.gainMaillet[slot] = niveau;
            bank.gainBruit[slot] = 2.0f * niveau * std::sqrt (std::max (1.0f - r * r, 1e-6f));
            bank.poids[slot] = bank.gainArchet[slot] = 0.0f;
            ++slot;
        };
        if (barre)
        {
            // Cents to a ratio: 1200 doubles the angle, and so the frequency.
            const float angleBarre = angle0 * std::exp2 (s.epBarTune / 1200.0f);
            ajouter (angleBarre, T0, barGain);
            // The bloom has the bar's frequency and the opposite gain, but dies in 0.02 to 0.6 s.
            // The two cancel at the strike, and the bar swells in as the bloom fades.
            if (s.epBarBloom > 0.0f)
                ajouter (angleBarre, std::min (1.0f, s.epBarBloom) * 0.58f + 0.02f, -barGain);
            for (int j = 0; j < row.nb; ++j)
                ajouter (row.ratios[j] * angleBarre, row.decays[j] * T0, row.levels[j] * barGain);
        }
        if (s.epBellDouble && count >= 2)
        {
            // The bell is split into two equal halves, the copy about 4 cents higher. A 1000 Hz
            // bell then beats about 2.3 times a second.
            bank.gainMaillet[1] *= 0.5f;
            bank.gainBruit[1] *= 0.5f;
            const float r1 = std::sqrt (bank.coefA[1] * bank.coefA[1] + bank.coefB[1] * bank.coefB[1]);
            const float T1 = -6.9078f / (std::log (std::max (r1, 1e-9f)) * sr);
            ajouter (std::atan2 (bank.coefB[1], bank.coefA[1]) * 1.0023131f, T1, bank.gainMaillet[1]);
        }
        // Reserved slots can stay unfilled, as when the bell is doubled but only one mode fits;
        // their gains are zeroed so that no old values remain.
        for (; slot < count + H; ++slot)
            bank.gainMaillet[slot] = bank.gainBruit[slot] = bank.poids[slot] = bank.gainArchet[slot] = 0.0f;
    }
}

void ModalDesign::blend (const ReglagesObjet& s, float frequence, float sr, float frappe, float d,
                         const ReglagesObjet* partenaire, float fP, float partnerStrike, float dP, float m,
                         const ObjectIrregularity& irregularity, ResonatorBank& bank) noexcept
{
    const float fmax = highestFrequency (sr);
    Partiels PA, PB;
    partiels (s, frequence, sr, frappe, d, irregularity, table, PA);
    int n = PA.n;
    // L starts as the first object's list, which is the result when there is no partner or m is 0.
    Partiels L = PA;
    if (partenaire != nullptr && m > 0.0f)
    {
        partiels (*partenaire, fP, sr, partnerStrike, dP, irregularity, tablePartenaire, PB);
        const int nMax = std::max (PA.n, PB.n);
        n = 0;
        for (int j = 0; j < nMax; ++j)
        {
            // Past the end of the shorter list, a and b are the same list: the ratios are 1, so
            // the partial keeps its frequency and decay while its level alone fades with m.
            const Partiels& a = j < PA.n ? PA : PB;
            const Partiels& b = j < PB.n ? PB : PA;
            // The interpolation is geometric, even in pitch: 200 Hz and 800 Hz at m = 0.5 give 400
            // Hz.
            const float f = a.frequence[j] * std::pow (b.frequence[j] / a.frequence[j], m);
            if (f >= fmax)
                break;
            L.frequence[j] = f;
            L.t60[j] = a.t60[j] * std::pow (b.t60[j] / a.t60[j], m);
            L.niveau[j] = (j < PA.n ? PA.niveau[j] : 0.0f) * (1.0f - m) + (j < PB.n ? PB.niveau[j] : 0.0f) * m;
            L.poids[j] = (j < PA.n ? PA.poids[j] : 0.0f) * (1.0f - m) + (j < PB.n ? PB.poids[j] : 0.0f) * m;
            n = j + 1;
        }
    }
    for (int j = 0; j < n; ++j)
    {
        const float r = rayon (L.t60[j], sr), w = twoPi * L.frequence[j] / sr;
        bank.coefA[j] = r * std::cos (w);
        bank.coefB[j] = r * std::sin (w);
        bank.gainMaillet[j] = L.niveau[j];
        bank.gainBruit[j] = 2.0f * L.niveau[j] * std::sqrt (std::max (1.0f - r * r, 1e-6f));
        bank.poids[j] = L.poids[j];
    }
    bank.resize (n);
    bank.updateBowGains();
}


void ModalDesign::partiels (const ReglagesObjet& s0, float f0, float sr, float frappe, float D,
                            const ObjectIrregularity& irregularity, Table& t, Partiels& out) const noexcept
{
    out.n = 0;
    // Settings, strike and decay are local copies, so what scatter() changes does not reach the
    // caller.
    ReglagesObjet s = s0;
    float p = frappe;
    const float irr = clamp01 (s.irreg);
    irregularity.scatter (s, D, p);
    const float fmax = highestFrequency (sr);
    float cible = s.type == STRING ? 3.05f : s.type == TUBE ? 3.5f : s.type == PLATE ? 1.3f : s.type == MEMBRANE ? 1.15f : 1.0f;

    if (s.type != STRING && s.type != TUBE)
    {
        if (s.type != t.type || s.type == CAPTURE || std::abs (s.shape - t.forme) > 0.001f)
            rebuild (s, dureteCapture, t);
        for (int k = 0; k < t.modes.nb; ++k)
        {
            Mode m;
            if (! computeMode (s, t.modes, irregularity, k, f0, p, D, fmax, m))
                break;
            out.frequence[k] = m.f;
            out.t60[k] = m.T;
            out.niveau[k] = m.a;
            out.poids[k] = m.poids;
            out.n = k + 1;
        }
    }
    else
    {
        // N is the loop length in samples: 480 for a string at 100 Hz and 48 kHz, 240 for a tube,
        // which sounds odd harmonics only. g is the gain per pass that loses 60 dB in D seconds.
        float N = sr / std::max (10.0f, f0);
        if (s.type == TUBE)
            N *= 0.5f;
        const float g = std::pow (10.0f, -3.0f * N / (std::max (0.01f, D) * sr));
        // c sets the loss per pass at high frequencies: at material 0 the gain falls to 0 at
        // Nyquist, at material 1 only to 0.97. At 0 Hz there is no extra loss.
        const float c = s.material < 0.0f ? -0.5f : -0.5f * std::pow (0.03f, std::min (1.0f, s.material));
        const float fc = s.tone < -1.0f ? 1261.9149f : 20.0f * std::pow (1000.0f, 0.8f + 0.2f * std::min (1.0f, s.tone));
        // Strike 0 is the middle of the string and 1 is near its end (0.04). In the middle, even
        // harmonics drop to the 0.05 floor.
        const float hp = 0.5f - 0.46f * p;
        if (f0 < fmax)
            for (int i = 0; i < 32; ++i)
            {
                const float multiple = s.type == TUBE ? (float) (2 * i + 1) : (float) (i + 1);
                float F = f0 * multiple;
                if (irr > 0.0f && i > 0)
                    F *= irregularity.detune (i, irr);
                if (F >= fmax)
                    break;
                const float G = std::abs ((1.0f - std::cos (twoPi * F / sr)) * c + 1.0f) * g;
                // Inverts g: a partial whose gain per pass is exactly g gets T = D. The inner
                // floors keep the logarithm finite and the divisor above zero.
                float T = (3.0f * N / sr) / std::max (-std::log10 (std::max (G, 1e-6f)), 1e-6f);
                T = T < 0.005f ? 0.005f : std::min (T, 4.0f * D);
                if (irr > 0.0f)
                    T *= irregularity.ring (i, irr);
                const float M = s.type == TUBE ? 1.0f : std::abs (std::sin (multiple * pi * hp)) * 0.95f + 0.05f;
                out.frequence[i] = F;
                out.t60[i] = T;
                out.niveau[i] = M / std::sqrt ((F / fc) * (F / fc) + 1.0f);
                out.poids[i] = M / std::sqrt ((float) i + 1.0f);
                out.n = i + 1;
            }
    }
    float somme = 0.0f;
    for (int k = 0; k < out.n; ++k)
        somme += out.niveau[k];
    // Levels are scaled to add up to `cible`; the test avoids dividing by zero when no partial
    // fits.
    if (somme > 0.0f)
        for (int k = 0; k < out.n; ++k)
            out.niveau[k] *= cible / somme;
    // Applied after the scaling, as in tune(), so that the setting changes the fundamental alone.
    if (s.type == TINE && out.n > 0)
        out.niveau[0] *= s.epBar;
}
} // namespace Physique
