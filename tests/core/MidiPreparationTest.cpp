/*
 * Feeds short MIDI blocks through MidiPreparation and compares the rewritten events byte for byte
 * with hand-written lists. Events are written as Ev values, turned into a juce::MidiBuffer,
 * prepared in place and read back, so a failure prints readable positions and bytes. The
 * calibration and its meters are global atomics shared by every test here, which is why the
 * fixture resets them before and after each one. The preparation object belongs to the fixture, so
 * held notes and channel assignments carry over between blocks of one test but not between tests.
 * A last test counts heap allocations once the buffers have warmed up.
 */
#include "core/midi/InputCalibration.h"
#include "core/midi/MidiPreparation.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace
{
// One event: sample position and its bytes.
struct Ev
{
    int pos;
    std::vector<int> bytes;
    bool operator== (const Ev& o) const { return pos == o.pos && bytes == o.bytes; }
};

// GoogleTest picks this up to print an Ev when a comparison fails. Bytes come out in hex, and
// std::dec is restored so that positions printed later stay decimal.
std::ostream& operator<< (std::ostream& os, const Ev& e)
{
    os << "@" << e.pos << "[";
    for (auto b : e.bytes) os << std::hex << b << " ";
    return os << std::dec << "]";
}

// Channels are given as 1 to 16 and stored as 0 to 15 in the low half of the status byte: on (3,
// 60, 100, 5) is 0x92, 60, 100 at sample 5. A velocity of 0 keeps the 0x90 status, so it differs
// from off() when events are compared.
Ev on (int ch, int key, int vel, int pos = 0)   { return { pos, { 0x90 | (ch - 1), key, vel } }; }
Ev off (int ch, int key, int vel, int pos = 0)  { return { pos, { 0x80 | (ch - 1), key, vel } }; }
Ev cc (int ch, int num, int val, int pos = 0)   { return { pos, { 0xB0 | (ch - 1), num, val } }; }
Ev chanPress (int ch, int v, int pos = 0)       { return { pos, { 0xD0 | (ch - 1), v } }; }
Ev keyPress (int ch, int key, int v, int pos = 0) { return { pos, { 0xA0 | (ch - 1), key, v } }; }

juce::MidiBuffer toBuffer (const std::vector<Ev>& evs)
{
    juce::MidiBuffer b;
    for (auto& e : evs)
    {
        std::vector<juce::uint8> bytes (e.bytes.begin(), e.bytes.end());
        // Events at the same position keep the order of the list, which the expected lists rely
        // on.
        b.addEvent (bytes.data(), (int) bytes.size(), e.pos);
    }
    return b;
}

std::vector<Ev> toEvents (const juce::MidiBuffer& b)
{
    std::vector<Ev> out;
    for (const auto m : b)
        out.push_back ({ m.samplePosition, std::vector<int> (m.data, m.data + m.numBytes) });
    return out;
}

// Every test starts from the default calibration and leaves it so.
class MidiPreparationTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        // These are the neutral values: pressure passes through unchanged, as the case
        // DefaultsPassUnchanged checks.
        EntreePression::store (0.0f, 25.0f, 0.0f, 100.0f);
        EntreeVelocite::store (0.0f, 0.0f, 100.0f);
        // -1 lies below every MIDI value, so it means nothing received yet and any first value,
        // even 0, becomes the new peak.
        for (auto* a : { &EntreePression::dernierBrut, &EntreePression::picBrut, &EntreeVelocite::dernierBrut,
                         &EntreeVelocite::picBrut, &EntreeVelocite::dernierSortie })
            a->store (-1);
    }

    // Can be called several times in one test to send consecutive blocks, since prep keeps its
    // state from one call to the next.
    std::vector<Ev> run (const std::vector<Ev>& in)
    {
        auto b = toBuffer (in);
        prep.prepare (b);
        return toEvents (b);
    }

    MidiPreparation prep;
};

