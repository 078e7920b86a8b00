#pragma once
#include "core/params/ParamDesc.h"
#include "engines/common/PerVoiceFxParams.h"
#include <array>

/** The rows of the per-voice filter and drive knobs, in the panel's order: cutoff, resonance,
    filter key tracking, gain key tracking, drive amount, each bound to a PerVoiceFxParams record's
    value and modulation record. Thread: any (constant data; the references read and write
    atomics). */
namespace PerVoiceFxRows
{
enum Row { cutoff, reso, filterKey, gainKey, drive, numRows };

/** The table. Bound at start; objects made before then (PerVoiceFxParams' constructor) read the
    same table through a function-local static. */
extern const std::array<ParamDesc, numRows>& desc;

/** The switches and the filter's type, which have no knob: filter on/off, type (0..2), drive
    on/off, each off at the start and in a file without it. */
enum Setting { filterOn, filterType, driveOn, numSettings };
inline constexpr std::array<ParamDesc, numSettings> settings {
    ParamDesc::setting ("filterEnabled", 0.0), ParamDesc::setting ("filterType", 0.0, 0.0, 2.0),
    ParamDesc::setting ("driveEnabled", 0.0),
};

/** The value and modulation record of `row` in `params`. */
ParamRef ref (PerVoiceFxParams& params, Row row);

/** The filter's stored values in the order the sampler's and the synth's layer files write them,
    as (attribute name, field, value when absent): on/off, type, then the cutoff, resonance and
    the two key trackings under their rows' ids and defaults. */
template <typename Fx, typename Visitor>
void visitFilterValues (Fx& fx, Visitor&& v)
{
    visitRow (v, settings[filterOn], fx.filterEnabled);
    visitRow (v, settings[filterType], fx.filterType);
    visitRow (v, desc[cutoff], fx.filterCutoffHz);
    visitRow (v, desc[reso], fx.filterReso);
    visitRow (v, desc[filterKey], fx.filterKeytrack);
    visitRow (v, desc[gainKey], fx.volKeytrack);
}
} // namespace PerVoiceFxRows
