/*
 * Renders a MIDI sequence at real-time pace on a PacedRoad while this thread runs the message
 * loop, asks for a smooth preset change part way through, and reports how long a gap it left in
 * the sound. The options are checked and the target preset is read before a processor is built, so
 * bad input ends the run early. The gap and the audio are taken from the PacedRoad only after it
 * has finished and been joined.
 */
#include "tools/render/RenderSwitch.h"
#include "tools/render/PacedRoad.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/document/DocumentSide.h"
#include "core/midi/MidiAppend.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderOutput.h"
#include "instrument/document/PresetFile.h"
#include <iostream>

namespace RenderSwitch
{
juce::String usage()
{
    return "  --switch-to FILE --switch-at S   render at real-time pace on a thread and, S seconds in, switch to\n"
           "                          the preset FILE through the smooth switch; prints \"switch gap: N ms\"\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "switch-to" || name == "switch-at";
}

bool wanted (const RenderOptions& options)
{
    return options.engine.containsKey ("switch-to");
}

int render (const RenderOptions& options, const juce::MidiMessageSequence& midi, double midiSeconds)
{
    const double at = options.engine["switch-at"].getDoubleValue();
    // Without an explicit length, the render leaves 2 s after the MIDI and at least 1 s after the
    // switch: 3 s of MIDI with a switch at 6 s gives max (5, 7) = 7 s.
    const double seconds = options.seconds > 0.0 ? options.seconds : juce::jmax (midiSeconds + 2.0, at + 1.0);
    // A missing option reads as 0, which would pass for a valid time, so its presence is tested
    // separately.
    if (! options.engine.containsKey ("switch-at") || at < 0.0 || at >= seconds)
    {
        std::cerr << "--switch-at needs a time in seconds within the render\n";
        return 2;
    }
    juce::String reason;
    const auto target = PresetFile::lire (options.fileOption ("switch-to"), reason);
    if (target == nullptr)
    {
        std::cerr << "--switch-to: " << reason << "\n";
        return 1;
    }

    OwnedProcessor processor;
    audioProcessor (*processor).setRateAndBufferSizeDetails (options.rate, options.block);
    audioProcessor (*processor).prepareToPlay (options.rate, options.block);
    const DocumentSide document (*processor);
    juce::String error;
    if (! options.applyToProcessor (*processor, error))
    {
        std::cerr << error << "\n";
        return 1;
    }

    const auto total = (juce::int64) std::llround (seconds * options.rate);
    const double start = juce::Time::getMillisecondCounterHiRes();
    int next = 0;
    // The callback holds midi and next by reference, so both must outlive paced; they do, as next
    // is declared before it and midi belongs to the caller.
    PacedRoad paced (*processor, options.rate, options.block, total,
                     [&midi, &next, rate = options.rate] (juce::MidiBuffer& out, juce::int64 pos, int n, const PacedRoad::Block*) {
                         MidiAppend::addBlockOfSequence (out, midi, next, pos, n, rate);
                     });
    auto* messages = juce::MessageManager::getInstance();
    // The wait follows the wall clock from start, not the number of blocks rendered. Running the
    // dispatch loop instead of sleeping keeps messages for this thread handled meanwhile.
    while (juce::Time::getMillisecondCounterHiRes() - start < at * 1000.0)
        messages->runDispatchLoopUntil (1);
    bool completed = false;
    document.applyStateXmlSmooth (*target, [&completed] { completed = true; });
    while (! paced.finished())
        messages->runDispatchLoopUntil (1);
    paced.join();
    // The switch may complete after the last block, so it gets up to one second past the nominal
    // length. The limit keeps a switch that never completes from hanging the run: for a 7 s render
    // the wait ends about 8000 ms after start.
    while (! completed && juce::Time::getMillisecondCounterHiRes() - start < seconds * 1000.0 + 1000.0)
        messages->runDispatchLoopUntil (1);
    const double elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;

    for (const auto& line : document.loadReport)
        std::cerr << "--switch-to: " << line << "\n";
    const double gap = paced.gapMs();
    // A negative gap counts as no measurement, even when the callback has fired. The exit code
    // does not depend on this, since the audio is written in both cases.
    if (! completed || gap < 0.0)
        std::cout << "switch gap: none (the switch did not finish within the render)\n";
    else
        std::cout << "switch gap: " << juce::String (gap, 1) << " ms\n";
    return RenderOutput::write (options.outFile, paced.audio, options.rate, seconds, elapsedMs);
}
} // namespace RenderSwitch
