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

TEST (SlotParams, FieldTableHasUniqueNamesWithinRangeDefaults)
{
    FxSlotParams p;
    std::set<std::string> names;
    int count = 0;
    FxSlotParams::visitScalars (p, [&] (const char* name, auto& field, auto def, auto lo, auto hi) {
        EXPECT_TRUE (names.insert (name).second) << name;
        EXPECT_EQ (field.load(), def) << name;
        EXPECT_LE (lo, def) << name;
        EXPECT_LE (def, hi) << name;
        ++count;
    });
    FxSlotParams::visitModRecords (p, [&] (const char* name, ModAmounts&) { EXPECT_TRUE (names.insert (name).second) << name; });
    EXPECT_GT (count, 70);
}

TEST (SlotParams, CopyFromTakesEveryFieldAndRecord)
{
    FxSlotParams a, b;
    int k = 0;
    FxSlotParams::visitScalars (a, [&k] (const char*, auto& field, auto, auto lo, auto hi) {
        field.store ((++k % 2) ? hi : lo);
    });
    a.knobMod3.keyCurve[5] = 9;
    a.bsMod[15].lfo[2] = 0.25f;
    a.irFile = "/tmp/ir.wav";
    b.copyFrom (a);
    std::vector<double> va, vb;
    FxSlotParams::visitScalars (a, [&va] (const char*, auto& f, auto, auto, auto) { va.push_back ((double) f.load()); });
    FxSlotParams::visitScalars (b, [&vb] (const char*, auto& f, auto, auto, auto) { vb.push_back ((double) f.load()); });
    EXPECT_EQ (va, vb);
    EXPECT_EQ (b.knobMod3.keyCurve[5], 9);
    EXPECT_EQ (b.bsMod[15].lfo[2], 0.25f);
    EXPECT_EQ (b.irFile, a.irFile);
}
