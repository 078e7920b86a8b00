/*
 * Shows either the compact preset explorer or a component supplied through setContent, in a side
 * panel that folds into a rail. The fold state and the presence of content together decide which
 * child is visible, so both setPlie and setContent update visibility. Supplied content sits below
 * a 30 pixel strip that the panel paints and hit-tests itself, while the explorer fills the whole
 * area. The fold state can be saved in the settings, and onPlie tells the host when it changes.
 */
#include "ui/explorer/PanneauPresets.h"
#include "core/settings/PluginSettings.h"
#include "ui/style/Rail.h"
#include "ui/style/Styles.h"
#include "ui/style/Palette.h"

PanneauPresets::PanneauPresets()
{
    setName ("presetsPanel");
    navigateur.setName ("presetsExplorer");
    navigateur.setCompact (true);
    navigateur.fermer = [this] { setPlie (true); };
    // Added hidden, because the saved fold state is read just after and decides whether it shows.
    addChildComponent (navigateur);
    plie = PluginSettings::getPanneauPlie ("presets");
    navigateur.setVisible (! plie);
    navigateur.setPalette (NavigateurPresets::paletteDuStyle());
    // The callback captures this panel, so the destructor must cancel the subscription before the
    // panel goes away.
    StyleRegistre::abonner (this, [this]
    {
        navigateur.setPalette (NavigateurPresets::paletteDuStyle());
        repaint();
    });
    getProperties().set ("folded", plie);
}

PanneauPresets::~PanneauPresets() { StyleRegistre::desabonner (this); }

// Swaps the content, and null brings the explorer back. The old component is detached only if it
// is still a child of this panel, and it is not deleted here, so its owner must keep it alive
// while it is shown.
void PanneauPresets::setContent (juce::Component* c)
{
    if (contenu != nullptr && contenu != c && contenu->getParentComponent() == this)
        removeChildComponent (contenu);
    contenu = c;
    if (contenu != nullptr)
    {
        addChildComponent (contenu);
        contenu->setVisible (! plie);
    }
    navigateur.setVisible (contenu == nullptr && ! plie);
    // The hovered button may not exist in the new state.
    boutonVise = 0;
    resized();
    repaint();
}

void PanneauPresets::resized()
{
    navigateur.setBounds (getLocalBounds());
    if (contenu != nullptr)
        contenu->setBounds (0, 30, getWidth(), juce::jmax (0, getHeight() - 30));
}

// Setting the present state again does nothing, not even the callback. With keep false the panel
// folds or unfolds without changing the saved setting.
void PanneauPresets::setPlie (bool p, bool keep)
{
    if (p == plie)
        return;
    plie = p;
    if (keep)
        PluginSettings::setPanneauPlie ("presets", plie);
    getProperties().set ("folded", plie);
    // While content is present the explorer stays hidden in both states, so it is neither shown
    // nor read again here.
    if (contenu != nullptr)
        contenu->setVisible (! plie);
    else
    {
        navigateur.setVisible (! plie);
        if (! plie)
        {
            // Files saved while it was folded show up.
            navigateur.relire();
            navigateur.resized();
            navigateur.filtrer();
            navigateur.montrerCourant();
        }
    }
    if (onPlie)
        onPlie();
    repaint();
}

// Returns 1 for the fold button, 2 for the enlarge button and 0 for neither. The squares must
// match those drawn in paint: at a width of 200 the second spans 174 to 196.
int PanneauPresets::buttonAt (juce::Point<float> p) const
{
    if (plie || contenu == nullptr)
        return 0;
    if (juce::Rectangle<float> (4.0f, 4.0f, 22.0f, 22.0f).contains (p))
        return 1;
    if (onAgrandir && juce::Rectangle<float> ((float) getWidth() - 26.0f, 4.0f, 22.0f, 22.0f).contains (p))
        return 2;
    return 0;
}

