/*
 * Runs the common life of a model page: it builds bound controls, shows one card of the play group
 * at a time, and keeps controls and engine in step. A user's move writes a parameter, then reaches
 * surChangement, which repaints the views and calls majEtat when the rules ask for it. The other
 * way, syncFromParams copies the engine into the controls without notification and ends in
 * majEtat, which derives toggles, lit tabs and opacities from the parameters. Visibility is
 * majPages' work and opacity is majEtat's, so neither undoes the other.
 */
#include "ui/physical/PagePhysique.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/kit/SliderBinding.h"
#include "ui/style/Palette.h"
#include <algorithm>

using PhysiqueBriques::Cellule;

namespace
{
// The two ids must differ: buttons of one parent sharing an id switch each other off, so with a
// single id choosing a filter would unselect the OUTPUT tab.
constexpr int groupeJeu = 4303, groupeFiltres = 4390;
constexpr float opaciteFiltreEteint = 0.4f;
} // namespace

PagePhysique::PagePhysique (PhysiqueEngine& engine, Regles r)
    : moteur (engine), regles (std::move (r)), vueMetre (engine.vumetre)
{
    // Each handler keeps its own copy of the number: 0 for MPE, 1 for PLAY, 2 for OUTPUT. majPages
    // compares carteCourante with these values, so the order of this list matters.
    int numero = 0;
    for (auto* onglet : { &ongletMpe, &ongletPlay, &ongletOutput })
    {
        onglet->setRadioGroupId (groupeJeu);
        onglet->setClickingTogglesState (true);
        onglet->onClick = [this, onglet, numero] {
            // JUCE also calls onClick on the button that the radio group switches off; that call
            // must not change the card.
            if (! onglet->getToggleState())
                return;
            carteCourante = numero;
            majPages();
        };
        addAndMakeVisible (onglet);
        ++numero;
    }
    ongletMpe.setName ("ongletMpe");
    ongletPlay.setName ("ongletPlay");
    ongletOutput.setName ("ongletOutput");
    ongletMpe.setTooltip ("What the finger does");
    ongletPlay.setTooltip ("Mono, legato, glide and vibrato");
    ongletOutput.setTooltip ("The output: a filter and the level, after the whole model (like OBJECTS)");
    // Matches the initial carteCourante of 0. No notification is sent, since the derived page has
    // not built its components yet; finishSetup does the first majPages.
    ongletMpe.setToggleState (true, juce::dontSendNotification);
}

// Leaves the ticker joined in finishSetup, before the members that frameTick uses are destroyed.
PagePhysique::~PagePhysique() { PollTicker::leave (*this); }

Cellule* PagePhysique::cellule (std::vector<Cellule*>& section, const juce::String& caption, int paramIndex,
                                double midValue, const juce::String& tooltip)
{
    auto cell = std::make_unique<Cellule> (moteur, regles.prefixe, [this] (int i) { surChangement (i); }, caption,
                                           paramIndex, midValue, tooltip);
    // cellules owns the cell; the section and toutesCellules hold plain pointers to it. The cell
    // is on the heap, so these pointers stay valid when the vector grows, but removing a cell from
    // cellules would mean removing it from the other lists too.
    auto* c = cell.get();
    addAndMakeVisible (c);
    section.push_back (c);
    toutesCellules.push_back (c);
    cellules.push_back (std::move (cell));
    return c;
}

Cellule* PagePhysique::cellule (std::vector<Cellule*>& section, int paramIndex)
{
    const auto& row = PhysiqueParams::desc (paramIndex);
    return cellule (section, rowCaption (row), paramIndex, -1.0, rowTooltip (row));
}

Cellule* PagePhysique::cellule (std::vector<Cellule*>& section, const PhysiqueBriques::ToneStrip::Cell& c)
{
    return cellule (section, c.caption, c.paramIndex, -1.0, c.tooltip);
}

std::array<Cellule*, 3> PagePhysique::toneCells (std::vector<Cellule*>& section, PhysiqueBriques::ToneStrip::OwnWords own)
{
    const auto strip = PhysiqueBriques::ToneStrip::toneCells (own);
    // A braced list is evaluated from left to right, so the cells enter the section in strip
    // order.
    return { cellule (section, strip[0]), cellule (section, strip[1]), cellule (section, strip[2]) };
}

void PagePhysique::glissiere (PhysiqueBriques::Glissiere& row, int paramIndex, const juce::String& before,
                              const juce::String& name, const juce::String& after, std::function<juce::String()> valueText,
                              std::function<juce::String()> leftText, std::function<juce::String()> rightText,
                              bool filled, const juce::String& tooltip)
{
    // `filled` counts only on pages whose rangeesToujoursPleines is false; elsewhere the row is
    // filled whatever it asks.
    PhysiqueBriques::reglerGlissiere (row, moteur, regles.prefixe, [this] (int i) { surChangement (i); }, paramIndex,
                                      before, name, after, std::move (valueText), std::move (leftText),
                                      std::move (rightText), regles.rangeesToujoursPleines || filled, tooltip);
    addAndMakeVisible (row);
    rangees.push_back (&row);
}

