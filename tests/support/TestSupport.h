#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <atomic>
#include <vector>

namespace testsupport
{
/** Folder of the small fixtures committed under tests/fixtures. */
juce::File fixtures();

/** The temporary HOME that the test main created for this run (fresh, empty at start). */
juce::File testHome();

/** A Debian-packaged file used as real test material; an empty File when absent. */
juce::File systemFile (const char* path);

/** Counts heap allocations made on the calling thread while armed.
    The counting operator new/delete live in the test main. */
struct AllocationCounter
{
    static void arm();
    static long disarm();   // returns allocations + frees seen since arm()
};

/** RAII: everything between construction and count() on this thread is counted. */
class ScopedAllocationCount
{
public:
    ScopedAllocationCount() { AllocationCounter::arm(); }
    ~ScopedAllocationCount() { if (! done) AllocationCounter::disarm(); }
    long count() { done = true; return AllocationCounter::disarm(); }
private:
    bool done = false;
};

/** Runs a program with these arguments and waits for it (at most timeoutMs). */
struct ProgramRun { int exitCode; juce::String output; };
ProgramRun runProgram (const juce::StringArray& command, int timeoutMs = 120000);

/** The same, with the program and its arguments apart. */
inline ProgramRun runProgram (const juce::String& binary, const juce::StringArray& args, int timeoutMs = 120000)
{
    juce::StringArray command { binary };
    command.addArray (args);
    return runProgram (command, timeoutMs);
}

/** Offline rendering helpers. */
struct RenderResult
{
    juce::AudioBuffer<float> audio;
};

/** Renders `seconds` of the processor's output in blocks of `block`, feeding the given MIDI
    (timestamps in samples from the start of the render). */
juce::AudioBuffer<float> render (juce::AudioProcessor& p, const juce::MidiBuffer& midi,
                                 double sampleRate, int block, double seconds);

/** Frequency of the strongest FFT bin of a mono signal (parabolic interpolation). */
double peakFrequency (const float* data, int numSamples, double sampleRate);

double rms (const float* data, int numSamples);
float peakAbs (const juce::AudioBuffer<float>& b);
bool allFinite (const juce::AudioBuffer<float>& b);
} // namespace testsupport
