#include "engines/fm/FmOperateur.h"
#include "engines/fm/FmTables.h"
#include <algorithm>
#include <cmath>

namespace FM
{
namespace
{
float borne (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

/** A rising stage moves this much faster than a falling one at the same rate, evenly in level
    steps (evenly in decibels). */
constexpr float vitesseAttaque = 5.4f;

/** Velocity response at sensitivity 7, in level steps (positive = louder), at the velocities
    1, 10, 20 ... 120, 127; velocity 100 is neutral. */
constexpr float reponseVelocite[14] = { -81.0f, -51.2f, -40.1f, -31.2f, -25.2f, -20.1f, -15.1f,
                                        -11.1f, -7.07f, -2.0f, 0.0f, 4.0f, 6.0f, 6.93f };

void avancerEtape (int& etape) noexcept
{
    if (etape == 0 || etape == 1 || etape == 3)
        ++etape;
}
} // namespace

void vitesseEtape (const EnveloppeFm& e, const OperateurFm& op, float noteVitesse, float& cible, float& vitesse) noexcept
{
    const int k = std::clamp (e.etape, 0, 3);
    cible = niveauEnCrans (borne (op.l[k], 0.0f, 99.0f));
    // Rate scaling counts about 3.24 keys a step from C1 up.
    const float kbd = borne ((noteVitesse - 24.0f) * 0.309f, 0.0f, 31.0f);
    const float q = borne (op.rs, 0.0f, 7.0f) * kbd * 0.125f + borne (op.r[k], 0.0f, 99.0f) * 41.0f / 64.0f;
    // About 0.253 level steps a second at rate 0, ten times faster every 20 rate steps (rate 99
    // ends a full fall from 127 in a few milliseconds).
    vitesse = 0.253f * std::exp2 (std::min (q, 63.0f) * 0.2593f);
}

void avancerEnveloppe (EnveloppeFm& e, const OperateurFm& op, float noteVitesse, float dt) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    float cible = 0.0f, vitesse = 0.0f;
    vitesseEtape (e, op, noteVitesse, cible, vitesse);
    avancerEnveloppe (e, cible, vitesse, dt);
}

void avancerEnveloppe (EnveloppeFm& e, float cible, float vitesse, float dt, float saut) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    const float pas = vitesse * dt;

    if (cible > e.niveau)
    {
        float v = e.niveau;
        if (cible > saut && v < saut)
            v = saut;
        e.niveau = v + pas * vitesseAttaque;
        if (e.niveau >= cible)
        {
            e.niveau = cible;
            avancerEtape (e.etape);
        }
    }
    else
    {
        e.niveau -= pas;
        if (e.niveau <= cible)
        {
            e.niveau = cible;
            avancerEtape (e.etape);
        }
    }
}

float hauteurDeNiveau (float niveau) noexcept
{
    const float L = borne (niveau, 0.0f, 99.0f);
    const float x = L >= 50.0f ? (L - 50.0f) / 49.0f : (L - 50.0f) / 50.0f;
    const float v = 48.0f * std::pow (std::abs (x), 1.8f);
    return x < 0.0f ? -v : v;
}

void vitesseHauteur (const EnveloppeHauteur& e, const float pegR[4], const float pegL[4], float& cible, float& vitesse) noexcept
{
    const int k = std::clamp (e.etape, 0, 3);
    cible = hauteurDeNiveau (pegL[k]);
    const float R = pegR[k];
    vitesse = R < 0.0f ? 0.3f : 0.3f * std::exp2 (0.14f * std::min (R, 99.0f));
}

void avancerHauteur (EnveloppeHauteur& e, const float pegR[4], const float pegL[4], float dt) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    float cible = 0.0f, vitesse = 0.0f;
    vitesseHauteur (e, pegR, pegL, cible, vitesse);
    avancerHauteur (e, cible, vitesse, dt);
}

void avancerHauteur (EnveloppeHauteur& e, float cible, float vitesse, float dt) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    const float pas = vitesse * dt;
    if (std::abs (cible - e.valeur) <= pas)
    {
        e.valeur = cible;
        avancerEtape (e.etape);
    }
    else
        e.valeur += cible > e.valeur ? pas : -pas;
}

