#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** The renderer's sampler-layer file options:
    --sampler-fx ID[,ID...]   sampler layer 1's chain, like --master-fx;
    --import-layer FILE       imports a layer bundle into layer pair N (--layer-slot, 1..4,
                              default 1) and plays that pair alone;
    --export-layer FILE       after the other options, writes layer pair N as a bundle;
    --sf2-switch I[,I...]     runs the preset switch with its per-preset effect memory on sampler
                              layer 1 for each index in turn (counted as --preset counts) and
                              prints one line per step: "preset I: layer fx T0,...,T7 master fx
                              T0,...,T7" (slot types).
    A run without --out, MIDI or input file does the file work and ends.
    Thread: the render's main thread. */
namespace RenderLayerOptions
{
juce::String usage();

/** True for the option names of this file. */
bool isOwnOption (const juce::String& name);

/** True when the run asks for one of these and has no --out, MIDI or input file. */
bool fileOnly (const RenderOptions& options);

/** The file-only run: prepares a processor and applies the options; 0 on success, 1 with the
    reason on standard error. */
int runFileOnly (const RenderOptions& options);

/** Applies the options to a prepared processor (after the sampler sources); false with `error`. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);
} // namespace RenderLayerOptions
