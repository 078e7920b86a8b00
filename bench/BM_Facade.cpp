// The front panel's 16 ms timer with no note held (needs no display).
//   BM_FacadeTimer/<sounds>: 2000 ticks of the panel on a presets folder of 10, 500 or 3000 sounds,
//   one of them current; reports the mean tick (bound 0.1 ms) and the worst tick (bound 2 ms) as
//   the counters mean_ms and worst_ms. The folder lives in a temporary HOME set for the run.
#include <benchmark/benchmark.h>
#include "instrument/FrontPanelSide.h"
#include "instrument/OwnedProcessor.h"
#include "ui/editor/FrameWindows.h"
#include "ui/front/FacadeTactivane.h"
#include "core/settings/Produits.h"
#include <cstdlib>

namespace
{
void facadeTimer (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const auto home = juce::File::createTempFile ("facade-bench");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        const auto folder = Produits::sousDossier ("Presets");
        folder.createDirectory();
        for (int i = 0; i < (int) state.range (0); ++i)
            folder.getChildFile ("Sound " + juce::String (i).paddedLeft ('0', 4) + ".xml")
                .replaceWithText ("<OndavellPreset layer1Pressure=\"0.5\"/>");
        OwnedProcessor processor;
        FrontPanelSide (*processor).facadeStarted = true;
        FrameWindows::installOnce();
        FacadeTactivane panel (*processor);
        panel.ouvrirPreset = [] (const juce::File&) {};
        panel.allerA (juce::jmin (3, (int) state.range (0) - 1));
        for (int i = 0; i < 64; ++i)
            panel.tick();

        double total = 0.0, worst = 0.0;
        int ticks = 0;
        for (auto _ : state)
        {
            for (int i = 0; i < 2000; ++i)
            {
                const auto t0 = juce::Time::getMillisecondCounterHiRes();
                panel.tick();
                const double ms = juce::Time::getMillisecondCounterHiRes() - t0;
                total += ms;
                worst = juce::jmax (worst, ms);
                ++ticks;
            }
        }
        state.counters["mean_ms"] = total / juce::jmax (1, ticks);
        state.counters["worst_ms"] = worst;
    }
    ::setenv ("HOME", oldHome.toRawUTF8(), 1);
    home.deleteRecursively();
}
} // namespace

BENCHMARK (facadeTimer)->Name ("BM_FacadeTimer")->Arg (10)->Arg (500)->Arg (3000)->Iterations (1)->Unit (benchmark::kMillisecond);
