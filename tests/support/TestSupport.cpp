/*
 * Gives tests bounded waits, child-process runs, offline rendering, signal measurements and audio
 * file access. Most functions stand alone and report failure through their return value, such as
 * an exit code of -1 or an empty buffer. PlayingThread is the stateful part: it plays a processor
 * on its own thread and passes its findings to the test's thread through atomics.
 */
#include "support/TestSupport.h"
#include "instrument/operations/SoundLevels.h"
#include <gtest/gtest.h>
#include <cmath>

namespace testsupport
{
::testing::AssertionResult waitFor (const char* what, const std::function<bool()>& condition, int maxMs,
                                    WhileWaiting between)
{
    if (waitUntil (condition, maxMs, between))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << timedOut (what, maxMs);
}

juce::File fixtures() { return juce::File (ONDAVELL_TEST_FIXTURES_DIR); }

juce::File testHome()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
}

juce::File systemFile (const char* path)
{
    juce::File f (path);
    return f.existsAsFile() ? f : juce::File();
}

ProgramRun runProgram (const juce::StringArray& command, int timeoutMs)
{
    juce::ChildProcess p;
    if (! p.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return { -1, {} };
    // Output is drained before the wait, since a child that fills its pipe would block and never
    // finish.
    auto out = p.readAllProcessOutput();
    p.waitForProcessToFinish (timeoutMs);
    return { (int) p.getExitCode(), out };
}

ProgramRun runProgramErrors (const juce::StringArray& command, int timeoutMs)
{
    juce::ChildProcess p;
    if (! p.start (command, juce::ChildProcess::wantStdErr))
        return { -1, {} };
    auto out = p.readAllProcessOutput();
    p.waitForProcessToFinish (timeoutMs);
    return { (int) p.getExitCode(), out };
}

juce::AudioBuffer<float> render (juce::AudioProcessor& p, const juce::MidiBuffer& midi,
                                 double sampleRate, int block, double seconds)
{
    return SoundLevels::renderPrepared (p, midi, sampleRate, block, seconds);
}

double peakFrequency (const float* data, int numSamples, double sampleRate)
{
    // Picks the largest power of two that fits the signal, at most 2^18: 1000 samples raise order
    // to 10 (1024), which is too long, so it drops to 9 and the first 512 samples are analysed.
    int order = 1;
    while ((1 << order) < numSamples && order < 18) ++order;
    if ((1 << order) > numSamples) --order;
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    // The transform works in place and needs room for twice its size.
    std::vector<float> work ((size_t) size * 2, 0.0f);
    for (int i = 0; i < size; ++i)
    {
        // A Hann window fades both ends, so a tone that does not fit the block exactly leaks less
        // into distant bins.
        const float w = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) (size - 1));
        work[(size_t) i] = data[i] * w;
    }
    fft.performFrequencyOnlyForwardTransform (work.data());
    // Bin 0 is skipped so that a constant offset is never taken for the peak.
    int best = 1;
    for (int i = 1; i < size / 2; ++i)
        if (work[(size_t) i] > work[(size_t) best]) best = i;
    double shift = 0.0;
    if (best > 1 && best < size / 2 - 1)
    {
        // Fits a parabola through the peak and its neighbours: magnitudes 3, 5, 4 give den = -3
        // and shift = 1/6, towards the larger neighbour. A nearly flat top keeps the bin's centre.
        const double a = work[(size_t) best - 1], b = work[(size_t) best], c = work[(size_t) best + 1];
        const double den = a - 2.0 * b + c;
        if (std::abs (den) > 1e-12) shift = 0.5 * (a - c) / den;
    }
    return (best + shift) * sampleRate / size;
}

double rms (const float* data, int numSamples)
{
    double s = 0;
    for (int i = 0; i < numSamples; ++i) s += (double) data[i] * data[i];
    return numSamples > 0 ? std::sqrt (s / numSamples) : 0.0;
}

float peakAbs (const juce::AudioBuffer<float>& b)
{
    float m = 0;
    for (int c = 0; c < b.getNumChannels(); ++c)
        m = juce::jmax (m, b.getMagnitude (c, 0, b.getNumSamples()));
    return m;
}

bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i))) return false;
    return true;
}

PlayingThread::PlayingThread (juce::AudioProcessor& p)
{
    thread = std::make_unique<std::thread> ([this, &p]
    {
        juce::AudioBuffer<float> b (2, 512);
        for (int i = 0; ! ending.load(); ++i)
        {
            juce::MidiBuffer m;
            // The note-off four blocks later rebuilds channel and key from i - 4: block 16 starts
            // key 56 on channel 3, and block 20 ends that same note.
            if (i % 8 == 0)
                m.addEvent (juce::MidiMessage::noteOn (2 + i % 15, 40 + i % 40, (juce::uint8) 100), 0);
            if (i % 8 == 4)
                m.addEvent (juce::MidiMessage::noteOff (2 + (i - 4) % 15, 40 + (i - 4) % 40), 0);
            b.clear();
            if (i < 40)
                p.processBlock (b, m);
            else
            {
                // Releases the waiting constructor once blocks 0 to 39 have played.
                warm = true;
                // Counting starts after the MIDI buffer is filled, so only allocations inside
                // processBlock are added.
                ScopedAllocationCount counter;
                p.processBlock (b, m);
                counted += counter.count();
            }
            if (! allFinite (b))
                allFiniteSoFar = false;
        }
    });
    if (! waitUntil ([this] { return warm.load(); }, 60000))
        ADD_FAILURE() << timedOut ("the playing thread's warm-up blocks", 60000);
}

void PlayingThread::stop()
{
    // The flag must be set before the join, or the loop would never end. The joinable check lets
    // the destructor call this again after a test has.
    ending = true;
    if (thread != nullptr && thread->joinable())
        thread->join();
}
juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& rate)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> r (formats.createReaderFor (file));
    juce::AudioBuffer<float> b;
    // An unreadable file leaves rate as the caller set it.
    if (r == nullptr)
        return b;
    rate = r->sampleRate;
    b.setSize ((int) r->numChannels, (int) r->lengthInSamples);
    r->read (&b, 0, b.getNumSamples(), 0, true, true);
    return b;
}

juce::File writeSineWav (const juce::File& file, double hz, int frames, int channels, double sampleRate)
{
    juce::AudioBuffer<float> audio (channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample (c, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sampleRate));
    // An output stream on an existing file starts at its end, so the old file goes first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (file.createOutputStream().release(), sampleRate,
                                                                      (unsigned) channels, 16, {}, 0));
    if (w != nullptr)
        w->writeFromAudioSampleBuffer (audio, 0, frames);
    return file;
}
} // namespace testsupport
