#include "engines/sampler/SampleAudioFile.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int readChunkFrames = 65536;

bool isUncompressed (const juce::AudioFormatReader& r)
{
    return r.getFormatName() == "WAV file" || r.getFormatName() == "AIFF file";
}

/** The framework's WAV and AIFF readers allocate whatever a metadata chunk (cue points, sampler
    or broadcast data) claims. A file whose chunks, other than the sound data (which may be cut
    short), claim more bytes than it holds is refused before a reader sees it. */
bool chunkSizesFit (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;
    const juce::int64 total = in.getTotalLength();
    char form[12] {};
    if (in.read (form, 12) != 12)
        return true;                                  // too short to be either; the readers decide
    const bool riff = (std::memcmp (form, "RIFF", 4) == 0 || std::memcmp (form, "RF64", 4) == 0)
                      && std::memcmp (form + 8, "WAVE", 4) == 0;
    const bool aiff = std::memcmp (form, "FORM", 4) == 0
                      && (std::memcmp (form + 8, "AIFF", 4) == 0 || std::memcmp (form + 8, "AIFC", 4) == 0);
    if (! riff && ! aiff)
        return true;

    juce::int64 dataSize64 = -1;                      // RF64: the real size of the data chunk
    for (juce::int64 pos = 12; pos + 8 <= total;)
    {
        in.setPosition (pos);
        char id[4] {};
        in.read (id, 4);
        const juce::uint32 size = riff ? (juce::uint32) in.readInt() : (juce::uint32) in.readIntBigEndian();
        juce::int64 length = size;
        if (riff && std::memcmp (id, "ds64", 4) == 0 && size >= 16 && pos + 24 <= total)
        {
            in.readInt64();                           // the RIFF size
            dataSize64 = in.readInt64();
        }
        const bool isData = std::memcmp (id, riff ? "data" : "SSND", 4) == 0;
        if (isData && size == 0xffffffffu && dataSize64 >= 0)
            length = dataSize64;
        if (! isData && pos + 8 + length > total)
            return false;
        pos += 8 + length + (length & 1);             // moves on by 8 bytes at least
    }
    return true;
}

/** A 24-bit file written from 16-bit audio (a SoundFont's samples in a pack or a bundle) reads
    back within a 24-bit step of the 16-bit values it was made of, not on them: the writer scales
    by one step less than full scale. When every value lies that close to a 16-bit value the
    audio is put back on them, so it plays, bakes and is kept as the 16-bit audio it was. A
    recording made at 24 bits never lies so close in all its frames. */
void backOnSixteenBits (juce::AudioBuffer<float>& audio)
{
    constexpr float step16 = 1.0f / 32768.0f, near = 1.5f / 8388608.0f;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const float* x = audio.getReadPointer (ch);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (std::abs (x[i] - std::nearbyint (x[i] / step16) * step16) > near)
                return;
    }
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        float* x = audio.getWritePointer (ch);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            x[i] = std::clamp (std::nearbyint (x[i] / step16), -32768.0f, 32767.0f) * step16;
    }
}

/** The loop of a WAV sample chunk, as the framework's metadata gives it. */
void readLoop (const juce::StringPairArray& meta, juce::int64 frames, SampleAudioFile& out)
{
    out.hasLoop = false;
    const int loops = meta.getValue ("NumSampleLoops", "0").getIntValue();
    if (loops < 1 || ! meta.containsKey ("Loop0Start") || ! meta.containsKey ("Loop0End"))
        return;
    const juce::int64 s = meta.getValue ("Loop0Start", "").getLargeIntValue();
    const juce::int64 e = meta.getValue ("Loop0End", "").getLargeIntValue();
    if (0 <= s && s < e && e <= frames)
    {
        out.hasLoop = true;
        out.loopStart = (int) s;
        out.loopEnd = (int) e;
    }
}
} // namespace

juce::AudioBuffer<float> SampleAudioFile::mixToOneChannel (const juce::AudioBuffer<float>& in)
{
    const int C = in.getNumChannels(), F = in.getNumSamples();
    juce::AudioBuffer<float> out (1, F);
    out.clear();
    if (C < 1 || F < 1 || in.hasBeenCleared())
        return out;
    out.copyFrom (0, 0, in, 0, 0, F);
    for (int ch = 1; ch < C; ++ch)
        out.addFrom (0, 0, in, ch, 0, F);
    if (C > 1)
        out.applyGain (1.0f / (float) C);
    return out;
}

bool SampleAudioFile::read (juce::AudioFormatManager& formats, const juce::File& file, bool mixToMono, int minFrames)
{
    auto refuse = [this] (const juce::String& reason) { error = reason; return false; };
    error.clear();
    if (! file.existsAsFile())
        return refuse ("The file does not exist");
    if (! chunkSizesFit (file))
        return refuse ("A chunk of the file runs past its end");
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return refuse ("No audio format reads the file");

    const int C = (int) reader->numChannels;
    if (C < 1 || C > maxChannels)
        return refuse ("The file has " + juce::String (C) + " channels (1 to " + juce::String (maxChannels) + " can be read)");
    if (reader->sampleRate <= 0.0)
        return refuse ("The file's sample rate is not positive");

    juce::int64 frames = std::min (reader->lengthInSamples, maxFrames);
    if (isUncompressed (*reader) && reader->bitsPerSample > 0)
    {
        // A header may announce more frames than the file carries: bound by the bytes present.
        const juce::int64 bytesPerFrame = (juce::int64) C * std::max (1, (int) reader->bitsPerSample / 8);
        frames = std::min (frames, file.getSize() / bytesPerFrame);
    }
    if (frames < std::max (1, minFrames))
        return refuse (frames < 1 ? juce::String ("The file holds no samples")
                                  : "The file holds " + juce::String (frames) + " frames, fewer than " + juce::String (minFrames));

    const int F = (int) frames;
    juce::AudioBuffer<float> chunk (C, std::min (F, readChunkFrames));
    audio.setSize (mixToMono ? 1 : C, F, false, false, true);
    audio.clear();
    for (int pos = 0; pos < F;)
    {
        const int n = std::min (readChunkFrames, F - pos);
        chunk.clear();
        if (! reader->read (&chunk, 0, n, pos, true, true))
            return refuse ("The file's audio could not be read");
        if (mixToMono && C > 1)
        {
            for (int ch = 0; ch < C; ++ch)
                audio.addFrom (0, pos, chunk, ch, 0, n, 1.0f / (float) C);
        }
        else
        {
            for (int ch = 0; ch < audio.getNumChannels(); ++ch)
                audio.copyFrom (ch, pos, chunk, ch, 0, n);
        }
        pos += n;
    }

    if (isUncompressed (*reader) && reader->bitsPerSample == 24 && ! (mixToMono && C > 1))
        backOnSixteenBits (audio);
    sampleRate = reader->sampleRate;
    fileChannels = C;
    readLoop (reader->metadataValues, frames, *this);
    return true;
}

std::string SampleAudioFile::nameFromFile (const juce::File& file)
{
    const std::string full = file.getFileNameWithoutExtension().toStdString();
    if ((int) full.size() <= maxNameBytes)
        return full;
    size_t cut = (size_t) maxNameBytes;
    // Step back over continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char> (full[cut]) & 0xc0) == 0x80)
        --cut;
    return full.substr (0, cut);
}
