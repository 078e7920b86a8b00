#include "ui/physical/keys/PageClavier.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/physical/bricks/Carte.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;

namespace
{
constexpr int premierGroupeCartes = 4410;
}

PageClavier::PageClavier (PhysiqueEngine& engine, Regles r, bool ePiano, const juce::String& instrument)
    : PagePhysique (engine, std::move (r)), edition (engine.params, engine.parNote, ePiano),
      bande (engine, edition, instrument)
{
}

PageClavier::Groupe& PageClavier::groupe (const juce::String& titre)
{
    groupes.push_back (std::make_unique<Groupe>());
    groupes.back()->titre = titre;
    return *groupes.back();
}

void PageClavier::ajouterCarte (Groupe& g, const juce::String& nom, std::vector<Cellule*> liste)
{
    if (nom.isNotEmpty())
    {
        auto onglet = std::make_unique<PhysiqueBriques::OngletCarte> (nom);
        const int numero = (int) g.cartes.size();
        onglet->setRadioGroupId (premierGroupeCartes + (int) groupes.size());
        onglet->setClickingTogglesState (true);
        onglet->setName (regles.prefixe + "card_" + nom.toLowerCase());
        onglet->onClick = [this, &g, o = onglet.get(), numero] {
            if (! o->getToggleState())
                return;
            g.courante = numero;
            majPages();
        };
        onglet->setToggleState (numero == 0, juce::dontSendNotification);
        addAndMakeVisible (*onglet);
        g.onglets.push_back (std::move (onglet));
    }
    g.cartes.push_back (std::move (liste));
}

void PageClavier::brancherTouches()
{
    for (auto* c : toutesCellules)
        if (edition.colonne (c->paramIndex) >= 0)
            c->valueHook = [this, c] (float v) {
                if (! edition.ecrireTouche (c->paramIndex, v))
                    return false;
                majPropres();
                return true;
            };
    bande.setName (regles.prefixe + "keys");
    bande.apresChoix = [this] {
        syncFromParams();
        if (onNote)
            onNote (edition.note());
    };
    bande.apresEdition = [this] { syncFromParams(); };
    addAndMakeVisible (bande);
}

void PageClavier::choisirNote (int note)
{
    edition.choisir (note);
    syncFromParams();
    if (onNote)
        onNote (edition.note());
}

void PageClavier::syncFromParams()
{
    PagePhysique::syncFromParams();
    for (auto* c : toutesCellules)
        if (edition.colonne (c->paramIndex) >= 0)
            c->slider.setValue (edition.valeurMontree (c->paramIndex), juce::dontSendNotification);
    bande.maj();
    majPropres();
}

void PageClavier::majPropres()
{
    for (auto* c : toutesCellules)
    {
        const bool propre = edition.propre (c->paramIndex);
        if (propre != c->highlight)
        {
            c->highlight = propre;
            c->repaint();
        }
    }
    bande.repaint();
    if (onPropres)
        onPropres();
}

void PageClavier::majPages()
{
    PagePhysique::majPages();
    for (auto& g : groupes)
        for (size_t k = 0; k < g->cartes.size(); ++k)
            for (auto* c : g->cartes[k])
                c->setVisible ((int) k == g->courante);
}

void PageClavier::styleBouton (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    b.setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
    b.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    b.setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
}

void PageClavier::placerGroupe (Groupe& g, juce::Rectangle<int> zone)
{
    g.zone = zone;
    auto tete = zone.removeFromTop (enTeteGroupe);
    tete.removeFromLeft (juce::jmin (tete.getWidth() / 3, 90));
    const int largeurOnglet = g.onglets.empty() ? 0 : juce::jmin (70, tete.getWidth() / (int) g.onglets.size());
    for (auto& o : g.onglets)
        o->setBounds (tete.removeFromLeft (largeurOnglet).reduced (1, 3));
    const size_t parLigne = (size_t) juce::jmax (1, zone.getWidth() / largeurCellule);
    for (auto& carte : g.cartes)
        for (size_t k = 0; k < carte.size(); ++k)
            carte[k]->setBounds (zone.getX() + (int) (k % parLigne) * largeurCellule,
                                 zone.getY() + (int) (k / parLigne) * hauteurCellule, largeurCellule, hauteurCellule);
}

void PageClavier::placerJeu (juce::Rectangle<int> zone, const std::vector<juce::Component*>& rangeesMpe)
{
    zoneJeu = zone;
    auto tete = zone.removeFromTop (enTeteGroupe);
    tete.removeFromLeft (90);
    for (auto* o : { &ongletMpe, &ongletPlay, &ongletOutput })
        o->setBounds (tete.removeFromLeft (76).reduced (1, 3));
    auto mpe = zone;
    for (auto* r : rangeesMpe)
        r->setBounds (mpe.removeFromTop (53).withWidth (juce::jmin (mpe.getWidth(), 340)));
    auto play = zone;
    auto boutons = play.removeFromLeft (80);
    mono.setBounds (boutons.removeFromTop (26).reduced (2));
    legato.setBounds (boutons.removeFromTop (26).reduced (2));
    for (auto* c : cellulesGlisse)
        c->setBounds (play.removeFromLeft (largeurCellule).withHeight (hauteurCellule));
    for (auto* c : cellulesVibrato)
        c->setBounds (play.removeFromLeft (largeurCellule).withHeight (hauteurCellule));
    auto sortie = zone;
    auto ligne = sortie.removeFromTop (26);
    for (auto* b : filtres)
        b->setBounds (ligne.removeFromLeft (44).reduced (0, 2));
    for (auto* c : cellulesFiltre)
        c->setBounds (sortie.removeFromLeft (largeurCellule).withHeight (hauteurCellule));
    const int h = juce::jmin (sortie.getHeight(), 150);
    fader.setBounds (sortie.removeFromLeft (60).withHeight (h));
    vueMetre.setBounds (sortie.removeFromLeft (60).withHeight (h));
}

void PageClavier::peindreGroupes (juce::Graphics& g)
{
    g.fillAll (SynthUI::PAGE);
    const float a = opacitePage();
    for (auto& gr : groupes)
        PhysiqueBriques::groupe (g, gr->zone.withHeight (enTeteGroupe - 10), gr->titre, a);
    PhysiqueBriques::groupe (g, zoneJeu.withHeight (enTeteGroupe - 10), "PLAY", a);
}
