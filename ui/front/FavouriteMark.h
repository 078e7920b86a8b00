#pragma once
#include <juce_core/juce_core.h>

/** A sound's favourite mark as the front panel shows it: read from the sound's sidecar and kept
    for the sound it was read for, until that changes or it is forgotten. Thread: message. */
class FavouriteMark
{
public:
    /** The mark of `son` (read from its sidecar when `son` is not the sound last read; false for
        no sound). */
    bool isFavourite (const juce::File& son);
    /** Flips the mark through the sidecar; the mark flips only once it is written. False for no
        sound or when the sidecar was not written. */
    bool toggle (const juce::File& son);
    /** Forgets what was read (the sidecar may have changed). */
    void forget() { readFor = {}; }

private:
    juce::String readFor;
    bool favourite = false;
};
