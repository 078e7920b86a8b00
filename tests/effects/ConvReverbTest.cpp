// Conv Reverb: impulse files read by our reader (refusals included), the engine switched in
// before the slot turns wet, the 512-sample wet lag, the pre-delay, long blocks, and a chain
// that never waits on a file when it is destroyed.
#include "FxTestRig.h"
#include "effects/FxOfflineSettle.h"
#include "effects/ImpulseFile.h"
#include "effects/types/FxConvReverb.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include "effects/FxSlotParams.h"

using namespace fxtest;

namespace
{
// These absolute paths point at sounds installed by other packages. The tests that use them don't
// skip when one is absent: the wait in settle() or the check on the read result fails instead.
const char* const greatHall = "/usr/share/gx_head/sounds/greathall.wav";
const char* const delta48k = "/usr/lib/lv2/zeroconvo.lv2/ir/delta-48k.wav";
const char* const mediumHall44k = "/usr/lib/python3/dist-packages/pyo/lib/snds/IRMediumHallStereo.wav";
const char* const cabinetWithSpaces = "/usr/share/gx_head/sounds/amps/Marshall JMP 2203  Jose Arredondo mod.wav";

// Returns null when the slot has built nothing yet or has built another type of effect. The
// pointer is borrowed from the slot, and the effect may still be loading its file, so finding one
// here doesn't mean the slot is wet.
FxConvReverb* convOf (FxSlotChain& chain, int slot = 0)
{
    const auto* b = chain.dsp[(size_t) slot].latestBuilt();
    return b != nullptr ? dynamic_cast<FxConvReverb*> (b->effect.get()) : nullptr;
}

// Only sets parameters: the engine appears later, through syncBuiltEffects() or settle(). The
// returned reference lets a test set further fields, such as the pre-delay, before that happens.
FxSlotParams& convSlot (Rig& rig, const juce::String& file, float mix = 1.0f, int index = 0)
{
    auto& s = rig.slot ((int) FxSlotType::ConvReverb, mix, index);
    s.irFile = file;
    return s;
}

// A failed ASSERT leaves only this function, not the test that called it, so callers still check
// what they dereference afterwards.
void settle (Rig& rig)
{
    juce::String reason;
    ASSERT_TRUE (FxOfflineSettle::waitUntilInUse (rig.chain, 10000, reason)) << reason;
}

juce::File writeWav (const juce::File& f, const juce::AudioBuffer<float>& audio, double rate)
{
    // An output stream on an existing file starts at its end, so a file left by an earlier run
    // would be appended to rather than replaced.
    f.deleteFile();
    juce::WavAudioFormat wav;
    // The writer takes over the released stream. Its destruction on return completes the WAV
    // header and closes the file, so the caller gets a file that is ready to read.
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (f.createOutputStream().release(), rate,
                                                                     (unsigned) audio.getNumChannels(), 24, {}, 0));
    w->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    return f;
}
} // namespace

TEST (ConvReverb, UnitImpulseGivesTheInputDelayedBy512Samples)
{
    Rig rig (48000.0, 256);
    convSlot (rig, delta48k);
    settle (rig);
    ASSERT_NE (convOf (rig.chain), nullptr);
    EXPECT_EQ (convOf (rig.chain)->state(), FxConvReverb::State::inUse);
    EXPECT_TRUE (convOf (rig.chain)->status().startsWith ("In use"));

    const auto in = noise (2, 6000, 0.5f, 3);
    auto out = in;
    rig.run (out);
    // The framework's normalisation gives a unit impulse the gain 0.125.
    double err = 0.0;
    // One figure covers both faults: sound inside the first 512 samples, and any departure from
    // the scaled copy after them. The slot is fully wet here, so no dry share may show up early.
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < 512; ++i) err = std::max (err, (double) std::abs (out.getSample (c, i)));
        for (int i = 512; i < 6000; ++i)
            err = std::max (err, (double) std::abs (out.getSample (c, i) - 0.125f * in.getSample (c, i - 512)));
    }
    EXPECT_LT (err, 1.0e-5);
}

