// The DNA tab while the A/B pair of a 120 s reference is rebuilt during a knob drag: the longest
// the message thread is held by one step of the drag or one tick of the tab, and the time from the
// last knob step to the published pair (counters "longestStepMs" and "lastStepToPairMs").
#include "engines/dna/DNAEngine.h"
#include "instrument/EcouteHote.h"
#include "ui/dna/DNAPanel.h"
#include "tests/support/BoundedWait.h"
#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

namespace
{
/** The most the pair's rebuild is waited for: far above its time on a busy machine. */
constexpr double pairWaitMs = 120000.0;

/** An instrument of one ready zone whose reference is a decaying 120 s note. */
juce::File longReference()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bm-dna-tab");
    folder.deleteRecursively();
    folder.getChildFile ("samples").createDirectory();
    const double rate = 44100.0;
    const int n = (int) (rate * 119.0);
    juce::AudioBuffer<float> b (1, n);
    for (int i = 0; i < n; ++i)
        b.setSample (0, i, 0.5f * std::exp (-(float) i / (float) (rate * 20.0)) * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 261.63 * i / rate));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (folder.getChildFile ("samples/c.wav").createOutputStream().release(), rate, 1, 16, {}, 0));
    writer->writeFromAudioSampleBuffer (b, 0, n);
    writer.reset();
    folder.getChildFile ("instrument.json").replaceWithText (
        "{\"formatVersion\": 1, \"name\": \"Long\", \"family\": \"pluckedString\", \"grid\": {\"anchors\": [60], \"velocityLayers\": "
        "[{\"name\": \"mf\", \"min\": 1, \"max\": 127}]}, \"scoreWeights\": {\"stft\": 0.2}, \"calibration\": {\"maxSeconds\": 60},"
        " \"zones\": [{\"note\": 60, \"layer\": \"mf\", \"sample\": \"samples/c.wav\", \"dna\": {\"f0Hz\": 261.63, \"levelDb\": -12,"
        " \"partials\": [{\"n\": 1, \"amp\": 1, \"t60Ms\": 20000}, {\"n\": 2, \"amp\": 0.5, \"t60Ms\": 15000}]}}]}");
    return folder;
}

void BM_DnaTabDragRebuild (benchmark::State& state)
{
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (gui);
    DNAEngine engine (false);
    engine.watcher.surveiller (longReference());
    engine.watcher.charger();
    EcouteHote hote;
    DNAPanel panel (engine, hote);
    auto* mm = juce::MessageManager::getInstance();
    for (auto _ : state)
    {
        panel.choisir (0);
        engine.ab.playing.store (true);
        double longest = 0.0;
        auto timed = [&longest] (const std::function<void()>& f)
        {
            const auto t0 = juce::Time::getMillisecondCounterHiRes();
            f();
            longest = std::max (longest, juce::Time::getMillisecondCounterHiRes() - t0);
        };
        const int before = panel.listenCard.pairsPublished;
        for (int step = 0; step < 20; ++step)
        {
            timed ([&] { panel.reglages.moveKnob ("decayScale", 1.0 + 0.02 * step); });
            for (int k = 0; k < 3; ++k)
            {
                timed ([&] { panel.tick(); });
                timed ([&] { mm->runDispatchLoopUntil (10); });
            }
        }
        const auto lastStep = juce::Time::getMillisecondCounterHiRes();
        const auto deadline = lastStep + pairWaitMs;
        while (panel.listenCard.pairsPublished == before && juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            timed ([&] { panel.tick(); });
            timed ([&] { mm->runDispatchLoopUntil (10); });
        }
        if (panel.listenCard.pairsPublished == before)
        {
            state.SkipWithError (testsupport::timedOut ("the pair rebuilt after the last knob step", (int) pairWaitMs).c_str());
            break;
        }
        state.counters["lastStepToPairMs"] = juce::Time::getMillisecondCounterHiRes() - lastStep;
        state.counters["longestStepMs"] = longest;
        engine.ab.playing.store (false);
    }
}
BENCHMARK (BM_DnaTabDragRebuild)->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace
