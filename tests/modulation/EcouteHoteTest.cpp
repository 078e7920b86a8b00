#include "instrument/EcouteHote.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
juce::AudioBuffer<float> sine (double hz, double sr, int frames, int channels = 2)
{
    juce::AudioBuffer<float> b (channels, frames);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < frames; ++i)
            b.setSample (ch, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sr));
    return b;
}

/** Renders the player as the road would until it stops (or a limit); returns the audio. */
juce::AudioBuffer<float> renderUntilSilent (EcouteHote& p, int block, int maxFrames)
{
    juce::AudioBuffer<float> out (2, maxFrames);
    out.clear();
    int pos = 0;
    while (pos < maxFrames && p.isPlaying())
    {
        const int n = std::min (block, maxFrames - pos);
        p.renderAdding (out, pos, n);
        pos += n;
    }
    out.setSize (2, pos, true);
    return out;
}

int lastAudibleFrame (const juce::AudioBuffer<float>& b)
{
    for (int i = b.getNumSamples() - 1; i >= 0; --i)
        if (std::abs (b.getSample (0, i)) > 1e-4f) return i;
    return -1;
}

juce::File writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, double sr)
{
    auto f = testsupport::testHome().getChildFile (name);
    f.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), sr,
                                                                     (unsigned) audio.getNumChannels(), 24, {}, 0));
    EXPECT_NE (w, nullptr);
    w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return f;
}

std::unique_ptr<juce::AudioFormatReader> open (const juce::File& f)
{
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    return std::unique_ptr<juce::AudioFormatReader> (fm.createReaderFor (f));
}
} // namespace

TEST (EcouteHote, PlaysAtItsOwnPitchAndLengthOnAnotherDeviceRate)
{
    EcouteHote p;
    p.prepareToPlay (512, 48000.0);
    p.jouer (this, sine (441.0, 44100.0, 44100), 44100.0);
    EXPECT_TRUE (p.isPlaying());
    const auto out = renderUntilSilent (p, 512, 96000);
    EXPECT_FALSE (p.isPlaying());
    EXPECT_NEAR (lastAudibleFrame (out), 48000, 4);
    EXPECT_NEAR (testsupport::peakFrequency (out.getReadPointer (1), 32768, 48000.0), 441.0, 2.0);
    EXPECT_TRUE (testsupport::allFinite (out));
}

TEST (EcouteHote, TheLastStarterOwnsThePlayer)
{
    EcouteHote p;
    p.prepareToPlay (256, 44100.0);
    int panelA = 0, panelB = 0;
    p.jouer (&panelA, sine (300.0, 44100.0, 44100), 44100.0);
    EXPECT_TRUE (p.getOwner() == &panelA && p.isPlaying());
    p.jouer (&panelB, sine (500.0, 44100.0, 44100), 44100.0);
    EXPECT_FALSE (p.getOwner() == &panelA && p.isPlaying());
    EXPECT_TRUE (p.getOwner() == &panelB && p.isPlaying());
    // Only B's sound is heard.
    juce::AudioBuffer<float> out (2, 8192);
    out.clear();
    for (int pos = 0; pos < 8192; pos += 256) p.renderAdding (out, pos, 256);
    EXPECT_NEAR (testsupport::peakFrequency (out.getReadPointer (0), 8192, 44100.0), 500.0, 5.0);

    // Empty sounds and bad rates change nothing; the owner stays B.
    p.jouer (&panelA, juce::AudioBuffer<float> (2, 0), 44100.0);
    p.jouer (&panelA, juce::AudioBuffer<float> (0, 100), 44100.0);
    p.jouer (&panelA, sine (300.0, 44100.0, 100), 0.0);
    p.jouer (&panelA, sine (300.0, 44100.0, 100), 1.0e9);
    EXPECT_FALSE (p.jouer (&panelA, nullptr));
    EXPECT_TRUE (p.getOwner() == &panelB && p.isPlaying());

    // The owner is kept after the sound is stopped.
    p.stop();
    EXPECT_FALSE (p.isPlaying());
    EXPECT_EQ (p.getOwner(), &panelB);
    juce::AudioBuffer<float> silent (2, 512);
    silent.clear();
    p.renderAdding (silent, 0, 512);
    EXPECT_EQ (testsupport::peakAbs (silent), 0.0f);
}

