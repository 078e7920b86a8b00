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

extern const std::array<ParamDesc, numRows> desc;

/** The value and modulation record of `row` in `params`. */
ParamRef ref (PerVoiceFxParams& params, Row row);
} // namespace PerVoiceFxRows
