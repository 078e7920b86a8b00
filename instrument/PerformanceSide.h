#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>

class GlobalModulation;
class HeldNotes;
class MicrotonalTuning;
class OndavellProcessor;
struct ArpData;
struct GlobalPerformanceParams;

/** What the player plays through besides the engines: the arpeggiator's settings, the global
    performance override, the tuning, the global modulation, the on-screen keyboards and the held
    notes, and the mod wheel. A view of the
    processor's own members and of its one call (same names); it holds references, so the
    processor outlives it. The audio road reads them once per block. Thread: message. */
struct PerformanceSide
{
    /** The performance state of `processor`. Not explicit: a page or tool takes the processor
        where it takes its performance state. */
    PerformanceSide (OndavellProcessor& processor) noexcept;

    ArpData& arpData;
    GlobalPerformanceParams& globalPerf;
    GlobalModulation& globalMod;
    MicrotonalTuning& tuning;
    std::atomic<const MicrotonalTuning*>& tuningInUse;
    juce::MidiKeyboardState& keyboardState;
    HeldNotes& heldNotes;
    float& modWheelValue;

    /** Hands the tuning (or none, when it is off) to the voices. */
    void propagateTuning() const;

private:
    OndavellProcessor& processor;
};
