// The FM page's refreshes: values, ghosts, toggles and pages, none of them writing the engine.
#include "ui/fm/FmEditor.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/modulation/KnobTicker.h"
#include "ui/bricks/Selecteur.h"
#include "ui/style/Palette.h"
#include <cmath>

// Repaints only the number fields; each reads its value as it paints, so nothing has to be copied
// into them first.
void FmEditor::repeindreNombres()
{
    for (auto* n : numbers)
        n->repaint();
}

// Brings the page to the engine's current values. Every setter here passes dontSendNotification,
// so no slider or button reports a change and nothing travels back into the engine as if the user
// had moved it.
void FmEditor::syncFromParams()
{
    for (auto* p : potards)
        p->knob.setValue (engine.params.get (p->paramIndex), juce::dontSendNotification);
    // A JUCE slider does nothing when it is given the value it already has, so the potards are
    // repainted outright whether or not their value moved.
    for (auto* p : potards)
        p->repaint();
    synchroFantomes();
    for (auto* row : { &pressBrightSlider, &pressVibSlider, &slideSlider })
    {
        row->slider.setValue (engine.params.get (row->paramIndex), juce::dontSendNotification);
        row->repaint();
    }
    levelFader.slider.setValue (engine.params.get (FmIdx::levelDb), juce::dontSendNotification);
    levelFader.repaint();
    onButton.setToggleState (engine.params.get (FmIdx::enabled) > 0.5f, juce::dontSendNotification);
    presetBar.refresh();
    presetBar.setCurrentName (engine.nomPreset);
    fxEditor.syncRows();
    // The list is at least as tall as the scroller, so a short bank still fills the view, and it
    // grows past it only when its rows need more height.
    bankList.setSize (bankScroller.getMaximumVisibleWidth(), std::max (bankList.hauteurVoulue(), bankScroller.getHeight()));
    majEtat();
}

// Sets the eight hidden envelope sliders of all six operators, not just the selected one.
// Operators lie 22 parameters apart: o = 2, k = 5 reads 38 + 44 + 5 = 87. Within a block, k 0 to 3
// are the rates and 4 to 7 the levels.
void FmEditor::synchroFantomes()
{
    for (int o = 0; o < 6; ++o)
        for (int k = 0; k < 8; ++k)
            opPages[(size_t) o]->ghosts[k].setValue (engine.params.get (38 + 22 * o + k), juce::dontSendNotification);
}

// Sets the switches for the selected operator and the page-wide ones. selectedOp counts from 0
// while FmIdx::op counts from 1, hence s + 1 throughout.
void FmEditor::majEtat()
{
    const int A = algoCourant();
    const int s = selectedOp;
    const auto& p = engine.params;
    syncButton.setToggleState (p.get (FmIdx::oscSync) > 0.5f, juce::dontSendNotification);
    lfoSyncButton.setToggleState (p.get (FmIdx::lfoSync) > 0.5f, juce::dontSendNotification);
    opOnButton.setToggleState (p.get (FmIdx::op (s + 1, FmIdx::On)) > 0.5f, juce::dontSendNotification);
    // Only the button to light is set, here and in the sets below; its neighbours go out through
    // their radio group, not through a call of their own.
    if (p.get (FmIdx::op (s + 1, FmIdx::Fixed)) > 0.5f)
        fixedButton.setToggleState (true, juce::dontSendNotification);
    else
        ratioButton.setToggleState (true, juce::dontSendNotification);
    // The clamp keeps the rounded value inside the array of four buttons, whatever the parameter
    // holds.
    amsButtons[(size_t) juce::jlimit (0, 3, FmUI::arrondiLoin (p.get (FmIdx::op (s + 1, FmIdx::Ams))))].setToggleState (true, juce::dontSendNotification);
    waveButtons[(size_t) juce::jlimit (0, 5, FmUI::arrondiLoin (p.get (FmIdx::lfoWave)))].setToggleState (true, juce::dontSendNotification);
    // Any mode other than 0 or 1 lights legato.
    const int mode = FmUI::arrondiLoin (p.get (FmIdx::playMode));
    (mode == 0 ? polyButton : mode == 1 ? monoButton : legatoButton).setToggleState (true, juce::dontSendNotification);
    const int filtre = FmUI::arrondiLoin (p.get (FmIdx::filterType));
    filterButtons[(size_t) juce::jlimit (0, 3, filtre)].setToggleState (true, juce::dontSendNotification);
    // Filter type 0 dims the cutoff and resonance knobs to 0.4. They stay enabled, and setAlpha is
    // called only when the dimming changes.
    const float alpha = filtre < 1 ? 0.4f : 1.0f;
    for (auto* pot : { &cutoffPot, &resoPot })
        if (pot->getAlpha() != alpha)
            pot->setAlpha (alpha);
    // porteuses holds one bit per operator, bit 0 for the first. With a value of 5 (binary 101), s
    // = 2 gives 1 and s = 1 gives 0.
    opEnvView.carrier = ((FM::algo (A).porteuses >> s) & 1) != 0;
    repeindreNombres();
    for (auto* c : { static_cast<juce::Component*> (&opEnvView), static_cast<juce::Component*> (&pitchEnvView),
                     static_cast<juce::Component*> (&keyView), static_cast<juce::Component*> (&lfoView),
                     static_cast<juce::Component*> (&opMap), static_cast<juce::Component*> (&bankList) })
        c->repaint();
    majProps();
    repaint();
}

