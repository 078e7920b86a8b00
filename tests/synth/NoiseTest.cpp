/*
 * Checks noise from file to output: loading and refusing recordings through NoiseLibrary, the
 * sample arithmetic of ColouredNoise and SharedNoise, and the exchange of recordings in a playing
 * MoogEngine. The library tests write real WAV files into the folder that NoiseLibrary::folder
 * returns, or next to it, and load them back by name. The later tests build each NoiseSample in
 * memory.
 */
#include "SynthTestHelpers.h"
#include "engines/synth/ColouredNoise.h"
#include "engines/synth/NoiseLibrary.h"
#include "engines/synth/SharedNoise.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// An old file is deleted first because a JUCE file stream opens at the end of an existing one.
// Channel 1 is written at half level. The WAV header is completed when the writer is destroyed on
// return, so the file can be loaded only after this call.
void writeMulti (const juce::File& f, int channels, int frames, double rate, float peak)
{
    juce::WavAudioFormat wav;
    f.deleteFile();
    std::unique_ptr<juce::OutputStream> os (f.createOutputStream().release());
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (os.get(), rate, (unsigned) channels, 16, {}, 0));
    ASSERT_NE (w, nullptr);
    // A created writer owns the stream, so os lets go only now; releasing before the check would
    // leak the stream if creation failed.
    os.release();
    juce::AudioBuffer<float> b (channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            b.setSample (c, i, peak * (float) std::sin (i * 0.01 + c) * (c == 1 ? 0.5f : 1.0f));
    w->writeFromAudioSampleBuffer (b, 0, frames);
}
} // namespace

TEST (NoiseLibrary, LoadsNormalisesAndBoundsRecordings)
{
    const auto dir = NoiseLibrary::folder();
    ASSERT_TRUE (dir.isDirectory());
    EXPECT_TRUE (dir.getFullPathName().endsWith ("Tactivane/Noises"));

    writeMulti (dir.getChildFile ("quiet.wav"), 1, 4410, 44100.0, 0.25f);
    auto n = NoiseLibrary::load ("quiet.wav");
    ASSERT_NE (n, nullptr);
    EXPECT_EQ (n->buffer.getNumChannels(), 1);
    EXPECT_NEAR (n->buffer.getMagnitude (0, n->length()), 0.9f, 1e-3);
    EXPECT_EQ (n->name, "quiet.wav");

    writeMulti (dir.getChildFile ("four.wav"), 4, 1000, 48000.0, 0.5f);
    n = NoiseLibrary::load ("four.wav");
    ASSERT_NE (n, nullptr);
    EXPECT_EQ (n->buffer.getNumChannels(), 2);
    EXPECT_EQ (n->sampleRate, 48000.0);

    writeMulti (dir.getChildFile ("long.wav"), 2, 48000 * 45, 48000.0, 0.5f);
    n = NoiseLibrary::load ("long.wav");
    ASSERT_NE (n, nullptr);
    // 45 s at 48000 Hz would be 2160000 frames; loading keeps the first 30 s, 1440000.
    EXPECT_EQ (n->length(), 1440000);

    // This peak is under two 16-bit steps, so the file is not all zeros. It still counts as silent
    // and is refused, where scaling to 0.9 would raise it 18000 times.
    writeMulti (dir.getChildFile ("silent.wav"), 1, 1000, 44100.0, 0.00005f);
    EXPECT_EQ (NoiseLibrary::load ("silent.wav"), nullptr);
}

TEST (NoiseLibrary, OnlyPlainNamesInsideTheFolderAreOpened)
{
    const auto dir = NoiseLibrary::folder();
    dir.getChildFile ("sub").createDirectory();
    // This file and the next really exist, so their refusal below comes from the name and not from
    // a missing file.
    writeMulti (dir.getChildFile ("sub/inner.wav"), 1, 1000, 44100.0, 0.5f);
    writeMulti (dir.getParentDirectory().getChildFile ("outside.wav"), 1, 1000, 44100.0, 0.5f);
    for (const char* bad : { "", "sub", "sub/inner.wav", "../outside.wav", "..", ".", "/etc/passwd", "a\\b.wav", "missing.wav" })
        EXPECT_EQ (NoiseLibrary::load (bad), nullptr) << bad;
    EXPECT_FALSE (NoiseLibrary::isPlainNameInside ("x\ny.wav", dir));
    EXPECT_TRUE (NoiseLibrary::isPlainNameInside ("rain.wav", dir));
}