//==============================================================================
// Timbre insertion and channel-1 spreading, block by block.
struct BlocksCase
{
    const char* name;
    std::vector<std::vector<Ev>> in;
    std::vector<std::vector<Ev>> expected;
};

class MidiBlocks : public MidiPreparationTest, public ::testing::WithParamInterface<BlocksCase> {};

TEST_P (MidiBlocks, GivesExpectedEvents)
{
    const auto& c = GetParam();
    // Stops here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ (c.in.size(), c.expected.size());
    for (size_t i = 0; i < c.in.size(); ++i)
        EXPECT_EQ (run (c.in[i]), c.expected[i]) << "block " << i;
}

// Its status byte carries no channel, so it must not be taken for a channel message. It shares
// sample 3 with the note before it in the case that uses it, which also checks that their order
// holds.
const Ev sysex { 3, { 0xF0, 0x7D, 0x01, 0xF7 } };

// A note-on on channels 2 to 16 gets controller 74 at value 0 just before it, at the same sample,
// unless a controller 74 arrived on that channel while no note was held. That exemption serves one
// note: after 74 = 40, note 60 passes alone, but note 62 following its release gets the zero. A
// value sent during a note does not count for the next one. Note-off, note-on with velocity 0 and
// controller 123 all lower the held count, so a later 74 counts again.
INSTANTIATE_TEST_SUITE_P (Timbre, MidiBlocks, ::testing::Values (
    BlocksCase { "MemberNoteOnGetsTimbreFirst",
                 { { on (3, 60, 100, 5) } },
                 { { cc (3, 74, 0, 5), on (3, 60, 100, 5) } } },
    BlocksCase { "OwnTimbreInEarlierBlockCountsOnce",
                 { { cc (3, 74, 40) }, { on (3, 60, 100) }, { off (3, 60, 0, 1), on (3, 62, 90, 2) } },
                 { { cc (3, 74, 40) }, { on (3, 60, 100) }, { off (3, 60, 0, 1), cc (3, 74, 0, 2), on (3, 62, 90, 2) } } },
    BlocksCase { "TimbreWhileNoteSoundsDoesNotCount",
                 { { on (4, 60, 100, 0), cc (4, 74, 50, 1), off (4, 60, 0, 2), on (4, 61, 100, 3) } },
                 { { cc (4, 74, 0, 0), on (4, 60, 100, 0), cc (4, 74, 50, 1), off (4, 60, 0, 2),
                     cc (4, 74, 0, 3), on (4, 61, 100, 3) } } },
    BlocksCase { "NoteOnVelocityZeroReleasesTheCount",
                 { { on (5, 60, 100), on (5, 60, 0, 1), cc (5, 74, 9, 2), on (5, 61, 100, 3) } },
                 { { cc (5, 74, 0), on (5, 60, 100), on (5, 60, 0, 1), cc (5, 74, 9, 2), on (5, 61, 100, 3) } } },
    BlocksCase { "AllNotesOffClearsTheCount",
                 { { on (6, 60, 100), on (6, 61, 100) }, { cc (6, 123, 0), cc (6, 74, 7, 1), on (6, 62, 100, 2) } },
                 { { cc (6, 74, 0), on (6, 60, 100), cc (6, 74, 0), on (6, 61, 100) },
                   { cc (6, 123, 0), cc (6, 74, 7, 1), on (6, 62, 100, 2) } } },
    BlocksCase { "SystemMessagesPassUnchanged",
                 { { on (2, 60, 100, 3), sysex } },
                 { { cc (2, 74, 0, 3), on (2, 60, 100, 3), sysex } } }),
    [] (const auto& i) { return std::string (i.param.name); });

