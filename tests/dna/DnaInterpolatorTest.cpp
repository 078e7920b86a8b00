/*
 * Checks with hand-computed numbers how a record is made for a note that has no recording of its
 * own. Small instruments with recognisable levels go through the choice of zones, the
 * field-by-field blend of two records and the choice of velocity layers. The region tests then
 * check that the split of the keyboard between anchors agrees with the anchor picked for a played
 * note.
 */
#include "engines/dna/DNAInterpolator.h"
#include "DnaTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
/** An instrument with the given (note, layer) zones, each playable, layers as given. */
DNAInstrument instrument (std::vector<std::pair<int, const char*>> zones, std::vector<DNAInstrument::VelocityLayer> layers = {})
{
    // Every zone adds one entry to each of the parallel lists, so an index means the same zone in
    // all of them.
    DNAInstrument ins;
    ins.velocityLayers = layers;
    for (const auto& [note, layer] : zones)
    {
        DNAInstrument::Zone z;
        z.note = note;
        z.layer = layer;
        ins.zones.push_back (z);
        auto r = dnatest::record (4);
        r.note = note;
        r.firstPartialHz = 440.0f * std::pow (2.0f, (note - 69) / 12.0f) * std::pow (2.0f, 10.0f / 1200.0f);   // +10 cents
        r.levelDb = (float) -note;   // tells the zones apart
        ins.zoneParams.push_back (r);
        ins.zoneStatus.add ({});
        ins.residuals.push_back (nullptr);
    }
    return ins;
}

// The expected pitch, with the same 10 cents as the zones by default: note 60 gives 261.63 *
// 1.0058 = 263.14 Hz.
float hz (int note, float cents = 10.0f) { return 440.0f * std::pow (2.0f, (note - 69) / 12.0f) * std::pow (2.0f, cents / 1200.0f); }
} // namespace

TEST (DnaInterpolator, RecordForANoteWithinALayer)
{
    // Level equals minus the note, so the result shows where it came from: 54 is halfway between
    // 48 and 60 and gives -54, while 40 lies below both anchors and keeps the -48 of the nearest
    // one, with only its pitch moved.
    const auto ins = instrument ({ { 48, "" }, { 60, "" } });
    struct Case { int note; float level; };
    // Between the anchors the re-pitched records blend; outside, the nearest anchor is transposed.
    for (const Case c : { Case { 54, -54.0f }, Case { 40, -48.0f }, Case { 70, -60.0f }, Case { 48, -48.0f }, Case { 60, -60.0f } })
    {
        DNAParams out;
        // A null layer means zones of any layer may be used.
        ASSERT_TRUE (DNAInterpolator::interpolerNote (ins, nullptr, c.note, out));
        EXPECT_EQ (out.note, c.note);
        EXPECT_NEAR (out.firstPartialHz, hz (c.note), hz (c.note) * 1e-5f) << c.note;   // the zones' +10 cents kept
        EXPECT_NEAR (out.levelDb, c.level, 1e-4f) << c.note;
    }
}

TEST (DnaInterpolator, EqualNotesUseTheFirstZoneAndUnusableZonesAreSkipped)
{
    auto ins = instrument ({ { 60, "mf" }, { 60, "mf" }, { 50, "mf" } });
    // Makes the second zone at 60 distinct from the first. With the zone at 50 invalid, note 55
    // has only 60 left; had 50 been used, the level would be -55.
    ins.zoneParams[1].levelDb = -1.0f;
    ins.zoneParams[2].valid = false;
    DNAParams out;
    ASSERT_TRUE (DNAInterpolator::interpolerNote (ins, nullptr, 55, out));
    EXPECT_FLOAT_EQ (out.levelDb, -60.0f);
    const juce::String other ("ff");
    // No zone has this layer: the call returns false and must leave the caller's record alone.
    EXPECT_FALSE (DNAInterpolator::interpolerNote (ins, &other, 55, out));
    EXPECT_FLOAT_EQ (out.levelDb, -60.0f);   // untouched
}

