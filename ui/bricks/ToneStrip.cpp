/*
 * Supplies the caption, index and tooltip of each cell in the strip. A parameter index goes
 * through row to find its description, then through cell to become display text, and toneCells
 * lines up three such cells. The reworded descriptions sit in one constant object that all callers
 * share.
 */
#include "ui/bricks/ToneStrip.h"
#include "engines/physical/PhysiqueParams.h"
#include "ui/kit/SliderBinding.h"

namespace PhysiqueBriques::ToneStrip
{
namespace
{
constexpr int toneOrder[3] = { PhysIdx::toneWarm, PhysIdx::toneNasal, PhysIdx::toneAir };

/** The strip's rows, built on first use from the engine's rows (themselves built at run time). */
struct StripRows
{
    ParamDesc gain, width, warm, nasal, air;

    StripRows()
        : gain (PhysiqueParams::desc (PhysIdx::gain).explained ("")),
          width (PhysiqueParams::desc (PhysIdx::width)),
          warm (PhysiqueParams::desc (PhysIdx::toneWarm).explained ("Lows, a shelf around 200 Hz (-12..+12 dB)")),
          nasal (PhysiqueParams::desc (PhysIdx::toneNasal).explained ("The band around 1.2 kHz: cut it (left) or push it (right)")),
          air (PhysiqueParams::desc (PhysIdx::toneAir).explained ("Highs, a shelf above 5 kHz (-12..+12 dB)"))
    {
    }
};

const StripRows& stripRows()
{
    // The object is built once, even if several threads arrive together, and lives until the
    // program exits, so the references that row returns into it stay valid.
    static const StripRows rows;
    return rows;
}
} // namespace

const ParamDesc& row (int paramIndex) noexcept
{
    const auto& r = stripRows();
    switch (paramIndex)
    {
        case PhysIdx::gain: return r.gain;
        case PhysIdx::width: return r.width;
        case PhysIdx::toneWarm: return r.warm;
        case PhysIdx::toneNasal: return r.nasal;
        case PhysIdx::toneAir: return r.air;
        default: return PhysiqueParams::desc (paramIndex);
    }
}

Cell cell (int paramIndex, OwnWords own)
{
    const auto& r = row (paramIndex);
    // toneCells passes the same words to its three cells, and this test lets only the matching one
    // take them. The default index of -1 with a null tooltip changes none.
    const bool ownTooltip = own.paramIndex == paramIndex && own.tooltip != nullptr;
    return { rowCaption (r), paramIndex, ownTooltip ? juce::String (juce::CharPointer_UTF8 (own.tooltip)) : rowTooltip (r) };
}

std::array<Cell, 3> toneCells (OwnWords own)
{
    return { cell (toneOrder[0], own), cell (toneOrder[1], own), cell (toneOrder[2], own) };
}
} // namespace PhysiqueBriques::ToneStrip
