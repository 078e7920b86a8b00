// The explorer's menus: a sound's actions and the title, sort, type and pack menus. Every item
// carries its own action and a copy of the sound's record taken when the menu opened; the items are
// numbered in order too, so a batch run can choose one.
#include "ui/explorer/ExplorerMenus.h"
#include "ui/explorer/NavigateurPresets.h"
#include "core/system/SystemeFichiers.h"
#include "library/PackStore.h"
#include "library/VocabulaireTags.h"
#include "online/publication/PublishRun.h"
#include "ui/kit/MenuSeam.h"

namespace
{
/** Adds items numbered in the order they are added, menu-wide. */
struct Items
{
    // The counter belongs to the caller and is held by reference, so submenus filled through the
    // same `Items` continue one series. The first item gets 1, as JUCE keeps 0 for a menu closed
    // without a choice.
    int& next;
    void add (juce::PopupMenu& m, const juce::String& text, std::function<void()> action, bool ticked = false, bool enabled = true)
    {
        juce::PopupMenu::Item i (text);
        i.itemID = ++next;
        i.isTicked = ticked;
        i.isEnabled = enabled;
        i.action = std::move (action);
        m.addItem (std::move (i));
    }
};
} // namespace

// Builds the pack and tag submenus first, so their items take the lowest numbers although they
// appear further down. An index out of range gives an empty menu. Actions that need the explorer
// hold it through a `SafePointer` and do nothing once it is deleted, since a menu can stay open
// longer than its component.
juce::PopupMenu ExplorerMenus::soundMenu (int index)
{
    juce::PopupMenu menu;
    if (index < 0 || index >= (int) owner.library.sons.size())
        return menu;
    // A copy, not a reference: reading the list again while the menu is open would leave a
    // reference into `sons` dangling.
    const Son son = owner.library.sons[(size_t) index];
    const juce::File fichier = son.fichier;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (&owner);

    juce::PopupMenu packs;
    // The choices are the packs declared for the sound's own folder, not the library's list of
    // packs; the sound's present pack is ticked.
    for (const auto& p : PackStore::declaredPacks (fichier.getParentDirectory()))
        items.add (packs, p, [self, son, p] { if (self != nullptr) self->fileActions.changerPack (son, p); }, p == son.pack);
    // An empty pack name stands for no pack, so the item is offered only to a sound that has one.
    if (son.pack.isNotEmpty())
        items.add (packs, "No pack", [self, son] { if (self != nullptr) self->fileActions.changerPack (son, {}); });
    if (packs.getNumItems() > 0)
        packs.addSeparator();
    items.add (packs, "New pack...", [self, son]
    {
        if (self == nullptr)
            return;
        // The answer arrives in a second callback, which tests `self` again because the explorer
        // may have gone while the name was being typed. A blank name ends it with nothing changed.
        SoundFileActions::demanderTexte (*self, "New pack", "Name of the new pack:", {}, [self, son] (const juce::String& nom)
        {
            if (self == nullptr || nom.trim().isEmpty())
                return;
            // The pack is declared before the sound is assigned to it, and both calls get the
            // trimmed name so that the two match.
            PackStore::addPack (son.fichier.getParentDirectory(), nom.trim());
            self->fileActions.changerPack (son, nom.trim());
        });
    });

    juce::PopupMenu tags;
    for (int family = 0; family <= 3; ++family)
    {
        juce::PopupMenu familyMenu;
        for (const auto& word : VocabulaireTags::liste (family))
        {
            // Case is ignored, so a sound tagged "warm" ticks the word "Warm". The state is fixed
            // when the menu opens, and a click asks for its opposite.
            const bool on = son.tags.contains (word, true);
            items.add (familyMenu, word, [self, son, word, on] { if (self != nullptr) self->fileActions.changeTag (son, word, ! on); }, on);
        }
        const auto titre = VocabulaireTags::nomFamille (family);
        // Keeps the first letter and lowers the rest: a title "MOOD" would read "Mood".
        tags.addSubMenu (titre.substring (0, 1) + titre.substring (1).toLowerCase(), familyMenu);
    }
    tags.addSeparator();
    items.add (tags, "Edit as text...", [self, son]
    {
        if (self == nullptr)
            return;
        SoundFileActions::demanderTexte (*self, "Tags", "Tags of " + son.nom + ", separated by commas:", son.tags.joinIntoString (", "),
                       [self, son] (const juce::String& texte)
                       {
                           if (self == nullptr)
                               return;
                           // The index is looked up when the text is confirmed, since positions
                           // may have shifted. If the file is no longer listed nothing is written;
                           // if writing fails the reason is shown. In both cases the refresh below
                           // still runs.
                           const int i = self->library.indexDe (son.fichier);
                           juce::String reason;
                           if (i >= 0 && ! self->library.ecrireTags (i, texte, &reason))
                               self->fileActions.erreur ("Tags", reason);
                           self->fileActions.afterFileChange();
                       });
    });

    menu.addSectionHeader (son.nom);
    items.add (menu, "Load", [self, fichier]
    {
        if (self == nullptr)
            return;
        if (self->charger)
            self->charger (fichier);
        // Runs even when no `charger` is set, so the selection goes back to the current sound
        // either way.
        self->selectionnerCourant();
    });
    if (owner.ouvrirPrises)
        items.add (menu, "Takes...", [self, fichier]
        {
            if (self == nullptr)
                return;
            self->ouvrirPrises (fichier);
            // Tested a second time because the call above runs outside code that may have deleted
            // the explorer.
            if (self != nullptr)
                self->selectionnerCourant();
        });
    items.add (menu, son.fav ? "Remove from Favorites" : "Add to Favorites", [self, fichier]
    {
        // Found again by its file: the list may have been read again since the menu opened.
        if (self != nullptr)
            self->fileActions.basculerLike (self->library.indexDe (fichier));
    });
    menu.addSeparator();
    items.add (menu, "Edit...", [self, son] { if (self != nullptr) self->overlays.edit (son); });
    items.add (menu, "Rename...", [self, son] { if (self != nullptr) self->fileActions.renameSound (son); });
    items.add (menu, "Duplicate", [self, son] { if (self != nullptr) self->fileActions.duplicateSound (son); });
    menu.addSubMenu ("Move to pack", packs);
    menu.addSubMenu ("Tags", tags);
    // Captures the file alone, so it needs no explorer and works even after that is gone.
    items.add (menu, "Show in File Manager", [fichier] { SystemeFichiers::montrer (fichier); });
    // Publishing runs the site project's upload script: offered where the project is on this
    // machine, or to a developer holding Alt as the menu opens.
    if ((owner.publicationPermise && PublishRun::Settings::defaults().script.existsAsFile())
        || juce::ModifierKeys::getCurrentModifiersRealtime().isAltDown())
        items.add (menu, "Publish to site...", [self, son] { if (self != nullptr) self->overlays.publishToSite (son); });
    menu.addSeparator();
    items.add (menu, "Delete...", [self, son] { if (self != nullptr) self->fileActions.trashSound (son); });
    return menu;
}

