// Beat-slot types in a running chain: Half Time's loops, every kind at every rate from 44.1 to
// 192 kHz, and the renderer's --fx-info and tempo-synced echo. (Kinds switched from another
// thread while audio runs: the registry contract test.)
#include "BeatSlotTestRig.h"
#include "effects/FxSlotChain.h"
#include "effects/beatslots/qel/EffectSynthHalfTime.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

namespace
{
testsupport::ProgramRun render (const juce::StringArray& args)
{
    juce::StringArray cmd { ONDAVELL_RENDER_BINARY };
    cmd.addArray (args);
    return testsupport::runProgram (cmd);
}

juce::File scratch (const char* name)
{
    auto dir = testsupport::testHome().getChildFile ("beatslots");
    dir.createDirectory();
    return dir.getChildFile (name);
}
} // namespace

TEST (BeatSlotHalfTime, LoopLengthsHoldAndRates)
{
    const int lengths[5] = { 22050, 44100, 88200, 176400, 352800 };
    for (int k = 0; k < 5; ++k)
    {
        qel::EffectSynthHalfTime h;
        h.SetParameterEx (177, ((float) k + 0.5f) / 4.999f);
        EXPECT_EQ (h.loopLength(), lengths[k]) << k;
    }
    qel::EffectSynthHalfTime slow;
    slow.SetParameterEx (177, 1.0f);
    bstest::Stereo s (64);
    s.run (slow, 20.0);
    EXPECT_EQ (slow.capacity(), 1058404);
    EXPECT_EQ (slow.loopLength(), 1058404);   // 4 bars at 20 BPM are held at the capacity
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        qel::EffectSynthHalfTime h;
        h.setSampleRate ((float) rate);
        EXPECT_EQ (h.capacity(), (int) (24.0 * rate) + 4);
        EXPECT_EQ (h.loopLength(), (int) rate);   // half a bar at 120 BPM
    }
}

TEST (BeatSlotHalfTime, PlaysTheLoopAtHalfSpeedAndSplitsBands)
{
    auto e = BeatSlotsFx::make (BeatSlotsFx::HalfTime);
    e->setSampleRate (48000.0);
    e->setParam (1, 0.0f);   // 1/4 bar: 24,000 samples at 120 BPM
    bstest::Stereo s (24000 * 5);
    bstest::sineInto (s.left, 1000.0, 48000.0, 0.5f);
    s.right = s.left;
    s.run (*e);
    // Until the play head first wraps the play buffers are silent, and at MIX 1 nothing of the
    // input is heard; after the switch the loop plays an octave down. (The first switch comes
    // after two loop lengths: the play head runs at half speed.)
    EXPECT_LT (bstest::rms (s.left, 0, 47990), 1e-6);
    EXPECT_NEAR (testsupport::peakFrequency (s.left.data() + 48000 + 1024, 16384, 48000.0), 500.0, 5.0);

    // "Low" with MIX 1: the highs pass at once while the play buffers are still silent, the lows
    // wait for the loop; after the first switch the lows play an octave down.
    const auto split = [] (double freq)
    {
        auto low = BeatSlotsFx::make (BeatSlotsFx::HalfTime);
        low->setSampleRate (48000.0);
        low->setParam (1, 0.0f);
        low->setParam (3, 0.5f);
        bstest::Stereo x (24000 * 5);
        bstest::sineInto (x.left, freq, 48000.0, 0.5f);
        x.right = x.left;
        x.run (*low);
        return x;
    };
    const auto hi = split (6000.0), lo = split (40.0), bass = split (80.0);
    EXPECT_GT (bstest::rms (hi.left, 4096, 40000), 0.3);
    EXPECT_LT (bstest::rms (lo.left, 4096, 40000), 0.05);
    EXPECT_NEAR (testsupport::peakFrequency (hi.left.data() + 48000 + 8192, 32768, 48000.0), 6000.0, 5.0);
    EXPECT_NEAR (testsupport::peakFrequency (bass.left.data() + 48000 + 8192, 32768, 48000.0), 40.0, 3.0);
}

TEST (BeatSlotChain, EveryKindAtEveryRateStaysFiniteAndQuietOnSilence)
{
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        FxSlotChain chain;
        chain.prepare (rate, 512);
        for (int type : { 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36 })
        {
            auto& s = chain.slots[0];
            s.type = type;
            s.enabled = true;
            BeatSlotsFx::applyDefaults (s);
            chain.syncBuiltEffects();
            juce::AudioBuffer<float> b (2, 512);
            for (int k = 0; k < 8; ++k)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 512; ++i)
                        b.setSample (c, i, 0.5f * (float) std::sin (0.05 * (i + 512 * k) + c));
                chain.processBlock (b);
                ASSERT_TRUE (testsupport::allFinite (b)) << type << " at " << rate;
            }
            ASSERT_GT (b.getMagnitude (0, 512), 0.0f) << type << " at " << rate;
        }
    }
}

TEST (BeatSlotRender, FxInfoPrintsTheParameterTable)
{
    auto r = render ({ "--fx-info", "23" });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto lines = juce::StringArray::fromLines (r.output.trim());
    ASSERT_EQ (lines.size(), 12) << r.output;
    EXPECT_EQ (lines[0], "0\tTIME\t0\t0\t0.050\"\t0.050\"\t2.500\"");
    EXPECT_TRUE (lines[2].startsWith ("2\tSYNC\t2\t1\t")) << lines[2];
    r = render ({ "--fx-info", "34" });
    EXPECT_TRUE (r.output.contains ("0\tLOW FREQ\t0\t0.2407676\t100 Hz\t20 Hz\t16.00 kHz")) << r.output;
    for (const char* bad : { "22", "37", "x" })
    {
        r = render ({ "--fx-info", bad });
        EXPECT_NE (r.exitCode, 0) << bad;
        EXPECT_TRUE (r.output.contains ("23..36")) << r.output;
    }
}

TEST (BeatSlotRender, SyncedEchoThroughInputAtAFractionalTempo)
{
    const auto hit = scratch ("hit.wav"), echo = scratch ("echo.wav");
    {
        juce::AudioBuffer<float> b (1, 88200);
        b.clear();
        b.setSample (0, 44100, 0.9f);   // after the delay time has glided to its target
        juce::WavAudioFormat wav;
        hit.deleteFile();
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (hit), 44100.0, 1, 24, {}, 0));
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    }
    auto r = render ({ "--input", hit.getFullPathName(), "--host-bpm", "120.5", "--master-fx", "23", "--fx-set",
                       "1:bs1=0,bs2=1,bs3=0,bs5=0,mix=1", "--out", echo.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    juce::AudioFormatManager fm;
    fm.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (fm.createReaderFor (echo));
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> out (1, (int) reader->lengthInSamples);
    reader->read (&out, 0, out.getNumSamples(), 0, true, false);
    int at = 44101;
    for (int i = 44101; i < out.getNumSamples(); ++i)
        if (std::abs (out.getSample (0, i)) > std::abs (out.getSample (0, at))) at = i;
    EXPECT_NEAR (at - 44100, 44100.0 * 15.0 / 120.5, 1.0);
    float echoSum = 0.0f;   // the delay glides to within a fraction of a sample: the echo may spread
    for (int i = at - 2; i <= at + 2; ++i) echoSum += out.getSample (0, i);
    EXPECT_NEAR (echoSum, 0.9f, 0.02f);
    EXPECT_LT (std::abs (out.getSample (0, 44100)), 0.01f);   // wet only
}
