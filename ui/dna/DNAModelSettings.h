#pragma once
#include "engines/dna/edit/DNAEdition.h"
#include "ui/modulation/ModulatableSlider.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class DNAPanel;
struct DNAInstrument;

/** The MODEL card's settings form: the twelve model knobs of the selected cell, the scope (one
    cell, the whole instrument, or the cell that follows the played note), the hand edits waiting
    to be written into instrument.json, and Reset. The knobs and buttons are the tab's children,
    added and placed by the tab. Thread: message. */
class DNAModelSettings
{
public:
    using Case = DNAEdition::Case;

    /** Wires the scope buttons and Reset; the tab adds them among its children. */
    explicit DNAModelSettings (DNAPanel& tab);

    /** Makes the twelve knobs and adds them to the tab. */
    void addKnobs();
    /** Places the knobs in the MODEL `card`, left of the score curve `curveWidth` px wide. */
    void placeKnobs (juce::Rectangle<int> card, int curveWidth);

    /** The shared change handler of the twelve model knobs. */
    void onModelKnobChanged();
    /** Writes the touched cells into instrument.json. When the file cannot be parsed now the cells
        stay pending and are tried again on a later tick. */
    void ecrireReglages();
    /** Stores each write in the matching zone of instrument.json; false when the file cannot be
        parsed right now. */
    bool ecrireCalibratedParams (const DNAInstrument& instrument, const std::vector<DNAEdition::Ecrit>& writes);
    /** The scope buttons: 0 one cell, 1 the whole instrument, 2 follow the played note. */
    void setScope (int scope);
    /** The Reset button (asks first for the whole instrument). */
    void remettre();
    /** Moves model knob `name` to `value` as a drag would (false for an unknown name). */
    bool moveKnob (const juce::String& name, double value);
    /** Sets the knobs to zone `zone`'s values, without notifying. */
    void showZoneValues (int zone);
    /** True while a model knob is held. */
    bool isKnobHeld() const;
    /** The heartbeat's part: pending edits written 400 ms after the last move, the global snapshot
        dropped 1500 ms after it, and in FOLLOW the cell of the last played note chosen 600 ms later. */
    void tick (double now);
    /** The scope name for the tree: "one", "global" or "follow". */
    juce::String scopeName() const;

    std::vector<std::unique_ptr<ModulatableSlider>> potsModele;
    std::vector<juce::Rectangle<int>> knobLabelAreas;
    int modeEdition = 0;
    juce::TextButton boutonUneCase { "EDIT ONE" }, boutonGlobal { "GLOBAL" }, boutonSuivre { "FOLLOW" }, boutonRemettre { "Reset" };
    std::vector<DNAEdition::Instantane> instantanes;
    DNAEdition::Valeurs valeursReference {};
    std::vector<Case> casesModifiees;
    double derniereEditionMs = 0.0;
    bool reglagesModifies = false;
    /** The last played note (its counter, note and velocity) and a FOLLOW choice waiting for it. */
    int derniereFrappe = -1, derniereNote = -1;
    float derniereVelocite = 0.0f;
    bool suiviEnAttente = false;

private:
    DNAPanel& tab;
};
