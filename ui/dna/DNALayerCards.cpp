/*
 * Builds, refreshes and lays out the controls of the PLAY and OUTPUT cards. ajouter() creates the
 * knobs and filter buttons and must run before relire(), which picks a filter button by index.
 * User moves go into the engine's parameters, and relire() brings the stored values back to the
 * controls without notifying, so a refresh does not count as an edit. placer() hands out the width
 * from left to right and shrinks the last controls to zero when the room runs out.
 */
#include "ui/dna/DNALayerCards.h"
#include "engines/dna/DNAEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/dna/DNAPanel.h"
#include "ui/style/SynthUI.h"

namespace
{
// The play knobs are parameter rows 1 to 6, so row i takes its tip from entry i - 1.
const char* const expressionTips[6] {
    "How much quieter a soft note is than the loudest recorded one (a hard note is never louder than the recording)",
    "The velocity curve: 1 = straight; higher = the middle of the keyboard stays louder, the change happens on soft notes",
    "How much darker a soft note is (less nail, more flesh)",
    "MPE: the pressure when the note starts makes it louder, like a finger pressing before it lets go",
    "MPE: the vertical slide moves the pluck from soft (down) to bright (up)",
    "How fast the string is damped when the key is released",
};

// The mode is stored as a float. Rounding and clamping turn it into an index for the four filter
// buttons: 1.6 gives 2, and 7 gives 3.
int filterMode (float stored) { return juce::jlimit (0, 3, juce::roundToInt (stored)); }
} // namespace

// The meter is built from owner because the tab member is declared after vuMetre and is not bound
// yet at that point.
DNALayerCards::DNALayerCards (DNAPanel& owner) : vuMetre (owner.moteur.meter), tab (owner)
{
    faderSortie.setName ("faderSortie");
    vuMetre.setName ("vuMetre");
}

// Every call appends to the lists, so a second call would add a second set of controls.
void DNALayerCards::ajouter()
{
    auto& moteur = tab.moteur;
    for (int i = 1; i <= 6; ++i)
    {
        auto knob = std::make_unique<DNAKnob> (moteur.params, i, expressionTips[i - 1]);
        // The tab shows the knob but does not own it; potsExpression keeps it alive.
        tab.addAndMakeVisible (*knob);
        potsExpression.push_back (std::move (knob));
    }
    for (int i = 0; i < 4; ++i)
    {
        auto* b = boutonsFiltre.add (new juce::TextButton (PhysiqueUI::filterNames[i]));
        b->setName ("boutonFiltre" + juce::String (i));
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
        b->setRadioGroupId (4310);
        b->setClickingTogglesState (true);
        b->setTooltip (PhysiqueUI::filterTips[i]);
        // The outer edges of the first and last button stay free, so the four buttons read as one
        // strip.
        b->setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < 3 ? juce::Button::ConnectedOnRight : 0));
        b->onClick = [this, b, i]
        {
            // The button that the radio group switches off gets a click notification too; without
            // this test it would store its own mode as well.
            if (! b->getToggleState())
                return;
            tab.moteur.params.value[DNALayerParams::outFilter].store ((float) i);
            tab.refreshFromState();
        };
        tab.addAndMakeVisible (b);
    }
    potsFiltre.push_back (std::make_unique<DNAKnob> (moteur.params, 8, "Where the filter cuts"));
    potsFiltre.push_back (std::make_unique<DNAKnob> (moteur.params, 9, "Resonance: 0 = smooth, 1 = it sings at the cutoff"));
    for (auto& knob : potsFiltre)
        tab.addAndMakeVisible (*knob);

    Sortie::lier (faderSortie, moteur.params.ref (DNALayerParams::output), "dna_dnaOutput",
                  juce::String (juce::CharPointer_UTF8 ("The DNA layer's output level (before its Mixer strip) \xc2\xb7 "
                                                       "double-click: back to 0 dB")), {});
    tab.addAndMakeVisible (faderSortie);
    vuMetre.setTooltip ("Peak L / R and momentary loudness of the DNA layer. Click: reset the peak.");
    tab.addAndMakeVisible (vuMetre);
}

void DNALayerCards::relire()
{
    auto& moteur = tab.moteur;
    for (auto* list : { &potsExpression, &potsFiltre })
        for (auto& knob : *list)
        {
            knob->slider.setValue (moteur.params.value[(size_t) knob->index].load(), juce::dontSendNotification);
            knob->repaint();
        }
    faderSortie.slider.setValue (moteur.params.value[DNALayerParams::output].load(), juce::dontSendNotification);
    const int mode = filterMode (moteur.params.value[DNALayerParams::outFilter].load());
    // The radio group clears the button that was on before, so setting the current one is enough.
    boutonsFiltre[mode]->setToggleState (true, juce::dontSendNotification);
    // With the filter off its knobs are drawn faint and stay usable, so they can be set before the
    // filter is switched on.
    for (auto& knob : potsFiltre)
        PhysiqueBriques::opacite (*knob, mode <= 0 ? 0.4f : 1.0f);
}

void DNALayerCards::placer (juce::Rectangle<int> playArea, juce::Rectangle<int> outputArea)
{
    // PLAY card.
    int x = playArea.getX() + 14;
    for (auto& knob : potsExpression)
    {
        // A cell takes 108 px or what is left. In a card 400 px wide there are 372 px to share:
        // three cells of 108, a fourth of 48, and the last two get zero.
        const int w = std::min (std::max (playArea.getRight() - 14 - x, 0), playCell);
        knob->setBounds (x, playArea.getY() + 30, w, std::min (94, std::max (playArea.getHeight() - 30, 0)));
        x += w;
    }

    // OUTPUT card.
    const int run = std::min (std::max (outputArea.getWidth() - 28, 0), 184);
    x = outputArea.getX() + 14;
    int left = run;
    for (auto* b : boutonsFiltre)
    {
        const int w = std::min (left, 46);
        b->setBounds (x, outputArea.getY() + 30, w, std::min (24, std::max (outputArea.getHeight() - 30, 0)));
        x += w;
        left -= w;
    }
    x = outputArea.getX() + 14;
    left = run;
    for (auto& knob : potsFiltre)
    {
        const int w = std::min (left, 92);
        knob->setBounds (x, outputArea.getY() + 62, w, std::min (94, std::max (outputArea.getHeight() - 62, 0)));
        x += w;
        left -= w;
    }
    x = outputArea.getX() + 14 + run;
    // From here each gap and control is taken off rest, so nothing passes the right margin. The
    // meter comes last and absorbs the shortage; all parts reach full size at a card width of 14 +
    // 184 + 12 + 52 + 10 + 210 + 14 = 496 px.
    int rest = std::max (outputArea.getRight() - 14 - x, 0);
    int g = std::min (rest, 12);
    x += g;
    rest -= g;
    const int fw = std::min (rest, 52);
    const int fh = std::min (130, std::max (outputArea.getHeight() - 30, 0));
    faderSortie.setBounds (x, outputArea.getY() + 30, fw, fh);
    x += fw;
    rest -= fw;
    g = std::min (rest, 10);
    x += g;
    rest -= g;
    vuMetre.setBounds (x, outputArea.getY() + 30, std::min (rest, 210), fh);
}