// Channel 1 notes move to channels 2, 3, 4 and so on in turn, with no timbre event added. Striking
// key 60 again first releases the copy on channel 2, at the same sample, then starts the new one
// on channel 3; otherwise two copies of one key would sound with a single release to come. A
// release follows its note to the channel it was given, and a velocity 0 note-on comes out as a
// real note-off. A release with no moved note behind it stays on channel 1.
INSTANTIATE_TEST_SUITE_P (Spread, MidiBlocks, ::testing::Values (
    BlocksCase { "ThreeNotesGoToChannels2To4WithoutTimbre",
                 { { on (1, 60, 100, 0), on (1, 64, 90, 1), on (1, 67, 80, 2) } },
                 { { on (2, 60, 100, 0), on (3, 64, 90, 1), on (4, 67, 80, 2) } } },
    BlocksCase { "RepeatedKeyReleasesEarlierCopyFirst",
                 { { on (1, 60, 100, 0) }, { on (1, 60, 70, 4) } },
                 { { on (2, 60, 100, 0) }, { off (2, 60, 0, 4), on (3, 60, 70, 4) } } },
    BlocksCase { "NoteOffFollowsItsNoteWithReleaseVelocity",
                 { { on (1, 60, 100, 0), on (1, 62, 100, 1) }, { off (1, 60, 33, 0), on (1, 62, 0, 1) } },
                 { { on (2, 60, 100, 0), on (3, 62, 100, 1) }, { off (2, 60, 33, 0), off (3, 62, 0, 1) } } },
    BlocksCase { "UnmovedNoteOffAndMasterMessagesStayOnChannel1",
                 { { off (1, 50, 10), cc (1, 1, 64, 1), { 2, { 0xE0, 0, 64 } }, chanPress (1, 30, 3) } },
                 { { off (1, 50, 10), cc (1, 1, 64, 1), { 2, { 0xE0, 0, 64 } }, chanPress (1, 30, 3) } } }),
    [] (const auto& i) { return std::string (i.param.name); });

TEST_F (MidiPreparationTest, SpreadingWrapsToChannel2After16)
{
    std::vector<Ev> in, expected;
    for (int i = 0; i < 17; ++i)
    {
        in.push_back (on (1, 40 + i, 100, i));
        // Notes 0 to 14 take channels 2 to 16, then note 15 returns to 2 and note 16 takes 3,
        // never 1. The next channel is therefore 4.
        expected.push_back (on (i < 15 ? 2 + i : i - 13, 40 + i, 100, i));
    }
    EXPECT_EQ (run (in), expected);
    EXPECT_EQ (prep.nextSpreadChannel, 4);
}

//==============================================================================
// Pressure calibration: (debut, niveau, courbe, maximum), the event in, the event out.
struct PressureCase
{
    const char* name;
    float debut, niveau, courbe, maximum;
    Ev in, expected;
};

class PressureCurve : public MidiPreparationTest, public ::testing::WithParamInterface<PressureCase> {};

TEST_P (PressureCurve, MapsRawValue)
{
    const auto& c = GetParam();
    EntreePression::store (c.debut, c.niveau, c.courbe, c.maximum);
    // The controller 7 event behind the pressure has to come out untouched, whatever the curve.
    EXPECT_EQ (run ({ c.in, cc (1, 7, 100, 9) }), (std::vector<Ev> { c.expected, cc (1, 7, 100, 9) }));
    // The value is the last byte in both kinds of message: the second byte for channel pressure,
    // the third for key pressure. The meters must hold this raw value, not the mapped one.
    const int raw = c.in.bytes.back();
    EXPECT_EQ (EntreePression::dernierBrut.load(), raw);
    EXPECT_EQ (EntreePression::picBrut.load(), raw);
}

