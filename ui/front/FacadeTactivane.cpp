#include "ui/front/FacadeTactivane.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/kit/Showing.h"
#include "instrument/EcouteHote.h"
#include "core/settings/Produits.h"

using C = TactivaneCouleurs;

FacadeTactivane::FacadeTactivane (OndavellProcessor& p)
    : processeur (p), sounds (Produits::sousDossier ("Presets"), processeur.presetFacade)
{
    setName ("frontPanel");
    macroKnobs.attach (*this, [this] { repeindreTout(); });

    presetNavigator.attach (*this, sounds, [this] (int i) { allerA (i); },
                            [this] { poster.oublier(); favori.forget(); repeindreTout(); },
                            [this] { favori.forget(); repeindreTout(); });
    // The sound browser: the presets folder's sounds and the catalogue's, over the whole panel.
    catalogue.relier (sounds, [this] (int i) { allerA (i); }, [this] { repeindreTout(); });
    catalogue.lancer (*this, *this, &processeur.auditionPlayer, sounds.dossierPresets());
    ouvrirNavigateur = [this] { ouvrirSons(); };
    headerBand.addTo (*this, macroKnobs.look(), [this] { if (surLogo) surLogo(); });
    SettingsPanel::changes().addChangeListener (this);

    setSize (largeur, hauteur);
}

FacadeTactivane::~FacadeTactivane()
{
    catalogue.getSonsDuSite().removeChangeListener (this);
    SettingsPanel::changes().removeChangeListener (this);
    arreter();
    headerBand.forgetLook();
}

//==============================================================================
void FacadeTactivane::visibilityChanged() { suivreVisibilite(); }
void FacadeTactivane::parentHierarchyChanged() { suivreVisibilite(); }

void FacadeTactivane::suivreVisibilite()
{
    // Hidden means idle: polled while the panel shows; a poll that finds it hidden leaves.
    if (isShowing() && ! estSonde())
        PollTicker::join (*this, FrontPace::periodeMs);
    publierOccupation();
}

void FacadeTactivane::publierOccupation()
{
    if (occupee() != (bool) getProperties()["occupe"])
        publierProprietes();
}

bool FacadeTactivane::frameTick()
{
    if (! Showing::now (*this))
    {
        arreter();
        publierOccupation();
        return false;
    }
    const int avant = repeints;
    avancer (pace.ecoules (juce::Time::getMillisecondCounter()));
    return repeints != avant;
}

void FacadeTactivane::repeindre (juce::Rectangle<float> zone)
{
    ++repeints;
    repaint (zone.getSmallestIntegerContainer());
}

void FacadeTactivane::repeindreTout()
{
    ++repeints;
    repaint();
}

void FacadeTactivane::resized()
{
    presetNavigator.setBounds ({ 0, 0, largeur, hauteur });
    catalogue.setBounds ({ 0, 0, largeur, hauteur });
    headerBand.place();
    macroKnobs.place();
}

//==============================================================================
void FacadeTactivane::ouvrirSons()
{
    if (macroKnobs.renomme())
        macroKnobs.finirRenommage();
    catalogue.open();
    catalogue.nourrir (playMeters.getJeu());
}

void FacadeTactivane::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &SettingsPanel::changes())
    {
        catalogue.adresseChangee();
        return;
    }
    // The service installs and updates presets: the folder is listed again.
    sounds.retrouver (true);
    presetNavigator.sonsChanges();
    catalogue.sonsChanges();
    // The first sound can be picked once the catalogue has installed something.
    if (sounds.getIndexCourant() < 0 && processeur.presetFacade.isEmpty())
        demarrer();
    publierProprietes();
    repeindreTout();
}

//==============================================================================
void FacadeTactivane::demarrer()
{
    // The window that will show the panel may not show yet: the first poll leaves again if it
    // does not.
    if (! estSonde())
        PollTicker::join (*this, FrontPace::periodeMs);
    if (processeur.presetFacade.isNotEmpty())
    {
        // The restored sound's file may have come after the list was read: it is read again.
        sounds.retrouver (false);
        if (sounds.getIndexCourant() < 0)
            sounds.retrouver (true);
        repeindreTout();
        return;
    }
    // A sound given at start-up (still to be applied) takes the place of the first pick.
    if (processeur.facadeStarted || sounds.mesPresets().isEmpty() || processeur.startupStep != nullptr)
        return;
    processeur.facadeStarted = true;

    // The first sound of the product's own pack, else the first sound.
    const int i = sounds.premierDuPaquet ("Tactivane");
    if (i >= 0)
        presetNavigator.showPack ("Tactivane");
    allerA (juce::jmax (0, i));
}

