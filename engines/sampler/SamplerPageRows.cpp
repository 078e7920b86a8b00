#include "engines/sampler/SamplerPageRows.h"
#include "engines/sampler/SamplerEngine.h"

namespace SamplerPageRows
{
// id, label, unit, default, min, max, modulatable, step, skew, depth unit, depth reach
const std::array<ParamDesc, numRows> desc { {
    { "pan", "Pan", "", 0.0, -1.0, 1.0, true, 0.01, 1.0, nullptr, 2.0 },
    { "glideMs", "Glide", "ms", 0.0, 0.0, 2000.0, true, 1.0, ParamDesc::skewAt (0.0, 2000.0, 200.0), nullptr, 2000.0 },
    { "tuneSemis", "Tune", "st", 0.0, -24.0, 24.0, true, 1.0, 1.0, nullptr, 48.0 },
    { "fineCents", "Fine", "c", 0.0, -100.0, 100.0, true, 1.0, 1.0, nullptr, 200.0 },
    { "filterCutoffHz", "Cutoff", "Hz", 20000.0, 20.0, 20000.0, true, 1.0, ParamDesc::skewAt (20.0, 20000.0, 1000.0), "oct", 10.0 },
    { "filterReso", "Reso", "", 0.3, 0.0, 0.99, true, 0.01, 1.0, nullptr, 0.99 },
    { "sampler_filtKey", "Filter Keytrack", "%", 0.0, -1.0, 1.0, true, 0.01, 1.0, "", 2.0 },
    { "sampler_gainKey", "Gain Keytrack", "%", 0.0, -1.0, 1.0, true, 0.01, 1.0, "", 2.0 },
    { "gain", "Gain", "", 1.0, 0.0, 1.5, true, 0.01, 1.0, nullptr, 1.5 },
    { "outputGain", "Sampler Gain", "", 1.0, 0.0, 1.5, true, 0.01, 1.0, nullptr, 1.5 },
    { "zone_vol", "Zones Volume (layer)", "dB", 0.0, -48.0, 12.0, true, 0.1, 1.0, nullptr, 60.0 },
    { "zone_coarse", "Zones Coarse (layer)", "st", 0.0, -24.0, 24.0, true, 1.0, 1.0, nullptr, 48.0 },
    { "zone_fine", "Zones Fine (layer)", "c", 0.0, -100.0, 100.0, true, 1.0, 1.0, nullptr, 200.0 },
    { "zone_pan", "Zones Pan (layer)", "", 0.0, -1.0, 1.0, true, 0.01, 1.0, nullptr, 2.0 },
} };

ParamRef ref (SamplerEngine& l, Row row)
{
    auto& fx = l.voiceFx;
    const auto& d = desc[(size_t) row];
    switch (row)
    {
        case pan: return ParamRef::of (d, l.pan, &l.panMod);
        case glide: return ParamRef::of (d, l.glideMs, &l.glideMod);
        case tune: return ParamRef::of (d, l.tuneSemis, &l.tuneMod);
        case fine: return ParamRef::of (d, l.fineCents, &l.fineMod);
        case cutoff: return ParamRef::of (d, fx.filterCutoffHz, &fx.cutoffModAll);
        case reso: return ParamRef::of (d, fx.filterReso, &fx.resoModAll);
        case filterKey: return ParamRef::of (d, fx.filterKeytrack, &fx.filterKeytrackMod);
        case gainKey: return ParamRef::of (d, fx.volKeytrack, &fx.volKeytrackMod);
        case gain: return ParamRef::of (d, l.gain, &l.gainMod);
        case output: return ParamRef::of (d, l.outputGain, &l.outputGainMod);
        case zoneVolume: return { d, {}, {}, &l.zoneVolumeMod };
        case zoneCoarse: return { d, {}, {}, &l.zoneCoarseMod };
        case zoneFine: return { d, {}, {}, &l.zoneFineMod };
        case zonePan: return { d, {}, {}, &l.zonePanMod };
        case numRows: break;
    }
    return { d, {}, {}, nullptr };
}
} // namespace SamplerPageRows
