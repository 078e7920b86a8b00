#include "ModRoadFixture.h"
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr float depth0[4] {};

/** One LFO engine with 1 ms blocks at 48 kHz. */
struct LfoRig
{
    ModLfoEngine engine;
    std::array<ModLfoData, 4> settings;
    ModSources sources;
    double bpm = 120.0;
    int block = 48;
    LfoRig() { engine.prepare (48000.0); }
    void run (int blocks = 1)
    {
        for (int i = 0; i < blocks; ++i)
            engine.processBlock (block, settings.data(), bpm, sources, depth0);
    }
    float phase() const { return engine.run (0).phase; }
};
} // namespace

TEST (ModLfo, BuiltInShapes)
{
    ModLfoData d;
    struct Case { int wave; float p; float v; };
    const Case cases[] = {
        { 0, 0.25f, 1.0f }, { 0, 0.75f, -1.0f }, { 1, 0.5f, 1.0f }, { 1, 0.0f, -1.0f }, { 1, 0.25f, 0.0f },
        { 2, 0.0f, 1.0f }, { 2, 0.75f, -0.5f }, { 3, 0.75f, 0.5f }, { 4, 0.49f, 1.0f }, { 4, 0.5f, -1.0f },
        { 5, 0.0f, 0.2518f }, { 5, 0.13f, 0.8154f }, { 5, 0.3f, -0.6209f }, { 5, 0.99f, 0.1976f },
        { 9, 0.25f, 1.0f },  // an unknown shape number reads as the sine
    };
    for (const auto& c : cases)
    {
        d.wave = c.wave;
        EXPECT_NEAR (ModLfoEngine::shapeValue (d, c.p), c.v, 1e-4f) << c.wave << " at " << c.p;
    }
}

TEST (ModLfo, DrawnShapes)
{
    ModLfoData d;
    d.points[0].t = 0.2f; d.points[0].v = -1.0f;
    d.points[1].t = 0.6f; d.points[1].v = 1.0f;
    d.points[2].t = 0.6f; d.points[2].v = 0.25f;  // zero-length segment
    d.points[3].t = 0.8f; d.points[3].v = 0.5f;
    d.setNumPoints (4);
    EXPECT_EQ (ModLfoEngine::shapeValue (d, 0.1f), -1.0f);
    EXPECT_NEAR (ModLfoEngine::shapeValue (d, 0.4f), 0.0f, 1e-6f);
    EXPECT_NEAR (ModLfoEngine::shapeValue (d, 0.7f), 0.375f, 1e-6f);
    EXPECT_EQ (ModLfoEngine::shapeValue (d, 0.9f), 0.5f);

    d.setNumPoints (1);
    for (float p : { 0.0f, 0.5f, 0.99f })
        EXPECT_EQ (ModLfoEngine::shapeValue (d, p), -1.0f);

    // Counts from outside data never reach past the 32 stored points.
    d.setNumPoints (500);
    EXPECT_EQ (d.numPoints.load(), ModLfoData::maxPoints);
    d.numPoints = 1000;   // stored directly: the reader clamps it all the same
    EXPECT_EQ (d.pointCount(), ModLfoData::maxPoints);
    EXPECT_TRUE (std::isfinite (ModLfoEngine::shapeValue (d, 0.95f)));
    d.numPoints = -3;
    d.wave = 3;
    EXPECT_NEAR (ModLfoEngine::shapeValue (d, 0.75f), 0.5f, 1e-6f);
}

TEST (ModLfo, RatesFreeAndSynced)
{
    ModLfoData d;
    ModSources s;
    struct Case { bool synced; int div; float rate; double bpm; double hz; };
    const Case cases[] = {
        { true, 4, 1.0f, 120.0, 2.0 }, { true, 20, 1.0f, 120.0, 0.25 }, { true, -4, 1.0f, 120.0, 16.0 },
        { true, 3, 1.0f, 90.0, 2.0 }, { false, 4, 0.0f, 120.0, 0.01 }, { false, 4, -5.0f, 120.0, 0.01 },
        { false, 4, 50.0f, 120.0, 20.0 }, { false, 4, 3.5f, 120.0, 3.5 },
    };
    for (const auto& c : cases)
    {
        d.synced = c.synced; d.syncDiv = c.div; d.rate = c.rate;
        EXPECT_NEAR (ModLfoEngine::rateHz (d, c.bpm, s), c.hz, 1e-9) << c.synced << " " << c.div << " " << c.rate;
    }

    // The rate modulation applies only to the free rate.
    d.synced = false; d.rate = 1.0f; d.rateMod.modWheel = 4.0f; s.wheel = 0.5f;
    EXPECT_NEAR (ModLfoEngine::rateHz (d, 120.0, s), 3.0, 1e-6);
    d.synced = true; d.syncDiv = 4;
    EXPECT_NEAR (ModLfoEngine::rateHz (d, 120.0, s), 2.0, 1e-9);

    // Synced at 120 BPM, one beat: one cycle in 500 ms of blocks.
    LfoRig rig;
    rig.settings[0].synced = true;
    rig.run (250);
    EXPECT_NEAR (rig.phase(), 0.5f, 1e-4f);
}

