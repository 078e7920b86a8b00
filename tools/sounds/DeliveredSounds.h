#pragma once
#include "tools/sounds/SoundBook.h"
#include <juce_core/juce_core.h>
#include <memory>

/** Making the delivered sounds from their descriptions: the whole-instrument document of a
    sound, its pack (with its preview take, rendered preview, artwork and sidecar), the effect
    chains and the DNA folder. Thread: the tool's main thread (file I/O, renders). */
namespace DeliveredSounds
{
/** The sound's document: the silent document with the description laid over it, the factory FM
    voice and the SoundFont program loaded, the gain set, read and written again by a processor.
    The SoundFont program is written as a small bank of its own into `work`. Null with `error`
    when the SoundFont cannot be read or holds no such program. */
std::unique_ptr<juce::XmlElement> document (const SoundBook::Sound& sound, const juce::File& work, juce::String& error);

/** Writes `<sons>/<name>.ovakpack`, `<name>.pmeta` and `<name>_take1_preview.wav`, working in
    `work`. False with `error`. */
bool writePack (const SoundBook::Sound& sound, const juce::XmlElement& document, const juce::File& work,
                const juce::File& sons, juce::String& error);

/** Writes `<folder>/<name>.fxchain`. False with `error`. */
bool writeChain (const SoundBook::Chain& chain, const juce::File& folder, juce::String& error);

/** Unpacks the built-in DNA instrument into `<folder>/AcousticGuitar`. */
bool writeDna (const juce::File& folder, juce::String& error);

/** "objects" ... the engines that sound in the document ("synth", "sampler", "FM", "DNA", the
    physical model names), joined by "+". Thread: any. */
juce::String engines (const juce::XmlElement& document);

/** The MPE routes of a document: each non-zero amount of pressure ("Pr"), timbre ("Tm") or
    per-note bend ("Pb"), named by its target, joined by " ". Thread: any. */
juce::String routes (const juce::XmlElement& document);
} // namespace DeliveredSounds
