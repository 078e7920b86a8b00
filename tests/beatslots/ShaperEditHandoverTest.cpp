// The Shaper's editing side as an editor drives it: a long run of edits while no audio thread
// takes them holds a bounded number of records and hands the newest over once audio runs again;
// an inner effect's parameter edited in the record reaches the running inner effect.
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/qel/EffectSynthDelay.h"
#include "effects/beatslots/qel/EffectSynthReverb.h"
#include "effects/beatslots/qel/EffectSynthShaper.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using namespace qel;

namespace
{
constexpr float kRate = 48000.0f;

void putFloat (uint8_t* block, int k, float v)
{
    uint32_t bits;
    std::memcpy (&bits, &v, 4);
    for (int b = 0; b < 4; ++b)
        block[k * 4 + b] = (uint8_t) (bits >> (8 * b));
}

/** One block of quiet noise through the engine (allocation-counted after the first). */
long runBlock (EffectSynthShaper& e, double& pos)
{
    std::vector<float> l (512, 0.01f), r (512, 0.01f);
    float* ch[2] = { l.data(), r.data() };
    testsupport::ScopedAllocationCount count;
    e.processReplacing (ch, ch, 512, 120.0, pos, 1.0f, kRate);
    pos += 512;
    return count.count();
}
} // namespace

TEST (ShaperEditHandover, EditsWithoutAudioHoldFewRecordsAndTheNewestIsHandedOverLater)
{
    EffectSynthShaper e;
    e.setSampleRate (kRate);
    auto edit = e.edit();
    for (int i = 0; i < 1000; ++i)
        edit->edit ([i] (ShaperSettings& s) { s.stageMix[i % 10] = (float) i / 1000.0f; s.stageEnabled[i % 10] = true; });
    EXPECT_LE (edit->numHeld(), ShaperEdit::kMaxHeld);
    EXPECT_TRUE (edit->pending());

    const uint64_t wanted = edit->settings().checksum();
    EXPECT_NE (edit->acquire()->settings.checksum(), wanted) << "the last edits wait";
    edit->collectGarbage();   // the audio thread took a record: the waiting edit goes over
    EXPECT_FALSE (edit->pending());
    EXPECT_EQ (edit->acquire()->settings.checksum(), wanted);
    edit->collectGarbage();
    EXPECT_EQ (edit->numHeld(), 1u);

    // The slot's message-thread upkeep does the same for an effect nobody edits any more.
    BeatSlotsFx::ShaperFx fx;
    for (int i = 0; i < 50; ++i)
        fx.edit()->edit ([i] (ShaperSettings& s) { s.depth = (float) i / 50.0f; });
    fx.edit()->acquire();
    fx.messageTick();
    EXPECT_FLOAT_EQ (fx.edit()->acquire()->settings.depth, 49.0f / 50.0f);
}

TEST (ShaperEditHandover, InnerParametersEditedInTheRecordReachTheInnerEffects)
{
    EffectSynthShaper e;
    e.setSampleRate (kRate);
    auto edit = e.edit();
    double pos = 0.0;
    edit->edit ([] (ShaperSettings& s) { s.stageEnabled[kDly] = true; s.stageEnabled[kRvb] = true; });
    runBlock (e, pos);
    runBlock (e, pos);

    edit->edit ([] (ShaperSettings& s)
    {
        putFloat (s.delayState, 0, 0.7f);    // TIME
        putFloat (s.delayState, 1, 0.9f);    // STEP, by hand
        s.delayFreeTime = true;
        putFloat (s.reverbState, 1, 0.25f);  // SIZE
    });
    EXPECT_EQ (runBlock (e, pos), 0);
    EXPECT_FLOAT_EQ (e.innerDelay()->getParameter (EffectSynthDelay::kFirst + 0), 0.7f);
    EXPECT_FLOAT_EQ (e.innerDelay()->getParameter (EffectSynthDelay::kFirst + 1), 0.9f);
    EXPECT_FLOAT_EQ (e.innerReverb()->getParameter (EffectSynthReverb::kFirst + 1), 0.25f);

    // Following the division again: the stage's division (1 bar: 16 sixteenths) is sent anew.
    edit->edit ([] (ShaperSettings& s) { s.delayFreeTime = false; });
    EXPECT_EQ (runBlock (e, pos), 0);
    EXPECT_FLOAT_EQ (e.innerDelay()->getParameter (EffectSynthDelay::kFirst + 1), 1.0f);
    EXPECT_FLOAT_EQ (e.innerDelay()->getParameter (EffectSynthDelay::kFirst + 0), 0.7f) << "other values stay";
}
