/*
 * Supplies the synth tests with WAV files, saw frames, a plain patch, note-ons and a
 * block-by-block renderer. The helpers keep no state of their own: what carries over between calls
 * lives in the MoogEngine or MoogParams the caller passes in.
 */
#pragma once
#include "engines/synth/MoogEngine.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <vector>

namespace synthtest
{
/** Writes a mono WAV (16-bit PCM) with an optional "clm " chunk between "fmt " and "data".
    `claimedDataBytes` >= 0 overrides the data chunk's declared size; `claimedClmBytes` >= 0 the
    clm chunk's declared text length. */
inline void writeWav (const juce::File& f, const std::vector<float>& samples, const char* clmText = nullptr,
                      long long claimedDataBytes = -1, long long claimedClmBytes = -1, int channels = 1)
{
    juce::MemoryOutputStream body;
    body.write ("WAVE", 4);
    body.write ("fmt ", 4);
    body.writeInt (16);
    body.writeShort (1);
    body.writeShort ((short) channels);
    body.writeInt (44100);
    body.writeInt (44100 * 2 * channels);
    body.writeShort ((short) (2 * channels));
    body.writeShort (16);
    if (clmText != nullptr)
    {
        const auto len = (int) std::strlen (clmText);
        body.write ("clm ", 4);
        body.writeInt (claimedClmBytes >= 0 ? (int) claimedClmBytes : len);
        body.write (clmText, (size_t) len);
        // RIFF chunks start on even offsets, so odd text gets a pad byte, which the length field
        // does not count.
        if (len & 1) body.writeByte (0);
    }
    body.write ("data", 4);
    const int frames = (int) samples.size() / channels;
    body.writeInt (claimedDataBytes >= 0 ? (int) claimedDataBytes : frames * 2 * channels);
    for (float s : samples)
        body.writeShort ((short) juce::jlimit (-32768, 32767, (int) std::lround (s * 32767.0f)));
    juce::FileOutputStream out (f);
    // FileOutputStream opens an existing file at its end; without the rewind and the cut, new data
    // would follow the old.
    out.setPosition (0);
    out.truncate();
    out.write ("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header but counts "WAVE", which body already holds.
    out.writeInt ((int) body.getDataSize());
    out.write (body.getData(), body.getDataSize());
}

// Each frame is a ramp from -1 to just under 1, scaled up from frame to frame: with 4 frames the
// factors are 0.5, 0.625, 0.75 and 0.875.
inline std::vector<float> sawFrames (int frames, int frameSize)
{
    std::vector<float> v ((size_t) (frames * frameSize));
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < frameSize; ++i)
            v[(size_t) (f * frameSize + i)] = (2.0f * (float) i / (float) frameSize - 1.0f) * (0.5f + 0.5f * (float) f / (float) std::max (1, frames));
    return v;
}

/** A layer set to a plain, stable sound: sine, open filter, no drift, instant envelope. */
inline void plainSine (MoogParams& p)
{
    // Fields not set here keep their values, so oscillator, noise and glide settings are up to the
    // caller.
    p.waveform = 1;
    p.analogDrift = 0.0f;
    p.filterCutoff = 1.0f;
    p.fltEnvAmt = 0.0f;
    p.filterReso = 0.0f;
    p.ampAttack = 0.001f;
    p.ampSustain = 1.0f;
}

inline juce::MidiMessage noteOn (int channel, int note, int at = 0)
{
    auto m = juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100);
    // This timestamp does not place the event in a MidiBuffer: addEvent takes the position from
    // its own argument.
    m.setTimeStamp (at);
    return m;
}

/** Renders `blocks` blocks; MIDI events are given per block. */
inline std::vector<float> renderLeft (MoogEngine& e, int blocks, int blockSize, juce::MidiBuffer first = {},
                                      std::vector<float>* right = nullptr)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buf (2, blockSize);
    for (int b = 0; b < blocks; ++b)
    {
        buf.clear();
        juce::MidiBuffer midi;
        // The events go into block 0 only. Engine state outlives the call, so a second render
        // without MIDI continues the held notes; right is appended to, not cleared.
        if (b == 0) midi = first;
        e.processBlock (midi, buf, blockSize, nullptr, 0);
        out.insert (out.end(), buf.getReadPointer (0), buf.getReadPointer (0) + blockSize);
        if (right != nullptr) right->insert (right->end(), buf.getReadPointer (1), buf.getReadPointer (1) + blockSize);
    }
    return out;
}
} // namespace synthtest
