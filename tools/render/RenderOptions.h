#pragma once
#include <juce_core/juce_core.h>
#include <functional>

class FxSlotChain;
class OndavellProcessor;

/** Command-line options of ondavell-render. The engine options (one line each in engineUsage)
    are applied to the processor after preparation. */
struct RenderOptions
{
    juce::File midiFile, outFile;
    double rate = 48000.0;
    int block = 512;
    double seconds = 0.0;
    /** --host-bpm: the renderer's transport plays from beat 0 at this tempo (0: no play head). */
    double hostBpm = 0.0;
    /** Effect type ids for the master chain's slots, in slot order (--master-fx). */
    juce::Array<int> masterFx;
    /** --input: an audio file run through one effect chain instead of the instrument. */
    juce::File inputFile;
    /** --fx-set values, in order (see RenderInput). */
    juce::StringArray fxSets;
    bool rateGiven = false;
    /** --zav-band values, in order (repeatable). */
    juce::StringArray zavBands;

    /** Remaining engine-specific options, by name (value may be empty for flags). */
    juce::StringPairArray engine;

    bool parse (const juce::StringArray& args, juce::String& error);
    /** The file work of a run without audio: a processor prepared at the run's rate and block,
        then `work`; 0, or 1 with the error printed on standard error. */
    /** The file an option names, relative to the working folder. */
    juce::File fileOption (const char* key) const;

    int runFileWork (const std::function<bool (OndavellProcessor&, juce::String&)>& work) const;
    bool applyToProcessor (OndavellProcessor&, juce::String& error) const;
    static juce::String engineUsage();

private:
    bool parseMasterFx (const juce::String& value, juce::String& error);

public:
    /** A list of up to 8 effect type ids separated by commas (the value of `option`). */
    static bool parseFxTypes (const juce::String& value, const juce::String& option, juce::Array<int>& types,
                              juce::String& error);
    /** Puts these effect types in the chain's first slots, each on at its default settings (the
        caller syncs the built effects). */
    static void fillSlots (FxSlotChain& chain, const juce::Array<int>& types);
};
