// Loop re-bake with its three crossfade curves, loop and range edits, DC removal, normalise,
// trim and the zone list edits, on small buffers imported into a layer.
#include "SamplerFilesTestUtil.h"
#include "engines/sampler/SamplerEngine.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
/** A layer holding one imported sample with the given audio (float WAV: values kept exactly). */
struct EditFixture : ::testing::Test
{
    SamplerEngine layer;
    // Copy of the input, so expected values never come from what an edit left in the layer.
    juce::AudioBuffer<float> original;

    // Returns the slot the import was given, 0 for the first one. Tests assert on it before they
    // use s(), which indexes layerSamples directly.
    int load (const juce::AudioBuffer<float>& audio)
    {
        original.makeCopyOf (audio);
        const auto f = sftest::writeWav (sftest::freshFolder ("edits").getChildFile ("s.wav"), audio);
        return layer.importSampleFile (f);
    }
    LoadedSample& s (int i = 0) { return layer.layerSamples[(size_t) i]; }
    // Reads the baked buffer, while raw() reads the input, so a difference between the two shows
    // what the loop bake changed.
    float played (int i) { return s().playback->getSample (0, i); }
    float raw (int i) { return original.getSample (0, i); }
};

// Expected mix at weight t: 0 gives dst alone, 1 gives src alone. Curve 1 is linear, 2 is a
// smoothstep, anything else is equal power. At t = 0.25 the src weight is 0.25, 0.15625 and about
// 0.383 respectively.
float blend (int curve, float t, float dst, float src)
{
    if (curve == 1) return (1 - t) * dst + t * src;
    if (curve == 2) { const float w = t * t * (3 - 2 * t); return (1 - w) * dst + w * src; }
    return std::cos (t * juce::MathConstants<float>::halfPi) * dst + std::sin (t * juce::MathConstants<float>::halfPi) * src;
}
} // namespace

TEST_F (EditFixture, LoopCrossfadeFollowsEachCurveOverTheFramesBeforeTheLoopEnd)
{
    ASSERT_EQ (load (sftest::ramp (3000)), 0);
    for (int curve : { 0, 1, 2 })
    {
        SCOPED_TRACE (curve);
        layer.setLoopXfadeCurve (0, curve);
        // Each pass bakes again from the unchanged audio, so the result of one curve does not feed
        // the next.
        layer.setLoopEdit (0, 1000, 2000, 256, true);
        // The fade covers frames 1744 to 1999. Its source lies one loop length (1000 frames)
        // earlier, 744 to 999, just before the loop start. For k = 100 the weight is 0.390625 and
        // frame 1844 is mixed with 844.
        for (int k : { 0, 1, 100, 255 })
        {
            const float t = (float) k / 256.0f;
            EXPECT_NEAR (played (1744 + k), blend (curve, t, raw (1744 + k), raw (744 + k)), 1e-6f) << k;
        }
        EXPECT_EQ (played (1743), raw (1743));
        EXPECT_EQ (played (2000), raw (1000));     // the frame at the loop end repeats the loop start
        EXPECT_EQ (played (2001), raw (2001));
        EXPECT_EQ (played (999), raw (999));
        EXPECT_EQ (s().audio.getSample (0, 1800), raw (1800)) << "edits never touch the audio itself";
    }
}

TEST_F (EditFixture, CrossfadeIsLimitedByTheLoopStartAndSwitchedOffByZeroLength)
{
    ASSERT_EQ (load (sftest::ramp (3000)), 0);
    layer.setLoopEdit (0, 100, 1000, 256, true);              // the loop start limits it to 100 frames
    // With the full 256 frames the fade would begin at 744 and frame 899 would already be blended.
    EXPECT_EQ (played (899), raw (899));
    EXPECT_NE (played (901), raw (901));      // the weight starts at 0 on frame 900
    EXPECT_EQ (played (1000), raw (100));

    // The end frame is still overwritten with frame 0, although the 64 frames asked for cannot be
    // used.
    layer.setLoopEdit (0, 0, 500, 64, true);                  // starting at 0: nothing to blend
    EXPECT_EQ (played (499), raw (499));
    EXPECT_EQ (played (500), raw (0));

    // Frame 2000 keeps its own value here, unlike the case above, where a nonzero request was cut
    // down by the loop start.
    layer.setLoopEdit (0, 1000, 2000, 0, true);               // no crossfade: an exact copy
    for (int i : { 1999, 2000, 2001 })
        EXPECT_EQ (played (i), raw (i));
}

