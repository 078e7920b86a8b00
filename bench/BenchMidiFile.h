#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

namespace benchmidi
{
/** One track at 480 ticks per beat, written to the temporary folder under this name (replacing
    what was there). */
inline juce::File writeMidiFile (const juce::MidiMessageSequence& seq, const char* name)
{
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (480);
    mf.addTrack (seq);
    auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
    f.deleteFile();
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}
} // namespace benchmidi
