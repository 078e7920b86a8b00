#include "engines/common/MonoLegatoSynth.h"
#include <array>

MonoLegatoSynth::MonoLegatoSynth()
    : juce::MPESynthesiser (noteTable)
{
    noteTable.setListener (this);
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
    if (newRate != getSampleRate())
        noteTable.releaseHeldNotes();
    juce::MPESynthesiser::setCurrentPlaybackSampleRate (newRate);
}

void MonoLegatoSynth::turnOffAllVoices (bool allowTailOff)
{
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
    if (top == low)
        top = nullptr;

    const auto voices = [&] { struct R { juce::MPESynthesiserVoice* const* b; juce::MPESynthesiserVoice* const* e;
                                         auto begin() const { return b; } auto end() const { return e; } };
                              return R { byAge.data(), byAge.data() + count }; }();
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
    return top != nullptr ? top : low;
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
            if (a > 1.0e-6f && a < best)
            {
                best = a;
                quietest = v;
            }
        }
    }
    if (quietest != nullptr) return quietest;
    if (oldest != nullptr) return oldest;
    return juce::MPESynthesiser::findFreeVoice (note, steal);
}
