#include "tools/render/RenderMidiRun.h"
#include "core/midi/MidiAppend.h"
#include "instrument/OwnedProcessor.h"
#include "sequencing/MidiFileReader.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace RenderMidiRun
{
bool readMidi (const juce::File& file, juce::MidiMessageSequence& out, double& lengthSeconds, juce::String& error)
{
    // The reader every other MIDI path uses: a track that claims more bytes than the file holds
    // is read up to the file's end.
    MidiFileReader::Contents contents;
    juce::String why;
    if (! MidiFileReader::read (file, contents, &why))
    {
        error = "Could not read the MIDI file " + file.getFullPathName() + ": " + why;
        return false;
    }
    juce::MidiFile mf;
    mf.setTicksPerQuarterNote ((int) contents.ticksPerQuarter);
    // A time-code file counts its ticks in frames of the second: the header's division says how.
    {
        juce::FileInputStream header (file);
        juce::uint8 bytes[14] {};
        if (header.read (bytes, 14) == 14 && (bytes[12] & 0x80) != 0)
            mf.setSmpteTimeFormat (-(juce::int8) bytes[12], bytes[13]);
    }
    for (const auto& track : contents.tracks)
    {
        juce::MidiMessageSequence sequence;
        for (const auto& m : track)
            sequence.addEvent (m);
        mf.addTrack (sequence);
    }
    mf.convertTimestampTicksToSeconds();
    for (int t = 0; t < mf.getNumTracks(); ++t)
        out.addSequence (*mf.getTrack (t), 0.0);
    out.sort();
    out.updateMatchedPairs();
    lengthSeconds = out.getEndTime();
    return true;
}

void playDiscarded (OndavellProcessor& processor, const juce::MidiMessageSequence& sequence, double seconds,
                    double rate, int block)
{
    const auto total = (juce::int64) std::llround (seconds * rate);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    int next = 0;
    auto& framework = audioProcessor (processor);
    for (juce::int64 pos = 0; pos < total; pos += block)
    {
        const int n = (int) juce::jmin ((juce::int64) block, total - pos);
        buffer.setSize (2, n, false, false, true);
        buffer.clear();
        midi.clear();
        MidiAppend::addBlockOfSequence (midi, sequence, next, pos, n, rate);
        framework.processBlock (buffer, midi);
    }
}
} // namespace RenderMidiRun
