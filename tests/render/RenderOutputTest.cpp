// The renderer's WAV stream: its own float-to-integer step against the framework's writer.
#include "support/TestSupport.h"
#include "tools/render/RenderOutput.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace
{
juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    return m;
}
} // namespace

// Full scale and past it, the values around the rounding's ties (half a step of the 32-bit scale,
// where the 24-bit file keeps the upper bits), signed zeros, infinities and a NaN, in blocks of
// odd and even lengths: the stream's file is the framework writer's to the byte.
TEST (RenderOutput, StreamWritesTheFrameworkWritersIntegers)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values { 0.0f, -0.0f, 1.0f, -1.0f, 1.5f, -1.5f, 0.99999994f, -0.99999994f, inf, -inf,
                                std::numeric_limits<float>::quiet_NaN(), 1.0e-30f, -1.0e-30f };
    for (int k = -40; k <= 40; ++k)
        values.push_back ((float) k * 0.5f / 2147483647.0f);   // ties of the 32-bit scale
    for (int k = -300; k <= 300; ++k)
        values.push_back ((float) k / 8388608.0f + 0.25f / 8388608.0f);   // around the 24-bit steps
    juce::Random random (7);
    for (int i = 0; i < 4000; ++i)
        values.push_back (2.4f * random.nextFloat() - 1.2f);

    const auto folder = testsupport::testHome().getChildFile ("renderoutput");
    folder.createDirectory();
    const auto ours = folder.getChildFile ("stream.wav"), theirs = folder.getChildFile ("framework.wav");
    ours.deleteFile();
    theirs.deleteFile();

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (theirs), 48000.0, 2, 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    RenderOutput::Stream stream (ours, 48000.0, 2);
    ASSERT_TRUE (stream.ok());
    size_t at = 0;
    for (const int length : { 1, 2, 7, 512, 333, 64 })
        for (; at + (size_t) length <= values.size(); at += (size_t) length)
        {
            juce::AudioBuffer<float> block (2, length);
            for (int i = 0; i < length; ++i)
            {
                block.setSample (0, i, values[at + (size_t) i]);
                block.setSample (1, i, -values[values.size() - 1 - at - (size_t) i]);
            }
            ASSERT_TRUE (stream.append (block, length));
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (block, 0, length));
            if (length == 1 && at > 200)
                break;
        }
    writer.reset();
    ASSERT_EQ (stream.finish ((double) at / 48000.0, 1.0), 0);
    EXPECT_GT (at, values.size() / 2);
    EXPECT_TRUE (bytesOf (ours) == bytesOf (theirs));
}
