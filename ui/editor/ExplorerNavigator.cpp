#include "ui/editor/ExplorerNavigator.h"
#include "ui/front/FrontPresetNavigator.h"

ExplorerNavigator* ExplorerNavigator::of (const FrontPresetNavigator& n) { return dynamic_cast<ExplorerNavigator*> (n.getNavigator()); }

ExplorerNavigator::ExplorerNavigator() { setName ("navigateur"); }

void ExplorerNavigator::connect (Links links)
{
    fichiers = links.files;
    courant = links.current;
    charger = links.load;
    renomme = links.renamed;
    fermer = [this, closed = links.closed]
    {
        setVisible (false);
        if (closed)
            closed();
    };
}

juce::Array<juce::File> ExplorerNavigator::filteredSounds()
{
    auto& b = bibliotheque;
    const bool filtre = b.filtreType.isNotEmpty() || b.filtrePack.isNotEmpty() || b.favorisSeuls
                        || ! b.pucesChoisies.empty() || b.requete.isNotEmpty();
    if (! filtre)
        return {};
    if (b.sons.empty())
        relire();
    juce::Array<int> lignes;
    for (int i = 0; i < (int) b.sons.size(); ++i)
        if (passe (b.sons[(size_t) i]) && b.sons[(size_t) i].fichier.existsAsFile())
            lignes.add (i);
    b.ordonner (lignes);
    juce::Array<juce::File> files;
    for (const int i : lignes)
        files.add (b.sons[(size_t) i].fichier);
    return files;
}

void ExplorerNavigator::soundsChanged()
{
    if (! isVisible())
        return;
    relire();
    resized();
    filtrer();
    if (const int r = liste.getSelectedRow(); r >= 0)
        liste.scrollToEnsureRowIsOnscreen (r);
}
