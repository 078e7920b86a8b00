// The zone's root, else its sample's: the zone table, the key map and the audition key show the
// key the voice plays the zone's sample at, before and after the zone's root changes. On the page's
// zone map, the root marker drags the root (before the zone's edges) and a root beyond the zone's
// keys is drawn on its nearer edge key as an arrow.
#include "support/GuiTestSupport.h"
#include "instrument/OwnedProcessor.h"
#include "OnSamplerPage.h"
#include "PeerDrag.h"
#include "ui/inspect/ComponentTree.h"
#include "ui/sampler/SamplerEditor.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/RegionMap.h"
#include "ui/sampler/SampleTable.h"
#include "ui/sampler/ZoneAudition.h"
#include "engines/sampler/SampleMapping.h"
#include <gtest/gtest.h>
#include <functional>

TEST (ZoneRoot, TableMapAndAuditionShowTheZonesRootElseTheSamples)
{
    SamplerEngine engine;
    LoadedSample s;
    s.index = 0;
    s.name = "Low";
    s.rootKey = 50;
    s.audio.setSize (1, 1000);
    engine.layerSamples.push_back (std::move (s));
    SF2Zone withSample;
    withSample.sampleIndex = 0;
    withSample.keyLo = 40;
    withSample.keyHi = 80;
    SF2Zone noSample;
    noSample.sampleIndex = 7;   // outside the pool
    engine.layerZones = { withSample, noSample };

    SampleTable table;
    table.engine = &engine;
    RegionMap map;
    map.engine = &engine;
    const auto expectRoot = [&] (size_t row, int root, const char* when) {
        const auto& z = engine.layerZones[row];
        const auto* sample = z.sampleIndex == 0 ? &engine.layerSamples[0] : nullptr;
        EXPECT_EQ (table.cellText ((int) row, 3), SampleMapping::noteName (root)) << when << " row " << row;
        EXPECT_EQ (map.rootOf (z), root) << when << " row " << row;
        EXPECT_EQ (ZoneAudition::auditionKey (z, sample), juce::jlimit (z.keyLo, z.keyHi, root)) << when << " row " << row;
    };
    expectRoot (0, 50, "no root of its own: the sample's");
    expectRoot (1, 60, "no root and no sample: middle C");
    engine.layerZones[0].rootKey = 64;
    engine.layerZones[1].rootKey = 72;
    expectRoot (0, 64, "after a root change");
    expectRoot (1, 72, "after a root change");
    EXPECT_EQ (table.cellText (0, 3), "E4");
}

namespace
{
/** The SAMPLER page in the editor's real window with one sine sample (its root 60) in layer 1. */
struct ZoneRootOnMap : samplertest::OnSamplerPage
{
    void SetUp() override
    {
        OnSamplerPage::SetUp();
        if (page == nullptr)
            return;
        sample = layer().importSampleFile (
            testsupport::writeSineWav (testsupport::testHome().getChildFile ("root.wav"), 440.0, 4410));
        ASSERT_GE (sample, 0);
        ASSERT_EQ (layer().layerSamples[(size_t) sample].rootKey, 60);
    }

    /** Adds a full-velocity zone over keys lo..hi with its own root. */
    void addZone (int lo, int hi, int root)
    {
        SF2Zone z;
        z.sampleIndex = sample;
        z.keyLo = lo;
        z.keyHi = hi;
        z.rootKey = root;
        layer().addZone (z);
    }

    /** Shows the layer's zones, zone 0 focused, with the map laid out. */
    void show()
    {
        page->refreshFromEngine();
        h->editor->resized();
        guitest::runFor (50);
        ASSERT_GT (page->regionMap.getWidth(), 300);
    }

    /** The x of key k's centre on the map, as the map places its keys. */
    int keyCentre (int k) const
    {
        const float w = (float) page->regionMap.getWidth();
        return ((int) ((float) k / 128.0f * w) + (int) ((float) (k + 1) / 128.0f * w)) / 2;
    }

    /** The Root column of table row `row` in the page's tree dump. */
    juce::String rootInTree (int row) const
    {
        const auto rows = guitest::treeNode (ComponentTree::dump (*page), "sampleTable")["rows"];
        return juce::StringArray::fromTokens (rows[row].toString(), ",", {})[2].trim();
    }

    /** The zone list the audio thread plays, taken at the top of a block. */
    std::vector<SF2Zone> played()
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        audioProcessor (h->processor).processBlock (buffer, midi);
        const auto* set = layer().currentPlaySet();
        return set != nullptr ? set->zones : std::vector<SF2Zone> {};
    }

