#include "ui/physical/epiano/PageEPiano.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/physical/bricks/Carte.h"
#include "ui/style/Palette.h"

using PhysiqueBriques::Cellule;

namespace
{
constexpr int largeurCellule = 72, hauteurCellule = 94, bandeHaut = 34, enTeteGroupe = 26, ecart = 8;
const juce::String fleche = juce::CharPointer_UTF8 ("\xe2\x80\xba ");
} // namespace

PageEPiano::PageEPiano (PhysiqueEngine& engine)
    : PagePhysique (engine, Regles { "ep_", {}, true, true, true, false }),
      edition (engine.params, engine.parNote, true),
      bande (engine, edition, "E.PIANO")
{
    using namespace PhysIdx;
    std::vector<Cellule*> marteau, bruit, velocite, etouffoir, meca, relache, lame, barre, cloche, micro, tremolo, mix, ton;
    cellule (marteau, "HARD", malletStiff, -1, "The hammer tip: soft felt (left) to hard (right)");
    cellule (marteau, "VEL", malletVel, -1, "How much velocity hardens the hammer");
    cellule (marteau, "STRIKE", aHit, -1, "Where the hammer hits the tine: near the clamp (left) to near the tip (right)");
    cellule (marteau, "FORCE", epForce, -1, "How hard the hammer hits: a stronger blow drives the pickup harder, so it barks more");
    cellule (bruit, "NOISE", malletNoise, -1, "The knock of the hammer: the noise of the impact, inside the tine");
    cellule (bruit, "PITCH", epNoisePitch, -1, "The colour of that noise: low (left) to high; fully right: open, all frequencies");
    cellule (bruit, "DECAY", epNoiseDecay, 0.02, "How long the noise lasts. Short sounds more natural");
    cellule (velocite, "CURVE", epVelCurve, -1, "The velocity curve: left, you must play harder to reach the top (softer, more even); right, the top comes quickly. Centre = as played");
    cellule (velocite, "MIN", epVelMin, -1, "The softest blow: velocity 1 hits like this. Raise it so soft notes still sound (0 = as played)");
    cellule (velocite, "MAX", epVelMax, -1, "The hardest blow: velocity 127 hits like this. Lower it to tame loud notes; FORCE and GAIN bring the level back (1 = as played)");
    cellule (etouffoir, "DAMPER", release, 0.5, "How long the tine rings once the felt damper lands on it, when you lift the key");
    cellule (etouffoir, "PEDAL", epPedal, -1, "The sustain pedal (CC64): the clunk of the pedal rod and the damper bar, and the free tines ringing along with what you play");
    cellule (etouffoir, "BITE", epDampBite, -1, "How hard the felt grabs the tine when you lift the key: the note is choked at once (15-20 dB in 25 ms), then a short tail dies under the felt. 0 = one smooth fade, as before");
    cellule (meca, "HAMMER", malletNoise, -1, "The knock of the hammer on the tine (the same as HAMMER > NOISE)");
    cellule (meca, "PRESS", epMechPress, -1, "The key hitting the bottom of the keybed as you play: a dull thud. 0 = off, as before");
    cellule (meca, "DAMPER", epKeyOff, -1, "The damper noise: the key knocking back on its felt and the damper landing on the tine (or leaving it, see ATT-REL)");
    cellule (meca, "RETURN", epThump, -1, "The key falling back on its felt rail when you lift it: a short, low knock, a moment after the note stops. 0 = off, as before");
    cellule (meca, "PEDAL", epPedalNoise, -1, "The clunk of the sustain pedal rod and damper bar (the free tines ringing stay on DAMPER > PEDAL). 1 = as before");
    cellule (meca, "TONE", epDampTone, -1, "The felts: soft and mellow (left) to stiff and bright (right)");
    cellule (meca, "TRACK", epMechTrack, -1, "How much the noises follow the keyboard: dull and heavy in the bass, light and clicky in the treble. 0 = the same on every key, as before");
    cellule (meca, "ATT-REL", epDampAttRel, -1, "When you hear the damper: as the key goes down and it leaves the tine (left), at both ends (middle), as the key comes up and it lands (right)");
    cellule (meca, "TING", epMechTing, -1, "The little metal ting of the felt touching the tine. 1 = as before");
    cellule (relache, "LEVEL", epRelLevel, -1, "Release trigger: when the felt lands, the tine is struck again, very softly, under a short envelope. Its level follows the note at that moment (1 = as loud as the note). 0 = off");
    cellule (relache, "ATTACK", epRelAttack, 0.005, "How fast the release sound comes in");
    cellule (relache, "DECAY", epRelDecay, 0.06, "How long the release sound lasts");
    cellule (relache, "CURVE", epRelCurve, -1, "The shape of its fade: drops at once then lingers (left), a natural fade (middle), holds then drops (right)");
    cellule (relache, "BELL", epRelBell, -1, "The bell in the release sound: a soft felt (left) wakes only the body of the tine; a sharper hit (right) wakes its bell too. The level stays the same");
    cellule (lame, "LEVEL", epTineLevel, -1, "How loud the tine itself is: its share of the note, its bell and its highs. The tone bar keeps its own level (BAR). 1 = as before");
    cellule (lame, "DECAY", aDecay, 1.5, "How long the note sings");
    cellule (lame, "BELL", aTone, -1, "How loud the bell of the attack is (dark to bright)");
    cellule (lame, "RING", aMaterial, -1, "How long the bell and the highs ring");
    cellule (lame, "BAR", epBar, -1, "The tone bar (TINE) or the reed's own body (REED): how much fundamental it adds");
    cellule (lame, "BAR DEC", epBarDecay, 2.0, "How long the fundamental holds, in times DECAY (x2 = as before)");
    cellule (barre, "LEVEL", epBar, -1, "How much fundamental the bar adds (the same as BAR on the TINE page)");
    cellule (barre, "DECAY", epBarDecay, 2.0, "How long the bar holds, in times DECAY: x2.0 = as before (the same as BAR DEC), up to x16");
    cellule (barre, "TUNE", epBarTune, -1, "The bar against the tine, in cents. A few cents and the two beat slowly: more body. 0 = as before");
    cellule (barre, "BLOOM", epBarBloom, -1, "The bar swells just after the strike, then holds. 0 = as before");
    cellule (cloche, "LEVEL", epBellLevel, -1, "How loud the bell is, on its own (1 = as before)");
    cellule (cloche, "PITCH", epBellPitch, -1, "Where the bell sits, in times the note: x5 to x8. x6.27 = the tine as it is");
    cellule (cloche, "DECAY", epBellDecay, -1, "How long the bell rings, in times what RING sets (1 = as before)");
    cellule (cloche, "BRIGHT", epBellBright, -1, "The partials above the bell: darker (left) or brighter (right). 0 = as before");
    cellule (micro, "BARK", pickupBark, -1, "Round when soft, it barks when you play hard (0 = no pickup)");
    cellule (micro, "VOICING", pickupVoicing, -1, "Centred: bell-like. Off-centre: more growl");
    cellule (micro, "HOLLOW", epHollow, -1, "Move the pickup right in front of the tine: the octave takes over, hollow (0 = full fundamental)");
    cellule (micro, "MAGNET", epMagnet, -1, "The octave and the fifth sing with the note, even when soft; played hard, they jump ahead of it. Set note by note, like a tech voices each tine: strong in the middle, growl in the bass, pure in the treble (0 = as before)");
    cellule (tremolo, "RATE", ampRate, 5.0, "Tremolo speed");
    cellule (tremolo, "DEPTH", ampDepth, -1, "How deep the level dips (0 = off). The mod wheel can dig it too");
    cellule (tremolo, "STEREO", ampStereo, -1, "0: both sides together. 0.5: left, then right");
    cellule (tremolo, "SHAPE", ampShape, -1, "Smooth (left) to choppy, a softened square (right)");
    cellule (mix, "GAIN", gain, -1, {});
    cellule (ton, "WARM", toneWarm, -1, "Lows, a shelf around 200 Hz (-12..+12 dB)");
    cellule (ton, "NASAL", toneNasal, -1, "The band around 1.2 kHz: cut it (left) or push it (right)");
    cellule (ton, "AIR", toneAir, -1, "Highs, a shelf above 5 kHz (-12..+12 dB)");

    groupes[0].titre = "HAMMER";
    ajouterCarte (groupes[0], "HAMMER", marteau);
    ajouterCarte (groupes[0], "NOISE", bruit);
    ajouterCarte (groupes[0], "VELOCITY", velocite);
    groupes[1].titre = "TINE";
    ajouterCarte (groupes[1], "TINE", lame);
    ajouterCarte (groupes[1], "BAR", barre);
    ajouterCarte (groupes[1], "BELL", cloche);
    groupes[2].titre = "PICKUP";
    ajouterCarte (groupes[2], {}, micro);
    groupes[3].titre = "DAMPER";
    ajouterCarte (groupes[3], "DAMPER", etouffoir);
    ajouterCarte (groupes[3], "MECH", meca);
    ajouterCarte (groupes[3], "RELEASE", relache);
    groupes[4].titre = "TREMOLO";
    ajouterCarte (groupes[4], {}, tremolo);
    groupes[5].titre = "MIX";
    ajouterCarte (groupes[5], "MIX", mix);
    ajouterCarte (groupes[5], "TONE", ton);

    construireJeuEtSortie();
    cellule (cellulesGlisse, "STRETCH", epStretch, -1, "Stretched tuning, as piano tuners do: lows a little flat, highs a little sharp (1 = like a piano)");
    glissiere (rangeeBright, pressBright, "PRESSURE " + fleche, "BRIGHT", {}, valeur2 (pressBright), {}, [] { return juce::String ("full: open"); },
               true, "Pressure opens the sound; light touch is darker");
    glissiere (rangeeStrike, timbreHit, "SLIDE " + fleche, "STRIKE", {}, valeur2 (timbreHit),
               [] { return juce::String ("slide up = toward the tip"); }, {}, true,
               "Sliding up (timbre) moves the hammer toward the tip of the tine");
    carteMpe.push_back (&rangeeBright);
    carteMpe.push_back (&rangeeStrike);

    for (auto [b, reed] : { std::pair { &kindTine, false }, std::pair { &kindReed, true } })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
        b->setRadioGroupId (4301);
        b->setClickingTogglesState (true);
        b->onClick = [this, b, r = reed] {
            if (b->getToggleState())
                voix (r);
        };
        addAndMakeVisible (b);
    }
    kindTine.setName ("ep_kind_tine");
    kindReed.setName ("ep_kind_reed");
    kindTine.setConnectedEdges (juce::Button::ConnectedOnRight);
    kindReed.setConnectedEdges (juce::Button::ConnectedOnLeft);
    kindTine.setTooltip ("A tine piano: a thin steel tine beside a heavy tone bar, a magnetic pickup, a soft felt hammer");
    kindReed.setTooltip ("A reed piano: a steel reed and its electrostatic pickup (it barks on one side), harder hammer, shorter ring");

    for (auto* c : toutesCellules)
        if (edition.colonne (c->paramIndex) >= 0)
            c->valueHook = [this, c] (float v) {
                if (! edition.ecrireTouche (c->paramIndex, v))
                    return false;
                majPropres();
                return true;
            };
    bande.setName ("ep_keys");
    bande.apresChoix = [this] {
        syncFromParams();
        if (onNote)
            onNote (edition.note());
    };
    bande.apresEdition = [this] { syncFromParams(); };
    addAndMakeVisible (bande);
    terminer();
}

