/*
 * Checks the parameter store of the FM engine without rendering sound. The descriptor table fixes
 * the index, id and name of a parameter, and set and get use the same indices to bound and read
 * its value. Modulation amounts sit beside the values under those indices, and a reset has to
 * clear both.
 */
#include "core/modulation/ModAmountsXml.h"
#include "engines/fm/FmParams.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST (FmParams, DescriptorTableLayout)
{
    EXPECT_EQ (FmParams::desc (0).id, "enabled");
    EXPECT_EQ (FmParams::desc (30).id, "reso");
    EXPECT_EQ (FmParams::desc (31).id, "op1On");
    EXPECT_EQ (FmParams::desc (FmIdx::op (1, FmIdx::R1)).nom, "OP 1 Attack Rate");
    // Slots 31 to 162 hold six operators of 22 parameters: 31 + 6 * 22 - 1 = 162.
    EXPECT_EQ (FmParams::desc (162).id, "op6Ams");
    EXPECT_EQ (FmParams::desc (500).id, "op6Ams");   // clamped index
    EXPECT_EQ (FmParams::desc (-3).id, "enabled");
    EXPECT_EQ (FmParams::indexDe ("op4Detune"), FmIdx::op (4, FmIdx::Detune));
    EXPECT_EQ (FmParams::nomSlide (3), "VOLUME");
    // Four parameters share this display name, so only the id can identify one.
    for (int i = 13; i <= 16; ++i) EXPECT_EQ (FmParams::desc (i).nom, "Pitch Env Rate");
    // Every id is distinct: ids are XML attribute names.
    for (int i = 0; i < FmParams::nombre; ++i)
        EXPECT_EQ (FmParams::indexDe (FmParams::desc (i).id), i) << i;
}

TEST (FmParams, SetClampsAndRounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Ties show the rounding rule: 6.5 goes down to 6 where rounding half up would give 7. NaN
    // must still end as a finite value, and an infinity at the end of the range on its side.
    struct Cas { int i; float x; float attendu; } cas[] = {
        { FmIdx::algo, 0.0f, 1.0f },
        { FmIdx::algo, 7.5f, 8.0f },        // halves to even
        { FmIdx::algo, 6.5f, 6.0f },
        { FmIdx::cutoff, 50000.0f, 20000.0f },
        { FmIdx::bend, 0.0f, 1.0f },
        { FmIdx::levelDb, -1.0e9f, -60.0f },
        { FmIdx::feedback, 3.3f, 3.3f },   // not whole-numbered: kept
        // values that are not numbers never pass the clamp
        { FmIdx::cutoff, nan, 20000.0f },
        { FmIdx::algo, nan, 1.0f },
        { FmIdx::levelDb, inf, 12.0f },
        { FmIdx::levelDb, -inf, -60.0f },
        { FmIdx::op (3, FmIdx::Detune), nan, 0.0f },
    };
    FmParams p;
    for (const auto& c : cas)
    {
        p.set (c.i, c.x);
        EXPECT_FLOAT_EQ (p.get (c.i), c.attendu) << FmParams::desc (c.i).id << " <- " << c.x;
    }
    // Unlike desc, set does not clamp a bad index, which would overwrite the first or last
    // parameter.
    p.set (-1, 5.0f);      // ignored
    p.set (163, 5.0f);
    EXPECT_EQ (p.get (163), 0.0f);
}

TEST (FmParams, ResetAndEmptyRecords)
{
    FmParams p;
    p.set (FmIdx::cutoff, 100.0f);
    p.mods[FmIdx::cutoff].pressure.store (0.5f);
    p.resetToDefaults();
    EXPECT_EQ (p.get (FmIdx::cutoff), 20000.0f);
    EXPECT_FLOAT_EQ (p.get (FmIdx::pressBright), 0.3f);
    EXPECT_TRUE (isNeutral (p.mods[FmIdx::cutoff]));

    ModAmounts m;
    m.slewRise.store (50.0f);             // slews alone do not count
    EXPECT_TRUE (isNeutral (m));
    m.lfo[2] = 0.0000005f;                // below the threshold
    EXPECT_TRUE (isNeutral (m));
    // The slew and the tiny LFO amount are still set, so this curve point alone tips the result.
    m.keyCurve[10] = 3;
    EXPECT_FALSE (isNeutral (m));
}
