/*
 * Makes sine WAVs, ZIP archives and harmonic signals for tests, and turns WAV bytes back into
 * samples or chunk text. Writing goes from a generated buffer through a WAV writer into a memory
 * block, which is returned or saved to a file. Reading a file loads its bytes first and then takes
 * the same path as a block in memory. The functions share no state, so their order does not
 * matter, and unreadable WAV data shows as an empty or negative result.
 */
#include "wavetables/TablesTestUtils.h"
#include <cmath>

namespace tablestest
{
WavInfo readWav (const juce::MemoryBlock& bytes)
{
    WavInfo info;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> r (wav.createReaderFor (new juce::MemoryInputStream (bytes, true), true));
    // Bytes that are no WAV leave the defaults in place: 0 channels and an empty buffer.
    if (r == nullptr)
        return info;
    info.channels = (int) r->numChannels;
    info.bits = (int) r->bitsPerSample;
    info.floatingPoint = r->usesFloatingPointData;
    info.rate = r->sampleRate;
    info.samples.setSize ((int) r->numChannels, (int) r->lengthInSamples);
    r->read (&info.samples, 0, (int) r->lengthInSamples, 0, true, true);
    return info;
}

juce::MemoryBlock readBytes (const juce::File& f)
{
    juce::MemoryBlock b;
    f.loadFileAsData (b);
    return b;
}

WavInfo readWav (const juce::File& f) { return readWav (readBytes (f)); }

float peakOf (const juce::File& f)
{
    const auto info = readWav (f);
    // No magnitude is negative, so -1 tells an unreadable or empty file from a silent one, which
    // gives 0.
    return info.samples.getNumSamples() > 0 ? info.samples.getMagnitude (0, info.samples.getNumSamples()) : -1.0f;
}

static juce::AudioBuffer<float> sine (int n, float peak)
{
    juce::AudioBuffer<float> b (1, n);
    // The quarter-turn phase puts sample 0 exactly at the peak, so the maximum does not depend on
    // where the samples fall in the cycle.
    for (int i = 0; i < n; ++i)
        b.setSample (0, i, peak * (float) std::sin (juce::MathConstants<double>::twoPi * 4.0 * i / n + 0.5 * juce::MathConstants<double>::pi));
    return b;
}

static juce::MemoryBlock wavBytes (const juce::AudioBuffer<float>& b, int bits)
{
    juce::MemoryBlock out;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::MemoryOutputStream (out, false), 44100.0, 1, bits, {}, 0));
    w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    // Deleting the writer completes the header and closes the stream it owns, so this must come
    // before `out` is returned.
    w.reset();
    return out;
}

void writeTone (const juce::File& f, int n, float peak)
{
    f.getParentDirectory().createDirectory();
    const auto bytes = wavBytes (sine (n, peak), 32);
    f.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::MemoryBlock wav16 (int n, float peak) { return wavBytes (sine (n, peak), 16); }

// The byte count leaves out the terminating zero.
juce::MemoryBlock text (const juce::String& s) { return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8()); }

juce::MemoryBlock makeZip (const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
{
    juce::ZipFile::Builder zip;
    for (const auto& e : entries)
        zip.addEntry (new juce::MemoryInputStream (e.second, true), 6, e.first, juce::Time());
    juce::MemoryOutputStream out;
    zip.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

juce::String clmText (const juce::MemoryBlock& wav, int* offset)
{
    const auto* p = static_cast<const unsigned char*> (wav.getData());
    const size_t size = wav.getSize();
    auto u32 = [p] (size_t at) { return (uint32_t) p[at] | (uint32_t) p[at + 1] << 8 | (uint32_t) p[at + 2] << 16 | (uint32_t) p[at + 3] << 24; };
    if (size < 12 || memcmp (p, "RIFF", 4) != 0 || memcmp (p + 8, "WAVE", 4) != 0)
        return {};
    for (size_t at = 12; at + 8 <= size;)
    {
        const size_t len = u32 (at + 4);
        if (memcmp (p + at, "clm ", 4) == 0)
        {
            if (offset != nullptr) *offset = (int) at;
            // A declared length beyond the end of the file is cut to the bytes really there.
            const size_t n = std::min (len, size - at - 8);
            return juce::String::fromUTF8 ((const char*) p + at + 8, (int) strnlen ((const char*) p + at + 8, n));
        }
        // Chunks are padded to an even length: one at 12 with 5 data bytes is followed by the next
        // at 12 + 8 + 5 + 1 = 26.
        at += 8 + len + (len & 1);
    }
    return {};
}

std::vector<float> harmonicTone (double f0, const std::vector<double>& amps, double seconds, double rate)
{
    std::vector<float> x ((size_t) std::lround (seconds * rate));
    for (size_t i = 0; i < x.size(); ++i)
    {
        double v = 0.0;
        for (size_t h = 0; h < amps.size(); ++h)
            v += amps[h] * std::sin (juce::MathConstants<double>::twoPi * f0 * (double) (h + 1) * (double) i / rate);
        x[i] = (float) v;
    }
    return x;
}
} // namespace tablestest