TEST (ConvReverb, GreatHallMatchesADirectConvolutionOfTheTrimmedNormalisedResponse)
{
    const auto read = ImpulseFile::read (juce::File (greatHall));
    ASSERT_TRUE (read.ok) << read.error;
    EXPECT_EQ (read.sampleRate, 48000.0);
    const auto& ir = read.response;
    ASSERT_EQ (ir.getNumChannels(), 2);
    EXPECT_LE (ir.getNumSamples(), 112561);
    double loudest = 0.0;
    for (int c = 0; c < 2; ++c)
    {
        double e = 0.0;
        for (int i = 0; i < ir.getNumSamples(); ++i) e += (double) ir.getSample (c, i) * ir.getSample (c, i);
        loudest = std::max (loudest, e);
    }
    // The louder channel sets the level. A unit impulse has energy 1, and scaling it by 0.125
    // gives 0.125 * 0.125 = 1/64, the same gain the previous test expects.
    EXPECT_NEAR (loudest, 1.0 / 64.0, 1e-6) << "normalised as the framework does";

    Rig rig (48000.0, 512);
    convSlot (rig, greatHall);
    settle (rig);
    // A burst of 48 against N response samples gives N + 47 samples of output, starting at 512.
    // The buffer therefore holds the whole tail plus 17 samples where the reference is zero. The
    // short burst also keeps the direct sum at 48 products per sample.
    const int burst = 48, length = ir.getNumSamples() + 512 + burst + 16;
    juce::AudioBuffer<float> in (2, length);
    in.clear();
    auto src = noise (2, burst, 0.5f, 9);
    for (int c = 0; c < 2; ++c) in.copyFrom (c, 0, src, c, 0, burst);
    auto out = in;
    rig.run (out);
    for (int c = 0; c < 2; ++c)
    {
        double errorEnergy = 0.0, energy = 0.0;
        const float* h = ir.getReadPointer (c);
        for (int i = 512; i < length; ++i)
        {
            double ref = 0.0;
            for (int k = 0; k < burst; ++k)
            {
                // Index into the response after taking off the lag and the burst position. At i =
                // 512 only k = 0 lands inside it (t = 0); k = 1 gives -1 and is skipped.
                const int t = i - 512 - k;
                if (t >= 0 && t < ir.getNumSamples()) ref += (double) src.getSample (c, k) * h[t];
            }
            const double e = out.getSample (c, i) - ref;
            errorEnergy += e * e;
            energy += ref * ref;
        }
        // Error is measured against the reference energy of the same channel, so -80 dB means at
        // most one part in 10^8 of it.
        EXPECT_LT (10.0 * std::log10 (errorEnergy / energy), -80.0) << "channel " << c;
    }
}

TEST (ConvReverb, ResponsesAtOtherRatesAndNamesWithSpacesPlay)
{
    // A length of 0 seconds turns off the tail checks for that file.
    struct Case { const char* file; double rate; double seconds; };
    for (const auto& k : { Case { mediumHall44k, 48000.0, 66213.0 / 44100.0 }, Case { cabinetWithSpaces, 48000.0, 0.0 },
                           Case { greatHall, 96000.0, 112561.0 / 48000.0 } })
    {
        Rig rig (k.rate, 512);
        convSlot (rig, k.file);
        settle (rig);
        auto b = impulse (2, (int) (k.rate * (k.seconds + 0.2)) + 2048);
        rig.run (b);
        EXPECT_TRUE (testsupport::allFinite (b)) << k.file;
        EXPECT_EQ (peakOf (b, 0, 0, 512), 0.0f) << k.file;
        EXPECT_GT (peakOf (b, 0, 512, 1024), 0.0f) << k.file;
        if (k.seconds > 0.5)
        {
            // The tail lasts as long as the response, resampled to the slot's rate.
            const int end = 512 + (int) (k.rate * k.seconds);
            EXPECT_GT (peakOf (b, 0, end / 2, end / 2 + 4096), 2.0e-5f) << k.file;
            // The 256 samples are slack around the end of the tail. For the medium hall, 66213
            // samples at 44.1 kHz become 72068 at 48 kHz, so end is 72580 and silence is required
            // from 72836.
            EXPECT_LT (peakOf (b, 0, end + 256, b.getNumSamples()), 1.0e-6f) << k.file;
        }
    }
}

TEST (ConvReverb, PreDelayHoldsAtFiftyMsAtNinetySixKiloHertzAndDelaysTheDryShareToo)
{
    // The expected shift is the pre-delay in samples, plus 512 only when the slot is wet: 100 ms
    // at 48 kHz is 4800, or 5312 at full mix. The last case, 0.01 ms, is 0.48 of a sample and must
    // come out as no delay.
    struct Case { double rate; float ms; float mix; int expected; };
    // (At 96 kHz the unit impulse, resampled by the framework, peaks a sample late: the dry share
    // shows the pre-delay exactly.)
    for (const auto& k : { Case { 48000.0, 100.0f, 1.0f, 4800 + 512 }, Case { 96000.0, 100.0f, 0.0f, 4800 },
                           Case { 48000.0, 100.0f, 0.0f, 4800 }, Case { 48000.0, 0.0f, 0.0f, 0 },
                           Case { 48000.0, 0.01f, 0.0f, 0 } })
    {
        Rig rig (k.rate, 512);
        convSlot (rig, delta48k, k.mix).irPreDelay = k.ms;
        settle (rig);
        auto b = impulse (2, 8192, 100);
        rig.run (b);
        EXPECT_EQ (argMaxAbs (b, 0) - 100, k.expected) << k.rate << " Hz, " << k.ms << " ms, mix " << k.mix;
        EXPECT_EQ (argMaxAbs (b, 1) - 100, k.expected);
    }
}

