#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** Which sound plays, and from where: the one answer every page that names the sound reads (the
    front panel, the macro and simple faces, the preset bar, the save dialog, the status line).
    - a preset: the file the processor records as the current preset (`presetFacade`), a delivered
      sound and an installed catalogue sound alike; its sidecar gives its tags, designer and
      description;
    - a SoundFont: no preset recorded and the edited sampler layer holds a bank; the name is its
      chosen preset's;
    - nothing: neither. */
struct PlayingSound
{
    enum class From { nothing, preset, soundFont };

    From from = From::nothing;
    /** The shown name: the preset file's name, or the SoundFont preset's (else its file's). */
    juce::String name;
    /** The preset file, or the SoundFont. */
    juce::File file;
    /** From the preset's sidecar (empty for a SoundFont). */
    juce::String tags, designer, description;

    /** What plays now. Thread: message (reads the sidecar file). */
    static PlayingSound of (OndavellProcessor&);
    /** What the edited sampler layer plays, whatever preset is recorded: its SoundFont's chosen
        preset, or nothing (no bank, or a bank without presets). Thread: message. */
    static PlayingSound inEditedLayer (OndavellProcessor&);

    /** A bank was put in sampler layer `layer` (0-3; another index only forgets the preset): it,
        not the preset recorded before, is what plays now, so the recorded preset is forgotten and
        the layer is switched on (a bank loaded into a layer that is off is heard at the next
        note). Thread: message. */
    static void soundFontLoaded (OndavellProcessor&, int layer);

    /** "Preset", "SoundFont" or "" (nothing). Thread: any. */
    juce::String fromText() const;
};
