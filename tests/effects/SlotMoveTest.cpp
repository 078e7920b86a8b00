// Moving a slot: every value, file, beat-slot state and modulation record travels with it, the
// positions between shift by one, both positions of every exchanged pair start from a cleared
// state, a moved reverb plays its own response and a moved Shaper keeps its own state.
#include "FxTestRig.h"
#include "effects/FxOfflineSettle.h"
#include "effects/FxSlotMove.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/beatslots/qel/ShaperChunk.h"
#include "effects/types/FxConvReverb.h"
#include <gtest/gtest.h>
#include "effects/FxSlotParams.h"

using namespace fxtest;

namespace
{
/** Everything a move carries of one slot, as numbers and texts, in a fixed order. */
struct Fingerprint
{
    // Values sit in visit order, so two fingerprints can be compared only because both come from
    // the same walk; widening float, int and bool to double loses nothing.
    std::vector<double> values;
    juce::String irFile;
    juce::MemoryBlock bsState;
    // Exact equality with no tolerance: a value that is merely carried along must come back
    // identical, not just close.
    bool operator== (const Fingerprint& o) const { return values == o.values && irFile == o.irFile && bsState == o.bsState; }
};

// Walks the scalar table and the modulation records, then adds by hand the four proEq values that
// fill() also sets by hand, and last the file name and state bytes.
Fingerprint fingerprint (const FxSlotParams& p)
{
    Fingerprint f;
    FxSlotParams::visitScalars (p, [&f] (const char* name, const auto& field, auto, auto, auto)
    {
        // The generation is left out because moveSlot raises it at the positions it exchanges;
        // with it included, a correct move would never match the fingerprint taken before. The
        // first test checks it on its own.
        if (juce::String (name) != "bsStateGeneration")
            f.values.push_back ((double) field.load());
    });
    FxSlotParams::visitModRecords (p, [&f] (const char*, const ModAmounts& m)
    {
        for (const auto* x : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.modWheel, &m.keyTrack,
                               &m.keyFollow, &m.slewRise, &m.slewFall })
            f.values.push_back (x->load());
        for (const auto& k : m.keyCurve) f.values.push_back (k.load());
        for (size_t i = 0; i < 4; ++i)
        {
            f.values.push_back (m.lfo[i].load());
            f.values.push_back (m.env[i].load());
        }
    });
    const auto& eq = p.proEq;
    f.values.push_back (eq.sortie.load());
    f.values.push_back (eq.echelle.load());
    f.values.push_back (eq.analyseur.load() ? 1.0 : 0.0);
    f.values.push_back (eq.phase.load());
    f.irFile = p.irFile;
    f.bsState = p.bsState;
    return f;
}

