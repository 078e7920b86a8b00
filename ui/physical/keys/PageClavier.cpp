/*
 * Extends a page of parameter cells with per-key editing, cards of cells behind tabs, and a shared
 * play section. A value set on a cell goes first to the chosen key through its valueHook; a change
 * of key comes from the strip or from choisirNote and ends in syncFromParams, which puts that
 * key's values on the sliders. Cells and cards have to exist before bindKeys, and placePlay has to
 * run before paintPlay, which draws in the rectangles it stores.
 */
#include "ui/physical/keys/PageClavier.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;

namespace
{
// Base of the tabs' radio group ids; addCard adds the number of groups so far, so the first group
// gets 4411.
constexpr int premierGroupeCartes = 4410;
}

// keyStrip reads edition while it is being constructed, so edition must be declared ahead of it in
// the class.
PageClavier::PageClavier (PhysiqueEngine& engine, Regles r, bool ePiano, const juce::String& instrument)
    : PagePhysique (engine, std::move (r)), edition (engine.params, engine.parNote, ePiano),
      keyStrip (engine, edition, instrument)
{
    keyStrip.allHelp = ePiano ? "The knobs set the whole E.PIANO. Pick a key, or FOLLOW the key you play, to set it alone."
                            : "The knobs set the whole piano. Pick a key to set it alone.";
}

// Each group is allocated on its own, so the returned reference stays valid when the vector grows;
// the tab handlers in addCard rely on that.
PageClavier::Groupe& PageClavier::groupe (const juce::String& titre)
{
    groupes.push_back (std::make_unique<Groupe>());
    groupes.back()->titre = titre;
    return *groupes.back();
}

// Adds a card to g, with a tab unless nom is empty. Add all the cards of a group before opening
// the next one: the radio id comes from the number of groups at this moment, and a late tab would
// join another group's.
void PageClavier::addCard (Groupe& g, const juce::String& nom, std::vector<Cellule*> liste)
{
    if (nom.isNotEmpty())
    {
        auto onglet = std::make_unique<PhysiqueBriques::OngletCarte> (nom);
        // The index this card is about to take, as its list is pushed at the end of the method.
        const int numero = (int) g.cartes.size();
        onglet->setRadioGroupId (premierGroupeCartes + (int) groupes.size());
        onglet->setClickingTogglesState (true);
        onglet->setName (regles.prefixe + "card_" + nom.toLowerCase());
        onglet->onClick = [this, &g, o = onglet.get(), numero] {
            // A tab that is being switched off can also be called here; only the one now on may
            // set the current card.
            if (! o->getToggleState())
                return;
            g.courante = numero;
            majPages();
        };
        // The first card starts selected, silently, so majPages does not run while the page is
        // still being built.
        onglet->setToggleState (numero == 0, juce::dontSendNotification);
        addAndMakeVisible (*onglet);
        g.onglets.push_back (std::move (onglet));
    }
    g.cartes.push_back (std::move (liste));
}

// Call once the cells are in toutesCellules: one added later would get no hook and its value would
// not reach the chosen key.
void PageClavier::bindKeys()
{
    for (auto* c : toutesCellules)
        if (edition.column (c->paramIndex) >= 0)
            c->valueHook = [this, c] (float v) {
                // False means the key did not take the value, and the hook hands that answer back
                // to the cell. Once it is taken, the marks are refreshed straight away.
                if (! edition.writeKey (c->paramIndex, v))
                    return false;
                majPropres();
                return true;
            };
    keyStrip.setName (regles.prefixe + "keys");
    keyStrip.afterChoice = [this] {
        syncFromParams();
        if (onNote)
            onNote (edition.note());
    };
    // An edit leaves out onNote, since it is not a new choice of key.
    keyStrip.afterEdit = [this] { syncFromParams(); };
    addAndMakeVisible (keyStrip);
}

void PageClavier::choisirNote (int note)
{
    edition.choisir (note);
    syncFromParams();
    // Passes on the note that edition now holds, not the argument, so the listener hears what was
    // really chosen.
    if (onNote)
        onNote (edition.note());
}

