/*
 * Builds four groups of layer, solo and mute buttons and keeps them in step with the atomics
 * reached through a binding. A layer click goes out through the binding's callback and then runs
 * the tab's own refresh; solo and mute clicks store their toggle state. majCouches reads the
 * stored values back and silently sets the buttons, so the atomics decide what is shown. The
 * handlers look the binding up at click time, so addTo may run before brancherCouches.
 */
#include "ui/physical/PhysicalLayerStrip.h"
#include "engines/physical/MoteursPhysiques.h"
#include "instrument/operations/PhysicalPresets.h"
#include "ui/bricks/Carte.h"
#include "ui/style/LayerColours.h"
#include "ui/style/SynthUI.h"

void PhysicalLayerStrip::addTo (juce::Component& tab, std::function<void()> onEdited)
{
    afterEdit = std::move (onEdited);
    for (int i = 0; i < 4; ++i)
    {
        auto& couche = boutonsCouche[(size_t) i];
        couche.setName ("physLayerButton" + juce::String (i + 1));
        couche.getProperties().set ("pastilleCouche", true);
        couche.onClick = [this, i]
        {
            // With a default binding the click ends here, so onEdited does not run either.
            if (! couches.editerCouche)
                return;
            // The layer is switched before afterEdit, whose refresh reads the newly edited layer.
            couches.editerCouche (i);
            if (afterEdit)
                afterEdit();
        };
        tab.addAndMakeVisible (couche);

        auto& solo = boutonsSolo[(size_t) i];
        auto& muet = boutonsMuet[(size_t) i];
        solo.setName ("physSoloButton" + juce::String (i + 1));
        muet.setName ("physMuteButton" + juce::String (i + 1));
        solo.setButtonText ("S");
        muet.setButtonText ("M");
        solo.setTooltip ("Solo this layer");
        muet.setTooltip ("Mute this layer");
        solo.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff33cc55));
        muet.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcc2222));
        for (auto* b : { &solo, &muet })
        {
            // The button flips its own state before onClick runs, so the handlers below read the
            // new value.
            b->setClickingTogglesState (true);
            b->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
            tab.addAndMakeVisible (b);
        }
        solo.onClick = [this, i]
        {
            if (couches.solos != nullptr)
                (*couches.solos)[(size_t) i].store (boutonsSolo[(size_t) i].getToggleState());
            majCouches();
        };
        muet.onClick = [this, i]
        {
            if (couches.muets != nullptr)
                (*couches.muets)[(size_t) i].store (boutonsMuet[(size_t) i].getToggleState());
            majCouches();
        };
    }
}

void PhysicalLayerStrip::brancherCouches (Couches binding)
{
    couches = std::move (binding);
    majCouches();
}

void PhysicalLayerStrip::majCouches()
{
    // The modeles pointer stands for the whole binding here; the other pointers are tested where
    // they are used.
    if (couches.modeles == nullptr)
        return;
    const int e = couches.coucheEditee != nullptr ? couches.coucheEditee->load() : 0;
    for (int i = 0; i < 4; ++i)
    {
        const int m = (*couches.modeles)[(size_t) i].load();
        // The on state belongs to the model's engine and not to the layer, so two layers that play
        // the same model show the same dot.
        const bool on = physical.physiqueEngines[(size_t) PhysicalPresets::known (m)].params.get (PhysIdx::enabled) > 0.5f;
        auto& couche = boutonsCouche[(size_t) i];
        const auto texte = "L" + juce::String (i + 1) + juce::String (juce::CharPointer_UTF8 (on ? " \xe2\x97\x8f" : " \xe2\x97\x8b"));
        // The editor calls this on its timer, so text and tooltip are set only when they differ.
        if (couche.getButtonText() != texte)
            couche.setButtonText (texte);
        const auto aide = "L" + juce::String (i + 1) + ": " + PhysicalPresets::row (m).caption + (on ? "" : " (off)")
                          + ". Click to edit this layer; MODEL changes its model.";
        if (couche.getTooltip() != aide)
            couche.setTooltip (aide);
        couche.setColour (juce::TextButton::textColourOnId, layerColour (i));
        // Silent on purpose: a notification would run onClick, and the solo and mute handlers call
        // this method again.
        couche.setToggleState (i == e, juce::dontSendNotification);

        const bool solo = couches.solos != nullptr && (*couches.solos)[(size_t) i].load();
        boutonsSolo[(size_t) i].setToggleState (solo, juce::dontSendNotification);
        // A soloed layer that estAllumee reports as not lit gets a dimmed solo button, 140/255 or
        // about 0.55 opacity. Without that callback it stays at full opacity.
        PhysiqueBriques::opacite (boutonsSolo[(size_t) i], solo && couches.estAllumee && ! couches.estAllumee (i) ? 140.0f / 255.0f : 1.0f);
        boutonsMuet[(size_t) i].setToggleState (couches.muets != nullptr && (*couches.muets)[(size_t) i].load(),
                                                juce::dontSendNotification);
        boutonsSolo[(size_t) i].setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_LO);
        boutonsMuet[(size_t) i].setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_LO);
    }
}

void PhysicalLayerStrip::place (juce::Rectangle<int>& row)
{
    for (int i = 0; i < 4; ++i)
    {
        // One layer uses 46 + 22 + 22 + 6 = 96 px, so the four take 384 px off the caller's row.
        boutonsCouche[(size_t) i].setBounds (row.removeFromLeft (46));
        boutonsSolo[(size_t) i].setBounds (row.removeFromLeft (22));
        boutonsMuet[(size_t) i].setBounds (row.removeFromLeft (22));
        row.removeFromLeft (6);
    }
}