TEST (ModLfo, DirectionsWrapAndFold)
{
    LfoRig rig;
    rig.settings[0].rate = 10.0f;        // 0.01 cycle per block
    rig.settings[1].rate = 10.0f;
    rig.settings[1].direction = 1;
    rig.settings[2].rate = 10.0f;
    rig.settings[2].direction = 2;
    rig.run (130);
    EXPECT_NEAR (rig.engine.run (0).phase, 0.3f, 1e-3f);
    EXPECT_NEAR (rig.engine.run (1).phase, 0.7f, 1e-3f);
    EXPECT_NEAR (rig.engine.run (2).phase, 0.7f, 1e-3f);   // went up to 1 and came back 0.3
    EXPECT_EQ (rig.engine.run (2).direction, -1.0f);

    // A huge tempo folds in one step instead of looping.
    rig.settings[2].synced = true;
    rig.bpm = 1e12;
    rig.run (1);
    EXPECT_GE (rig.engine.run (2).phase, 0.0f);
    EXPECT_LE (rig.engine.run (2).phase, 1.0f);
}

TEST (ModLfo, OneShotBackAndForthStopsAtZero)
{
    ModRoad road;
    road.prepare (48000.0, 48);
    auto& d = road.mod.modLfos[0];
    d.trigMode = 2; d.direction = 2; d.rate = 10.0f; d.wave = 3;
    road.noteOn (2, 60);
    road.run (50);
    EXPECT_NEAR (road.mod.lfoEngine.run (0).phase, 0.5f, 1e-3f);
    road.run (60);
    EXPECT_EQ (road.mod.lfoEngine.run (0).direction, -1.0f);
    road.run (100);
    EXPECT_EQ (road.mod.lfoEngine.run (0).phase, 0.0f);
    EXPECT_FALSE (road.mod.lfoEngine.run (0).running);
    EXPECT_EQ (road.lfo (0), -1.0f);
    road.run (10);
    EXPECT_EQ (road.mod.lfoEngine.run (0).phase, 0.0f);

    // A new note starts another cycle.
    road.noteOff (2);
    road.noteOn (3, 60);
    road.run (1);
    EXPECT_TRUE (road.mod.lfoEngine.run (0).running);
    EXPECT_NEAR (road.mod.lfoEngine.run (0).phase, 0.01f, 1e-5f);
}

TEST (ModLfo, OneShotForwardAndBackwardStopAtTheirEnds)
{
    ModRoad road;
    road.prepare (48000.0, 48);
    road.mod.modLfos[0].trigMode = 2; road.mod.modLfos[0].rate = 10.0f;
    road.mod.modLfos[1].trigMode = 2; road.mod.modLfos[1].rate = 10.0f; road.mod.modLfos[1].direction = 1;
    road.noteOn (2, 60);
    road.run (1);
    EXPECT_NEAR (road.mod.lfoEngine.run (1).phase, 0.99f, 1e-5f);  // backward starts from 1
    road.run (150);
    EXPECT_EQ (road.mod.lfoEngine.run (0).phase, 1.0f);
    EXPECT_FALSE (road.mod.lfoEngine.run (0).running);
    EXPECT_EQ (road.mod.lfoEngine.run (1).phase, 0.0f);
    EXPECT_FALSE (road.mod.lfoEngine.run (1).running);
}

