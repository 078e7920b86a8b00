/*
 * Turns an audio file into a two-channel float response ready for convolution, and later fits that
 * response to a playback rate. Reading goes from cheap checks on the path, through the header's
 * claims, to chunked decoding, a test for non-finite samples, and finally trimming and scaling.
 * Each failure returns early with ok still false and a message in error. No state is kept between
 * calls.
 */
#include "effects/ImpulseFile.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <sys/stat.h>
#include <cmath>

namespace
{
juce::String named (const juce::File& file) { return file.getFullPathName(); }
} // namespace

juce::String ImpulseFile::refusal (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (path.isEmpty())
        return "No impulse response file was given";
    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) != 0)
        return "The impulse response " + named (file) + " does not exist";
    // Tested before the size, because the size reported for a folder or device says nothing about
    // audio content. stat follows symbolic links, so a link to a regular file passes.
    if (! S_ISREG (info.st_mode))
        return "The impulse response " + named (file) + " is not a regular file";
    if (info.st_size == 0)
        return "The impulse response " + named (file) + " is empty";
    if ((juce::int64) info.st_size > maxBytes)
        return "The impulse response " + named (file) + " is larger than 64 MB";
    return {};
}

ImpulseFile::Result ImpulseFile::read (const juce::File& file, const std::atomic<bool>* cancelled)
{
    Result r;
    // Must come before a reader is created, so that a pipe or device is never opened.
    r.error = refusal (file);
    if (r.error.isNotEmpty())
        return r;

    const auto cannotRead = "Could not read the impulse response " + named (file);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    // The rate test is a negated range so that a NaN rate, which fails both comparisons, is
    // refused too.
    if (reader == nullptr || reader->numChannels < 1 || reader->lengthInSamples < 1
        || ! (reader->sampleRate >= 1000.0 && reader->sampleRate <= 768000.0))
    {
        r.error = cannotRead;
        return r;
    }
    // With the rate capped at 768000, this limits the length to 46,080,000 frames, which is why
    // the later cast to int cannot overflow.
    if ((double) reader->lengthInSamples > maxSeconds * reader->sampleRate)
    {
        r.error = "The impulse response " + named (file) + " is longer than 60 seconds";
        return r;
    }
    // An uncompressed file cannot hold more frames than its bytes allow: a header claiming more is
    // bounded by what is present (compressed formats decode to at most 60 s, checked above).
    juce::int64 frames = reader->lengthInSamples;
    const auto format = reader->getFormatName();
    if (format.containsIgnoreCase ("wav") || format.containsIgnoreCase ("aiff"))
    {
        // For 24-bit stereo a frame is 2 * 3 = 6 bytes, so a file of 6,000,000 bytes yields at
        // most 1,000,000 frames whatever its header says. The floor of 1 avoids a division by zero
        // for depths under 8 bits.
        const juce::int64 bytesPerFrame = (juce::int64) reader->numChannels * juce::jmax (1, (int) reader->bitsPerSample / 8);
        frames = juce::jmin (frames, file.getSize() / bytesPerFrame);
    }
    if (frames < 1)
    {
        r.error = cannotRead;
        return r;
    }

    const int length = (int) frames;
    juce::AudioBuffer<float> buffer (2, length);
    buffer.clear();
    const int readChannels = juce::jmin (2, (int) reader->numChannels);
    constexpr int chunk = 65536;
    // Decoding in chunks bounds the wait after a cancel to one chunk, about 1.4 seconds of audio
    // at 48 kHz.
    for (int pos = 0; pos < length; pos += chunk)
    {
        if (cancelled != nullptr && cancelled->load())
        {
            r.error = "The reading of " + named (file) + " was abandoned";
            return r;
        }
        const int n = juce::jmin (chunk, length - pos);
        float* dest[2] = { buffer.getWritePointer (0, pos), buffer.getWritePointer (1, pos) };
        if (! reader->read (dest, readChannels, pos, n))
        {
            r.error = cannotRead;
            return r;
        }
    }
    if (readChannels == 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, length);
    // Has to run before trimming: a NaN never compares as above the threshold, and one NaN or
    // infinity would spoil the energy and, through the gain, the whole response.
    for (int c = 0; c < 2; ++c)
    {
        const float* d = buffer.getReadPointer (c);
        for (int i = 0; i < length; ++i)
            if (! std::isfinite (d[i]))
            {
                r.error = cannotRead;
                return r;
            }
    }
    trimAndNormalise (buffer);
    r.response = std::move (buffer);
    r.sampleRate = reader->sampleRate;
    r.ok = true;
    return r;
}

void ImpulseFile::trimAndNormalise (juce::AudioBuffer<float>& buffer)
{
    const int channels = buffer.getNumChannels();
    const int length = buffer.getNumSamples();
    if (channels < 1 || length < 1)
        return;
    const float threshold = juce::Decibels::decibelsToGain (-80.0f);
    // These starting values survive only if no sample reaches the threshold, so last < first then
    // means silence.
    int first = length, last = -1;
    // One range serves all channels, which keeps their relative timing. If the left is audible
    // over 100..500 and the right over 80..400, both keep 80..500, which is 421 samples.
    for (int c = 0; c < channels; ++c)
    {
        const float* d = buffer.getReadPointer (c);
        for (int i = 0; i < length; ++i)
            if (std::abs (d[i]) >= threshold) { first = juce::jmin (first, i); break; }
        for (int i = length - 1; i >= 0; --i)
            if (std::abs (d[i]) >= threshold) { last = juce::jmax (last, i); break; }
    }
    if (last < first)
    {
        buffer.setSize (channels, 1);
        buffer.clear();
        return;
    }
    const int kept = last - first + 1;
    // The samples move to the front before the buffer shrinks, as shrinking keeps only the start.
    // memmove is needed because source and destination overlap when kept exceeds first.
    if (first > 0)
        for (int c = 0; c < channels; ++c)
            std::memmove (buffer.getWritePointer (c), buffer.getReadPointer (c, first), sizeof (float) * (size_t) kept);
    buffer.setSize (channels, kept, true, false, true);

    double energy = 0.0;
    for (int c = 0; c < channels; ++c)
    {
        double e = 0.0;
        const float* d = buffer.getReadPointer (c);
        for (int i = 0; i < kept; ++i) e += (double) d[i] * d[i];
        energy = juce::jmax (energy, e);
    }
    // One gain for all channels preserves the stereo balance. An energy of 4 gives 0.125 / 2 =
    // 0.0625, and 4 * 0.0625 squared is 1/64. The floor avoids a huge gain on near silence.
    if (energy >= 1.0e-8)
        buffer.applyGain ((float) (0.125 / std::sqrt (energy)));
}

juce::AudioBuffer<float> ImpulseFile::atRate (const juce::AudioBuffer<float>& response, double fileRate, double playRate)
{
    juce::AudioBuffer<float> result;
    if (fileRate == playRate || fileRate <= 0.0 || playRate <= 0.0)
        result = response;
    else
    {
        // Input samples consumed per output sample: from 96000 to 48000 it is 2, so 1000 samples
        // become 500.
        const double ratio = fileRate / playRate;
        // The memory source takes a non-const buffer and, with copying off, refers to it, so this
        // copy must outlive both sources.
        juce::AudioBuffer<float> original (response);
        juce::MemoryAudioSource memory (original, false);
        juce::ResamplingAudioSource resampling (&memory, false, response.getNumChannels());
        const int size = juce::roundToInt (juce::jmax (1.0, response.getNumSamples() / ratio));
        // Set before prepareToPlay, which sizes its internal buffer from the ratio.
        resampling.setResamplingRatio (ratio);
        resampling.prepareToPlay (size, fileRate);
        result.setSize (response.getNumChannels(), size);
        resampling.getNextAudioBlock ({ &result, 0, size });
    }
    float loudest = 0.0f;
    for (int c = 0; c < result.getNumChannels(); ++c)
    {
        float sum = 0.0f;
        const float* d = result.getReadPointer (c);
        for (int i = 0; i < result.getNumSamples(); ++i) sum += d[i] * d[i];
        loudest = juce::jmax (loudest, sum);
    }
    // Resampling changes the number of samples and with it the summed energy, roughly halving it
    // at a ratio of 2, so the earlier scaling no longer holds. A silent response is left as it is.
    if (loudest >= 1.0e-8f)
        result.applyGain (0.125f / std::sqrt (loudest));
    return result;
}
