// ondavell-render: drives the processor offline. MIDI file in, WAV out, render time printed.
//   ondavell-render --midi FILE --out FILE.wav [--rate HZ] [--block N] [--seconds S] [--sf2 FILE [--preset N | --program P [--bank B]]]
#include "core/midi/MidiAppend.h"
#include "instrument/DriverSide.h"
#include "instrument/EngineDemand.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "effects/FxSlotChain.h"
#include "tools/render/RenderImportAudio.h"
#include "tools/render/RenderFindLoop.h"
#include "tools/render/RenderHeap.h"
#include "tools/render/RenderMidiRun.h"
#include "tools/render/RenderArp.h"
#include "tools/render/RenderCapture.h"
#include "tools/render/RenderOnsets.h"
#include "tools/render/RenderHost.h"
#include "tools/render/RenderBeatSlots.h"
#include "tools/render/RenderInput.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderOutput.h"
#include "tools/render/RenderPhysiquePreset.h"
#include "tools/render/RenderPack.h"
#include "tools/render/RenderPlimTrap.h"
#include "tools/render/RenderPlimPhysique.h"
#include "tools/render/RenderReverbOptions.h"
#include "tools/render/RenderShaperOptions.h"
#include "tools/render/RenderSong.h"
#include "tools/render/RenderLayerOptions.h"
#include "tools/render/RenderFmPreset.h"
#include "tools/render/RenderSynthPreset.h"
#include "tools/render/RenderStatePreset.h"
#include "tools/render/RenderHostState.h"
#include "tools/render/RenderSwitch.h"
#include "engines/synth/FichierTable.h"
#include "engines/synth/ImportTable.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <iostream>

