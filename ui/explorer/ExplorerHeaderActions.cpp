// What the explorer's full and compact header targets do.
#include "ui/explorer/ExplorerHeaderActions.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/kit/MenuSeam.h"

// Each callback captures this object or the explorer by reference, so both must outlive the
// header's last click. The `fermer` member is tested at click time, so it may be set or cleared
// after this call.
void ExplorerHeaderActions::connect (ExplorerHeader& header)
{
    auto& n = owner;
    header.onBack = [&n] { if (n.fermer) n.fermer(); };
    header.onSortMenu = [this] (juce::Rectangle<float> zone) { montrerMenu (owner.menus.menuTri(), zone); };
    header.onTile = [this] (const ExplorerHeader::Tuile& t) { choisirTuile (t); };
    header.onReset = [&n] { n.resetAll(); };
    header.onTokenRemoved = [&n] (const juce::String& tag)
    {
        n.library.pucesChoisies.erase (tag);
        n.filtrer();
    };
    header.onTags = [&n]
    {
        // Panel 2 is the tag panel: a click while it is open passes 0, which closes it. The
        // current sound is brought back into view only when no panel is left open.
        n.chipPanel.openChips (n.chipPanel.getOpenPanel() == 2 ? 0 : 2);
        if (n.chipPanel.getOpenPanel() == 0)
            n.montrerCourant();
    };
    header.onTypeChip = [this] (const ExplorerHeader::Onglet& o, int firstHidden) { chooseType (o, firstHidden); };
}

void ExplorerHeaderActions::chooseType (const ExplorerHeader::Onglet& o, int firstHidden)
{
    if (o.plus)
    {
        // `firstHidden` is -1 when no type was left out; the clamp then lists the types from index
        // 0.
        montrerMenu (owner.menus.menuTypesCaches (juce::jmax (0, firstHidden)), o.zone);
        return;
    }
    auto& f = owner.library.filtreType;
    // With the filter on "Bass", a click on "Bass" or on the chip with the empty name clears it,
    // while a click on "Lead" replaces it.
    f = o.nom.isNotEmpty() && o.nom != f ? o.nom : juce::String();
    owner.filtrer();
    owner.montrerCourant();
}

void ExplorerHeaderActions::choisirTuile (const ExplorerHeader::Tuile& t)
{
    auto& b = owner.library;
    switch (t.role)
    {
        // Only this role clears both filters. Favourites and a pack are otherwise independent, so
        // role 1 with a pack chosen narrows to that pack's favourites. The type filter is left
        // alone by all the tabs.
        case 0: b.filtrePack.clear(); b.favorisSeuls = false; break;
        case 1: b.favorisSeuls = ! b.favorisSeuls; break;
        case 2: b.filtrePack = b.filtrePack == t.nom ? juce::String() : t.nom; break;
        // Returns without filtering, because nothing has changed until an item of the menu is
        // chosen.
        case 3: montrerMenu (owner.menus.menuPacksCaches(), t.zone); return;
        default:
        {
            // Closing may hide the host's explorer: the place to open is taken first.
            const auto ouvrir = t.role == 4 ? owner.ouvrirSF2 : owner.ouvrirCloud;
            if (owner.fermer)
                owner.fermer();
            if (ouvrir)
                ouvrir();
            return;
        }
    }
    owner.filtrer();
    owner.montrerCourant();
}

void ExplorerHeaderActions::montrerMenu (const juce::PopupMenu& menu, juce::Rectangle<float> zone)
{
    // The zone is in the explorer's own coordinates, while the menu wants whole screen pixels,
    // hence the rounding and the conversion.
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&owner)
                                 .withTargetScreenArea (owner.localAreaToGlobal (zone.toNearestInt())), {});
}

void ExplorerHeaderActions::compactTarget (int id)
{
    auto& chips = owner.chipPanel;
    switch (id)
    {
        case 9400: if (owner.fermer) owner.fermer(); break;
        case 9401:
            MenuSeam::montrer (owner.menus.menuTitre(), juce::PopupMenu::Options().withTargetScreenArea (
                                                      owner.localAreaToGlobal (juce::Rectangle<int> (30, 6, 124, 22))), {});
            break;
        // Works as a toggle: tab 0 when favourites are already on, else tab 1.
        case 9402: owner.chooseTab (owner.library.favorisSeuls ? 0 : 1); break;
        case 9403: if (owner.ouvrirExplore) owner.ouvrirExplore(); break;
        case 9001: owner.resetAll(); break;
        // The ids map to panels 1 to 3: 9101 - 9099 gives 2, the tag panel. The id of the panel
        // already open gives 0 and closes it.
        case 9100: case 9101: case 9102: chips.openChips (chips.getOpenPanel() == id - 9099 ? 0 : id - 9099); break;
        default: break;
    }
}
