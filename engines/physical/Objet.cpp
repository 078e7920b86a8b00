#include "engines/physical/Objet.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;
constexpr float pi = 3.14159265358979323846f;

float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }
float rayon (float t60, float sr) noexcept { return std::exp (-6.9078f / (t60 * sr)); }
float fmaxDe (float sr) noexcept { return std::min (0.45f * sr, 19000.0f); }

/** Phase delay in samples of one first-order all-pass with coefficient a at angle x. */
float retardPasseTout (float a, float x) noexcept
{
    return 1.0f - 2.0f * std::atan2 (a * std::sin (x), 1.0f + a * std::cos (x)) / x;
}

bool egales (const Objet::Cle& a, const Objet::Cle& b) noexcept
{
    const auto proche = [] (float x, float y, float tol) { return std::abs (x - y) < tol; };
    return a.type == b.type && a.limite == b.limite && a.signature == b.signature && a.epBarColor == b.epBarColor
        && a.epBellDouble == b.epBellDouble
        && proche (a.frequence, b.frequence, 1e-4f * std::abs (b.frequence))
        && proche (a.decay, b.decay, 0.004f * std::abs (b.decay))
        && proche (a.epBarDecay, b.epBarDecay, 0.004f * std::abs (b.epBarDecay))
        && proche (a.tone, b.tone, 0.004f) && proche (a.epBarTune, b.epBarTune, 0.01f)
        && proche (a.epBellPitch, b.epBellPitch, 0.001f)
        && proche (a.material, b.material, 0.002f) && proche (a.frappe, b.frappe, 0.002f)
        && proche (a.shape, b.shape, 0.002f) && proche (a.epBar, b.epBar, 0.002f) && proche (a.irreg, b.irreg, 0.002f)
        && proche (a.stiff, b.stiff, 0.002f) && proche (a.beat, b.beat, 0.002f)
        && proche (a.epBarBloom, b.epBarBloom, 0.002f) && proche (a.epBellLevel, b.epBellLevel, 0.002f)
        && proche (a.epBellBright, b.epBellBright, 0.002f) && proche (a.epBellDecay, b.epBellDecay, 0.002f)
        && proche (a.epTineLevel, b.epTineLevel, 0.002f);
}

