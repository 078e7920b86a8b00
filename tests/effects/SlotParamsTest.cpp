// Slot parameters: defaults, the field table the codecs walk, and whole-record copies.
#include "effects/FxSlotParams.h"
#include <gtest/gtest.h>
#include <set>

TEST (SlotParams, NewSlotIsEmptyOffWithEachTypesDefaults)
{
    FxSlotParams p;
    EXPECT_EQ (p.type.load(), 0);
    EXPECT_FALSE (p.enabled.load());
    EXPECT_EQ (p.mix.load(), 0.5f);
    EXPECT_EQ (p.delayMs.load(), 250.0f);
    EXPECT_EQ (p.delayFb.load(), 0.4f);
    EXPECT_FALSE (p.delaySync.load());
    EXPECT_EQ (p.delaySyncDiv.load(), 4);
    EXPECT_EQ (p.filtCutoff.load(), 1000.0f);
    EXPECT_EQ (p.rcHighHz.load(), 20000.0f);
    EXPECT_TRUE (p.knobMod2.hasDefaultKeyCurve());
    EXPECT_TRUE (p.mixMod.isZero());
}

// Checks the table against a new slot: the default listed for a field must be exactly what the
// member starts with, and must lie within the listed range, both ends included.
TEST (SlotParams, FieldTableHasUniqueNamesWithinRangeDefaults)
{
    FxSlotParams p;
    std::set<std::string> names;
    int count = 0;
    FxSlotParams::visitScalars (p, [&] (const char* name, auto& field, auto def, auto lo, auto hi) {
        // insert() reports false for a name already present. Records go into the same set further
        // down, so a record may not share its name with a scalar either.
        EXPECT_TRUE (names.insert (name).second) << name;
        EXPECT_EQ (field.load(), def) << name;
        EXPECT_LE (lo, def) << name;
        EXPECT_LE (def, hi) << name;
        ++count;
    });
    FxSlotParams::visitModRecords (p, [&] (const char* name, ModAmounts&) { EXPECT_TRUE (names.insert (name).second) << name; });
    // Guards against a table that visits few or no fields, for which the checks inside the lambda
    // would pass without testing much.
    EXPECT_GT (count, 70);
}

TEST (SlotParams, CopyFromTakesEveryFieldAndRecord)
{
    FxSlotParams a, b;
    int k = 0;
    FxSlotParams::visitScalars (a, [&k] (const char*, auto& field, auto, auto lo, auto hi) {
        // Fields alternate between the ends of their ranges, the first at hi and the second at lo,
        // so a copy that mixed up two neighbours would show.
        field.store ((++k % 2) ? hi : lo);
    });
    a.knobMod3.keyCurve[5] = 9;
    a.bsMod[15].lfo[2] = 0.25f;
    a.irFile = "/tmp/ir.wav";
    b.copyFrom (a);
    // Both slots are walked separately and compared as lists, which covers each scalar in the
    // table without naming it.
    std::vector<double> va, vb;
    FxSlotParams::visitScalars (a, [&va] (const char*, auto& f, auto, auto, auto) { va.push_back ((double) f.load()); });
    FxSlotParams::visitScalars (b, [&vb] (const char*, auto& f, auto, auto, auto) { vb.push_back ((double) f.load()); });
    EXPECT_EQ (va, vb);
    EXPECT_EQ (b.knobMod3.keyCurve[5], 9);
    EXPECT_EQ (b.bsMod[15].lfo[2], 0.25f);
    EXPECT_EQ (b.irFile, a.irFile);
}

namespace
{
// Flattens a record to 145 numbers: nine single amounts, 128 curve entries, and four LFO and
// envelope depths in pairs. The curve and depths are read through the record's accessors, not its
// arrays.
std::vector<double> recordValues (const ModAmounts& m)
{
    std::vector<double> v { m.cc74, m.pressure, m.pitchbend, m.velocity, m.modWheel, m.keyTrack, m.keyFollow,
                            m.slewRise, m.slewFall };
    for (int k = 0; k < 128; ++k) v.push_back (m.curve (k));
    for (int i = 0; i < 4; ++i) { v.push_back (m.lfoDepth (i)); v.push_back (m.envDepth (i)); }
    return v;
}

/** Every value of a slot: scalars, records, the Zav AV's globals, bands and live values. */
std::vector<double> slotValues (FxSlotParams& p)
{
    std::vector<double> v;
    FxSlotParams::visitScalars (p, [&v] (const char*, auto& f, auto, auto, auto) { v.push_back ((double) f.load()); });
    FxSlotParams::visitModRecords (p, [&v] (const char*, ModAmounts& m) { auto r = recordValues (m); v.insert (v.end(), r.begin(), r.end()); });
    auto& eq = p.proEq;
    ProEq::visiterGlobaux (eq, [&v] (const ProEq::Champ&, auto& f) { v.push_back ((double) f.load()); });
    // Added by hand next to the visitor's values, as are each band's active flag, dynamic gain and
    // current modulation below; a value missing from this list would escape the reset test.
    v.push_back (eq.soloBande.load());
    for (size_t b = 0; b < eq.bandes.size(); ++b)
    {
        auto& band = eq.bandes[b];
        ProEq::visiterBande (band, [&v] (const ProEq::Champ&, auto& f) { v.push_back ((double) f.load()); });
        v.push_back (band.active.load());
        for (const auto* m : { &band.modFreq, &band.modGain, &band.modQ })
        {
            auto r = recordValues (*m);
            v.insert (v.end(), r.begin(), r.end());
        }
        v.push_back (eq.gainDyn[b].load());
        for (auto& c : eq.modCourante[b]) v.push_back (c.load());
    }
    return v;
}
} // namespace

// A new slot is built without resetting its records twice: it must hold exactly what a reset leaves.
TEST (SlotParams, NewSlotHoldsWhatAResetLeaves)
{
    // One slot stays untouched as the reference, while the other is changed in each group of
    // values that slotValues() reads, then reset and compared.
    FxSlotParams fresh, edited;
    FxSlotParams::visitScalars (edited, [] (const char*, auto& f, auto, auto, auto hi) { f.store (hi); });
    // Touches a single amount, a curve entry, a slew time and the last envelope depth, so a reset
    // that skipped one of these groups would leave a difference.
    FxSlotParams::visitModRecords (edited, [] (const char*, ModAmounts& m) { m.cc74 = 1.0f; m.keyCurve[3] = 0; m.slewFall = 2.0f; m.env[3] = 1.0f; });
    for (auto& band : edited.proEq.bandes)
    {
        // Band values are edited directly, including the last curve entry, where a loop ending one
        // step early would show.
        band.freq = 50.0f;
        band.active = true;
        band.modQ.keyCurve[127] = 9;
        band.modGain.lfo[1] = 0.5f;
    }
    edited.proEq.sortie = 3.0f;
    edited.proEq.soloBande = 4;
    edited.proEq.gainDyn[7] = -2.0f;
    edited.proEq.modCourante[2][1] = 1.0f;

    // The record's own reset is checked alone first, so a failure there can be told apart from one
    // in the slot's reset.
    ModAmounts record;
    record.keyCurve[0] = 1;
    record.velocity = 0.5f;
    record.reset();
    EXPECT_EQ (recordValues (record), recordValues (ModAmounts()));
    EXPECT_TRUE (ModAmounts().hasDefaultKeyCurve());

    edited.resetToDefaults();
    // Compares complete lists, so the reset must restore the equaliser's bands and live values
    // too, not just the fields in the scalar table.
    EXPECT_EQ (slotValues (edited), slotValues (fresh));
}
