/*
 * Looks up flute, brass and mute names in fixed tables of five; the static strings stay valid
 * after the call.
 */
#include "engines/physical/ReglagesVent.h"
#include <algorithm>

namespace Physique
{
namespace
{
// The range test comes before the table read, so a bad index gives an empty name instead of a
// wrong one.
const char* nom (const char* const* table, int i) noexcept { return i >= 0 && i < 5 ? table[i] : ""; }
/** A kind's name: the index is clamped to the five kinds. */
const char* nomSorte (const char* const* table, int i) noexcept { return table[std::clamp (i, 0, 4)]; }
} // namespace

const char* nomFlute (int kind) noexcept
{
    static const char* const t[5] = { "CONCERT", "SHAKUHACHI", "NEY", "PAN", "BAROQUE" };
    return nomSorte (t, kind);
}

const char* nomCuivre (int kind) noexcept
{
    static const char* const t[5] = { "TRUMPET", "FLUGEL", "TROMBONE", "HORN", "TUBA" };
    // Clamping means -1 shows TRUMPET and 7 shows TUBA.
    return nomSorte (t, kind);
}

const char* nomSourdine (int mute) noexcept
{
    static const char* const t[5] = { "OPEN", "STRAIGHT", "CUP", "HARMON", "WAH" };
    return nom (t, mute);
}
} // namespace Physique
