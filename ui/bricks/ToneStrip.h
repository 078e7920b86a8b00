#pragma once
#include "core/params/ParamDesc.h"
#include <juce_core/juce_core.h>
#include <array>

namespace PhysiqueBriques
{
/** The strip every physical page ends its sound with: GAIN (and WIDTH where the page has it)
    beside the page's own mix cells, and the TONE cells WARM, NASAL and AIR on the shelves and the
    band every physical engine runs after its body. Each cell says what its row says: the
    engine's row with the strip's tooltip, the caption its label in capitals. A page whose band
    sits elsewhere gives its own words for that one cell. Thread: any. */
namespace ToneStrip
{
/** A cell as a page builds it. */
struct Cell
{
    juce::String caption;
    int paramIndex = -1;
    juce::String tooltip;
};

/** A page's own tooltip for one cell of the strip; a null tooltip: none. */
struct OwnWords
{
    int paramIndex = -1;
    const char* tooltip = nullptr;
};

/** The strip's row of `paramIndex`: gain, width and the tone cells with the strip's tooltip;
    any other index, the engine's own row. */
const ParamDesc& row (int paramIndex) noexcept;

/** The cell of `paramIndex` from the strip's row; `own` (when it names this cell) replaces the
    tooltip. */
Cell cell (int paramIndex, OwnWords own = {});

/** The TONE cells WARM, NASAL and AIR in the strip's order, `own` replacing one tooltip. */
std::array<Cell, 3> toneCells (OwnWords own = {});
} // namespace ToneStrip
} // namespace PhysiqueBriques
