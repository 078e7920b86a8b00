// The front panel's welcome: what to do on an empty start, the tooltips of the painted controls,
// and the files dropped on the panel.
#include "ui/front/FacadeTactivane.h"
#include "ui/front/FrontCanvas.h"
#include "ui/kit/SettingsPanel.h"

juce::String FacadeTactivane::avisAccueil()
{
    return drops.avisAccueil (sounds.mesPresets().isEmpty());
}

bool FacadeTactivane::isInterestedInFileDrag (const juce::StringArray& fichiers)
{
    return ! fichiers.isEmpty();
}

void FacadeTactivane::filesDropped (const juce::StringArray& fichiers, int, int)
{
    deposer (fichiers);
}

juce::String FacadeTactivane::deposer (const juce::StringArray& fichiers)
{
    // The two callbacks go in as flags, so a preset or pack is chosen only when its callback is
    // set. That is why ouvrirPreset and ouvrirPaquet are called below without another test.
    const auto choix = FrontDrops::choisir (fichiers, (bool) ouvrirPreset, (bool) ouvrirPaquet);
    if (choix.preset != juce::File())
    {
        drops.avisDepot = {};
        const int i = sounds.mesPresets().indexOf (choix.preset);
        // A preset already in the list is loaded by its place. One from elsewhere has no place, so
        // its full path is put in presetFacade before the callback receives the file.
        if (i >= 0)
            allerA (i);
        else
        {
            processeur.presetFacade = choix.preset.getFullPathName();
            ouvrirPreset (choix.preset);
        }
        repeindreTout();
        return {};
    }
    if (choix.paquet != juce::File())
    {
        drops.avisDepot = {};
        ouvrirPaquet (choix.paquet);
        repeindreTout();
        return {};
    }
    // A refusal replaces the former notice and stays until another drop; both accepting branches
    // above clear it first.
    drops.avisDepot = choix.avis;
    getProperties().set ("avisDepot", drops.avisDepot);
    repeindreTout();
    return choix.avis;
}

juce::String FacadeTactivane::getTooltip()
{
    return pointer.tooltip();
}
