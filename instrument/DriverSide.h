#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include "core/realtime/RelaxedValue.h"
#include <array>
#include <atomic>
#include <functional>
#include <memory>

class EngineDemand;
class MidiFilePlayer;
class OndavellProcessor;
class PhysicalRoad;
class SmoothSwitch;

/** What drives a processor from outside an audio device: the offline renderer, the shell's
    start-up, the benchmarks and the tests. Which engines are prepared, whether the meters are fed,
    the tap of the block's MIDI, the take and demo players, the master gain ramp, the smooth
    switch, the start-up step, the settings writing, the mode, and the road's timings and latency. A view of the
    processor's own members and of its calls (same names); it holds references, so the processor
    outlives it. Thread: message, or the rendering's worker for a private processor. */
struct DriverSide
{
    /** The driving state of `processor`. Not explicit: a tool takes the processor where it takes
        its driving state. */
    DriverSide (OndavellProcessor& processor) noexcept;

    EngineDemand& engineDemand;
    bool& feedMeters;
    juce::MidiBuffer*& noteSourcesTap;
    MidiFilePlayer& takePlayer;
    MidiFilePlayer& demoPlayer;
    std::atomic<float>& masterGainTarget;
    float& masterGainCurrent;
    std::shared_ptr<SmoothSwitch>& smoothSwitch;
    std::function<void()>& startupStep;
    bool& writesSettings;
    bool& soundbankChecked;
    const bool privateMode;

    RelaxedValue<float>& midiStageMs;
    RelaxedValue<float>& masterFxRenderMs;
    RelaxedValue<float>& blockDurationMs;
    std::array<RelaxedValue<float>, 4>& layerRenderMs;
    std::array<RelaxedValue<float>, 4>& moogRenderMs;
    std::array<RelaxedValue<float>, 4>& physRenderMs;
    std::atomic<int>& pendingLatency;

    /** Loads a demo MIDI file into the demo player and starts it; false when it cannot be read. */
    bool jouerDemo (const juce::File& file) const;
    /** Runs and clears startupStep when it is set. */
    void runStartupStep() const;
    /** The physical layers' binding to their models' engines, made by the road every block. */
    const PhysicalRoad& physicalRoad() const noexcept;

private:
    OndavellProcessor& processor;
};
