// The front panel's welcome: what to do on an empty start, the way to the full editor, the
// tooltips of the painted controls, and the files dropped on the panel.
#include "ui/front/FacadeTactivane.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/style/TactivaneCouleurs.h"

namespace
{
bool finitPar (const juce::String& f, const char* extension) { return f.endsWithIgnoreCase (extension); }

bool dans (juce::Rectangle<float> r, juce::Point<float> p) { return r.contains (p); }

/** Why a dropped preset cannot be loaded; empty when it can. */
juce::String pourquoiPasUnPreset (const juce::File& f)
{
    if (! f.existsAsFile())
        return "the file is not there";
    juce::XmlDocument doc (f);
    const auto racine = doc.getDocumentElement();
    if (racine == nullptr)
        return "it is not XML (" + doc.getLastParseError() + ")";
    if (! racine->hasTagName ("OndavellPreset"))
        return "it is not a preset (its root element is " + racine->getTagName() + ")";
    return {};
}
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
    if (avisDepot.isNotEmpty())
        return avisDepot;
    if (mesPresets().isEmpty())
        return "No sounds yet. Drop a preset (.xml) or a pack (.ovakpack) here, click the name above to get sounds "
               "from the catalogue, or open EXPERT to build a sound.";
    return "Step through the sounds with the arrows above, or click the name to browse them. Drop a preset or a pack "
           "here to play it.";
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
    juce::String avis;
    for (const auto& f : fichiers)
        if (finitPar (f, ".xml"))
        {
            const juce::File fichier (f);
            const auto pourquoi = pourquoiPasUnPreset (fichier);
            if (pourquoi.isEmpty() && ouvrirPreset)
            {
                avisDepot = {};
                const int i = mesPresets().indexOf (fichier);
                if (i >= 0)
                    allerA (i);
                else
                {
                    processeur.presetFacade = fichier.getFullPathName();
                    ouvrirPreset (fichier);
                }
                repeindreTout();
                return {};
            }
            avis = fichier.getFileName() + " was not loaded: " + (pourquoi.isNotEmpty() ? pourquoi : juce::String ("nothing loads presets here")) + ".";
            break;
        }
    if (avis.isEmpty())
        for (const auto& f : fichiers)
            if (finitPar (f, ".ovakpack"))
            {
                const juce::File fichier (f);
                if (fichier.existsAsFile() && ouvrirPaquet)
                {
                    avisDepot = {};
                    ouvrirPaquet (fichier);
                    repeindreTout();
                    return {};
                }
                avis = fichier.getFileName() + " was not imported: " + (fichier.existsAsFile() ? "nothing imports packs here" : "the file is not there") + ".";
                break;
            }
    if (avis.isEmpty() && ! fichiers.isEmpty())
        avis = juce::File (fichiers[0]).getFileName() + " was not taken: the panel takes presets (.xml) and packs (.ovakpack).";
    avisDepot = avis;
    getProperties().set ("avisDepot", avisDepot);
    repeindreTout();
    return avis;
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
