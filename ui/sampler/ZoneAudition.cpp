/*
 * Picks the key to sound for a zone and plays it as a note-on, with the note-off sent later by a
 * timer.
 */
#include "ui/sampler/ZoneAudition.h"
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/LoadedSample.h"

int ZoneAudition::previewKey (const SF2Zone& z, const LoadedSample* s)
{
    const int key = ZoneRoot::of (z, s != nullptr ? s->rootKey : -1);
    // A root outside the range goes to the middle: root 60 with keys 36..47 gives 41, where
    // auditionKey() gives 47.
    return key < z.keyLo || key > z.keyHi ? (z.keyLo + z.keyHi) / 2 : key;
}

int ZoneAudition::auditionKey (const SF2Zone& z, const LoadedSample* s)
{
    const int root = ZoneRoot::of (z, s != nullptr ? s->rootKey : -1);
    return juce::jlimit (z.keyLo, juce::jmax (z.keyLo, z.keyHi), root);
}

void ZoneAudition::preview (int key)
{
    keyboard.noteOn (channel, key, 0.85f);
    auto* k = &keyboard;
    juce::Timer::callAfterDelay (650, [k, key] { k->noteOff (channel, key, 0.0f); });
}

void ZoneAudition::audition (int key)
{
    // Released first, so a repeat on a held key starts a new note.
    keyboard.noteOff (channel, key, 0.0f);
    keyboard.noteOn (channel, key, 0.8f);
    const int mine = ++count;
    juce::Timer::callAfterDelay (900, [safe = juce::WeakReference<ZoneAudition> (this), key, mine]
    {
        if (safe != nullptr && safe->count == mine)
            safe->keyboard.noteOff (channel, key, 0.0f);
    });
}
