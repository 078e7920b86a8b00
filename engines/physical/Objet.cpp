/*
 * Tunes one object to its settings and renders its bowed samples. accorder sends the settings down
 * one of three roads: a blend of partials into the resonators, the waveguide for a STRING or TUBE,
 * or a modal tuning of the resonators. The sample methods pick the same road from typeCourant and
 * modalForce, so they give silence until accorder has set a type.
 */
#include "engines/physical/Objet.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
namespace
{
constexpr float deuxPi = 6.28318530717958647692f;

float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }

/** Phase delay in samples of one first-order all-pass with coefficient a at angle x. */
float retardPasseTout (float a, float x) noexcept
{
    // With a = 0 this is one sample at any angle; a negative a delays low angles more than high
    // ones, which is what sharpens a stiff string's upper partials.
    return 1.0f - 2.0f * std::atan2 (a * std::sin (x), 1.0f + a * std::cos (x)) / x;
}
} // namespace

//==============================================================================
Objet::Objet() noexcept
{
    // The owner seeds the irregularity's graine from its model, voice and object, so renders repeat exactly.
}

void Objet::allouer()
{
    guide.allouer();
    archet.allocate();
}

void Objet::effacerSignal() noexcept
{
    resonators.clear();
    guide.effacer();
    archet.clear();
}

void Objet::tirerAleas() noexcept
{
    irregularity.draw();
    // The retune key is not given the random values, so without this a new draw would go unheard
    // until a setting moved.
    invaliderCle();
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

    // 0 stands for "not a capture", which is free for that use because signatureCapture never
    // returns it.
    const uint64_t signature = s.type == CAPTURE ? design.signatureCapture (s) : 0;
    const bool captureP = partenaire != nullptr && partenaire->type == CAPTURE;
    const uint64_t signatureP = captureP ? design.signatureCapture (*partenaire) : 0;
    if (! retune.moved (s, frequence, d, frappe, limite, signature, partenaire, fP, dP, frappeP, signatureP, m))
        return;

    if (s.type != typeCourant)
    {
        // The state left by the old type would otherwise ring on through the new type's
        // coefficients.
        effacerSignal();
        typeCourant = s.type;
    }

    if (m > 0.0f || modalForce)
    {
        // The blend gets the settings unscattered, together with the irregularity, so it must stay
        // ahead of the scatter below.
        design.blend (s, frequence, sr, frappe, d, partenaire, fP, frappeP, dP, m, irregularity, resonators);
        return;
    }

    // The scatter works on copies: applied to the caller's settings it would pile up at each
    // retune.
    ReglagesObjet t = s;
    float p = frappe;
    irregularity.scatter (t, d, p);
    if (s.type == STRING || s.type == TUBE)
    {
        accorderGuide (t, frequence, sr, p, d);
        return;
    }
    // The capture's hit plays at the speed that puts its key partial on this note.
    float ref = 440.0f;
    if (t.capture != nullptr && t.capture->count > 0)
        ref = std::max (t.capture->ratios[t.capture->partielCle (t.capKey)] * t.capture->root, 1.0f);
    // A key partial at 220 Hz played at 440 Hz gives speed 2 at a rate of 48000 and 1 at 96000.
    hit.vitesse = frequence / ref * 48000.0f / sr;
    design.tune (t, frequence, sr, p, d, irregularity, resonators);
}