void ExplorerMenus::ouvrirMenu (int index)
{
    if (index < 0 || index >= (int) owner.library.sons.size())
        return;
    // The menu opens at the mouse: the target area is a point of no size there, not the row's
    // rectangle. The index is checked above so that an empty menu is never shown.
    const auto mouse = juce::Desktop::getMousePosition();
    MenuSeam::montrer (soundMenu (index),
                       juce::PopupMenu::Options().withTargetComponent (&owner.liste).withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 }),
                       {});
}

// The names are indexed by the sort's value, so their order must follow the sorts of
// `BibliothequeSons`, and a new sort needs its name at the matching place. A value out of range
// falls back to the first name: -1 gives "Name, A to Z".
juce::String ExplorerMenus::sortName (int tri)
{
    const char* const noms[] = { "Name, A to Z", "Name, Z to A", "Type", "Designer", "Newest first", "Rating, highest first" };
    return noms[tri >= 0 && tri <= BibliothequeSons::parNote ? tri : 0];
}

juce::PopupMenu ExplorerMenus::menuTri()
{
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    menu.addSectionHeader ("SORT BY");
    // Walks the sorts by number, so `nomAZ` and `parNote` must stay the first and last of them.
    // The sort in force is ticked.
    for (int t = BibliothequeSons::nomAZ; t <= BibliothequeSons::parNote; ++t)
        items.add (menu, sortName (t), [self, t]
        {
            if (self == nullptr)
                return;
            self->chooseSort (t);
            self->montrerCourant();
        }, owner.library.tri == t);
    return menu;
}

