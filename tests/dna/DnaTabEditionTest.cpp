// The DNA tab's edits apart from the display: whole-instrument moves, one-cell edits, the writes of
// "calibratedParams" into instrument.json and the calibration queue.
#include "DnaTestSupport.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/edit/DNAEdition.h"
#include <gtest/gtest.h>

namespace
{
// The position returned here is the setting's index in `reglages()`, and the tests below use it
// both as the first argument of `deplacer` and as the slot inside a `Valeurs` array. Looking it up
// by name keeps the tests independent of the order of the table.
int index (const char* name)
{
    const auto& rows = DNAParamsBuilder::reglages();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return (int) i;
    return -1;
}

/** An instrument of ready cells (note, layer) with their records; calibratedParams void. */
DNAInstrument cells (std::initializer_list<std::pair<int, const char*>> list)
{
    // `zones` and `zoneParams` grow together, one push each per turn, because a cell is addressed
    // by one index into both lists.
    DNAInstrument ins;
    for (const auto& [note, layer] : list)
    {
        DNAInstrument::Zone z;
        z.note = note;
        z.layer = layer;
        ins.zones.push_back (z);
        // `middleC` returns a record with `valid` set, which is what makes the cell ready. Just
        // the note number is replaced, so a cell for note 64 still carries the 261.63 Hz of middle
        // C.
        auto p = dnatest::middleC();
        p.note = note;
        ins.zoneParams.push_back (p);
    }
    return ins;
}

// Parses the file again from disk on every call, so the expectations see what was really written
// and not a value held in memory.
juce::var lire (const juce::File& folder)
{
    return juce::JSON::parse (folder.getChildFile ("instrument.json"));
}
} // namespace

TEST (DnaTabEdition, GlobalMovesFollowTheWorkedExamples)
{
    // `selected` is the value of the setting on the selected cell when the move began, `knob` the
    // value the control shows now. `cells` holds the values before the move and `expected` the
    // results, index by index.
    struct Cas
    {
        const char* reglage;
        float selected, knob;
        std::vector<float> cells, expected;
    };
    // In the third row the ratio is 150 / 100 = 1.5, so 400 would become 600 and stops at 500. In
    // the last row the difference is -0.5, so 0.2 would become -0.3 and stops at 0.
    const Cas cases[] {
        { "decayScale", 1.0f, 1.5f, { 0.8f, 2.0f }, { 1.2f, 3.0f } },          // by ratio
        { "levelDb", -6.0f, -3.0f, { -10.0f, -4.0f }, { -7.0f, -1.0f } },      // by difference
        { "noiseT60Ms", 100.0f, 150.0f, { 400.0f }, { 500.0f } },              // ratio, clamped to the maximum
        { "noiseT60Ms", 100.0f, 100.0f, { 400.0f }, { 400.0f } },              // back at the start: exact
        { "hardness", 0.5f, 0.0f, { 0.2f }, { 0.0f } },                        // difference, clamped to the minimum
    };
    for (const auto& c : cases)
    {
        const int i = index (c.reglage);
        ASSERT_GE (i, 0) << c.reglage;
        for (size_t k = 0; k < c.cells.size(); ++k)
            EXPECT_NEAR (DNAEdition::deplacer (i, c.knob, c.selected, c.cells[k]), c.expected[k], 1e-4f)
                << c.reglage << " cell " << k;
    }
}

