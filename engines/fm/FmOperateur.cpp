#include "engines/fm/FmOperateur.h"
#include "engines/fm/FmTables.h"
#include <algorithm>
#include <cmath>

namespace FM
{
namespace
{
float clampTo (float x, float lo, float hi) noexcept { return x >= lo ? (x <= hi ? x : hi) : lo; }

/** Velocity response at sensitivity 7, in level steps (positive = louder), at the velocities
    1, 10, 20 ... 120, 127; velocity 100 is neutral. */
constexpr float velocityResponseDb[14] = { -81.0f, -51.2f, -40.1f, -31.2f, -25.2f, -20.1f, -15.1f,
                                        -11.1f, -7.07f, -2.0f, 0.0f, 4.0f, 6.0f, 6.93f };

/** Speed in level steps per second of a falling stage at each rate 0..61, measured on the
    reference player's output (a single operator falling from full to 0): from a step every two
    seconds at 0 to about 260 a second at 61, nearly doubling every 6.3 rates. */
constexpr int measuredFallSpeedCount = 62;
constexpr float measuredFallSpeeds[measuredFallSpeedCount] = {
    0.459f, 0.473f, 0.5f, 0.531f, 0.574f, 0.633f, 0.667f, 0.704f, 0.779f, 0.876f,
    1.01f, 1.079f, 1.16f, 1.282f, 1.434f, 1.577f, 1.72f, 1.892f, 2.065f, 2.273f,
    2.526f, 3.029f, 3.781f, 4.127f, 4.542f, 5.05f, 5.604f, 6.298f, 6.964f, 7.791f,
    8.843f, 9.423f, 10.083f, 11.349f, 12.98f, 15.156f, 16.302f, 17.633f, 19.608f, 22.078f,
    25.264f, 27.547f, 30.285f, 33.044f, 36.355f, 40.401f, 48.434f, 60.459f, 66.014f, 72.661f,
    80.835f, 89.794f, 100.925f, 111.609f, 124.73f, 141.37f, 150.672f, 161.234f, 181.468f, 207.491f,
    242.098f, 260.746f };

/** Average speed in level steps per second of a single operator rising from the floor to full at
    each rate 0..83, measured on the reference player's output (one carrier at key 96, L1 = 99,
    the slope of its envelope in decibels): from 1.7 a second at 0 to about 10 700 at 83. */
constexpr int measuredRiseSpeedCount = 84;
constexpr float measuredRiseSpeeds[measuredRiseSpeedCount] = {
    1.71f, 1.84f, 1.98f, 2.14f, 2.5f, 3.0f, 3.33f, 3.74f, 4.28f, 4.67f,
    5.15f, 5.62f, 6.17f, 6.86f, 7.62f, 8.57f, 9.48f, 10.6f, 12.02f, 12.81f,
    13.71f, 15.43f, 17.64f, 20.59f, 23.52f, 27.43f, 29.37f, 31.61f, 34.22f, 39.93f,
    47.95f, 53.27f, 59.91f, 68.46f, 74.62f, 82.0f, 89.44f, 98.37f, 109.3f, 121.4f,
    136.5f, 150.8f, 168.5f, 190.9f, 203.4f, 217.8f, 244.7f, 279.2f, 325.0f, 371.2f,
    432.8f, 463.2f, 498.4f, 539.2f, 627.2f, 749.9f, 830.8f, 931.2f, 1060.0f, 1154.0f,
    1265.0f, 1376.0f, 1507.0f, 1666.0f, 1844.0f, 2060.0f, 2262.0f, 2498.0f, 2803.0f, 2969.0f,
    3171.0f, 3513.0f, 3965.0f, 4552.0f, 5111.0f, 5833.0f, 6101.0f, 6415.0f, 6762.0f, 7515.0f,
    8445.0f, 9105.0f, 9804.0f, 10700.0f };

} // namespace

int stageRate (const FmEnvelope& e, const OperateurFm& op, float rateKey) noexcept
{
    const int k = std::clamp (e.etape, 0, 3);
    // Rate scaling adds the keys from key 21 up times the scaling over 16.26 to the rate, in
    // whole rate steps (at scaling 7 a rate more every 2.3 keys, the rate doubling about every
    // 14.5 keys), as on the reference player.
    const float touches = clampTo (std::round (rateKey) - 21.0f, 0.0f, 93.0f);
    return (int) std::floor (clampTo (op.r[k], 0.0f, 99.0f)) + (int) std::floor (clampTo (op.rs, 0.0f, 7.0f) * touches * (1.0f / 16.26f));
}

float fallSpeed (int rate) noexcept
{
    if (rate < 0)
        rate = 0;
    if (rate < measuredFallSpeedCount)
        return measuredFallSpeeds[rate];
    // Above: the rate in whole quarter octaves, q doubling the speed every 4 with the steps
    // between in equal parts of the octave's start (4, 5, 6, 7 quarters).
    const int qi = std::min (rate * 41 / 64, 63);
    return 0.0791f * (float) (4 + (qi & 3)) * std::exp2 ((float) (qi >> 2));
}

float riseSpeed (int rate) noexcept
{
    if (rate < 0)
        rate = 0;
    if (rate < measuredRiseSpeedCount)
        return measuredRiseSpeeds[rate];
    // Above, where a whole rise takes a few milliseconds: 5.4 times the fall at the same rate.
    return 5.4f * fallSpeed (rate);
}

float riseSpeedFactor (float depuis, float toLevel) noexcept
{
    // A rise from a to b lasts ln ((P - a) / (P - b)) / k: its speed is k (b - a) / that
    // logarithm, which nears k (P - a) for a short rise; over the one from the floor to full.
    auto vitesse = [] (float a, float b) {
        a = std::min (a, 127.0f);
        const float d = b - a;
        if (! (d > 0.01f))
            return riseCeiling - a;
        return d / -std::log1p (-d / (riseCeiling - a));
    };
    static const float fullRise = vitesse (attackJump, 127.0f);
    return vitesse (std::max (depuis, 0.0f), std::min (toLevel, 127.0f)) / fullRise;
}

void stageSpeed (const FmEnvelope& e, const OperateurFm& op, float rateKey, float& cible, float& vitesse) noexcept
{
    const int k = std::clamp (e.etape, 0, 3);
    cible = niveauEnCrans (clampTo (op.l[k], 0.0f, 99.0f));
    const int rate = stageRate (e, op, rateKey);
    vitesse = cible > e.niveau ? riseSpeed (rate) * riseSpeedFactor (std::max (e.depart, attackJump), cible)
                               : fallSpeed (rate);
}

void advanceEnvelope (FmEnvelope& e, const OperateurFm& op, float rateKey, float dt) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    float cible = 0.0f, vitesse = 0.0f;
    stageSpeed (e, op, rateKey, cible, vitesse);
    advanceEnvelope (e, cible, vitesse, dt);
}

