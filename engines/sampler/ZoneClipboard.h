#pragma once
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/SF2Zone.h"
#include <map>
#include <vector>

class SamplerEngine;

/** Zones copied from a sampler layer, with the samples they play. Pasted back into the layer
    and bank they came from, the zones keep their sample indices; pasted anywhere else, each
    sample they use is added to the target layer's pool once, with its header's stereo half, and
    the zones are re-pointed at it, so a pasted zone sounds like its source. Thread: message. Allocates. */
class ZoneClipboard
{
public:
    /** Replaces the content with these zones of `source` (indices outside its list are skipped;
        empty `indices` empties the clipboard). */
    void copy (const SamplerEngine& source, const std::vector<int>& indices);
    bool isEmpty() const noexcept { return zones.empty(); }
    const std::vector<SF2Zone>& content() const noexcept { return zones; }
    /** Appends the zones to `target` (each through addZone), first adding the samples they need
        when `target` does not hold them; returns the number of zones added. */
    int paste (SamplerEngine& target) const;

private:
    /** True when `target` still holds sample `index` as it was copied. */
    bool holdsSample (const SamplerEngine& target, int index) const;

    std::vector<SF2Zone> zones;
    std::map<int, LoadedSample> samples;   ///< the copied zones' samples, by their source index
    std::map<int, uint16_t> sampleTypes;   ///< their bank header's type (a half of a stereo pair plays as one)
    const SamplerEngine* sourceLayer = nullptr;
};
