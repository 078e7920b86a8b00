#pragma once
#include "support/TestSupport.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

/** Small helpers shared by the sampler file tests: fresh folders, generated audio files and the
    Debian recordings used as real material. */
namespace sftest
{
/** An empty folder under the test HOME. */
inline juce::File freshFolder (const juce::String& name)
{
    auto f = testsupport::testHome().getChildFile ("samplerfiles").getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

/** A recording from lmms-common (empty File when the package is missing). */
inline juce::File lmms (const char* relative)
{
    return testsupport::systemFile ((juce::String ("/usr/share/lmms/samples/") + relative).toRawUTF8());
}

/** A sine of `frames` frames on every channel (channel c at amplitude amp / (c + 1)). */
inline juce::AudioBuffer<float> sine (int channels, int frames, double hz, float amp = 0.5f, double rate = 44100.0)
{
    juce::AudioBuffer<float> b (channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            b.setSample (c, i, amp / (float) (c + 1) * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate));
    return b;
}

/** A ramp with a little pattern, so that any frame out of place shows. */
inline juce::AudioBuffer<float> ramp (int frames)
{
    juce::AudioBuffer<float> b (1, frames);
    for (int i = 0; i < frames; ++i)
        b.setSample (0, i, (float) (i % 997) / 997.0f - 0.5f + 0.001f * (float) (i % 7));
    return b;
}

/** Writes a WAV file (32-bit float keeps the values exact) with optional metadata such as a loop. */
inline juce::File writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate = 44100.0,
                            int bits = 32, const juce::StringPairArray& meta = {})
{
    file.deleteFile();
    auto* stream = new juce::FileOutputStream (file);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (stream, rate, (unsigned) audio.getNumChannels(), bits, meta, 0));
    if (w == nullptr) { delete stream; return {}; }
    w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return file;
}

/** Metadata of a WAV sample chunk holding one loop. */
inline juce::StringPairArray loopMeta (int start, int end)
{
    juce::StringPairArray m;
    m.set ("NumSampleLoops", "1");
    m.set ("Loop0Type", "0");
    m.set ("Loop0Start", juce::String (start));
    m.set ("Loop0End", juce::String (end));
    m.set ("Loop0Identifier", "0");
    return m;
}

/** A MIDI file of one note on channel 1 from tick 0 to `offTick` (960 ticks a quarter); an empty
    File when it cannot be written. */
inline juce::File writeOneNoteMidi (const juce::File& file, int note, int velocity, int offTick)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), 0);
    track.addEvent (juce::MidiMessage::noteOff (1, note), offTick);
    track.updateMatchedPairs();
    juce::MidiFile mid;
    mid.setTicksPerQuarterNote (960);
    mid.addTrack (track);
    file.deleteFile();
    juce::FileOutputStream os (file);
    return os.openedOk() && mid.writeTo (os) ? file : juce::File();
}

/** Reads a whole audio file through the basic formats. */
inline juce::AudioBuffer<float> readAll (const juce::File& f, double* rate = nullptr)
{
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> r (fm.createReaderFor (f));
    if (r == nullptr) return {};
    juce::AudioBuffer<float> b ((int) r->numChannels, (int) r->lengthInSamples);
    r->read (&b, 0, b.getNumSamples(), 0, true, true);
    if (rate != nullptr) *rate = r->sampleRate;
    return b;
}
} // namespace sftest