std::function<juce::String()> PagePhysique::valeur2 (int i) const
{
    // Captures the engine's params by reference, not the page, and reads them at each call, so the
    // text follows the current value. The engine must outlive the returned function.
    return [&p = moteur.params, i] { return juce::String (p.get (i), 2); };
}

// Rounds, then clamps: 1.4 gives 1 and 7 gives 3. The result can therefore index the four filter
// buttons directly.
int PagePhysique::chosenFilter (float outFilter) noexcept { return juce::jlimit (0, 3, juce::roundToInt (outFilter)); }

float PagePhysique::pageOpacity() const noexcept { return moteur.params.get (PhysIdx::enabled) > 0.5f ? 1.0f : 0.42f; }

void PagePhysique::applyOpacity (juce::Component& c, float alpha) { PhysiqueBriques::opacite (c, alpha); }

void PagePhysique::setInactive (Cellule& cell, bool inactive)
{
    // majEtat calls this on each refresh, so an unchanged flag returns early and costs no repaint.
    if (cell.inactive == inactive)
        return;
    cell.inactive = inactive;
    cell.slider.setEnabled (! inactive);
    cell.repaint();
}

// The buttons, the fader and the meter are added hidden. The cells start visible, and the first
// majPages hides those whose card is not chosen.
void PagePhysique::buildPlayAndOutput()
{
    using namespace PhysIdx;
    for (auto [bouton, index] : { std::pair { &mono, playMono }, std::pair { &legato, playLegato } })
    {
        PhysiqueBriques::styleOn (*bouton);
        bouton->onClick = [this, bouton, i = index] {
            moteur.params.set (i, bouton->getToggleState() ? 1.0f : 0.0f);
            majEtat();
        };
        addChildComponent (bouton);
    }
    mono.setName ("mono");
    legato.setName ("legato");
    cellule (cellulesGlisse, glide);
    cellule (cellulesVibrato, vibDepth);
    cellule (cellulesVibrato, vibRate);
    cellule (cellulesVibrato, vibDelay);

    for (int k = 0; k < 4; ++k)
    {
        auto* b = filtres.add (new juce::TextButton (PhysiqueUI::filterNames[k]));
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
        b->setRadioGroupId (groupeFiltres);
        b->setClickingTogglesState (true);
        b->setTooltip (PhysiqueUI::filterTips[k]);
        b->setName (juce::String ("filtre") + PhysiqueUI::filterNames[k]);
        // Help key made of the page prefix, "outfilter_" and the lower-case name: a button named
        // "LP" gets the prefix followed by "outfilter_lp".
        b->getProperties().set ("aide", regles.prefixe + "outfilter_" + juce::String (PhysiqueUI::filterNames[k]).toLowerCase());
        // Joins the four buttons into one strip: the first connects on its right only, the middle
        // two on both sides, the last on its left only.
        b->setConnectedEdges ((k > 0 ? juce::Button::ConnectedOnLeft : 0) | (k < 3 ? juce::Button::ConnectedOnRight : 0));
        b->onClick = [this, b, k] {
            // As for the tabs, the button being switched off also gets a click call; without the
            // test it would write its own filter back.
            if (b->getToggleState())
                chooseFilter (k);
        };
        addChildComponent (b);
    }
    cutoff = cellule (cellulesFiltre, outCutoff);
    reso = cellule (cellulesFiltre, outReso);

    Sortie::bindLevel (fader, moteur, regles.prefixe,
                        "Output level " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7")) + " double-click: back to 0 dB",
                        [this] { majEtat(); });
    fader.setName ("fader");
    vueMetre.setName ("vueMetre");
    vueMetre.setTooltip ("Peak L / R and momentary loudness, after the FX. Click: reset the peak.");
    addChildComponent (fader);
    addChildComponent (vueMetre);
}

void PagePhysique::finishSetup()
{
    // The values are set before the card is shown, and the timer starts last. These virtual calls
    // reach the overrides of the page whose constructor is running, so that page must have built
    // everything its overrides use.
    syncFromParams();
    majPages();
    PollTicker::join (*this, 66);
}

void PagePhysique::chooseFilter (int k)
{
    moteur.params.set (PhysIdx::outFilter, (float) juce::jlimit (0, 3, k));
    filtres[k]->setToggleState (true, juce::dontSendNotification);
    applyFilterOpacity();
    majEtat();
}

void PagePhysique::applyFilterOpacity()
{
    // The 0.4 replaces the page opacity and does not multiply it, so CUTOFF and RESO look the same
    // under OFF whether the engine is on or not. Both pointers are null until buildPlayAndOutput
    // has run.
    const bool eteint = chosenFilter (moteur.params.get (PhysIdx::outFilter)) <= 0;
    for (auto* c : { cutoff, reso })
        if (c != nullptr)
            applyOpacity (*c, eteint ? opaciteFiltreEteint : pageOpacity());
}

