/*
 * Rewrites incoming MIDI in place by running four passes in a fixed order, each reading the result
 * of the one before. A pass first looks for events it concerns and leaves the block alone when
 * there are none; otherwise it builds the new sequence in a scratch buffer and swaps. The first
 * three passes share one scratch buffer, so each clears it before writing. Held-note counts,
 * timbre flags and the key-to-channel map carry over from block to block, so a note may end in a
 * later block than it began.
 */
#include "core/midi/MidiPreparation.h"
#include "core/midi/InputCalibration.h"
#include "core/midi/MidiAppend.h"

namespace
{
// A view of one event's bytes with the few questions the passes ask of it.
struct Event
{
    // Points into the buffer being read and copies nothing, so an Event must not outlive a change
    // to that buffer.
    const juce::uint8* d;
    int n;
    int pos;

    int status() const noexcept { return d[0]; }
    bool isChannelMessage() const noexcept { return n >= 1 && d[0] >= 0x80 && d[0] < 0xF0; }
    // The high four bits hold the message type and the low four the channel: 0x93 gives type 0x90
    // and channel 4.
    int type() const noexcept { return d[0] & 0xF0; }
    int channel() const noexcept { return (d[0] & 0x0F) + 1; }
    bool isNoteOn() const noexcept { return isChannelMessage() && type() == 0x90 && n >= 3 && d[2] > 0; }
    // A note-on with velocity 0 is a release by MIDI convention, so 90 3C 00 is true here and
    // false in isNoteOn.
    bool isNoteOff() const noexcept
    {
        return isChannelMessage() && n >= 3 && (type() == 0x80 || (type() == 0x90 && d[2] == 0));
    }
    bool isController (int number) const noexcept
    {
        return isChannelMessage() && type() == 0xB0 && n >= 3 && d[1] == number;
    }
    bool isChannelPressure() const noexcept { return isChannelMessage() && type() == 0xD0 && n >= 2; }
    bool isKeyPressure() const noexcept { return isChannelMessage() && type() == 0xA0 && n >= 3; }
};

Event eventOf (const juce::MidiMessageMetadata& m) noexcept
{
    return { m.data, m.numBytes, m.samplePosition };
}

void copier (juce::MidiBuffer& out, const Event& e) noexcept
{
    MidiAppend::add (out, e.pos, e.d, e.n);
}

void ajouter (juce::MidiBuffer& out, int b0, int b1, int b2, int pos) noexcept
{
    MidiAppend::add3 (out, pos, b0, b1, b2);
}

// Raises the stored peak when v exceeds it and otherwise leaves it alone, so lower values do not
// pull it down.
void leverPic (std::atomic<int32_t>& pic, int v) noexcept
{
    if (v > pic.load (std::memory_order_relaxed))
        pic.store (v, std::memory_order_relaxed);
}
} // namespace

void MidiPreparation::reserve (size_t bytes)
{
    midiScratch.ensureSize (bytes);
    spreadScratch.ensureSize (bytes);
}

void MidiPreparation::prepare (juce::MidiBuffer& block) noexcept
{
    // Timbre goes first, while notes still carry their incoming channels. Notes that the last pass
    // moves off channel 1 therefore get no inserted controller 74.
    insertTimbre (block);
    calibratePressure (block);
    applyVelocityCurve (block);
    spreadChannel1 (block);
}

//==============================================================================
void MidiPreparation::insertTimbre (juce::MidiBuffer& block) noexcept
{
    // Only a note-on can cause an insertion, so a block without one is not copied. The loop below
    // still runs over it to keep the counts and flags current.
    bool rewrite = false;
    for (const auto m : block)
        if (eventOf (m).isNoteOn()) { rewrite = true; break; }

    if (rewrite)
        midiScratch.clear();

    for (const auto m : block)
    {
        const auto e = eventOf (m);
        if (e.isChannelMessage())
        {
            const int c = e.channel() - 1;
            if (e.isController (74))
            {
                // A timbre sent while a note is held belongs to that note and does not count for
                // the next. On channel 3, controller 74 then a note-on inserts nothing; a further
                // controller 74 during that note, then a second note-on, does insert a 0.
                if (channelHeldNotes[(size_t) c] == 0)
                    channelTimbreSeen[(size_t) c] = true;
            }
            else if (e.isNoteOn())
            {
                // Written ahead of the note-on at the same position, so the timbre is already 0
                // when the note starts. Channel 1 (c = 0) is left out.
                if (c >= 1 && ! channelTimbreSeen[(size_t) c] && rewrite)
                    ajouter (midiScratch, 0xB0 | c, 74, 0, e.pos);
                channelTimbreSeen[(size_t) c] = false;
                ++channelHeldNotes[(size_t) c];
            }
            else if (e.isNoteOff())
            {
                // Stops at 0, so a stray note-off cannot make the count negative and block later
                // timbre detection.
                if (channelHeldNotes[(size_t) c] > 0)
                    --channelHeldNotes[(size_t) c];
            }
            else if (e.isController (123) || e.isController (120))
            {
                // All notes off (123) and all sound off (120) end the held notes without separate
                // note-offs, so the count is cleared here.
                channelHeldNotes[(size_t) c] = 0;
            }
        }
        if (rewrite)
            copier (midiScratch, e);
    }

    if (rewrite)
        block.swapWith (midiScratch);
}