TEST (DnaTabEdition, GlobalMoveWritesOnlyMovedSettingsAndSkipsCellsWithoutDna)
{
    auto ins = cells ({ { 60, "mf" }, { 64, "mf" }, { 67, "mf" } });
    ins.zoneParams[0].decayScale = 1.0f;
    ins.zoneParams[1].decayScale = 2.0f;
    ins.zoneParams[2].valid = false;   // not measured: no snapshot entry, untouched
    // The `juce::var` built from this raw pointer takes a counted reference, so the object needs
    // no delete.
    auto* kept = new juce::DynamicObject();
    kept->setProperty ("hardness", 0.33);
    ins.zones[1].calibratedParams = juce::var (kept);

    std::vector<DNAEdition::Instantane> snapshot;
    DNAEdition::Valeurs reference {};
    // Cell 0 is the selected one: `reference` receives its settings, hence a decayScale of 1.0,
    // and the snapshot gets one entry for each of the two valid cells.
    DNAEdition::prendreInstantane (ins, 0, snapshot, reference);
    ASSERT_EQ (snapshot.size(), 2u);

    // Starting from `reference` leaves a single setting different, which is how `appliquerGlobal`
    // can tell a moved setting from the others.
    auto knobs = reference;
    knobs[(size_t) index ("decayScale")] = 1.2345678f;
    // Copying a `juce::var` that holds an object shares that object, while a float such as
    // decayScale is duplicated. The last expectation of this test therefore looks at the float.
    auto copy = ins;
    const auto touched = DNAEdition::appliquerGlobal (copy, snapshot, reference, knobs);
    ASSERT_EQ (touched.size(), 2u);
    EXPECT_NEAR (copy.zoneParams[1].decayScale, 2.0f * 1.2345678f, 1e-4f);
    // The live record holds 2 x 1.2345678 = 2.4691356, but the value kept for the file is rounded
    // to 2.469.
    EXPECT_DOUBLE_EQ ((double) copy.zones[1].calibratedParams["decayScale"], 2.469);
    EXPECT_DOUBLE_EQ ((double) copy.zones[1].calibratedParams["hardness"], 0.33);   // not moved: kept
    EXPECT_FALSE (copy.zones[0].calibratedParams.hasProperty ("levelDb"));            // not moved: absent
    EXPECT_TRUE (copy.zones[2].calibratedParams.isVoid());
    // The snapshot is the original: the instrument it came from is unchanged.
    EXPECT_FLOAT_EQ (ins.zoneParams[1].decayScale, 2.0f);
}

TEST (DnaTabEdition, OneCellEditOnAnUnreadyCellChangesNothing)
{
    auto ins = cells ({ { 60, "mf" } });
    ins.zoneParams[0].valid = false;
    // An all-zero set of knobs is enough here, since the call has to refuse before it uses them.
    DNAEdition::Valeurs knobs {};
    EXPECT_FALSE (DNAEdition::appliquerUne (ins, 0, knobs));
    EXPECT_TRUE (ins.zones[0].calibratedParams.isVoid());
    // Index 5 lies past the single zone and gets the same false as a cell that is not ready.
    EXPECT_FALSE (DNAEdition::appliquerUne (ins, 5, knobs));
}

TEST (DnaTabEdition, CellsAreFoundAgainByNoteAndLayer)
{
    const auto ins = cells ({ { 60, "pp" }, { 60, "mf" }, { 64, "mf" } });
    // Zone 0 has the right note but layer pp, so both parts of the key must match before an index
    // is accepted.
    EXPECT_EQ (DNAEdition::retrouver (&ins, 60, "mf"), 1);
    EXPECT_EQ (DNAEdition::retrouver (&ins, 61, "mf"), 0);   // gone: the first zone
    const DNAInstrument empty;
    // Falling back to the first zone needs at least one zone, so an empty instrument and a null
    // pointer both give -1 instead of 0.
    EXPECT_EQ (DNAEdition::retrouver (&empty, 60, "mf"), -1);
    EXPECT_EQ (DNAEdition::retrouver (nullptr, 60, "mf"), -1);
}