TEST_F (EditFixture, LoopAndRangeEditsClampTheirArguments)
{
    ASSERT_EQ (load (sftest::ramp (1000)), 0);
    struct Case { int start, end, xfade; int wantStart, wantEnd, wantXfade; };
    // An end of 5 before start 10 becomes start + 1 = 11, and a start of 2000 becomes 998, two
    // frames before the end. The first case stores a fade of 64 with only 10 frames before the
    // loop: that limit applies to the bake, not to the field.
    for (const auto& c : { Case { 10, 5, 64, 10, 11, 64 }, Case { -5, 5000, -3, 0, 1000, 0 }, Case { 2000, 3000, 8, 998, 1000, 8 } })
    {
        layer.setLoopEdit (0, c.start, c.end, c.xfade, true);
        EXPECT_EQ (s().loopStart, c.wantStart);
        EXPECT_EQ (s().loopEnd, c.wantEnd);
        EXPECT_EQ (s().xfadeLen, c.wantXfade);
    }
    layer.setLoopXfadeCurve (0, 7);
    EXPECT_EQ (s().xfadeCurve, 2);
    layer.setLoopXfadeCurve (0, -1);
    EXPECT_EQ (s().xfadeCurve, 0);

    layer.setLoopEdit (0, 100, 900, 16, true);
    // Narrowing the played range pulls the loop in from both sides, so it stays inside 200 to 800.
    layer.setSampleRange (0, 200, 800);
    EXPECT_EQ (s().smpStart, 200);
    EXPECT_EQ (s().smpEnd, 800);
    EXPECT_EQ (s().loopStart, 200);
    EXPECT_EQ (s().loopEnd, 800);
}

TEST_F (EditFixture, OutOfRangeIndicesAndEmptySlotsChangeNothing)
{
    ASSERT_EQ (load (sftest::ramp (1000)), 0);
    layer.layerSamples.push_back (LoadedSample());             // an empty slot at 1
    // With 100 frames in the slot, the setLoopEdit on it below cannot be turned away merely for
    // lack of audio.
    layer.layerSamples[1].audio.setSize (1, 100);
    // A bake installs a new buffer, so an unchanged pointer at the end means none took place.
    const auto before = s().playback;
    for (int i : { -1, 2 })
    {
        layer.setLoopEdit (i, 1, 2, 3, true);
        layer.setLoopXfadeCurve (i, 1);
        layer.setSampleRange (i, 1, 2);
        layer.processDCOffset (i, 0, -1);
        layer.processNormalize (i, 0, -1);
        layer.processTrim (i, 0, 10);
    }
    layer.setLoopEdit (1, 10, 20, 4, true);
    EXPECT_FALSE (layer.layerSamples[1].hasLoop);
    EXPECT_EQ (s().playback, before);
    EXPECT_EQ (s().audio.getNumSamples(), 1000);
}

TEST_F (EditFixture, DcRemovalAndNormaliseWorkOnTheirRangeOnly)
{
    juce::AudioBuffer<float> a (1, 400);
    // Even frames are 0.15 and odd ones 0.35. The mean over 100 to 399 is 0.25, and removing it
    // leaves -0.1 and 0.1.
    for (int i = 0; i < 400; ++i) a.setSample (0, i, 0.25f + (i % 2 ? 0.1f : -0.1f));
    ASSERT_EQ (load (a), 0);
    layer.processDCOffset (0, 100, -1);                          // frames 100 to the end
    EXPECT_FLOAT_EQ (s().audio.getSample (0, 99), a.getSample (0, 99));
    double sum = 0;
    for (int i = 100; i < 400; ++i) sum += s().audio.getSample (0, i);
    EXPECT_NEAR (sum / 300.0, 0.0, 1e-6);
    EXPECT_FLOAT_EQ (s().playback->getSample (0, 200), s().audio.getSample (0, 200)) << "re-baked";

    layer.processNormalize (0, 100, 200);                        // peak 0.1 there -> 0.99
    // getMagnitude takes a start and a count, processNormalize a start and an end; both cover
    // frames 100 to 199.
    EXPECT_NEAR (s().audio.getMagnitude (0, 100, 100), 0.99f, 1e-5f);
    // Past the normalised range only the DC removal shows: 0.15 - 0.25 = -0.1, without the gain of
    // 9.9.
    EXPECT_NEAR (s().audio.getSample (0, 250), a.getSample (0, 250) - 0.25f, 1e-6f);

    juce::AudioBuffer<float> silent (1, 100);
    silent.clear();
    SamplerEngine other;
    const auto f = sftest::writeWav (sftest::freshFolder ("silent").getChildFile ("z.wav"), silent);
    ASSERT_EQ (other.importSampleFile (f), 0);
    const auto oldPlayback = other.layerSamples[0].playback;
    // The peak is 0, so dividing by it would give no usable gain; the samples have to stay at
    // zero.
    other.processNormalize (0, 0, -1);
    EXPECT_EQ (other.layerSamples[0].audio.getMagnitude (0, 0, 100), 0.0f);
    EXPECT_NE (other.layerSamples[0].playback, oldPlayback) << "a silent range still re-bakes";
}

