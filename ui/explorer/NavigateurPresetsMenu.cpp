// The explorer's menus (a sound's actions, the title menu) and the file operations they start.
// Every item carries its own action and a copy of the sound's record taken when the menu opened;
// the items are numbered in order too, so a batch run can choose one.
#include "ui/explorer/NavigateurPresets.h"
#include "core/system/SystemeFichiers.h"
#include "library/PackStore.h"
#include "library/VocabulaireTags.h"
#include "online/publication/PublishRun.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"

namespace
{
/** Adds items numbered in the order they are added, menu-wide. */
struct Items
{
    // Refers to a counter owned by the function that builds the menu, so one Items can fill a menu
    // and its submenus in a single sequence. It is raised before use, so the first item gets 1.
    // Zero must stay free, because a JUCE menu returns it when closed without a choice.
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

// Builds the menu for one row, and gives back an empty menu when the index is out of range. The
// submenus are filled before the main entries, so they take the lowest numbers. With three
// declared packs and a sound already in one, the packs get 1 to 3, "No pack" 4, "New pack..." 5
// and the first tag 6. Moving a block of this function therefore renumbers what follows it.
juce::PopupMenu NavigateurPresets::menuDuSon (int index)
{
    juce::PopupMenu menu;
    if (index < 0 || index >= (int) bibliotheque.sons.size())
        return menu;
    // Copied by value because the actions run after this function has returned. A reference into
    // the vector would dangle once the sounds are loaded again.
    const Son son = bibliotheque.sons[(size_t) index];
    const juce::File fichier = son.fichier;
    int n = 0;
    Items items { n };
    // Becomes null when the explorer is deleted. The actions that use it test it first, since a
    // menu can outlive the component that opened it.
    juce::Component::SafePointer<NavigateurPresets> self (this);

    juce::PopupMenu packs;
    // The choices are the packs declared in the sound's own folder, and the tick marks an exact
    // match with its present pack.
    for (const auto& p : PackStore::declaredPacks (fichier.getParentDirectory()))
        items.add (packs, p, [self, son, p] { if (self != nullptr) self->changerPack (son, p); }, p == son.pack);
    // An empty pack name stands for no pack, so this entry appears just for a sound that has one
    // to leave.
    if (son.pack.isNotEmpty())
        items.add (packs, "No pack", [self, son] { if (self != nullptr) self->changerPack (son, {}); });
    if (packs.getNumItems() > 0)
        packs.addSeparator();
    items.add (packs, "New pack...", [self, son]
    {
        if (self == nullptr)
            return;
        // The answer may come after the explorer has gone, which is why the inner function tests
        // the pointer again. A blank name, or one made of spaces, changes nothing.
        demanderTexte (*self, "New pack", "Name of the new pack:", {}, [self, son] (const juce::String& nom)
        {
            if (self == nullptr || nom.trim().isEmpty())
                return;
            // The pack is declared before the sound is put in it. Both calls take the trimmed
            // name, so " Bass " is declared and assigned as "Bass".
            PackStore::addPack (son.fichier.getParentDirectory(), nom.trim());
            self->changerPack (son, nom.trim());
        });
    });

    juce::PopupMenu tags;
    for (int fam = 0; fam <= 3; ++fam)
    {
        juce::PopupMenu famille;
        for (const auto& mot : VocabulaireTags::liste (fam))
        {
            // The state is read while the menu is being built, and the action later asks for its
            // opposite. The comparison ignores case, so a sound tagged "warm" ticks the word
            // "Warm".
            const bool on = son.tags.contains (mot, true);
            items.add (famille, mot, [self, son, mot, on] { if (self != nullptr) self->changerTag (son, mot, ! on); }, on);
        }
        // Keeps the first letter and lowers the rest: a family called "MOOD" would be titled
        // "Mood".
        const auto titre = VocabulaireTags::nomFamille (fam);
        tags.addSubMenu (titre.substring (0, 1) + titre.substring (1).toLowerCase(), famille);
    }
    tags.addSeparator();
    items.add (tags, "Edit as text...", [self, son]
    {
        if (self == nullptr)
            return;
        demanderTexte (*self, "Tags", "Tags of " + son.nom + ", separated by commas:", son.tags.joinIntoString (", "),
                       [self, son] (const juce::String& texte)
                       {
                           if (self == nullptr)
                               return;
                           // The row is looked up when the text is accepted. A negative index
                           // means the file has left the list: nothing is written, but the refresh
                           // below still runs.
                           const int i = self->bibliotheque.indexDe (son.fichier);
                           juce::String raison;
                           if (i >= 0 && ! self->bibliotheque.ecrireTags (i, texte, &raison))
                               self->erreur ("Tags", raison);
                           self->apresFichiers();
                       });
    });

    menu.addSectionHeader (son.nom);
    items.add (menu, "Load", [self, fichier]
    {
        if (self == nullptr)
            return;
        if (self->charger)
            self->charger (fichier);
        self->selectionnerCourant();
    });
    // Present when the host has set this callback. The entries after it are numbered one higher
    // when it is there.
    if (ouvrirPrises)
        items.add (menu, "Takes...", [self, fichier]
        {
            if (self == nullptr)
                return;
            self->ouvrirPrises (fichier);
            // Tested a second time because the callback is host code and may have deleted the
            // explorer.
            if (self != nullptr)
                self->selectionnerCourant();
        });
    // The wording comes from the copied record, but the toggle reads the live one. If the file is
    // no longer listed, the negative index is turned away by basculerLike.
    items.add (menu, son.fav ? "Remove from Favorites" : "Add to Favorites", [self, fichier]
    {
        // Found again by its file: the list may have been read again since the menu opened.
        if (self != nullptr)
            self->basculerLike (self->bibliotheque.indexDe (fichier));
    });
    menu.addSeparator();
    items.add (menu, "Edit...", [self, son] { if (self != nullptr) self->editer (son); });
    items.add (menu, "Rename...", [self, son] { if (self != nullptr) self->renommerSon (son); });
    items.add (menu, "Duplicate", [self, son] { if (self != nullptr) self->dupliquerSon (son); });
    // The two submenus are attached here but were filled above, so their items have lower numbers
    // than "Load".
    menu.addSubMenu ("Move to pack", packs);
    menu.addSubMenu ("Tags", tags);
    items.add (menu, "Show in File Manager", [fichier] { SystemeFichiers::montrer (fichier); });
    // Publishing runs the site project's upload script: offered where the project is on this
    // machine, or to a developer holding Alt as the menu opens.
    if ((publicationPermise && PublishRun::Settings::defaults().script.existsAsFile())
        || juce::ModifierKeys::getCurrentModifiersRealtime().isAltDown())
        items.add (menu, "Publish to site...", [self, son] { if (self != nullptr) self->publierSurSite (son); });
    menu.addSeparator();
    items.add (menu, "Delete...", [self, son] { if (self != nullptr) self->effacerSon (son); });
    return menu;
}

// Opens the menu at the pointer: the target area is a rectangle of zero size at the mouse
// position. The final callback is left empty because the items carry their own actions.
void NavigateurPresets::ouvrirMenu (int index)
{
    if (index < 0 || index >= (int) bibliotheque.sons.size())
        return;
    const auto souris = juce::Desktop::getMousePosition();
    MenuSeam::montrer (menuDuSon (index),
                       juce::PopupMenu::Options().withTargetComponent (&liste).withTargetScreenArea ({ souris.x, souris.y, 0, 0 }),
                       {});
}

// The table must follow the order of the sort constants, so a new sort needs its name at the
// matching position. A value outside the range, such as -1, falls back to the first name.
juce::String NavigateurPresets::nomDuTri (int tri)
{
    const char* const noms[] = { "Name, A to Z", "Name, Z to A", "Type", "Designer", "Newest first", "Rating, highest first" };
    return noms[tri >= 0 && tri <= BibliothequeSons::parNote ? tri : 0];
}

// Acts on the current sound, whichever row the pointer is near, and does nothing when there is no
// current sound.
void NavigateurPresets::BoutonMenu::mouseDown (const juce::MouseEvent&)
{
    const int i = owner.indexCourant();
    if (i >= 0)
        owner.ouvrirMenu (i);
}

juce::PopupMenu NavigateurPresets::menuTri()
{
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (this);
    menu.addSectionHeader ("SORT BY");
    // Relies on the sort constants being consecutive from nomAZ to parNote. The value is captured
    // by copy, so an item keeps its own sort after the loop has moved on.
    for (int t = BibliothequeSons::nomAZ; t <= BibliothequeSons::parNote; ++t)
        items.add (menu, nomDuTri (t), [self, t]
        {
            if (self == nullptr)
                return;
            // Sort first, then show: the new order can move the current sound to another row.
            self->choisirTri (t);
            self->montrerCourant();
        }, bibliotheque.tri == t);
    return menu;
}

// Builds two different menus. The compact form gets the sorts, the tabs and the packs, while the
// full form gets what its header had no room for. The host's additions come last in both.
juce::PopupMenu NavigateurPresets::menuTitre()
{
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (this);
    if (compact)
    {
        // The compact form has no sort button: its title menu starts with the sorts.
        menu.addSectionHeader ("SORT BY");
        for (int t = BibliothequeSons::nomAZ; t <= BibliothequeSons::parNote; ++t)
            items.add (menu, nomDuTri (t), [self, t] { if (self != nullptr) self->choisirTri (t); }, bibliotheque.tri == t);
    }
    if (compact)
    {
        menu.addSeparator();
        items.add (menu, "All sounds", [self] { if (self != nullptr) self->choisirOnglet (0); }, ongletCourant() == 0);
        items.add (menu, "Favorites", [self] { if (self != nullptr) self->choisirOnglet (1); }, ongletCourant() == 1);
        juce::PopupMenu packs;
        for (const auto& p : bibliotheque.packs)
            items.add (packs, p, [self, p] {
                if (self == nullptr)
                    return;
                // Choosing a pack here sets the filter rather than toggling it, so picking the
                // ticked pack keeps it. The favorites filter is dropped so that it doesn't hide
                // part of the pack.
                self->bibliotheque.favorisSeuls = false;
                self->bibliotheque.filtrePack = p;
                self->filtrer();
            }, bibliotheque.filtrePack == p);
        // With no packs the submenu stays visible but greyed.
        menu.addSubMenu ("Packs", packs, bibliotheque.packs.size() > 0);
    }
    else
    {
        // The full header draws only the types and packs that fit; the rest are reached from here.
        if (entete.getPremierTypeCache() >= 0 || menuPacksCaches().getNumItems() > 0)
            menu.addSeparator();
        // A negative value means that no type is hidden. Otherwise it is the position of the first
        // hidden type, which is where the submenu starts.
        if (entete.getPremierTypeCache() >= 0)
            menu.addSubMenu ("More types", menuTypesCaches (entete.getPremierTypeCache()));
        if (auto caches = menuPacksCaches(); caches.getNumItems() > 0)
            menu.addSubMenu ("More packs", caches);
    }
    // The full header draws its own links to the SF2 patches and the cloud.
    if (compact && (ouvrirSF2 || ouvrirCloud))
        menu.addSeparator();
    // The callback is tested twice: now, to decide whether to offer the entry, and again on the
    // click, since it may have been cleared in between.
    if (compact && ouvrirSF2)
        items.add (menu, "SF2 patches...", [self] { if (self != nullptr && self->ouvrirSF2) self->ouvrirSF2(); });
    if (compact && ouvrirCloud)
        items.add (menu, "Sounds of the site...", [self] { if (self != nullptr && self->ouvrirCloud) self->ouvrirCloud(); });
    if (completerMenu)
        completerMenu (menu);
    return menu;
}

namespace
{
/** A menu action that sets one filter of the library to `valeur`, or clears it when it already
    holds it, then filters again and shows the current sound. */
std::function<void()> basculerFiltre (juce::Component::SafePointer<NavigateurPresets> self,
                                      juce::String BibliothequeSons::* filtre, juce::String valeur)
{
    // The pointer to member lets the same code serve the type filter and the pack filter. With the
    // filter at "Bass", choosing "Bass" empties it and choosing "Lead" replaces it.
    return [self, filtre, valeur]
    {
        if (self == nullptr)
            return;
        // The reference is bound when the action runs, after the null test, so it points into a
        // living explorer.
        auto& f = self->bibliotheque.*filtre;
        f = f == valeur ? juce::String() : valeur;
        self->filtrer();
        self->montrerCourant();
    };
}
} // namespace

// Lists the types from position k to the end, with a negative k taken as 0. If k is 5 and eight
// types are present, positions 5, 6 and 7 are listed.
juce::PopupMenu NavigateurPresets::menuTypesCaches (int k)
{
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (this);
    const auto& b = bibliotheque;
    for (int j = juce::jmax (0, k); j < b.typesPresents.size(); ++j)
    {
        const auto t = b.typesPresents[j];
        const auto c = b.nombreParType.find (t);
        const bool pris = b.filtreType == t;
        // A type without sounds is greyed, and a type missing from the count map is treated as
        // having none. The selected type stays enabled even at zero, or it could not be unticked
        // from here.
        items.add (menu, t, basculerFiltre (self, &BibliothequeSons::filtreType, t), pris, pris || (c != b.nombreParType.end() && c->second > 0));
    }
    return menu;
}

juce::PopupMenu NavigateurPresets::menuPacksCaches()
{
    // The packs that got no tab of the full header (every pack in the compact form).
    juce::StringArray avecTuile;
    // Tiles with role 2 are packs. In the compact form the list stays empty, so the loop below
    // skips no pack.
    if (! compact)
        for (const auto& t : entete.getTuiles())
            if (t.role == 2)
                avecTuile.add (t.nom);
    juce::PopupMenu menu;
    int n = 0;
    Items items { n };
    juce::Component::SafePointer<NavigateurPresets> self (this);
    const auto& b = bibliotheque;
    for (const auto& p : b.packs)
    {
        if (avecTuile.contains (p))
            continue;
        const auto c = b.nombreParPack.find (p);
        // The count belongs to the label alone, as in "Bass  12". The filter is given the plain
        // name, which is also what the tick compares.
        items.add (menu, p + "  " + juce::String (c != b.nombreParPack.end() ? c->second : 0), basculerFiltre (self, &BibliothequeSons::filtrePack, p), b.filtrePack == p);
    }
    return menu;
}

// ---- File operations ----

void NavigateurPresets::erreur (const juce::String& title, const juce::String& text) { Dialogs::get().message (title, text); }

// The order matters: the files are read first, the layout is then redone because packs and types
// may have changed, and the rows are filtered last from the fresh data.
void NavigateurPresets::apresFichiers()
{
    relire();
    resized();
    filtrer();
}

// Flips the live favorite state. The rows are filtered again even after a failure, and with the
// favorites filter on, a sound just unmarked can drop out of the list.
void NavigateurPresets::basculerLike (int index)
{
    if (index < 0 || index >= (int) bibliotheque.sons.size())
        return;
    juce::String raison;
    if (! bibliotheque.marquerFavori (index, ! bibliotheque.sons[(size_t) index].fav, &raison))
        erreur ("Favorites", raison);
    filtrer();
}

// The pack is recorded by folder and sound name through PackStore, not by index, so a reordered
// list doesn't matter. An empty pack takes the sound out of its pack.
void NavigateurPresets::changerPack (const Son& copie, const juce::String& pack)
{
    if (! PackStore::setPack (copie.fichier.getParentDirectory(), copie.nom, pack))
        erreur ("Move to pack", "Could not write \"" + PackStore::packsFile (copie.fichier.getParentDirectory()).getFullPathName() + "\".");
    apresFichiers();
}

// Works out the whole new tag list from the copied record, then writes it in one go. Removing
// "pad" from "Warm, Pad" leaves "Warm", since case is ignored.
void NavigateurPresets::changerTag (const Son& copie, const juce::String& tag, bool on)
{
    juce::StringArray t = copie.tags;
    if (on)
        t.addIfNotAlreadyThere (tag, true);
    else
        for (int i = t.size(); --i >= 0;)
            if (t[i].equalsIgnoreCase (tag))
                t.remove (i);
    const int i = bibliotheque.indexDe (copie.fichier);
    juce::String raison;
    if (i >= 0 && ! bibliotheque.ecrireTags (i, t.joinIntoString (","), &raison))
        erreur ("Tags", raison);
    apresFichiers();
}

void NavigateurPresets::renommerSon (const Son& copie)
{
    juce::Component::SafePointer<NavigateurPresets> self (this);
    demanderTexte (*this, "Rename", "New name of " + copie.nom + ":", copie.nom, [self, copie] (const juce::String& nom)
    {
        if (self == nullptr)
            return;
        auto& b = self->bibliotheque;
        // Looked up after the prompt, not before: the row may have changed while the user was
        // typing.
        const int i = b.indexDe (copie.fichier);
        if (i < 0)
            return;
        juce::String raison;
        // An empty File signals failure. The reason is then shown and the list is left as it was.
        const auto nouveau = b.renommer (i, nom, &raison);
        if (nouveau == juce::File())
        {
            self->erreur ("Rename", raison);
            return;
        }
        // The host receives the old file and then the new one, before the list is read again, so
        // it can follow a sound it holds. It may also delete the explorer, hence the test that
        // follows.
        if (self->renomme)
            self->renomme (copie.fichier, nouveau);
        if (self != nullptr)
            self->apresFichiers();
    });
}

// Does nothing for a file that has left the list. After a failure the message is shown and the
// list is still read again.
void NavigateurPresets::dupliquerSon (const Son& copie)
{
    const int i = bibliotheque.indexDe (copie.fichier);
    if (i < 0)
        return;
    juce::String raison;
    if (bibliotheque.dupliquer (i, &raison) == juce::File())
        erreur ("Duplicate", raison);
    apresFichiers();
}

void NavigateurPresets::effacerSon (const Son& copie)
{
    juce::Component::SafePointer<NavigateurPresets> self (this);
    Dialogs::get().confirm ("Delete", "Move \"" + copie.nom + "\" to the Trash?", "Delete", [self, copie] (bool ok)
    {
        if (! ok || self == nullptr)
            return;
        auto& b = self->bibliotheque;
        const int i = b.indexDe (copie.fichier);
        if (i < 0)
            return;
        juce::String raison;
        if (! b.effacer (i, &raison))
        {
            // Nothing moved: nothing is reported as gone.
            self->erreur ("Delete", raison);
            return;
        }
        // An empty second file tells the host that the sound is gone, through the same callback
        // that reports a rename.
        if (self->renomme)
            self->renomme (copie.fichier, {});
        if (self != nullptr)
            self->apresFichiers();
    });
}

// The follow-up runs when the prompt is accepted and the owner still exists, so cancelling has no
// effect. Empty text is passed on as it is, and callers that can't use it must test for it.
void NavigateurPresets::demanderTexte (juce::Component& owner, const juce::String& title, const juce::String& label,
                                       const juce::String& initial, std::function<void (const juce::String&)> then)
{
    juce::Component::SafePointer<juce::Component> garde (&owner);
    Dialogs::get().namePromptAt (owner, label.isNotEmpty() ? label : title, initial, [garde, then] (bool ok, juce::String texte)
    {
        if (ok && garde != nullptr && then)
            then (texte);
    });
}

// Gives "40 sounds" when nothing is filtered out, "1 sound" for a single one, and "12 of 40" when
// a filter hides some.
juce::String NavigateurPresets::texteCompte() const
{
    if (lecture)
        return juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"));
    const int n = bibliotheque.lignes.size(), total = (int) bibliotheque.sons.size();
    if (n == total)
        return juce::String (total) + (total == 1 ? " sound" : " sounds");
    return juce::String (n) + " of " + juce::String (total);
}

// The zone is in the explorer's own coordinates, while a JUCE menu's target area is in screen
// coordinates, hence the conversion.
void NavigateurPresets::montrerMenu (const juce::PopupMenu& menu, juce::Rectangle<float> zone)
{
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (this)
                                 .withTargetScreenArea (localAreaToGlobal (zone.toNearestInt())), {});
}

// Roles 0 to 2 change a filter and go on to the refresh at the end. The others open something and
// return early, as no filter has changed yet.
void NavigateurPresets::choisirTuile (const ExplorerHeader::Tuile& t)
{
    auto& b = bibliotheque;
    switch (t.role)
    {
        case 0: b.filtrePack.clear(); b.favorisSeuls = false; break;
        case 1: b.favorisSeuls = ! b.favorisSeuls; break;
        case 2: b.filtrePack = b.filtrePack == t.nom ? juce::String() : t.nom; break;
        // The chosen item's own action does the filtering later.
        case 3: montrerMenu (menuPacksCaches(), t.zone); return;
        default:
        {
            // Closing may hide the host's explorer: the place to open is taken first.
            const auto ouvrir = t.role == 4 ? ouvrirSF2 : ouvrirCloud;
            if (fermer)
                fermer();
            // Calls the local copy taken before closing, so it doesn't read the explorer's members
            // again.
            if (ouvrir)
                ouvrir();
            return;
        }
    }
    filtrer();
    montrerCourant();
}
