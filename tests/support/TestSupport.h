#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include "support/BoundedWait.h"

namespace testing { class AssertionResult; }

namespace testsupport
{
/** The options the application's settings file is read and written with (XML). Thread: any. */
inline juce::PropertiesFile::Options settingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

/** Waits until condition() holds, at most maxMs, sleeping between looks (see waitUntil); the
    result fails with a message that names what it waited for. The bound only ends a stalled
    wait: it is no timing check, so it is set well above what a busy machine needs. Use as
    EXPECT_TRUE (waitFor ("the worker's first block", [&] { return blocks > 0; })). Thread: any. */
::testing::AssertionResult waitFor (const char* what, const std::function<bool()>& condition, int maxMs = 20000,
                                    WhileWaiting between = WhileWaiting::sleep);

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
/** Writes `text` to the file at `path` below `root`, making its folders; returns the file. */
inline juce::File writeText (const juce::File& root, const juce::String& path, const juce::String& text)
{
    auto f = root.getChildFile (path);
    f.getParentDirectory().createDirectory();
    f.replaceWithText (text);
    return f;
}

inline ProgramRun runProgram (const juce::String& binary, const juce::StringArray& args, int timeoutMs = 120000)
{
    juce::StringArray command { binary };
    command.addArray (args);
    return runProgram (command, timeoutMs);
}

/** Runs a program and keeps only what it wrote to standard error (its standard output is
    dropped): for checking that a tool's errors go where errors belong. */
ProgramRun runProgramErrors (const juce::StringArray& command, int timeoutMs = 120000);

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

/** Writes a 16-bit WAV of a sine of `hz` (amplitude 0.5, every channel the same) to `file`,
    replacing it; returns the file. */
juce::File writeSineWav (const juce::File& file, double hz, int frames, int channels = 1, double sampleRate = 44100.0);
/** Every channel and frame of an audio file in a format the framework reads (WAV, AIFF, FLAC,
    OGG), its rate in `rate`; an empty buffer when the file cannot be read. */
juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& rate);

/** Block `b` of a texture of 64 held notes (channels 2-16) that all change every block: the
    previous block's 64 notes end and 64 others start, each channel bent and pressed. The MIDI
    buffer's own storage is reserved here, so only the engine can allocate. */
inline void changingNotesBlock (juce::MidiBuffer& midi, int b, int blockSize)
{
    midi.clear();
    midi.ensureSize (8192);
    auto key = [] (int block, int i) { return 24 + (i * 5 + block * 3) % 96; };   // 64 distinct keys a block
    for (int i = 0; i < 64 && b > 0; ++i)
        midi.addEvent (juce::MidiMessage::noteOff (2 + i % 15, key (b - 1, i)), 0);
    for (int i = 0; i < 64; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (2 + i % 15, key (b, i), (juce::uint8) (40 + i)), (i * (blockSize - 2)) / 64);
    for (int ch = 2; ch <= 16; ++ch)
    {
        midi.addEvent (juce::MidiMessage::pitchWheel (ch, 8192 + 300 * ((b + ch) % 7 - 3)), blockSize / 2);
        midi.addEvent (juce::MidiMessage::channelPressureChange (ch, (b * 13 + ch) % 128), blockSize - 1);
    }
}
float peakAbs (const juce::AudioBuffer<float>& b);
bool allFinite (const juce::AudioBuffer<float>& b);

/** FNV-1a over the bits of every sample: a render's fingerprint, for "sounds as before" checks. */
inline uint64_t fingerprint (const std::vector<float>& x)
{
    uint64_t h = 1469598103934665603ull;
    for (float v : x)
    {
        uint32_t b;
        std::memcpy (&b, &v, 4);
        h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

/** Largest absolute difference between two renders of the same length. */
inline float peakDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float m = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max (m, std::abs (a[i] - b[i]));
    return m;
}

/** Another thread playing the processor while the test's own thread edits: blocks of 512 with a
    note started every 8 blocks and ended 4 blocks later; after 40 blocks of warm-up every block's
    allocations are counted and every output is checked for finite samples. Construction waits
    for the warm-up; `stop` ends the thread. */
class PlayingThread
{
public:
    explicit PlayingThread (juce::AudioProcessor& processor);
    ~PlayingThread() { stop(); }
    void stop();
    /** Allocations seen on the playing thread after its warm-up. */
    long allocations() const { return counted.load(); }
    bool finite() const { return allFiniteSoFar.load(); }

private:
    std::atomic<bool> warm { false }, ending { false }, allFiniteSoFar { true };
    std::atomic<long> counted { 0 };
    std::unique_ptr<std::thread> thread;
};
} // namespace testsupport
