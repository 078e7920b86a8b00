/*
 * Counts the note starts in a recording and prints the number alone on standard output, with
 * errors on standard error. run mixes the file down to one channel, spectralFlux turns that into
 * one onset strength per 256 samples, and pickPeaks counts the strengths that stand out. Results
 * are therefore in hops, and the sample rate is needed only to turn the minimum gap into hops.
 */
#include "tools/render/RenderOnsets.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>
#include <cmath>
#include <iostream>
#include <vector>

namespace
{
constexpr int fftOrder = 10;
constexpr int frameSize = 1 << fftOrder;
constexpr int hop = 256;

/** The onset strength of each hop: the rise of the log spectrum summed over the bins (spectral
    flux), zero for frames under -70 dBFS. */
std::vector<float> spectralFlux (const std::vector<float>& mono)
{
    juce::dsp::FFT fft (fftOrder);
    // The transform works in place and needs twice the frame size, so the upper half of the buffer
    // is cleared again for each frame.
    std::vector<float> window ((size_t) frameSize), buffer ((size_t) frameSize * 2);
    for (int i = 0; i < frameSize; ++i)
        window[(size_t) i] = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) frameSize);
    std::vector<float> previous ((size_t) frameSize / 2 + 1, 0.0f), flux;
    // Only whole frames are taken: a recording shorter than 1024 samples gives an empty flux and
    // so no onsets.
    for (size_t start = 0; start + (size_t) frameSize <= mono.size(); start += hop)
    {
        double energy = 0.0;
        for (int i = 0; i < frameSize; ++i)
        {
            const float s = mono[start + (size_t) i];
            energy += (double) s * s;
            buffer[(size_t) i] = s * window[(size_t) i];
        }
        std::fill (buffer.begin() + frameSize, buffer.end(), 0.0f);
        fft.performFrequencyOnlyForwardTransform (buffer.data(), true);
        float rise = 0.0f;
        for (int k = 0; k <= frameSize / 2; ++k)
        {
            const float level = std::log1p (100.0f * buffer[(size_t) k]);
            rise += std::max (0.0f, level - previous[(size_t) k]);
            // Kept for quiet frames too, so the next rise is measured from the frame just before
            // it. The first frame is compared with zeros, which lets a note at the very start
            // count.
            previous[(size_t) k] = level;
        }
        const bool audible = energy / frameSize > 1.0e-7;   // -70 dBFS
        flux.push_back (audible ? rise : 0.0f);
    }
    return flux;
}

/** Peaks of the flux that stand above their neighbourhood's mean by a share of the loudest
    peak, at least 40 ms apart. */
int pickPeaks (const std::vector<float>& flux, double rate)
{
    const int n = (int) flux.size();
    float loudest = 0.0f;
    for (auto f : flux)
        loudest = std::max (loudest, f);
    const float delta = 0.03f * loudest;
    const int around = 3, meanBefore = 20, meanAfter = 5;
    // Rounded up to whole hops: at 48000 Hz 0.04 * 48000 / 256 = 7.5 becomes 8.
    const int minGap = (int) std::ceil (0.04 * rate / hop);
    // Starting last at -minGap lets a peak at hop 0 pass the gap test.
    int count = 0, last = -minGap;
    for (int t = 0; t < n; ++t)
    {
        bool peak = flux[(size_t) t] > 0.0f;
        // Equal neighbours also pass as peaks; the gap test below keeps a flat top from being
        // counted twice.
        for (int j = std::max (0, t - around); peak && j <= std::min (n - 1, t + around); ++j)
            peak = flux[(size_t) j] <= flux[(size_t) t];
        if (! peak)
            continue;
        double sum = 0.0;
        const int a = std::max (0, t - meanBefore), b = std::min (n - 1, t + meanAfter);
        for (int j = a; j <= b; ++j)
            sum += flux[(size_t) j];
        // The mean includes the peak itself and covers fewer hops at either end. With a loudest
        // value of 200, a peak must exceed its mean by at least 6.
        if (flux[(size_t) t] >= (float) (sum / (b - a + 1)) + delta && t - last >= minGap)
        {
            ++count;
            last = t;
        }
    }
    return count;
}
} // namespace

namespace RenderOnsets
{
bool wants (const juce::StringArray& args)
{
    return args.contains ("--count-onsets");
}

// Call it only when wants is true, since the option's position is used unchecked. A missing file
// name returns 2, an unreadable file 1.
int run (const juce::StringArray& args)
{
    const int i = args.indexOf ("--count-onsets");
    if (i + 1 >= args.size())
    {
        std::cerr << "--count-onsets takes a sound file\n";
        return 2;
    }
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[i + 1]);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples > (juce::int64) 1 << 31)
    {
        std::cerr << file.getFullPathName() << ": not a sound file this tool can read\n";
        return 1;
    }
    const int length = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> audio ((int) reader->numChannels, length);
    if (! reader->read (&audio, 0, length, 0, true, true))
    {
        std::cerr << file.getFullPathName() << ": the samples could not be read\n";
        return 1;
    }
    std::vector<float> mono ((size_t) length, 0.0f);
    // Dividing by the channel count keeps the mix at the level of one channel, so the -70 dBFS
    // limit means the same for mono and stereo.
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int s = 0; s < length; ++s)
            mono[(size_t) s] += audio.getSample (c, s) / (float) audio.getNumChannels();
    std::cout << pickPeaks (spectralFlux (mono), reader->sampleRate) << "\n";
    return 0;
}

juce::String usage()
{
    return "  --count-onsets FILE     print how many notes start in FILE (peaks of its spectral flux)\n";
}
} // namespace RenderOnsets
