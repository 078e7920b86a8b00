#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** How a batch run waits: the message loop runs until a condition holds or a bound passes, and
    a long wait says what it waited for. Thread: message. */
namespace BatchWaits
{
/** Runs the message loop until `done` holds or `maxMs` have passed; true when it held. A wait
    that lasts ten seconds or more says what it waited for and how long, so a slow run shows
    where its time went. */
bool waitUntil (const std::function<bool()>& done, juce::uint32 maxMs, const juce::String& what, int stepMs = 50);

/** Runs the message loop until `window` has painted and the loop has been idle for a while, at
    most maxMs. */
void waitForWindow (const juce::Component* window, int maxMs);

/** True when both pictures are valid, of one size, and hold the same pixels. */
bool samePixels (const juce::Image& a, const juce::Image& b);

/** The names of the tree's busy components (their property `occupe` is set), outermost first. */
void busyNames (juce::Component& c, juce::StringArray& noms);

/** True when a component of the tree is busy. */
bool occupe (juce::Component& c);
} // namespace BatchWaits
