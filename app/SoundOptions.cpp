/*
 * Collects the sound options from the command line, validates them and applies them to a
 * processor. take() gathers the raw words, check() parses them into the options that apply()
 * reads, so the calls must come in that order. With no sound option given, check() and apply()
 * succeed without doing anything.
 */
#include "app/SoundOptions.h"
#include "instrument/EditingSide.h"
#include "instrument/FrontPanelSide.h"
#include "instrument/OwnedProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include "tools/render/RenderMidiRun.h"

namespace
{
/** The renderer's instrument options that take a value, and those that are flags. */
const juce::StringArray& valued()
{
    static const juce::StringArray names { "--sf2", "--preset", "--program", "--bank", "--sfz", "--akp", "--sample", "--root",
                                           "--wavetable", "--syx", "--syx-bank", "--voice", "--physical", "--physical-layers",
                                           "--physical-set", "--dna", "--scl", "--root-hz", "--master-fx", "--midi",
                                           "--seconds", "--import-pack" };
    return names;
}

const juce::StringArray& flags()
{
    static const juce::StringArray names { "--synth", "--two-saws", "--fm" };
    return names;
}
} // namespace

bool SoundOptions::take (const juce::StringArray& args, int& i)
{
    const auto& a = args[i];
    if (flags().contains (a))
    {
        given.add (a);
        return true;
    }
    if (! valued().contains (a))
        return false;
    // With "--sf2 a.sf2" both words are kept and i ends on the file name; with "--sf2 --fm" only
    // the first is kept and i stays, so "--fm" is read as its own option.
    given.add (a);
    // A missing value is the renderer's parser's to refuse.
    if (i + 1 < args.size() && ! args[i + 1].startsWith ("--"))
        given.add (args[++i]);
    return true;
}

juce::String SoundOptions::check (bool batch, bool withLoad)
{
    if (! any())
        return {};
    if (withLoad)
        return "--load cannot go with sound options (" + given.joinIntoString (" ") + ")";
    juce::String error;
    // Parsing comes before the MIDI rules because they test the parsed file and duration.
    if (! options.parse (given, error))
        return error;
    if (options.midiFile != juce::File() && ! batch)
        return "--midi plays in a batch run only (with --screenshot, --dump-tree or --quit)";
    // The file and the duration are accepted only as a pair: either one alone is refused, here or
    // by the next test.
    if (options.midiFile != juce::File() && options.seconds <= 0.0)
        return "--midi needs --seconds S";
    if (options.midiFile == juce::File() && options.seconds > 0.0)
        return "--seconds goes with --midi";
    return {};
}

bool SoundOptions::apply (OndavellProcessor& processor, juce::String& error) const
{
    if (! any())
        return true;
    if (! options.applyToProcessor (processor, error))
        return false;
    // The player's sound: the front panel's first pick never replaces it, and the preset a
    // restored state recorded no longer names what plays; an editor already open re-reads it.
    FrontPanelSide (processor).facadeStarted = true;
    FrontPanelSide (processor).presetFacade.clear();
    ++EditingSide (processor).stateChangeCounter;
    if (options.midiFile == juce::File())
        return true;
    juce::MidiMessageSequence sequence;
    double length = 0.0;
    // The sound is already applied at this point, so an unreadable MIDI file returns false but
    // leaves the processor changed.
    if (! RenderMidiRun::readMidi (options.midiFile, sequence, length, error))
        return false;
    // Uses the processor's current sample rate, so the processor has to be prepared before this
    // call.
    RenderMidiRun::playDiscarded (processor, sequence, options.seconds, audioProcessor (processor).getSampleRate(), 512);
    return true;
}
