// Any bytes as an audio file given to a sampler layer: reading ends, never decodes more frames
// than the longest sample or (for uncompressed formats) than the file's bytes, and a loop taken
// from the file lies inside the audio.
#include "engines/sampler/SampleAudioFile.h"
#include <cstdlib>
#include <cstring>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static juce::AudioFormatManager formats;
    static const bool registered = (formats.registerBasicFormats(), true);
    (void) registered;
    static const juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getChildFile ("fuzz-audio-" + juce::String ((int) getpid()) + ".wav");
    if (! file.replaceWithData (data, size))
        return 0;
    for (bool mono : { true, false })
    {
        SampleAudioFile decoded;
        if (! decoded.read (formats, file, mono))
            continue;
        const int frames = decoded.audio.getNumSamples();
        const bool uncompressed = size >= 4 && (std::memcmp (data, "RIFF", 4) == 0 || std::memcmp (data, "FORM", 4) == 0);
        if (frames < 1 || frames > SampleAudioFile::maxFrames || (uncompressed && (juce::int64) frames > (juce::int64) size)
            || decoded.audio.getNumChannels() > SampleAudioFile::maxChannels)
            std::abort();
        if (decoded.hasLoop && ! (0 <= decoded.loopStart && decoded.loopStart < decoded.loopEnd && decoded.loopEnd <= frames))
            std::abort();
    }
    return 0;
}