    int sample = -1;
};
} // namespace

TEST_F (ZoneRootOnMap, APressOnTheMarkerByTheRightEdgeDragsTheRootAndLeavesTheKeys)
{
    addZone (36, 59, 59);   // the root on the zone's top key: its marker stands by the right edge
    addZone (80, 100, 90);
    show();
    auto& map = page->regionMap;
    const struct { const char* what; int focused; } cases[] = { { "the zone focused", 0 }, { "another zone focused", 1 } };
    for (const auto& c : cases)
    {
        page->selectZone (c.focused);
        const auto marker = map.rootMarker (0);
        ASSERT_EQ (marker.beyond, 0) << c.what;
        const int rightEdge = map.zoneBounds (0).getRight();
        const juce::Point<int> from { juce::roundToInt (marker.centreX) + 2, marker.bottom - 3 };
        ASSERT_LE (std::abs (from.x - rightEdge), 6) << c.what << ": the press lies on the edge's grab area too";
        ASSERT_EQ (map.rootMarkerAt (from.x, from.y), 0) << c.what;
        EXPECT_EQ (rootInTree (0), "B3") << c.what << ": the zone's root, not its sample's C4";

        samplertest::drag (map, from, { keyCentre (54), from.y });
        const auto& z = layer().layerZones[0];
        EXPECT_EQ (z.rootKey, 54) << c.what;
        EXPECT_EQ (z.keyLo, 36) << c.what;
        EXPECT_EQ (z.keyHi, 59) << c.what;
        EXPECT_EQ (page->getSelectedZone(), 0) << c.what << ": the dragged zone is shown";
        EXPECT_EQ (rootInTree (0), "F#3") << c.what;
        EXPECT_EQ (rootInTree (1), "F#6") << c.what << ": the other zone keeps its root";

        page->commands.undo();
        EXPECT_EQ (layer().layerZones[0].rootKey, 59) << c.what << ": the drag took one snapshot";
        EXPECT_EQ (rootInTree (0), "B3") << c.what;
    }
}

TEST_F (ZoneRootOnMap, ARootBeyondTheKeysGetsAnArrowOnTheNearerEdgeThatDrags)
{
    addZone (40, 63, 60);
    show();
    auto& map = page->regionMap;
    const struct { const char* what; int root, shownOn, beyond; } cases[] = {
        { "a root below the keys", 30, 40, -1 }, { "a root above the keys", 80, 63, 1 }, { "a root within", 50, 50, 0 } };
    for (const auto& c : cases)
    {
        auto z = layer().layerZones[0];
        z.rootKey = c.root;
        layer().updateZone (0, z);
        show();
        const auto marker = map.rootMarker (0);
        EXPECT_EQ (marker.beyond, c.beyond) << c.what;
        EXPECT_EQ (juce::roundToInt (marker.centreX), keyCentre (c.shownOn)) << c.what;
        const juce::Point<int> at { juce::roundToInt (marker.centreX), marker.bottom - 4 };
        const auto pixel = guitest::paint (map).getPixelAt (at.x, at.y);
        EXPECT_TRUE (guitest::near (pixel, juce::Colour (0xffcc7700), 8))
            << c.what << ": " << guitest::hex (pixel) << " at " << at.x << "," << at.y;
        ASSERT_EQ (map.rootMarkerAt (at.x, at.y), 0) << c.what;

        samplertest::drag (map, at, { keyCentre (52), at.y });
        EXPECT_EQ (layer().layerZones[0].rootKey, 52) << c.what;
        EXPECT_EQ (layer().layerZones[0].keyLo, 40) << c.what;
        EXPECT_EQ (layer().layerZones[0].keyHi, 63) << c.what;
    }
}

