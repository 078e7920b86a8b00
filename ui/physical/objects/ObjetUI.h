#pragma once
#include "ui/bricks/CarteMatiere.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/Glissiere.h"
#include "ui/bricks/Puce.h"
#include "ui/physical/objects/RangeePartiels.h"
#include "ui/physical/views/VueObjet.h"
#include "ui/kit/MoogEnginePresetBar.h"
#include <array>
#include <functional>
#include <memory>
#include <vector>

class PhysiqueEngine;

/** One object card of the OBJECTS page (object A or B of the objects model): at its left a strip
    with the card's label, its switch, its object preset bar and the places of its two recording
    wells; then its type chips, its material map, the drawing of the object as it sounds now and
    the knob cells of its settings. Not a component: its controls are children of the page that
    owns it, which lays them out with `placer`, refreshes them with `majEtat` and paints the
    strip's label with `peindre`. Every control writes the engine's parameter record directly.
    Thread: message. */
struct ObjetUI
{
    /** Builds the card of object `objet` (0 = A, 1 = B) into `parent`; `surChange` runs after
        every change the card made, `surPreset` after an object preset was loaded. */
    ObjetUI (PhysiqueEngine& engine, int objet, juce::Component& parent, std::function<void()> surChange,
             std::function<void()> surPreset);

    /** What the card's label shows: its caption (the object's letter, then a word in the accent
        colour), the object's name, the note under it and the swatch (-1 for none). */
    struct Legende
    {
        juce::String prefixe, mot, nom, note;
        int vignette = -1;
    };
    /** The label of object `objet` (0 = A, 1 = B) from the engine's parameters and the object's
        published recording. */
    static Legende legende (const PhysiqueEngine& engine, int objet);
    /** The width of the label strip of an object tile `largeurTuile` wide: 150 to 210. */
    static int largeurBande (int largeurTuile) noexcept;
    /** The bounds of the drawing in a tile: right of the map and the HIGHS / COLOR cells up to
        the knob cells (64 px less for a CAPTURE object); empty when narrower than 150. */
    static juce::Rectangle<int> zoneVue (juce::Rectangle<int> tuile, bool modeCapture) noexcept;

    /** Lays the card out in its tile `zone`; the two wells take their places in the strip. */
    void placer (juce::Rectangle<int> zone);
    /** Values, switch, chips, enabled and dimmed cells from the parameters (nothing written);
        `moteurAllume` is the objects engine's own switch. Repaints the drawing when what it
        shows moved (it follows the notes playing); returns whether it did. */
    bool majEtat (bool moteurAllume);
    /** The strip's label, the recording's velocity note and the map's hint; `moteurAllume` as
        for majEtat. */
    void peindre (juce::Graphics& g, bool moteurAllume) const;
    /** The opacity of the card: 1 while the engine and the object are on, else 0.42. */
    float alpha (bool moteurAllume) const;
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
    /** A recorded object's cells SIZE, HARMONIC, DOUBLE, HIT and COUNT, shown instead of STIFF
        and BEAT. */
    std::vector<std::unique_ptr<PhysiqueBriques::Cellule>> cellulesCapture;
    PhysiqueBriques::Cellule *point = nullptr, *etendue = nullptr, *raideur = nullptr, *battement = nullptr;
    MoogEnginePresetBar barreObjets;
    /** The drawing of the object, without its type name (the label shows it). */
    PhysiqueUI::VueObjet vue;
    /** The material map; for a CAPTURE object it shows the partials and holds the selected one. */
    Matieres::CarteMatiere carte;
    /** The HIGHS (Material) and COLOR (Tone) rows beside the map. */
    PhysiqueBriques::Glissiere aigus, couleur;
    /** A CAPTURE object's partial row, laid over the map; its selection is the map's. */
    std::unique_ptr<RangeePartiels> partiels;
    /** Where the SOFT and HARD recording wells go; shown only for a CAPTURE object. */
    juce::Rectangle<int> puitsDoux, puitsDur;
    /** The label strip at the card's left, and the zone of the map's hint. */
    juce::Rectangle<int> bande, zoneConseil;
    /** The object is a CAPTURE one: its drawing leaves room for the capture row. */
    bool modeCapture = false;
    /** The cells a selected partial dims: all but LEVEL, RING and FINE, the capture cells too. */
    std::vector<PhysiqueBriques::Cellule*> horsPartiel;
    /** Asks for a recording of a struck object (the CAPTURE chip pressed while the object has
        none); the page fills it with its SOFT well's chooser. */
    std::function<void()> askForRecording;

private:
    /** What the map showed when it was last repainted. */
    struct DessinCarte
    {
        int type = -1;
        float matiere = 0.0f, ton = 0.0f;
        const void* table = nullptr;
        int version = 0;
        float cle = 0.0f;
        bool operator== (const DessinCarte& o) const noexcept
        {
            return type == o.type && matiere == o.matiere && ton == o.ton && table == o.table && version == o.version && cle == o.cle;
        }
    };
    DessinCarte dessinCarte;
    /** The drawing's fingerprint when it was last repainted. */
    uint64_t dessinVue = 0;
    std::function<void()> surChange, surPreset;
};
