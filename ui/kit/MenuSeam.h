#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** Where the editors' own pop-up menus are shown. Normally a menu is shown asynchronously and its
    result goes to the callback; a batch run or a test may install an interceptor that receives
    the menu and the callback instead (it may call the callback with an item id, or not at all).
    Thread: message. */
namespace MenuSeam
{
using Interceptor = std::function<void (const juce::PopupMenu&, std::function<void (int)>)>;

/** Installs (or, with an empty function, removes) the interceptor. */
void intercepter (Interceptor);

/** Shows the menu, or hands it to the interceptor. */
void montrer (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)> done);

/** The items of a menu, one line each ("menu: <id> <text> [ticked] [disabled]"), submenus
    indented by two spaces per level under their own line. */
juce::StringArray lignes (const juce::PopupMenu&);

/** Finds the item with the given id (submenus included). */
const juce::PopupMenu::Item* trouver (const juce::PopupMenu&, int id);
} // namespace MenuSeam
