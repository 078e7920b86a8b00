/*
 * Describes the page's knobs in one table and binds a row to the layer fields behind it. The
 * per-voice filter rows are taken from PerVoiceFxRows, so their ranges are kept in one place, and
 * ref joins a descriptor to the live value and modulation record in the given engine. The table is
 * indexed by the Row enum, so the two must stay in the same order.
 */
#include "engines/sampler/SamplerPageRows.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/common/PerVoiceFxRows.h"
#include <array>

namespace SamplerPageRows
{
namespace
{
/** A per-voice filter row on the page's step, under another id where one is given. */
ParamDesc voiceRow (PerVoiceFxRows::Row row, double step, const char* id = nullptr)
{
    // Works on a copy, so the shared table keeps its own step and id.
    auto d = PerVoiceFxRows::desc[(size_t) row];
    d.step = step;
    if (id != nullptr)
        d.id = id;
    return d;
}

// id, label, unit, default, min, max, modulatable, step, skew, depth unit, depth reach
const std::array<ParamDesc, numRows>& rows()
{
    // Built on the first call and then shared. In the rows written out here the last number equals
    // the span of the range, as in zone_vol, where -48 to 12 gives 60.
    static const std::array<ParamDesc, numRows> table { {
        ParamDesc { "pan", "Pan", "", 0.0, -1.0, 1.0, true, 0.01, 1.0, nullptr, 2.0 }.listedAs ("PAN", 1.0),
        ParamDesc { "glideMs", "Glide", "ms", 0.0, 0.0, 2000.0, true, 1.0, ParamDesc::skewAt (0.0, 2000.0, 200.0), nullptr, 2000.0 }
            .listedAs ("GLIDE"),
        ParamDesc { "tuneSemis", "Tune", "st", 0.0, -24.0, 24.0, true, 1.0, 1.0, nullptr, 48.0 }.listedAs ("TUNE"),
        ParamDesc { "fineCents", "Fine", "c", 0.0, -100.0, 100.0, true, 1.0, 1.0, nullptr, 200.0 }.listedAs ("FINE"),
        voiceRow (PerVoiceFxRows::cutoff, 1.0),
        voiceRow (PerVoiceFxRows::reso, 0.01),
        voiceRow (PerVoiceFxRows::filterKey, 0.01, "sampler_filtKey"),
        voiceRow (PerVoiceFxRows::gainKey, 0.01, "sampler_gainKey"),
        ParamDesc { "gain", "Gain", "", 1.0, 0.0, 1.5, true, 0.01, 1.0, nullptr, 1.5 }.listedAs ("GAIN", 1.0),
        { "outputGain", "Sampler Gain", "", 1.0, 0.0, 1.5, true, 0.01, 1.0, nullptr, 1.5 },
        { "zone_vol", "Zones Volume (layer)", "dB", 0.0, -48.0, 12.0, true, 0.1, 1.0, nullptr, 60.0 },
        { "zone_coarse", "Zones Coarse (layer)", "st", 0.0, -24.0, 24.0, true, 1.0, 1.0, nullptr, 48.0 },
        { "zone_fine", "Zones Fine (layer)", "c", 0.0, -100.0, 100.0, true, 1.0, 1.0, nullptr, 200.0 },
        { "zone_pan", "Zones Pan (layer)", "", 0.0, -1.0, 1.0, true, 0.01, 1.0, nullptr, 2.0 },
    } };
    return table;
}
} // namespace

const ParamDesc& desc (int row) noexcept
{
    // Rows out of range fall on the ends: -1 gives pan, and numRows gives zonePan.
    return rows()[(size_t) juce::jlimit (0, numRows - 1, row)];
}

ParamRef ref (SamplerEngine& l, Row row)
{
    const auto& d = desc (row);
    // The filter rows: the per-voice filter's value and record, under the page's row.
    const auto voice = [&l, &d] (PerVoiceFxRows::Row r) {
        // The value and record stay bound to voiceFx while the descriptor is swapped, so the knob
        // takes the page's step and id.
        auto ref = PerVoiceFxRows::ref (l.voiceFx, r);
        ref.desc = d;
        return ref;
    };
    // Without a default label the compiler can warn when a new row has no case.
    switch (row)
    {
        case pan: return ParamRef::of (d, l.pan, &l.panMod);
        case glide: return ParamRef::of (d, l.glideMs, &l.glideMod);
        case tune: return ParamRef::of (d, l.tuneSemis, &l.tuneMod);
        case fine: return ParamRef::of (d, l.fineCents, &l.fineMod);
        case cutoff: return voice (PerVoiceFxRows::cutoff);
        case reso: return voice (PerVoiceFxRows::reso);
        case filterKey: return voice (PerVoiceFxRows::filterKey);
        case gainKey: return voice (PerVoiceFxRows::gainKey);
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
