#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include "core/metering/LUFSMeter.h"
#include "core/metering/PitchAnalyzer.h"
#include "core/midi/MpeChannelState.h"
#include "core/realtime/RelaxedValue.h"
#include <array>
#include <atomic>

class OndavellProcessor;

/** What the audio road publishes for the editor's displays: the per-channel MPE table, the
    master peaks, the last played note, the loudness meters, the tuner, the scope ring and the
    block load. A view of one processor's own members (same names), for the meters, monitors and
    scenes that read them and nothing else; it holds references, so the processor outlives it.
    One writer, the audio thread; read here without a lock. Thread: message. */
struct LiveReadings
{
    static constexpr int numMeters = 14;
    static constexpr int scopeSize = 8192;
    static constexpr int masterMeter = 8;

    /** The readings of `processor`. Not explicit: a display takes the processor where it takes
        its readings. */
    LiveReadings (OndavellProcessor& processor) noexcept;

    /** Per MIDI channel (index = channel - 1). */
    std::array<MpeChannelState, 16>& mpeChannels;
    std::atomic<float>& masterPeakL;
    std::atomic<float>& masterPeakR;
    std::atomic<int>& noteOnCounter;
    std::atomic<int>& lastPlayedNote;
    std::atomic<int>& lastPlayedVelocity;
    /** Sampler layers 0-3, synth layers 4-7, master 8, physical layers 9-12, DNA 13. */
    std::array<LUFSMeter, numMeters>& meters;
    PitchAnalyzer& pitchAnalyzer;
    /** The last scopeSize mono output samples, and where the next one goes. */
    std::array<RelaxedValue<float>, scopeSize>& scopeRing;
    std::atomic<int>& scopeWriteIndex;
    juce::AudioProcessLoadMeasurer& loadMeasurer;
    RelaxedValue<float>& blockDurationMs;
};
