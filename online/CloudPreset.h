#pragma once
#include <juce_core/juce_core.h>

/** One demo take of a catalogue sound. A plain value. */
struct CloudTake
{
    juce::String label;    ///< caption of the take
    juce::String wavUrl;   ///< address of the take's WAV file
};

/** One sound of the online catalogue, as the catalogue list describes it. A plain value, copied
    between the catalogue service and its readers. Thread: any (no shared state). */
struct CloudPreset
{
    juce::String id;            ///< the catalogue's identifier; the key of the registry
    juce::String name;          ///< the sound's name (never empty in a read list)
    juce::String author;
    juce::String description;   ///< becomes the installed preset's comment
    juce::String tags;          ///< joined with ", " when the catalogue gave a list
    juce::String downloadUrl;   ///< the sound's pack
    juce::String imageUrl;
    juce::String previewUrl;
    juce::Array<CloudTake> previews;
    int rating = 0;
    juce::String packAt;        ///< version stamp of the pack, compared for equality only
    juce::String sha256;        ///< the pack's SHA-256 in hex, lower case; empty when the catalogue gives none
};