void PageClavier::syncFromParams()
{
    // The base runs first so that the key's own values, set next, have the last word on the
    // sliders. No notification is sent, or showing a value would write it.
    PagePhysique::syncFromParams();
    for (auto* c : toutesCellules)
        if (edition.column (c->paramIndex) >= 0)
            c->slider.setValue (edition.shownValue (c->paramIndex), juce::dontSendNotification);
    keyStrip.refresh();
    majPropres();
}

// Marks the cells in which the chosen key has its own value. Only cells whose mark changed are
// repainted, because this runs at every step of a knob drag; the strip is always repainted, as its
// text counts the keys with their own settings.
void PageClavier::majPropres()
{
    for (auto* c : toutesCellules)
    {
        const bool propre = edition.hasOwnValue (c->paramIndex);
        if (propre != c->highlight)
        {
            c->highlight = propre;
            c->repaint();
        }
    }
    keyStrip.repaint();
    if (onPropres)
        onPropres();
}

// Applied after the base's own pass, so the current card decides which of its cells are seen. A
// cell belongs in one card only: in two, the later setVisible would win.
void PageClavier::majPages()
{
    PagePhysique::majPages();
    for (auto& g : groupes)
        for (size_t k = 0; k < g->cartes.size(); ++k)
            for (auto* c : g->cartes[k])
                c->setVisible ((int) k == g->courante);
}

void PageClavier::addView (juce::Component& vue, const char* nom, bool visible)
{
    vue.setName (nom);
    // Neither the view nor its children take clicks, so the mouse reaches what lies behind. Only
    // the address is stored, which leaves ownership with the caller.
    vue.setInterceptsMouseClicks (false, false);
    addChildComponent (vue);
    vue.setVisible (visible);
    vues.push_back (&vue);
}

// Fills a triangle whose tip is exactly at pointe, 7 px long and 9 px across, pointing down or
// else to the right. The colour is the one already set on g.
void PageClavier::arrowTip (juce::Graphics& g, juce::Point<float> pointe, bool versLeBas)
{
    juce::Path p;
    if (versLeBas)
        p.addTriangle (pointe.x - 4.5f, pointe.y - 7.0f, pointe.x, pointe.y, pointe.x + 4.5f, pointe.y - 7.0f);
    else
        p.addTriangle (pointe.x - 7.0f, pointe.y - 4.5f, pointe.x, pointe.y, pointe.x - 7.0f, pointe.y + 4.5f);
    g.fillPath (p);
}

void PageClavier::styleButton (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    b.setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
    b.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    b.setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
}

// Lays out the controls of all three cards at once, on overlapping places; showing the right ones
// is left to the visibility code. The filter card is measured from the top, the note and vibrato
// cells from the bottom.
void PageClavier::placePlay (juce::Rectangle<int> section, const std::vector<juce::Component*>& rangeesMpe)
{
    zoneJeu = section;
    const int x = section.getX() + 12, y = section.getY(), u = section.getHeight();
    for (auto [onglet, dx, largeur] : { std::tuple { &ongletMpe, 24, 50 }, std::tuple { &ongletPlay, 78, 56 },
                                        std::tuple { &ongletOutput, 138, 70 } })
        onglet->setBounds (section.getX() + dx, y + 4, largeur, 22);
    for (size_t k = 0; k < rangeesMpe.size(); ++k)
        rangeesMpe[k]->setBounds (x, y + 42 + 66 * (int) k, 256, 53);
    // Starts below the third row, which ends at y + 227, and leaves 12 px at the bottom, but is
    // never less than 40 px high.
    zoneMpe = { x, y + 242, 256, juce::jmax (u - 254, 40) };
    // The text ends 4 px above the NOTES heading, which sits at u - 244: with u = 400 it has 78
    // px. In a section shorter than 337 it keeps one line of 14 px.
    playTextArea = { x, y + 74, 256, u < 337 ? 14 : u - 322 };
    mono.setBounds (x, y + 42, 70, 24);
    legato.setBounds (section.getX() + 90, y + 42, 84, 24);
    for (size_t k = 0; k < cellulesGlisse.size(); ++k)
        cellulesGlisse[k]->setBounds (x + 64 * (int) k, y + u - 226, 64, 94);
    for (size_t k = 0; k < cellulesVibrato.size(); ++k)
        cellulesVibrato[k]->setBounds (x + 64 * (int) k, y + u - 106, 64, 94);
    for (int k = 0; k < filtres.size(); ++k)
        filtres[k]->setBounds (x + 64 * k, y + 56, 64, 24);
    for (size_t k = 0; k < cellulesFiltre.size(); ++k)
        cellulesFiltre[k]->setBounds (x + 64 * (int) k, y + 86, 64, 94);
    // Between 40 and 160 px. For u = 300 it is 84, so the fader ends 8 px above the bottom of the
    // section; past 376 it stops growing.
    const int l = juce::jmin (juce::jmax (u, 256), 376) - 216;
    fader.setBounds (x, y + 208, 52, l);
    vueMetre.setBounds (section.getX() + 74, y + 208, 194, l);
}

