#pragma once
#include <juce_core/juce_core.h>

class OndavellProcessor;
struct RenderOptions;

/** The renderer's host state options:
    --state-blob FILE        restores a host state blob as the application shell does, before
                             every other option (a blob without an instrument state is said
                             on standard error, not an error);
    --save-state-blob FILE   after every other option, writes the processor's blob to FILE and
                             prints its size; without --out and --midi the run only writes and ends.
    Thread: the render's main thread. */
namespace RenderHostState
{
juce::String usage();

/** True for the option names of this file. */
bool isOwnOption (const juce::String& name);

/** True when the run asks for --save-state-blob with no --out, --midi or --input. */
bool fileOnly (const RenderOptions& options);

/** The file-only run: prepares a processor, applies every option, writes the blob; 0 on success,
    1 with the reason on standard error. */
int runFileOnly (const RenderOptions& options);

/** --state-blob; false with `error` when the file cannot be read. */
bool restore (const RenderOptions& options, OndavellProcessor& processor, juce::String& error);

/** --save-state-blob; written through a temporary file beside the target. */
bool save (const RenderOptions& options, const OndavellProcessor& processor, juce::String& error);
} // namespace RenderHostState
