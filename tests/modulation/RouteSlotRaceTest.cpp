// The routing page adds, edits and deletes routes while the audio thread evaluates the matrix:
// the audio thread must never add a half-written slot or one that still holds a deleted route's
// settings.
#include "core/modulation/RoutingMatrix.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>

TEST (RouteSlots, AudioNeverSeesHalfWrittenOrStaleSlot)
{
    RoutingMatrix m;
    std::atomic<bool> stop { false };
    std::atomic<int> bad { 0 }, blocks { 0 };
    std::string firstBad;

    std::thread audio ([&]
    {
        float src[RoutingMatrix::numSources] {};
        src[RoutingMatrix::srcModWheel] = 1.0f;
        src[RoutingMatrix::srcMacro1] = 1.0f;
        float sums[RoutingMatrix::numDests];
        while (! stop.load())
        {
            m.evaluate (src, 512, 48000.0, sums);
            ++blocks;
            // The only states a route passes through, in order: (cutoff, 0.5), (reso, 0.5),
            // (reso, 0.25), (reso, 0.2 from a macro). Anything else was torn or stale.
            const float cut = sums[RoutingMatrix::dstSynthCutoff], reso = sums[RoutingMatrix::dstSynthReso];
            bool ok = (cut == 0.0f || cut == 0.5f) && (reso == 0.0f || reso == 0.5f || reso == 0.25f || reso == 0.2f)
                      && ! (cut != 0.0f && reso != 0.0f);
            for (int d = 0; d < RoutingMatrix::numDests; ++d)
                if (d != RoutingMatrix::dstSynthCutoff && d != RoutingMatrix::dstSynthReso)
                    ok = ok && sums[d] == 0.0f;
            if (! ok && bad++ == 0)
                firstBad = std::to_string (cut) + " " + std::to_string (reso);
        }
    });

    RoutingMatrix::Route offWithSlews;
    offWithSlews.active = true;
    offWithSlews.enabled = false;
    offWithSlews.source = RoutingMatrix::srcMacro1;
    offWithSlews.dest = RoutingMatrix::dstSynthReso;
    offWithSlews.slewRise = 5000.0f;
    offWithSlews.slewFall = 5000.0f;
    offWithSlews.customCC = 74;

    for (int round = 0; round < 20000; ++round)
    {
        const int slot = m.claimSlot();
        ASSERT_EQ (slot, 0);
        auto& r = m[slot];
        r.start (RoutingMatrix::srcModWheel, RoutingMatrix::dstSynthCutoff, 0.5f);
        // Single-field edits, as the route row makes them.
        r.set (r.dest, RoutingMatrix::dstSynthReso);
        r.set (r.amount, 0.25f);
        r.set (r.rangeMin, 0.2f);
        r.set (r.rangeMax, 0.2f);
        r.set (r.source, RoutingMatrix::srcMacro1);
        // A switched-off route with long slews (as a preset brings it) would slew the next route
        // of this slot if deleting left them behind.
        r.copySettingsFrom (offWithSlews);
        r.clear();
    }
    EXPECT_TRUE (testsupport::waitFor ("1000 audio blocks", [&] { return blocks.load() >= 1000; }, 120000));
    stop = true;
    audio.join();
    EXPECT_EQ (bad.load(), 0) << "first bad block: " << firstBad;
}

TEST (RouteSlots, ReusedSlotStartsClean)
{
    RoutingMatrix m;
    auto& r = m[m.claimSlot()];
    r.start (RoutingMatrix::srcModWheel, RoutingMatrix::dstSynthCutoff, 0.5f);
    r.customCC = 21; r.rangeMin = 0.3f; r.rangeMax = 0.6f; r.slewRise = 40.0f; r.slewFall = 80.0f; r.enabled = false;
    r.clear();
    EXPECT_FALSE (r.active.load());
    EXPECT_EQ (m.claimSlot(), 0);
    r.start (RoutingMatrix::srcModWheel, RoutingMatrix::dstSynthCutoff, 0.5f);
    EXPECT_TRUE (r.enabled.load());
    EXPECT_EQ (r.customCC.load(), 0);
    EXPECT_EQ (r.rangeMin.load(), 0.0f);
    EXPECT_EQ (r.rangeMax.load(), 1.0f);
    EXPECT_EQ (r.slewRise.load(), 0.0f);
    EXPECT_EQ (r.slewFall.load(), 0.0f);
    EXPECT_EQ (r.edits.load() % 2, 0u);
}
