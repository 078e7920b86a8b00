/*
 * Shows the physical pages' controls and views on one canvas of fixed size, with positions written
 * out by hand. The constructor binds the controls to a private engine and gives the object views
 * eight parameter records of their own, one per type. Chips and the material card change the
 * engine's parameters and then repaint the sheet, because paint() writes the object's name from
 * those parameters. paint() draws the frames, icons and thumbnails, and resized() puts the child
 * components over them, so coordinates in the two must be changed together.
 */
#include "ui/physical/PhysicalSheet.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/DessinModele.h"
#include "ui/bricks/Matieres.h"
#include "engines/physical/Objet.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/modulation/MacroRegistration.h"
#include "ui/style/Palette.h"
#include <cstring>

namespace
{
// Shared by painting and layout: moving a zone here moves its frame, and the icon cells or the
// controls inside it.
const juce::Rectangle<int> zoneIcones { 780, 90, 300, 120 }, zoneControles { 12, 370, 616, 250 };

// Cells run four to a row, 76 px apart across and 60 px down. Model 5 is column 1, row 1, so its
// cell starts at x = 780 + 76 = 856 and y = 90 + 60 = 150.
juce::Rectangle<float> iconCell (int m)
{
    return { (float) (zoneIcones.getX() + (m % 4) * 76), (float) (zoneIcones.getY() + (m / 4) * 60), 64.0f, 44.0f };
}
} // namespace