/** Gives slot `s` values that differ from every other slot's wherever the field's range allows. */
void fill (FxSlotParams& p, int s)
{
    // Running number of the visited field, mixed into each stored value so that neighbouring
    // fields of one slot differ as well.
    int k = 0;
    FxSlotParams::visitScalars (p, [&] (const char* name, auto& field, auto, auto lo, auto hi)
    {
        using T = std::decay_t<decltype (field.load())>;
        ++k;
        // Left at its starting value, so the generations recorded before a move are not disturbed
        // by filling.
        if (juce::String (name) == "bsStateGeneration")
            return;
        // The lambda is instantiated once per field type, and each branch keeps the value inside
        // the field's range. With lo 0 and hi 3, slot 1 and field 5 give (3 + 5) % 4 = 0. A float
        // field in slot 7 starts at 0.80 of its range, leaving room for k to add its 0.0007 steps
        // without passing hi.
        if constexpr (std::is_same_v<T, bool>)
            field.store (((s + k) & 1) != 0);
        else if constexpr (std::is_same_v<T, int>)
            field.store (lo + (s * 3 + k) % (hi - lo + 1));
        else
            field.store (lo + (hi - lo) * (0.03f + 0.11f * (float) s + 0.0007f * (float) k));
    });
    // Indexed by s, so s must be 0 to 7. The type is stored after the table walk, so this value
    // stands whatever the walk wrote.
    const int types[8] = { 1, 2, 3, 4, 5, 6, 8, 9 };   // slot-resident types: nothing to build
    p.type = types[s];
    p.irFile = "/nowhere/ir-" + juce::String (s) + ".wav";
    const juce::String state = "state of slot " + juce::String (s);
    // Copies the text's bytes without a terminator: "state of slot 3" becomes a block of 15 bytes.
    p.bsState.replaceAll (state.toRawUTF8(), state.getNumBytesAsUTF8());
    int r = 0;
    FxSlotParams::visitModRecords (p, [&] (const char*, ModAmounts& m)
    {
        ++r;
        // Gives each record its own decade: slot 2, record 3 has base 2030 and its nine single
        // amounts run from 2031 to 2039, while record 4 starts at 2041. Slots stay a thousand
        // apart, so a record landing in the wrong slot or place shows.
        const float base = (float) (s * 1000 + r * 10);
        m.cc74 = base + 1; m.pressure = base + 2; m.pitchbend = base + 3; m.velocity = base + 4;
        m.modWheel = base + 5; m.keyTrack = base + 6; m.keyFollow = base + 7;
        m.slewRise = base + 8; m.slewFall = base + 9;
        // The start of the curve shifts by 37 per slot, modulo 128, which is different for each of
        // the eight slots; slot 1, record 2 starts at 47.
        for (size_t i = 0; i < 128; ++i) m.keyCurve[i] = (uint8_t) ((s * 37 + r * 5 + (int) i) % 128);
        for (size_t i = 0; i < 4; ++i) { m.lfo[i] = base + 0.1f * (float) i; m.env[i] = base + 0.2f * (float) i; }
    });
    p.proEq.sortie = -10.0f + (float) s;
    p.proEq.echelle = 0.1f * (float) (s + 1);
    p.proEq.analyseur = (s & 1) != 0;
    p.proEq.phase = s % 4;
}

// Builds a Shaper state that can be recognised later by its name alone. The names used here have
// at most 13 characters, so strncpy pads the rest of its 31 bytes with zeros and the text ends
// properly.
juce::MemoryBlock shaperState (const char* name)
{
    qel::ShaperSettings settings;
    std::strncpy (settings.extraName2, name, 31);
    return qel::ShaperChunk::write (settings);
}

// Inverse of shaperState(). Bytes that cannot be read yield a text equal to none of the names in
// use, so the caller's comparison fails with a readable message.
juce::String shaperName (const juce::MemoryBlock& state)
{
    qel::ShaperSettings settings;
    if (! qel::ShaperChunk::read (state.getData(), (int) state.getSize(), settings))
        return "<unreadable>";
    return juce::String (settings.extraName2);
}
} // namespace

TEST (SlotMove, EveryValueFileStateAndRecordTravelsAndTheSlotsBetweenShift)
{
    struct Case { int from, to; int expected[8]; };   // expected[i]: the old slot now at position i
    // One move towards the front, one towards the back, and one over the full length. For 5 -> 2
    // the old slot 5 lands at position 2, old slots 2, 3 and 4 each go one up, and 0, 1, 6 and 7
    // stay.
    const Case cases[] = {
        { 5, 2, { 0, 1, 5, 2, 3, 4, 6, 7 } },
        { 0, 3, { 1, 2, 3, 0, 4, 5, 6, 7 } },
        { 7, 0, { 7, 0, 1, 2, 3, 4, 5, 6 } },
    };
    for (const auto& c : cases)
    {
        // A new chain for each case, since the expected orders count from an unmoved chain.
        FxSlotChain chain;
        std::vector<Fingerprint> before;
        std::vector<int> generations;
        for (int s = 0; s < 8; ++s)
        {
            fill (chain.slots[(size_t) s], s);
            before.push_back (fingerprint (chain.slots[(size_t) s]));
            generations.push_back (chain.slots[(size_t) s].bsStateGeneration.load());
        }
        ASSERT_TRUE (FxSlotMove::moveSlot (chain, c.from, c.to));
        // The move affects the closed range between both ends, whichever direction it takes.
        const int lo = std::min (c.from, c.to), hi = std::max (c.from, c.to);
        for (int i = 0; i < 8; ++i)
        {
            SCOPED_TRACE (juce::String (c.from) + " -> " + juce::String (c.to) + ", position " + juce::String (i));
            EXPECT_TRUE (fingerprint (chain.slots[(size_t) i]) == before[(size_t) c.expected[i]]);
            // Each position a move exchanged has its own state generation raised; others keep theirs.
            const bool touched = i >= lo && i <= hi;
            // Compared by position, not by travelling slot: the generation belongs to the place
            // and must not move with the contents. Only an increase is required, as a position may
            // take part in more than one exchange.
            if (touched)
                EXPECT_GT (chain.slots[(size_t) i].bsStateGeneration.load(), generations[(size_t) i]);
            else
                EXPECT_EQ (chain.slots[(size_t) i].bsStateGeneration.load(), generations[(size_t) i]);
        }
    }
}

