// Any bytes as a synth-layer engine preset: text -> guarded parse -> read into a fresh layer and
// fresh modulation records. The readers end, the clamped attributes stay in range, every real is
// finite and no LFO holds more than 32 breakpoints.
#include "fuzz/FuzzXml.h"
#include "engines/synth/MoogEngine.h"
#include "engines/synth/MoogPresetIO.h"
#include "engines/common/ChainModulationXml.h"
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto doc = fuzzXml (data, size);
    if (doc == nullptr)
        return 0;
    static MoogEngine engine;
    std::array<ModEnvData, 4> envs;
    std::array<ModLfoData, 4> lfos;
    juce::StringArray problems;
    MoogPresetIO::readParams (*doc, engine, &problems);
    ChainModulationXml::readModulation (*doc, envs.data(), lfos.data());
    engine.collectGarbage();
    const auto& p = engine.params;
    if (p.fmSource < 0 || p.fmSource > 2 || p.osc2Waveform < 0 || p.osc2Waveform > 5
        || engine.synth.maxPolyphony < 1 || engine.synth.maxPolyphony > 64
        || ! std::isfinite (p.filterCutoff.load()) || ! std::isfinite (p.noiseFilterCutoffHz.load()))
        std::abort();
    for (int i = 0; i < MoogParams::numModRecords; ++i)
        if (! std::isfinite (const_cast<MoogParams&> (p).modRecord (i).pressure.load()))
            std::abort();
    for (const auto& l : lfos)
        if (l.pointCount() > 32)
            std::abort();
    return 0;
}
