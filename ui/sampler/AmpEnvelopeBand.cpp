/*
 * Keeps the state of a folding band that shows either the amp envelope editor or the modulation
 * matrix, and drives its three buttons. Each click flips a flag, updates the texts or visibility
 * that depend on it, then calls relayout so the holder can share out the space again. Only the
 * folded state goes to the settings; maximised and matrixShown start false in each new band. The
 * editor and matrix are borrowed references and must outlive the band.
 */
#include "ui/sampler/AmpEnvelopeBand.h"
#include "core/settings/PluginSettings.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/style/Palette.h"
#include <cmath>

AmpEnvelopeBand::AmpEnvelopeBand (ADSREditor& e, juce::Component& m) : envelope (e), matrix (m)
{
    // The setting stores "folded", the opposite of `open`; toggleBand() inverts it in the same way
    // when saving.
    open = ! PluginSettings::getPanneauPlie ("enveloppe");
}

AmpEnvelopeBand::~AmpEnvelopeBand()
{
    // The look is borrowed from the caller of placeIn(), so the buttons let go of it before they
    // are destroyed.
    for (auto* b : { &headerButton, &maximiseButton, &matrixButton })
        b->setLookAndFeel (nullptr);
}

void AmpEnvelopeBand::placeIn (juce::Component& parent, juce::LookAndFeel& look)
{
    headerButton.setName ("bandHeaderButton");
    headerButton.getProperties().set ("bandePanneau", true);
    headerButton.onClick = [this] { toggleBand(); };
    maximiseButton.setName ("bandMaximiseButton");
    maximiseButton.setTooltip ("Let the envelope band take the whole page");
    maximiseButton.onClick = [this] { toggleMaximised(); };
    matrixButton.setName ("bandMatrixButton");
    matrixButton.setTooltip ("Show the layer's modulation matrix in the band, or its amp envelope again");
    // The click must not flip the toggle state itself: updateBandVisibility() sets it from
    // matrixShown.
    matrixButton.setClickingTogglesState (false);
    matrixButton.onClick = [this] { toggleMatrix(); };
    for (auto* b : { &headerButton, &maximiseButton, &matrixButton })
        b->setLookAndFeel (&look);
    appliquerCouleurs();
    parent.addChildComponent (headerButton);
    parent.addChildComponent (maximiseButton);
    parent.addChildComponent (matrixButton);
}

void AmpEnvelopeBand::appliquerCouleurs()
{
    // setColour() stores a copy of the colour, so a palette change reaches the buttons only when
    // this runs again.
    for (auto* b : { &headerButton, &maximiseButton, &matrixButton })
        b->setColour (juce::TextButton::buttonColourId, DS::BG0);
    for (auto* b : { &matrixButton, &headerButton })
    {
        b->setColour (juce::TextButton::buttonOnColourId, DS::BG1);
        b->setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
        b->setColour (juce::TextButton::textColourOnId, DS::ACCENT);
    }
    maximiseButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
}

void AmpEnvelopeBand::majBandeEnveloppe()
{
    juce::String text;
    if (open)
        text = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xbe  AMP ENVELOPE"));
    else
    {
        // The summary reads the knobs, so it shows what the envelope editor shows.
        const auto& e = envelope;
        // A folded header reads, for example, "A 10 ms · H 0 ms · D 100 ms · S 100 % · R 300 ms"
        // after the title. Nothing here listens to the knobs, so the summary follows an edit only
        // when this method is called again.
        const juce::String sep (juce::CharPointer_UTF8 (" \xc2\xb7 "));
        text = juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb8  AMP ENVELOPE   \xc2\xb7   "))
               + "A " + ADSREditor::texteTemps (e.attackKnob.getValue()) + sep
               + "H " + ADSREditor::texteTemps (e.holdKnob.getValue()) + sep
               + "D " + ADSREditor::texteTemps (e.decayKnob.getValue()) + sep
               + "S " + juce::String ((int) std::nearbyint (e.sustainKnob.getValue() * 100.0)) + " %" + sep
               + "R " + ADSREditor::texteTemps (e.releaseKnob.getValue());
    }
    if (headerButton.getButtonText() != text)
    {
        headerButton.setButtonText (text);
        headerButton.repaint();
    }
}

void AmpEnvelopeBand::updateBandVisibility()
{
    // Without an onScreen callback the band counts as off screen. headerButton is left alone,
    // since it must stay reachable while the band is folded.
    const bool shown = open && onScreen && onScreen();
    maximiseButton.setVisible (shown);
    matrixButton.setVisible (shown);
    matrixButton.setToggleState (matrixShown, juce::dontSendNotification);
    envelope.setVisible (shown && ! matrixShown);
    matrix.setVisible (shown && matrixShown);
}

void AmpEnvelopeBand::toggleMatrix()
{
    matrixShown = ! matrixShown;
    // Synchronised before it becomes visible, so the matrix does not appear with old contents.
    if (matrixShown && syncMatrix)
        syncMatrix();
    updateBandVisibility();
    if (relayout)
        relayout();
}

void AmpEnvelopeBand::toggleBand()
{
    open = ! open;
    PluginSettings::setPanneauPlie ("enveloppe", ! open);
    if (! open)
    {
        // Folding also ends the maximised state, so the band reopens at its normal size; the
        // button's text is reset to match. matrixShown is kept.
        maximised = false;
        if (maximiseButton.getButtonText() != "[ ]")
            maximiseButton.setButtonText ("[ ]");
    }
    majBandeEnveloppe();
    updateBandVisibility();
    if (relayout)
        relayout();
}

void AmpEnvelopeBand::toggleMaximised()
{
    maximised = ! maximised;
    const juce::String text = maximised ? "[x]" : "[ ]";
    if (maximiseButton.getButtonText() != text)
        maximiseButton.setButtonText (text);
    if (relayout)
        relayout();
}
