#pragma once
#include <juce_core/juce_core.h>
#include <memory>

class OndavellProcessor;

/** Whole-instrument preset files: the `OndavellPreset` document in the framework's default text
    form (XML declaration, UTF-8, CR LF line ends), with the macro assignments and the root
    attributes that the library adds (takes, packs).
    Thread: message, or a worker for a private processor (file I/O, allocates). */
namespace PresetFile
{
/** Largest preset file read. */
constexpr juce::int64 maxBytes = 64 * 1024 * 1024;

/** The document of a preset file, or null with `reason` set: a missing file or a folder, a file
    over 64 MB or that cannot be read, a text that is cut off, malformed or too deeply nested, or a
    root other than `OndavellPreset` (case ignored). Applies nothing. */
std::unique_ptr<juce::XmlElement> lire (const juce::File& file, juce::String& reason);

/** Writes the processor's document named `name` with the macro assignments
    (MacroManager::saveToXml) to `file`, keeping the root attributes of the file it replaces that
    the document does not write; through a temporary file beside the target moved into place, so
    a failed write leaves the old file whole. The result says why it failed. */
juce::Result ecrire (const OndavellProcessor& processor, const juce::File& file, const juce::String& name);

/** Removes the temporary files beside `target` that a killed write left (the framework's
    "<stem>_temp<hex><extension>", older than ten seconds, so a write still at work keeps its own);
    ecrire calls it before it writes. Thread: message or worker (file I/O). */
void clearStaleTemporaries (const juce::File& target);
} // namespace PresetFile
