#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class OndavellEditor;

/** The batch run's actions on preset loading, each run at once on the editor:
      import-pack:FILE (a pack, as the preset bar's import does),
      drop:FILE[:FILE...] (the files dropped on the editor's window, through its peer; a missing
      file fails before the drop; a drop the editor refuses prints "drop: refused" and fails; a
      load that ends in an error status fails with it),
      key:KEYS (a key press through the window's peer, e.g. key:ctrl+i, key:ctrl+shift+z,
      key:escape; "cmd" is a synonym of "ctrl").
    Thread: message. */
namespace PresetLoadActions
{
/** The action names above. */
const juce::StringArray& names();

/** Runs one action; printed lines go to out. False with an error text for bad arguments; true
    with an error text when the action was tried and failed (the reason). */
bool run (OndavellEditor&, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);

/** A key description ("ctrl+i", "Ctrl+Shift+Z", "alt+cmd+b", "escape", "f5") as a key press;
    an invalid KeyPress and an error text for anything else. */
juce::KeyPress touche (const juce::String& description, juce::String& erreur);

/** Presses the key through the window's peer of `c`, with the keyboard focus inside `c` (given
    to it first when it is elsewhere; when the window cannot get the system's focus, the key goes
    from `c` up its parents as the peer would send it); returns whether a component used it. */
bool presser (juce::Component& c, const juce::KeyPress& key);

/** Drops the files on the centre of `c` through its window's peer, as the desktop does; returns
    whether a target took the drop (the drop itself arrives on the next turn of the loop). */
bool deposer (juce::Component& c, const juce::StringArray& files);
} // namespace PresetLoadActions
