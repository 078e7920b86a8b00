/*
 * Names object types from a fixed table; -1 gives STRING and 9 gives CAPTURE.
 */
#include "engines/physical/ReglagesObjet.h"
#include <algorithm>

namespace Physique
{
const char* nomType (int type) noexcept
{
    static const char* const noms[8] = { "STRING", "BEAM", "MARIMBA", "PLATE", "MEMBRANE", "TUBE", "TINE", "CAPTURE" };
    return noms[std::clamp (type, 0, 7)];
}
} // namespace Physique
