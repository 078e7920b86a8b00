// The played range's fades and the crossfade given to every looped sample at once.
#include "engines/sampler/SampleEdits.h"
#include "engines/sampler/SamplerEngine.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
/** A layer holding one sample of `frames` frames at 0.5 (imported from a WAV of that constant). */
struct FadeRig
{
    SamplerEngine layer;
    explicit FadeRig (int frames)
    {
        juce::AudioBuffer<float> dc (1, frames);
        for (int i = 0; i < frames; ++i) dc.setSample (0, i, 0.5f);
        const auto file = testsupport::testHome().getChildFile ("dc.wav");
        // FileOutputStream appends to a file that exists, and every rig uses the same name, so an
        // old file has to go first.
        file.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 32, {}, 0));
        w->writeFromAudioSampleBuffer (dc, 0, frames);
        // Destroying the writer finishes the WAV header and closes the stream it owns; the import
        // below needs the complete file.
        w.reset();
        EXPECT_EQ (layer.importSampleFile (file), 0);
    }
    float at (int i) const { return layer.layerSamples[0].audio.getSample (0, i); }
};
} // namespace

TEST (SampleFade, FadesFollowTheCrossfadeLengthAndCurve)
{
    struct Case { bool in; int curve, xfade, start, end, probe; float expected; const char* why; };
    // Samples start at 0.5, so a gain of one half reads 0.25. Frame 1050 is 50/100 into the fade;
    // with no crossfade frame 1128 is 128/256, and in the 40-frame range frame 1020 is 20/40. In
    // the S-curve row frame 4925 is 25/100 into the fade out, where the gain is 1 - 2.5 * 0.0625 =
    // 0.84375.
    const Case cases[] = {
        { true, 1, 100, 1000, 5000, 1050, 0.25f, "linear in, halfway" },
        { true, 1, 100, 1000, 5000, 1100, 0.5f, "after the fade: untouched" },
        { false, 1, 100, 1000, 5000, 4950, 0.25f, "linear out, halfway" },
        { false, 2, 100, 1000, 5000, 4925, 0.5f * (1.0f - (3.0f - 2.0f * 0.25f) * 0.0625f), "S-curve out" },
        { true, 0, 100, 1000, 5000, 1050, 0.5f * std::sin (0.5f * 1.5707964f), "equal power in" },
        { true, 1, 0, 1000, 5000, 1128, 0.25f, "no crossfade: 256 frames" },
        { true, 1, 100, 1000, 1001, 1000, 0.5f, "a range under 2 frames: nothing" },
        { true, 1, 100, 1000, 1040, 1020, 0.25f, "a short range: its own length" },
    };
    for (const auto& c : cases)
    {
        // A new layer for each row, because the fade rewrites the sample's audio in place.
        FadeRig rig (8000);
        auto& s = rig.layer.layerSamples[0];
        s.xfadeLen = c.xfade;
        s.xfadeCurve = c.curve;
        SampleEdits::processFade (rig.layer, 0, c.start, c.end, c.in);
        EXPECT_NEAR (rig.at (c.probe), c.expected, 1e-4f) << c.why;
    }
}

TEST (SampleFade, ApplyToAllTouchesOnlyLoopedSamples)
{
    FadeRig rig (8000);
    const auto file = testsupport::testHome().getChildFile ("dc.wav");
    ASSERT_EQ (rig.layer.importSampleFile (file), 1);
    rig.layer.setLoopEdit (0, 100, 4000, 64, true);
    rig.layer.setLoopEdit (1, 100, 4000, 64, false);
    // Returns how many samples were changed, and only sample 0 loops. The curve choice counts from
    // 1, so 2 stores curve 1, and the 0 below keeps the curve.
    EXPECT_EQ (SampleEdits::setCrossfadeOfAllLoops (rig.layer, 0, 2), 1);
    EXPECT_EQ (rig.layer.layerSamples[0].xfadeLen, 0);
    EXPECT_EQ (rig.layer.layerSamples[0].xfadeCurve, 1);
    EXPECT_EQ (rig.layer.layerSamples[1].xfadeLen, 64);
    EXPECT_EQ (SampleEdits::setCrossfadeOfAllLoops (rig.layer, -5, 0), 1);
    EXPECT_EQ (rig.layer.layerSamples[0].xfadeLen, 0) << "never negative";
    EXPECT_EQ (rig.layer.layerSamples[0].xfadeCurve, 1) << "no curve chosen: kept";
}