void lfoDelayRamp (float retard, float& debut, float& fadeSeconds) noexcept
{
    // Measured on the reference player (a square LFO bending a lone carrier at full depth): the
    // start of the fade and its length, read linearly between the measured delays. Any delay
    // fades the LFO in over a third of a second at least; the wait grows steeply past 40.
    static constexpr float pas[12] = { 0, 1, 5, 10, 20, 28, 40, 50, 60, 70, 80, 90 };
    static constexpr float startTimes[13] = { 0.0f, 0.0f, 0.0f, 0.005f, 0.025f, 0.053f, 0.162f, 0.337f, 0.578f, 0.938f, 1.427f, 2.052f, 2.758f };
    static constexpr float fadeTimes[13] = { 0.0f, 0.333f, 0.333f, 0.36f, 0.44f, 0.533f, 0.707f, 0.827f, 0.973f, 1.053f, 1.067f, 1.027f, 0.893f };
    const float d = clampTo (retard, 0.0f, 99.0f);
    int i = 0;
    while (i < 11 && d >= pas[i + 1])
        ++i;
    const float haut = i < 11 ? pas[i + 1] : 99.0f;
    const float f = (d - pas[i]) / (haut - pas[i]);
    debut = startTimes[i] + (startTimes[i + 1] - startTimes[i]) * f;
    fadeSeconds = fadeTimes[i] + (fadeTimes[i + 1] - fadeTimes[i]) * f;
}

