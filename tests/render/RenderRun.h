#pragma once
#include "support/TestSupport.h"

namespace rendertest
{
using Run = testsupport::ProgramRun;

/** Runs ondavell-render with these arguments; its exit code and everything it printed. */
inline Run runRender (const juce::StringArray& args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    return testsupport::runProgram (cmd);
}

/** The whole of a WAV as two channels (a mono file's channel twice); empty when unreadable. */
inline juce::AudioBuffer<float> readWav (const juce::File& wav, int* channelsInFile = nullptr)
{
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (fm.createReaderFor (wav));
    juce::AudioBuffer<float> b;
    if (reader != nullptr)
    {
        b.setSize (2, (int) reader->lengthInSamples);
        reader->read (&b, 0, b.getNumSamples(), 0, true, true);
        if (channelsInFile != nullptr) *channelsInFile = (int) reader->numChannels;
    }
    return b;
}
/** A one-track MIDI file: middle C for one beat at 120 BPM. */
inline juce::File writeMidi (const juce::File& f)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    track.addEvent (juce::MidiMessage::noteOff (1, 60), 960);
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote (960);
    mf.addTrack (track);
    juce::FileOutputStream out (f);
    mf.writeTo (out);
    return f;
}
} // namespace rendertest

