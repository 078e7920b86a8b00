#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAInterpolator.h"
#include "engines/dna/edit/DNATabTextes.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <vector>

/** The DNA tab's zone map: one column per anchor note, one row per velocity layer, each cell
    showing its zone's state (missing sample, waiting, analysed, scored), the selected cell, a key
    strip with the keyboard's coverage, the keys the selected cell plays and the followed note. A
    click on a cell with a zone calls onCell. Whether each zone's sample exists is read once per
    instrument shown, never per repaint. Thread: message. */
class DNAAnchorGrid : public juce::Component
{
public:
    DNAAnchorGrid();
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** Shows an instrument (null: none); the sample files are looked up when it differs. */
    void montrer (std::shared_ptr<const DNAInstrument> shown);

    /** Column notes: anchors and zone notes, sorted, without repeats. */
    std::vector<int> colonnes() const;
    /** Row names: the velocity layers, last one on top; one unnamed row without layers. */
    std::vector<juce::String> lignes() const;
    /** The zone of a cell, or -1. */
    int zoneDe (int column, int row) const;
    /** The zone under a point of the component, or -1. */
    int zoneEn (juce::Point<int> p) const;
    /** The state of zone z as the cells show it. */
    DNATabTextes::EtatCase etat (int zone) const;
    /** One "note, layer, class" line per cell holding a zone, columns then rows. */
    juce::StringArray descriptionCases() const;

    std::function<void (int)> onCell;
    std::shared_ptr<const DNAInstrument> instrument;
    int selection = -1;
    bool dropHover = false;
    bool wholeInstrument = false;
    DNARegion region { 0, -1, 0, -1 };
    int followedNote = -1;

private:
    void drawKeyBand (juce::Graphics&, const std::vector<int>& columns, int rows);
    std::vector<bool> samplePresent;
};