void Objet::accorderGuide (const ReglagesObjet& s, float f0, float sr, float p, float D) noexcept
{
    float N = sr / std::max (10.0f, f0);
    const bool tube = s.type == TUBE;
    // An inverting loop repeats after two trips, so a tube needs half the length: 240 samples
    // instead of 480 for 100 Hz at 48000.
    if (tube)
        N *= 0.5f;
    guide.inverse = tube;
    guide.retard = std::clamp (N - 1.0f, 1.0f, 8188.0f);
    // The gain per trip that loses 60 dB in D seconds: N = 480 at 48000 with D = 1 makes 100 trips
    // at 10^-0.03, about 0.933 each.
    float g = std::pow (10.0f, -3.0f * N / (std::max (0.01f, D) * sr));
    guide.gain = g;
    guide.coefFiltre = s.material < 0.0f ? 0.25f : 0.25f * std::pow (0.03f, std::min (1.0f, s.material));
    const float fc = s.tone < -1.0f ? 1261.9149f : 20.0f * std::pow (1000.0f, 0.8f + 0.2f * std::min (1.0f, s.tone));
    guide.coefExcitation = 1.0f - std::exp (-deuxPi * std::min (0.45f * sr, fc) / sr);
    // Cleared ahead of the tube's early return, so that nothing stays from an earlier stiff or
    // beating string.
    guide.retardPeigne = 0.0f;
    guide.coefDispersion = 0.0f;
    guide.melange2 = 0.0f;
    if (tube)
    {
        gainGuideMaillet = 10.0f;
        // Noise power builds up in the loop as 1 / (1 - g * g); this factor evens out the loudness
        // of short and long decays.
        gainGuideBruit = 2.0f * std::sqrt (std::max (1.0f - g * g, 1e-6f));
        return;
    }
    // The comb delay runs from half the loop at p = 0 down to 0.04 of it at p = 1.
    guide.retardPeigne = std::max ((0.5f - 0.46f * p) * N, 0.0f);
    if (s.stiff > 0.0f || s.beat > 0.0f)
    {
        const float B = 4e-4f * clamp01 (s.stiff) * clamp01 (s.stiff);
        if (B >= 1e-7f)
        {
            const float w = deuxPi * f0 / sr;
            // The dispersion is fitted at one partial near 5 kHz, kept within 2 to 24: the 11th
            // for 440 Hz.
            int n = (int) (5000.0f / f0);
            if (n < 3) n = 2;
            n = std::min (n, 24);
            const float nn = (float) n;
            const float wn = std::min (std::sqrt ((B * nn * nn + 1.0f) / (B + 1.0f)) * w * nn, 2.984513f);
            // How many samples sooner partial n must come round than the fundamental to sit at its
            // stiff-string frequency.
            const float cible = (1.0f - std::sqrt ((B + 1.0f) / (B * nn * nn + 1.0f))) * sr / f0;
            const float limite = sr / f0 - 6.0f;
            float lo = -0.95f, hi = 0.0f;
            // Bisection on the coefficient of four all-passes: a value that disperses too much, or
            // leaves the loop under 6 samples, moves lo, so hi ends on the side that meets both
            // tests.
            for (int it = 0; it < 28; ++it)
            {
                const float mid = 0.5f * (lo + hi);
                if (4.0f * (retardPasseTout (mid, w) - retardPasseTout (mid, wn)) > cible || 4.0f * retardPasseTout (mid, w) > limite)
                    lo = mid;
                else
                    hi = mid;
            }
            guide.coefDispersion = hi;
            // The all-passes' delay at the fundamental comes out of the line, or the note would go
            // flat.
            if (hi != 0.0f)
                guide.retard = std::clamp (N - 1.0f - 4.0f * retardPasseTout (hi, w), 1.0f, 8188.0f);
        }
        const float J = clamp01 (s.beat);
        if (J > 0.0f)
        {
            // At full beat the main line rings 0.3 D and the second 1.6 D, a fast fall followed by
            // a slow one.
            const float dMain = std::max (D * (1.0f - 0.7f * J), 0.01f), d2 = std::max (D * (1.0f + 0.6f * J), 0.01f);
            // g is updated as well because the noise gain at the end is worked out from it.
            guide.gain = g = std::pow (10.0f, -3.0f * N / (dMain * sr));
            guide.gain2 = std::pow (10.0f, -3.0f * N / (d2 * sr));
            // A shorter second line sounds up to 6 cents sharp, and the two beat: at J = 1 and N =
            // 480 it is about 1.7 samples shorter.
            guide.retard2 = std::clamp (guide.retard - (1.0f - std::exp2 (-6.0f * J / 1200.0f)) * N, 1.0f, 8188.0f);
            guide.melange2 = 0.7f * J;
            guide.sortie2 = 0.6f;
        }
    }
    gainGuideMaillet = 10.0f;
    archet.tune (s.material, f0, sr, N, p, D);
    gainGuideBruit = 1.4f * std::sqrt (std::max (1.0f - g * g, 1e-6f));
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
    // Reached by a TUBE, and by a STRING that is not bowed or has no lines; speed and force play
    // no part here.
    if ((typeCourant == STRING || typeCourant == TUBE) && ! modalForce)
        return traiter (maillet, bruit);
    return resonators.stepBowed (maillet, bruit, vitesse, force);
}
} // namespace Physique