void PagePhysique::majPages()
{
    for (auto* c : mpeCard)
        c->setVisible (carteCourante == 0);
    const bool jeu = carteCourante == 1, sortie = carteCourante == 2;
    mono.setVisible (jeu);
    legato.setVisible (jeu);
    for (auto* c : cellulesGlisse)
        c->setVisible (jeu);
    for (auto* c : cellulesVibrato)
        c->setVisible (jeu);
    for (auto* b : filtres)
        b->setVisible (sortie);
    for (auto* c : cellulesFiltre)
        c->setVisible (sortie);
    fader.setVisible (sortie);
    vueMetre.setVisible (sortie);
    // The buttons exist only after buildPlayAndOutput. Switching one on clears the others through
    // their radio group.
    if (sortie && ! filtres.isEmpty())
    {
        filtres[chosenFilter (moteur.params.get (PhysIdx::outFilter))]->setToggleState (true, juce::dontSendNotification);
        applyFilterOpacity();
    }
    repaint();
}

void PagePhysique::syncFromParams()
{
    const auto& p = moteur.params;
    for (auto* c : toutesCellules)
    {
        c->slider.setValue (p.get (c->paramIndex), juce::dontSendNotification);
        c->repaint();
    }
    for (auto* r : rangees)
        r->slider.setValue (p.get (r->paramIndex), juce::dontSendNotification);
    // The fader is not in the cell or row lists, so it is set separately.
    fader.slider.setValue (p.get (PhysIdx::outLevel), juce::dontSendNotification);
    if (! filtres.isEmpty())
        filtres[chosenFilter (p.get (PhysIdx::outFilter))]->setToggleState (true, juce::dontSendNotification);
    applyFilterOpacity();
    majEtat();
}

void PagePhysique::majEtat()
{
    using namespace PhysIdx;
    const auto& p = moteur.params;
    const bool enMono = p.get (playMono) > 0.5f;
    mono.setToggleState (enMono, juce::dontSendNotification);
    legato.setToggleState (p.get (playLegato) > 0.5f, juce::dontSendNotification);
    if (regles.glisseSelonMono && ! cellulesGlisse.empty())
        setInactive (*cellulesGlisse.front(), ! enMono);

    // PLAY lights for MONO or for a vibrato depth above 0.05; LEGATO alone does not light it.
    ongletPlay.marque = enMono || p.get (vibDepth) > 0.05f;
    ongletPlay.repaint();
    // OUTPUT lights when a filter is chosen or the level is more than 0.05 from 0 on either side:
    // -0.03 leaves it dark, -0.1 lights it.
    const bool sortie = chosenFilter (p.get (outFilter)) != 0 || std::abs (p.get (outLevel)) > 0.05f;
    if (sortie != ongletOutput.marque)
    {
        ongletOutput.marque = sortie;
        ongletOutput.repaint();
    }

    const float a = pageOpacity();
    const bool filtreEteint = chosenFilter (p.get (outFilter)) <= 0;
    // The two filter cells get their final opacity in this same pass; giving them the page's first
    // would undo what applyFilterOpacity set.
    for (auto* c : toutesCellules)
        applyOpacity (*c, filtreEteint && (c == cutoff || c == reso) ? opaciteFiltreEteint : a);
    for (auto* v : vues)
        applyOpacity (*v, a);
    for (auto* r : rangees)
        applyOpacity (*r, a);
    applyOpacity (mono, a);
    // LEGATO only acts in MONO: without it the button is dimmed, and stays usable so that it can
    // be set before MONO is switched on.
    applyOpacity (legato, a * (enMono ? 1.0f : 0.45f));
    if (regles.sortieAttenuee)
    {
        applyOpacity (fader, a);
        applyOpacity (vueMetre, a);
    }
    // The page's own paint draws its texts at the page's opacity.
    PhysiqueBriques::markDimmed (*this, a < 1.0f);
    // Runs after the shared opacities, so what a page sets here for its own controls is not
    // overwritten by them.
    refreshOwnState();
    repaint();
}

void PagePhysique::surChangement (int paramIndex)
{
    // The views are repainted at once for any parameter, without waiting for the next tick; the
    // full majEtat is kept for the parameters that the page's rules list.
    for (auto* v : vues)
        v->repaint();
    const auto& d = regles.declencheurs;
    if (regles.majEtatApresTout || std::find (d.begin(), d.end(), paramIndex) != d.end())
        majEtat();
}

bool PagePhysique::frameTick()
{
    // False also when a parent is hidden, so a page in a closed tab repaints nothing.
    if (! isShowing())
        return false;
    for (auto* v : vues)
        if (v->isVisible())
            v->repaint();
    return false;
}
