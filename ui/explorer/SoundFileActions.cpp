// What the explorer does to a sound's files. Each action works on a copy of the sound's record
// taken when its menu opened and finds the sound again by its file.
#include "ui/explorer/SoundFileActions.h"
#include "ui/explorer/NavigateurPresets.h"
#include "library/PackStore.h"
#include "ui/kit/Dialogs.h"

void SoundFileActions::erreur (const juce::String& title, const juce::String& text) { Dialogs::get().message (title, text); }

void SoundFileActions::apresFichiers()
{
    owner.relire();
    owner.resized();
    owner.filtrer();
}

void SoundFileActions::basculerLike (int index)
{
    if (index < 0 || index >= (int) owner.bibliotheque.sons.size())
        return;
    juce::String raison;
    if (! owner.bibliotheque.marquerFavori (index, ! owner.bibliotheque.sons[(size_t) index].fav, &raison))
        erreur ("Favorites", raison);
    owner.filtrer();
}

void SoundFileActions::changerPack (const Son& copie, const juce::String& pack)
{
    if (! PackStore::setPack (copie.fichier.getParentDirectory(), copie.nom, pack))
        erreur ("Move to pack", "Could not write \"" + PackStore::packsFile (copie.fichier.getParentDirectory()).getFullPathName() + "\".");
    apresFichiers();
}

void SoundFileActions::changerTag (const Son& copie, const juce::String& tag, bool on)
{
    juce::StringArray t = copie.tags;
    if (on)
        t.addIfNotAlreadyThere (tag, true);
    else
        for (int i = t.size(); --i >= 0;)
            if (t[i].equalsIgnoreCase (tag))
                t.remove (i);
    const int i = owner.bibliotheque.indexDe (copie.fichier);
    juce::String raison;
    if (i >= 0 && ! owner.bibliotheque.ecrireTags (i, t.joinIntoString (","), &raison))
        erreur ("Tags", raison);
    apresFichiers();
}

void SoundFileActions::renommerSon (const Son& copie)
{
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
    demanderTexte (owner, "Rename", "New name of " + copie.nom + ":", copie.nom, [self, copie] (const juce::String& nom)
    {
        if (self == nullptr)
            return;
        auto& b = self->bibliotheque;
        const int i = b.indexDe (copie.fichier);
        if (i < 0)
            return;
        juce::String raison;
        const auto nouveau = b.renommer (i, nom, &raison);
        if (nouveau == juce::File())
        {
            self->fileActions.erreur ("Rename", raison);
            return;
        }
        if (self->renomme)
            self->renomme (copie.fichier, nouveau);
        if (self != nullptr)
            self->fileActions.apresFichiers();
    });
}

void SoundFileActions::dupliquerSon (const Son& copie)
{
    const int i = owner.bibliotheque.indexDe (copie.fichier);
    if (i < 0)
        return;
    juce::String raison;
    if (owner.bibliotheque.dupliquer (i, &raison) == juce::File())
        erreur ("Duplicate", raison);
    apresFichiers();
}

void SoundFileActions::effacerSon (const Son& copie)
{
    juce::Component::SafePointer<NavigateurPresets> self (&owner);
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
            self->fileActions.erreur ("Delete", raison);
            return;
        }
        if (self->renomme)
            self->renomme (copie.fichier, {});
        if (self != nullptr)
            self->fileActions.apresFichiers();
    });
}

void SoundFileActions::demanderTexte (juce::Component& owner, const juce::String& title, const juce::String& label,
                                       const juce::String& initial, std::function<void (const juce::String&)> then)
{
    juce::Component::SafePointer<juce::Component> garde (&owner);
    Dialogs::get().namePromptAt (owner, label.isNotEmpty() ? label : title, initial, [garde, then] (bool ok, juce::String texte)
    {
        if (ok && garde != nullptr && then)
            then (texte);
    });
}
