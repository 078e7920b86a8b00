#pragma once
#include "engines/sampler/SF2Zone.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>
#include <vector>

struct LoadedSample;

/** The sampler page's short notes, played through the on-screen keyboard state on MIDI channel 2
    so that they reach the engines like keyboard notes and are followed like played ones.
    Thread: message. */
class ZoneAudition
{
public:
    static constexpr int channel = 2;

    explicit ZoneAudition (juce::MidiKeyboardState& keyboard) : keyboard (keyboard) {}

    /** The key PREVIEW plays for a zone: its root (ZoneRoot::of: the zone's own, else its sample's,
        else 60), moved to the middle of the zone's key range when outside it. */
    static int previewKey (const SF2Zone& zone, const LoadedSample* sample);
    /** The key a table audition plays: the zone's root, else its sample's, else 60, limited to the
        zone's keys. */
    static int auditionKey (const SF2Zone& zone, const LoadedSample* sample);

    /** Plays `key` at velocity 0.85 for 650 ms. */
    void preview (int key);
    /** Plays `key` at velocity 0.8 for 900 ms; a newer audition of the same key keeps it sounding
        until its own end. */
    void audition (int key);

private:
    juce::MidiKeyboardState& keyboard;
    int count = 0;
    JUCE_DECLARE_WEAK_REFERENCEABLE (ZoneAudition)
};