float pitchOfLevel (float niveau) noexcept
{
    // In 128ths of four octaves: a semitone every 8/3 steps over the middle, steeper toward the
    // ends (0 is four octaves down, 99 just under four octaves up).
    static constexpr signed char t[100] = {
        -128, -116, -104, -95, -85, -76, -68, -61, -56, -52, -49, -46, -43, -41, -39, -37, -35, -33, -32, -31,
        -30, -29, -28, -27, -26, -25, -24, -23, -22, -21, -20, -19, -18, -17, -16, -15, -14, -13, -12, -11,
        -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
        10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
        30, 31, 32, 33, 34, 35, 38, 40, 43, 46, 49, 53, 58, 65, 73, 82, 92, 103, 115, 127 };
    const float L = clampTo (niveau, 0.0f, 99.0f);
    const int i = std::min ((int) L, 98);
    const float v = (float) t[i] + (float) (t[i + 1] - t[i]) * (L - (float) i);
    return v * (48.0f / 128.0f);
}

void pitchSpeed (const PitchEnvelope& e, const float pegR[4], const float pegL[4], float& cible, float& vitesse) noexcept
{
    const int k = std::clamp (e.etape, 0, 3);
    cible = pitchOfLevel (pegL[k]);
    const float R = pegR[k];
    // 6.142 semitones a second at rate 0, twice as fast every 17.73 rate steps (294 at 99), the
    // same both ways, as measured on the reference player (within 0.5 % from rate 0 to 99).
    vitesse = R < 0.0f ? 6.142f : 6.142f * std::exp2 (0.05639f * std::min (R, 99.0f));
}

void advancePitch (PitchEnvelope& e, const float pegR[4], const float pegL[4], float dt) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    float cible = 0.0f, vitesse = 0.0f;
    pitchSpeed (e, pegR, pegL, cible, vitesse);
    advancePitch (e, cible, vitesse, dt);
}

void advancePitch (PitchEnvelope& e, float cible, float vitesse, float dt) noexcept
{
    if (e.etape >= 4 || e.etape < 0)
        return;
    const float pas = vitesse * dt;
    if (std::abs (cible - e.valeur) <= pas)
    {
        e.valeur = cible;
        nextStage (e.etape);
    }
    else
        e.valeur += cible > e.valeur ? pas : -pas;
}

float keyboardScaling (const OperateurFm& op, float note) noexcept
{
    const float bp = clampTo (op.bp, 0.0f, 99.0f) + 21.0f;
    const float d = note - bp;
    if (std::abs (d) < 0.001f)
        return 0.0f;
    const bool droite = d >= 0.0f;
    const float profondeur = droite ? op.rd : op.ld;
    const int courbe = droite ? op.rc : op.lc;
    const float k = profondeur > 0.0f ? std::min (profondeur, 99.0f) / 99.0f : 0.0f;
    // The key counts as the top of its group of three (keys 58, 59 and 60 as 60, 61 .. 63 as 63),
    // its distance from the break point in thirds: the scaling changes every third key, on the
    // same keys whatever the break point, as on the reference player.
    const float haut = 3.0f * std::ceil (std::round (note) / 3.0f);
    const float x = std::max (droite ? (haut - bp) / 3.0f : (bp - haut) / 3.0f, 0.0f);
    float s = (courbe == 1 || courbe == 2)
                ? (std::exp2 (x / 2.6f) - 1.0f) * k * 0.23f
                : x * k * 6.53f;
    s = std::min (s, 127.0f);
    return (courbe == 2 || courbe == 3) ? -s : s;
}

float velocityAttenuation (float sens, float velocite) noexcept
{
    if (! (sens > 0.0f))
        return 0.0f;
    const float v = clampTo (velocite, 0.0f, 1.0f) * 127.0f;
    float r;
    if (v <= 1.0f)
        r = velocityResponseDb[0];
    else if (v >= 120.0f)
        r = velocityResponseDb[12] + (velocityResponseDb[13] - velocityResponseDb[12]) * (v - 120.0f) / 7.0f;
    else
    {
        const float x = v / 10.0f;
        const int i = std::min ((int) x, 11);
        const float lo = i == 0 ? 1.0f : (float) i * 10.0f;
        r = velocityResponseDb[i] + (velocityResponseDb[i + 1] - velocityResponseDb[i]) * (v - lo) / ((float) (i + 1) * 10.0f - lo);
    }
    return -r * std::min (sens, 7.0f) / 7.0f;
}