PageEPiano::~PageEPiano() = default;

void PageEPiano::ajouterCarte (Groupe& g, const juce::String& nom, std::vector<Cellule*> liste)
{
    if (nom.isNotEmpty())
    {
        auto onglet = std::make_unique<PhysiqueBriques::OngletCarte> (nom);
        const int numero = (int) g.cartes.size();
        onglet->setRadioGroupId (idGroupe + (int) (&g - groupes.data()));
        onglet->setClickingTogglesState (true);
        onglet->setName ("ep_card_" + nom.toLowerCase());
        onglet->onClick = [this, &g, o = onglet.get(), numero] {
            if (! o->getToggleState())
                return;
            g.courante = numero;
            majPages();
            resized();
        };
        onglet->setToggleState (numero == 0, juce::dontSendNotification);
        addAndMakeVisible (*onglet);
        g.onglets.push_back (std::move (onglet));
    }
    g.cartes.push_back (std::move (liste));
}

void PageEPiano::voix (bool reed)
{
    if (voixSauvees.choisir (moteur.params, reed))
        syncFromParams();
    else
        majEtat();
}

void PageEPiano::choisirNote (int note)
{
    edition.choisir (note);
    bande.maj();
    syncFromParams();
}

void PageEPiano::syncFromParams()
{
    PagePhysique::syncFromParams();
    for (auto* c : toutesCellules)
        if (edition.colonne (c->paramIndex) >= 0)
            c->slider.setValue (edition.valeurMontree (c->paramIndex), juce::dontSendNotification);
    bande.maj();
    majPropres();
}