namespace
{
// Returns 2 for a command line that cannot be run, apart from the 1 of a run that started and
// failed. An empty problem prints the usage text alone.
int usage (const juce::String& problem)
{
    if (problem.isNotEmpty())
        std::cerr << problem << "\n";
    std::cerr << "usage: ondavell-render --midi FILE --out FILE.wav [--rate HZ] [--block N] [--seconds S]\n"
              << RenderOptions::engineUsage() << RenderSong::usage() << std::flush;
    return 2;
}

/** The option of a run that writes its own file and ends without rendering, when a render
    (--midi, --input or --out) is asked beside it: the render would be dropped without a word. */
const char* writesAndExits (const RenderOptions& opts)
{
    if (opts.outFile == juce::File() && opts.midiFile == juce::File() && opts.inputFile == juce::File())
        return nullptr;
    // Option names stand here without their dashes, as the keys of opts.engine do; the caller adds
    // "--" for its message. A new option that writes and exits must be added to this list to be
    // refused beside a render.
    for (const char* key : { "save-arp", "fx-info" })
        if (opts.engine.containsKey (key))
            return key;
    return nullptr;
}

/** --to-wavetable IN OUT: converts a recording and writes the table to OUT. */
int toWavetable (const juce::File& in, const juce::File& out)
{
    std::vector<float> mono;
    double rate = 0.0;
    juce::String error;
    if (! ImportTable::lireSource (in, mono, rate, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    const auto r = ImportTable::convertir (mono.data(), (int) mono.size(), rate);
    // ecrire is reached only when the conversion succeeded, so r.ok tells below which of the two
    // failed and whose message to print.
    if (! r.ok || ! FichierTable::ecrire (r.frames.data(), r.numFrames, out, error))
    {
        std::cerr << (r.ok ? error : r.error) << "\n";
        return 1;
    }
    std::cout << "frames: " << r.numFrames << " (" << juce::String (r.fundamentalHz, 2) << " Hz)\n";
    return 0;
}
} // namespace

// Control narrows step by step: tools that read the raw arguments, then option parsing, then runs
// that only do file work, and last the real render through the processor. The first test that
// holds takes the run and returns, so the order of these tests decides what happens when several
// options are given together.
int main (int argc, char** argv)
{
    // Placed ahead of every other statement so that it precedes the allocations main makes.
    RenderHeap::reserveOnLargePages();
    // JUCE's message manager must exist for as long as the processor does. Declared before it,
    // this object is destroyed after it.
    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i) args.add (argv[i]);

    // These four modes look at the raw arguments before RenderOptions::parse, so their own
    // arguments never reach its checks.
    if (RenderPlimTrap::wants (args))
        return RenderPlimTrap::run (args);
    if (RenderPlimPhysique::wants (args))
        return RenderPlimPhysique::run (args);
    if (RenderCapture::wants (args))
        return RenderCapture::run (args);
    if (RenderOnsets::wants (args))
        return RenderOnsets::run (args);
    RenderOptions opts;
    juce::String error;
    if (! opts.parse (args, error))
        return usage (error);
    RenderSong songRender;
    if (! songRender.parse (opts, error))
        return usage (error);
    // Must stand before the modes below: they would return first and the requested render would be
    // lost in silence.
    if (const auto* alone = writesAndExits (opts))
        return usage ("--" + juce::String (alone) + " writes its file and ends the run without rendering: "
                      "give --midi, --input and --out in a run of their own");
    if (RenderArp::savesOnly (opts))
        return RenderArp::save (opts);
    if (RenderBeatSlots::wantsInfo (opts))
        return RenderBeatSlots::printInfo (opts);
    if (RenderStatePreset::fileOnly (opts))
        return RenderStatePreset::runFileOnly (opts);
    if (RenderHostState::fileOnly (opts))
        return RenderHostState::runFileOnly (opts);
    if (RenderSynthPreset::fileOnly (opts))
        return RenderSynthPreset::runFileOnly (opts);
    if (RenderPhysiquePreset::fileOnly (opts))
        return RenderPhysiquePreset::runFileOnly (opts);
    if (RenderFmPreset::fileOnly (opts))
        return RenderFmPreset::runFileOnly (opts);
    if (RenderPack::previewsOnly (opts))
        return RenderPack::preview (opts);
    if (RenderPack::exportsOnly (opts))
        return RenderPack::exportPack (opts);
    // Needs no class of its own: applying the options is the whole job, and runFileWork supplies
    // the processor and the exit code.
    if (RenderImportAudio::fileOnly (opts))
        return opts.runFileWork ([&opts] (OndavellProcessor& processor, juce::String& why) {
            return opts.applyToProcessor (processor, why);
        });
    if (RenderLayerOptions::fileOnly (opts))
        return RenderLayerOptions::runFileOnly (opts);
    // Every mode that can do without an output has returned by now, except a song that needs none
    // and a loop search.
    if (opts.outFile == juce::File() && ! songRender.needsNoOut() && ! RenderFindLoop::requested (opts))
        return usage ("--out is required");
    // Here --out names the table file, not a WAV.
    if (opts.engine.getAllKeys().contains ("to-wavetable"))
        return toWavetable (juce::File::getCurrentWorkingDirectory().getChildFile (opts.engine["to-wavetable"]),
                            opts.outFile);
    // Returns before the instrument is created, as this path uses an effect chain alone.
    if (opts.inputFile != juce::File())
        return RenderInput::render (opts);

    juce::MidiMessageSequence seq;
    double midiLength = 0.0;
    // MIDI is optional: without a file seq stays empty and midiLength is 0, which gives a 2 s
    // render unless --seconds or a song sets the length.
    if (opts.midiFile != juce::File() && ! RenderMidiRun::readMidi (opts.midiFile, seq, midiLength, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    if (RenderSwitch::wanted (opts))
        return RenderSwitch::render (opts, seq, midiLength);

    const OwnedProcessor processorOwned;
    OndavellProcessor& processor = *processorOwned;
    juce::AudioProcessor& framework = audioProcessor (processor);
    const DriverSide driver (processor);
    driver.feedMeters = false;   // no editor here reads the meters, the scope or the tuner
    RenderPlayHead playHead (opts.hostBpm, opts.rate);
    // Without a host tempo no play head is set, so the processor runs as in a host that reports no
    // transport.
    if (opts.hostBpm > 0.0)
        framework.setPlayHead (&playHead);
    framework.setRateAndBufferSizeDetails (opts.rate, opts.block);
    // Has to come before prepareToPlay for the on-demand setting to apply to that call.
    driver.engineDemand.setEnginesPreparedOnDemand (true);   // the engines the options switch on are prepared below
    framework.prepareToPlay (opts.rate, opts.block);
    // The options act on a processor that is already prepared. The built effects are waited for
    // after the reverb options and before the loop search and the first block, so neither meets an
    // unfinished effect.
    if (! opts.applyToProcessor (processor, error) || ! RenderReverbOptions::apply (opts, processor, error)
        || ! RenderReverbOptions::waitForBuiltEffects (processor, error)
        || ! RenderFindLoop::apply (opts, processor, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    // With --out given as well, the run goes on and renders.
    if (opts.outFile == juce::File() && RenderFindLoop::requested (opts))
        return 0;   // the search's line is the whole answer
    const auto songStart = songRender.begin (processor, error);
    // begin has more outcomes than success and failure: a song may have done its work without a
    // render, which ends the run with 0.
    if (songStart != RenderSong::Start::render)
    {
        if (songStart == RenderSong::Start::failed)
            std::cerr << error << "\n";
        return songStart == RenderSong::Start::failed ? 1 : 0;
    }
    // Follows the options and the song's start, so engines chosen by either are included, and must
    // precede the first processBlock.
    driver.engineDemand.prepareEnginesInUse();

    // A song or a player decides the length (until it stops, plus 2 s) unless --seconds; 600 s at most.
    const bool openEnded = opts.seconds <= 0.0 && songRender.openEnded();
    // --seconds wins, then the 600 s limit, then the MIDI length plus 2 s for the tail. A 10 s
    // file gives 12 s, or 576000 frames at 48000 Hz.
    double seconds = opts.seconds > 0.0 ? opts.seconds : openEnded ? 600.0 : midiLength + 2.0;
    auto total = (juce::int64) std::llround (seconds * opts.rate);

    RenderOutput::Stream wav (opts.outFile, opts.rate, 2);   // written block by block: no copy of the whole output
    if (! wav.ok())
        return 1;
    juce::AudioBuffer<float> block (2, opts.block);
    juce::MidiBuffer midi;
    // Lives outside the loop so that one value passes through every addBlockOfSequence call;
    // resetting it for each block would lose the place in seq.
    int next = 0;

    const double start = juce::Time::getMillisecondCounterHiRes();
    for (juce::int64 pos = 0; pos < total; pos += opts.block)
    {
        const int n = (int) juce::jmin ((juce::int64) opts.block, total - pos);
        // The last true avoids a reallocation: a shorter final block reuses the memory already
        // there.
        block.setSize (2, n, false, false, true);
        midi.clear();
        MidiAppend::addBlockOfSequence (midi, seq, next, pos, n, opts.rate);
        // Moved before processBlock so the processor reads the position of the block it is about
        // to render, not the one before.
        playHead.moveTo (pos);
        framework.processBlock (block, midi);
        if (! wav.append (block, n))
            return 1;
        // afterBlock stands on the left of && so that it runs after every block, also when
        // --seconds fixes the length. Swapping the two would skip it in those runs.
        if (songRender.afterBlock (processor, pos, n, opts.rate) && openEnded)
        {
            // Makes total the frames really written, which the length below is computed from:
            // stopping after the block at 95744 with 256 frames gives 96000, or 2 s at 48000 Hz.
            total = pos + n;
            break;
        }
    }
    seconds = (double) total / opts.rate;
    if (! songRender.finish (processor, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    // The saves come after the last block, so the files hold the state the render left behind.
    // Each save does nothing without its option, and the first failure skips the others and the
    // closing of the WAV.
    if (! RenderShaperOptions::save (opts, SoundEngines (processor).masterFxChain, error)
        || ! RenderSynthPreset::save (opts, processor, error) || ! RenderStatePreset::save (opts, processor, error)
        || ! RenderHostState::save (opts, processor, error) || ! RenderFmPreset::save (opts, processor, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    if (opts.outFile == juce::File())
        return 0;
    // Blocks are written inside the timed loop, so the stream's own writing time is taken off:
    // 1500 ms with 200 ms of writing counts as 1300 ms.
    const double elapsedMs = juce::Time::getMillisecondCounterHiRes() - start - wav.writingMs();

    return wav.finish (seconds, elapsedMs);
}