TEST (DnaTabEdition, WritesGoToTheFirstMatchingZoneOnly)
{
    const auto folder = dnatest::freshFolder ("tab-writes");
    // Two zones for (60, mf); one whose note is the text "60"; a layer "MF" that is not "mf".
    const auto text = dnatest::instrumentText (
        "{\"note\": 60, \"layer\": \"mf\", \"sample\": \"a.wav\", \"score\": 0.5},"
        "{\"note\": 60, \"layer\": \"mf\", \"sample\": \"b.wav\"},"
        "{\"note\": \"62\", \"layer\": \"pp\", \"sample\": \"c.wav\"},"
        "{\"note\": 64, \"layer\": \"MF\", \"sample\": \"d.wav\"}");
    ASSERT_TRUE (folder.getChildFile ("instrument.json").replaceWithText (text));

    // The three edits below hold references to this one object, so every zone that is written
    // receives the same content.
    auto* o = new juce::DynamicObject();
    o->setProperty ("decayScale", 1.5);
    // The third edit names (64, mf), which no zone has. It is passed over without stopping the
    // other two, and `ecrit` is still true.
    const auto r = DNAEdition::ecrireCalibratedParams (folder, { { 60, "mf", juce::var (o) }, { 62, "pp", juce::var (o) },
                                                                 { 64, "mf", juce::var (o) } });
    EXPECT_TRUE (r.ecrit);
    EXPECT_FALSE (r.illisible);
    const auto zones = lire (folder)["zones"];
    EXPECT_DOUBLE_EQ ((double) zones[0]["calibratedParams"]["decayScale"], 1.5);
    EXPECT_DOUBLE_EQ ((double) zones[0]["score"], 0.5);   // other keys keep their values
    // The second zone has the same note and layer as the first, and stays without the key because
    // the search ends at the first match.
    EXPECT_FALSE (zones[1].hasProperty ("calibratedParams"));
    EXPECT_TRUE (zones[2]["calibratedParams"].isObject());   // "62" is note 62
    EXPECT_FALSE (zones[3].hasProperty ("calibratedParams"));   // "MF" is not "mf"

    // A reset writes null.
    EXPECT_TRUE (DNAEdition::ecrireCalibratedParams (folder, { { 60, "mf", juce::var() } }).ecrit);
    // JSON null is read back as a void var, just as an absent key would be. `hasProperty` tells
    // the two apart, and the text check below confirms the literal null in the file.
    EXPECT_TRUE (lire (folder)["zones"][0].hasProperty ("calibratedParams"));
    EXPECT_TRUE (lire (folder)["zones"][0]["calibratedParams"].isVoid());
    EXPECT_TRUE (folder.getChildFile ("instrument.json").loadFileAsString().contains ("\"calibratedParams\": null"));
}

TEST (DnaTabEdition, AnUnparsableFileIsLeftAloneAndSaysSo)
{
    const auto folder = dnatest::freshFolder ("tab-invalid");
    const juce::String broken ("{\"zones\": [ {\"note\": 60, ");
    // The first text is cut off and is not JSON at all; the second parses, but its `zones` is a
    // number and not an array. Both count as unreadable.
    for (const auto& content : { broken, juce::String ("{\"zones\": 3}") })
    {
        ASSERT_TRUE (folder.getChildFile ("instrument.json").replaceWithText (content));
        const auto r = DNAEdition::ecrireCalibratedParams (folder, { { 60, "mf", juce::var (1.0) } });
        EXPECT_TRUE (r.illisible) << content;
        EXPECT_FALSE (r.ecrit);
        // The whole text is compared, so even a rewrite that merely changed the spacing would
        // fail.
        EXPECT_EQ (folder.getChildFile ("instrument.json").loadFileAsString(), content);
    }
}

TEST (DnaTabEdition, TenThousandVanishedCellsRunInALoop)
{
    const auto ins = cells ({ { 60, "mf" } });
    std::vector<DNAEdition::Case> queue;
    // No zone has note 20, so each of these entries must be dropped before the real one is
    // reached. Handling one entry per nested call would go 10000 calls deep.
    for (int i = 0; i < 10000; ++i)
        queue.push_back ({ 20, "gone" });
    queue.push_back ({ 60, "mf" });
    DNAEdition::Case taken;
    // The result is the zone index of the first entry that still exists, and `taken` receives its
    // note and layer.
    EXPECT_EQ (DNAEdition::prochaineCase (ins, queue, taken), 0);
    EXPECT_EQ (taken.first, 60);
    // The entry that was found leaves the queue along with the dropped ones, so the next call has
    // nothing left and returns -1.
    EXPECT_TRUE (queue.empty());
    EXPECT_EQ (DNAEdition::prochaineCase (ins, queue, taken), -1);
}
