#pragma once
#include "tools/render/RenderOptions.h"
#include <juce_audio_basics/juce_audio_basics.h>

class OndavellProcessor;

/** The renderer's sequencing options: --song, --song-set, --save-song, --export-midi, --record,
    --play-midi, --demo and --midi-log. Thread: the render's main thread only. */
class RenderSong
{
public:
    static juce::String usage();
    /** True for the option names (without "--") read here. */
    static bool handles (const juce::String& key);

    /** Reads the options from the engine options; false with an error on a bad value. */
    bool parse (const RenderOptions& opts, juce::String& error);
    /** True when the run writes a file of its own and needs no --out. */
    bool needsNoOut() const noexcept;

    enum class Start { render, done, failed };
    /** Loads and starts what the options ask for, after the processor is prepared. */
    Start begin (OndavellProcessor& processor, juce::String& error);

    /** True when the render's length follows a transport or player (no --seconds). */
    bool openEnded() const noexcept { return songFile != juce::File() || playMidi != juce::File() || demo != juce::File(); }
    /** After each block: drains the recording input, logs the block's MIDI; true once what plays
        has stopped for two seconds. */
    bool afterBlock (OndavellProcessor& processor, juce::int64 blockStartSample, int n, double rate);
    /** After the render: stores the recording and writes the MIDI log. */
    bool finish (OndavellProcessor& processor, juce::String& error);

private:
    juce::File songFile, saveSong, exportMidi, recordFile, playMidi, demo, midiLog;
    juce::StringPairArray settings;
    juce::MidiBuffer tap;
    juce::MemoryOutputStream log;
    juce::int64 stoppedAt = -1;

    bool applySettings (OndavellProcessor& processor, juce::String& error) const;
    bool somethingPlays (OndavellProcessor& processor) const;
};
