#pragma once
#include <juce_core/juce_core.h>

/** The wavetable files that the audio-to-wavetable conversion writes: mono 32-bit float WAV at
    44,100 Hz with a "clm " chunk between "fmt " and "data" giving the frame size 2048. */
class FichierTable
{
public:
    FichierTable() = delete;

    /** The text of the "clm " chunk, without its terminating zero byte. */
    static constexpr const char* clmText = "<!>2048 10000000 wavetable (KESTRUMA)";

    /** The whole file for numFrames frames of 2048 samples. Thread: any; allocates. */
    static juce::MemoryBlock octets (const float* frames, int numFrames);

    /** Writes the file to target through a temporary file beside it, so a failed write leaves no
        partial table. On failure returns false with error = "Could not write " + the target path.
        Thread: worker or message; file I/O. */
    static bool ecrire (const float* frames, int numFrames, const juce::File& target, juce::String& error);

    /** The first free name in dossier for a table made from source: its name without extension
        followed by ".wav"; when taken, the name followed by 2, 3, ... ("Take1" gives "Take1_2",
        "Pad (3)" gives "Pad (4)"). A name that is no usable file name becomes "Table".
        Thread: any; reads the folder. */
    static juce::File nomLibre (const juce::File& dossier, const juce::File& source);
};
