#pragma once
#include "ui/bricks/Fader.h"
#include "ui/bricks/VueMetre.h"
#include "ui/dna/DNAKnob.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class DNAPanel;

/** The DNA layer's PLAY and OUTPUT cards: the six play knobs saved with the preset, the output
    filter's four mode buttons and two knobs, the output fader and the layer's meter. They follow
    the layer's stored values; the components are the tab's children. Thread: message. */
class DNALayerCards
{
public:
    explicit DNALayerCards (DNAPanel& tab);

    /** The PLAY card's widest width: each knob gets a cell its longest caption ("PRESS > VOLUME")
        fits with room to spare. */
    static constexpr int playCell = 108, playWidth = playCell * 6 + 28;

    /** Makes the knobs and buttons and adds them, with the fader and the meter, to the tab. */
    void ajouter();
    /** Sets the knobs, the fader and the filter buttons to the layer's stored values. */
    void relire();
    /** Places the PLAY card's knobs in `playArea` and the OUTPUT card's controls in `outputArea`. */
    void placer (juce::Rectangle<int> playArea, juce::Rectangle<int> outputArea);

    std::vector<std::unique_ptr<DNAKnob>> potsExpression;
    juce::OwnedArray<juce::TextButton> boutonsFiltre;
    std::vector<std::unique_ptr<DNAKnob>> potsFiltre;
    Sortie::Fader faderSortie;
    Sortie::VueMetre vuMetre;

private:
    DNAPanel& tab;
};
