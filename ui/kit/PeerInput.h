#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Input sent to a component through its window's peer, as the desktop sends it, for the batch
    run's actions and the tests: key presses, file drops and mouse drags. Thread: message. */
namespace PeerInput
{
/** A key description ("ctrl+i", "Ctrl+Shift+Z", "alt+cmd+b", "escape", "f5") as a key press;
    an invalid KeyPress and an error text for anything else. "cmd" is a synonym of "ctrl". */
juce::KeyPress parseKey (const juce::String& description, juce::String& erreur);

/** Presses the key through the window's peer of `c`, with the keyboard focus inside `c` (given
    to it first when it is elsewhere; when the window cannot get the system's focus, the key goes
    from `c` up its parents as the peer would send it); returns whether a component used it. */
bool press (juce::Component& c, const juce::KeyPress& key);

/** Drops the files on the centre of `c` through its window's peer, as the desktop does; returns
    whether a target took the drop (the drop itself arrives on the next turn of the loop). */
bool drop (juce::Component& c, const juce::StringArray& files);

/** Drags with the left button from point `a` of `from` to point `b` of `to` (local coordinates)
    through the window's peer in `steps` moves, then releases. False when `from` is not showing
    in a desktop window. */
bool glisser (juce::Component& from, juce::Point<int> a, juce::Component& to, juce::Point<int> b, int steps);
} // namespace PeerInput
