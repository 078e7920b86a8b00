/*
 * Builds the menu in one pass over the files, collecting a submenu for each folder and the root's
 * files apart, then joins them.
 */
#include "ui/synth/TableBrowserMenu.h"

juce::PopupMenu tableBrowserMenu (const juce::Array<juce::File>& tableFiles, const juce::File& root)
{
    juce::PopupMenu menu, atRoot;
    // folders and subs run in parallel: the name at f belongs to the submenu at f, so both must
    // grow together.
    juce::StringArray folders;
    std::vector<juce::PopupMenu> subs;
    for (int i = 0; i < tableFiles.size(); ++i)
    {
        const auto relative = tableFiles[i].getParentDirectory().getRelativePathFrom (root);
        const bool top = tableFiles[i].getParentDirectory() == root;
        if (top)
        {
            // Ids start at 1 because JUCE returns 0 for a menu closed without a choice.
            atRoot.addItem (i + 1, tableFiles[i].getFileNameWithoutExtension());
            continue;
        }
        int f = folders.indexOf (relative);
        if (f < 0)
        {
            folders.add (relative);
            subs.emplace_back();
            f = folders.size() - 1;
        }
        subs[(size_t) f].addItem (i + 1, tableFiles[i].getFileNameWithoutExtension());
    }
    // Submenus are attached only once filled, since the menu takes its own copy.
    for (int f = 0; f < folders.size(); ++f)
        menu.addSubMenu (folders[f], subs[(size_t) f]);
    if (atRoot.getNumItems() > 0)
    {
        menu.addSeparator();
        for (juce::PopupMenu::MenuItemIterator it (atRoot); it.next();)
            menu.addItem (it.getItem());
    }
    return menu;
}
