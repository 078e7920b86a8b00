#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** The renderer's synth-layer preset options:
    --synth-fx ID[,ID...]     synth layer 1's chain, like --master-fx;
    --synth-preset FILE       loads an engine preset into synth layer 1 and plays it alone;
    --save-synth-preset FILE  after the other options (and the render), writes synth layer 1, its
                              chain and the global modulation, named after the file.
    A run without --out that asks only for these does the file work and ends.
    Thread: the render's main thread. */
namespace RenderSynthPreset
{
juce::String usage();

/** True for the option names of this file. */
bool isOwnOption (const juce::String& name);

/** True when the run has no --out, no MIDI file and no option but these (and --rate, --block). */
bool fileOnly (const RenderOptions& options);

/** The file-only run: prepares a processor, applies, saves; 0 on success, 1 with the reason on
    standard error. */
int runFileOnly (const RenderOptions& options);

/** --synth-fx and --synth-preset on a prepared processor; false with `error` for a bad list or a
    file that cannot be read (the reasons of what could not be loaded are printed). */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** --save-synth-preset. */
bool save (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
} // namespace RenderSynthPreset
