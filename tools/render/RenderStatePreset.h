#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** The renderer's whole-instrument preset options:
    --preset-file FILE   applies a preset file at once (no fade) before every other option;
    --save-preset FILE   writes the whole state as a preset file named after FILE, after every
                         other option (after --import-pack: the document the pack returned);
                         without --out and --midi the run only writes and ends.
    --import-pack FILE   (RenderPack) takes the place of --preset-file with the pack's document.
    A file that cannot be read fails the run with its reason; the load report goes to standard
    error. Thread: the render's main thread. */
namespace RenderStatePreset
{
juce::String usage();

/** True for the option names of this file. */
bool isOwnOption (const juce::String& name);

/** True when the run asks for --save-preset with no --out, --midi or --input. */
bool fileOnly (const RenderOptions& options);

/** The file-only run: prepares a processor, applies every option, saves; 0 on success, 1 with the
    reason on standard error. */
int runFileOnly (const RenderOptions& options);

/** --preset-file on a prepared processor (with the file's macro assignments); false with `error`
    when the file cannot be read. */
bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** --save-preset. */
bool save (const RenderOptions& options, const OndavellProcessor& processor, juce::String& error);
} // namespace RenderStatePreset