// Results are rounded on the 0 to 127 scale. A maximum of 50 turns 127 into 63.5, hence 64, while
// a raw 1 gives 0.5 and is held at 1 so a light touch is not lost; only 0 gives 0. With debut 64
// and niveau 25, raw 64 gives 25 % of 127, or 32, raw 32 gives half of that, and 127 still reaches
// 127. A courbe of 50 squares the value: (64/127)² × 127 is about 32.
INSTANTIATE_TEST_SUITE_P (Calibration, PressureCurve, ::testing::Values (
    PressureCase { "DefaultsPassUnchanged", 0, 25, 0, 100, chanPress (2, 77, 1), chanPress (2, 77, 1) },
    PressureCase { "Max50HalvesToEven", 0, 25, 0, 50, chanPress (2, 127, 1), chanPress (2, 64, 1) },
    PressureCase { "Max50TouchNeverSilent", 0, 25, 0, 50, chanPress (2, 1, 1), chanPress (2, 1, 1) },
    PressureCase { "Max50ZeroStaysZero", 0, 25, 0, 50, chanPress (2, 0, 1), chanPress (2, 0, 1) },
    PressureCase { "KneeBelow", 64, 25, 0, 100, chanPress (3, 32, 2), chanPress (3, 16, 2) },
    PressureCase { "KneeAt", 64, 25, 0, 100, chanPress (3, 64, 2), chanPress (3, 32, 2) },
    PressureCase { "KneeTop", 64, 25, 0, 100, chanPress (3, 127, 2), chanPress (3, 127, 2) },
    PressureCase { "KeyPressureKeepsKey", 0, 25, 0, 50, keyPress (4, 61, 127, 5), keyPress (4, 61, 64, 5) },
    PressureCase { "CurveSquares", 0, 25, 50, 100, chanPress (2, 64, 0), chanPress (2, 32, 0) }),
    [] (const auto& i) { return std::string (i.param.name); });

TEST_F (MidiPreparationTest, PressurePeakKeepsHighestUntilReset)
{
    run ({ chanPress (2, 90), chanPress (2, 40, 1) });
    EXPECT_EQ (EntreePression::dernierBrut.load(), 40);
    // Reading with exchange takes the peak and rearms it in one step, so the following 20 becomes
    // the peak although it is below 90.
    EXPECT_EQ (EntreePression::picBrut.exchange (-1), 90);
    run ({ chanPress (2, 20) });
    EXPECT_EQ (EntreePression::picBrut.load(), 20);
}

//==============================================================================
// Velocity curve: (courbe, mini, maxi), velocity in, velocity out.
struct VelocityCase
{
    const char* name;
    float courbe, mini, maxi;
    int in, expected;
};

class VelocityCurve : public MidiPreparationTest, public ::testing::WithParamInterface<VelocityCase> {};

TEST_P (VelocityCurve, MapsNoteOnVelocity)
{
    const auto& c = GetParam();
    EntreeVelocite::store (c.courbe, c.mini, c.maxi);
    // The leading controller 74 spares the note-on its inserted timbre event, leaving three events
    // to compare. The closing velocity 0 is a release: it must skip the curve, which would
    // otherwise raise it to a sounding note, and leave both meters on the real strike.
    const auto out = run ({ cc (2, 74, 10), on (2, 60, c.in, 1), on (2, 60, 0, 2) });
    EXPECT_EQ (out, (std::vector<Ev> { cc (2, 74, 10), on (2, 60, c.expected, 1), on (2, 60, 0, 2) }));
    EXPECT_EQ (EntreeVelocite::dernierBrut.load(), c.in);
    EXPECT_EQ (EntreeVelocite::dernierSortie.load(), c.expected);
}

// mini and maxi are percentages of 127. With mini 20, velocity 1 gives 25.4 + 0.8, hence 26. When
// maxi is below mini, mini wins and every velocity gives 76. A courbe of 50 squares the value (64
// to 32) and -50 takes the square root (64 to 90). The result never drops to 0, because a note-on
// with velocity 0 would act as a release.
INSTANTIATE_TEST_SUITE_P (Calibration, VelocityCurve, ::testing::Values (
    VelocityCase { "Identity", 0, 0, 100, 64, 64 },
    VelocityCase { "Floor20Low", 0, 20, 100, 1, 26 },
    VelocityCase { "Floor20Top", 0, 20, 100, 127, 127 },
    VelocityCase { "MaxiBelowMiniGivesMini", 0, 60, 30, 1, 76 },
    VelocityCase { "MaxiBelowMiniTop", 0, 60, 30, 127, 76 },
    VelocityCase { "CurvePlus50", 50, 0, 100, 64, 32 },
    VelocityCase { "CurveMinus50", -50, 0, 100, 64, 90 },
    VelocityCase { "NeverBelowOne", 100, 0, 10, 1, 1 }),
    [] (const auto& i) { return std::string (i.param.name); });