void FacadeTactivane::allerA (int index)
{
    const auto& l = sounds.mesPresets();
    if (! juce::isPositiveAndBelow (index, l.size()) || ! ouvrirPreset)
        return;
    const auto fichier = l.getReference (index);
    sounds.choisir (index);
    drops.avisDepot = {};
    processeur.presetFacade = fichier.getFullPathName();
    ouvrirPreset (fichier);
    repeindreTout();
}

void FacadeTactivane::pas (int delta)
{
    allerA (sounds.indexApres (delta, presetNavigator.sonsFiltres()));
}

bool FacadeTactivane::isFavourite()
{
    return favori.isFavourite (sounds.fichierCourant());
}

bool FacadeTactivane::basculerAime()
{
    if (! favori.toggle (sounds.fichierCourant()))
        return false;
    repeindre (FrontCanvas::boite ("pr.capsule").expanded (2.0f));
    publierProprietes();
    return true;
}

bool FacadeTactivane::occupee() const
{
    // Busy on the first start until the delivered sounds are in and, while the panel shows, the
    // first one's poster is read: a hidden panel reads no poster, so it waits for none.
    return catalogue.occupee (Showing::now (*this) && sounds.getIndexCourant() >= 0
                              && (poster.getPresetLu().isEmpty() || ! poster.ficheAJour()));
}

//==============================================================================
juce::String FacadeTactivane::avisAccueil()
{
    return drops.avisAccueil (sounds.mesPresets().isEmpty());
}

bool FacadeTactivane::isInterestedInFileDrag (const juce::StringArray& fichiers)
{
    return ! fichiers.isEmpty();
}

void FacadeTactivane::filesDropped (const juce::StringArray& fichiers, int, int)
{
    deposer (fichiers);
}

juce::String FacadeTactivane::deposer (const juce::StringArray& fichiers)
{
    const auto choix = FrontDrops::choisir (fichiers, (bool) ouvrirPreset, (bool) ouvrirPaquet);
    if (choix.preset != juce::File())
    {
        drops.avisDepot = {};
        const int i = sounds.mesPresets().indexOf (choix.preset);
        if (i >= 0)
            allerA (i);
        else
        {
            processeur.presetFacade = choix.preset.getFullPathName();
            ouvrirPreset (choix.preset);
        }
        repeindreTout();
        return {};
    }
    if (choix.paquet != juce::File())
    {
        drops.avisDepot = {};
        ouvrirPaquet (choix.paquet);
        repeindreTout();
        return {};
    }
    drops.avisDepot = choix.avis;
    getProperties().set ("avisDepot", drops.avisDepot);
    repeindreTout();
    return choix.avis;
}

juce::String FacadeTactivane::getTooltip()
{
    return pointer.tooltip();
}

//==============================================================================
void FacadeTactivane::mouseMove (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        pointer.survoler (e.position);
}

void FacadeTactivane::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        pointer.cliquerA (e.position, e.mods);
}

void FacadeTactivane::mouseDoubleClick (const juce::MouseEvent& e)
{
    macroKnobs.commencerRenommage (macroKnobs.potardSous (e.getEventRelativeTo (this).position));
}

//==============================================================================
void FacadeTactivane::tick()
{
    avancer (1);
}

void FacadeTactivane::avancer (int pas)
{
    const auto tours = pace.avancer (pas);
    if (playMeters.lireNiveau (processeur))
        repeindre (FrontCanvas::boite ("pr.icone").expanded (6.0f));
    if (tours.notes)
        tickNotes();
    if (tours.lent)
        tickLent (tours.fichiers);
}

void FacadeTactivane::tickNotes()
{
    const bool change = playMeters.lireJeu (processeur);
    if (catalogue.isOpen())
    {
        catalogue.nourrir (playMeters.getJeu());
        return;
    }
    if (change && Showing::now (*this) && ! presetNavigator.isOpen())
    {
        juce::Rectangle<float> zone;
        for (const char* cle : { "pr.regle", "pr.jauge3", "pr.jauge1" })
        {
            const auto b = FrontCanvas::boite (cle);
            if (b.getWidth() > 0.0f && b.getHeight() > 0.0f)
                zone = zone.isEmpty() ? b : zone.getUnion (b);
        }
        repeindre (zone.expanded (8.0f, 10.0f));
    }
}

