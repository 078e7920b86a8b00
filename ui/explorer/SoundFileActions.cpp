// What the explorer does to a sound's files. Each action works on a copy of the sound's record
// taken when its menu opened and finds the sound again by its file.
#include "ui/explorer/SoundFileActions.h"
#include "ui/explorer/NavigateurPresets.h"
#include "library/PackStore.h"
#include "ui/kit/Dialogs.h"

namespace
{
using Explorer = juce::Component::SafePointer<NavigateurPresets>;

/** Where the sound of `copy` stands in the explorer's library now; -1 when the explorer or the
    sound is gone. */
int indexNow (const Explorer& self, const BibliothequeSons::Son& copy)
{
    return self == nullptr ? -1 : self->library.indexDe (copy.fichier);
}

/** Tells the host that `before` is now `after` (empty when it went to the Trash), then reads the
    library again; the host may have closed the explorer meanwhile. */
void moved (const Explorer& self, const juce::File& before, const juce::File& after)
{
    if (self->renomme)
        self->renomme (before, after);
    if (self != nullptr)
        self->fileActions.afterFileChange();
}
} // namespace

void SoundFileActions::erreur (const juce::String& title, const juce::String& text) { Dialogs::get().message (title, text); }

void SoundFileActions::afterFileChange()
{
    owner.relire();
    owner.resized();
    owner.filtrer();
}

void SoundFileActions::basculerLike (int index)
{
    if (index < 0 || index >= (int) owner.library.sons.size())
        return;
    juce::String reason;
    if (! owner.library.marquerFavori (index, ! owner.library.sons[(size_t) index].fav, &reason))
        erreur ("Favorites", reason);
    owner.filtrer();
}

void SoundFileActions::changerPack (const Son& copy, const juce::String& pack)
{
    if (! PackStore::setPack (copy.fichier.getParentDirectory(), copy.nom, pack))
        erreur ("Move to pack", "Could not write \"" + PackStore::packsFile (copy.fichier.getParentDirectory()).getFullPathName() + "\".");
    afterFileChange();
}

void SoundFileActions::changeTag (const Son& copy, const juce::String& tag, bool on)
{
    juce::StringArray t = copy.tags;
    if (on)
        t.addIfNotAlreadyThere (tag, true);
    else
        for (int i = t.size(); --i >= 0;)
            if (t[i].equalsIgnoreCase (tag))
                t.remove (i);
    const int i = owner.library.indexDe (copy.fichier);
    juce::String reason;
    if (i >= 0 && ! owner.library.ecrireTags (i, t.joinIntoString (","), &reason))
        erreur ("Tags", reason);
    afterFileChange();
}

void SoundFileActions::renameSound (const Son& copy)
{
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    demanderTexte (owner, "Rename", "New name of " + copy.nom + ":", copy.nom, [self, copy] (const juce::String& nom)
    {
        const int i = indexNow (self, copy);
        if (i < 0)
            return;
        juce::String reason;
        const auto nouveau = self->library.renommer (i, nom, &reason);
        if (nouveau == juce::File())
            self->fileActions.erreur ("Rename", reason);
        else
            moved (self, copy.fichier, nouveau);
    });
}

void SoundFileActions::duplicateSound (const Son& copy)
{
    const int i = owner.library.indexDe (copy.fichier);
    if (i < 0)
        return;
    juce::String reason;
    if (owner.library.dupliquer (i, &reason) == juce::File())
        erreur ("Duplicate", reason);
    afterFileChange();
}

void SoundFileActions::trashSound (const Son& copy)
{
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    Dialogs::get().confirm ("Delete", "Move \"" + copy.nom + "\" to the Trash?", "Delete", [self, copy] (bool ok)
    {
        const int i = ok ? indexNow (self, copy) : -1;
        if (i < 0)
            return;
        juce::String reason;
        if (! self->library.effacer (i, &reason))
            self->fileActions.erreur ("Delete", reason);   // nothing moved: nothing is reported as gone
        else
            moved (self, copy.fichier, {});
    });
}

void SoundFileActions::demanderTexte (juce::Component& owner, const juce::String& title, const juce::String& label,
                                       const juce::String& initial, std::function<void (const juce::String&)> then)
{
    juce::Component::SafePointer<juce::Component> guard (&owner);
    Dialogs::get().namePromptAt (owner, label.isNotEmpty() ? label : title, initial, [guard, then] (bool ok, juce::String texte)
    {
        if (ok && guard != nullptr && then)
            then (texte);
    });
}
