// Records whose values come from their rows: a new record holds every row's default (knob values,
// switches, choices and curves), and the sampler layer's reset brings every edited value back to it.
#include "core/modulation/ModEnvData.h"
#include "core/modulation/ModLfoData.h"
#include "engines/common/PerVoiceFxRows.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerPageRows.h"
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

namespace
{
/** The rows of a new sampler layer, a new per-voice record and a new modulation envelope and LFO,
    bound to those records. */
struct Records
{
    SamplerEngine layer;
    PerVoiceFxParams voice;
    ModEnvData env;
    ModLfoData lfo;

    std::vector<ParamRef> refs()
    {
        std::vector<ParamRef> out;
        for (int i = 0; i < SamplerEngine::numValues; ++i)
            out.push_back (layer.ref (i));
        using R = SamplerPageRows::Row;
        for (const auto row : { R::pan, R::glide, R::tune, R::fine, R::gain, R::output })
            out.push_back (SamplerPageRows::ref (layer, row));
        for (int r = 0; r < PerVoiceFxRows::numRows; ++r)
            out.push_back (PerVoiceFxRows::ref (voice, (PerVoiceFxRows::Row) r));
        for (int i = 0; i < ModEnvData::numStages; ++i)
            out.push_back (env.ref (i));
        for (int i = 0; i < ModLfoData::numValues; ++i)
            out.push_back (lfo.ref (i));
        return out;
    }

    /** The stored values without a knob, each with its row and how to read it now. */
    std::vector<std::pair<ParamDesc, std::function<double()>>> settings()
    {
        std::vector<std::pair<ParamDesc, std::function<double()>>> out;
        const auto add = [&out] (const ParamDesc& d, const auto& field) { out.push_back ({ d, [&field] { return (double) field.load(); } }); };
        add (SamplerEnv::enabledRow, layer.env.enabled);
        const auto& sw = SamplerEngine::switches;
        add (sw[SamplerEngine::velSwitch], layer.velEnabled);
        add (sw[SamplerEngine::layersSwitch], layer.layersSimultaneous);
        add (sw[SamplerEngine::monoSwitch], layer.mono);
        add (sw[SamplerEngine::legatoSwitch], layer.legato);
        using V = PerVoiceFxRows::Setting;
        add (PerVoiceFxRows::settings[V::filterOn], voice.filterEnabled);
        add (PerVoiceFxRows::settings[V::filterType], voice.filterType);
        add (PerVoiceFxRows::settings[V::driveOn], voice.driveEnabled);
        const auto& e = ModEnvData::settings;
        add (e[ModEnvData::atkCurveSetting], env.atkCurve);
        add (e[ModEnvData::decCurveSetting], env.decCurve);
        add (e[ModEnvData::relCurveSetting], env.relCurve);
        add (e[ModEnvData::trigSetting], env.trig);
        const auto& l = ModLfoData::settings;
        add (l[ModLfoData::waveSetting], lfo.wave);
        add (l[ModLfoData::syncedSetting], lfo.synced);
        add (l[ModLfoData::syncDivSetting], lfo.syncDiv);
        add (l[ModLfoData::trigModeSetting], lfo.trigMode);
        add (l[ModLfoData::gridXSetting], lfo.gridX);
        add (l[ModLfoData::directionSetting], lfo.direction);
        return out;
    }
};
} // namespace

TEST (RowStartValues, NewRecordsHoldTheirRowsDefaults)
{
    Records r;
    for (const auto& ref : r.refs())
    {
        SCOPED_TRACE (ref.desc.id);
        EXPECT_FLOAT_EQ (ref.read(), (float) ref.desc.defaultValue);
    }
    // The switches, choices and curves start from their rows too, each inside its row's range.
    for (const auto& [d, read] : r.settings())
    {
        SCOPED_TRACE (d.id);
        EXPECT_EQ (read(), d.defaultValue);
        EXPECT_TRUE (d.defaultValue >= d.minimum && d.defaultValue <= d.maximum);
    }
    EXPECT_TRUE (r.layer.env.enabled.load());
    EXPECT_FALSE (r.voice.filterEnabled.load());
    EXPECT_EQ (r.env.trig.load(), 1);
    EXPECT_EQ (r.lfo.syncDiv.load(), 4);
}

TEST (RowStartValues, TheSamplerResetBringsEveryLayerValueBackToItsRow)
{
    Records r;
    const auto refs = r.refs();
    const size_t layerRows = (size_t) SamplerEngine::numValues + 6;
    for (size_t k = 0; k < layerRows; ++k)
    {
        const auto& d = refs[k].desc;
        refs[k].write ((float) (d.maximum != d.defaultValue ? d.maximum : d.minimum));
        ASSERT_NE (refs[k].read(), (float) d.defaultValue) << d.id;
    }
    r.layer.env.enabled = false;
    r.layer.resetValuesToDefaults();
    for (size_t k = 0; k < layerRows; ++k)
    {
        SCOPED_TRACE (refs[k].desc.id);
        EXPECT_FLOAT_EQ (refs[k].read(), (float) refs[k].desc.defaultValue);
    }
    EXPECT_TRUE (r.layer.env.enabled.load());   // the envelope's switch, from its row
}
