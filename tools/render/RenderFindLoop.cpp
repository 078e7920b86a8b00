/*
 * Searches a loop in the first sample of the first sampler layer, measures its quality and applies
 * it if it is good enough. apply checks the option values and the sample before the search starts,
 * so a bad value costs no search time. The layer is changed in one place, after the quality test,
 * and the printed line reports the loop as the layer then holds it. The sample must already be
 * loaded when apply runs.
 */
#include "tools/render/RenderFindLoop.h"
#include "instrument/SoundEngines.h"
#include "engines/sampler/LoopSearch.h"
#include "engines/sampler/SamplerEngine.h"
#include "tools/render/RenderOptions.h"
#include <iostream>

namespace RenderFindLoop
{
juce::String usage()
{
    return "  --find-loop free|2|3|4|8 [--loop-end FRAME]  search a seamless loop in sample 0 of sampler layer 1\n"
           "                          (free, or that many periods), apply it and print\n"
           "                          \"loop START END period P quality Q search MS\"; a loop of quality\n"
           "                          below " + juce::String (LoopSearch::minQuality, 2) + " is not applied and the run fails with a message\n";
}

bool isOwnOption (const juce::String& name) { return name == "find-loop" || name == "loop-end"; }

bool requested (const RenderOptions& options) { return options.engine.containsKey ("find-loop"); }

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    const auto& engine = options.engine;
    if (engine.containsKey ("loop-end") && ! requested (options))
    {
        error = "--loop-end goes with --find-loop";
        return false;
    }
    if (! requested (options)) return true;

    const auto mode = engine["find-loop"].trim();
    // 0 stands for a free search. Other text may give a meaningless number here, such as 5 or 0,
    // but the list test just below refuses it before it is used.
    const int cycles = mode == "free" ? 0 : mode.getIntValue();
    if (mode != "free" && ! (juce::StringArray { "2", "3", "4", "8" }).contains (mode))
    {
        error = "--find-loop takes free, 2, 3, 4 or 8";
        return false;
    }
    auto& layer = engines.samplerLayers[0];
    // Tests for an empty layer first, since the second half reads sample 0.
    if (layer.layerSamples.empty() || layer.layerSamples[0].audio.getNumSamples() < 1)
    {
        error = "--find-loop needs a sample in sampler layer 1 (--sample or --sf2)";
        return false;
    }
    const auto& sample = layer.layerSamples[0];
    const int frames = sample.audio.getNumSamples();
    int loopEnd = sample.loopEnd;
    if (engine.containsKey ("loop-end"))
    {
        const auto text = engine["loop-end"].trim();
        // Compared as a 64-bit number before the int conversion, so 5000000000 is refused instead
        // of wrapping. The frame count itself is allowed: with 48000 frames, 48000 passes and
        // 48001 does not.
        if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.getLargeIntValue() > frames)
        {
            error = "--loop-end must be a frame 0.." + juce::String (frames);
            return false;
        }
        loopEnd = text.getIntValue();
    }

    // The search takes this flag by contract; being const and true, it gives no signal to stop
    // early.
    const std::atomic<bool> searching { true };
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    // Both the search and the quality measure read channel 0, so the other channels of a stereo
    // sample have no say in the choice. The time printed covers the search alone.
    const auto found = LoopSearch::search (sample.audio.getReadPointer (0), frames, sample.sampleRate, loopEnd, cycles, searching);
    const double ms = juce::Time::getMillisecondCounterHiRes() - t0;

    const float quality = LoopSearch::loopQuality (sample.audio.getReadPointer (0), frames, found.start, found.end);
    // A quality equal to the minimum passes. On a refusal the sample keeps the loop it had.
    if (quality < LoopSearch::minQuality)
    {
        // As in the loop finder: a loop that would click at every pass is not applied.
        error = "no seamless loop found: the best loop (" + juce::String (found.start) + " to " + juce::String (found.end)
                + ") has quality " + juce::String (quality, 3) + ", below " + juce::String (LoopSearch::minQuality, 2)
                + "; no loop applied";
        return false;
    }
    // The sample's own crossfade length is passed back, so the edit moves the loop points without
    // choosing a new fade.
    layer.setLoopEdit (0, found.start, found.end, sample.xfadeLen, true);
    const auto& applied = layer.layerSamples[0];
    std::cout << "loop " << applied.loopStart << " " << applied.loopEnd << " period " << found.period
              << " quality " << juce::String (quality, 3) << " search " << juce::String (ms, 1) << "\n";
    return true;
}
} // namespace RenderFindLoop