TEST_F (MidiPreparationTest, CalibrationStoreClamps)
{
    EntreeVelocite::store (500.0f, -5.0f, 3.0f);
    EXPECT_EQ (EntreeVelocite::courbe.load(), 100.0f);
    EXPECT_EQ (EntreeVelocite::mini.load(), 0.0f);
    EXPECT_EQ (EntreeVelocite::maxi.load(), 10.0f);
    // NaN passes through ordinary comparisons unclamped, so it needs its own handling: maxi falls
    // back to 100, its neutral value.
    EntreeVelocite::store (-500.0f, 90.0f, std::nanf (""));
    EXPECT_EQ (EntreeVelocite::courbe.load(), -100.0f);
    EXPECT_EQ (EntreeVelocite::mini.load(), 60.0f);
    EXPECT_EQ (EntreeVelocite::maxi.load(), 100.0f);

    // Infinity is replaced by the neutral 0 instead of being clamped to the upper end, unlike the
    // finite 200 and 90, which stop at 120 and 80.
    EntreePression::store (200.0f, 90.0f, std::numeric_limits<float>::infinity(), 1.0f);
    EXPECT_EQ (EntreePression::debut.load(), 120.0f);
    EXPECT_EQ (EntreePression::niveau.load(), 80.0f);
    EXPECT_EQ (EntreePression::courbe.load(), 0.0f);
    EXPECT_EQ (EntreePression::maximum.load(), 10.0f);
}

//==============================================================================
TEST_F (MidiPreparationTest, NoAllocationAfterWarmUp)
{
    // Every pass rewrites this block: member note-ons, pressure, a curve, channel-1 notes.
    EntreePression::store (10.0f, 30.0f, 20.0f, 90.0f);
    EntreeVelocite::store (30.0f, 10.0f, 90.0f);
    std::vector<Ev> events;
    for (int i = 0; i < 64; ++i)
    {
        // Channels cycle through 1 to 16, so 4 of the 64 notes are spread from channel 1 and the
        // other 60 each need an inserted timbre event.
        events.push_back (on (1 + i % 16, 30 + i, 100, i));
        events.push_back (chanPress (1 + i % 16, i, i));
        events.push_back (keyPress (1 + i % 16, 30 + i, i, i));
        events.push_back (off (1 + i % 16, 30 + i, 0, i + 1));
    }

    prep.reserve (8192);
    juce::MidiBuffer block;
    block.ensureSize (8192);
    long allocations = 0;
    for (int round = 0; round < 8; ++round)
    {
        block.clear();
        for (auto& e : events)
        {
            std::vector<juce::uint8> bytes (e.bytes.begin(), e.bytes.end());
            block.addEvent (bytes.data(), (int) bytes.size(), e.pos);
        }
        // Counting starts after the block is filled, so the vectors built above do not show up in
        // the count.
        testsupport::ScopedAllocationCount count;
        prep.prepare (block);
        const long n = count.count();
        // The first two rounds may still grow buffers; from the third on, nothing may allocate.
        if (round >= 2)
            allocations += n;
    }
    EXPECT_EQ (allocations, 0);
    // More events than went in proves that the inserting path really ran, so the zero above is not
    // that of an idle pass.
    EXPECT_GT (block.getNumEvents(), (int) events.size());
}
} // namespace
