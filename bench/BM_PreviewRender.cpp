// Offline previews and pack files over real material: the first 30 s of an openmsx piece played
// through a TimGM6mb piano preset with a master reverb.
//   BM_PreviewRender: renderPreview, and beside it the same 30 s through the loop of
//     `ondavell-render --preset-file` (a live processor, the MIDI fed from outside at 44,100 Hz);
//     counters: times real time, and the preview's time over the renderer's.
//   BM_PreviewConstruction, BM_PreviewApply: the private processor's construction and the
//     preset's application (the bank loaded), the fixed costs of every preview.
//   BM_PackExport, BM_PackImport: a pack of the preset (its bank's samples as WAV), in MB/s of pack.
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "core/midi/MidiAppend.h"
#include "effects/FxOfflineSettle.h"
#include "effects/FxSlotType.h"
#include "engines/fm/FmParams.h"
#include "library/OvakpackFormat.h"
#include "instrument/document/PresetFile.h"
#include "instrument/operations/PreviewRender.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "effects/FxSlotParams.h"

namespace
{
constexpr double rate = 44100.0;
constexpr int block = 512;
constexpr double seconds = 30.0;

const juce::File take ("/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid");
const juce::File bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");

/** A temporary folder holding the preset, removed at the end of the benchmark. */
struct Rig
{
    juce::ScopedJuceInitialiser_GUI init;
    juce::File folder = juce::File::createTempFile ("previewbench");
    juce::File preset = folder.getChildFile ("Piano.xml");
    bool ready = false;

    Rig()
    {
        folder.createDirectory();
        if (! take.existsAsFile() || ! bank.existsAsFile())
            return;
        const OwnedProcessor p (ProcessorMode::privateRender);
        const SoundEngines engines (*p);
        const MixerValues mixer (*p);
        juce::String error;
        if (! engines.samplerLayers[0].loadSF2 (bank, error))
            return;
        engines.samplerLayers[0].selectPreset (0);
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = false;
            mixer.layerActive[i] = i == 0;
        }
        engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
        auto& slot = engines.masterFxChain.slots[0];
        slot.type = (int) FxSlotType::Reverb;
        slot.enabled = true;
        ready = PresetFile::ecrire (*p, preset, "Piano").wasOk();
    }
    ~Rig() { folder.deleteRecursively(); }

    bool skip (benchmark::State& state) const
    {
        if (! ready)
            state.SkipWithError ("needs timgm6mb-soundfont and openttd-openmsx");
        return ! ready;
    }
};

/** What `ondavell-render --preset-file PRESET --midi TAKE --rate 44100 --seconds 30` does between
    its clock's start and stop, with the processor built and the preset applied first as there. */
void renderAsTheRenderer (const juce::File& preset)
{
    juce::String reason;
    const auto root = PresetFile::lire (preset, reason);
    juce::FileInputStream in (take);
    juce::MidiFile mf;
    if (root == nullptr || ! in.openedOk() || ! mf.readFrom (in))
        return;
    mf.convertTimestampTicksToSeconds();
    juce::MidiMessageSequence seq;
    for (int t = 0; t < mf.getNumTracks(); ++t)
        seq.addSequence (*mf.getTrack (t), 0.0);
    seq.sort();

    const OwnedProcessor owned;
    auto& p = audioProcessor (*owned);
    p.setRateAndBufferSizeDetails (rate, block);
    p.prepareToPlay (rate, block);
    DocumentSide (*owned).applyStateXml (*root);
    juce::String unused;
    FxOfflineSettle::waitUntilInUse (SoundEngines (*owned).masterFxChain, 10000, unused);
    const auto total = (int) std::llround (seconds * rate);
    juce::AudioBuffer<float> out (2, total), buffer (2, block);
    out.clear();
    juce::MidiBuffer midi;
    int next = 0;
    for (int pos = 0; pos < total; pos += block)
    {
        const int n = juce::jmin (block, total - pos);
        buffer.setSize (2, n, false, false, true);
        midi.clear();
        MidiAppend::addBlockOfSequence (midi, seq, next, pos, n, rate);
        p.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, pos, buffer, c, 0, n);
    }
    benchmark::DoNotOptimize (out.getReadPointer (0));
}

