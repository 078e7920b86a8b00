#pragma once
#include <juce_core/juce_core.h>

/** The files dropped on the front panel and what the poster says while no sound is current: a
    drop takes the first preset (.xml) that reads, else the first pack (.ovakpack); anything else
    is refused with a message naming the file and the reason, kept until the next sound.
    Thread: message. */
class FrontDrops
{
public:
    /** What a drop takes: the preset to load or the pack to import; else `refusal`, the refusal
        (empty when nothing was dropped). */
    struct Choice
    {
        juce::File preset, paquet;
        juce::String refusal;
    };
    /** Chooses among `fichiers`; `loadsPresets` / `importsPacks`: whether presets load and
        packs import here. Reads a preset's root element. */
    static Choice choisir (const juce::StringArray& fichiers, bool loadsPresets, bool importsPacks);

    /** The last drop's refusal (empty once a sound was taken). */
    juce::String dropRefusal;
    /** What the poster says while no sound is current: the last drop's refusal, else what to do
        on an empty start (`noSounds`) or with sounds but none chosen. */
    juce::String welcomeNotice (bool noSounds) const;
};
