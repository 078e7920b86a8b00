// The partitioned convolution alone, in the reverb's layout: one second of stereo through responses
// from ten samples to six seconds (the cost should follow the response's length), and building one
// (transforming its partitions, as the reverb's reader thread does).
#include "effects/PartitionedConvolution.h"
#include "effects/types/FxConvReverb.h"
#include <benchmark/benchmark.h>
#include <random>

namespace
{
juce::AudioBuffer<float> decayingNoise (int length)
{
    juce::AudioBuffer<float> b (2, length);
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> u (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i) b.setSample (c, i, u (rng) * std::exp (-4.0f * (float) i / (float) length));
    return b;
}

void BM_ConvolutionSecond (benchmark::State& state)
{
    PartitionedConvolution conv (decayingNoise ((int) state.range (0)), 2, PartitionedConvolution::defaultBlock,
                                 PartitionedConvolution::Head::delayed, FxConvReverb::longestRun);
    const auto source = decayingNoise (512);
    auto block = source;
    float* ptrs[2] = { block.getWritePointer (0), block.getWritePointer (1) };
    for (auto _ : state)
        for (int k = 0; k < 48000 / 512; ++k)
        {
            // Fresh input each block: output fed back in would decay into denormals.
            block.makeCopyOf (source, true);
            conv.process (ptrs, 2, 512);
        }
    state.SetLabel ("1 s of stereo at 48 kHz, response of " + std::to_string (state.range (0)) + " samples");
}
BENCHMARK (BM_ConvolutionSecond)->Arg (10)->Arg (5760)->Arg (112561)->Arg (288000)->Unit (benchmark::kMillisecond);

void BM_ConvolutionBuild (benchmark::State& state)
{
    const auto response = decayingNoise ((int) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (PartitionedConvolution (response, 2, PartitionedConvolution::defaultBlock,
                                                          PartitionedConvolution::Head::delayed, FxConvReverb::longestRun)
                                      .responseLength());
}
BENCHMARK (BM_ConvolutionBuild)->Arg (112561)->Arg (288000)->Unit (benchmark::kMillisecond);
} // namespace
