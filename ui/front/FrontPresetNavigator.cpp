#include "ui/front/FrontPresetNavigator.h"
#include "ui/front/FrontSoundList.h"

void FrontPresetNavigator::attach (juce::Component& panel, FrontSoundList& sounds, std::function<void (int)> charger,
                                   std::function<void()> renomme, std::function<void()> ferme)
{
    navigateur.setName ("navigateur");
    navigateur.fichiers = [&sounds] { return sounds.mesPresets(); };
    navigateur.courant = [&sounds] { return sounds.fichierCourant(); };
    navigateur.charger = [&sounds, charger] (const juce::File& f)
    {
        // A file outside the presets folder's list is ignored.
        if (const int i = sounds.mesPresets().indexOf (f); i >= 0)
            charger (i);
    };
    navigateur.renomme = [&sounds, renomme] (const juce::File& ancien, const juce::File& nouveau)
    {
        sounds.renomme (ancien, nouveau);
        renomme();
    };
    navigateur.fermer = [this, ferme]
    {
        navigateur.setVisible (false);
        ferme();
    };
    panel.addChildComponent (navigateur);
}

juce::Array<juce::File> FrontPresetNavigator::sonsFiltres()
{
    auto& b = navigateur.bibliotheque;
    const bool filtre = b.filtreType.isNotEmpty() || b.filtrePack.isNotEmpty() || b.favorisSeuls
                        || ! b.pucesChoisies.empty() || b.requete.isNotEmpty();
    if (! filtre)
        return {};
    if (b.sons.empty())
        navigateur.relire();
    juce::Array<int> lignes;
    for (int i = 0; i < (int) b.sons.size(); ++i)
        if (navigateur.passe (b.sons[(size_t) i]) && b.sons[(size_t) i].fichier.existsAsFile())
            lignes.add (i);
    b.ordonner (lignes);
    juce::Array<juce::File> fichiers;
    for (const int i : lignes)
        fichiers.add (b.sons[(size_t) i].fichier);
    return fichiers;
}

void FrontPresetNavigator::sonsChanges()
{
    if (! navigateur.isVisible())
        return;
    navigateur.relire();
    navigateur.resized();
    navigateur.filtrer();
    if (const int r = navigateur.liste.getSelectedRow(); r >= 0)
        navigateur.liste.scrollToEnsureRowIsOnscreen (r);
}
