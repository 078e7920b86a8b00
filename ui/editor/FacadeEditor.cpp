#include "ui/editor/FacadeEditor.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/kit/TailleFenetre.h"
#include "ui/style/TactivaneCouleurs.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/InstrumentService.h"
#include <cmath>

FacadeEditor::FacadeEditor (OndavellProcessor& p)
    : juce::AudioProcessorEditor (audioProcessor (p)), editeurComplet (p), panneau (p)
{
    setName ("facadeEditor");
    addChildComponent (editeurComplet);
    editeurComplet.setBounds (0, 0, fullWidth, fullHeight);
    panneau.ouvrirPreset = [this] (const juce::File& f) { editeurComplet.getService().loadPresetFromFile (f); };
    panneau.surLogo = [this] { showFullEditor(); };
    panneau.openPack = [this] (const juce::File& f) { editeurComplet.getService().loadOvakpackFile (f); };
    editeurComplet.onBack = [this] { showPanel(); };
    panneau.demarrer();
    addAndMakeVisible (panneau);
    addChildComponent (notice);
    notice.onVisibilityChange = [this] { resized(); };
    // The notice's button opens the settings place of the face shown, at its devices.
    notice.onOpenSettings = [this]
    {
        auto* place = isFullEditorShown() ? SettingsPanel::open (editeurComplet, "moteur", fullWidth, fullHeight)
                                       : SettingsPanel::open (panneau, "facade", panelWidth, panelHeight);
        if (place != nullptr)
            place->showDevices();
    };
    setResizable (false, false);
    appliquerTaille();
    TailleFenetre::abonnes().push_back ({ this, [this] { appliquerTaille(); } });
    FrameTooltips::fill (*this);
}

FacadeEditor::~FacadeEditor()
{
    TailleFenetre::desabonner (this);
}

juce::Point<int> FacadeEditor::sizeAt (int largeur, int hauteur, int percent)
{
    const float s = (float) percent / 100.0f;
    return { (int) std::nearbyint ((float) largeur * s), (int) std::nearbyint ((float) hauteur * s) };
}

void FacadeEditor::appliquerTaille()
{
    const bool fullShown = editeurComplet.isVisible();
    const int w = fullShown ? fullWidth : panelWidth, h = fullShown ? fullHeight : panelHeight;
    const auto taille = sizeAt (w, h, TailleFenetre::pourcentEffectif (fullShown ? "moteur" : "facade", w, h, nullptr));
    if (taille.x == getWidth() && taille.y == getHeight())
        resized();
    else
        setBounds (getX(), getY(), taille.x, taille.y);
    TailleFenetre::ramenerDansEcran (this);
}

void FacadeEditor::showFullEditor()
{
    panneau.setVisible (false);
    editeurComplet.setVisible (true);
    appliquerTaille();
}

void FacadeEditor::showPanel()
{
    editeurComplet.setVisible (false);
    panneau.setVisible (true);
    appliquerTaille();
}

void FacadeEditor::parentHierarchyChanged()
{
    TailleFenetre::ramenerDansEcran (this);
}

juce::Rectangle<float> FacadeEditor::panelArea() const
{
    const auto face = faceArea();
    const float k = juce::jmin ((float) face.getWidth() / (float) panelWidth, (float) face.getHeight() / (float) panelHeight);
    const float w = (float) panelWidth * k, h = (float) panelHeight * k;
    return { std::round (((float) face.getWidth() - w) / 2.0f), std::round (((float) face.getHeight() - h) / 2.0f), w, h };
}

juce::Rectangle<int> FacadeEditor::faceArea() const
{
    // The notice, while shown, has its own row at the foot: it covers nothing of the face.
    return getLocalBounds().withTrimmedBottom (notice.isVisible() ? OutputNotice::height : 0);
}

void FacadeEditor::paint (juce::Graphics& g)
{
    // Around the front panel, where the window is wider or taller than the panel's proportions:
    // a shade under the panel's own ground, so that its edge reads.
    if (panneau.isVisible())
    {
        g.setColour (TactivaneCouleurs::fond.darker (0.5f));
        g.fillAll();
    }
}

void FacadeEditor::resized()
{
    // The front panel keeps its proportions: as large as the window holds, in its middle.
    const auto place = panelArea();
    panneau.setTransform (juce::AffineTransform::scale (place.getWidth() / (float) panelWidth)
                              .translated (place.getX(), place.getY()));
    panneau.setBounds (0, 0, panelWidth, panelHeight);
    if (editeurComplet.isVisible())
        editeurComplet.setBounds (faceArea());
    else
        editeurComplet.setBounds (0, 0, fullWidth, fullHeight);
    // In its own row under the face.
    notice.setBounds (0, getHeight() - OutputNotice::height, getWidth(), OutputNotice::height);
    notice.toFront (false);
}