TEST (EcouteHote, StartingWithoutAudioRunningReturnsAtOnce)
{
    // No audio thread has ever acknowledged anything: nothing waits, and the latest sound plays
    // once audio starts.
    EcouteHote p;
    p.prepareToPlay (512, 44100.0);
    for (int i = 0; i < 5; ++i)
        p.jouer (this, sine (200.0 + 100.0 * i, 44100.0, 22050), 44100.0);
    EXPECT_TRUE (p.isPlaying());
    const auto out = renderUntilSilent (p, 512, 44100);
    EXPECT_NEAR (lastAudibleFrame (out), 22050, 4);
    EXPECT_NEAR (testsupport::peakFrequency (out.getReadPointer (0), 16384, 44100.0), 600.0, 4.0);
    p.collectGarbage();
}

TEST (EcouteHote, FilesAreReadAheadOffTheAudioThread)
{
    const auto stereo = sine (330.0, 22050.0, 30000);
    auto reader = open (writeWav ("take.wav", stereo, 22050.0));
    ASSERT_NE (reader, nullptr);
    EcouteHote p;
    p.prepareToPlay (480, 44100.0);
    ASSERT_TRUE (p.jouer (this, std::move (reader)));
    // Let the worker fill its buffer (the file fits in it), then play with no reading at all on
    // this thread: no allocation and no file access in the audio path.
    for (int i = 0; i < 500 && p.latestSound()->isStillReading(); ++i)
        juce::Thread::sleep (2);
    ASSERT_FALSE (p.latestSound()->isStillReading());

    juce::AudioBuffer<float> out (2, 70000);
    out.clear();
    {
        testsupport::ScopedAllocationCount count;
        for (int pos = 0; pos + 480 <= 70000; pos += 480) p.renderAdding (out, pos, 480);
        EXPECT_EQ (count.count(), 0);
    }
    EXPECT_FALSE (p.isPlaying());
    EXPECT_NEAR (lastAudibleFrame (out), 60000, 4);
    EXPECT_NEAR (testsupport::peakFrequency (out.getReadPointer (0), 32768, 44100.0), 330.0, 2.0);
}

TEST (EcouteHote, LongFileStreamsAndMonoPlaysOnBothSides)
{
    // Longer than the read-ahead buffer: it is refilled while playing. Before each block this
    // stand-in for the device waits until the worker has the block's frames ready, as a real
    // device's timing would allow.
    const auto mono = sine (220.0, 44100.0, 200000, 1);
    auto reader = open (writeWav ("long.wav", mono, 44100.0));
    ASSERT_NE (reader, nullptr);
    EcouteHote p;
    p.prepareToPlay (1024, 44100.0);
    ASSERT_TRUE (p.jouer (this, std::move (reader)));
    juce::AudioBuffer<float> out (2, 210000);
    out.clear();
    int pos = 0;
    while (p.isPlaying() && pos + 1024 <= out.getNumSamples())
    {
        for (int wait = 0; wait < 1000 && ! p.latestSound()->hasBuffered (1100); ++wait)
            juce::Thread::sleep (1);
        p.renderAdding (out, pos, 1024);
        pos += 1024;
    }
    EXPECT_FALSE (p.isPlaying());
    EXPECT_GT (lastAudibleFrame (out), 199000);
    EXPECT_NEAR (testsupport::rms (out.getReadPointer (0) + 150000, 4096),
                 testsupport::rms (out.getReadPointer (1) + 150000, 4096), 1e-4);
    EXPECT_GT (testsupport::rms (out.getReadPointer (1) + 150000, 4096), 0.3);
}
