/*
 * Tracks held MPE notes in a fixed table and reports their changes to one listener. Incoming
 * messages go through the base class, which dispatches them to the overrides here, except the two
 * reset messages, which are handled directly. Entries stay in playing order, and the newest key
 * still down on a member channel receives that channel's dimensions. Last values and sustain flags
 * are remembered per channel, so that later notes can start from them. Removing an entry shifts
 * those after it, so loops that may remove notes run from the end.
 */
#include "engines/common/FixedNoteInstrument.h"
#include <cstring>

namespace
{
// A note held by a pedal alone, in the `sustained` state, does not count as down.
bool isDown (const juce::MPENote& n) noexcept
{
    return n.keyState == juce::MPENote::keyDown || n.keyState == juce::MPENote::keyDownAndSustained;
}
} // namespace

FixedNoteInstrument::FixedNoteInstrument()
{
    // Pressure rests at its minimum, while bend and timbre rest at the centre. The tables are
    // indexed from 0, so MIDI channel 1 is entry 0.
    for (int ch = 0; ch < 16; ++ch)
    {
        lastValue[(int) Dim::pitchbend][ch] = juce::MPEValue::centreValue();
        lastValue[(int) Dim::pressure][ch] = juce::MPEValue::minValue();
        lastValue[(int) Dim::timbre][ch] = juce::MPEValue::centreValue();
    }
}

// In legacy mode every channel of the range counts as a member, which sends its controllers to the
// newest key down on it.
bool FixedNoteInstrument::isMemberChannel (int ch) const noexcept
{
    if (isLegacyModeEnabled())
        return getLegacyModeChannelRange().contains (ch);
    const auto layout = getZoneLayout();
    return layout.getLowerZone().isUsingChannelAsMemberChannel (ch)
        || layout.getUpperZone().isUsingChannelAsMemberChannel (ch);
}

bool FixedNoteInstrument::isMasterChannel (int ch) const noexcept
{
    if (isLegacyModeEnabled())
        return false;
    const auto layout = getZoneLayout();
    const auto lower = layout.getLowerZone();
    const auto upper = layout.getUpperZone();
    return (lower.isActive() && ch == lower.getMasterChannel()) || (upper.isActive() && ch == upper.getMasterChannel());
}

bool FixedNoteInstrument::isUsingChannel (int ch) const noexcept
{
    if (ch < 1 || ch > 16)
        return false;
    if (isLegacyModeEnabled())
        return getLegacyModeChannelRange().contains (ch);
    // Unlike isMemberChannel, this also accepts a zone's master channel, so notes played there are
    // tracked too.
    const auto layout = getZoneLayout();
    return layout.getLowerZone().isUsing (ch) || layout.getUpperZone().isUsing (ch);
}

int FixedNoteInstrument::findNote (int ch, int key) const noexcept
{
    for (int i = 0; i < numNotes; ++i)
        if (notes[(size_t) i].midiChannel == ch && notes[(size_t) i].initialNote == key)
            return i;
    return -1;
}

int FixedNoteInstrument::lastPlayedOn (int ch) const noexcept
{
    // Notes are appended at the end, so the first match going backwards is the newest key down.
    for (int i = numNotes; --i >= 0;)
        if (notes[(size_t) i].midiChannel == ch && isDown (notes[(size_t) i]))
            return i;
    return -1;
}

void FixedNoteInstrument::removeAt (int index) noexcept
{
    // Shifting keeps the order of age, which lastPlayedOn and getHeldNote depend on; swapping in
    // the last entry would break it.
    for (int i = index; i + 1 < numNotes; ++i)
        notes[(size_t) i] = notes[(size_t) i + 1];
    --numNotes;
}

void FixedNoteInstrument::settle (int index)
{
    // Copied first, because removeAt overwrites this slot. The table is already updated when the
    // listener hears of a release.
    const auto changed = notes[(size_t) index];
    if (changed.keyState == juce::MPENote::off)
    {
        removeAt (index);
        if (listener != nullptr) listener->noteReleased (changed);
    }
    else if (listener != nullptr)
    {
        listener->noteKeyStateChanged (changed);
    }
}

