#pragma once
#include <juce_core/juce_core.h>

/** The frame size that a wavetable WAV file declares in its "clm " RIFF chunk. */
namespace wavetablefile
{
/** Frame size from a "clm " text: the number after "<!>" (or at the start), read as atoi does;
    0 when it is outside 4..65536. Thread: any. */
int parseClmText (const juce::String& text);

/** Walks the RIFF chunks of `file` for a "clm " chunk and returns its frame size, or 2048 when
    the file is not a RIFF/WAVE file, has no such chunk, or the chunk gives no valid size.
    Reads at most the chunk headers and a bounded part of the text. Thread: any. */
int readFrameSize (const juce::File& file);
}
