/*
 * Chooses and designs the peaking filters that colour the wind model by instrument kind and brass
 * mute. The last kind and mute designed are remembered, so a repeated call costs little, except
 * for the wah, which is redone each time. The rate is not remembered: after it changes, forget
 * must run before the next design.
 */
#include "engines/physical/WindEqualisers.h"
#include "engines/physical/ReglagesVent.h"
#include <cmath>

namespace Physique
{
namespace
{
struct Equaliser { float f, q, dB; };
struct Paire { Equaliser a, b; };

// The two peaking equalisers of each instrument kind: flute kinds 0..4, then brass kinds 0..4.
constexpr Paire kinds[10] = {
    { { 1000, 1.0f, 1.0f }, { 4000, 1.2f, 1.5f } },   { { 900, 1.0f, 2.0f }, { 3200, 1.2f, -3.0f } },
    { { 700, 0.9f, 1.5f }, { 2600, 1.0f, 2.5f } },    { { 600, 0.8f, 1.0f }, { 3000, 1.0f, -4.0f } },
    { { 800, 1.0f, 2.5f }, { 3500, 1.0f, -5.0f } },   { { 1100, 1.0f, 2.5f }, { 3000, 1.2f, 2.0f } },
    { { 700, 0.9f, 3.0f }, { 2500, 1.0f, -5.0f } },   { { 500, 0.9f, 3.0f }, { 1800, 1.1f, 1.0f } },
    { { 400, 0.8f, 3.5f }, { 2000, 1.0f, -6.0f } },   { { 250, 0.8f, 4.0f }, { 1200, 1.0f, -5.0f } },
};

// The brass mutes 1..3 (0 is open, 4 the wah that follows the slide).
constexpr Paire mutes[3] = {
    { { 1800, 1.5f, 8.0f }, { 300, 0.7f, -14.0f } },
    { { 900, 1.0f, 4.0f }, { 4000, 0.7f, -12.0f } },
    { { 1600, 4.0f, 16.0f }, { 400, 0.7f, -18.0f } },
};

float clamp01 (float x) noexcept { return x >= 0.0f ? (x <= 1.0f ? x : 1.0f) : 0.0f; }

void peak (Biquad& b, const Equaliser& e, float sr) noexcept
{
    // The exponent is dB / 40, giving the square root of the linear gain: 8 dB gives about 1.58.
    Physique::pic (b, e.f, 2.0f * e.q, std::pow (10.0f, e.dB / 40.0f), sr);
}

void flat (Biquad& b) noexcept
{
    // With b0 at 1 and the rest at 0, the output equals the input.
    b.b0 = 1.0f;
    b.b1 = b.b2 = b.a1 = b.a2 = 0.0f;
}
} // namespace

void WindEqualisers::design (const ReglagesVent& r, float timbre, float sr) noexcept
{
    const int kind = r.windKind >= 1 && r.windKind <= 4 ? r.windKind : 0;
    // The offset keeps flute kind 2 (code 2) distinct from brass kind 2 (code 102).
    const int code = r.cuivre ? kind + 100 : kind;
    if (code != sorteCourante)
    {
        sorteCourante = code;
        const Paire& t = kinds[(r.cuivre ? 5 : 0) + kind];
        peak (sorte1, t.a, sr);
        peak (sorte2, t.b, sr);
    }

    const int sourdine = r.cuivre && r.windMute >= 1 && r.windMute <= 4 ? r.windMute : 0;
    if (sourdine == 4)
    {
        sourdineCourante = 4;
        // The centre rises exponentially with timbre: 0 gives 500, 0.5 about 1118 and 1 gives
        // 2500.
        peak (sourdine1, { timbre < 0.0f ? 500.0f : 500.0f * std::pow (5.0f, clamp01 (timbre)), 3.0f, 14.0f }, sr);
        peak (sourdine2, { 250.0f, 0.7f, -10.0f }, sr);
    }
    else if (sourdine != sourdineCourante)
    {
        sourdineCourante = sourdine;
        if (sourdine == 0)
        {
            flat (sourdine1);
            flat (sourdine2);
        }
        else
        {
            peak (sourdine1, mutes[sourdine - 1].a, sr);
            peak (sourdine2, mutes[sourdine - 1].b, sr);
        }
    }
}
} // namespace Physique
