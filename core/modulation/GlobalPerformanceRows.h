#pragma once
#include "core/modulation/GlobalPerformanceParams.h"
#include "core/params/ParamDesc.h"

/** The three continuous values of the global performance override as parameter rows: glide
    (0..2000 ms, 200 ms at half travel), transpose (-24..+24 st) and fine tune (-100..+100 ct),
    each with its modulation record and its macro id ("global_glide", "global_tune",
    "global_fine"). Thread: any. */
namespace GlobalPerformanceRows
{
enum Value : int { glide = 0, tune, fine, numValues };

/** The row of value `value` (clamped into range). */
const ParamDesc& desc (int value) noexcept;
/** The id a macro mapping of the value is stored under. */
const char* macroId (int value) noexcept;
/** The row bound to the record's field and modulation amounts. */
ParamRef ref (GlobalPerformanceParams&, int value);
} // namespace GlobalPerformanceRows
