#pragma once
#include <juce_core/juce_core.h>
#include <memory>

struct RenderOptions;

/** The renderer's pack options: --export-pack PRESET OUT writes a pack file and exits;
    --import-pack FILE imports a pack and plays the preset it returns (as --preset-file does),
    and with --save-preset writes that document; --preview PRESET --midi TAKE --out FILE renders
    the take's offline preview and exits.
    Thread: the render's main thread. */
namespace RenderPack
{
/** Usage lines of the options of this file. */
juce::String usage();

/** True when the options ask for a pack export (and nothing is rendered). */
bool exportsOnly (const RenderOptions& options);

/** Writes the pack; prints its size and the time taken. Returns the exit code. */
int exportPack (const RenderOptions& options);

/** --import-pack: imports the pack (its samples, takes and noises into the user's folders),
    prints where they went, and returns the preset document; null with `error` when the pack
    cannot be read. The document is also kept for saveImport. */
std::unique_ptr<juce::XmlElement> importPack (const RenderOptions& options, juce::String& error);

/** The document the last importPack returned (null before one succeeded). */
const juce::XmlElement* lastImport();

/** Writes the document the pack returned to `file` (through a temporary file moved into place):
    what --save-preset writes after --import-pack. */
bool saveImport (const juce::File& file, juce::String& error);

/** True when the options ask for an offline preview (and nothing else is rendered). */
bool previewsOnly (const RenderOptions& options);

/** Renders the preview with the renderer's defaults; prints its length and speed. Returns the exit code. */
int preview (const RenderOptions& options);
}
