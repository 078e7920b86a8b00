#pragma once
#include "core/params/ParamDesc.h"

class SamplerEngine;

/** The rows of the knobs that edit a sampler layer from its page: the layer's own settings (bound
    to the layer's atomics and modulation records) and the four zone settings, whose values belong
    to the shown zone and whose modulation records are the layer's. Thread: any (constant data;
    the references read and write atomics). */
namespace SamplerPageRows
{
enum Row
{
    pan, glide, tune, fine, cutoff, reso, filterKey, gainKey, gain, output,
    zoneVolume, zoneCoarse, zoneFine, zonePan, numRows
};

/** Row `row` (clamped to the table). The filter rows are the per-voice filter's
    (PerVoiceFxRows) on the page's steps; the key-tracking rows keep the page's macro ids. */
const ParamDesc& desc (int row) noexcept;

/** True for the four rows whose value is the shown zone's. */
constexpr bool isZoneRow (int row) noexcept { return row >= zoneVolume; }

/** The layer's value and modulation record of a layer row; for a zone row only the record (the
    page supplies how the zone is read and written). */
ParamRef ref (SamplerEngine& layer, Row row);
} // namespace SamplerPageRows