void PageEPiano::majPropres()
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

void PageEPiano::majEtatPropre()
{
    using namespace PhysIdx;
    const bool reed = VoixEPiano::estReed (moteur.params);
    (reed ? kindReed : kindTine).setToggleState (true, juce::dontSendNotification);
    const bool sansMicro = moteur.params.get (pickupBark) < 0.001f;
    for (auto* c : groupes[2].cartes[0])
        if (c->paramIndex != pickupBark)
            rendreInactive (*c, sansMicro);
    const float a = opacitePage();
    opacite (bande, a);
    opacite (kindTine, a);
    opacite (kindReed, a);
}

void PageEPiano::majPages()
{
    PagePhysique::majPages();
    for (auto& g : groupes)
        for (size_t k = 0; k < g.cartes.size(); ++k)
            for (auto* c : g.cartes[k])
                c->setVisible ((int) k == g.courante);
    for (auto& g : groupes)   // a parameter with a cell on two cards shows the one of the card shown
        for (auto* c : g.cartes[(size_t) g.courante])
            c->setVisible (true);
}

void PageEPiano::paint (juce::Graphics& g)
{
    g.fillAll (SynthUI::BG);
    const float a = opacitePage();
    for (auto& gr : groupes)
        PhysiqueBriques::groupe (g, gr.zone, gr.titre, a);
    PhysiqueBriques::groupe (g, zoneJeu, "PLAY", a);
}