// Members are built in the order the class declares them. The engine is declared first, so *moteur
// is valid when the cell, the selector and the meter bind to it, and it is destroyed after them.
PhysicalSheet::PhysicalSheet()
    : moteur (std::make_unique<PhysiqueEngine> (0)),
      cellule (*moteur, prefix, {}, "DECAY", PhysIdx::aDecay, 0.5, "How long object A rings"),
      selecteur (*moteur, "FILTER", PhysIdx::noiseMode, { "LP", "BP", "HP" },
                 { "Lowpass: COLOR sets how high the noise goes (the classic noise)", "Bandpass", "Highpass" }, {}),
      vueMetre (moteur->vumetre)
{
    setName ("physicalSheet");
    setLookAndFeel (&laf);
    // Fixed counts, 1 for model 0 and 0 for the rest, so the chooser here does not depend on the
    // presets on disk.
    choixModele.nombrePresets = [] (int m) { return m == 0 ? 1 : 0; };
    capsuleModele.setTooltip ("Choose the physical model this tab plays");
    physicalTab.setToggleState (true, juce::dontSendNotification);
    playTab.setToggleState (true, juce::dontSendNotification);
    ongletFx.marque = true;
    auto& e = *moteur;
    // The value formatter keeps a reference to the engine and reads the parameter at each call, so
    // it follows later changes.
    PhysiqueBriques::reglerGlissiere (glissiere, e, prefix, {}, PhysIdx::bowForce,
                                      juce::CharPointer_UTF8 ("BOW \xe2\x80\xba "), "FORCE", "",
                                      [&e] { return PhysiqueUI::formater (PhysIdx::bowForce, e.params.get (PhysIdx::bowForce)); },
                                      [] { return juce::String ("light"); }, [] { return juce::String ("heavy"); }, true,
                                      "How hard the bow presses");
    glissiere.setName ("glissiere");
    cellule.setName ("cellule");
    selecteur.setName ("selecteur");
    PhysiqueBriques::styleOn (boutonOn);
    boutonOn.setName ("boutonOn");
    boutonOn.setToggleState (true, juce::dontSendNotification);
    Sortie::bindLevel (fader, e, prefix,
                        "Output level of the physical model " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7"))
                            + " double-click: back to 0 dB", {});
    fader.setName ("fader");
    vueMetre.setName ("vueMetre");
    vueMetre.setTooltip ("Peak L / R and momentary loudness of the physical model, after its FX. Click: reset the peak.");
    const std::pair<PhysiqueUI::VueSortie*, const char*> sorties[] = { { &vueSortieObjects, "vueSortieObjects" },
                                                                       { &vueSortieEPiano, "vueSortieEPiano" },
                                                                       { &vueSortieSax, "vueSortieSax" },
                                                                       { &vueSortieCompact, "vueSortieCompact" } };
    // The four output views read the same parameters. What sets them apart is their size and the
    // ePiano and saxo flags set further down.
    for (auto [vue, nom] : sorties)
    {
        vue->params = &e.params;
        vue->setName (nom);
        addAndMakeVisible (vue);
    }
    carteMatiere.params = &e.params;
    carteMatiere.premier = PhysIdx::aOn;
    carteMatiere.setTooltip ("What it is made of. Click a name: HIGHS, COLOR and RING move together. Drag: HIGHS and "
                             "COLOR. The names are starting points only: nothing new is saved in the preset");
    // The card has changed the engine's parameters, and the object name painted by the sheet
    // depends on them.
    carteMatiere.surChange = [this] { repaint(); };
    addAndMakeVisible (carteMatiere);
    for (int t = 0; t < 8; ++t)
    {
        recordsByType[(size_t) t] = std::make_unique<PhysiqueParams>();
        auto& record = *recordsByType[(size_t) t];
        // The loop index is the object type itself, so record t shows type t whatever the chips
        // select in the engine.
        record.set (PhysIdx::aType, (float) t);
        record.set (PhysIdx::timbreHit, 0.5f);
        if (t == 7)
        {
            // A made-up recording, so the CAPTURE views show a recorded object.
            Physique::TableCapturee table;
            table.count = 12;
            for (int j = 0; j < table.count; ++j)
            {
                // The ratios spread slightly as they rise: j = 0, 1, 2 give 1.0, 2.42 and 3.94.
                // Levels and rings fall along the way: at j = 1 the level is 1 / 1.6 = 0.625 and
                // the ring 2.5 / 1.4, about 1.79.
                table.ratios[j] = 1.0f + 1.37f * (float) j + 0.05f * (float) (j * j);
                table.levels[j] = 1.0f / (1.0f + 0.6f * (float) j);
                table.rings[j] = 2.5f / (1.0f + 0.4f * (float) j);
            }
            table.root = 440.0f;
            // Equal to rings[0], the longest ring in the table.
            table.ring = 2.5f;
            std::strcpy (table.name, "glass bowl");
            record.captures[0].store (record.archiver (&table));
        }
        // The short and the tall view share one record, so the same object can be compared at both
        // heights.
        for (auto* vue : { &objectViews[(size_t) t], &tallObjectViews[(size_t) t] })
        {
            vue->params = &record;
            vue->premier = PhysIdx::aOn;
            addAndMakeVisible (vue);
        }
        objectViews[(size_t) t].setName ("vueObjet" + juce::String (t));
        tallObjectViews[(size_t) t].setName ("vueObjet" + juce::String (t) + "Tall");
    }
    // At 148 px the objects page shows its object views without their header.
    for (auto& vue : objectViews)
        vue.sansTitre = true;
    // Uses the record of type 6 again, with ePiano set, so a change to that record shows in this
    // view as well.
    vueObjetEPiano.params = recordsByType[6].get();
    vueObjetEPiano.ePiano = true;
    vueObjetEPiano.setName ("vueObjetEPiano");
    addAndMakeVisible (vueObjetEPiano);
    // Chips follow the order of ordreTypes and not the type numbers, so each one keeps its own
    // type in its name and its handler.
    for (const int type : Matieres::ordreTypes)
    {
        auto* chip = puces.add (new Matieres::Puce (Physique::nomType (type)));
        // The shared group id makes the chips exclusive: selecting one turns off the one that was
        // on.
        chip->setRadioGroupId (4720);
        chip->setClickingTogglesState (true);
        chip->setToggleState (juce::roundToInt (e.params.get (PhysIdx::aType)) == type, juce::dontSendNotification);
        chip->setName ("puce" + juce::String (type));
        chip->onClick = [this, chip, type] {
            // The chip that the group turns off gets a click as well. Without this test it would
            // write its own type into the engine too.
            if (! chip->getToggleState())
                return;
            moteur->params.set (PhysIdx::aType, (float) type);
            repaint();
        };
        addAndMakeVisible (chip);
    }
    plus.setName ("plus");
    plus.setClickingTogglesState (true);
    plus.marque = true;
    plus.onClick = [this] { volet.setVisible (plus.getToggleState()); };
    addAndMakeVisible (plus);
    volet.setName ("volet");
    volet.titre = "HOW THE NAMES WORK";
    volet.contenu = [this] (juce::Graphics& g) {
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (PhysiqueUI::police (10.0f, false));
        g.drawFittedText ("A name is a starting point: HIGHS, COLOR and RING move together. Nothing of it is saved.",
                          12, 24, volet.getWidth() - 24, volet.getHeight() - 30, juce::Justification::topLeft, 3);
    };
    // Added hidden, in line with the "more" button, which starts off and sets the panel's
    // visibility at each click.
    addChildComponent (volet);
    vueTon.params = &e.params;
    vueTon.setName ("vueTon");
    addAndMakeVisible (vueTon);
    vueSortieEPiano.ePiano = true;
    vueSortieSax.saxo = true;
    for (juce::Component* c : std::initializer_list<juce::Component*> { &choixModele, &capsuleModele, &physicalTab, &ongletFx,
                                                                         &soundTab, &playTab, &cellule, &glissiere,
                                                                         &selecteur, &boutonOn, &fader, &vueMetre })
        addAndMakeVisible (c);
    // Setting the size calls resized() at once, so this stays after the code that creates the
    // chips and the other children.
    setSize (1092, 2152);
    // Out of the editor, the sheet registers its knobs as macro targets itself.
    registerAllMacroTargets (*this);
}

// laf is a member and is destroyed before the Component base, which must not be left pointing at
// it.
PhysicalSheet::~PhysicalSheet() { setLookAndFeel (nullptr); }

