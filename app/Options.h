#pragma once
#include "app/SoundOptions.h"
#include <juce_graphics/juce_graphics.h>
#include <optional>

/** What the command line asks of a run:
      Tactivane [--page PAGE] [--style N] [--size WxH] [--load FILE | SOUND OPTIONS] [--do ACTION[:ARG...]]...
                [--seed N] [--dump-tree OUT.json] [--screenshot OUT.png | --quit]
                | --headless [SOUND OPTIONS] | --help-dump | --help-text KEY
    Thread: message. */
struct Options
{
    juce::String page, load, dumpTree, screenshot;
    int style = -1;
    juce::Rectangle<int> size;
    juce::StringArray actions;
    /** The sound to open on (the renderer's instrument options). */
    SoundOptions sound;
    bool quit = false;
    /** --headless: the audio shell alone (devices, MIDI inputs, the sound), no window, until a
        quit signal; it prints the device it opened and, at the end, the JACK device's figures. */
    bool headless = false;
    /** --help-dump, --help-text KEY: the help table printed, no window. */
    bool helpDump = false, helpText = false;
    juce::String helpKey;
    /** --seed N: the fractal scenes' random numbers; a batch run also steps their clock. */
    std::optional<juce::int64> seed;
    /** A tree dump alone ends the run as --quit does. */
    bool batch() const { return ! headless && (quit || screenshot.isNotEmpty() || dumpTree.isNotEmpty()); }

    /** Reads the arguments; returns an error text (and the exit code in code) or an empty text.
        Unknown options, pages, actions and styles are refused with the list of known ones. */
    juce::String lire (const juce::StringArray& args, int& code);
};
