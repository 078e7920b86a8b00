// The SAMPLER page's own costs (needs a display: run under xvfb-run).
//   BM_SamplerSelectZone: showing a zone whose sample is 60 s of stereo audio (bound 10 ms: the
//   copy for the waveform and its peaks); /reselect shows the zone already shown (costs nothing
//   but the knobs and the caption).
//   BM_RegionMapPaint: one paint of the zone map (824 x 207) with 5,000 zones (bound 10 ms).
//   BM_FollowScan: the note follower's choice of the narrowest zone among 5,000 (bound 0.5 ms).
#include <benchmark/benchmark.h>
#include "engines/sampler/ZoneSelection.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/SamplerEditor.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

/** A processor whose sampler layer 1 holds 5,000 small zones over two samples: a 60-s stereo
    recording (zone 0) and a short one; and a page on it. */
struct PageRig
{
    juce::ScopedJuceInitialiser_GUI gui;
    OwnedProcessor processor;
    std::unique_ptr<SamplerEditor> page;

    PageRig()
    {
        audioProcessor (*processor).prepareToPlay (48000.0, 512);
        auto& layer = SoundEngines (*processor).samplerLayers[0];
        const auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory);
        auto write = [&dir] (const char* name, int channels, int frames)
        {
            const auto file = dir.getChildFile (name);
            juce::AudioBuffer<float> audio (channels, frames);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < frames; ++i)
                    audio.setSample (c, i, 0.3f * std::sin ((float) i * 0.0627f * (float) (c + 1)));
            file.deleteFile();
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (file.createOutputStream().release(), 44100.0,
                                                                              (unsigned) channels, 16, {}, 0));
            w->writeFromAudioSampleBuffer (audio, 0, frames);
            return file;
        };
        const int longSample = layer.importSampleFile (write ("bm-long.wav", 2, 60 * 44100));
        const int shortSample = layer.importSampleFile (write ("bm-short.wav", 1, 4410));
        std::vector<SF2Zone> zones;
        for (int i = 0; i < 5000; ++i)
        {
            SF2Zone z;
            z.keyLo = i % 128;
            z.keyHi = juce::jmin (127, z.keyLo + 1 + i % 5);
            z.velLo = (i * 7) % 120;
            z.velHi = z.velLo + 7;
            z.sampleIndex = i == 0 ? longSample : shortSample;
            zones.push_back (z);
        }
        layer.restoreZoneSnapshot (zones);
        page = std::make_unique<SamplerEditor> (*processor);
        page->setSize (1200, 880);
        page->refreshFromEngine();
    }

    static PageRig& get()
    {
        static PageRig* rig = new PageRig();
        return *rig;
    }
};

void BM_SamplerSelectZone (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = PageRig::get();
    const bool reselect = state.range (0) == 1;
    for (auto _ : state)
    {
        if (! reselect)
        {
            state.PauseTiming();
            rig.page->selectZone (1);   // another sample, so the long one is shown afresh
            state.ResumeTiming();
        }
        rig.page->selectZone (0);
    }
}
BENCHMARK (BM_SamplerSelectZone)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_RegionMapPaint (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    auto& rig = PageRig::get();
    auto& map = rig.page->regionMap;
    juce::Image image (juce::Image::ARGB, juce::jmax (1, map.getWidth()), juce::jmax (1, map.getHeight()), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        map.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_RegionMapPaint)->Unit (benchmark::kMillisecond);

void BM_FollowScan (benchmark::State& state)
{
    if (! hasDisplay())
    {
        state.SkipWithError ("no display");
        return;
    }
    const auto& zones = SoundEngines (*PageRig::get().processor).samplerLayers[0].layerZones;
    int key = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (ZoneSelection::narrowestZoneFor (zones, key, 64, -1));
        key = (key + 1) % 128;
    }
}
BENCHMARK (BM_FollowScan)->Unit (benchmark::kMicrosecond);
} // namespace