TEST (SlotMove, MovesOutsideTheChainOrOntoItselfChangeNothing)
{
    FxSlotChain chain;
    for (int s = 0; s < 8; ++s)
        fill (chain.slots[(size_t) s], s);
    std::vector<Fingerprint> before;
    for (auto& s : chain.slots) before.push_back (fingerprint (s));
    // The same position twice, then one step past each end of the eight positions, tried both as
    // source and as target.
    const std::pair<int, int> refused[] = { { 3, 3 }, { -1, 2 }, { 2, -1 }, { 8, 0 }, { 0, 8 } };
    for (auto [from, to] : refused)
        EXPECT_FALSE (FxSlotMove::moveSlot (chain, from, to)) << from << " -> " << to;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_TRUE (fingerprint (chain.slots[i]) == before[i]) << i;
}

TEST (SlotMove, BothPositionsOfEveryExchangedPairStartFromAClearedState)
{
    // Four long-feedback delays full of noise; after moving 0 -> 3 silence must come out silent.
    Rig rig (48000.0, 256);
    // Five delays at mix 1 with times of 40 to 80 ms. The move involves positions 0 to 3; position
    // 4 lies outside it.
    for (int s = 0; s < 5; ++s)
    {
        auto& p = rig.slot ((int) FxSlotType::Delay, 1.0f, s);
        p.delayMs = 40.0f + 10.0f * (float) s;
        p.delayFb = 0.9f;
    }
    // Half a second of noise is far longer than the longest delay, 80 ms, so every line is filled
    // before the input stops.
    auto loud = noise (2, 48000 / 2, 0.5f, 9);
    rig.run (loud);
    // An impulse of height 0 serves as a silent input buffer.
    auto tail = impulse (2, 256, 0, 0.0f);
    rig.run (tail);
    // Without this check the silence found at the end could come from delays that never rang at
    // all.
    ASSERT_GT (peakAbsAll (tail), 0.01f);   // the tails ring on without a move

    ASSERT_TRUE (FxSlotMove::moveSlot (rig.chain, 0, 3));
    // Position 4 was not exchanged: silence it so only the moved positions are heard.
    rig.chain.slots[4].enabled = false;
    // 4096 samples are about 85 ms, longer than any of the delay times, so whatever was left in a
    // line would have to come out within this buffer.
    auto after = impulse (2, 4096, 0, 0.0f);
    rig.run (after);
    EXPECT_EQ (peakAbsAll (after), 0.0f);
}

TEST (SlotMove, TwoConvReverbsThatTradePlacesEachPlayTheirOwnResponse)
{
    const auto a = testsupport::systemFile ("/usr/lib/lv2/zeroconvo.lv2/ir/delta-48k.wav");
    const auto b = testsupport::systemFile ("/usr/share/gx_head/sounds/greathall.wav");
    if (a == juce::File() || b == juce::File())
        GTEST_SKIP() << "impulse files not installed";
    Rig rig (48000.0, 256);
    rig.slot ((int) FxSlotType::ConvReverb, 1.0f, 1).irFile = a.getFullPathName();
    rig.slot ((int) FxSlotType::ConvReverb, 1.0f, 4).irFile = b.getFullPathName();
    juce::String reason;
    ASSERT_TRUE (FxOfflineSettle::waitUntilInUse (rig.chain, 10000, reason)) << reason;

    ASSERT_TRUE (FxSlotMove::moveSlot (rig.chain, 4, 1));
    // Waits a second time because the checks below demand the inUse state at the new positions,
    // after the move.
    ASSERT_TRUE (FxOfflineSettle::waitUntilInUse (rig.chain, 10000, reason)) << reason;
    // Yields null when nothing is built at the position or when the built effect is of another
    // type, hence the two assertions before any dereference.
    auto conv = [&rig] (int i) {
        const auto* built = rig.chain.dsp[(size_t) i].latestBuilt();
        return built != nullptr ? dynamic_cast<FxConvReverb*> (built->effect.get()) : nullptr;
    };
    ASSERT_NE (conv (1), nullptr);
    ASSERT_NE (conv (2), nullptr);
    // Moving 4 to 1 puts b at position 1 and pushes a from 1 to 2.
    EXPECT_EQ (conv (1)->requestedFile(), b.getFullPathName());
    EXPECT_EQ (conv (2)->requestedFile(), a.getFullPathName());
    EXPECT_EQ (conv (1)->state(), FxConvReverb::State::inUse);
    EXPECT_EQ (conv (2)->state(), FxConvReverb::State::inUse);
}