void FacadeTactivane::tickLent (bool fichiers)
{
    tuningSwitch.relire();
    headerBand.suivre ((bool) surLogo);
    bool change = macroKnobs.suivre();

    // The current sound, when another part of the program changed it.
    if (fichiers)
    {
        // The entry count (for file systems whose times are coarse) is taken on the worker.
        juce::Component::SafePointer<FacadeTactivane> moi (this);
        // A count only tells the list to read the folder again: the instrument is not touched.
        travailleur.submit ("compte", [moi, dossier = sounds.dossierPresets()] (const std::atomic<bool>&)
        {
            const int n = ListeSons::compterEntrees (dossier);
            juce::MessageManager::callAsync ([moi, n] { if (moi != nullptr) moi->sounds.getListeSons().noterEntrees (n); });
        }, JobRunner::Result::leavesStateAlone);
    }
    if (sounds.suivre())
        change = true;

    if (poster.suivre (sounds.fichierCourant(), fichiers))
        change = true;

    if (demoTakes.suivre())
        repeindre (FrontDemoTakes::zone());

    if (occupee() != (bool) getProperties()["occupe"])
        change = true;
    if (change)
    {
        publierProprietes();
        repeindreTout();
    }
}

void FacadeTactivane::publierProprietes()
{
    auto& p = getProperties();
    const auto& fiche = poster.getFiche();
    p.set ("son", sounds.nomDuSon());
    p.set ("index", sounds.getIndexCourant());
    p.set ("tags", fiche.ligneTags);
    p.set ("pack", fiche.pack);
    p.set ("description", fiche.description);
    juce::StringArray prises;
    for (const int s : fiche.slotsPrises)
        prises.add (juce::String (s + 1));
    p.set ("prises", prises.joinIntoString (","));
    p.set ("aime", isFavourite());
    p.set ("occupe", occupee());
    p.set ("avisLivres", catalogue.getSonsDuSite().avisDesLivres());
    // The scale the window draws the panel at (it keeps its proportions in any window).
    p.set ("echelle", juce::roundToInt (getTransform().mat00 * 100.0f));
    macroKnobs.publier();
}

//==============================================================================
void FacadeTactivane::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    g.setColour (C::fond);
    g.fillRoundedRectangle (b, 12.0f);
    g.setColour (C::trait);
    g.drawRoundedRectangle (b.reduced (0.75f), 11.25f, 1.5f);

    const auto bandeau = FrontCanvas::boite ("pr.bandeau");
    g.fillRect (bandeau.getX(), bandeau.getBottom(), bandeau.getWidth(), 1.0f);

    playMeters.dessinerMarque (g);
    headerBand.dessiner (g, (bool) surLogo, sounds.nomDuSon(), isFavourite());
    const bool courant = sounds.fichierCourant() != juce::File();
    poster.dessiner (g, sounds.nomDuSon(), courant, courant ? juce::String() : avisAccueil());
    if (courant)
    {
        tuningSwitch.dessiner (g, FrontCanvas::boite ("pr.repond"));
        demoTakes.dessiner (g);
    }
    playMeters.dessinerRegle (g);
    playMeters.dessinerJauges (g);
    macroKnobs.dessiner (g, courant);
    dessinerPied (g);
}

void FacadeTactivane::dessinerPied (juce::Graphics& g) const
{
    const auto b = FrontCanvas::boite ("pr.pied");
    g.setColour (C::surface);
    g.fillRect (b);
    g.setColour (C::trait);
    g.fillRect (b.getX(), b.getY(), b.getWidth(), 1.0f);
    g.setFont (FrontCanvas::police (9.5f, false));
    g.setColour (C::texteEteint.brighter (0.3f));
    const auto e = FrontCanvas::boite ("pr.editeur");
    FrontCanvas::texteSurBase (g, "KESTRUMA", e.getX() + 300.0f, e.getBottom() - 4.0f, juce::Justification::centredLeft);
    // The catalogue service's progress, else what the delivered sounds' install could not do,
    // right-aligned 24 from the footer's right edge.
    const auto& service = catalogue.getSonsDuSite();
    const auto statut = service.statut().isNotEmpty() ? service.statut() : service.avisDesLivres();
    if (statut.isNotEmpty())
        FrontCanvas::texteSurBase (g, statut, b.getRight() - 24.0f - 300.0f, e.getBottom() - 4.0f, juce::Justification::centredRight);
}
