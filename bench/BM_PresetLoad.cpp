// The message-thread time of the editor's preset load (needs a display: run under xvfb-run):
//   BM_LoadPresetFromFile: a preset file of four sampler layers on TimGM6mb (presets 0, 24, 48,
//   73) loaded with InstrumentService::loadPresetFromFile: file read and parse, macro block, the
//   whole-state apply (bank reads included) and the completion's page refresh. The fade is left
//   out: the smooth switch is replaced by one that applies at once.
#include <benchmark/benchmark.h>
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/document/PresetFile.h"
#include "ui/editor/PluginEditor.h"

static void BM_LoadPresetFromFile (benchmark::State& state)
{
    const juce::File bank ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty() || ! bank.existsAsFile())
    {
        state.SkipWithError ("needs a display and timgm6mb-soundfont");
        return;
    }
    // Kept for the whole run, as the editor benchmarks' own, so the framework never shuts down between them.
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (gui);
    OwnedProcessor processor;
    audioProcessor (*processor).setRateAndBufferSizeDetails (48000.0, 512);
    audioProcessor (*processor).prepareToPlay (48000.0, 512);
    auto& layers = SoundEngines (*processor).samplerLayers;
    const int presets[] = { 0, 24, 48, 73 };
    for (size_t i = 0; i < 4; ++i)
    {
        juce::String error;
        layers[i].loadSF2 (bank, error);
        layers[i].selectPreset (presets[i]);
    }
    juce::TemporaryFile preset (".xml");
    if (PresetFile::ecrire (*processor, preset.getFile(), "Four layers").failed())
    {
        state.SkipWithError ("cannot write the preset");
        return;
    }
    auto editor = std::make_unique<OndavellEditor> (*processor);
    const DocumentSide document (*processor);
    editor->getService().smoothApplier = [&] (const juce::XmlElement& tree, std::function<void()> done)
    {
        document.applyStateXml (tree);
        if (done)
            done();
    };
    for (auto _ : state)
        editor->getService().loadPresetFromFile (preset.getFile());
    editor = nullptr;
}
BENCHMARK (BM_LoadPresetFromFile)->Unit (benchmark::kMillisecond)->Iterations (5);