void FixedNoteInstrument::processNextMidiEvent (const juce::MidiMessage& message)
{
    // The framework keeps the zone layout and the controller halves, and dispatches every note
    // event to the overrides below; only its reset of all controllers walks its own list.
    if (! (message.isResetAllControllers() || message.isAllNotesOff()))
    {
        juce::MPEInstrument::processNextMidiEvent (message);
        return;
    }

    // In legacy mode the reset is per channel; in MPE mode it comes on a zone's master channel.
    const int ch = message.getChannel();
    const bool legacy = isLegacyModeEnabled();
    if (legacy ? ! getLegacyModeChannelRange().contains (ch) : ! isMasterChannel (ch))
        return;

    const auto layout = getZoneLayout();
    // A lower zone has its master on channel 1 and an upper zone on 16, so the channel alone picks
    // the zone. Legacy mode does not use the result.
    const auto zone = ch == 1 ? layout.getLowerZone() : layout.getUpperZone();
    // Running backwards, a removal shifts only entries already visited, so none is skipped.
    for (int i = numNotes; --i >= 0;)
    {
        auto note = notes[(size_t) i];
        if (! (legacy ? note.midiChannel == ch : zone.isUsing (note.midiChannel)))
            continue;
        note.keyState = juce::MPENote::off;
        note.noteOffVelocity = juce::MPEValue::from7BitInt (64);
        removeAt (i);
        if (listener != nullptr) listener->noteReleased (note);
    }
}

juce::MPEValue FixedNoteInstrument::initialValue (int ch, Dim d) const noexcept
{
    // In MPE mode the channel's last values belong to the key already down, so a second note there
    // starts from rest. Otherwise the note takes the last values received, including those sent
    // just before its note-on.
    if (! isLegacyModeEnabled() && lastPlayedOn (ch) >= 0)
        return d == Dim::pressure ? juce::MPEValue::minValue() : juce::MPEValue::centreValue();
    return lastValue[(int) d][ch - 1];
}

void FixedNoteInstrument::noteOn (int ch, int key, juce::MPEValue velocity)
{
    if (! isUsingChannel (ch))
        return;

    // Built before a held copy of the same key is removed, so in MPE mode a retrigger of a key
    // still down also starts from rest.
    juce::MPENote newNote (ch, key, velocity,
                           initialValue (ch, Dim::pitchbend),
                           initialValue (ch, Dim::pressure),
                           initialValue (ch, Dim::timbre),
                           channelSustained[ch - 1] ? juce::MPENote::keyDownAndSustained : juce::MPENote::keyDown);
    // The total must be ready before noteAdded, which passes the note to the listener.
    updateTotalPitchbend (newNote);

    if (const int i = findNote (ch, key); i >= 0)
    {
        // A second note-on for a held key retriggers it.
        auto old = notes[(size_t) i];
        old.keyState = juce::MPENote::off;
        old.noteOffVelocity = juce::MPEValue::from7BitInt (64);
        removeAt (i);
        if (listener != nullptr) listener->noteReleased (old);
    }

    jassert (numNotes < noteCapacity);   // unique channel/key pairs cannot overflow the table
    if (numNotes >= noteCapacity)
        return;
    notes[(size_t) numNotes++] = newNote;
    if (listener != nullptr) listener->noteAdded (newNote);
}

