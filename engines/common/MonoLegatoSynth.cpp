/*
 * Turns note events into voice starts, restarts and pitch moves under a voice limit. In poly mode
 * noteAdded goes straight to startNote, which gets a voice from choose() and, with the steal fade
 * on, perhaps a second one to fade out. In mono mode the held-note stack decides what sounds: its
 * last entry is the current note, and a release falls back to the newest one left. A fading voice
 * can still be active for the framework, so choose(), voiceToTake() and firstActiveVoice() skip
 * it.
 */
#include "engines/common/MonoLegatoSynth.h"
#include <array>

MonoLegatoSynth::MonoLegatoSynth()
    : juce::MPESynthesiser (noteTable)
{
    noteTable.setListener (this);
    // noteAdded trims the stack at this size before it pushes, so push_back does not have to grow
    // it on the audio thread.
    heldNotes.reserve (heldNoteCapacity);
}

MonoLegatoSynth::~MonoLegatoSynth()
{
    heldNotes.clear();
    heldNotes.shrink_to_fit();
}

LegatoVoice* MonoLegatoSynth::legatoOf (juce::MPESynthesiserVoice* v) noexcept
{
    return dynamic_cast<LegatoVoice*> (v);
}

void MonoLegatoSynth::setModes (bool mono, bool legato)
{
    monoMode.store (mono);
    legatoMode.store (legato);
    // storedMono makes this run once per change, not once per block. The new mode is already
    // stored, so a noteReleased that follows takes the new mode's path.
    if (mono != storedMono)
    {
        storedMono = mono;
        turnOffAllVoices (true);
    }
}

void MonoLegatoSynth::setZoneLayout (juce::MPEZoneLayout newLayout)
{
    noteTable.releaseHeldNotes();
    juce::MPESynthesiser::setZoneLayout (newLayout);
}

void MonoLegatoSynth::setCurrentPlaybackSampleRate (double newRate)
{
    // Compared before the framework call below, which stores the new rate.
    if (newRate != getSampleRate())
        noteTable.releaseHeldNotes();
    stealFade.setSampleRate (newRate);
    juce::MPESynthesiser::setCurrentPlaybackSampleRate (newRate);
}

void MonoLegatoSynth::turnOffAllVoices (bool allowTailOff)
{
    // Emptied before the note table releases its notes: a noteReleased arriving in mono mode then
    // finds no held note to fall back to, and does not restart or retarget a voice.
    heldNotes.clear();
    juce::MPESynthesiser::turnOffAllVoices (allowTailOff);
    noteTable.releaseHeldNotes();
    if (! allowTailOff)
        stealFade.clear();
}

// A voice in its release tail still counts here; a fading one does not, as its note has already
// been given up.
juce::MPESynthesiserVoice* MonoLegatoSynth::firstActiveVoice() const
{
    const int n = getNumVoices();
    for (int i = 0; i < n; ++i)
        if (auto* v = getVoice (i); v != nullptr && v->isActive() && ! stealFade.isFading (v))
            return v;
    return nullptr;
}

void MonoLegatoSynth::restartVoice (juce::MPESynthesiserVoice* voice, juce::MPENote note)
{
    // startVoice sets the current note, stamps the note-on counter and runs noteStarted().
    startVoice (voice, note);
}

void MonoLegatoSynth::noteAdded (juce::MPENote newNote)
{
    if (! monoMode.load())
    {
        startNote (newNote);
        return;
    }

    // Read before the push: a note played with no other key held gets a fresh start, even in
    // legato mode while an old tail still sounds.
    const bool wasEmpty = heldNotes.empty();
    if (heldNotes.size() >= heldNoteCapacity)
        heldNotes.erase (heldNotes.begin());   // keeps the capacity: no allocation
    heldNotes.push_back (newNote);

    auto* voice = firstActiveVoice();
    if (wasEmpty || voice == nullptr)
    {
        startNote (newNote);
        return;
    }

    if (legatoMode.load())
    {
        if (auto* lv = legatoOf (voice))
            lv->retargetLegato (newNote);
        return;
    }
    restartVoice (voice, newNote);
}

