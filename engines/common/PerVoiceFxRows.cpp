#include "engines/common/PerVoiceFxRows.h"
#include "core/params/RowDefaults.h"
#include "core/params/SmartNumberText.h"
#include <juce_core/juce_core.h>

namespace PerVoiceFxRows
{
namespace
{
/** The key trackings' text: the value in whole percent, the sign written when negative, no blank
    before "%" ("25%", "-100%"). */
juce::String wholePercent (const ParamDesc&, double v)
{
    return juce::String (juce::roundToInt (v * 100.0)) + "%";
}

// id, label, unit, default, min, max, modulatable, step, skew, depth unit, depth reach
const std::array<ParamDesc, numRows>& rows()
{
    static const std::array<ParamDesc, numRows> table { {
        ParamDesc { "filterCutoffHz", "Cutoff", "Hz", 20000.0, 20.0, 20000.0, true, 0.0, ParamDesc::skewAt (20.0, 20000.0, 1000.0), "oct", 10.0 }
            .listedAs (nullptr, 4.0).withText (smartRowTextWithUnit),
        ParamDesc { "filterReso", "Reso", "", 0.3, 0.0, 0.99, true, 0.0, 1.0, "", 0.99 }.listedAs (nullptr, 1.0).withText (smartRowText),
        ParamDesc { "filterKeytrack", "Filter Keytrack", "%", 0.0, -1.0, 1.0, true, 0.0, 1.0, "", 2.0 }.withText (wholePercent),
        ParamDesc { "volKeytrack", "Gain Keytrack", "%", 0.0, -1.0, 1.0, true, 0.0, 1.0, "", 2.0 }.withText (wholePercent),
        ParamDesc { "driveAmount", "Drive", "", 0.3, 0.0, 1.0, true, 0.0, 1.0, "", 1.0 }.withText (smartRowText),
    } };
    return table;
}
} // namespace

const std::array<ParamDesc, numRows>& desc = rows();

ParamRef ref (PerVoiceFxParams& p, Row row)
{
    const auto& d = desc[(size_t) row];
    switch (row)
    {
        case cutoff: return ParamRef::of (d, p.filterCutoffHz, &p.cutoffModAll);
        case reso: return ParamRef::of (d, p.filterReso, &p.resoModAll);
        case filterKey: return ParamRef::of (d, p.filterKeytrack, &p.filterKeytrackMod);
        case gainKey: return ParamRef::of (d, p.volKeytrack, &p.volKeytrackMod);
        case drive: return ParamRef::of (d, p.driveAmount, &p.driveModAll);
        case numRows: break;
    }
    return { d, {}, {}, nullptr };
}
} // namespace PerVoiceFxRows

PerVoiceFxParams::PerVoiceFxParams() noexcept
{
    // In row order: cutoff, resonance, filter key tracking, gain key tracking, drive.
    storeRowDefaults (PerVoiceFxRows::rows(), { &filterCutoffHz, &filterReso, &filterKeytrack, &volKeytrack, &driveAmount });
    using namespace PerVoiceFxRows;
    storeRowDefault (settings[filterOn], filterEnabled);
    storeRowDefault (settings[Setting::filterType], filterType);
    storeRowDefault (settings[driveOn], driveEnabled);
}