void FixedNoteInstrument::noteOff (int ch, int key, juce::MPEValue velocity)
{
    if (numNotes == 0 || ! isUsingChannel (ch))
        return;
    const int i = findNote (ch, key);
    if (i < 0)
        return;

    auto& note = notes[(size_t) i];
    // A pedalled note stays in the table as `sustained`; a plain one turns off and is removed by
    // settle. The change comes before the check below, so lastPlayedOn no longer counts this key.
    note.keyState = note.keyState == juce::MPENote::keyDownAndSustained ? juce::MPENote::sustained : juce::MPENote::off;
    note.noteOffVelocity = velocity;

    // With no key left down on a member channel, its dimensions start again from rest.
    if (! isLegacyModeEnabled() && lastPlayedOn (ch) < 0)
    {
        lastValue[(int) Dim::pressure][ch - 1] = juce::MPEValue::minValue();
        lastValue[(int) Dim::pitchbend][ch - 1] = juce::MPEValue::centreValue();
        lastValue[(int) Dim::timbre][ch - 1] = juce::MPEValue::centreValue();
    }

    // This comes last because it may remove the entry, after which the index and the reference
    // would point at another note.
    settle (i);
}

void FixedNoteInstrument::pitchbend (int ch, juce::MPEValue value) { updateDimension (ch, Dim::pitchbend, value); }
void FixedNoteInstrument::pressure (int ch, juce::MPEValue value) { updateDimension (ch, Dim::pressure, value); }
void FixedNoteInstrument::timbre (int ch, juce::MPEValue value) { updateDimension (ch, Dim::timbre, value); }

void FixedNoteInstrument::polyAftertouch (int ch, int key, juce::MPEValue value)
{
    for (int i = numNotes; --i >= 0;)
    {
        auto& note = notes[(size_t) i];
        // Matches the exact key, even one held only by a pedal, and leaves the channel's
        // remembered pressure alone.
        if (note.midiChannel == ch && note.initialNote == key && note.pressure != value)
        {
            note.pressure = value;
            if (listener != nullptr) listener->notePressureChanged (note);
        }
    }
}

void FixedNoteInstrument::setDimension (juce::MPENote& note, Dim d, juce::MPEValue value)
{
    // Repeated values stop here, so the listener hears only of real changes.
    if (valueOf (note, d) == value)
        return;
    valueOf (note, d) = value;
    // The total is refreshed before the listener is told, so it never sees a new bend with an old
    // total.
    if (d == Dim::pitchbend)
        updateTotalPitchbend (note);
    if (listener == nullptr)
        return;
    switch (d)
    {
        case Dim::pitchbend: listener->notePitchbendChanged (note); break;
        case Dim::pressure:  listener->notePressureChanged (note); break;
        case Dim::timbre:    listener->noteTimbreChanged (note); break;
    }
}

void FixedNoteInstrument::updateDimension (int ch, Dim d, juce::MPEValue value)
{
    if (ch < 1 || ch > 16)
        return;
    // Stored even when no note is held, so that the next note-on can start from it.
    lastValue[(int) d][ch - 1] = value;
    if (numNotes == 0)
        return;

    // Legacy channels also end here and never reach the zone code below. Older keys on the same
    // channel keep their values.
    if (isMemberChannel (ch))
    {
        if (const int i = lastPlayedOn (ch); i >= 0)
            setDimension (notes[(size_t) i], d, value);
        return;
    }
    if (! isMasterChannel (ch))
        return;

    const auto layout = getZoneLayout();
    const auto zone = ch == 1 ? layout.getLowerZone() : layout.getUpperZone();
    if (! zone.isActive())
        return;
    for (int i = numNotes; --i >= 0;)
    {
        auto& note = notes[(size_t) i];
        if (! zone.isUsing (note.midiChannel))
            continue;
        if (d == Dim::pitchbend)
        {
            // Master bend leaves the note's own bend alone and moves its total.
            updateTotalPitchbend (note);
            if (listener != nullptr) listener->notePitchbendChanged (note);
        }
        else
        {
            // Master pressure and timbre replace each note's own value, unlike bend, which is
            // added on top.
            setDimension (note, d, value);
        }
    }
}

