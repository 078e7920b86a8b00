#pragma once
#include "ui/physical/bricks/Cellule.h"
#include "ui/physical/bricks/Puce.h"
#include "ui/physical/objects/RangeePartiels.h"
#include "ui/synth/MoogEnginePresetBar.h"
#include <array>
#include <functional>
#include <memory>
#include <vector>

class PhysiqueEngine;

/** One object card of the OBJECTS page (object A or B of the objects model): its switch, its type
    chips, the knob cells of its settings, its object preset bar and the places of its two
    recording wells. Not a component: its controls are children of the page that owns it, which
    lays them out with `placer` and refreshes them with `majEtat`. Every control writes the
    engine's parameter record directly. Thread: message. */
struct ObjetUI
{
    /** Builds the card of object `objet` (0 = A, 1 = B) into `parent`; `surChange` runs after
        every change the card made, `surPreset` after an object preset was loaded. */
    ObjetUI (PhysiqueEngine& engine, int objet, juce::Component& parent, std::function<void()> surChange,
             std::function<void()> surPreset);

    /** Lays the card out in `zone`; the two wells take their places at its foot. */
    void placer (juce::Rectangle<int> zone);
    /** Values, switch, chips, enabled and dimmed cells from the parameters (nothing written);
        `moteurAllume` is the objects engine's own switch. */
    void majEtat (bool moteurAllume);
    /** The type the card shows: aType or bType held to 0..7. */
    int type() const;
    /** Whether the object holds a recording (a published soft table with partials). */
    bool aEnregistrement() const;

    /** Saves the object as preset `nom`; a failed write shows the "PRESET" alert. */
    juce::Result enregistrer (const juce::String& nom, juce::File* ecrit = nullptr);
    /** Loads an object preset; a refused file shows the "PRESET" alert with the reason. */
    juce::Result charger (const juce::File& fichier);

    /** Sets a component's opacity only when its transparency byte changes. */
    static void opacite (juce::Component& c, float alpha);
    /** Enables a cell, or gives it its inactive look and disables its knob; only on a change. */
    static void actif (PhysiqueBriques::Cellule& c, bool oui);

    PhysiqueEngine& engine;
    const int objet;
    const int base;
    juce::Rectangle<int> zone;
    juce::TextButton marche;
    std::vector<std::unique_ptr<Matieres::Puce>> puces;
    std::vector<std::unique_ptr<PhysiqueBriques::Cellule>> cellules;
    PhysiqueBriques::Cellule *point = nullptr, *etendue = nullptr, *raideur = nullptr, *battement = nullptr;
    MoogEnginePresetBar barreObjets;
    /** A CAPTURE object's partial row (in the place of STIFF and BEAT, which it does not use). */
    std::unique_ptr<RangeePartiels> partiels;
    /** Where the SOFT and HARD recording wells go; shown only for a CAPTURE object. */
    juce::Rectangle<int> puitsDoux, puitsDur;
    /** The cells a selected partial dims: all but LEVEL, RING and FINE. */
    std::vector<PhysiqueBriques::Cellule*> horsPartiel;

private:
    std::function<void()> surChange, surPreset;
};