float echelleClavier (const OperateurFm& op, float note) noexcept
{
    const float bp = borne (op.bp, 0.0f, 99.0f) + 21.0f;
    const float d = note - bp;
    if (std::abs (d) < 0.001f)
        return 0.0f;
    const bool droite = d >= 0.0f;
    const float profondeur = droite ? op.rd : op.ld;
    const int courbe = droite ? op.rc : op.lc;
    const float k = profondeur > 0.0f ? std::min (profondeur, 99.0f) / 99.0f : 0.0f;
    const float x = std::abs (d) / 3.0f;
    float s = (courbe == 1 || courbe == 2)
                ? (std::exp2 (x / 2.6f) - 1.0f) * k * 0.23f
                : x * k * 6.53f;
    s = std::min (s, 127.0f);
    return (courbe == 2 || courbe == 3) ? -s : s;
}

float attenuationVelocite (float sens, float velocite) noexcept
{
    if (! (sens > 0.0f))
        return 0.0f;
    const float v = borne (velocite, 0.0f, 1.0f) * 127.0f;
    float r;
    if (v <= 1.0f)
        r = reponseVelocite[0];
    else if (v >= 120.0f)
        r = reponseVelocite[12] + (reponseVelocite[13] - reponseVelocite[12]) * (v - 120.0f) / 7.0f;
    else
    {
        const float x = v / 10.0f;
        const int i = std::min ((int) x, 11);
        const float lo = i == 0 ? 1.0f : (float) i * 10.0f;
        r = reponseVelocite[i] + (reponseVelocite[i + 1] - reponseVelocite[i]) * (v - lo) / ((float) (i + 1) * 10.0f - lo);
    }
    return -r * std::min (sens, 7.0f) / 7.0f;
}

float attenuation (const OperateurFm& op, const EnveloppeFm& e, const ContexteAmplitude& c) noexcept
{
    // The same sum, in the same order, as amplitudeFixe.
    const AttenuationFixe f = attenuationFixe (op, c);
    return (127.0f - e.niveau) + f.niveau + f.clavier + f.vel + f.ams * c.modAmplitude;
}

AttenuationFixe attenuationFixe (const OperateurFm& op, const ContexteAmplitude& c) noexcept
{
    AttenuationFixe f;
    f.on = op.on;
    f.niveau = 127.0f - niveauEnCrans (borne (op.level, 0.0f, 99.0f));
    f.clavier = std::max (echelleClavier (op, c.note), -f.niveau);   // up to full level, not past it
    f.vel = attenuationVelocite (op.vel, c.velocite);
    f.ams = amsCrans (op.ams);
    return f;
}

float amplitudeFixe (const AttenuationFixe& f, const EnveloppeFm& e, const ContexteAmplitude& c, bool porteuse,
                     bool exacte) noexcept
{
    if (! f.on)
        return 0.0f;
    // The same sum, in the same order, as attenuation().
    float a = (127.0f - e.niveau) + f.niveau + f.clavier + f.vel + f.ams * c.modAmplitude;
    if (! porteuse)
        a -= c.brillance;
    if (! (a < 127.0f))
        return 0.0f;
    const float amp = exacte ? std::exp2 (-std::max (a, 0.0f) / 8.0f) : amplitudeDeCrans (a);
    return porteuse ? amp * c.volume : amp;
}

float amplitude (const OperateurFm& op, const EnveloppeFm& e, const ContexteAmplitude& c, bool porteuse) noexcept
{
    return amplitudeFixe (attenuationFixe (op, c), e, c, porteuse);
}

double rapport (const OperateurFm& op) noexcept
{
    if (op.fixe)
    {
        const long c = std::lround (borne (op.coarse, 0.0f, 31.0f)) & 3;
        double f = std::pow (10.0, (double) c);
        if (op.fine >= 0.0f)
            f *= std::exp ((double) std::min (op.fine, 99.0f) * 2.2795212 / 99.0);
        return f;
    }
    float c = borne (op.coarse, 0.0f, 31.0f);
    if (c < 0.5f)
        c = 0.5f;
    const double m = op.fine < 0.5f ? 1.0 : 1.0 + (double) std::min (op.fine, 99.0f) / 100.0;
    return (double) c * m;
}

double decalageDetune (const OperateurFm& op) noexcept
{
    return op.fixe ? 0.0 : (double) borne (op.detune, -7.0f, 7.0f) * detuneHz;
}

double frequence (const OperateurFm& op, double F, double sr) noexcept
{
    const double f = op.fixe ? rapport (op) : rapport (op) * (F + decalageDetune (op));
    if (! (f > 0.0))
        return 0.0;
    return std::min (f, 0.49 * sr);
}

uint32_t increment (double f, double sr) noexcept
{
    if (! (sr > 0.0) || ! (f > 0.0))
        return 0;
    return (uint32_t) (int64_t) (f / sr * 4294967296.0);
}
} // namespace FM