void MonoLegatoSynth::noteReleased (juce::MPENote finishedNote)
{
    if (! monoMode.load())
    {
        juce::MPESynthesiser::noteReleased (finishedNote);
        return;
    }

    for (auto it = heldNotes.rbegin(); it != heldNotes.rend(); ++it)
    {
        if (it->noteID == finishedNote.noteID)
        {
            // base() of a reverse iterator lies one element past the entry it refers to: for the
            // entry at index 2, it.base() is index 3 and next (it).base() is index 2.
            heldNotes.erase (std::next (it).base());
            break;
        }
    }

    auto* voice = firstActiveVoice();
    // With the last key up the framework's release ends the note; otherwise the voice goes to the
    // newest key still held. Holding 60, then 64, and releasing 64 returns to 60.
    if (voice == nullptr || heldNotes.empty())
    {
        juce::MPESynthesiser::noteReleased (finishedNote);
        return;
    }

    const auto top = heldNotes.back();
    if (legatoMode.load())
    {
        if (auto* lv = legatoOf (voice))
            lv->retargetLegato (top);
        return;
    }
    restartVoice (voice, top);
}

juce::MPESynthesiserVoice* MonoLegatoSynth::findVoiceToSteal (juce::MPENote note) const
{
    // Voices by age, oldest first (a stable insertion into a fixed list), and the lowest and
    // highest notes that still have a key down or a pedal on them, which are taken last.
    constexpr int capacity = 256;
    std::array<juce::MPESynthesiserVoice*, capacity> byAge {};
    int count = 0;
    juce::MPESynthesiserVoice* low = nullptr;
    juce::MPESynthesiserVoice* top = nullptr;
    for (int i = 0; i < getNumVoices() && count < capacity; ++i)
    {
        auto* voice = getVoice (i);
        if (voice == nullptr)
            continue;
        int k = count++;
        while (k > 0 && byAge[(size_t) k - 1]->noteOnTime > voice->noteOnTime)
        {
            byAge[(size_t) k] = byAge[(size_t) k - 1];
            --k;
        }
        byAge[(size_t) k] = voice;
        if (! voice->isPlayingButReleased())
        {
            const int key = voice->getCurrentlyPlayingNote().initialNote;
            if (low == nullptr || key < low->getCurrentlyPlayingNote().initialNote) low = voice;
            if (top == nullptr || key > top->getCurrentlyPlayingNote().initialNote) top = voice;
        }
    }
    if (count == 0)
        return nullptr;
    // A single held note is both lowest and highest; it stays as low, so the final return still
    // has a voice to give.
    if (top == low)
        top = nullptr;

    const auto voices = [&] { struct R { juce::MPESynthesiserVoice* const* b; juce::MPESynthesiserVoice* const* e;
                                         auto begin() const { return b; } auto end() const { return e; } };
                              return R { byAge.data(), byAge.data() + count }; }();
    // A repeated key takes its own older voice first, even if that is the lowest or highest note.
    if (note.isValid())
        for (auto* v : voices)
            if (v->getCurrentlyPlayingNote().initialNote == note.initialNote)
                return v;
    for (auto* v : voices)
        if (v != low && v != top && v->isPlayingButReleased())
            return v;
    for (auto* v : voices)
    {
        const auto state = v->getCurrentlyPlayingNote().keyState;
        if (v != low && v != top && state != juce::MPENote::keyDown && state != juce::MPENote::keyDownAndSustained)
            return v;
    }
    for (auto* v : voices)
        if (v != low && v != top)
            return v;
    // Just the outer notes are left: the highest goes before the lowest.
    return top != nullptr ? top : low;
}

