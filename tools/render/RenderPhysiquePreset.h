#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** The renderer's physical preset options:
    --physical-preset FILE       loads a `PhysicalPreset` file into the engine of the file's own
                                 model, which then plays alone on physical layer 1 (with
                                 --physical as well, both must name the same model);
    --save-physical-preset FILE  after loading and --physical-set, writes physical layer 1's
                                 engine as a `PhysicalPreset` named after FILE's stem.
    A run without --out that asks only for the physical options does the file work and ends.
    Thread: the render's main thread. */
namespace RenderPhysiquePreset
{
juce::String usage();

/** True for the option names of this file. */
bool isOwnOption (const juce::String& name);

/** True when --physical-preset is given. */
bool isAsked (const RenderOptions& options);

/** --physical-preset: `modele` is the model --physical named (-1 for none) and becomes the file's
    model; false with `error` for a refused file (the reason) or two models that differ (both
    named). Does nothing without the option. */
bool charger (const RenderOptions& options, OndavellProcessor& processor, int& modele, juce::String& error);

/** --save-physical-preset. */
bool save (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** True when the run has no --out, no MIDI file and only physical options, one of them
    --save-physical-preset. */
bool fileOnly (const RenderOptions& options);

/** The file-only run: prepares a processor, applies the options (which save); 0 on success, 1
    with the reason on standard error. */
int runFileOnly (const RenderOptions& options);
} // namespace RenderPhysiquePreset
