// The synth-preset variation generator:
//   BM_PlimTrapRoll: ten tries drawn from a reference of about 1 MB (four sampler layers of 500
//   zones each) and written with their sidecars; the time is per try (bound 30 ms).
//   BM_PlimTrapObserveStep: one step of the edit observer while a try is loaded and edited,
//   the processor's whole state taken as XML included (bound 10 ms).
#include <benchmark/benchmark.h>
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/synth/MoogEngine.h"
#include "state/generators/Generer.h"
#include "state/generators/RulesFile.h"
#include "ui/kit/Observateur.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <dlfcn.h>

namespace
{
/** A reference preset of about 1 MB: synth layer 1 with its envelope and chain, and four sampler
    layers of 500 zones. */
juce::File bigReference (const juce::File& folder)
{
    juce::XmlElement root ("OndavellPreset");
    root.setAttribute ("name", "Big");
    auto* layers = root.createNewChildElement ("MoogLayers");
    auto* layer = layers->createNewChildElement ("Layer");
    layer->setAttribute ("i", 0);
    layer->setAttribute ("waveform", 1);
    auto* env = root.createNewChildElement ("Modulation")->createNewChildElement ("Env");
    env->setAttribute ("i", 0);
    auto* chain = root.createNewChildElement ("SynthMasterFxChains")->createNewChildElement ("Chain");
    chain->setAttribute ("i", 0);
    auto* sampler = root.createNewChildElement ("SamplerLayers");
    for (int l = 0; l < 4; ++l)
    {
        auto* s = sampler->createNewChildElement ("Layer");
        s->setAttribute ("i", l);
        for (int z = 0; z < 500; ++z)
        {
            auto* zone = s->createNewChildElement ("Zone");
            zone->setAttribute ("sample", "/home/user/Samples/Big Library/Layer " + juce::String (l) + "/zone-" + juce::String (z) + ".wav");
            for (const char* name : { "lo", "hi", "root", "loVel", "hiVel", "tune", "fine", "gain", "pan", "start", "end",
                                      "loopStart", "loopEnd", "loopMode", "attack", "decay", "sustain", "release", "cutoff",
                                      "reso", "group", "offBy", "xfIn", "xfOut" })
                zone->setAttribute (name, juce::String (z * 7 % 127) + ".25");
        }
    }
    const auto file = folder.getChildFile ("Big.xml");
    root.writeTo (file);
    return file;
}

void BM_PlimTrapRoll (benchmark::State& state)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bm-plimtrap");
    folder.deleteRecursively();
    folder.createDirectory();
    const auto reference = bigReference (folder);
    const auto rules = PlimTrap::Regles::depuis (PlimTrap::rulesTemplate(), "808");
    juce::int64 seed = 1;
    for (auto _ : state)
    {
        juce::String error;
        const auto tries = PlimTrap::generer (reference, rules, {}, "808", seed++, error);
        benchmark::DoNotOptimize (tries.size());
        state.PauseTiming();
        folder.getChildFile ("Plim Trap - essais").deleteRecursively();
        state.ResumeTiming();
    }
    // Seconds per try: ten tries per iteration.
    state.counters["s_per_try"] = benchmark::Counter (10.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["reference_bytes"] = (double) reference.getSize();
    folder.deleteRecursively();
}
BENCHMARK (BM_PlimTrapRoll)->Unit (benchmark::kMillisecond)->UseRealTime();

/** A bare X server without a window manager lacks atoms that a native window sets: such errors
    are harmless here, and are ignored rather than ending the run. */
void ignoreXErrors()
{
    using Handler = int (*) (void*, void*);
    if (void* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto set = (Handler (*) (Handler)) dlsym (x11, "XSetErrorHandler"))
            set ([] (void*, void*) { return 0; });
}

void BM_PlimTrapObserveStep (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OwnedProcessor processor;
    audioProcessor (*processor).setRateAndBufferSizeDetails (48000.0, 512);
    audioProcessor (*processor).prepareToPlay (48000.0, 512);
    const DocumentSide document (*processor);
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bm-observer");
    folder.deleteRecursively();
    folder.createDirectory();
    const auto tryFile = folder.getChildFile ("Kick PT01.xml");
    document.createStateXml ("Kick PT01")->writeTo (tryFile);
    folder.getChildFile ("Kick PT01.pmeta").replaceWithText ("<PluginPresetMeta designer=\"Plim Trap\"/>");
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("no display");
        return;
    }
    ignoreXErrors();
    // The die is showing: the content of a window on the desktop.
    juce::Component die;
    die.setSize (40, 20);
    juce::DocumentWindow window ("die", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&die, true);
    window.setVisible (true);
    PlimTrap::Observateur observer ([&] { return document.createStateXml ("Kick PT01"); }, [&] { return tryFile; }, &die);
    observer.observer();   // the try is loaded: watching
    SoundEngines (*processor).synthLayers[0].params.filterCutoff = 0.9f;
    for (auto _ : state)
        observer.observer();
    folder.deleteRecursively();
}
// 200 steps take well under the 4 s after which a bubble would be offered (and steps stop).
BENCHMARK (BM_PlimTrapObserveStep)->Unit (benchmark::kMillisecond)->Iterations (200);
} // namespace