// Publishes the page's state as component properties. The voice number is one-based, and the voice
// names go on the bank list, joined with "|"; an empty bank gives an empty string.
void FmEditor::majProps()
{
    auto& props = getProperties();
    props.set ("algo", algoCourant());
    props.set ("voice", engine.voixChoisie + 1);
    props.set ("voiceName", engine.nomVoixChoisie);
    props.set ("bankName", engine.banque.nom);
    props.set ("presetName", engine.nomPreset);
    juce::StringArray noms;
    for (int i = 0; i < juce::jlimit (0, 32, engine.banque.nombre); ++i)
        noms.add (engine.banque.nomVoix (i));
    bankList.getProperties().set ("voices", noms.joinIntoString ("|"));
}

// Shows the controls of the chosen operator, LFO or pitch tab and card page, and hides the rest.
// When pageFm() is false it returns before touching either visibility or the knob ticker.
void FmEditor::majPages()
{
    if (! pageFm())
        return;
    for (int o = 0; o < 6; ++o)
        for (auto* k : opPages[(size_t) o]->knobs())
        {
            // The shared knob ticker follows only the shown operator's knobs.
            const bool montre = o == selectedOp;
            k->setVisible (montre);
            // Every knob leaves the ticker before the shown ones join it, so a repeated call does
            // not enlist a knob on top of its earlier entry.
            KnobTicker::retirer (k->knob);
            if (montre)
                KnobTicker::inscrire (k->knob);
        }
    for (auto& b : waveButtons)
        b.setVisible (! showPitchEnv);
    for (auto* c : { static_cast<juce::Component*> (&lfoView), static_cast<juce::Component*> (&speedPot),
                     static_cast<juce::Component*> (&delayPot), static_cast<juce::Component*> (&vibratoPot),
                     static_cast<juce::Component*> (&tremoloPot), static_cast<juce::Component*> (&vibRangePot),
                     static_cast<juce::Component*> (&lfoSyncButton) })
        c->setVisible (! showPitchEnv);
    pitchEnvView.setVisible (showPitchEnv);
    for (int i = 0; i < 4; ++i)
    {
        pitchRateNumbers[(size_t) i].setVisible (showPitchEnv);
        pitchLevelNumbers[(size_t) i].setVisible (showPitchEnv);
    }
    // The three groups below belong to cardPage 0, 1 and 2; each control is set on every call, so
    // no earlier page stays visible.
    for (auto* c : { static_cast<juce::Component*> (&pressBrightSlider), static_cast<juce::Component*> (&pressVibSlider),
                     static_cast<juce::Component*> (&slideSlider), static_cast<juce::Component*> (&slideDestNumber) })
        c->setVisible (cardPage == 0);
    for (auto* c : { static_cast<juce::Component*> (&polyButton), static_cast<juce::Component*> (&monoButton),
                     static_cast<juce::Component*> (&legatoButton), static_cast<juce::Component*> (&glidePot),
                     static_cast<juce::Component*> (&bendPot), static_cast<juce::Component*> (&playTransposePot) })
        c->setVisible (cardPage == 1);
    for (auto& b : filterButtons)
        b.setVisible (cardPage == 2);
    for (auto* c : { static_cast<juce::Component*> (&cutoffPot), static_cast<juce::Component*> (&resoPot),
                     static_cast<juce::Component*> (&levelFader), static_cast<juce::Component*> (&meter) })
        c->setVisible (cardPage == 2);
    repaint();
}
