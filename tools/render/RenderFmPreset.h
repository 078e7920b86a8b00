#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** The renderer's FM preset and repeatability options:
    --save-fm-preset FILE  after the other options (and the render), writes the FM engine as an FM
                           preset named after FILE's stem, into FILE's folder, as the FM tab does;
    --fm-preset FILE       plays the FM engine alone from an FM preset;
    --seed N               seeds the synth layers' random generators (noise, drift), so a render
                           of the synth repeats sample for sample.
    A run without --out that asks only for --save-fm-preset (with --fm, --syx, --voice) does the
    file work and ends. Thread: the render's main thread. */
namespace RenderFmPreset
{
juce::String usage();

/** True for the option names of this file. */
bool isOwnOption (const juce::String& name);

/** --seed on a processor whose other options are applied; false with `error` for a value that is
    not a whole number. */
bool applySeed (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** --fm-preset: the FM engine alone, from a preset read as the FM tab reads it (its global
    modulation block included); false with `error` for a file that is no FM preset. */
bool applyPreset (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** --save-fm-preset. */
bool save (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** True when the run has no --out, no MIDI file and only the FM options, one of them
    --save-fm-preset. */
bool fileOnly (const RenderOptions& options);

/** The file-only run: prepares a processor, applies the options, saves; 0 on success, 1 with the
    reason on standard error. */
int runFileOnly (const RenderOptions& options);
} // namespace RenderFmPreset