TEST (NoiseGeneration, BrownConvergesAndLoopedRecordingsWrapEvenWithHugeSteps)
{
    ColouredNoise c;
    float out = 0.0f;
    for (int i = 0; i < 20000; ++i) out = c.next (0.4f, 2);
    // With a constant input the brown state settles on that input and the output on 3.5 times it:
    // 3.5 x 0.4 = 1.4.
    EXPECT_NEAR (c.brown, 0.4f, 1e-4);
    EXPECT_NEAR (out, 1.4f, 1e-3);

    NoiseSample rec;
    rec.buffer.setSize (1, 3);
    rec.buffer.setSample (0, 0, 0.1f); rec.buffer.setSample (0, 1, 0.2f); rec.buffer.setSample (0, 2, 0.3f);
    // The step is 7.3 samples in a recording of 3, so taking the length off once would leave 4.3;
    // the position has to wrap fully, to 1.3.
    rec.sampleRate = 48000.0 * 7.3;   // a step far longer than the recording
    SharedNoise shared (42);
    float l[64], r[64];
    shared.fill (l, r, 64, &rec, 48000.0, 0.0f, 0.0f, 0);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_GE (l[i], 0.1f - 1e-6f);
        EXPECT_LE (l[i], 0.3f + 1e-6f);
        EXPECT_EQ (l[i], r[i]);
    }
    EXPECT_LT (shared.position(), 3.0);

    // Generated white noise covers [-1, 1) and both channels carry it.
    shared.fill (l, r, 64, nullptr, 48000.0, 0.0f, 0.0f, 0);
    float lo = 1.0f, hi = -1.0f;
    for (int i = 0; i < 64; ++i) { lo = std::min (lo, l[i]); hi = std::max (hi, l[i]); EXPECT_EQ (l[i], r[i]); }
    EXPECT_LT (lo, -0.3f);
    EXPECT_GT (hi, 0.3f);
}

TEST (NoiseInLayer, ReplacedRecordingsAreFreedOffTheAudioThreadAndVoicesKeepPlaying)
{
    MoogEngine e;
    e.prepare (48000.0, 256);
    auto& p = e.params;
    synthtest::plainSine (p);
    p.osc1Level = 0.0f;
    p.noiseEnabled = true;
    p.noiseLevel = 1.0f;
    juce::MidiBuffer midi;
    midi.addEvent (synthtest::noteOn (2, 60), 0);
    midi.addEvent (synthtest::noteOn (3, 67), 0);
    juce::AudioBuffer<float> buf (2, 256);
    for (int round = 0; round < 8; ++round)
    {
        p.noiseMono = round % 2 == 0;
        p.noiseOneShot = round % 3 == 0;
        auto rec = std::make_unique<NoiseSample>();
        rec->buffer.setSize (round % 2 + 1, 50 + round * 300);
        for (int c = 0; c < rec->buffer.getNumChannels(); ++c)
            for (int i = 0; i < rec->length(); ++i)
                rec->buffer.setSample (c, i, (float) std::sin (i * 0.3));
        e.setNoiseSample (std::move (rec));
        for (int b = 0; b < 3; ++b)
        {
            buf.clear();
            juce::MidiBuffer m = round == 0 && b == 0 ? midi : juce::MidiBuffer();
            // Counting starts after the MIDI copy, so only processBlock is measured. Round 0,
            // which starts the notes, is not held to zero.
            testsupport::ScopedAllocationCount c;
            e.processBlock (m, buf, 256, nullptr, 0);
            if (round > 0) EXPECT_EQ (c.count(), 0);
            ASSERT_TRUE (testsupport::allFinite (buf));
        }
    }
    e.collectGarbage();
    EXPECT_LE (e.numHeldNoises(), 1u);
    // The last round has noiseOneShot off (7 % 3 = 1), so its recording loops and the final block
    // must still sound.
    EXPECT_GT (testsupport::peakAbs (buf), 0.0f);
    EXPECT_FALSE (e.loadNoise ("../escape.wav"));
    EXPECT_EQ (p.noiseFile, "../escape.wav");   // kept for the next save, never opened
    EXPECT_EQ (p.noiseSample.latestPublished(), nullptr);
}
