// The front panel's welcome: what to do on an empty start, the way to the full editor, the
// tooltips of the painted controls, and the files dropped on the panel.
#include "ui/front/FacadeTactivane.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/style/TactivaneCouleurs.h"

namespace
{
bool dans (juce::Rectangle<float> r, juce::Point<float> p) { return r.contains (p); }
} // namespace

void FacadeTactivane::preparerAccueil()
{
    boutonExpert.setName ("expertButton");
    boutonExpert.setTooltip ("Open the full editor: every engine, effect and setting of the sound");
    // The panel keeps its own dark look in every style: the button is drawn by the panel's look.
    boutonExpert.setLookAndFeel (&macroKnobs.look());
    boutonExpert.setColour (juce::TextButton::buttonColourId, TactivaneCouleurs::surface);
    boutonExpert.setColour (juce::ComboBox::outlineColourId, TactivaneCouleurs::trait.brighter (0.4f));
    boutonExpert.setColour (juce::TextButton::textColourOffId, TactivaneCouleurs::texteVif);
    boutonExpert.onClick = [this] { if (surLogo) surLogo(); };
    addAndMakeVisible (boutonExpert);
    SettingsPanel::changes().addChangeListener (this);
}

void FacadeTactivane::placerBoutonExpert()
{
    // In the band, between the capsule and the gear.
    const auto c = boite ("pr.capsule"), r = boite ("pr.reglages");
    const float x = c.getRight() + 20.0f, w = juce::jmin (76.0f, r.getX() - 16.0f - x);
    boutonExpert.setBounds (juce::Rectangle<float> (x, r.getY(), w, r.getHeight()).toNearestInt());
}

juce::String FacadeTactivane::avisAccueil()
{
    return drops.avisAccueil (mesPresets().isEmpty());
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
    const auto choix = FrontDrops::choisir (fichiers, (bool) ouvrirPreset, (bool) ouvrirPaquet);
    if (choix.preset != juce::File())
    {
        drops.avisDepot = {};
        const int i = mesPresets().indexOf (choix.preset);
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
    drops.avisDepot = choix.avis;
    getProperties().set ("avisDepot", drops.avisDepot);
    repeindreTout();
    return choix.avis;
}

juce::String FacadeTactivane::getTooltip()
{
    const auto p = dernierePosition;
    if (surLogo && dans (boite ("pr.icone").getUnion (boite ("pr.logo")).expanded (6.0f), p))
        return "Open the full editor";
    if (dans (boite ("pr.reglages").expanded (4.0f), p))
        return "Settings: audio and MIDI devices, the catalogue address, the naming assistant, the controller, the window size";
    const auto c = boite ("pr.capsule");
    if (dans (c, p))
    {
        if (p.x < c.getX() + 84.0f)
            return "Previous sound";
        if (p.x >= c.getRight() - 34.0f)
            return "Mark this sound as a favourite";
        if (p.x >= c.getRight() - 60.0f)
            return "Next sound";
        return "Browse the sounds (alt-click: the preset list)";
    }
    return {};
}
