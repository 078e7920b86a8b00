#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Looking into a live component tree from outside: the JSON dump of `--dump-tree`, finding a
    component by a path of names, and pressing it through its window's peer so that hit testing
    and focus behave as for a user. Thread: message. */
namespace ComponentTree
{
/** The tree under root as JSON: each node has class, name, text, bounds (window pixels),
    visible (really showing), enabled, toggle, props (look properties) and children; a modulatable
    knob adds paramId, value, macro (-1 when none) and rings (label, radius, depth of its last paint). */
juce::var dump (juce::Component& root);

/** Result of a search by name path. */
struct Lookup
{
    juce::Component* component = nullptr;
    juce::String erreur;   // empty on success
};

/** Finds a showing component under root by a path of names ("fxRow1/enableButton"): each
    segment names a descendant of the previous match. A last segment that several showing
    components share is an error asking for a longer path. */
Lookup trouver (juce::Component& root, const juce::String& path);

/** Presses and releases the left button at a point of the component through its window's peer
    (the centre when no point is given). False when the component is not in a desktop window. */
bool cliquer (juce::Component& c, juce::Point<int> local = { -1, -1 }, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);

/** Sends a mouse event of the given kind at a window point through the peer. */
void sendMouse (juce::ComponentPeer& peer, juce::Point<float> windowPos, juce::ModifierKeys buttons);

/** Opens the component's menu as a user would (a right-click on a knob, a click on a button, the
    list of a combo box) and returns its lines (MenuSeam::lignes); with a chosen id > 0 the item is
    then chosen. An error text in erreur when the component opens no menu or has no such item. */
juce::StringArray menu (juce::Component&, int chosenId, juce::String& erreur);

/** As menu(), with the menu opened by `open` (which shows it through MenuSeam); `what` names it
    in the error text. */
juce::StringArray menuOpenedBy (const std::function<void()>& open, const juce::String& what, int chosenId,
                                 juce::String& erreur);

/** Sends a key press to the component that has the keyboard focus in c's window (c gets the
    focus first when it wants it). */
bool pressKey (juce::Component& c, const juce::KeyPress& key);
} // namespace ComponentTree
