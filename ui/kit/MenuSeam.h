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

/** A component that opens menus from places it paints (no child of its own to press) names them,
    so a batch run or a test opens one as a user would: `--do menu:OWNER/NAME`. */
class NamedMenus
{
public:
    virtual ~NamedMenus() = default;
    /** The names of the menus it opens. */
    virtual juce::StringArray menuNames() const = 0;
    /** Opens the named menu through montrer; false when it opens none now (an unknown name, or
        nothing for the menu to act on). */
    virtual bool openNamedMenu (const juce::String& name) = 0;
};
} // namespace MenuSeam
