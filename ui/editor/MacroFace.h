#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MacroPanel;
struct PlayingSound;

/** What the macro face (the simple view) shows of the current preset: its artwork, its name as
    the caption, its first tag and its heart, read from the preset file, its picture and its
    sidecar. Thread: message. */
class MacroFace
{
public:
    juce::Image artwork;
    juce::String caption, firstTag;
    bool favourite = false;

    /** Reads the face of a preset file (none: "No preset loaded", no artwork, no tag). */
    void readFrom (const juce::File& presetFile);
    /** Reads the face of what plays: a preset's as readFrom, a SoundFont's name without artwork,
        tag or heart, "No preset loaded" for nothing. */
    void readFrom (const PlayingSound&);
    /** Writes the face (name, tag, artwork, heart, membrane colours) into the macro panel. */
    void showIn (MacroPanel&) const;
};