TEST_F (ZoneRootOnMap, EachGestureOnTheMapPublishesItsResultOnce)
{
    addZone (36, 59, 59);
    addZone (80, 100, 90);
    show();
    auto& map = page->regionMap;
    const auto centreY = [&] { return map.zoneBounds (0).getCentreY(); };
    const struct
    {
        const char* what;
        std::function<std::pair<juce::Point<int>, juce::Point<int>>()> path;
        std::function<bool (const SF2Zone&)> done;
    } gestures[] = {
        { "the root marker",
          [&] { const auto m = map.rootMarker (0);
                return std::pair { juce::Point<int> (juce::roundToInt (m.centreX), m.bottom - 3), juce::Point<int> (keyCentre (50), m.bottom - 3) }; },
          [] (const SF2Zone& z) { return z.rootKey == 50 && z.keyLo == 36 && z.keyHi == 59; } },
        { "the zone's body moved",
          [&] { return std::pair { juce::Point<int> (keyCentre (42), centreY()), juce::Point<int> (keyCentre (48), centreY()) }; },
          [] (const SF2Zone& z) { return z.keyLo > 36 && z.keyHi - z.keyLo == 23; } },
        { "the right edge",
          [&] { const int x = map.zoneBounds (0).getRight() - 2;
                return std::pair { juce::Point<int> (x, centreY()), juce::Point<int> (keyCentre (75), centreY()) }; },
          [] (const SF2Zone& z) { return z.keyHi > 70 && z.keyHi < 80; } },
        { "the top edge",
          [&] { const auto r = map.zoneBounds (0);
                return std::pair { juce::Point<int> (r.getCentreX(), r.getY() + 2), juce::Point<int> (r.getCentreX(), r.getCentreY()) }; },
          [] (const SF2Zone& z) { return z.velHi < 100 && z.velLo == 0; } },
    };
    for (const auto& g : gestures)
    {
        page->selectZone (0);
        const auto [from, to] = g.path();
        const auto before = layer().numPublished();
        samplertest::drag (map, from, to);
        EXPECT_EQ (layer().numPublished() - before, 1u) << g.what << ": one publication for the whole drag";
        EXPECT_TRUE (g.done (layer().layerZones[0])) << g.what;
        const auto zones = played();
        ASSERT_EQ (zones.size(), 2u) << g.what;
        EXPECT_TRUE (g.done (zones[0])) << g.what << ": the audio thread plays the gesture's result";
        EXPECT_EQ (zones[1].keyLo, 80) << g.what << ": the other zone is untouched";
    }
}

TEST_F (ZoneRootOnMap, TheZoneFormsRootFieldTypesOrDragsTheRootAndPublishesOncePerEdit)
{
    addZone (36, 59, -1);   // no root of its own: the field shows its sample's
    addZone (80, 100, 90);
    show();
    page->selectZone (0);
    auto& root = page->zoneForm.rootSlider;
    ASSERT_TRUE (root.isShowing() && root.isEnabled());
    EXPECT_EQ (root.getTextFromValue (root.getValue()), "C4 60");

    // A text typed into its value box, as the box hands it on: a note name, a key number, then
    // text that names neither (nothing changes, nothing is published).
    struct Typed { const char* text; int root; int publications; };
    for (const auto& t : { Typed { "d#3", 51, 1 }, Typed { "64", 64, 1 }, Typed { "Cello", 64, 0 } })
    {
        const auto before = layer().numPublished();
        root.setValue (root.getValueFromText (t.text), juce::sendNotificationSync);
        EXPECT_EQ (layer().layerZones[0].rootKey, t.root) << t.text;
        EXPECT_EQ (layer().numPublished() - before, (uint64_t) t.publications) << t.text;
        EXPECT_EQ (played()[0].rootKey, t.root) << t.text << ": the audio thread plays it";
        EXPECT_EQ (rootInTree (0), SampleMapping::noteName (t.root)) << t.text << ": the table follows";
    }
    EXPECT_EQ (layer().layerZones[1].rootKey, 90) << "the other zone is untouched";

    // Dragged through the window: the whole drag publishes once.
    const auto before = layer().numPublished();
    const auto centre = root.getLocalBounds().getCentre();
    samplertest::drag (root, centre, centre.translated (0, -60));
    const int dragged = layer().layerZones[0].rootKey;
    EXPECT_GT (dragged, 64);
    EXPECT_EQ (layer().numPublished() - before, 1u) << "one publication for the whole drag";
    EXPECT_EQ (played()[0].rootKey, dragged);
    EXPECT_EQ (root.getTextFromValue (root.getValue()), SampleMapping::noteName (dragged) + " " + juce::String (dragged));

    // What the text reads, case by case.
    struct Text { const char* text; int root; };
    for (const auto& c : { Text { "C4", 60 }, Text { "Bb3 58", 58 }, Text { "c-1", 0 }, Text { "200", 127 }, Text { "", 7 },
                           Text { "C4x", 7 }, Text { "G9", 127 } })
        EXPECT_EQ (SamplerZoneForm::rootFromText (c.text, 7), c.root) << c.text;
}