// Builds one of two menus. The compact form gets sorts, tabs, packs and links, as it has no room
// for them elsewhere; the full form gets only the types and packs its header could not draw, which
// may be none. `completerMenu` then adds its entries to either one.
juce::PopupMenu ExplorerMenus::menuTitre()
{
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    if (owner.isCompact())
    {
        // The compact form has no sort button: its title menu starts with the sorts.
        menu.addSectionHeader ("SORT BY");
        for (int t = BibliothequeSons::nomAZ; t <= BibliothequeSons::parNote; ++t)
            items.add (menu, sortName (t), [self, t] { if (self != nullptr) self->chooseSort (t); }, owner.library.tri == t);
    }
    if (owner.isCompact())
    {
        menu.addSeparator();
        items.add (menu, "All sounds", [self] { if (self != nullptr) self->chooseTab (0); }, owner.currentTab() == 0);
        items.add (menu, "Favorites", [self] { if (self != nullptr) self->chooseTab (1); }, owner.currentTab() == 1);
        juce::PopupMenu packs;
        for (const auto& p : owner.library.packs)
            items.add (packs, p, [self, p] {
                if (self == nullptr)
                    return;
                // Unlike the pack tabs of the full header, this sets the pack rather than toggling
                // it, and turns favourites off. Choosing the ticked pack again keeps it; "All
                // sounds" is the entry above for leaving it.
                self->library.favorisSeuls = false;
                self->library.filtrePack = p;
                self->filtrer();
            }, owner.library.filtrePack == p);
        // With no packs the entry stays visible but disabled.
        menu.addSubMenu ("Packs", packs, owner.library.packs.size() > 0);
    }
    else
    {
        // The full header draws only the types and packs that fit; the rest are reached from here.
        if (owner.header.getFirstHiddenType() >= 0 || menuPacksCaches().getNumItems() > 0)
            menu.addSeparator();
        // Repeats the separator's test, so the line is drawn only when at least one of these two
        // submenus follows it.
        if (owner.header.getFirstHiddenType() >= 0)
            menu.addSubMenu ("More types", menuTypesCaches (owner.header.getFirstHiddenType()));
        if (auto caches = menuPacksCaches(); caches.getNumItems() > 0)
            menu.addSubMenu ("More packs", caches);
    }
    // The full header draws its own links to the SF2 patches and the cloud.
    if (owner.isCompact() && (owner.ouvrirSF2 || owner.hasCloudLink()))
        menu.addSeparator();
    // `ouvrirSF2` is tested twice: here to decide whether to offer the item, and in the action
    // because it may have been cleared since.
    if (owner.isCompact() && owner.ouvrirSF2)
        items.add (menu, "SF2 patches...", [self] { if (self != nullptr && self->ouvrirSF2) self->ouvrirSF2(); });
    if (owner.isCompact() && owner.hasCloudLink())
        items.add (menu, "Sounds of the site...", [self] { if (self != nullptr && self->ouvrirCloud) self->ouvrirCloud(); });
    // Called last, so what it appends lands below the explorer's own items. Its items do not go
    // through the counter used here.
    if (owner.completerMenu)
        owner.completerMenu (menu);
    return menu;
}

namespace
{
/** A menu action that sets one filter of the library to `valeur`, or clears it when it already
    holds it, then filters again and shows the current sound. */
std::function<void()> toggleFilter (juce::Component::SafePointer<NavigateurPresets> self,
                                      juce::String BibliothequeSons::* filtre, juce::String valeur)
{
    // The pointer to member lets the type and pack menus share this code. The values are captured
    // by copy, since the action runs after this function has returned.
    return [self, filtre, valeur]
    {
        if (self == nullptr)
            return;
        // The filter is read at the click, not when the menu was built. If it holds "Drums" and
        // `valeur` is "Drums" it is cleared; if it holds anything else it becomes "Drums".
        auto& f = self->library.*filtre;
        f = f == valeur ? juce::String() : valeur;
        self->filtrer();
        self->montrerCourant();
    };
}
} // namespace

// Lists the types from index `k` to the end: with 12 types and `k` at 9, those at 9, 10 and 11. A
// negative `k` counts as 0, and one past the end gives an empty menu.
juce::PopupMenu ExplorerMenus::menuTypesCaches (int k)
{
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    const auto& b = owner.library;
    for (int j = juce::jmax (0, k); j < b.typesPresents.size(); ++j)
    {
        const auto t = b.typesPresents[j];
        const auto c = b.nombreParType.find (t);
        const bool taken = b.filtreType == t;
        // A type with no counted sounds is disabled, except when it is the filter in force: it
        // must stay clickable, or the user could not switch it off from here.
        items.add (menu, t, toggleFilter (self, &BibliothequeSons::filtreType, t), taken, taken || (c != b.nombreParType.end() && c->second > 0));
    }
    return menu;
}

// Relies on the tabs of the header's last layout, so the result follows the width and is right
// only once `layOut` has run for the present packs. `menuTitre` also calls it just to learn
// whether there is something to show.
juce::PopupMenu ExplorerMenus::menuPacksCaches()
{
    // The packs that got no tab of the full header (every pack in the compact form).
    juce::StringArray withTile;
    if (! owner.isCompact())
        for (const auto& t : owner.header.getTiles())
            if (t.role == 2)
                withTile.add (t.nom);
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    const auto& b = owner.library;
    for (const auto& p : b.packs)
    {
        if (withTile.contains (p))
            continue;
        const auto c = b.nombreParPack.find (p);
        // The label carries the count, as in "Drums  12". A pack missing from the counts shows 0
        // and, unlike an empty type, can still be chosen.
        items.add (menu, p + "  " + juce::String (c != b.nombreParPack.end() ? c->second : 0), toggleFilter (self, &BibliothequeSons::filtrePack, p), b.filtrePack == p);
    }
    return menu;
}
