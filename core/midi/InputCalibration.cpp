/*
 * Turns raw controller values into played ones through process-wide curves, one for pressure and
 * one for velocity. The loaders and `store` bring settings into the atomics, clamped;
 * `playedValue` reads them for each event and skips the mapping when the curve counts as neutral.
 * The values are stored and loaded one at a time, so an event during a change can combine old and
 * new ones.
 */
#include "core/midi/InputCalibration.h"
#include "core/settings/PluginSettings.h"
#include <algorithm>
#include <cmath>
#include <mutex>

std::atomic<float> EntreePression::debut { 0.0f };
std::atomic<float> EntreePression::niveau { 25.0f };
std::atomic<float> EntreePression::courbe { 0.0f };
std::atomic<float> EntreePression::maximum { 100.0f };
std::atomic<int32_t> EntreePression::dernierBrut { -1 };
std::atomic<int32_t> EntreePression::picBrut { -1 };

std::atomic<float> EntreeVelocite::courbe { 0.0f };
std::atomic<float> EntreeVelocite::mini { 0.0f };
std::atomic<float> EntreeVelocite::maxi { 100.0f };
std::atomic<int32_t> EntreeVelocite::dernierBrut { -1 };
std::atomic<int32_t> EntreeVelocite::picBrut { -1 };
std::atomic<int32_t> EntreeVelocite::dernierSortie { -1 };

namespace calibration
{
double arrondiPair (double x) noexcept
{
    const double r = std::round (x);              // halfway cases away from zero
    // 2.5 gives 2 * round(1.25) = 2 and 3.5 gives 2 * round(1.75) = 4, where std::round alone
    // would give 3 and 4.
    if (std::abs (x - std::trunc (x)) == 0.5)
        return 2.0 * std::round (x * 0.5);        // halfway: the even neighbour
    return r;
}

float borner (float v, float lo, float hi, float fallback) noexcept
{
    // Tested first because the min/max below would turn a NaN into lo: a NaN niveau must become
    // 25, not 0.
    if (! std::isfinite (v))
        return fallback;
    return std::min (hi, std::max (lo, v));
}
} // namespace calibration

//==============================================================================
void EntreePression::charger()
{
    static std::once_flag once;
    std::call_once (once, [] { chargerDepuis (*PluginSettings::loadXml()); });
}

void EntreePression::chargerDepuis (const juce::XmlElement& r)
{
    store ((float) PluginSettings::lireNombre (r, "pressionDebut", 0.0),
           (float) PluginSettings::lireNombre (r, "pressionNiveau", 25.0),
           (float) PluginSettings::lireNombre (r, "pressionCourbe", 0.0),
           (float) PluginSettings::lireNombre (r, "pressionMax", 100.0));
}

void EntreePression::store (float d, float n, float c, float m) noexcept
{
    using calibration::borner;
    debut.store (borner (d, 0.0f, 120.0f, 0.0f));
    niveau.store (borner (n, 0.0f, 80.0f, 25.0f));
    courbe.store (borner (c, -100.0f, 100.0f, 0.0f));
    maximum.store (borner (m, 10.0f, 100.0f, 100.0f));
}

bool EntreePression::estNeutre() noexcept
{
    // niveau is left out since `mapper` ignores it when the knee is at 0.
    return std::abs (courbe.load()) < 0.5f && maximum.load() > 99.5f && debut.load() < 0.5f;
}

int EntreePression::mapper (int v, float debutV, float niveauV, float courbeV, float maximumV) noexcept
{
    v = std::clamp (v, 0, 127);
    const double x = std::min (1.0, v / 127.0);
    const double d = debutV / 127.0;
    const double a = niveauV / 100.0;
    double y = x;
    // Two straight segments meet at (d, a): with debut 63.5 and niveau 25, v = 32 gives y = 0.25 *
    // 0.504 = 0.126, played as 16 when courbe is 0 and maximum 100. The 0.01 floor avoids a
    // division by zero for a debut of 127, which a direct caller can pass.
    if (d > 0.001)
        y = x < d ? a * (x / d)
                  : a + (x - d) / std::max (1.0 - d, 0.01) * (1.0 - a);

    const double e = std::pow (2.0, courbeV / 50.0);
    const double raw = std::pow (std::max (0.0, y), e) * maximumV / 100.0 * 127.0;
    if (! std::isfinite (raw))
        return v;   // a calibration that cannot be evaluated leaves the value as it came

    int out = (int) std::clamp (calibration::arrondiPair (raw), 0.0, 127.0);
    // A low ceiling or a steep curve can round a touch down to 0; it is held at 1.
    if (v > 0 && out < 2)
        out = 1;
    return out;
}

int EntreePression::mapper (int v) noexcept
{
    return mapper (v, debut.load(), niveau.load(), courbe.load(), maximum.load());
}

int EntreePression::playedValue (int v) noexcept
{
    return estNeutre() ? std::clamp (v, 0, 127) : mapper (v);
}

//==============================================================================
void EntreeVelocite::charger()
{
    const auto v = PluginSettings::getVelociteEntree();
    store (v.courbe, v.mini, v.maxi);
}

void EntreeVelocite::store (float c, float lo, float hi) noexcept
{
    using calibration::borner;
    courbe.store (borner (c, -100.0f, 100.0f, 0.0f));
    mini.store (borner (lo, 0.0f, 60.0f, 0.0f));
    maxi.store (borner (hi, 10.0f, 100.0f, 100.0f));
}

bool EntreeVelocite::estIdentite() noexcept
{
    // Exact comparison, unlike the pressure test: a courbe of 0.1 already goes through the
    // mapping.
    return courbe.load() == 0.0f && mini.load() == 0.0f && maxi.load() == 100.0f;
}

int EntreeVelocite::mapper (int v, float courbeV, float miniV, float maxiV) noexcept
{
    const double lo = miniV / 100.0;
    // A floor above the ceiling wins: mini 60 with maxi 10 gives a flat 60 %, velocity 76 whatever
    // the input.
    const double hi = std::max (maxiV, miniV) / 100.0;
    const double x = std::clamp (v / 127.0, 0.0, 1.0);
    const double e = std::pow (2.0, courbeV / 50.0);
    const double raw = (std::pow (x, e) * (hi - lo) + lo) * 127.0;
    if (! std::isfinite (raw))
        return std::clamp (v, 1, 127);
    // The lower limit is 1 because MIDI reads a note-on of velocity 0 as a note-off.
    return (int) std::clamp (calibration::arrondiPair (raw), 1.0, 127.0);
}

int EntreeVelocite::mapper (int v) noexcept
{
    return mapper (v, courbe.load(), mini.load(), maxi.load());
}

int EntreeVelocite::playedValue (int v) noexcept
{
    return estIdentite() ? std::clamp (v, 1, 127) : mapper (v);
}
