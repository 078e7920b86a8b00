/*
 * Keeps a pitch offset in semitones that start sets, advance shrinks linearly to zero and factor
 * turns into a frequency multiplier.
 */
#include "engines/fm/FmGlide.h"
#include <cmath>

void FmGlide::start (double cible, bool fromLast) noexcept
{
    // Going from 220 Hz to 440 Hz gives -12, so factor begins at 0.5.
    glisse = (fromLast && derniereFrequence > 0.0f && cible > 0.0) ? (float) (12.0 * std::log2 ((double) derniereFrequence / cible))
                                                                    : 0.0f;
    vitesseGlisse = 0.0f;
}

void FmGlide::advance (int n, float glideMs, float sr) noexcept
{
    if (std::abs (glisse) > 0.0001f)
    {
        const float g = glideMs;
        if (g >= 1.0f)
        {
            // Fixed once from the full offset, so wide and narrow intervals take equally long.
            if (vitesseGlisse <= 0.0f)
                vitesseGlisse = std::abs (glisse) / (sr * g * 0.001f);
            const float pas = (float) n * vitesseGlisse;
            glisse = pas >= std::abs (glisse) ? 0.0f : glisse - (glisse > 0.0f ? pas : -pas);
        }
        else
            glisse = 0.0f;
    }
}

double FmGlide::factor() const noexcept
{
    return std::exp2 ((double) glisse / 12.0);
}