//==============================================================================
void MidiPreparation::calibratePressure (juce::MidiBuffer& block) noexcept
{
    bool any = false;
    for (const auto m : block)
    {
        const auto e = eventOf (m);
        // -1 marks an event that carries no pressure; real values start at 0.
        int v = -1;
        if (e.isChannelPressure()) v = e.d[1];
        else if (e.isKeyPressure()) v = e.d[2];
        if (v < 0)
            continue;
        any = true;
        // The raw value and its peak are published before the neutral check, so they follow the
        // input even when the calibration changes nothing.
        EntreePression::dernierBrut.store (v, std::memory_order_relaxed);
        leverPic (EntreePression::picBrut, v);
    }
    if (! any || EntreePression::estNeutre())
        return;

    // The values are read once for the block so that every event of the block sees the same curve.
    const float debut = EntreePression::debut.load(), niveau = EntreePression::niveau.load(),
                courbe = EntreePression::courbe.load(), maximum = EntreePression::maximum.load();

    midiScratch.clear();
    for (const auto m : block)
    {
        const auto e = eventOf (m);
        if (e.isChannelPressure())
        {
            // Channel pressure has two bytes and its value is the second; key pressure, below, has
            // three, with the key kept and the third byte mapped.
            MidiAppend::add2 (midiScratch, e.pos, e.d[0], EntreePression::mapper (e.d[1], debut, niveau, courbe, maximum));
        }
        else if (e.isKeyPressure())
        {
            ajouter (midiScratch, e.d[0], e.d[1], EntreePression::mapper (e.d[2], debut, niveau, courbe, maximum), e.pos);
        }
        else
        {
            copier (midiScratch, e);
        }
    }
    block.swapWith (midiScratch);
}

//==============================================================================
void MidiPreparation::applyVelocityCurve (juce::MidiBuffer& block) noexcept
{
    // Settings are read once, before both loops, so the published output and the rewritten notes
    // use the same curve.
    const bool identite = EntreeVelocite::estIdentite();
    const float courbe = EntreeVelocite::courbe.load(), mini = EntreeVelocite::mini.load(),
                maxi = EntreeVelocite::maxi.load();

    bool any = false;
    for (const auto m : block)
    {
        const auto e = eventOf (m);
        if (! e.isNoteOn())
            continue;
        any = true;
        const int v = e.d[2];
        EntreeVelocite::dernierBrut.store (v, std::memory_order_relaxed);
        leverPic (EntreeVelocite::picBrut, v);
        // Publishes what the curve makes of the note, or the raw velocity when the curve is the
        // identity. The block itself is changed in the second loop.
        EntreeVelocite::dernierSortie.store (identite ? v : EntreeVelocite::mapper (v, courbe, mini, maxi),
                                             std::memory_order_relaxed);
    }
    if (! any || identite)
        return;

    midiScratch.clear();
    for (const auto m : block)
    {
        const auto e = eventOf (m);
        // Releases written as velocity-0 note-ons fall to the copy branch and bypass the curve.
        // The mapper has to return at least 1 for a note-on, since 0 would read as a release in
        // the next pass.
        if (e.isNoteOn())
            ajouter (midiScratch, e.d[0], e.d[1], EntreeVelocite::mapper (e.d[2], courbe, mini, maxi), e.pos);
        else
            copier (midiScratch, e);
    }
    block.swapWith (midiScratch);
}

//==============================================================================
void MidiPreparation::spreadChannel1 (juce::MidiBuffer& block) noexcept
{
    bool any = false;
    for (const auto m : block)
    {
        const auto e = eventOf (m);
        if (e.isChannelMessage() && e.channel() == 1) { any = true; break; }
    }
    if (! any)
        return;

    spreadScratch.clear();
    for (const auto m : block)
    {
        const auto e = eventOf (m);
        const bool canal1 = e.isChannelMessage() && e.channel() == 1;
        if (canal1 && e.isNoteOn())
        {
            const int k = e.d[1] & 0x7F;
            auto& entry = spreadNoteChannel[(size_t) k];
            // The key is struck again while its earlier note is still mapped. The map holds one
            // channel per key, so the old note is released here before its channel is overwritten;
            // otherwise no later note-off would reach it.
            if (entry >= 2 && entry <= 16)
                ajouter (spreadScratch, 0x80 | (entry - 1), k, 0, e.pos);

            // The counter is a public member, so a value outside 2 to 16 is brought back to 2
            // before it is used as a channel.
            if (nextSpreadChannel < 2 || nextSpreadChannel > 16)
                nextSpreadChannel = 2;
            entry = nextSpreadChannel;
            ajouter (spreadScratch, 0x90 | (entry - 1), k, e.d[2], e.pos);
            // Starting from 2, three notes go to channels 2, 3 and 4 (status bytes 0x91, 0x92,
            // 0x93). After 16 the counter returns to 2.
            nextSpreadChannel = nextSpreadChannel >= 16 ? 2 : nextSpreadChannel + 1;
        }
        else if (canal1 && e.isNoteOff())
        {
            const int k = e.d[1] & 0x7F;
            auto& entry = spreadNoteChannel[(size_t) k];
            if (entry >= 2 && entry <= 16)
            {
                // A true note-off keeps its release velocity; a velocity-0 note-on has none to
                // give, so 0 is sent.
                const int release = e.type() == 0x80 ? e.d[2] : 0;
                ajouter (spreadScratch, 0x80 | (entry - 1), k, release, e.pos);
                entry = 0;
            }
            else
            {
                // No spread note is recorded for this key, so the release passes through on
                // channel 1.
                copier (spreadScratch, e);
            }
        }
        else
        {
            // Other channels pass unchanged, and so do channel 1's own controllers, pressure and
            // bend, which stay on channel 1.
            copier (spreadScratch, e);
        }
    }
    block.swapWith (spreadScratch);
}
