/*
 * Adapts the preset explorer to the navigator interface of a page. connect() hands the page's
 * links to the explorer, which then reads and loads through them. filteredSounds() gives back the
 * sounds that pass the explorer's filters, in its order.
 */
#include "ui/editor/ExplorerNavigator.h"
#include "ui/front/FrontPresetNavigator.h"

NavigateurPresets* ExplorerNavigator::of (const FrontPresetNavigator& n)
{
    // The cast gives null for a navigator of another kind as well as for none.
    auto* own = dynamic_cast<ExplorerNavigator*> (n.getNavigator());
    return own != nullptr ? &own->navigateur : nullptr;
}

ExplorerNavigator::ExplorerNavigator() { navigateur.setName ("navigateur"); }

void ExplorerNavigator::connect (Links links)
{
    navigateur.fichiers = links.files;
    navigateur.courant = links.current;
    navigateur.charger = links.load;
    navigateur.renomme = links.renamed;
    navigateur.fermer = [this, closed = links.closed]
    {
        navigateur.setVisible (false);
        if (closed)
            closed();
    };
}

juce::Array<juce::File> ExplorerNavigator::filteredSounds()
{
    auto& b = navigateur.library;
    const bool filtre = b.filtreType.isNotEmpty() || b.filtrePack.isNotEmpty() || b.favorisSeuls
                        || ! b.pucesChoisies.empty() || b.requete.isNotEmpty();
    // No filter set gives an empty list, the same answer as a filter that nothing passes.
    if (! filtre)
        return {};
    // The sounds may not have been read yet, so the list is filled here on first need.
    if (b.sons.empty())
        navigateur.relire();
    juce::Array<int> lignes;
    for (int i = 0; i < (int) b.sons.size(); ++i)
        if (navigateur.passe (b.sons[(size_t) i]) && b.sons[(size_t) i].fichier.existsAsFile())
            lignes.add (i);
    // Sorts indices into `sons`, so the library's own order stays as it is.
    b.ordonner (lignes);
    juce::Array<juce::File> files;
    for (const int i : lignes)
        files.add (b.sons[(size_t) i].fichier);
    return files;
}

void ExplorerNavigator::soundsChanged()
{
    if (! navigateur.isVisible())
        return;
    navigateur.relire();
    navigateur.resized();
    navigateur.filtrer();
    // Re-reading and filtering can move the selected sound to another row.
    if (const int r = navigateur.liste.getSelectedRow(); r >= 0)
        navigateur.liste.scrollToEnsureRowIsOnscreen (r);
}
