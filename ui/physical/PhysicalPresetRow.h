#pragma once
#include "instrument/PhysicalSide.h"
#include "ui/kit/BoutonDe.h"
#include <functional>
#include <memory>

class OndavellProcessor;
class PhysiqueEngine;

/** The PHYSICAL tab's preset row: the shown model's preset name, SAVE, LOAD, NEW and the die
    that opens the model's variation generator (one window, for one model at a time). The
    controls are children of the tab. Thread: message. */
class PhysicalPresetRow
{
public:
    explicit PhysicalPresetRow (OndavellProcessor&);
    ~PhysicalPresetRow();

    /** Called with a model preset's root just before it is written. */
    std::function<void (juce::XmlElement&)> avantEcriture;
    /** Called with a loaded model preset's root once the engine has read it. */
    std::function<void (const juce::XmlElement&)> apresLecture;
    /** Run after a save, a load (true: the shown model may have changed) or NEW. */
    std::function<void (bool loaded)> afterChange;
    /** Filled by the frame, which owns the variation generator's window: opens it for model `m`
        on the reference preset (may be empty), or brings it forward when it is already open for
        `m`; `load` loads a kept or auditioned file. */
    std::function<void (int m, const juce::File& reference, std::function<void (const juce::File&)> load)> openGenerator;
    /** Filled by the frame: closes the generator's window unless it is open for model `m` (-1:
        closes it). */
    std::function<void (int m)> closeGeneratorUnless;

    /** Adds the name, SAVE, LOAD, NEW and the die to `tab`, in that order. */
    void addTo (juce::Component& tab);
    /** The shown model's tooltips and preset name. */
    void appliquerModele();
    /** The shown model's preset name (the model's new-preset name when it has none). */
    void refreshName();
    /** The name takes the style's text colour (the style may have changed). */
    void restyle();
    /** Places the row from the right of `row`: the die, NEW, LOAD, SAVE, then the name in what
        is left. */
    void place (juce::Rectangle<int> row);

    /** Saves the shown model as preset `nom`; a failure shows the "PRESET" alert and keeps the
        old name. Returns the result and the file written. */
    juce::Result save (const juce::String& nom, juce::File* written = nullptr);
    /** Loads a model preset (switching the edited layer's model first when the file is of another
        model); a refused file shows the "PRESET" alert with the reason. */
    juce::Result chargerPreset (const juce::File& fichier);
    /** The shown model's start sound, switched on. */
    void nouveau();
    /** Opens (or brings forward) the shown model's variation generator. */
    void ouvrirPlim();
    /** Closes the variation generator unless it is open for model `m` (-1: closes it). */
    void closePlimUnless (int m);

    juce::Label nomPreset;
    juce::TextButton saveButton { "SAVE" }, loadButton { "LOAD" }, newButton { "NEW" };
    PlimTrap::BoutonDe boutonDe;

private:
    int modele() const;
    PhysiqueEngine& shownEngine() const;
    /** Shows a "PRESET" alert for a failed save or load. */
    static void showAlert (const juce::String& text);
    void changed (bool loaded);

    OndavellProcessor& processor;
    PhysicalSide physical;
    std::unique_ptr<juce::FileChooser> choixFichier;
};