void FixedNoteInstrument::updateTotalPitchbend (juce::MPENote& note) const noexcept
{
    if (isLegacyModeEnabled())
    {
        note.totalPitchbendInSemitones = note.pitchbend.asSignedFloat() * (float) getLegacyModePitchbendRange();
        return;
    }
    const auto layout = getZoneLayout();
    auto zone = layout.getLowerZone();
    // The lower zone is tried first. If neither active zone uses the channel, the total is left as
    // it was.
    if (! zone.isActive() || ! zone.isUsing (note.midiChannel))
    {
        zone = layout.getUpperZone();
        if (! zone.isActive() || ! zone.isUsing (note.midiChannel))
            return;
    }
    // A note on the master channel gets no bend of its own here, since the master term already
    // carries it. With ranges of 48 and 2, a member bend of 0.25 and a master bend of 0.5 give 12
    // + 1 = 13 semitones.
    const float own = zone.isUsingChannelAsMemberChannel (note.midiChannel)
                        ? note.pitchbend.asSignedFloat() * (float) zone.perNotePitchbendRange : 0.0f;
    const float master = lastValue[(int) Dim::pitchbend][zone.getMasterChannel() - 1].asSignedFloat()
                         * (float) zone.masterPitchbendRange;
    note.totalPitchbendInSemitones = own + master;
}

void FixedNoteInstrument::sustainPedal (int ch, bool down) { handlePedal (ch, down, false); }
void FixedNoteInstrument::sostenutoPedal (int ch, bool down) { handlePedal (ch, down, true); }

void FixedNoteInstrument::handlePedal (int ch, bool down, bool sostenuto)
{
    const bool legacy = isLegacyModeEnabled();
    // Outside legacy mode, a pedal on a member channel is ignored; only the master channel moves
    // the whole zone.
    if (legacy ? ! getLegacyModeChannelRange().contains (ch) : ! isMasterChannel (ch))
        return;

    const auto layout = getZoneLayout();
    const auto zone = ch == 1 ? layout.getLowerZone() : layout.getUpperZone();
    // Backwards again, since settle may remove the note at i.
    for (int i = numNotes; --i >= 0;)
    {
        auto& note = notes[(size_t) i];
        if (! (legacy ? note.midiChannel == ch : zone.isUsing (note.midiChannel)))
            continue;
        // Pressing turns a down key into a sustained one. Lifting returns it to plain down, or
        // ends it if the key is already up. Settle then runs for each note in reach, even one
        // whose state stayed the same.
        if (note.keyState == juce::MPENote::keyDown && down)
            note.keyState = juce::MPENote::keyDownAndSustained;
        else if (note.keyState == juce::MPENote::sustained && ! down)
            note.keyState = juce::MPENote::off;
        else if (note.keyState == juce::MPENote::keyDownAndSustained && ! down)
            note.keyState = juce::MPENote::keyDown;

        settle (i);
    }

    // Sostenuto holds only the keys down at this moment, so it must not set the flags that make
    // later notes start sustained.
    if (sostenuto)
        return;
    channelSustained[ch - 1] = down;
    if (legacy)
        return;
    // Lower-zone members count up from channel 2 and upper-zone members count down from 15, so the
    // loops run in opposite directions. The master's own flag is set above.
    if (zone.isLowerZone())
        for (int c = zone.getFirstMemberChannel(); c <= zone.getLastMemberChannel(); ++c)
            channelSustained[c - 1] = down;
    else
        for (int c = zone.getFirstMemberChannel(); c >= zone.getLastMemberChannel(); --c)
            channelSustained[c - 1] = down;
}

void FixedNoteInstrument::releaseHeldNotes()
{
    while (numNotes > 0)
    {
        // The count drops before the listener is called, so the note is already out of the table
        // when its release is reported. Notes go newest first, and the remembered values and
        // sustain flags are kept.
        auto note = notes[(size_t) --numNotes];
        note.keyState = juce::MPENote::off;
        note.noteOffVelocity = juce::MPEValue::from7BitInt (64);
        if (listener != nullptr) listener->noteReleased (note);
    }
}
