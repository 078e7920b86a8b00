/*
 * Adds a mono mode, with or without legato, to JUCE's MPE synthesiser. In mono, `heldNotes` stacks
 * the held notes in the order they were pressed and one voice follows the newest; otherwise notes
 * pass straight to the base class. `noteAdded` and `noteReleased` keep the stack and retarget or
 * restart the voice, while `findFreeVoice` enforces the voice limit for notes the base class
 * starts.
 */
#include "engines/sampler/MonoLegatoSynth.h"

MonoLegatoSynth::MonoLegatoSynth()
    : juce::MPESynthesiser (noteTable)
{
    noteTable.setListener (this);
    // Together with the size check in `noteAdded`, this keeps `push_back` from allocating while
    // notes are played.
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
    // Only a change of mono silences the voices; switching legato leaves them sounding.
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
    // Setting the same rate again leaves held notes alone.
    if (newRate != getSampleRate())
        noteTable.releaseHeldNotes();
    juce::MPESynthesiser::setCurrentPlaybackSampleRate (newRate);
}

void MonoLegatoSynth::turnOffAllVoices (bool allowTailOff)
{
    // The stack empties first, so a release that follows finds no older note to fall back to and
    // goes to the base class.
    heldNotes.clear();
    juce::MPESynthesiser::turnOffAllVoices (allowTailOff);
    noteTable.releaseHeldNotes();
}

juce::MPESynthesiserVoice* MonoLegatoSynth::firstActiveVoice() const
{
    const int n = getNumVoices();
    for (int i = 0; i < n; ++i)
        if (auto* v = getVoice (i); v != nullptr && v->isActive())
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
        juce::MPESynthesiser::noteAdded (newNote);
        return;
    }

    // Read before the push. A first note starts through the base class even if an earlier voice is
    // still in its release, so legato needs a key that is still held.
    const bool wasEmpty = heldNotes.empty();
    if (heldNotes.size() >= heldNoteCapacity)
        heldNotes.erase (heldNotes.begin());   // keeps the capacity: no allocation
    heldNotes.push_back (newNote);

    auto* voice = firstActiveVoice();
    if (wasEmpty || voice == nullptr)
    {
        juce::MPESynthesiser::noteAdded (newNote);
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
            // `base()` points one past the element of a reverse iterator, so stepping on by one
            // first gives the forward iterator of the matched note.
            heldNotes.erase (std::next (it).base());
            break;
        }
    }

    auto* voice = firstActiveVoice();
    if (voice == nullptr || heldNotes.empty())
    {
        juce::MPESynthesiser::noteReleased (finishedNote);
        return;
    }

    // With C held and then E, releasing E leaves C on top and the voice returns to it. Releasing
    // the last note goes to the base class above.
    const auto top = heldNotes.back();
    if (legatoMode.load())
    {
        if (auto* lv = legatoOf (voice))
            lv->retargetLegato (top);
        return;
    }
    restartVoice (voice, top);
}

juce::MPESynthesiserVoice* MonoLegatoSynth::findFreeVoice (juce::MPENote note, bool steal) const
{
    const int n = getNumVoices();
    int active = 0;
    juce::MPESynthesiserVoice* oldest = nullptr;
    for (int i = 0; i < n; ++i)
    {
        auto* v = getVoice (i);
        if (v == nullptr || ! v->isActive())
            continue;
        ++active;
        if (oldest == nullptr || v->noteOnTime < oldest->noteOnTime)
            oldest = v;
    }

    // Voices in their release still count as active, so in mono a ringing tail is enough to reach
    // the limit and be taken over.
    const int limit = monoMode.load() ? 1 : maxPolyphony.load();
    if (active < limit)
        return juce::MPESynthesiser::findFreeVoice (note, steal);

    juce::MPESynthesiserVoice* quietest = nullptr;
    float best = 1.0e9f;
    for (int i = 0; i < n; ++i)
    {
        auto* v = getVoice (i);
        if (v == nullptr || ! v->isActive())
            continue;
        if (auto* lv = legatoOf (v))
        {
            const float a = lv->getCurrentAmplitude();
            // Voices at or below this level are passed over here and can be chosen only as
            // `oldest`.
            if (a > 1.0e-6f && a < best)
            {
                best = a;
                quietest = v;
            }
        }
    }
    if (quietest != nullptr) return quietest;
    if (oldest != nullptr) return oldest;
    // Reached only when no voice is active, which takes a limit of 0 or less.
    return juce::MPESynthesiser::findFreeVoice (note, steal);
}
