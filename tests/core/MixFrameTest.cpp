/*
 * Checks the steps that take one part into the mix: filtering its MIDI by key and velocity,
 * turning pan into two gains, delaying its audio to line up with slower parts, and summing it into
 * the output. Each step is called directly on small buffers with exact expected values. The sum
 * uses the gains that the balance returns, so the two are also tested together.
 */
#include "core/mixing/MixFrame.h"
#include <gtest/gtest.h>

namespace
{
juce::MidiBuffer events (std::initializer_list<juce::MidiMessage> msgs)
{
    juce::MidiBuffer b;
    // Each message gets its own sample, 0, 1, 2 and so on, so the order is fixed by position.
    int pos = 0;
    for (const auto& m : msgs) b.addEvent (m, pos++);
    return b;
}

std::vector<juce::MidiMessage> list (const juce::MidiBuffer& b)
{
    std::vector<juce::MidiMessage> v;
    for (const auto m : b) v.push_back (m.getMessage());
    return v;
}
} // namespace

TEST (ZoneFilter, FullZoneReturnsTheBlockItself)
{
    auto in = events ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100) });
    juce::MidiBuffer out;
    // Comparing addresses shows that a zone covering everything hands back the input without
    // copying it to out.
    EXPECT_EQ (&MixFrame::applyZoneFilter (in, out, 0, 127, 0, 127), &in);
}

TEST (ZoneFilter, KeyAndVelocityZones)
{
    auto in = events ({ juce::MidiMessage::noteOn (2, 59, (juce::uint8) 100),
                        juce::MidiMessage::noteOff (2, 59, (juce::uint8) 0),
                        juce::MidiMessage::pitchWheel (2, 9000),
                        juce::MidiMessage::noteOff (2, 64, (juce::uint8) 127),
                        juce::MidiMessage::noteOn (3, 62, (juce::uint8) 100) });
    juce::MidiBuffer out;
    // Keys 60 to 72 drop both the note-on and the note-off of key 59. The pitch wheel has no key
    // and passes, and the release of 64 passes with no note-on before it.
    auto kept = list (MixFrame::applyZoneFilter (in, out, 60, 72, 0, 127));
    ASSERT_EQ (kept.size(), 3u);
    EXPECT_TRUE (kept[0].isPitchWheel());
    EXPECT_TRUE (kept[1].isNoteOff() && kept[1].getNoteNumber() == 64);
    EXPECT_TRUE (kept[2].isNoteOn() && kept[2].getNoteNumber() == 62);

    auto vel = events ({ juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), juce::MidiMessage::noteOff (2, 60) });
    // Velocity filters note-ons only: 100 is outside 1 to 64, yet the release stays, so a held
    // note cannot be left hanging. Using out again also shows that the earlier three events are
    // cleared first.
    auto keptVel = list (MixFrame::applyZoneFilter (vel, out, 0, 127, 1, 64));
    ASSERT_EQ (keptVel.size(), 1u);
    EXPECT_TRUE (keptVel[0].isNoteOff());
}

TEST (MixFrame, BalancePanLaw)
{
    struct Case { float pan, left, right; };
    // Only the side opposite the pan is lowered: 0.5 gives left 1 - 0.5 and leaves right at 1. A
    // pan of 3 is limited to 1, otherwise left would become -2.
    for (auto c : { Case { 0.0f, 1.0f, 1.0f }, Case { 0.5f, 0.5f, 1.0f }, Case { -1.0f, 1.0f, 0.0f },
                    Case { 1.0f, 0.0f, 1.0f }, Case { 3.0f, 0.0f, 1.0f } })
    {
        auto f = MixFrame::balance (c.pan);
        EXPECT_FLOAT_EQ (f.left, c.left) << c.pan;
        EXPECT_FLOAT_EQ (f.right, c.right) << c.pan;
    }
}

TEST (MixFrame, LatencyLineDelaysByTheDifferenceAndCapsIt)
{
    for (int delay : { 1, 2048, 20000 })
    {
        MixFrame::LatencyLine line;
        line.prepare();
        const int expected = juce::jmin (delay, MixFrame::LatencyLine::maxDelay);
        // Two blocks beyond the expected delay leave room for the impulse to appear late and be
        // reported at its real position; -1 means it never came out.
        const int block = 512, total = expected + 2 * block;
        int found = -1;
        for (int pos = 0; pos < total && found < 0; pos += block)
        {
            juce::AudioBuffer<float> b (2, block);
            b.clear();
            if (pos == 0) { b.setSample (0, 0, 1.0f); b.setSample (1, 0, 1.0f); }
            line.process (b, block, delay);
            // The impulse must come back as exactly 1 and on the same sample in both channels.
            for (int s = 0; s < block; ++s)
                if (b.getSample (0, s) == 1.0f) { EXPECT_EQ (b.getSample (1, s), 1.0f); found = pos + s; break; }
        }
        EXPECT_EQ (found, expected) << delay;
    }
}

TEST (MixFrame, SumIntoCopiesIntoAClearOutputThenAdds)
{
    juce::AudioBuffer<float> out (2, 4), part (2, 4);
    out.clear();
    part.clear();
    for (int s = 0; s < 4; ++s) { part.setSample (0, s, 1.0f); part.setSample (1, s, 1.0f); }
    MixFrame::sumInto (out, part, 4, 0.8f, MixFrame::balance (0.5f), false);
    // A buffer still flagged as cleared would be treated as silence by JUCE, so the flag has to
    // drop once samples are written.
    EXPECT_FALSE (out.hasBeenCleared());
    // Left is 1 × 0.8 × 0.5 and right 1 × 0.8 × 1. The second call has unit gains and adds 1 to
    // the 0.4 already there.
    EXPECT_FLOAT_EQ (out.getSample (0, 2), 0.4f);
    EXPECT_FLOAT_EQ (out.getSample (1, 2), 0.8f);
    MixFrame::sumInto (out, part, 4, 1.0f, {}, false);
    EXPECT_FLOAT_EQ (out.getSample (0, 2), 1.4f);

    juce::AudioBuffer<float> mono (1, 4), silent (2, 4);
    mono.clear();
    mono.setSample (0, 1, 1.0f);
    silent.clear();
    MixFrame::sumInto (silent, mono, 4, 1.0f, {}, true);
    EXPECT_FLOAT_EQ (silent.getSample (1, 1), 1.0f) << "a one-channel part feeds every output channel";
}