void PageEPiano::resized()
{
    auto r = getLocalBounds().reduced (ecart);
    bande.setBounds (r.removeFromTop (bandeHaut).withWidth (juce::jmin (r.getWidth(), 520)));
    r.removeFromTop (ecart);

    auto placerGroupe = [this] (Groupe& g, juce::Rectangle<int> zone) {
        g.zone = zone;
        auto tete = zone.removeFromTop (enTeteGroupe);
        tete.removeFromLeft (juce::jmin (tete.getWidth() / 3, 90));
        for (auto& o : g.onglets)
            o->setBounds (tete.removeFromLeft (juce::jmin (76, tete.getWidth() / 3)).reduced (1, 3));
        const size_t parLigne = (size_t) juce::jmax (1, zone.getWidth() / largeurCellule);
        for (auto& carte : g.cartes)
            for (size_t k = 0; k < carte.size(); ++k)
                carte[k]->setBounds (zone.getX() + (int) (k % parLigne) * largeurCellule,
                                     zone.getY() + (int) (k / parLigne) * hauteurCellule, largeurCellule, hauteurCellule);
    };
    auto largeur = [] (int cellules) { return cellules * largeurCellule; };
    auto rangee1 = r.removeFromTop (enTeteGroupe + hauteurCellule);
    placerGroupe (groupes[0], rangee1.removeFromLeft (largeur (4)));
    rangee1.removeFromLeft (ecart * 2);
    auto teteLame = rangee1.withWidth (largeur (6)).withHeight (enTeteGroupe);
    placerGroupe (groupes[1], rangee1.removeFromLeft (largeur (6)));
    kindTine.setBounds (teteLame.getRight() - 112, teteLame.getY() + 3, 54, enTeteGroupe - 6);
    kindReed.setBounds (teteLame.getRight() - 58, teteLame.getY() + 3, 54, enTeteGroupe - 6);
    rangee1.removeFromLeft (ecart * 2);
    placerGroupe (groupes[2], rangee1.removeFromLeft (largeur (4)));
    r.removeFromTop (ecart);

    auto rangee2 = r.removeFromTop (enTeteGroupe + 2 * hauteurCellule);
    placerGroupe (groupes[3], rangee2.removeFromLeft (largeur (5)));
    rangee2.removeFromLeft (ecart * 2);
    placerGroupe (groupes[4], rangee2.removeFromLeft (largeur (4)));
    rangee2.removeFromLeft (ecart * 2);
    placerGroupe (groupes[5], rangee2.removeFromLeft (largeur (3)));
    r.removeFromTop (ecart);

    zoneJeu = r.withWidth (juce::jmin (r.getWidth(), 760));
    auto jeu = zoneJeu;
    auto tete = jeu.removeFromTop (enTeteGroupe);
    tete.removeFromLeft (90);
    for (auto* o : { &ongletMpe, &ongletPlay, &ongletOutput })
        o->setBounds (tete.removeFromLeft (76).reduced (1, 3));
    auto mpe = jeu;
    rangeeBright.setBounds (mpe.removeFromTop (53).withWidth (340));
    rangeeStrike.setBounds (mpe.removeFromTop (53).withWidth (340));
    auto play = jeu;
    auto boutons = play.removeFromLeft (80);
    mono.setBounds (boutons.removeFromTop (26).reduced (2));
    legato.setBounds (boutons.removeFromTop (26).reduced (2));
    for (auto* c : cellulesGlisse)
        c->setBounds (play.removeFromLeft (largeurCellule).withHeight (hauteurCellule));
    for (auto* c : cellulesVibrato)
        c->setBounds (play.removeFromLeft (largeurCellule).withHeight (hauteurCellule));
    auto sortie = jeu;
    auto ligne = sortie.removeFromTop (26);
    for (auto* b : filtres)
        b->setBounds (ligne.removeFromLeft (44).reduced (0, 2));
    for (auto* c : cellulesFiltre)
        c->setBounds (sortie.removeFromLeft (largeurCellule).withHeight (hauteurCellule));
    fader.setBounds (sortie.removeFromLeft (60).withHeight (juce::jmin (sortie.getHeight(), 150)));
    vueMetre.setBounds (sortie.removeFromLeft (60).withHeight (juce::jmin (sortie.getHeight(), 150)));
}
