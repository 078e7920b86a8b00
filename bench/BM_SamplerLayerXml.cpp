// The sampler-layer codec on a bank layer with 200 zones and 100 loops: written to text, parsed
// under the guards and read into a layer that already holds the bank (so the bank is not loaded
// again). Then the export and import of a TimGM6mb piano layer as a bundle, in ms per round.
#include "app/core/XmlLecture.h"
#include "app/processor/PluginProcessor.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace
{
const juce::File bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");

bool loadBank (SamplerEngine& layer)
{
    juce::String error;
    return bank.existsAsFile() && layer.loadSF2 (bank, error);
}

void BM_SamplerLayerXml (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    SamplerEngine source, target;
    if (! loadBank (source) || ! loadBank (target))
    {
        state.SkipWithError ("TimGM6mb.sf2 missing");
        return;
    }
    std::vector<SF2Zone> zones;
    for (int i = 0; zones.size() < 200; ++i)
    {
        auto z = source.layerZones[(size_t) i % source.layerZones.size()];
        z.keyLo = i % 128;
        z.keyHi = z.keyLo;
        zones.push_back (z);
    }
    source.restoreZoneSnapshot (zones);
    int loops = 0;
    for (size_t s = 0; s < source.layerSamples.size() && loops < 100; ++s)
        if (source.layerSamples[s].index == (int) s)
        {
            source.setLoopEdit ((int) s, 10, 200, 16, true);
            ++loops;
        }
    // One block between rounds stands for the running audio road: it takes the newest play set,
    // so the layer can free what the reads retired.
    target.prepare (48000.0, 512);
    juce::AudioBuffer<float> block (2, 512);
    size_t bytes = 0;
    for (auto _ : state)
    {
        juce::XmlElement layer ("Layer");
        SamplerLayerXml::writeLayerXml (&layer, source);
        layer.getChildByName ("Sampler")->setAttribute ("sf2", juce::String());   // the bank is loaded already
        const auto text = layer.toString();
        const auto doc = XmlLecture::parse (text);
        SamplerLayerXml::readLayerXml (doc.get(), target, nullptr, nullptr, 48000.0, 512);
        bytes = text.getNumBytesAsUTF8();
        benchmark::DoNotOptimize (doc.get());
        state.PauseTiming();
        block.clear();
        target.processBlock (block, {});
        target.collectGarbage();
        state.ResumeTiming();
    }
    state.counters["bytes"] = (double) bytes;
    state.counters["loops"] = loops;
}
BENCHMARK (BM_SamplerLayerXml)->Unit (benchmark::kMillisecond);

void BM_LayerBundlePiano (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    // The import keeps its samples under the user's documents: a private HOME keeps the real
    // one untouched.
    const auto home = juce::File::createTempFile ("bm_bundle");
    home.createDirectory();
    const juce::String realHome (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "");
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_DOCUMENTS_DIR");
    auto p = std::make_unique<OndavellProcessor>();
    if (! loadBank (p->samplerLayers[0]))
    {
        state.SkipWithError ("TimGM6mb.sf2 missing");
        home.deleteRecursively();
        return;
    }
    const auto target = home.getChildFile ("Piano.ovak");
    double exportMs = 0.0, importMs = 0.0;
    for (auto _ : state)
    {
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        p->exportLayerBundle (home, "Piano", 0);
        const auto t1 = juce::Time::getMillisecondCounterHiRes();
        p->importLayerBundle (target, 1);
        const auto t2 = juce::Time::getMillisecondCounterHiRes();
        exportMs = t1 - t0;
        importMs = t2 - t1;
    }
    state.counters["export_ms"] = exportMs;
    state.counters["import_ms"] = importMs;
    p.reset();
    home.deleteRecursively();
    if (realHome.isNotEmpty())
        setenv ("HOME", realHome.toRawUTF8(), 1);
}
BENCHMARK (BM_LayerBundlePiano)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace
