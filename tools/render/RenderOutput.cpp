/*
 * Writes rendered audio as a 24-bit WAV file, either in one call or block by block through Stream.
 * Both ways write to a temporary file and put it in the target's place only at the end, so a
 * render that stops early leaves an existing target untouched. A Stream is built, given its blocks
 * through append and closed with finish; without a target, append accepts blocks and writes
 * nothing. Success ends with a line giving the speed, failure with a message on standard error.
 */
#include "tools/render/RenderOutput.h"
#include <iostream>
#include <limits>
#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
// The writer owns the stream only once it has been made, hence the release afterwards; if making
// it fails, the stream is still freed here. Null means the file could not be opened or the format
// was refused.
std::unique_ptr<juce::AudioFormatWriter> wavWriter (const juce::File& file, double rate, int channels)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::FileOutputStream> stream (file.createOutputStream());
    std::unique_ptr<juce::AudioFormatWriter> writer (stream != nullptr
        ? wav.createWriterFor (stream.get(), rate, (unsigned int) channels, 24, {}, 0) : nullptr);
    if (writer != nullptr)
        stream.release();
    return writer;
}

int failed (const juce::File& outFile)
{
    std::cerr << "Could not write " << outFile.getFullPathName() << "\n";
    return 1;
}

/** The framework writer's own float-to-integer step (clipped at full scale, rounded to the
    nearest, ties to even), done here into buffers kept across blocks: the framework's makes and
    clears two buffers at every call, which cost more than the conversion. The rounding adds and
    takes away 1.5 * 2^52, as the framework's does (it reads the sum's low word), and so runs
    two samples at a time; a NaN, which never leaves the processor, gives 0 as there. */
void toInts (int* dest, const float* src, int n) noexcept
{
    // Doubles of this size are 1 apart, so adding it drops the fraction: 0.5 gives 1073741823.5, a
    // tie that becomes the even 1073741824. The two steps must stay separate; a build that lets
    // the compiler reorder floating-point sums could cancel them.
    constexpr double magic = 6755399441055744.0;
    int i = 0;
#if defined(__SSE2__)
    const __m128d magics = _mm_set1_pd (magic), scale = _mm_set1_pd (2147483647.0), low = _mm_set1_pd (-1.0),
                  high = _mm_set1_pd (1.0), lowest = _mm_set1_pd (-2147483648.0), highest = _mm_set1_pd (2147483647.0);
    const auto pick = [] (__m128d mask, __m128d yes, __m128d no) { return _mm_or_pd (_mm_and_pd (mask, yes), _mm_andnot_pd (mask, no)); };
    // Takes whole pairs only: with n = 5 the last sample falls to the plain loop below, which does
    // all the work where SSE2 is absent.
    for (; i + 2 <= n; i += 2)
    {
        // Loads just two floats, so the last pair does not read past the end of src.
        const __m128d s = _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (src + i))));
        __m128d v = _mm_sub_pd (_mm_add_pd (_mm_mul_pd (scale, s), magics), magics);
        // The mask is zero for a NaN, and both comparisons below are false for it, so the 0 stays.
        v = _mm_and_pd (_mm_cmpord_pd (s, s), v);
        v = pick (_mm_cmple_pd (s, low), lowest, v);
        v = pick (_mm_cmpge_pd (s, high), highest, v);
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (dest + i), _mm_cvttpd_epi32 (v));
    }
#endif
    for (; i < n; ++i)
    {
        const double s = src[i];
        const double rounded = (2147483647.0 * s + magic) - magic;
        // The same cases as the paired loop, so a sample's result does not depend on which loop it
        // falls in.
        const double v = s <= -1.0 ? -2147483648.0 : s >= 1.0 ? 2147483647.0 : s == s ? rounded : 0.0;
        dest[i] = (int) v;
    }
}

void printLine (double seconds, double elapsedMs)
{
    // 10 s rendered in 500 ms prints 20.0x; the floor of 0.001 ms avoids dividing by zero.
    std::cout << "rendered " << juce::String (seconds, 3) << " s in " << juce::String (elapsedMs, 1)
              << " ms (" << juce::String (seconds * 1000.0 / juce::jmax (0.001, elapsedMs), 1) << "x real time)\n";
}
} // namespace

int RenderOutput::write (const juce::File& outFile, const juce::AudioBuffer<float>& audio, double rate,
                         double seconds, double elapsedMs)
{
    juce::TemporaryFile temp (outFile);
    auto writer = wavWriter (temp.getFile(), rate, audio.getNumChannels());
    if (writer == nullptr)
        return failed (outFile);
    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        return failed (outFile);
    // Destroying the writer completes the WAV header and closes the file, which must happen before
    // it replaces the target.
    writer.reset();
    if (! temp.overwriteTargetFileWithTemporary())
        return failed (outFile);
    printLine (seconds, elapsedMs);
    return 0;
}

// A constructor cannot return the failure, so it prints it and leaves writer null; the next append
// then returns false.
RenderOutput::Stream::Stream (const juce::File& target, double rate, int channels) : outFile (target)
{
    if (outFile == juce::File())
        return;
    temp = std::make_unique<juce::TemporaryFile> (outFile);
    writer = wavWriter (temp->getFile(), rate, channels);
    if (writer == nullptr)
        failed (outFile);
}

// Writes the first n samples of the block, which must hold at least that many; n = 0 writes
// nothing and succeeds if the writer exists.
bool RenderOutput::Stream::append (const juce::AudioBuffer<float>& block, int n)
{
    if (outFile == juce::File())
        return true;
    const double start = juce::Time::getMillisecondCounterHiRes();
    bool written = writer != nullptr;
    if (written && n > 0)
    {
        const int channels = block.getNumChannels();
        // Grows but never shrinks, so blocks of a steady size allocate once. Channels lie one
        // after another, n apart: with 512 samples the second starts at 512.
        if (ints.size() < (size_t) channels * (size_t) n)
            ints.resize ((size_t) channels * (size_t) n);
        channelInts.assign ((size_t) channels + 1, nullptr);   // the writer reads up to a null channel
        for (int c = 0; c < channels; ++c)
        {
            int* run = ints.data() + (size_t) c * (size_t) n;
            toInts (run, block.getReadPointer (c), n);
            channelInts[(size_t) c] = run;
        }
        written = writer->write (channelInts.data(), n);
    }
    // Adds up the time spent converting and writing, failed blocks included.
    writeMs += juce::Time::getMillisecondCounterHiRes() - start;
    if (! written)
        failed (outFile);
    return written;
}

// Needs a stream with a target and can succeed only once, since the writer is gone afterwards and
// a null writer returns 1.
int RenderOutput::Stream::finish (double seconds, double elapsedMs)
{
    if (writer == nullptr)
        return failed (outFile);
    writer.reset();
    if (! temp->overwriteTargetFileWithTemporary())
        return failed (outFile);
    printLine (seconds, elapsedMs);
    return 0;
}