TEST (ModLfo, DelayHoldsThePhaseAfterARestart)
{
    ModRoad road;
    road.prepare (48000.0, 48);
    auto& d = road.mod.modLfos[0];
    d.trigMode = 1; d.delayMs = 500.0f; d.rate = 1.0f;
    road.noteOn (2, 60);
    road.run (500);
    EXPECT_EQ (road.mod.lfoEngine.run (0).phase, 0.0f);
    road.run (101);
    EXPECT_NEAR (road.mod.lfoEngine.run (0).phase, 0.1f, 2e-3f);
    // A restart puts the delay back.
    road.noteOn (3, 62);
    road.run (100);
    EXPECT_EQ (road.mod.lfoEngine.run (0).phase, 0.0f);
}

TEST (ModLfo, PhaseOffsetDepthAndSmoothing)
{
    LfoRig rig;
    auto& d = rig.settings[0];
    d.rate = 0.01f; d.phase = 0.25f; d.depth = 0.5f;
    rig.run();
    EXPECT_NEAR (rig.engine.phases()[0], 0.25f, 1e-4f);
    EXPECT_NEAR (rig.engine.outputs()[0], 0.5f, 1e-4f);

    d.phase = -0.5f;   // wraps into 0..1
    rig.run();
    EXPECT_NEAR (rig.engine.phases()[0], 0.5f, 1e-4f);

    // A depth pushed past 1 by the routing matrix is clamped.
    const float extra[4] { 5.0f, 0, 0, 0 };
    d.phase = 0.25f;
    rig.engine.processBlock (48, rig.settings.data(), 120.0, rig.sources, extra);
    EXPECT_NEAR (rig.engine.outputs()[0], 1.0f, 1e-4f);

    // Smoothing of 10 ms: one 1 ms block moves 1 - exp(-0.1) of the way.
    LfoRig s;
    s.settings[0].wave = 4; s.settings[0].rate = 0.01f; s.settings[0].smoothMs = 10.0f;
    s.run();
    EXPECT_NEAR (s.engine.outputs()[0], 1.0f - std::exp (-0.1f), 1e-5f);
    s.settings[0].smoothMs = 0.5f;   // 0.5 ms or less: no smoothing
    s.run();
    EXPECT_EQ (s.engine.outputs()[0], 1.0f);
}

TEST (ModLfoShape, AssignmentNeverShowsACountBeyondTheCopiedPoints)
{
    // A 2-point and a 32-point shape are assigned in turn to the record the engine reads. Every
    // point of the long shape is 1; the short shape's unused points are -1. A reader that sees
    // 32 points while the assignment it overlapped left the count alone must see only ones.
    ModLfoData shortShape, longShape, live;
    shortShape.setNumPoints (2);
    longShape.setNumPoints (ModLfoData::maxPoints);
    for (int i = 0; i < ModLfoData::maxPoints; ++i)
    {
        longShape.points[(size_t) i].t.store ((float) i / (ModLfoData::maxPoints - 1));
        longShape.points[(size_t) i].v.store (1.0f);
        shortShape.points[(size_t) i].t.store (1.0f);
        shortShape.points[(size_t) i].v.store (i < 2 ? 1.0f : -1.0f);
    }
    shortShape.points[0].t.store (0.0f);

    std::atomic<bool> stop { false };
    std::atomic<int> started { 0 };
    std::atomic<long> torn { 0 }, reads { 0 };
    std::thread reader ([&]
    {
        while (! stop.load())
        {
            const int g1 = started.load();
            const int n = live.pointCount();
            bool bad = false;
            for (int i = 2; i < n; ++i)
                bad = bad || live.points[(size_t) i].v.load (std::memory_order_acquire) != 1.0f;
            // Excused: a shrink published its count after this read took the old one.
            if (bad && started.load() == g1 && live.pointCount() == n)
                ++torn;
            ++reads;
        }
    });
    // On a busy machine the reader may start late: the rounds wait for its first read and go on
    // until it has read beside them as often (ten seconds at most).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (reads.load() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    const long before = reads.load();
    for (int round = 0; round < 20000 || (reads.load() - before < 20000 && std::chrono::steady_clock::now() < limit); ++round)
    {
        ++started;
        live = (round % 2 == 0) ? longShape : shortShape;
    }
    const long beside = reads.load() - before;
    stop = true;
    reader.join();
    EXPECT_GT (beside, 0) << "the reader never read while the shapes were assigned";
    EXPECT_EQ (torn.load(), 0);
}
