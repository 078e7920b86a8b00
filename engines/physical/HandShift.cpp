/*
 * Turns the distance between successive notes into a short noise, either a recording from the bank
 * or a synthetic squeak. The caller keeps the hand's last pitch and time; follow compares them
 * with the new note and passes the difference in semitones to shift, which picks the source and
 * sets the countdown. While a synthetic squeak runs, tune must refresh its envelope and filter,
 * because addTo only reads them.
 */
#include "engines/physical/HandShift.h"
#include "engines/physical/Frettes.h"
#include <algorithm>
#include <cmath>

namespace Physique
{
void HandShift::follow (float f, double clock, float* pitch, double* time, const BanqueFrettes* fretBank, float velocity,
                        float touchShift, float shiftChance, bool shiftSource, float sampleRate) noexcept
{
    if (pitch == nullptr || time == nullptr)
        return;
    const float h = 12.0f * std::log2 (std::max (f, 1.0f));
    // Returning before the hand is stored keeps a chord's quick notes measured from its first one:
    // at 48000 Hz, notes within 1920 samples of it change nothing.
    if (clock - *time < 0.04 * (double) sampleRate)
        return;
    // A hugely negative time marks a hand not yet placed, so that note only stores its position.
    if (*time > -1e11 && touchShift > 0.0f)
        shift (h - *pitch, velocity, fretBank, touchShift, shiftChance, shiftSource, sampleRate);
    *pitch = h;
    *time = clock;
}

void HandShift::tune (int squeakType, float f, float sampleRate) noexcept
{
    if (remaining <= 0 || sound != nullptr)
        return;
    constexpr float pi = 3.14159265358979323846f;
    // Runs from 0 to 1 as the countdown falls, so the envelope is a half sine and the squeak's
    // pitch glides from `semitones` away up to f.
    const float x = 1.0f - (float) remaining / (float) length;
    envelope = std::sin (x * pi) * strength;
    if (squeakType == 0)
        filter.design (envelope * 2500.0f + 1800.0f, 3.0f, sampleRate);
    else
        squeak.accorder (squeakType, envelope, f, 12.0f * std::log2 (std::max (f, 1.0f)) - (1.0f - x) * semitones, sampleRate);
}

void HandShift::shift (float demiTons, float velocite, const BanqueFrettes* banque, float touchShift, float shiftChance,
                       bool shiftSource, float sampleRate) noexcept
{
    const float d = std::abs (demiTons);
    // The negated test also rejects a NaN distance, and the random draw happens only once distance
    // and level have passed.
    if (! (d >= 0.5f && touchShift > 0.0f && alea01 (random) < std::min (std::max (shiftChance, 0.0f), 1.0f)))
        return;
    const float duree = std::min (0.05f + 0.012f * d, 0.3f);
    const float gestureLevel = std::min (0.3f + 0.7f * d / 12.0f, 1.0f);
    const float factor = velocite < 0.0f ? 0.5f : std::min (velocite, 1.0f) * 0.5f + 0.5f;
    amplitude = factor * gestureLevel * std::min (touchShift, 1.0f) * (alea01 (random) * 0.4f + 0.6f);
    semitones = demiTons;
    // tune and addTo choose the source by this pointer, so a leftover recording would hide the new
    // squeak.
    sound = nullptr;
    bank = nullptr;
    if (banque != nullptr && shiftSource && ! banque->sons.empty())
    {
        // The recorded noise whose length is nearest the shift's, give or take one.
        const int nb = (int) banque->sons.size();
        int best = 0;
        double gap = 1e30;
        for (int i = 0; i < nb; ++i)
            if (const double e = std::abs (banque->sons[(size_t) i].duree() - (double) duree); e < gap)
            {
                gap = e;
                best = i;
            }
        const int index = std::clamp (best + (int) std::round (aleaSigne (random)), 0, nb - 1);
        const auto& son = banque->sons[(size_t) index];
        sound = son.echantillons.data();
        soundLength = (int) son.echantillons.size();
        bank = banque;
        position = 0;
        speed = std::exp2 (aleaSigne (random) * 0.04f) * son.tauxEch / sampleRate;
        // Counts output samples: 4410 samples recorded at 44100 Hz last about 4800 at 48000 Hz,
        // before the slight random detune.
        length = remaining = std::max (1, (int) ((double) soundLength / speed));
        return;
    }
    // Otherwise the shift makes the synthetic squeak.
    const float x = ((d / 12.0f) / duree - 0.3f) / 3.0f;
    // Strength follows speed in octaves per second: 1 semitone in 0.062 s is about 1.34, giving
    // 0.35, while 5 semitones already reach the ceiling of 1.
    strength = x < 0.15f ? 0.15f : std::min (x, 1.0f);
    length = remaining = std::max (32, (int) (duree * sampleRate));
    squeak.pasConnu = false;
}
} // namespace Physique
