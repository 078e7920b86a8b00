#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** A filter chip of the routing page: a dot, a label and the number of rows that carry one of its
    keywords; highlighted while all its keywords are chosen. The page sets `nombre` and `actif`.
    Thread: message. */
class PastilleFiltre : public juce::Component, public juce::SettableTooltipClient
{
public:
    PastilleFiltre (juce::String libelle, juce::StringArray motsCles, juce::Colour couleur);

    const juce::String libelle;
    const juce::StringArray motsCles;
    const juce::Colour couleur;
    int nombre = 0;
    bool actif = false;
    /** A click, with whether the option (alt) key was held. */
    std::function<void (PastilleFiltre&, bool)> onClic;

    /** Label width + 32, plus the count's width + 6 when there is a count. */
    int largeurVoulue() const;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseUp (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PastilleFiltre)
};
