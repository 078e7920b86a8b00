/*
 * Keeps a place in the sorted presets list in step with a path string owned by the processor. The
 * path is the reference and indexCourant is derived from it by lookup, so whatever changes the
 * path or the list must be followed by findCurrent() or suivre(). presetVu remembers the path
 * suivre() last handled, which is how it notices outside changes.
 */
#include "ui/front/FrontSoundList.h"
#include "library/PackStore.h"

FrontSoundList::FrontSoundList (const juce::File& dossier, juce::String& courant)
    : sons (dossier), presetFacade (courant)
{
}

const juce::Array<juce::File>& FrontSoundList::mesPresets()
{
    return sons.fichiers();
}

juce::File FrontSoundList::fichierCourant()
{
    const auto& l = mesPresets();
    // The range test covers both -1 (none) and a place left past the end by a list that shrank.
    return juce::isPositiveAndBelow (indexCourant, l.size()) ? l.getReference (indexCourant) : juce::File();
}

juce::String FrontSoundList::nomDuSon()
{
    const auto f = fichierCourant();
    if (f != juce::File())
        return f.getFileNameWithoutExtension();
    return mesPresets().isEmpty() ? "No preset" : "Choose a preset";
}

void FrontSoundList::findCurrent (bool relire)
{
    if (relire)
        sons.oublier();
    indexCourant = sons.indexDe (presetFacade);
}

int FrontSoundList::indexAfter (int delta, const juce::Array<juce::File>& filtres)
{
    if (! filtres.isEmpty())
    {
        const int n = filtres.size();
        const int i = filtres.indexOf (fichierCourant());
        // The double modulo wraps in both directions: with n = 5, i = 0 and delta = -1, -1 % 5 is
        // -1, then (5 - 1) % 5 is 4, the last.
        const auto cible = i >= 0 ? filtres[(n + (i + delta) % n) % n] : (delta < 1 ? filtres.getLast() : filtres.getFirst());
        return mesPresets().indexOf (cible);
    }
    const int n = mesPresets().size();
    if (n <= 0)
        return -1;
    // With no current sound the first is chosen, whatever delta is.
    return indexCourant < 0 ? 0 : (n + (indexCourant + delta) % n) % n;
}

void FrontSoundList::renomme (const juce::File& ancien, const juce::File& nouveau)
{
    // Another file changed: the path stays, but the current sound's place is looked up again.
    if (! ancien.getFullPathName().equalsIgnoreCase (presetFacade))
    {
        findCurrent (false);
        return;
    }
    presetFacade = nouveau == juce::File() ? juce::String() : nouveau.getFullPathName();
    // The cached list may still hold the old name, so it is read again. presetVu is left alone, so
    // the next suivre() reports a path that changed.
    findCurrent (true);
}

bool FrontSoundList::suivre()
{
    if (! presetFacade.equalsIgnoreCase (presetVu))
    {
        presetVu = presetFacade;
        indexCourant = sons.indexDe (presetVu);
        return true;
    }
    // Same path, but its old place now holds another file, as when one sorted earlier was added.
    // If the path is nowhere in the list, the place is kept and false returned.
    if (presetVu.isNotEmpty() && indexCourant >= 0 && ! fichierCourant().getFullPathName().equalsIgnoreCase (presetVu))
    {
        const int elsewhere = sons.indexDe (presetVu);
        if (elsewhere >= 0)
        {
            indexCourant = elsewhere;
            return true;
        }
    }
    return false;
}

int FrontSoundList::firstOfPack (const juce::String& pack)
{
    const auto& l = mesPresets();
    if (l.isEmpty())
        return -1;
    juce::StringArray noms;
    const auto table = PackStore::load (l.getFirst().getParentDirectory());
    for (int i = 0; i < table.size(); ++i)
        if (table.getAllValues()[i] == pack)
            noms.add (table.getAllKeys()[i]);
    // Walks the list, not the table, so the result is the first in list order; names match without
    // extension, ignoring case.
    for (int i = 0; i < l.size(); ++i)
        if (noms.contains (l.getReference (i).getFileNameWithoutExtension(), false))
            return i;
    return -1;
}