void BM_PreviewRender (benchmark::State& state)
{
    Rig rig;
    if (rig.skip (state))
        return;
    const auto out = rig.folder.getChildFile ("preview.wav");
    double previewMs = 0.0, rendererMs = 0.0;
    for (auto _ : state)
    {
        const double start = juce::Time::getMillisecondCounterHiRes();
        if (! PresetPreviewRenderer::renderPreview (rig.preset, take, out))
        {
            state.SkipWithError ("no preview written");
            return;
        }
        const double middle = juce::Time::getMillisecondCounterHiRes();
        state.PauseTiming();
        renderAsTheRenderer (rig.preset);
        state.ResumeTiming();
        previewMs += middle - start;
        rendererMs += juce::Time::getMillisecondCounterHiRes() - middle;
    }
    const double n = (double) state.iterations();
    state.counters["xRealTime"] = seconds * 1000.0 / (previewMs / n);
    state.counters["vsRenderer"] = previewMs / juce::jmax (0.001, rendererMs);
}

void BM_PreviewConstruction (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI init;
    for (auto _ : state)
    {
        const OwnedProcessor p (ProcessorMode::privateRender);
        benchmark::DoNotOptimize (p.get());
    }
}

void BM_PreviewApply (benchmark::State& state)
{
    Rig rig;
    if (rig.skip (state))
        return;
    juce::String reason;
    const auto root = PresetFile::lire (rig.preset, reason);
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            const OwnedProcessor p (ProcessorMode::privateRender);
            audioProcessor (*p).setRateAndBufferSizeDetails (rate, block);
            const DocumentSide document (*p);
            state.ResumeTiming();
            document.applyStateXml (*root);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void BM_PackExport (benchmark::State& state)
{
    Rig rig;
    if (rig.skip (state))
        return;
    const auto pack = rig.folder.getChildFile ("Piano.ovakpack");
    for (auto _ : state)
        if (! OvakpackFormat::exportPresetFile (rig.preset, pack))
        {
            state.SkipWithError ("no pack written");
            return;
        }
    state.SetBytesProcessed ((int64_t) state.iterations() * pack.getSize());
    state.counters["packMB"] = (double) pack.getSize() / (1024.0 * 1024.0);
}

void BM_PackImport (benchmark::State& state)
{
    Rig rig;
    if (rig.skip (state))
        return;
    const auto pack = rig.folder.getChildFile ("Piano.ovakpack");
    if (! OvakpackFormat::exportPresetFile (rig.preset, pack))
    {
        state.SkipWithError ("no pack written");
        return;
    }
    // The import stores into the user's folders: a HOME of the benchmark's own for its length.
    const juce::String home (std::getenv ("HOME"));
    const auto benchHome = rig.folder.getChildFile ("home");
    benchHome.createDirectory();
    setenv ("HOME", benchHome.getFullPathName().toRawUTF8(), 1);
    for (auto _ : state)
    {
        juce::File unpacked;
        if (OvakpackFormat::importPresetFile (pack, unpacked) == nullptr)
        {
            state.SkipWithError ("pack not read");
            break;
        }
    }
    setenv ("HOME", home.toRawUTF8(), 1);
    state.SetBytesProcessed ((int64_t) state.iterations() * pack.getSize());
}
} // namespace

BENCHMARK (BM_PreviewRender)->Unit (benchmark::kMillisecond)->Iterations (2);
BENCHMARK (BM_PreviewConstruction)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_PreviewApply)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_PackExport)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_PackImport)->Unit (benchmark::kMillisecond)->Iterations (3);