float attenuation (const OperateurFm& op, const FmEnvelope& e, const AmplitudeContext& c) noexcept
{
    // The same sum, in the same order, as fixedAmplitude.
    const FixedAttenuation f = fixedAttenuation (op, c);
    return (127.0f - (e.niveau - (f.niveau + f.clavier))) + f.vel + f.ams * c.modAmplitude;
}

FixedAttenuation fixedAttenuation (const OperateurFm& op, const AmplitudeContext& c) noexcept
{
    FixedAttenuation f;
    f.on = op.on;
    f.niveau = 127.0f - niveauEnCrans (clampTo (op.level, 0.0f, 99.0f));
    f.clavier = std::max (keyboardScaling (op, c.note), -f.niveau);   // up to full level, not past it
    f.vel = velocityAttenuation (op.vel, c.velocite);
    f.ams = amsCrans (op.ams);
    return f;
}

float outputFactor (const FixedAttenuation& f) noexcept
{
    return levelOfSteps (127.0f - std::max (f.niveau + f.clavier, 0.0f)) * (1.0f / 99.0f);
}

float fallFactor (const FixedAttenuation& f, float cible) noexcept
{
    const float sortie = outputFallSpeed (outputFactor (f));
    const float poids = 1.0f - std::min (std::max (cible, 0.0f) * (1.0f / 40.0f), 1.0f);
    if (f.vel == 0.0f || poids == 0.0f)
        return sortie;
    float touche;
    if (f.vel < 0.0f)
        touche = std::exp2 (-f.vel * (1.0f / 36.0f));
    else
    {
        const float total = std::max (f.niveau + f.clavier, 0.0f) + f.vel;
        touche = outputFallSpeed (levelOfSteps (127.0f - total) * (1.0f / 99.0f)) / std::max (sortie, 1e-6f);
    }
    return sortie * (poids == 1.0f ? touche : std::pow (touche, poids));
}

float highLevelFallFactor (const FixedAttenuation& f, float niveau) noexcept
{
    const float sortie = outputFactor (f);
    if (! (sortie > 0.0f) || sortie >= 1.0f)
        return 1.0f;
    const float poids = std::clamp ((clampTo (niveau, 0.0f, 99.0f) * sortie - 56.0f) * 0.25f, 0.0f, 1.0f);
    return poids == 0.0f ? 1.0f : std::pow (sortie, -1.25f * poids);
}

float combinedLevel (float niveau, const FixedAttenuation& f) noexcept
{
    return niveauEnCrans (clampTo (niveau, 0.0f, 99.0f) * outputFactor (f)) + std::max (f.niveau + f.clavier, 0.0f);
}

float amplitude (const OperateurFm& op, const FmEnvelope& e, const AmplitudeContext& c, bool porteuse) noexcept
{
    return fixedAmplitude (fixedAttenuation (op, c), e, c, porteuse);
}

double rapport (const OperateurFm& op) noexcept
{
    if (op.fixe)
    {
        const long c = std::lround (clampTo (op.coarse, 0.0f, 31.0f)) & 3;
        double f = std::pow (10.0, (double) c);
        if (op.fine >= 0.0f)
            f *= std::exp ((double) std::min (op.fine, 99.0f) * 2.2795212 / 99.0);
        return f;
    }
    float c = clampTo (op.coarse, 0.0f, 31.0f);
    if (c < 0.5f)
        c = 0.5f;
    const double m = op.fine < 0.5f ? 1.0 : 1.0 + (double) std::min (op.fine, 99.0f) / 100.0;
    return (double) c * m;
}

double detuneOffset (const OperateurFm& op) noexcept
{
    return op.fixe ? 0.0 : (double) clampTo (op.detune, -7.0f, 7.0f) * detuneHz;
}

double frequence (const OperateurFm& op, double F, double sr) noexcept
{
    const double f = op.fixe ? rapport (op) : rapport (op) * (F + detuneOffset (op));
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
