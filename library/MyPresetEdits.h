#pragma once
#include <juce_core/juce_core.h>

/** The file operations of the My presets page on one whole-instrument preset: a new name with
    every companion file following it, a move to the Trash with its sidecar and previews, and the
    macro block written back into the document. Thread: message (file I/O). */
namespace MyPresetEdits
{
/** Renames the preset to the legal form of `typed` (legalFileName) through EditionPreset::appliquer,
    so the sidecar, demo take, artwork, previews and pack entry follow. Returns the new file, or an
    empty File with `why` set when the name was refused or the move failed (nothing changed). On
    success `why` holds what the typed name lost to become a file name, or is empty. */
juce::File rename (const juce::File& preset, const juce::String& typed, juce::String& why);

/** Moves the preset, its sidecar and its preview WAVs to the Trash (the artwork and the demo
    takes stay). False with `why` naming the first file that could not be moved. */
bool moveToTrash (const juce::File& preset, juce::String& why);

/** Replaces the document's first "Macros" element (case ignored) with `macros` and writes it
    through a temporary file. False, and the file untouched, when it does not parse or the write
    failed. */
bool replaceMacros (const juce::File& preset, const juce::XmlElement& macros);
} // namespace MyPresetEdits
