/*
 * Turns key descriptions into key presses, and sends keys, file drops and mouse drags into a
 * component's window peer, so they take the framework's own routes to their targets. Drops and
 * drags first convert local points to window coordinates through `inWindow`. Each sender returns
 * false when the component has no peer; only a key press has another route, up the parents, once a
 * peer exists but focus could not be had.
 */
#include "ui/kit/PeerInput.h"

namespace PeerInput
{
namespace
{
struct NamedKey { const char* name; int code; };

// Names are in lower case because `parseKey` lowers the description before comparing; two
// spellings may share one code.
const NamedKey namedKeys[] = {
    { "escape", juce::KeyPress::escapeKey }, { "esc", juce::KeyPress::escapeKey }, { "return", juce::KeyPress::returnKey },
    { "enter", juce::KeyPress::returnKey }, { "tab", juce::KeyPress::tabKey }, { "space", juce::KeyPress::spaceKey },
    { "delete", juce::KeyPress::deleteKey }, { "backspace", juce::KeyPress::backspaceKey },
    { "left", juce::KeyPress::leftKey }, { "right", juce::KeyPress::rightKey }, { "up", juce::KeyPress::upKey },
    { "down", juce::KeyPress::downKey }, { "home", juce::KeyPress::homeKey }, { "end", juce::KeyPress::endKey },
    { "pageup", juce::KeyPress::pageUpKey }, { "pagedown", juce::KeyPress::pageDownKey },
};

/** A point of `c` in its window's (peer's) coordinates. */
juce::Point<float> inWindow (juce::Component& c, juce::Point<int> local)
{
    return c.getTopLevelComponent()->getLocalPoint (&c, local).toFloat();
}
} // namespace

// The last part is the key and those before it are modifiers: "Ctrl+Shift+Z" becomes "ctrl",
// "shift", "z", which gives the command and shift flags with the code of 'z'.
juce::KeyPress parseKey (const juce::String& description, juce::String& erreur)
{
    auto parts = juce::StringArray::fromTokens (description.toLowerCase(), "+", {});
    parts.trim();
    // "ctrl+" splits into "ctrl" and an empty part, so it ends here, as an empty description does.
    // Past this check `k` has at least one character, which `k[0]` below relies on.
    if (parts.isEmpty() || parts[parts.size() - 1].isEmpty())
    {
        erreur = "key \"" + description + "\": no key";
        return {};
    }
    int mods = 0;
    for (int i = 0; i < parts.size() - 1; ++i)
    {
        const auto& m = parts[i];
        if (m == "ctrl" || m == "cmd" || m == "command")
            mods |= juce::ModifierKeys::commandModifier;
        else if (m == "shift")
            mods |= juce::ModifierKeys::shiftModifier;
        else if (m == "alt" || m == "option")
            mods |= juce::ModifierKeys::altModifier;
        else
        {
            erreur = "key \"" + description + "\": unknown modifier \"" + m + "\"";
            return {};
        }
    }
    const auto k = parts[parts.size() - 1];
    int code = 0;
    // A lone "f" is taken here as the letter, before the function keys are tried. "f5" gives F1Key
    // + 4; "f13" fails the range, is not in the table either, and leaves `code` at 0, the mark of
    // an unknown key.
    if (k.length() == 1)
        code = (int) k[0];
    else if (k[0] == 'f' && k.substring (1).containsOnly ("0123456789") && k.substring (1).getIntValue() >= 1
             && k.substring (1).getIntValue() <= 12)
        code = juce::KeyPress::F1Key + k.substring (1).getIntValue() - 1;
    else
        for (const auto& n : namedKeys)
            if (k == n.name)
                code = n.code;
    if (code == 0)
    {
        erreur = "key \"" + description + "\": unknown key \"" + k + "\"";
        return {};
    }
    // A text character of 0 matches any other when key presses are compared, so shortcuts match on
    // code and modifiers.
    return juce::KeyPress (code, juce::ModifierKeys (mods), 0);
}

bool press (juce::Component& c, const juce::KeyPress& key)
{
    auto* peer = c.getPeer();
    if (peer == nullptr)
        return false;
    // Asked again after the grab, since the grab can fail. A child of `c` that already has the
    // focus keeps it and gets the key first.
    auto inside = [&c]
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && (focused == &c || c.isParentOf (focused));
    };
    if (! inside())
        c.grabKeyboardFocus();
    if (inside())
        return peer->handleKeyPress (key);
    // The window did not get the system's focus (a display without a window manager): the key
    // goes from c up its parents, as the peer sends it from a focused component.
    for (auto* target = &c; target != nullptr; target = target->getParentComponent())
        if (target->keyPressed (key))
            return true;
    return false;
}

bool drop (juce::Component& c, const juce::StringArray& files)
{
    auto* peer = c.getPeer();
    if (peer == nullptr)
        return false;
    juce::ComponentPeer::DragInfo info;
    info.files = files;
    info.position = inWindow (c, c.getLocalBounds().getCentre()).roundToInt();
    // The peer handles a drop as a drag move followed by the release, so the target is found here
    // without a separate move.
    const bool taken = peer->handleDragDrop (info);
    // A refused drop ends as the drag leaving the window, so the next drag starts afresh.
    if (! taken)
        peer->handleDragExit (info);
    return taken;
}

bool glisser (juce::Component& from, juce::Point<int> a, juce::Component& to, juce::Point<int> b, int steps)
{
    if (! from.isShowing() || from.getPeer() == nullptr)
        return false;
    auto& peer = *from.getPeer();
    // Each point is converted within its own top-level window, but all events go to the peer of
    // `from`, so `to` must be in the same window.
    const auto start = inWindow (from, a), end = inWindow (to, b);
    auto send = [&peer] (juce::Point<float> pos, juce::ModifierKeys buttons)
    {
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, pos, buttons, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // The pointer arrives with no button down before the press, so the press lands on the
    // component already under it.
    send (start, juce::ModifierKeys());
    send (start, left);
    // Moves are evenly spaced and the last lands on `end`: from x 10 to 50 in 4 steps they fall on
    // 20, 30, 40 and 50. With 0 steps there is no move and only the release reaches `end`.
    for (int step = 1; step <= steps; ++step)
        send (start + (end - start) * ((float) step / (float) steps), left);
    send (end, juce::ModifierKeys());
    return true;
}
} // namespace PeerInput
