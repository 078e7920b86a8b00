/*
 * Shows a pop-up menu or diverts it to an installed function, and reads menus as text or by item
 * id. The installed function sits in one static shared by the whole process, so it stays in force
 * until it is replaced or emptied. Both readers descend into submenus by calling themselves.
 */
#include "ui/kit/MenuSeam.h"

namespace MenuSeam
{
namespace
{
Interceptor& courant()
{
    static Interceptor i;
    return i;
}

void addLines (const juce::PopupMenu& menu, int niveau, juce::StringArray& out)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const auto indent = juce::String::repeatedString ("  ", niveau);
        if (item.isSeparator)
        {
            out.add (indent + "menu: ---");
            continue;
        }
        auto ligne = indent + "menu: " + juce::String (item.itemID) + " " + item.text;
        if (item.isTicked) ligne << " [ticked]";
        if (! item.isEnabled) ligne << " [disabled]";
        out.add (ligne);
        if (item.subMenu != nullptr)
            addLines (*item.subMenu, niveau + 1, out);
    }
}
} // namespace

void intercepter (Interceptor i)
{
    courant() = std::move (i);
}

void montrer (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> done)
{
    if (courant())
    {
        // The call runs on a copy, so an interceptor that replaces or removes itself meanwhile
        // does not destroy the function being executed.
        auto copy = courant();
        copy (menu, std::move (done));
        return;
    }
    juce::PopupMenu copy (menu);
    // A menu dismissed without a choice reports 0. The test on `done` lets callers pass an empty
    // function.
    copy.showMenuAsync (options, [done] (int r) { if (done) done (r); });
}

juce::StringArray lignes (const juce::PopupMenu& menu)
{
    juce::StringArray out;
    addLines (menu, 0, out);
    return out;
}

// Searches depth first, and the first match wins when ids repeat. An entry that opens a submenu is
// searched inside but not matched by its own id. The pointer refers into `menu` and is valid only
// while that menu lives unchanged.
const juce::PopupMenu::Item* trouver (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            if (auto* found = trouver (*item.subMenu, id))
                return found;
        }
        else if (! item.isSeparator && item.itemID == id)
            return &item;
    }
    return nullptr;
}
} // namespace MenuSeam
