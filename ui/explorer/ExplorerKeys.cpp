// The explorer's keys: Return, Escape and the arrows.
#include "ui/explorer/ExplorerKeys.h"
#include "ui/explorer/NavigateurPresets.h"

bool ExplorerKeys::pressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Keys with a modifier are refused first, so shortcuts built on Return or the arrows stay free
    // for other handlers.
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;
    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        if (owner.isCompact())
            return false;
        if (owner.fermer)
            owner.fermer();
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        if (owner.chipPanel.getOpenPanel() != 0)
            owner.chipPanel.openChips (0);
        else if (owner.fermer)
            owner.fermer();
        return true;
    }
    const bool haut = key.isKeyCode (juce::KeyPress::upKey), bas = key.isKeyCode (juce::KeyPress::downKey);
    if (! haut && ! bas)
        return false;
    const int n = owner.library.lignes.size();
    // An empty list still uses up the arrow; going on would choose row 0, which does not exist.
    if (n == 0)
        return true;
    const int sel = owner.liste.getSelectedRow();
    // The ends do not wrap: with 10 rows and row 9 selected, down gives 10, clamped to 9, and row
    // 9 is chosen again.
    owner.choisirLigne (sel < 0 ? 0 : juce::jlimit (0, n - 1, sel + (haut ? -1 : 1)));
    return true;
}
