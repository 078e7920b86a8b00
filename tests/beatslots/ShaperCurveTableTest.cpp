// The curve tables the Shaper plays from, measured against EvalShaperCurve.
#include "effects/beatslots/qel/ShaperCurveTable.h"
#include "effects/beatslots/qel/EffectSynthShaper.h"
#include "effects/beatslots/qel/ShaperEdit.h"
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace qel;

namespace
{
/** A random curve of 2..16 points in order; `kind` 0 has handles a third of the way along, 1 any
    handles within the segment (zero ones included, so slopes go vertical), 2 handles that reach
    past the neighbours (segments that turn back in x), 3 adds vertical steps. */
int randomCurve (juce::Random& rnd, int kind, ShaperPt* pts)
{
    const int count = 2 + rnd.nextInt (15);
    float x = rnd.nextFloat() * 0.1f;
    for (int k = 0; k < count; ++k)
    {
        const float gap = 0.9f / (float) count;
        const float h = kind == 0 ? gap / 3.0f : (kind == 2 ? rnd.nextFloat() * 2.0f * gap : (rnd.nextBool() ? 0.0f : rnd.nextFloat() * gap * 0.5f));
        pts[k] = ShaperPt { x, rnd.nextFloat(), -h, (rnd.nextFloat() - 0.5f) * 0.8f, h, (rnd.nextFloat() - 0.5f) * 0.8f };
        x += kind == 3 && rnd.nextInt (4) == 0 ? 0.0f : gap * (0.3f + 1.4f * rnd.nextFloat());
    }
    return count;
}
} // namespace

TEST (ShaperCurveTable, StaysWithinAThousandthOfTheReference)
{
    juce::Random rnd (2026);
    double worst = 0.0;
    for (int kind = 0; kind < 4; ++kind)
        for (int round = 0; round < 60; ++round)
        {
            ShaperPt pts[kShaperPoints];
            const int count = randomCurve (rnd, kind, pts);
            ShaperCurveTable table;
            table.build (pts, count);
            ASSERT_TRUE (table.builtFrom (pts, count));
            std::vector<float> phases;
            for (int i = 0; i <= 40000; ++i) phases.push_back ((float) i / 40000.0f);
            // At each point and either side of it, vertical steps included.
            for (int k = 0; k < count; ++k)
                for (float p : { std::nextafter (pts[k].x, 0.0f), pts[k].x, std::nextafter (pts[k].x, 1.0f) })
                    if (p >= 0.0f && p < 1.0f) phases.push_back (p);
            for (float p : phases)
            {
                const double err = std::abs (table.valueAt (p) - EvalShaperCurve (pts, count, p));
                worst = std::max (worst, err);
                ASSERT_LE (err, 1e-3) << "kind " << kind << " round " << round << " p " << p;
            }
        }
    EXPECT_LT (worst, 2e-4);
}

TEST (ShaperCurveTable, PlaysFromTheTableWhereItCan)
{
    ShaperSettings defaults;
    ShaperCurveTable table;
    table.build (defaults.stages[0].curves[4], defaults.stages[0].pointCount[4]);
    EXPECT_EQ (table.referenceCells(), 0);
    for (float p : { 0.0f, 0.3f, 0.999999f }) EXPECT_NEAR (table.valueAt (p), 1.0f, 1e-6f);

    // Sixteen even points with handles a third of the way: every cell plays from the table, the
    // cells holding a point with a cubic each side of it.
    juce::Random rnd (5);
    ShaperPt pts[kShaperPoints];
    for (int round = 0; round < 20; ++round)
    {
        for (int k = 0; k < kShaperPoints; ++k)
            pts[k] = ShaperPt { (float) k / 15.0f, rnd.nextFloat(), -1.0f / 45.0f, rnd.nextFloat() * 0.2f - 0.1f, 1.0f / 45.0f, rnd.nextFloat() * 0.2f - 0.1f };
        table.build (pts, kShaperPoints);
        EXPECT_EQ (table.referenceCells(), 0) << round;
    }

    // No points, one point, points out of order, a point that is not a number.
    table.build (pts, 0);
    EXPECT_EQ (table.valueAt (0.4), 1.0f);
    table.build (pts, 1);
    EXPECT_EQ (table.valueAt (0.9), pts[0].y);
    ShaperPt tangled[4] = { { 0.0f, 0.0f, 0, 0, 0.1f, 0 }, { 0.8f, 1.0f, -0.1f, 0, 0.1f, 0 }, { 0.4f, 0.5f }, { 1.0f, 0.2f } };
    table.build (tangled, 4);
    EXPECT_EQ (table.referenceCells(), ShaperCurveTable::kCells);
    for (float p = 0.0f; p < 1.0f; p += 0.01f) EXPECT_EQ (table.valueAt (p), EvalShaperCurve (tangled, 4, p));
    ShaperPt odd[2] = { { 0.0f, 0.0f }, { 1.0f, std::nanf ("") } };
    table.build (odd, 2);
    EXPECT_EQ (table.referenceCells(), ShaperCurveTable::kCells);
    EXPECT_FALSE (table.builtFrom (odd, 1));
    EXPECT_TRUE (table.builtFrom (odd, 2));
}

TEST (ShaperCurveTable, RenderStaysSixtyDecibelsFromTheReference)
{
    // Every stage on in a shuffled order with mixed-in curves of every kind and two step grids,
    // rendered from the tables and from EvalShaperCurve at every sample.
    auto render = [] (bool reference)
    {
        EffectSynthShaper e;
        e.setSampleRate (48000.0f);
        e.setReferenceCurves (reference);
        e.edit()->edit ([] (ShaperSettings& s)
        {
            juce::Random rnd (99);
            const int order[kShaperStages] = { 3, 7, 0, 9, 1, 8, 2, 6, 4, 5 };
            for (int k = 0; k < kShaperStages; ++k)
            {
                s.stageOrder[k] = order[k];
                s.stageEnabled[k] = true;
                s.stageMix[k] = 0.6f + 0.04f * (float) k;
                s.stageDivision[k] = k % 5;
                s.stages[k].pointCount[k % 5] = randomCurve (rnd, k % 4, s.stages[k].curves[k % 5]);
            }
            s.blockMode[2] = s.blockMode[6] = true;
            s.blockColumns = 7;
            for (int c = 0; c < kShaperColumns; ++c)
                s.blockOn[2][2][c] = s.blockOn[6][1][c] = (uint8_t) (c % 3 != 0);
            for (auto& count : s.repeatCounts[2]) count = 3;
        });
        std::vector<float> l (72000), r (72000);
        for (size_t i = 0; i < l.size(); ++i)
        {
            l[i] = 0.5f * (float) std::sin ((double) i * 0.0288);
            r[i] = 0.3f * (float) std::sin ((double) i * 0.0431);
        }
        for (size_t at = 0; at < l.size(); at += 480)
        {
            float* ch[2] = { l.data() + at, r.data() + at };
            e.processReplacing (ch, ch, 480, 120.0, 1000.0 + (double) at, 1.0f, 48000.0f);
        }
        l.insert (l.end(), r.begin(), r.end());
        return l;
    };
    const auto table = render (false), reference = render (true);
    double signal = 0.0, difference = 0.0;
    for (size_t i = 0; i < table.size(); ++i)
    {
        signal += (double) reference[i] * reference[i];
        difference += (double) (table[i] - reference[i]) * (table[i] - reference[i]);
    }
    ASSERT_GT (signal, 1.0);
    EXPECT_LT (10.0 * std::log10 (difference / signal), -60.0);
}