// Draws only the texts and headings of the current card, with every colour scaled by the page's
// opacity so that they fade with it. The offsets repeat those of placePlay: NOTES and VIBRATO each
// sit 18 px above their row of cells, so move both together.
void PageClavier::paintPlay (juce::Graphics& g, const juce::String& sansMpe, const juce::String& polyphonie,
                              const juce::String& lie, float frappe, float strike)
{
    const float a = pageOpacity();
    const int x = zoneJeu.getX() + 12, y = zoneJeu.getY(), u = zoneJeu.getHeight();
    const auto& p = moteur.params;
    if (carteCourante == 0)
    {
        // One attributed string, because the sentence mixes two fonts and two colours and still
        // has to wrap as a single paragraph.
        juce::AttributedString t;
        t.setLineSpacing (3.0f);
        t.setWordWrap (juce::AttributedString::byWord);
        const auto bas = PhysiqueBriques::alphaDe (SynthUI::TEXT_LO, a), moyen = PhysiqueBriques::alphaDe (SynthUI::TEXT_MID, a);
        t.append (sansMpe, PhysiqueUI::police (10.5f, false), bas);
        t.append (juce::String (frappe, 2), PhysiqueUI::mono (10.5f), moyen);
        t.append (", not at STRIKE ", PhysiqueUI::police (10.5f, false), bas);
        t.append (juce::String (strike, 2), PhysiqueUI::mono (10.5f), moyen);
        // The full stop in the value's colour: alone in the lowest level beside the figures it
        // reads fainter than the rest of the note.
        t.append (".\n", PhysiqueUI::police (10.5f, false), moyen);
        t.append ("Any knob on this page: ", PhysiqueUI::police (10.5f, false), moyen);
        t.append ("right-click " + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xba")) + " Play controls, LFO, Envelope, Macro.",
                  PhysiqueUI::police (10.5f, false), bas);
        t.draw (g, zoneMpe.toFloat());
    }
    else if (carteCourante == 1)
    {
        PhysiqueBriques::groupe (g, { x, y + u - 244, 256, 14 }, "NOTES", a);
        PhysiqueBriques::groupe (g, { x, y + u - 124, 256, 14 }, "VIBRATO", a);
        g.setColour (PhysiqueBriques::alphaDe (SynthUI::TEXT_LO, a));
        g.setFont (PhysiqueUI::police (10.5f, false));
        // playLegato matters only when playMono is on; with several notes allowed, the caller's
        // polyphonie text is shown whatever its value.
        const juce::String texte = p.get (PhysIdx::playMono) <= 0.5f ? polyphonie
                                   : p.get (PhysIdx::playLegato) > 0.5f ? lie
                                                                         : juce::String ("One note at a time. Each note is struck again.");
        g.drawFittedText (texte, playTextArea, juce::Justification::topLeft, 3);
    }
    else
    {
        PhysiqueBriques::groupe (g, { x, y + 38, 256, 16 }, "FILTER", a);
        PhysiqueBriques::groupe (g, { x, y + 188, 256, 16 }, "OUTPUT", a);
    }
}
