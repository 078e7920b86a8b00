// Zone history per layer, the zone clipboard that carries its samples, and what the page shows of
// a zone (stack rank, the followed zone, names).
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/ZoneClipboard.h"
#include "engines/sampler/ZoneHistory.h"
#include "engines/sampler/ZoneSelection.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
SF2Zone zone (int lo, int hi, int velLo = 0, int velHi = 127, int sample = -1)
{
    SF2Zone z;
    z.keyLo = lo;
    z.keyHi = hi;
    z.velLo = velLo;
    z.velHi = velHi;
    z.sampleIndex = sample;
    return z;
}

// Key starts in list order, so one comparison checks both which zones are left and how they are
// ordered.
std::vector<int> keyLos (const SamplerEngine& e)
{
    std::vector<int> v;
    for (const auto& z : e.layerZones)
        v.push_back (z.keyLo);
    return v;
}

/** A sine of `hz` added to the layer's pool as a sample; its index. */
int addSine (SamplerEngine& layer, double hz, const char* name)
{
    return layer.importSampleFile (
        testsupport::writeSineWav (testsupport::testHome().getChildFile (juce::String (name) + ".wav"), hz, 44100));
}
} // namespace

// Each push takes the list from before its edit, so the 51 snapshots hold 0 to 50 zones. With room
// for 50, the empty list drops out and 50 undos end at the list of one zone.
TEST (ZoneHistory, FiftyOneEditsKeepFiftyAndRedoEndsWithAnEdit)
{
    SamplerEngine layer;
    ZoneHistory history;
    for (int i = 0; i < 51; ++i)
    {
        history.push (layer, 0);
        layer.addZone (zone (i, i));
    }
    EXPECT_EQ (history.undoCount (0), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE (history.undo (layer, 0));
    EXPECT_EQ (keyLos (layer), std::vector<int> { 0 }) << "the list from before the second edit";
    EXPECT_FALSE (history.undo (layer, 0));

    // One redo brings back the second zone; the push that follows has to drop the 49 steps still
    // left to redo.
    EXPECT_TRUE (history.redo (layer, 0));
    EXPECT_EQ (layer.layerZones.size(), 2u);
    history.push (layer, 0);
    EXPECT_FALSE (history.redo (layer, 0)) << "an edit forgets the redo";
}

TEST (ZoneHistory, EachLayerHasItsOwnPairAndABankChangeClearsIt)
{
    SamplerEngine a, b;
    ZoneHistory history;
    history.push (a, 0);
    a.addZone (zone (10, 20));
    // One push before two additions: a single undo has to remove both zones, and a second one
    // finds nothing.
    history.push (b, 1);
    b.addZone (zone (30, 40));
    b.addZone (zone (50, 60));

    // Undo in layer 1 goes back to layer 1's own snapshot, never to layer 0's.
    EXPECT_TRUE (history.undo (b, 1));
    EXPECT_TRUE (b.layerZones.empty());
    EXPECT_FALSE (history.undo (b, 1));
    EXPECT_EQ (a.layerZones.size(), 1u);

    history.clear (0);
    EXPECT_FALSE (history.undo (a, 0));
    // Clearing drops the snapshots but leaves the zones as they are.
    EXPECT_EQ (a.layerZones.size(), 1u);
    EXPECT_FALSE (history.undo (a, 7)) << "a layer outside 0..3 has no history";
}

TEST (ZoneClipboard, PasteInTheSameLayerKeepsSamplesElsewhereCarriesThem)
{
    SamplerEngine source, target;
    source.prepare (44100.0, 256);
    target.prepare (44100.0, 256);
    const int s440 = addSine (source, 440.0, "clip440");
    const int s220 = addSine (source, 220.0, "clip220");
    ASSERT_GE (s220, 0);
    // The zones are added in the opposite order to their samples, so zone 1 plays the first sample
    // and a mix-up of zone and sample index would show.
    source.addZone (zone (0, 59, 0, 127, s220));
    source.addZone (zone (60, 127, 0, 127, s440));
    const int t0 = addSine (target, 1000.0, "clip1000");
    target.addZone (zone (0, 127, 0, 127, t0));

    ZoneClipboard clip;
    clip.copy (source, { 1, 9 });
    ASSERT_EQ (clip.content().size(), 1u) << "an index outside the list is skipped";

    EXPECT_EQ (clip.paste (source), 1);
    EXPECT_EQ (source.layerZones.back().sampleIndex, s440) << "same layer, same bank: same sample";
    // The paste added a zone but no second copy of its sound.
    EXPECT_EQ (source.layerSamples.size(), 2u);

    EXPECT_EQ (clip.paste (target), 1);
    const int moved = target.layerZones.back().sampleIndex;
    // The index reaches into the sample list below, so a negative one has to end the test here.
    ASSERT_GE (moved, 0);
    EXPECT_NE (moved, t0);
    // This refers into the target's own list; adding samples to the target before the last use
    // below could leave it dangling.
    const auto& copied = target.layerSamples[(size_t) moved];
    EXPECT_EQ (copied.name, source.layerSamples[(size_t) s440].name);
    EXPECT_EQ (copied.audio.getNumSamples(), source.layerSamples[(size_t) s440].audio.getNumSamples());
    EXPECT_NE (copied.playback, nullptr);

    // A new bank in the source layer: the clipboard's samples are carried in again.
    source.createNewPreset ("empty");
    // The copied zone's sample number belonged to the replaced bank, so the paste has to bring the
    // sound along and give the zone a new index.
    EXPECT_EQ (clip.paste (source), 1);
    const int again = source.layerZones.back().sampleIndex;
    ASSERT_GE (again, 0);
    EXPECT_EQ (source.layerSamples[(size_t) again].name, copied.name);

    clip.copy (source, {});
    EXPECT_TRUE (clip.isEmpty());
    EXPECT_EQ (clip.paste (target), 0);
}

TEST (ZoneSelection, StackRankNarrowestZoneAndNames)
{
    // The first three zones share keys and velocities and form a stack. Rank counts from 1 in list
    // order, so index 1 is 2 of 3; index 9 is outside the list and gives a count of 0.
    const std::vector<SF2Zone> zones { zone (36, 48), zone (36, 48), zone (36, 48), zone (70, 80) };
    EXPECT_EQ (ZoneSelection::stackAt (zones, 1).rank, 2);
    EXPECT_EQ (ZoneSelection::stackAt (zones, 1).count, 3);
    EXPECT_EQ (ZoneSelection::stackAt (zones, 3).count, 1);
    EXPECT_EQ (ZoneSelection::stackAt (zones, 9).count, 0);
    EXPECT_EQ (ZoneSelection::caption ("Piano", zones[1], ZoneSelection::stackAt (zones, 1)),
               "Piano   (Vel 0-127)   layer 2/3  (click again to cycle)");
    EXPECT_EQ (ZoneSelection::caption ("Piano", zones[3], ZoneSelection::stackAt (zones, 3)), "Piano   (Vel 0-127)");

    const std::vector<SF2Zone> follow { zone (0, 127), zone (40, 50, 0, 100), zone (40, 50, 0, 100), zone (45, 45, 0, 127) };
    // Velocity 108 rules out zones 1 and 2, which end at 100. Of the two left, zone 3 spans one
    // key and wins over zone 0.
    EXPECT_EQ (ZoneSelection::narrowestZoneFor (follow, 45, 108, -1), 3);
    EXPECT_EQ (ZoneSelection::narrowestZoneFor (follow, 42, 90, -1), 1) << "equal spans: the earliest";
    EXPECT_EQ (ZoneSelection::narrowestZoneFor (follow, 42, 120, -1), 0);
    EXPECT_EQ (ZoneSelection::narrowestZoneFor ({ zone (40, 50) }, 30, 100, -1), -1);
    auto other = follow;
    for (auto& z : other)
        z.layerIndex = 1;
    // Zone 3 is still the narrowest at key 45 but now sits in layer 1, so asking for layer 0
    // leaves zone 0. The -1 used above sets no limit on the layer.
    other[0].layerIndex = 0;
    EXPECT_EQ (ZoneSelection::narrowestZoneFor (other, 45, 108, 0), 0) << "a soloed layer only";

    EXPECT_EQ (ZoneSelection::displayName ("Fl\xc3\xbbte"), juce::String (juce::CharPointer_UTF8 ("Fl\xc3\xbbte")));
    // A lone 0xfb byte is not valid UTF-8, so the text is expected to be read as Latin-1, one
    // character for each byte.
    const auto latin1 = ZoneSelection::displayName ("Fl\xfbte");
    EXPECT_EQ (latin1.length(), 5);
    EXPECT_EQ ((int) latin1[2], 0xfb);
}