/** The position factor of mode k for a strike at p. */
float facteurPosition (int type, const TableModes& t, int k, float p) noexcept
{
    switch (type)
    {
        case BEAM:
        case MARIMBA:
        {
            const float angle = ((float) k + 1.5f) * pi * 0.5f * p;
            return std::abs (t.symetrique[k] ? std::cos (angle) : std::sin (angle)) * 0.88f + 0.12f;
        }
        case PLATE:
        {
            const float x = 0.5f - 0.44f * p;
            return std::abs (std::sin ((float) t.m[k] * pi * x) * std::sin ((float) t.n[k] * pi * (0.83f * x + 0.02f))) * 0.92f + 0.08f;
        }
        case MEMBRANE:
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

bool calculerMode (const ReglagesObjet& s, const TableModes& table, const float* aleas, int k, float f0, float p, float D,
                   float fmax, Mode& m) noexcept
{
    const float damp = s.material < 0.0f ? 1.6f : 1.6f * std::pow (0.004f, std::min (1.0f, s.material));
    const float tilt = s.tone < -1.0f ? -1.45f : 0.9f * std::min (1.0f, s.tone) - 0.55f;
    const float irr = clamp01 (s.irreg);
    const float rk = table.ratio[k];
    m.f = f0 * rk;
    if (irr > 0.0f && k > 0)
        m.f *= std::exp2 ((float) std::min (2 * (k + 1), 12) * irr * irr * aleas[k] / 1200.0f);
    if (m.f >= fmax)
        return false;
    if (s.type == CAPTURE)
    {
        const float e = s.material < 0.0f ? -0.6f : (std::min (1.0f, s.material) - 0.5f) * 1.2f;
        m.T = std::exp2 (s.capSize) * D * table.anneau[k] * std::pow (std::max (rk, 0.05f), e);
        m.T = m.T < 0.005f ? 0.005f : std::min (m.T, 120.0f);
    }
    else
        m.T = std::max (D / ((rk - 1.0f) * damp + 1.0f) / (m.f / 14000.0f + 1.0f), 0.005f);
    if (irr > 0.0f)
        m.T *= std::exp2 (aleas[32 + k] * 0.8f * irr);
    if (s.type == TINE)
        m.T *= k == 0 ? s.epBarDecay : 0.35f;
    if (s.type == CAPTURE)
    {
        const float q = std::max (rk, 0.05f);
        const float c = p < 0.0f ? -0.5f : std::min (1.0f, p) - 0.5f;
        const float s1 = std::sin (q * pi * c);
        m.a = std::pow (q, s.tone < -1.0f ? -0.9f : 0.9f * std::min (1.0f, s.tone)) * table.niveau[k] * (1.0f - 0.85f * s1 * s1);
        m.poids = 1.0f / std::sqrt ((float) k + 1.0f);
    }
    else
    {
        const float P = facteurPosition (s.type, table, k, p);
        m.a = std::pow (rk, tilt) * P;
        m.poids = P / std::sqrt ((float) k + 1.0f);
    }
    return true;
}

const Objet::Teinte teintes[5] = {
    { 0.5f, 1.0f, 0, { 0, 0 }, { 0, 0 }, { 0, 0 } },
    { 0.7f, 1.0f, 1, { 2, 0 }, { 0.06f, 0 }, { 0.8f, 0 } },
    { 0.6f, 1.0f, 2, { 2, 3 }, { 0.18f, 0.05f }, { 1.0f, 0.6f } },
    { 0.5f, 1.0f, 2, { 2.756f, 5.404f }, { 0.2f, 0.08f }, { 0.25f, 0.15f } },
    { 0.8f, 1.5f, 1, { 2, 0 }, { 0.08f, 0 }, { 1.2f, 0 } } };

void fnv (uint64_t& h, const void* data, size_t n) noexcept
{
    const auto* b = static_cast<const unsigned char*> (data);
    for (size_t i = 0; i < n; ++i)
    {
        h ^= b[i];
        h *= 0x100000001B3ull;
    }
}
} // namespace

const Objet::Teinte& Objet::teinte (int i) noexcept { return teintes[std::clamp (i, 0, 4)]; }

//==============================================================================
Objet::Objet() noexcept
{
    // The owner seeds graine from its model, voice and object, so renders repeat exactly.
}

void Objet::allouer()
{
    guide.allouer();
    archet.allouer();
}

void Objet::effacerSignal() noexcept
{
    std::fill (re, re + 32, 0.0f);
    std::fill (im, im + 32, 0.0f);
    guide.effacer();
    archet.clear();
}

void Objet::tirerAleas() noexcept
{
    uint32_t x = graine;
    const auto tirer = [&x]
    {
        x = x * 1664525u + 1013904223u;
        return (float) (x >> 8) * (1.0f / 8388608.0f) - 1.0f;
    };
    for (int k = 0; k < 32; ++k)
    {
        aleas[k] = tirer();
        aleas[32 + k] = tirer();
    }
    for (int k = 64; k < 67; ++k)
        aleas[k] = tirer();
    graine = x;
    invaliderCle();
}

uint64_t Objet::signatureCapture (const ReglagesObjet& s) const noexcept
{
    uint64_t h = 0x14650FB0739D0383ull;
    // Tables by their archive serial: a freed table's address may come back for another table.
    const uint64_t ids[3] = { s.capture != nullptr ? s.capture->numero : 0, s.captureDure != nullptr ? s.captureDure->numero : 0,
                              (uint64_t) reinterpret_cast<uintptr_t> (s.retouches) };
    for (auto id : ids)
        fnv (h, &id, 8);
    const int32_t version = s.retouches != nullptr ? s.retouches->version.load (std::memory_order_relaxed) : 0;
    fnv (h, &version, 4);
    const int32_t entiers[2] = { s.capKey, s.capCount };
    fnv (h, entiers, 8);
    const float reels[5] = { s.capHarmonic, s.capDouble, s.capSize, s.shape, dureteCapture };
    fnv (h, reels, 20);
    return h | 1u;
}

void Objet::gainsArchet() noexcept
{
    float S = 0.0f;
    for (int k = 0; k < nbModes; ++k)
        S += poids[k] * poids[k];
    S = std::max (S, 0.001f);
    for (int k = 0; k < nbModes; ++k)
        gainArchet[k] = (1.0f - std::sqrt (coefA[k] * coefA[k] + coefB[k] * coefB[k])) * poids[k] * 200.0f / S;
}

void Objet::accorder (const ReglagesObjet& s, float frequence, float sr, float frappe, float decayLimite, bool limite,
                      const ReglagesObjet* partenaire, float fP, float frappeP, float morph) noexcept
{
    float d = s.decay, dP = partenaire != nullptr ? partenaire->decay : 0.0f;
    if (limite)
    {
        d = std::min (decayLimite, d);
        dP = std::min (decayLimite, dP);
    }
    const float m = partenaire != nullptr ? clamp01 (morph) : 0.0f;

    Cle k;
    k.type = s.type; k.frequence = frequence; k.decay = d; k.material = s.material; k.tone = s.tone; k.frappe = frappe;
    k.shape = s.shape; k.epBar = s.epBar; k.epBarDecay = s.epBarDecay; k.irreg = s.irreg; k.limite = limite;
    k.stiff = s.stiff; k.beat = s.beat; k.signature = s.type == CAPTURE ? signatureCapture (s) : 0;
    k.epBarTune = s.epBarTune; k.epBarBloom = s.epBarBloom; k.epBellLevel = s.epBellLevel; k.epBellBright = s.epBellBright;
    k.epBellDecay = s.epBellDecay; k.epBellPitch = s.epBellPitch; k.epBarColor = s.epBarColor; k.epBellDouble = s.epBellDouble;
    k.epTineLevel = s.epTineLevel;
    Cle kP;
    if (partenaire != nullptr)
    {
        const auto& q = *partenaire;
        kP.type = q.type; kP.frequence = fP; kP.decay = dP; kP.material = q.material; kP.tone = q.tone; kP.frappe = frappeP;
        kP.shape = q.shape; kP.irreg = q.irreg; kP.limite = limite; kP.signature = q.type == CAPTURE ? signatureCapture (q) : 0;
        kP.epBar = 1; kP.epBarDecay = 1; kP.epBellLevel = 1; kP.epBellBright = 1; kP.epBellDecay = 1; kP.epTineLevel = 1;
    }

    bool retune;
    if (m <= 0.0f && morphPrecedent <= 0.0f)
        retune = ! egales (k, cle);
    else
        retune = ! egales (k, cle) || (m > 0.0f) != (morphPrecedent > 0.0f) || std::abs (m - morphPrecedent) >= 0.002f
              || (m > 0.0f && ! egales (kP, clePartenaire));
    if (! retune)
        return;
    cle = k;
    clePartenaire = kP;
    morphPrecedent = m;

    if (s.type != typeCourant)
    {
        effacerSignal();
        typeCourant = s.type;
    }

    const float fmax = fmaxDe (sr);
    if (m > 0.0f || modalForce)
    {
        Partiels PA, PB;
        partiels (s, frequence, sr, frappe, d, table, tableType, tableForme, PA);
        int n = PA.n;
        Partiels L = PA;
        if (partenaire != nullptr && m > 0.0f)
        {
            partiels (*partenaire, fP, sr, frappeP, dP, tablePartenaire, tablePartenaireType, tablePartenaireForme, PB);
            const int nMax = std::max (PA.n, PB.n);
            n = 0;
            for (int j = 0; j < nMax; ++j)
            {
                const Partiels& a = j < PA.n ? PA : PB;
                const Partiels& b = j < PB.n ? PB : PA;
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
            const float r = rayon (L.t60[j], sr), w = deuxPi * L.frequence[j] / sr;
            coefA[j] = r * std::cos (w);
            coefB[j] = r * std::sin (w);
            gainMaillet[j] = L.niveau[j];
            gainBruit[j] = 2.0f * L.niveau[j] * std::sqrt (std::max (1.0f - r * r, 1e-6f));
            poids[j] = L.poids[j];
        }
        for (int j = n; j < nbModes; ++j)
            re[j] = im[j] = 0.0f;
        nbModes = n;
        gainsArchet();
        return;
    }

    ReglagesObjet t = s;
    float p = frappe;
    if (s.irreg > 0.0f)
    {
        const float v = std::min (1.0f, s.irreg);
        d *= std::exp2 (0.4f * v * aleas[64]);
        t.material = clamp01 (s.material + aleas[65] * v * 0.12f);
        p = clamp01 (frappe + aleas[66] * v * 0.06f);
    }
    if (s.type == STRING || s.type == TUBE)
        accorderGuide (t, frequence, sr, p, d);
    else
        accorderModal (t, frequence, sr, p, d);
}

void Objet::accorderModal (const ReglagesObjet& s, float f0, float sr, float p, float D) noexcept
{
    const uint64_t sig = s.type == CAPTURE ? signatureCapture (s) : 0;
    if (s.type != tableType || std::abs (s.shape - tableForme) > 0.001f || (s.type == CAPTURE && sig != tableSignature))
    {
        if (s.type == CAPTURE)
            construireTableCapture (s, dureteCapture, table);
        else
            construireTable (s.type, s.shape, table, nullptr);
        tableType = s.type;
        tableForme = s.shape;
        tableSignature = sig;
    }

    float ref = 440.0f;
    if (s.capture != nullptr && s.capture->count > 0)
    {
        ref = std::max (s.capture->ratios[s.capture->partielCle (s.capKey)] * s.capture->root, 1.0f);
    }
    frappeVitesse = f0 / ref * 48000.0f / sr;

    const float fmax = fmaxDe (sr);
    float a[32] {};
    float somme = 0.0f;
    int count = 0;
    for (int k = 0; k < table.nb; ++k)
    {
        Mode m;
        if (! calculerMode (s, table, aleas, k, f0, p, D, fmax, m))
            break;
        if (s.type == TINE && k == 1)
        {
            m.T *= s.epBellDecay;
            if (s.epBellPitch > 0.0f)
                m.f = std::min (s.epBellPitch * f0, 0.999f * fmax);
        }
        const float r = rayon (m.T, sr), w = deuxPi * m.f / sr;
        coefA[k] = r * std::cos (w);
        coefB[k] = r * std::sin (w);
        a[k] = m.a;
        poids[k] = m.poids;
        gainBruit[k] = std::sqrt (std::max (1.0f - r * r, 1e-6f));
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
        H = std::min (32 - count, extra);
    }
    for (int j = count + H; j < nbModes; ++j)
        re[j] = im[j] = 0.0f;
    nbModes = count + H;

    const float norm = somme > 0.0f ? 1.0f / somme : 0.0f;
    const float echelle = s.type == PLATE ? 1.3f : s.type == MEMBRANE ? 1.15f : 1.0f;
    for (int k = 0; k < count; ++k)
    {
        gainMaillet[k] = a[k] * norm * echelle;
        gainBruit[k] *= 2.0f * gainMaillet[k];
    }
    if (s.type == TINE && count >= 1)
    {
        if (s.epBar != 1.0f)
        {
            gainMaillet[0] *= s.epBar;
            gainBruit[0] *= s.epBar;
        }
        if (count >= 2)
        {
            gainMaillet[1] *= s.epBellLevel;
            gainBruit[1] *= s.epBellLevel;
            for (int k = 2; k < count; ++k)
            {
                gainMaillet[k] *= s.epBellBright;
                gainBruit[k] *= s.epBellBright;
            }
        }
    }
    gainsArchet();

    if (H > 0 && count >= 1)
    {
        const float r0 = std::sqrt (coefA[0] * coefA[0] + coefB[0] * coefB[0]);
        const float angle0 = std::atan2 (coefB[0], coefA[0]);
        const float T0 = -6.9078f / (std::log (std::max (r0, 1e-9f)) * sr);
        const auto& row = teinte (s.epBarColor);
        const float barGain = gainMaillet[0] * row.mix * row.gain;
        if (barre)
        {
            gainMaillet[0] *= 1.0f - row.mix;
            gainBruit[0] *= 1.0f - row.mix;
        }
        if (s.epTineLevel != 1.0f)
            for (int k = 0; k < count; ++k)
            {
                gainMaillet[k] *= s.epTineLevel;
                gainBruit[k] *= s.epTineLevel;
            }
        const float angleMax = deuxPi * fmax / sr;
        int slot = count;
        const auto ajouter = [&] (float angle, float T, float niveau)
        {
            if (slot > 31 || slot >= count + H)
                return;
            const float r = rayon (std::max (T, 0.005f), sr), w = std::min (angle, angleMax);
            coefA[slot] = r * std::cos (w);
            coefB[slot] = r * std::sin (w);
            gainMaillet[slot] = niveau;
            gainBruit[slot] = 2.0f * niveau * std::sqrt (std::max (1.0f - r * r, 1e-6f));
            poids[slot] = gainArchet[slot] = 0.0f;
            ++slot;
        };
        if (barre)
        {
            const float angleBarre = angle0 * std::exp2 (s.epBarTune / 1200.0f);
            ajouter (angleBarre, T0, barGain);
            if (s.epBarBloom > 0.0f)
                ajouter (angleBarre, std::min (1.0f, s.epBarBloom) * 0.58f + 0.02f, -barGain);
            for (int j = 0; j < row.nb; ++j)
                ajouter (row.ratios[j] * angleBarre, row.decays[j] * T0, row.niveaux[j] * barGain);
        }
        if (s.epBellDouble && count >= 2)
        {
            gainMaillet[1] *= 0.5f;
            gainBruit[1] *= 0.5f;
            const float r1 = std::sqrt (coefA[1] * coefA[1] + coefB[1] * coefB[1]);
            const float T1 = -6.9078f / (std::log (std::max (r1, 1e-9f)) * sr);
            ajouter (std::atan2 (coefB[1], coefA[1]) * 1.0023131f, T1, gainMaillet[1]);
        }
        for (; slot < count + H; ++slot)
            gainMaillet[slot] = gainBruit[slot] = poids[slot] = gainArchet[slot] = 0.0f;
    }
}

void Objet::accorderGuide (const ReglagesObjet& s, float f0, float sr, float p, float D) noexcept
{
    float N = sr / std::max (10.0f, f0);
    const bool tube = s.type == TUBE;
    if (tube)
        N *= 0.5f;
    guide.inverse = tube;
    guide.retard = std::clamp (N - 1.0f, 1.0f, 8188.0f);
    float g = std::pow (10.0f, -3.0f * N / (std::max (0.01f, D) * sr));
    guide.gain = g;
    guide.coefFiltre = s.material < 0.0f ? 0.25f : 0.25f * std::pow (0.03f, std::min (1.0f, s.material));
    const float fc = s.tone < -1.0f ? 1261.9149f : 20.0f * std::pow (1000.0f, 0.8f + 0.2f * std::min (1.0f, s.tone));
    guide.coefExcitation = 1.0f - std::exp (-deuxPi * std::min (0.45f * sr, fc) / sr);
    guide.retardPeigne = 0.0f;
    guide.coefDispersion = 0.0f;
    guide.melange2 = 0.0f;
    if (tube)
    {
        gainGuideMaillet = 10.0f;
        gainGuideBruit = 2.0f * std::sqrt (std::max (1.0f - g * g, 1e-6f));
        return;
    }
    guide.retardPeigne = std::max ((0.5f - 0.46f * p) * N, 0.0f);
    if (s.stiff > 0.0f || s.beat > 0.0f)
    {
        const float B = 4e-4f * clamp01 (s.stiff) * clamp01 (s.stiff);
        if (B >= 1e-7f)
        {
            const float w = deuxPi * f0 / sr;
            int n = (int) (5000.0f / f0);
            if (n < 3) n = 2;
            n = std::min (n, 24);
            const float nn = (float) n;
            const float wn = std::min (std::sqrt ((B * nn * nn + 1.0f) / (B + 1.0f)) * w * nn, 2.984513f);
            const float cible = (1.0f - std::sqrt ((B + 1.0f) / (B * nn * nn + 1.0f))) * sr / f0;
            const float limite = sr / f0 - 6.0f;
            float lo = -0.95f, hi = 0.0f;
            for (int it = 0; it < 28; ++it)
            {
                const float mid = 0.5f * (lo + hi);
                if (4.0f * (retardPasseTout (mid, w) - retardPasseTout (mid, wn)) > cible || 4.0f * retardPasseTout (mid, w) > limite)
                    lo = mid;
                else
                    hi = mid;
            }
            guide.coefDispersion = hi;
            if (hi != 0.0f)
                guide.retard = std::clamp (N - 1.0f - 4.0f * retardPasseTout (hi, w), 1.0f, 8188.0f);
        }
        const float J = clamp01 (s.beat);
        if (J > 0.0f)
        {
            const float dMain = std::max (D * (1.0f - 0.7f * J), 0.01f), d2 = std::max (D * (1.0f + 0.6f * J), 0.01f);
            guide.gain = g = std::pow (10.0f, -3.0f * N / (dMain * sr));
            guide.gain2 = std::pow (10.0f, -3.0f * N / (d2 * sr));
            guide.retard2 = std::clamp (guide.retard - (1.0f - std::exp2 (-6.0f * J / 1200.0f)) * N, 1.0f, 8188.0f);
            guide.melange2 = 0.7f * J;
            guide.sortie2 = 0.6f;
        }
    }
    gainGuideMaillet = 10.0f;
    archet.tune (s.material, f0, sr, N, p, D);
    gainGuideBruit = 1.4f * std::sqrt (std::max (1.0f - g * g, 1e-6f));
}

void Objet::partiels (const ReglagesObjet& s0, float f0, float sr, float frappe, float D, TableModes& t, int& tType,
                      float& tForme, Partiels& out) noexcept
{
    out.n = 0;
    ReglagesObjet s = s0;
    float p = frappe;
    const float irr = clamp01 (s.irreg);
    if (s.irreg > 0.0f)
    {
        const float v = std::min (1.0f, s.irreg);
        D *= std::exp2 (0.4f * v * aleas[64]);
        s.material = clamp01 (s.material + aleas[65] * v * 0.12f);
        p = clamp01 (frappe + aleas[66] * v * 0.06f);
    }
    const float fmax = fmaxDe (sr);
    float cible = s.type == STRING ? 3.05f : s.type == TUBE ? 3.5f : s.type == PLATE ? 1.3f : s.type == MEMBRANE ? 1.15f : 1.0f;

    if (s.type != STRING && s.type != TUBE)
    {
        if (s.type != tType || s.type == CAPTURE || std::abs (s.shape - tForme) > 0.001f)
        {
            if (s.type == CAPTURE)
                construireTableCapture (s, dureteCapture, t);
            else
                construireTable (s.type, s.shape, t, nullptr);
            tType = s.type;
            tForme = s.shape;
        }
        for (int k = 0; k < t.nb; ++k)
        {
            Mode m;
            if (! calculerMode (s, t, aleas, k, f0, p, D, fmax, m))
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
        float N = sr / std::max (10.0f, f0);
        if (s.type == TUBE)
            N *= 0.5f;
        const float g = std::pow (10.0f, -3.0f * N / (std::max (0.01f, D) * sr));
        const float c = s.material < 0.0f ? -0.5f : -0.5f * std::pow (0.03f, std::min (1.0f, s.material));
        const float fc = s.tone < -1.0f ? 1261.9149f : 20.0f * std::pow (1000.0f, 0.8f + 0.2f * std::min (1.0f, s.tone));
        const float hp = 0.5f - 0.46f * p;
        if (f0 < fmax)
            for (int i = 0; i < 32; ++i)
            {
                const float multiple = s.type == TUBE ? (float) (2 * i + 1) : (float) (i + 1);
                float F = f0 * multiple;
                if (irr > 0.0f && i > 0)
                    F *= std::exp2 ((float) std::min (2 * (i + 1), 12) * irr * irr * aleas[i] / 1200.0f);
                if (F >= fmax)
                    break;
                const float G = std::abs ((1.0f - std::cos (deuxPi * F / sr)) * c + 1.0f) * g;
                float T = (3.0f * N / sr) / std::max (-std::log10 (std::max (G, 1e-6f)), 1e-6f);
                T = T < 0.005f ? 0.005f : std::min (T, 4.0f * D);
                if (irr > 0.0f)
                    T *= std::exp2 (aleas[32 + i] * 0.8f * irr);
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
    if (somme > 0.0f)
        for (int k = 0; k < out.n; ++k)
            out.niveau[k] *= cible / somme;
    if (s.type == TINE && out.n > 0)
        out.niveau[0] *= s.epBar;
}

float Objet::traiterArchet (float maillet, float bruit, float vitesse, float force) noexcept
{
    if (typeCourant < 0)
        return 0.0f;
    if (typeCourant == STRING && frotte && ! modalForce && alloue())
    {
        const float x = (maillet * gainGuideMaillet + bruit * gainGuideBruit) * echelleArchet;
        return archet.step (x, vitesse, force, perteChangement);
    }
    if ((typeCourant == STRING || typeCourant == TUBE) && ! modalForce)
        return traiter (maillet, bruit);
    float u = 0.0f;
    for (int k = 0; k < nbModes; ++k)
        u += poids[k] * re[k];
    const float d = vitesse - u;
    const float pente = (0.25f + 0.15f * force) / std::max (0.01f, std::abs (vitesse));
    const float q = std::abs (pente * d) + 0.75f;
    const float f = std::min (1.0f, 1.0f / (q * q * q * q)) * d;
    float somme = 0.0f;
    for (int k = 0; k < nbModes; ++k)
    {
        const float nouveau = coefB[k] * re[k] + coefA[k] * im[k];
        re[k] = coefA[k] * re[k] - coefB[k] * im[k] + gainMaillet[k] * maillet + gainBruit[k] * bruit + gainArchet[k] * f;
        im[k] = nouveau;
        somme += nouveau;
    }
    return somme;
}
} // namespace Physique
