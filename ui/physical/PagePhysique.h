#pragma once
#include "core/events/PollTicker.h"
#include "ui/bricks/Cellule.h"
#include "ui/bricks/Glissiere.h"
#include "ui/bricks/OngletCarte.h"
#include "ui/bricks/ToneStrip.h"
#include "ui/bricks/Fader.h"
#include "ui/bricks/VueMetre.h"
#include <memory>
#include <vector>

class PhysiqueEngine;

/** The frame every physical model page is built on: its knob cells and slider rows bound to one
    engine under the page's prefix, the MPE / PLAY / OUTPUT card group with the shared PLAY
    (MONO, LEGATO, glide, vibrato) and OUTPUT (filter type, CUTOFF, RESO, level fader, meter)
    sections, the refresh in two steps (syncFromParams, then majEtat), dimming while the engine
    is off, and a 66 ms timer that repaints the page's views only while the page shows.
    A page passes its row of rules (Regles) and builds its own sections in its constructor, then
    calls finishSetup(). Thread: message. */
class PagePhysique : public juce::Component, private PollTicker::Client
{
public:
    /** What differs from page to page. */
    struct Regles
    {
        juce::String prefixe;
        /** Parameters whose change re-runs majEtat; ignored when `majEtatApresTout`. */
        std::vector<int> declencheurs;
        bool majEtatApresTout = false;
        /** Slider rows always drawn with their fill (E.PIANO, SAX, PIANO) or as each row asks. */
        bool rangeesToujoursPleines = true;
        /** GLIDE is inactive while MONO is off (E.PIANO, PIANO, OBJECTS). */
        bool glisseSelonMono = false;
        /** The fader, the meter and the choice rows dim with the page (FLUTE/BRASS, GUITAR). */
        bool sortieAttenuee = false;
    };

    PagePhysique (PhysiqueEngine& engine, Regles regles);
    ~PagePhysique() override;

    /** Builds a knob cell into `section` (and the page's lists) and returns it. midValue -1:
        linear. */
    PhysiqueBriques::Cellule* cellule (std::vector<PhysiqueBriques::Cellule*>& section, const juce::String& caption,
                                       int paramIndex, double midValue, const juce::String& tooltip);
    /** Builds a knob cell that says what its row says: the row's page caption, taper and tooltip. */
    PhysiqueBriques::Cellule* cellule (std::vector<PhysiqueBriques::Cellule*>& section, int paramIndex);
    /** Builds a linear knob cell of the tone strip (PhysiqueBriques::ToneStrip). */
    PhysiqueBriques::Cellule* cellule (std::vector<PhysiqueBriques::Cellule*>& section,
                                       const PhysiqueBriques::ToneStrip::Cell& cell);
    /** Builds the strip's TONE cells (WARM, NASAL, AIR) into `section`, `own` giving one of them
        the page's own tooltip, and returns them in order. */
    std::array<PhysiqueBriques::Cellule*, 3> toneCells (std::vector<PhysiqueBriques::Cellule*>& section,
                                                        PhysiqueBriques::ToneStrip::OwnWords own = {});
    /** Binds one of the page's slider rows and shows it. */
    void glissiere (PhysiqueBriques::Glissiere& row, int paramIndex, const juce::String& before, const juce::String& name,
                    const juce::String& after, std::function<juce::String()> valueText,
                    std::function<juce::String()> leftText, std::function<juce::String()> rightText, bool filled,
                    const juce::String& tooltip);
    /** A function that gives the parameter's current value with two decimals ("0.30"). */
    std::function<juce::String()> valeur2 (int paramIndex) const;

    /** Shows the components of the card chosen in each group, hides the others. */
    virtual void majPages();
    /** Sets every control from the engine without notification, then majEtat. Writes nothing. */
    virtual void syncFromParams();
    /** Re-evaluates toggles, inactive cells, lit cards and dimming. */
    virtual void majEtat();

    /** The filter button chosen by an `outFilter` value: nearest whole number in 0..3. */
    static int chosenFilter (float outFilter) noexcept;
    /** The page's opacity: 1 while the engine is on (`enabled` > 0.5), else 0.42. A control
        dimmed with the page stays usable. */
    float pageOpacity() const noexcept;

    PhysiqueEngine& moteur;
    const Regles regles;
    std::vector<std::unique_ptr<PhysiqueBriques::Cellule>> cellules;
    std::vector<PhysiqueBriques::Cellule*> toutesCellules, cellulesGlisse, cellulesVibrato, cellulesFiltre;
    std::vector<PhysiqueBriques::Glissiere*> rangees;
    /** The components of the MPE card (the page's pressure rows and their area). */
    std::vector<juce::Component*> mpeCard;
    /** The page's illustrated views, repainted on each tick and dimmed with the page. */
    std::vector<juce::Component*> vues;

    PhysiqueBriques::OngletCarte ongletMpe { "MPE" }, ongletPlay { "PLAY" }, ongletOutput { "OUTPUT" };
    int carteCourante = 0;
    juce::TextButton mono { "MONO" }, legato { "LEGATO" };
    juce::OwnedArray<juce::TextButton> filtres;
    PhysiqueBriques::Cellule* cutoff = nullptr;
    PhysiqueBriques::Cellule* reso = nullptr;
    Sortie::Fader fader;
    Sortie::VueMetre vueMetre;

protected:
    /** Called by the change handler of every cell and row with the parameter written. */
    virtual void surChangement (int paramIndex);
    /** The page's own rules at the end of majEtat (before the page repaints). */
    virtual void refreshOwnState() {}
    /** Builds the shared PLAY section (MONO, LEGATO, GLIDE, vibrato DEPTH, RATE, DELAY) and
        OUTPUT section (OFF/LP/BP/HP, CUTOFF, RESO, level fader, meter); the page calls it where
        these cells come in its order, and may add to cellulesGlisse afterwards. */
    void buildPlayAndOutput();
    /** Refreshes, shows the first card of the play group and starts the timer; the page calls it
        at the end of its constructor. */
    void finishSetup();
    /** Sets a cell's inactive flag (its knob enabled exactly when active); repaints on change. */
    static void setInactive (PhysiqueBriques::Cellule& cell, bool inactive);
    /** Writes a component's opacity as its transparency byte, only when it changes. */
    static void applyOpacity (juce::Component& c, float alpha);

private:
    bool frameTick() override;
    void chooseFilter (int k);
    void applyFilterOpacity();
    bool playLit = false, outputLit = false;
};
