/*
 * Keeps the table as one flat array, a column after another, with the value of column c for a note
 * at c * 88 + note - 21. The neutral and active tests go through lire, so a stored NaN or infinity
 * counts as zero there. Entries are atomic one by one, not as a set: a reader running during a
 * copy or a reset can meet old and new values side by side.
 */
#include "engines/physical/PianoParNote.h"
#include <cmath>

namespace Physique
{
void PianoParNote::toutAZero() noexcept
{
    for (auto& v : valeurs)
        v.store (0.0f, std::memory_order_relaxed);
}

float PianoParNote::lire (int c, int note) const noexcept
{
    if (c < 0 || c >= colonnes || note < premiereTouche || note >= premiereTouche + touches)
        return 0.0f;
    const float v = valeurs[(size_t) (c * touches + note - premiereTouche)].load (std::memory_order_relaxed);
    return std::isfinite (v) ? v : 0.0f;
}

void PianoParNote::ecrire (int c, int note, float v) noexcept
{
    if (c < 0 || c >= colonnes || note < premiereTouche || note >= premiereTouche + touches)
        return;
    valeurs[(size_t) (c * touches + note - premiereTouche)].store (v, std::memory_order_relaxed);
}

bool PianoParNote::noteNeutre (int note) const noexcept
{
    if (note < premiereTouche || note >= premiereTouche + touches)
        return true;
    for (int c = 0; c < colonnes; ++c)
        if (lire (c, note) != 0.0f)
            return false;
    return true;
}

void PianoParNote::copierNote (int from, int to) noexcept
{
    if (to < premiereTouche || to >= premiereTouche + touches)
        return;
    const bool source = from >= premiereTouche && from < premiereTouche + touches;
    // Takes the raw entry rather than going through lire, so a non-finite value is copied as it
    // is.
    for (int c = 0; c < colonnes; ++c)
        ecrire (c, to, source ? valeurs[(size_t) (c * touches + from - premiereTouche)].load (std::memory_order_relaxed) : 0.0f);
}

bool PianoParNote::colonneActive (int c) const noexcept
{
    for (int k = 0; k < touches; ++k)
        if (lire (c, premiereTouche + k) != 0.0f)
            return true;
    return false;
}
} // namespace Physique