void PhysicalSheet::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
    g.setColour (SynthUI::CARD);
    // A card behind the chooser, taken from its bounds so that it follows any move made in
    // resized().
    g.fillRoundedRectangle (choixModele.getBounds().toFloat(), 8.0f);
    PhysiqueBriques::groupe (g, { zoneIcones.getX(), 64, 300, 20 }, "MODEL ICONS", 1.0f);
    for (int m = 0; m < 7; ++m)
    {
        // The caption is the same cell shifted down by its 44 px height and cut to 12 px, so it
        // sits right under the icon.
        PhysiqueBriques::dessinModele (g, m, iconCell (m), SynthUI::TEXT_MID, 1.6f);
        g.setFont (PhysiqueUI::police (9.5f, true));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (PhysiqueBriques::shortName (m), iconCell (m).translated (0.0f, 44.0f).withHeight (12.0f),
                    juce::Justification::centred, false);
    }
    // Thumbnails are 32 px wide with a 4 px gap: number 3 starts at 12 + 36 * 3 = 120.
    for (int look = 0; look < Matieres::thumbnailCount; ++look)
        Matieres::vignette (g, { 12.0f + 36.0f * (float) look, 960.0f, 32.0f, 22.0f }, look, 1.0f);
    g.setFont (PhysiqueUI::police (10.0f, false));
    g.setColour (SynthUI::TEXT_MID);
    // Worked out from the parameters at each paint and not stored, so whatever changes type,
    // material or tone has to repaint the sheet.
    g.drawText (Matieres::nomObjet (juce::roundToInt (moteur->params.get (PhysIdx::aType)), moteur->params.get (PhysIdx::aMaterial),
                                    moteur->params.get (PhysIdx::aTone)),
                696, 796, 380, 16, juce::Justification::centredLeft, false);
    PhysiqueBriques::carte (g, zoneControles, "CONTROLS", "cell, row, choice, on/off", true);
    PhysiqueBriques::carte (g, { 640, 370, 440, 250 }, "OUTPUT", {}, false);
}

void PhysicalSheet::resized()
{
    choixModele.setBounds (12, 12, PhysiqueBriques::ChoixModele::largeur, PhysiqueBriques::ChoixModele::hauteur);
    capsuleModele.setBounds (780, 14, 180, 36);
    physicalTab.setBounds (780, 260, 96, 28);
    ongletFx.setBounds (882, 260, 60, 28);
    soundTab.setBounds (780, 300, 80, 24);
    playTab.setBounds (864, 300, 80, 24);
    // 370 + 44 = 414, the same top as the fader and the meter in the OUTPUT card, so both cards'
    // contents line up.
    const int y = zoneControles.getY() + 44;
    cellule.setBounds (30, y, 80, 94);
    glissiere.setBounds (130, y, 260, 53);
    selecteur.setBounds (410, y, 100, 77);
    boutonOn.setBounds (530, y + 15, 60, 24);
    fader.setBounds (664, 414, 60, 190);
    vueMetre.setBounds (748, 414, 220, 190);
    vueSortieObjects.setBounds (12, 636, 300, 148);
    vueSortieEPiano.setBounds (324, 636, 260, 148);
    vueSortieSax.setBounds (596, 636, 260, 148);
    vueSortieCompact.setBounds (868, 636, 212, 100);
    vueTon.setBounds (12, 796, 400, 148);
    carteMatiere.setBounds (424, 796, 260, 148);
    // Both grids have four columns, 262 px wide with a 6 px gap. Type 5 is column 1, row 1: x = 12
    // + 268 = 280, y = 1000 + 154 = 1154 for the short view and 1308 + 306 = 1614 for the tall
    // one. The short grid ends at 1302, 6 px above the tall one, so a new height has to move what
    // lies below.
    for (int t = 0; t < 8; ++t)
    {
        objectViews[(size_t) t].setBounds (12 + 268 * (t % 4), 1000 + 154 * (t / 4), 262, 148);
        tallObjectViews[(size_t) t].setBounds (12 + 268 * (t % 4), 1308 + 306 * (t / 4), 262, 300);
    }
    // Ends at 2140, which leaves a 12 px margin in the 2152 px height set by the constructor.
    vueObjetEPiano.setBounds (12, 1920, 460, 220);
    int x = 696;
    const auto font = PhysiqueUI::police (9.5f, true).withExtraKerningFactor (0.05f);
    for (auto* chip : puces)
    {
        // The width is the label's, rounded up, plus 14 px. A label 31.2 px wide gives 32 + 14 =
        // 46, and the next chip starts 50 px further on. The row does not wrap.
        const int w = (int) std::ceil (font.getStringWidthFloat (chip->getButtonText())) + 14;
        chip->setBounds (x, 822, w, 20);
        x += w + 4;
    }
    plus.setBounds (696, 852, 28, 20);
    // The right edge is 734 + 346 = 1080, level with the OUTPUT card above.
    volet.setBounds (734, 852, 346, 92);
}