TEST (DnaInterpolator, MelangerFieldByField)
{
    auto a = dnatest::record (3), b = dnatest::record (5);
    a.firstPartialHz = 100.0f; b.firstPartialHz = 400.0f;
    a.decayScale = 1.0f; b.decayScale = 4.0f;
    a.noiseT60Ms = 0.0f; b.noiseT60Ms = 50.0f;          // one not above 0: the nearer record's
    a.levelDb = -20.0f; b.levelDb = -10.0f;
    a.measuredPluckPosition = 0.1f; b.measuredPluckPosition = 0.3f;
    a.pluckPosition = 0.15f; b.pluckPosition = 0.25f;    // offsets +0.05 and -0.05
    a.partialAmp[0] = 0.01f; b.partialAmp[0] = 1.0f;
    // Emptied first, so that a has no decay at index 4 and the case of a partial present in b
    // alone is met.
    a.partialT60 = {}; a.partialT60[0] = 1.0f; b.partialT60[0] = 4.0f; b.partialT60[4] = 2.0f;
    b.secondAmp[1] = 0.5f; b.secondT60[1] = 3.0f; b.secondCents[1] = 4.0f; b.secondPhase[1] = 0.7f;
    a.note = 10; b.note = 20;
    a.valid = true; b.valid = false;

    DNAParams out;
    // At 0.25 the nearer record is a. Frequencies and times blend by ratio, 100 * 4^0.25 = 141.4
    // Hz, and levels in dB linearly, -20 + 0.25 * 10 = -17.5. A ratio blend needs both values
    // above zero, hence the special cases for noiseT60Ms and the missing partial.
    DNAInterpolator::melanger (a, b, 0.25f, out);
    EXPECT_EQ (out.note, 10);                                      // copied from the nearer record
    EXPECT_NEAR (out.firstPartialHz, 100.0f * std::sqrt (2.0f), 1e-3f);
    EXPECT_NEAR (out.decayScale, std::pow (4.0f, 0.25f), 1e-5f);
    EXPECT_FLOAT_EQ (out.noiseT60Ms, 0.0f);
    EXPECT_FLOAT_EQ (out.levelDb, -17.5f);
    EXPECT_NEAR (out.pluckPosition, 0.15f + 0.025f, 1e-6f);
    EXPECT_EQ (out.partialCount, 5);
    // 0.01 * 100^0.25 = 10^-1.5, about 0.032.
    EXPECT_NEAR (out.partialAmp[0], std::pow (10.0f, -1.5f), 1e-5f);
    EXPECT_NEAR (out.partialAmp[4], 0.25f, 1e-6f);                // missing in a: a linear blend from 0
    EXPECT_NEAR (out.partialT60[0], std::pow (4.0f, 0.25f), 1e-5f);
    EXPECT_FLOAT_EQ (out.partialT60[4], 2.0f);                     // the larger of the two
    EXPECT_FLOAT_EQ (out.secondCents[1], 4.0f);                    // only b has a second stage
    EXPECT_FLOAT_EQ (out.secondPhase[1], 0.7f);
    EXPECT_FLOAT_EQ (out.secondT60[1], 3.0f);
    // One invalid record makes the blend invalid, even when the nearer one is valid.
    EXPECT_FALSE (out.valid);

    DNAInterpolator::melanger (a, b, 7.0f, out);                   // x clamped to 1
    EXPECT_EQ (out.note, 20);
    EXPECT_NEAR (out.firstPartialHz, 400.0f, 1e-3f);
}

TEST (DnaInterpolator, LayerCentresAndChoice)
{
    const std::vector<DNAInstrument::VelocityLayer> layers { { "p", 1, 40 }, { "m", 41, 90 }, { "f", 91, 127 } };
    auto ins = instrument ({ { 60, "p" }, { 60, "m" }, { 60, "f" } }, layers);
    // A centre is the middle of the layer's range, (1 + 40) / 2 = 20.5, except for the top layer,
    // which sits at 127 so that full velocity reaches it unblended.
    EXPECT_FLOAT_EQ (DNAInterpolator::centre (ins, 0), 20.5f);
    EXPECT_FLOAT_EQ (DNAInterpolator::centre (ins, 1), 65.5f);
    EXPECT_FLOAT_EQ (DNAInterpolator::centre (ins, 2), 127.0f);
    int below, above;
    DNAInterpolator::couchesAutour (ins, 127.0f, below, above);
    EXPECT_EQ (below, 2); EXPECT_EQ (above, 2);
    // 100 lies between the centres 65.5 and 127, although the range of f already starts at 91.
    DNAInterpolator::couchesAutour (ins, 100.0f, below, above);
    EXPECT_EQ (below, 1); EXPECT_EQ (above, 2);

    // A layer whose zones are all unplayable takes no part, but still counts as the top layer.
    ins.zoneParams[2].valid = false;
    DNAInterpolator::couchesAutour (ins, 127.0f, below, above);
    // -1 means there is no usable layer above. If f no longer counted as the top layer, m would
    // move to 127 instead of staying at 65.5.
    EXPECT_EQ (below, 1); EXPECT_EQ (above, -1);
    EXPECT_FLOAT_EQ (DNAInterpolator::centre (ins, 1), 65.5f);
}

TEST (DnaRegion, CellsAndPlayedNotes)
{
    const auto ins = instrument ({ { 55, "" }, { 60, "" }, { 64, "" } });
    DNARegion r;
    ASSERT_TRUE (DNARegion::deCase (ins, 1, r));
    // The played range ends halfway to each neighbour: 57.5 rounds up to 58, and 62, equally far
    // from 60 and 64, goes to the upper cell. The span reaches up to the neighbouring anchors
    // without including them.
    EXPECT_EQ (r.playLow, 58); EXPECT_EQ (r.playHigh, 61); EXPECT_EQ (r.spanLow, 56); EXPECT_EQ (r.spanHigh, 63);
    // There are three zones, so index 3 has no cell.
    EXPECT_FALSE (DNARegion::deCase (ins, 3, r));
    ASSERT_TRUE (DNARegion::deCase (ins, 0, r));
    // The lowest cell has no neighbour below and extends down to note 0.
    EXPECT_EQ (r.playLow, 0); EXPECT_EQ (r.spanLow, 0);

    // The tie at 62 picks the upper anchor, as the cell limits do. The weight is the anchor's own
    // share: 56 is one fifth of the way from 55 to 60, which leaves 0.8.
    const auto half = DNARegion::noteJouee (instrument ({ { 60, "" }, { 64, "" } }), 62, 1.0f);
    EXPECT_EQ (half.anchor, 1); EXPECT_EQ (half.other, 0); EXPECT_FLOAT_EQ (half.weight, 0.5f);
    const auto near = DNARegion::noteJouee (ins, 56, 1.0f);
    EXPECT_EQ (near.anchor, 0); EXPECT_EQ (near.other, 1); EXPECT_FLOAT_EQ (near.weight, 0.8f);
    // An empty instrument has no anchor to offer, which is reported as -1.
    const auto none = DNARegion::noteJouee (DNAInstrument(), 56, 1.0f);
    EXPECT_EQ (none.anchor, -1);
}
