#pragma once
#include <juce_core/juce_core.h>
#include <vector>

class OndavellProcessor;

/** Where the audio thread spends its time, as the CPU profile lists it: the MIDI stage, the
    master chain, every sampler, synth and physical layer and every occupied effect slot of the
    sampler, synth and master chains, each with its smoothed cost in ms, most expensive first.
    Reads the processor's timings without a lock. Thread: message. */
namespace PerfProfile
{
struct Row
{
    juce::String name;
    float ms = 0.0f;
};

/** Refills rows (entries of 0.001 ms or less left out), sorted by cost, largest first. */
void collect (OndavellProcessor&, std::vector<Row>& rows);

/** A row's share of the block: ms / budget clamped to 0..1, the budget at least 0.01 ms. */
float share (float ms, float blockMs) noexcept;

/** "0.53 ms  9.9 %": the cost with two decimals and its share of the block with one. */
juce::String valueText (float ms, float blockMs);

/** The bar's band of a share: 0 up to 0.25, 1 up to 0.6, 2 above. */
int band (float share) noexcept;
} // namespace PerfProfile
