/*
 * Sets the mass, exponent and stiffness that push reads while the hammer touches.
 */
#include "engines/physical/FeltHammer.h"
#include "engines/physical/PianoNotes.h"

namespace Physique
{
void FeltHammer::voice (float k, float hardness, bool mesure, float unaCorda) noexcept
{
    using namespace PianoNotes;
    masse = parNote (MARTEAU, k) * 0.001f;
    const float h = (hardness >= 0.0f ? (hardness <= 1.0f ? hardness : 1.0f) : 0.0f) - 0.5f;
    exponent = parNote (mesure ? STW_EXPOSANT : EXPOSANT, k) + 0.5f * h;
    // Dividing by 0.001 to the exponent keeps the force at 1 mm of compression independent of the
    // exponent.
    feltStiffness = parNote (mesure ? STW_FEUTRE : FEUTRE, k) * std::pow (30.0f, h) / std::pow (0.001f, exponent);
    if (unaCorda > 0.0f)
        feltStiffness *= 1.0f - 0.8f * unaCorda;
}
} // namespace Physique