TEST (ConvReverb, SlotIsDryUntilTheResponseIsInUseAndLongBlocksAreProcessed)
{
    Rig rig (48000.0, 8192);
    convSlot (rig, greatHall);
    const auto in = noise (2, 8192, 0.5f);
    auto b = in;
    rig.run (b);
    EXPECT_EQ (peakAbsAll (b), peakAbsAll (in)) << "no engine yet";
    // From here the engine exists but its response is not in use, so the slot must still pass its
    // input bit for bit; hence the exact comparison below.
    rig.chain.syncBuiltEffects();
    ASSERT_NE (convOf (rig.chain), nullptr);
    b = in;
    rig.run (b);
    for (int i = 0; i < 8192; ++i) ASSERT_EQ (b.getSample (0, i), in.getSample (0, i)) << "still reading";
    settle (rig);
    b = impulse (2, 8192 * 3);
    rig.run (b);
    EXPECT_EQ (peakOf (b, 0, 0, 512), 0.0f);
    EXPECT_GT (peakOf (b, 0, 512, 600), 0.0f);
    EXPECT_GT (rmsOf (b, 0, 4096 + 512, 8192 + 4096), 1.0e-5) << "the second 4,096-sample piece of a block is wet";
    EXPECT_GT (rmsOf (b, 1, 8192 * 2, 8192 * 3), 1.0e-6);

    // Choosing another file loads it into the same engine.
    auto* engine = convOf (rig.chain);
    rig.chain.slots[0].irFile = delta48k;
    settle (rig);
    EXPECT_EQ (convOf (rig.chain), engine);
    EXPECT_TRUE (convOf (rig.chain)->status().contains ("delta-48k.wav"));
}

TEST (ConvReverb, RefusedFilesLeaveTheSlotDryWithTheirMessage)
{
    const auto dir = testsupport::testHome().getChildFile ("impulses");
    dir.createDirectory();
    const auto text = dir.getChildFile ("notes.wav");
    text.replaceWithText ("This is not audio, only text named like a wave file.\n");
    const auto empty = dir.getChildFile ("empty.wav");
    empty.create();
    // Opening a pipe that has no writer blocks, so a reader that opened the path before checking
    // its kind would hang here instead of refusing it.
    const auto pipe = dir.getChildFile ("pipe.wav");
    ::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600);
    const auto huge = dir.getChildFile ("huge.wav");
    huge.replaceWithText ("RIFF");
    // Extends the file to one byte over the limit without writing that much data.
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), (off_t) ImpulseFile::maxBytes + 1), 0);
    const auto folder = dir.getChildFile ("folder.wav");
    folder.createDirectory();

    struct Case { juce::File file; const char* message; };
    for (const auto& k : { Case { text, "Could not read the impulse response " }, Case { empty, " is empty" },
                           Case { pipe, " is not a regular file" }, Case { huge, " is larger than 64 MB" },
                           Case { folder, " is not a regular file" }, Case { dir.getChildFile ("missing.wav"), " does not exist" } })
    {
        Rig rig;
        convSlot (rig, k.file.getFullPathName());
        juce::String reason;
        EXPECT_FALSE (FxOfflineSettle::waitUntilInUse (rig.chain, 5000, reason));
        auto* conv = convOf (rig.chain);
        ASSERT_NE (conv, nullptr);
        EXPECT_EQ (conv->state(), FxConvReverb::State::failed);
        EXPECT_TRUE (conv->status().contains (k.message)) << conv->status();
        EXPECT_TRUE (conv->status().contains (k.file.getFileName())) << conv->status();
        EXPECT_TRUE (reason.contains (k.message)) << reason;
        const auto in = noise (2, 2048, 0.5f);
        auto b = in;
        rig.run (b);
        for (int i = 0; i < 2048; ++i) ASSERT_EQ (b.getSample (1, i), in.getSample (1, i)) << k.file.getFileName();
    }

    // A response longer than 60 s is refused before it is decoded.
    juce::AudioBuffer<float> silence (1, 61 * 8000);
    silence.clear();
    // 61 s at 8 kHz in 24-bit mono is about 1.5 MB, far below the size limit, so only the duration
    // can cause this refusal.
    const auto r = ImpulseFile::read (writeWav (dir.getChildFile ("long.wav"), silence, 8000.0));
    EXPECT_FALSE (r.ok);
    EXPECT_TRUE (r.error.contains ("longer than 60 seconds")) << r.error;
}

TEST (ConvReverb, DestroyingAChainNeverWaitsForItsFile)
{
    const auto file = testsupport::testHome().getChildFile ("six-seconds.wav");
    writeWav (file, noise (2, 6 * 48000, 0.3f, 5), 48000.0);
    // Taken after the file is written, so that only building and destroying the chain are timed.
    const auto t0 = juce::Time::getMillisecondCounterHiRes();
    {
        auto rig = std::make_unique<Rig>();
        convSlot (*rig, file.getFullPathName());
        // Builds the engine and deliberately doesn't settle, so the rig is destroyed at the
        // closing brace without the test having waited for the file.
        rig->chain.syncBuiltEffects();
    }
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - t0, 1000.0);
}