TEST (SlotMove, AMovedShaperKeepsItsOwnStateAndTheOneItPassesKeepsTheirs)
{
    Rig rig (48000.0, 256);
    // The first pair spells out its type so that the list's element type can be deduced; the
    // following braces convert to it.
    for (auto [index, name] : { std::pair<int, const char*> { 2, "second" }, { 5, "fifth" } })
    {
        auto& p = rig.slot ((int) FxSlotType::Shaper, 1.0f, index);
        p.bsState = shaperState (name);
        p.bsStateGeneration.fetch_add (1);
    }
    rig.chain.syncBuiltEffects();
    auto block = noise (2, 256, 0.2f, 4);
    rig.run (block);
    // Asserted rather than expected, because the next statement dereferences this pointer.
    ASSERT_NE (rig.chain.slots[5].bsEffect.load(), nullptr);
    // The live effect's state moves on from what was stored: a move must carry the live one.
    rig.chain.slots[5].bsEffect.load()->setState (shaperState ("fifth, edited"));

    // At this point the slot's stored bytes still say "fifth" and only the live effect says
    // "fifth, edited", so a move that copied just the stored bytes would fail the name checks
    // below.
    ASSERT_TRUE (FxSlotMove::moveSlot (rig.chain, 5, 2));
    rig.run (block);
    for (auto [index, name] : { std::pair<int, const char*> { 2, "fifth, edited" }, { 3, "second" } })
    {
        const auto& p = rig.chain.slots[(size_t) index];
        EXPECT_EQ (p.type.load(), (int) FxSlotType::Shaper) << index;
        // The name is checked twice, in the stored bytes here and in the live effect further down,
        // since the two can drift apart.
        EXPECT_EQ (shaperName (p.bsState), name) << index;
        ASSERT_NE (p.bsEffect.load(), nullptr) << index;
        EXPECT_EQ (shaperName (p.bsEffect.load()->getState()), name) << index;
    }
    // Position 5 now holds what was at position 4, a slot this test never filled, so it has
    // neither a type nor a live effect.
    EXPECT_EQ (rig.chain.slots[5].type.load(), 0);
    EXPECT_EQ (rig.chain.slots[5].bsEffect.load(), nullptr);
}

TEST (SlotMove, MovesWhileAudioRunsNeverAllocateOnTheAudioThreadAndStayFinite)
{
    Rig rig (48000.0, 128);
    const int types[8] = { 2, 1, 35, 12, 13, 26, 38, 21 };
    for (int s = 0; s < 8; ++s)
        rig.slot (types[s], 0.5f, s);
    rig.chain.syncBuiltEffects();
    AudioThreadRun audio (rig.chain);
    for (int round = 0; round < 24; ++round)
    {
        // The two positions never coincide, as their difference 4 * round + 3 is odd; each round
        // is a real move. The pattern starts 0 -> 3, 1 -> 0, 2 -> 5 and repeats every eight
        // rounds, so it runs three times.
        FxSlotMove::moveSlot (rig.chain, round % 8, (round * 5 + 3) % 8);
        audio.waitBlocks();
    }
    // The audio run is stopped before its results are read and before the slots are emptied below.
    EXPECT_EQ (audio.stop(), 0);
    EXPECT_TRUE (audio.allFinite());
    for (auto& s : rig.chain.slots) s.type = 0;
    rig.chain.syncBuiltEffects();
}
