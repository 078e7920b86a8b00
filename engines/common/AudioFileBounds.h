#pragma once
#include <juce_audio_formats/juce_audio_formats.h>

/** Bounds for readers of outside audio files: a header may claim more samples than the file's
    bytes can hold, so every count taken from a reader is held to what the file can carry. */
namespace audiofilebounds
{
/** The largest number of sample frames that `file` can really hold for `reader`: its byte size
    divided by the frame size for uncompressed formats, and a generous 64 frames per byte for
    compressed ones. Never more than the reader's own length. Thread: any. */
juce::int64 boundedLength (const juce::AudioFormatReader& reader, const juce::File& file);
}