TEST_F (EditFixture, TrimKeepsTheRangeAndMovesLoopAndPlayedRange)
{
    ASSERT_EQ (load (sftest::ramp (1000)), 0);
    layer.setLoopEdit (0, 150, 250, 8, true);
    layer.processTrim (0, 50, 51);                               // one frame: nothing
    EXPECT_EQ (s().audio.getNumSamples(), 1000);

    // The end is exclusive, so frames 100 to 299 stay and positions move back by 100: the loop 150
    // to 250 becomes 50 to 150.
    layer.processTrim (0, 100, 300);
    ASSERT_EQ (s().audio.getNumSamples(), 200);
    EXPECT_EQ (s().audio.getSample (0, 0), raw (100));
    EXPECT_EQ (s().audio.getSample (0, 199), raw (299));
    EXPECT_EQ (s().loopStart, 50);
    EXPECT_EQ (s().loopEnd, 150);
    EXPECT_EQ (s().smpStart, 0);
    EXPECT_EQ (s().smpEnd, 200);
    EXPECT_TRUE (s().hasLoop);
    EXPECT_EQ (s().xfadeLen, 8);
    EXPECT_EQ (s().playback->getNumSamples(), 200);
}

TEST_F (EditFixture, EditsReachTheAudioThreadAsANewPlaySetWhileOldBuffersStayHeld)
{
    ASSERT_EQ (load (sftest::ramp (1000)), 0);
    layer.prepare (44100.0, 256);
    juce::AudioBuffer<float> out (2, 256);
    juce::MidiBuffer midi;
    out.clear();
    // The play set is read only after a block has run, here and after the edit.
    layer.processBlock (out, midi);
    const auto first = layer.currentPlaySet()->samples[0].playback;

    layer.setLoopEdit (0, 100, 900, 32, true);
    out.clear();
    layer.processBlock (out, midi);
    const auto* set = layer.currentPlaySet();
    EXPECT_EQ (set->samples[0].playback, s().playback);
    EXPECT_EQ (set->samples[0].loopStart, 100);
    EXPECT_TRUE (set->samples[0].hasLoop);
    // The edit puts a new buffer in place and does not write into the one that the audio thread
    // may be reading.
    EXPECT_NE (first, s().playback);
}

TEST (ZoneListEdits, AddRemoveUpdateAndRestoreKeepTheListWhole)
{
    SamplerEngine layer;
    SF2Zone a, b, c;
    // keyLo serves as a tag that tells the zones apart once the list has shifted.
    a.keyLo = 1; b.keyLo = 2; c.keyLo = 3;
    layer.addZone (a);
    layer.addZone (b);
    layer.addZone (c);
    layer.removeZone (1);
    // After the first removal only 0 and 1 exist, so 5 and -1 are ignored.
    layer.removeZone (5);
    layer.removeZone (-1);
    ASSERT_EQ (layer.layerZones.size(), 2u);
    EXPECT_EQ (layer.layerZones[1].keyLo, 3);
    layer.updateZone (0, c);
    // The list holds two zones, so the update at 2 that follows is one past the end and must not
    // append.
    layer.updateZone (2, a);
    EXPECT_EQ (layer.layerZones[0].keyLo, 3);
    const auto snapshot = std::vector<SF2Zone> { a };
    layer.restoreZoneSnapshot (snapshot);
    // Source and target are the same list, so emptying it before copying would lose the zone.
    layer.restoreZoneSnapshot (layer.layerZones);               // itself: nothing copied
    ASSERT_EQ (layer.layerZones.size(), 1u);
    EXPECT_EQ (layer.layerZones[0].keyLo, 1);
    EXPECT_TRUE (layer.zonesReady.load());
}
