// The sampler-layer codec on a bank layer with 200 zones and 100 loop edits: written to text,
// parsed under the guards and read into a layer that already holds the bank (so the bank is not
// loaded again; the loop edits are baked). Then the export and import of a TimGM6mb piano layer
// as a bundle, in ms per round. Last, the save and restore of a layer holding thousands of
// imported zones whose files are missing (kept as read and written back), by zone count.
#include "core/xml/XmlLecture.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/operations/LayerBundle.h"
#include "engines/sampler/LoopBaker.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/sampler/SamplerXmlValues.h"
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
const juce::File bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");

bool loadBank (SamplerEngine& layer)
{
    juce::String error;
    return bank.existsAsFile() && layer.loadSF2 (bank, error);
}

/** A layer whose bank is loaded: one preset of 200 zones over 100 one-second 16-bit samples,
    built in memory as the SoundFont loader leaves it, loops off. */
void fillLayer (SamplerEngine& layer)
{
    constexpr int frames = 44100;
    SF2Preset preset;
    preset.name = "Bench";
    layer.layerSamples.resize (100);
    for (int i = 0; i < 100; ++i)
    {
        SF2Sample h;
        h.name = "S" + std::to_string (i);
        h.end = (uint32_t) frames;
        h.sampleType = 1;
        layer.parser.samples.push_back (h);
        auto& s = layer.layerSamples[(size_t) i];
        s.index = i;
        s.name = h.name;
        s.audio.setSize (1, frames);
        for (int f = 0; f < frames; ++f)
            s.audio.setSample (0, f, (float) std::lround (12000.0 * std::sin (0.01 * (i + 1) * f)) / 32768.0f);
        s.loopStart = 0;
        s.loopEnd = frames;
        s.smpEnd = frames;
        s.playback = LoopBaker::bake (s);
    }
    for (int z = 0; z < 200; ++z)
    {
        SF2Zone zone;
        zone.sampleIndex = z % 100;
        zone.keyLo = zone.keyHi = z % 128;
        zone.velLo = z < 128 ? 0 : 64;
        zone.presetZone = z;
        preset.zones.push_back (zone);
    }
    layer.parser.presets.push_back (preset);
    layer.layerZones = preset.zones;
    layer.preset = 0;
    layer.publish();
}

void BM_SamplerLayerXml (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    SamplerEngine source, target;
    fillLayer (source);
    fillLayer (target);
    for (int i = 0; i < 100; ++i)
        source.setLoopEdit (i, 1000 + i, 30000, 64, true);
    // One block between rounds stands for the running audio road: it takes the newest play set,
    // so the layer can free what the reads retired. With argument 1 the target's loops are put
    // back as the bank has them, so that each round bakes 100 loop edits; with 0 the loops read
    // are those in force (a state read again over the same layer) and nothing is baked.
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
        if (state.range (0) == 1)
        {
            const SamplerEngine::PublishBatch batch (target);
            for (int i = 0; i < 100; ++i)
                target.setLoopEdit (i, 0, 44100, 64, false);
        }
        block.clear();
        target.processBlock (block, {});
        target.collectGarbage();
        state.ResumeTiming();
    }
    state.counters["bytes"] = (double) bytes;
    state.counters["zones"] = (double) target.layerZones.size();
}
BENCHMARK (BM_SamplerLayerXml)->Arg (1)->Arg (0)->Unit (benchmark::kMillisecond);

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
    {
        // Gone before its HOME is removed.
        const OwnedProcessor p;
        if (! loadBank (SoundEngines (*p).samplerLayers[0]))
            state.SkipWithError ("TimGM6mb.sf2 missing");
        else
        {
            const auto target = home.getChildFile ("Piano.ovak");
            double exportMs = 0.0, importMs = 0.0;
            for (auto _ : state)
            {
                const auto t0 = juce::Time::getMillisecondCounterHiRes();
                LayerBundle::exportLayer (*p, home, "Piano", 0);
                const auto t1 = juce::Time::getMillisecondCounterHiRes();
                LayerBundle::importLayer (*p, target, 1);
                const auto t2 = juce::Time::getMillisecondCounterHiRes();
                exportMs = t1 - t0;
                importMs = t2 - t1;
            }
            state.counters["export_ms"] = exportMs;
            state.counters["import_ms"] = importMs;
        }
    }
    home.deleteRecursively();
    if (realHome.isNotEmpty())
        setenv ("HOME", realHome.toRawUTF8(), 1);
}
BENCHMARK (BM_LayerBundlePiano)->Unit (benchmark::kMillisecond)->Iterations (3);

/** A layer element of `n` imported zones naming files that are not there. */
std::unique_ptr<juce::XmlElement> missingZonesLayer (int n)
{
    auto layer = std::make_unique<juce::XmlElement> ("Layer");
    auto& zones = *layer->createNewChildElement ("ImportedZones");
    SamplerXmlValues::ChildList list;
    for (int i = 0; i < n; ++i)
    {
        auto& z = list.add ("Zone");
        z.setAttribute ("file", "/nonexistent/samples/take" + juce::String (i) + ".wav");
        z.setAttribute ("keyLo", i % 128);
        z.setAttribute ("keyHi", i % 128);
        z.setAttribute ("rootKey", 60);
        z.setAttribute ("velLo", 0);
        z.setAttribute ("velHi", 127);
    }
    list.moveInFront (zones);
    return layer;
}

void BM_UnloadedZonesSaveAndRestore (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    const int n = (int) state.range (0);
    const auto root = juce::File::createTempFile ("bm_zones");
    root.createDirectory();
    SamplerLayerXml::SampleFinder finder (root);   // an empty folder: every file stays missing
    SamplerEngine source, target;
    SamplerLayerXml::readLayerXml (missingZonesLayer (n).get(), source, nullptr, nullptr, 48000.0, 512, nullptr, &finder);
    for (auto _ : state)
    {
        juce::XmlElement layer ("Layer");
        SamplerLayerXml::writeLayerXml (&layer, source);
        target.createNewPreset ({});
        SamplerLayerXml::readLayerXml (&layer, target, nullptr, nullptr, 48000.0, 512, nullptr, &finder);
        benchmark::DoNotOptimize (target.unloadedImportedZones.size());
    }
    state.counters["zones"] = (double) target.unloadedImportedZones.size();
    state.SetComplexityN (n);
    root.deleteRecursively();
}
BENCHMARK (BM_UnloadedZonesSaveAndRestore)->Arg (5000)->Arg (50000)->Complexity (benchmark::oN)->Unit (benchmark::kMillisecond);
} // namespace
