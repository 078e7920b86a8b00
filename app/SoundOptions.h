#pragma once
#include "tools/render/RenderOptions.h"
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The application opens on a sound: the renderer's instrument options (--sf2 FILE [--preset N],
    --sfz, --akp, --sample FILE [--root N], --synth, --wavetable FILE, --fm [--syx FILE --voice N],
    --physical ..., --dna FOLDER, --scl FILE [--root N] [--root-hz HZ], --master-fx ..., --import-pack
    FILE: a pack's samples stored in the user's folders and the sound it holds played) read with
    the renderer's own parser and applied by RenderOptions::applyToProcessor once the processor is
    prepared and before the editor is built; in a batch run, --midi FILE --seconds S then plays the
    file's first S seconds offline, so the pages show that moment. Thread: message. */
class SoundOptions
{
public:
    /** Takes the sound option at args[i] (and its value, moving i past it); false when args[i]
        is not one. */
    bool take (const juce::StringArray& args, int& i);
    /** True when any sound option was given. */
    bool any() const noexcept { return ! given.isEmpty(); }
    /** Parses what was taken with the renderer's parser; the renderer's message when refused. */
    juce::String check (bool batch, bool withLoad);
    /** Applies the sound and, in a batch run, plays the MIDI file; false with the message. The
        sound applied takes the place of the front panel's first pick and of the preset recorded
        as current (the editor names the sound itself, a SoundFont by its chosen preset). */
    bool apply (OndavellProcessor& processor, juce::String& error) const;

private:
    juce::StringArray given;
    RenderOptions options;
};
