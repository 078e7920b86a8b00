#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <cstdint>

/** The last stage of the instrument's output: keeps every sample within full scale (±1.0).
    Samples up to the knee (-1 dBFS) pass bit for bit; above it a tanh knee bends the magnitude
    smoothly towards 1.0, which it never passes (no hard clip, slope 1 at the knee). A value
    that is not a number becomes 0. Sample by sample with no memory, so nothing carries from one
    block to the next, or across a reset, to click. Thread: any (no allocation, no lock). */
namespace OutputSafety
{
/** -1 dBFS: the largest magnitude that passes unchanged. */
constexpr float knee = 0.89125093813f;

/** One sample through the stage. */
float shape (float x) noexcept;

/** Every channel's first n samples in place; the number of samples it changed (0: the buffer
    left untouched). */
int process (juce::AudioBuffer<float>& buffer, int n) noexcept;

/** Blocks of the instrument's output in which the stage bent a sample (wraps): the road raises
    it, the master meter's lamp follows it. One count for the program, which plays one output. */
extern std::atomic<uint32_t> blocksBent;
} // namespace OutputSafety
