#pragma once
#include "instrument/DriverSide.h"
#include "instrument/EditingSide.h"
#include "instrument/OwnedProcessor.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

/** Drives a processor like an audio device: its own thread calls processBlock once per block
    duration of wall time and records each block (output gain before and after, peak, the state
    counter after it, whether it finished past its deadline) and the audio. Everything the thread
    touches is sized before it starts. Used by the renderer's switch run, the switch benchmark and
    the switch tests. Thread: built and read on the calling thread; blocks on its own. */
class PacedRoad
{
public:
    struct Block
    {
        float gainBefore = 1.0f, gainAfter = 1.0f, peak = 0.0f;
        int stateCount = 0;   ///< stateChangeCounter read after the block
        bool late = false;    ///< finished after the time its next block was due
    };
    /** Fills one block's MIDI: (buffer, first sample of the block, length, the previous block or null). */
    using MidiSource = std::function<void (juce::MidiBuffer&, juce::int64, int, const Block*)>;

    PacedRoad (OndavellProcessor& p, double sampleRate, int blockSize, juce::int64 totalSamples, MidiSource source = {})
        : processor (p), rate (sampleRate), block (blockSize), audio (2, (int) totalSamples),
          blocks ((size_t) ((totalSamples + blockSize - 1) / blockSize)), framework (audioProcessor (p)),
          masterGainCurrent (DriverSide (p).masterGainCurrent), stateChangeCounter (EditingSide (p).stateChangeCounter),
          midiSource (std::move (source))
    {
        audio.clear();
        midi.ensureSize (4096);
        thread = std::thread ([this] { run(); });
    }
    ~PacedRoad() { stop(); }

    /** Ends the run after the block in progress and waits for it. */
    void stop()
    {
        stopRequested.store (true);
        if (thread.joinable())
            thread.join();
    }
    /** Waits for the whole run. */
    void join()
    {
        if (thread.joinable())
            thread.join();
    }
    int blocksDone() const { return done.load(); }
    bool finished() const { return done.load() == (int) blocks.size(); }

    /** The first block at or after `from` that started at gain 0 and ended above it, or -1. */
    int rampUpBlock (int from = 0) const
    {
        for (int b = juce::jmax (0, from); b < done.load(); ++b)
            if (blocks[(size_t) b].gainBefore == 0.0f && blocks[(size_t) b].gainAfter > 0.0f)
                return b;
        return -1;
    }
    /** Milliseconds from the first block at or after `from` that starts and ends silent to the next
        ramp-up block (the fade-out and ramp-up blocks not counted); 0 when the ramp-up came straight
        after the fade-out, -1 when the output has not come back. */
    double gapMs (int from = 0) const
    {
        const int up = rampUpBlock (from);
        if (up < 0)
            return -1.0;
        for (int b = juce::jmax (0, from); b < up; ++b)
            if (blocks[(size_t) b].gainBefore == 0.0f && blocks[(size_t) b].gainAfter == 0.0f)
                return (up - b) * block * 1000.0 / rate;
        return 0.0;
    }
    int lateBlocks() const
    {
        int n = 0;
        for (int b = 0; b < done.load(); ++b)
            n += blocks[(size_t) b].late ? 1 : 0;
        return n;
    }

    OndavellProcessor& processor;
    const double rate;
    const int block;
    juce::AudioBuffer<float> audio;
    std::vector<Block> blocks;

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto at = [&] (juce::int64 sample) {
            return start + std::chrono::duration_cast<Clock::duration> (std::chrono::duration<double> ((double) sample / rate));
        };
        const auto total = (juce::int64) audio.getNumSamples();
        size_t index = 0;
        for (juce::int64 pos = 0; pos < total && ! stopRequested.load(); pos += block, ++index)
        {
            std::this_thread::sleep_until (at (pos));
            const int n = (int) juce::jmin ((juce::int64) block, total - pos);
            midi.clear();
            if (midiSource)
                midiSource (midi, pos, n, index > 0 ? &blocks[index - 1] : nullptr);
            juce::AudioBuffer<float> piece (audio.getArrayOfWritePointers(), 2, (int) pos, n);
            auto& r = blocks[index];
            r.gainBefore = masterGainCurrent;
            framework.processBlock (piece, midi);
            r.gainAfter = masterGainCurrent;
            r.peak = piece.getMagnitude (0, n);
            r.stateCount = stateChangeCounter.load();
            r.late = Clock::now() > at (pos + n);
            done.store ((int) index + 1);
        }
    }

    // What the thread reads of the processor, taken once before it starts.
    juce::AudioProcessor& framework;
    const float& masterGainCurrent;
    const std::atomic<int>& stateChangeCounter;
    juce::MidiBuffer midi;
    MidiSource midiSource;
    std::atomic<bool> stopRequested { false };
    std::atomic<int> done { 0 };
    std::thread thread;
};