void PanneauPresets::mouseMove (const juce::MouseEvent& e)
{
    const int b = buttonAt (e.position);
    if (b != boutonVise)
    {
        boutonVise = b;
        // Just the strip changes with the hover, so the content below is not repainted.
        repaint (0, 0, getWidth(), juce::jmin (getHeight(), 30));
    }
}

void PanneauPresets::mouseEnter (const juce::MouseEvent&)
{
    dessus = true;
    // The hover state is drawn on the folded rail alone, so an open panel needs no repaint.
    if (plie)
        repaint();
}

void PanneauPresets::mouseExit (const juce::MouseEvent&)
{
    dessus = false;
    boutonVise = 0;
    repaint();
}

void PanneauPresets::mouseDown (const juce::MouseEvent& e)
{
    // When folded, a click anywhere opens the panel and goes no further, so it can't also press a
    // button of the strip.
    if (plie)
    {
        setPlie (false);
        return;
    }
    const int b = buttonAt (e.position);
    if (b == 1)
        setPlie (true);
    else if (b == 2 && onAgrandir)
        onAgrandir();
}

void PanneauPresets::paint (juce::Graphics& g)
{
    if (plie)
    {
        Rail::dessiner (g, getLocalBounds().toFloat(), contenu != nullptr ? "SF2" : "PRESETS", dessus);
        return;
    }
    // The explorer covers the whole panel in this case, so there is no strip to draw.
    if (contenu == nullptr)
        return;
    const float w = (float) getWidth(), hh = (float) juce::jmin (getHeight(), 30);
    g.setColour (SynthUI::INSET);
    g.fillRect (0.0f, 0.0f, w, hh);
    g.setColour (SynthUI::BORDER);
    g.fillRect (0.0f, hh - 1.0f, w, 1.0f);

    if (boutonVise == 1)
    {
        g.setColour (SynthUI::TRACK);
        g.fillRoundedRectangle (4.0f, 4.0f, 22.0f, 22.0f, 4.0f);
    }
    juce::Path chevrons;
    chevrons.startNewSubPath (14.5f, 11.0f); chevrons.lineTo (10.5f, 15.0f); chevrons.lineTo (14.5f, 19.0f);
    chevrons.startNewSubPath (19.5f, 11.0f); chevrons.lineTo (15.5f, 15.0f); chevrons.lineTo (19.5f, 19.0f);
    g.setColour (boutonVise == 1 ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
    g.strokePath (chevrons, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (SynthUI::TEXT_HI);
    g.setFont (juce::Font (12.5f, juce::Font::bold));
    // Leaves 32 pixels for the fold button and 30 for the enlarge button: a width of 200 gives the
    // title 138. The nested limits keep a narrow panel from producing a negative width.
    g.drawText ("SF2 PATCHES", juce::Rectangle<float> (32.0f, 0.0f, juce::jmax (0.0f, juce::jmax (0.0f, w - 32.0f) - 30.0f), hh),
                juce::Justification::centredLeft, true);

    if (onAgrandir)
    {
        // Same left edge as in buttonAt; the two must change together.
        const float l = w - 26.0f;
        if (boutonVise == 2)
        {
            g.setColour (SynthUI::TRACK);
            g.fillRoundedRectangle (l, 4.0f, 22.0f, 22.0f, 4.0f);
        }
        juce::Path p;
        p.startNewSubPath (l + 9.0f, 9.5f); p.lineTo (l + 5.5f, 9.5f); p.lineTo (l + 5.5f, 13.0f);
        p.startNewSubPath (l + 13.0f, 9.5f); p.lineTo (l + 16.5f, 9.5f); p.lineTo (l + 16.5f, 13.0f);
        p.startNewSubPath (l + 9.0f, 20.5f); p.lineTo (l + 5.5f, 20.5f); p.lineTo (l + 5.5f, 17.0f);
        p.startNewSubPath (l + 13.0f, 20.5f); p.lineTo (l + 16.5f, 20.5f); p.lineTo (l + 16.5f, 17.0f);
        g.setColour (boutonVise == 2 ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
        g.strokePath (p, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