MonoLegatoSynth::Choice MonoLegatoSynth::choose (juce::MPENote note, bool steal) const
{
    const int n = getNumVoices();
    int active = 0;
    juce::MPESynthesiserVoice* oldest = nullptr;
    juce::MPESynthesiserVoice* free = nullptr;
    for (int i = 0; i < n; ++i)
    {
        auto* v = getVoice (i);
        if (v == nullptr)
            continue;
        if (! v->isActive())
        {
            if (free == nullptr) free = v;
            continue;
        }
        if (stealFade.isFading (v))
            continue;
        ++active;
        if (oldest == nullptr || v->noteOnTime < oldest->noteOnTime)
            oldest = v;
    }

    const bool fades = stealFadeOn.load();
    const int limit = monoMode.load() ? 1 : maxPolyphony.load();
    if (active < limit)
    {
        // Below the limit, yet no voice is idle because some still fade: the fade nearest to
        // silence gives up its voice.
        if (fades && free == nullptr)
            if (auto* ending = stealFade.nearestToSilence())
                return { ending };
        // The base class must be named here: this class's own findFreeVoice calls choose(), so an
        // unqualified call would recurse without end.
        return { juce::MPESynthesiser::findFreeVoice (note, steal) };
    }

    auto* taken = voiceToTake();
    if (taken == nullptr) taken = oldest;
    if (taken == nullptr)
        return { juce::MPESynthesiser::findFreeVoice (note, steal) };
    // With a limit of 8 and 8 notes sounding, a ninth starts on a spare voice while the taken one
    // fades, so more than 8 voices render for a moment.
    if (fades)
        if (auto* spare = free != nullptr ? free : stealFade.nearestToSilence())
            return { spare, taken };
    return { taken };
}

juce::MPESynthesiserVoice* MonoLegatoSynth::voiceToTake() const
{
    // Group 0: released; 1: held by the pedal only; 2: key down.
    struct Group { juce::MPESynthesiserVoice* quietest = nullptr; float level = 1.0e9f; juce::MPESynthesiserVoice* oldest = nullptr; };
    std::array<Group, 3> groups {};
    const int n = getNumVoices();
    for (int i = 0; i < n; ++i)
    {
        auto* v = getVoice (i);
        if (v == nullptr || ! v->isActive() || stealFade.isFading (v))
            continue;
        const auto state = v->getCurrentlyPlayingNote().keyState;
        auto& g = groups[state == juce::MPENote::off ? 0u : state == juce::MPENote::sustained ? 1u : 2u];
        if (g.oldest == nullptr || v->noteOnTime < g.oldest->noteOnTime)
            g.oldest = v;
        if (auto* lv = legatoOf (v))
        {
            const float a = lv->getCurrentAmplitude();
            // A voice reports 0 until it has rendered; without this threshold a note begun in the
            // same block would look quietest and be taken at once. Among released voices at 0, 0.2
            // and 0.05 the one at 0.05 goes. If none passes, age decides.
            if (a > 1.0e-6f && a < g.level)
            {
                g.level = a;
                g.quietest = v;
            }
        }
    }
    for (const auto& g : groups)
        if (g.oldest != nullptr)
            return g.quietest != nullptr ? g.quietest : g.oldest;
    return nullptr;
}

void MonoLegatoSynth::startNote (juce::MPENote note)
{
    // Held across the choice and the start, so rendering cannot change the voices in between. The
    // lock is re-entrant, so taking it again further down does not deadlock.
    const juce::ScopedLock sl (voicesLock);
    if (! stealFadeOn.load())
    {
        // Without the fade the voice comes from findFreeVoice, which an owner may choose itself.
        if (auto* v = findFreeVoice (note, isVoiceStealingEnabled()))
            startVoice (v, note);
        return;
    }
    const auto c = choose (note, isVoiceStealingEnabled());
    if (c.fadeOut != nullptr && ! stealFade.start (c.fadeOut))
    {
        // No room to fade: the taken voice itself plays the new note.
        startVoice (c.fadeOut, note);
        return;
    }
    if (c.voice != nullptr)
        startVoice (c.voice, note);
}

juce::MPESynthesiserVoice* MonoLegatoSynth::findFreeVoice (juce::MPENote note, bool steal) const
{
    // Drops the fadeOut half of the choice: it is null with the fade off, and with the fade on
    // startNote calls choose() itself.
    return choose (note, steal).voice;
}

void MonoLegatoSynth::renderNextSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (! stealFade.any())
    {
        juce::MPESynthesiser::renderNextSubBlock (buffer, startSample, numSamples);
        return;
    }
    const juce::ScopedLock sl (voicesLock);
    for (auto* v : voices)
    {
        if (! v->isActive())
            continue;
        if (stealFade.isFading (v))
            stealFade.render (*v, buffer, startSample, numSamples);
        else
            v->renderNextBlock (buffer, startSample, numSamples);
    }
    stealFade.dropFinished();
}
