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
    macroKnobs.attach (*this, [this] { repaintAll(); });

    presetNavigator.attach (*this, sounds, [this] (int i) { allerA (i); },
                            [this] { poster.oublier(); favourite.forget(); repaintAll(); },
                            [this] { favourite.forget(); repaintAll(); });
    // The sound browser: the presets folder's sounds and the catalogue's, over the whole panel.
    catalogue.connect (sounds, [this] (int i) { allerA (i); }, [this] { repaintAll(); });
    catalogue.lancer (*this, *this, &processeur.auditionPlayer, sounds.dossierPresets());
    openNavigator = [this] { openSounds(); };
    headerBand.addTo (*this, macroKnobs.look(), [this] { if (surLogo) surLogo(); });
    SettingsPanel::changes().addChangeListener (this);

    setSize (largeur, hauteur);
}

FacadeTactivane::~FacadeTactivane()
{
    catalogue.getSiteSounds().removeChangeListener (this);
    SettingsPanel::changes().removeChangeListener (this);
    arreter();
    headerBand.forgetLook();
}

//==============================================================================
void FacadeTactivane::visibilityChanged() { followVisibility(); }
void FacadeTactivane::parentHierarchyChanged() { followVisibility(); }

void FacadeTactivane::followVisibility()
{
    // Hidden means idle: polled while the panel shows; a poll that finds it hidden leaves.
    if (isShowing() && ! isPolling())
        PollTicker::join (*this, FrontPace::periodMs);
    publishBusy();
}

void FacadeTactivane::publishBusy()
{
    if (isBusy() != (bool) getProperties()["occupe"])
        publishProperties();
}

bool FacadeTactivane::frameTick()
{
    if (! Showing::now (*this))
    {
        arreter();
        publishBusy();
        return false;
    }
    const int avant = repaintCount;
    advance (pace.elapsed (juce::Time::getMillisecondCounter()));
    return repaintCount != avant;
}

void FacadeTactivane::repaintArea (juce::Rectangle<float> zone)
{
    ++repaintCount;
    repaint (zone.getSmallestIntegerContainer());
}

void FacadeTactivane::repaintAll()
{
    ++repaintCount;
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
void FacadeTactivane::openSounds()
{
    if (macroKnobs.renomme())
        macroKnobs.finirRenommage();
    catalogue.open();
    catalogue.feed (playMeters.getPlayed());
}

void FacadeTactivane::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &SettingsPanel::changes())
    {
        catalogue.addressChanged();
        return;
    }
    // The service installs and updates presets: the folder is listed again.
    sounds.findCurrent (true);
    presetNavigator.soundsChanged();
    catalogue.soundsChanged();
    // The first sound can be picked once the catalogue has installed something.
    if (sounds.getCurrentIndex() < 0 && processeur.presetFacade.isEmpty())
        demarrer();
    publishProperties();
    repaintAll();
}

//==============================================================================
void FacadeTactivane::demarrer()
{
    // The window that will show the panel may not show yet: the first poll leaves again if it
    // does not.
    if (! isPolling())
        PollTicker::join (*this, FrontPace::periodMs);
    if (processeur.presetFacade.isNotEmpty())
    {
        // The restored sound's file may have come after the list was read: it is read again.
        sounds.findCurrent (false);
        if (sounds.getCurrentIndex() < 0)
            sounds.findCurrent (true);
        repaintAll();
        return;
    }
    // A sound given at start-up (still to be applied) takes the place of the first pick.
    if (processeur.facadeStarted || sounds.mesPresets().isEmpty() || processeur.startupStep != nullptr)
        return;
    processeur.facadeStarted = true;

    // The first sound of the product's own pack, else the first sound.
    const int i = sounds.firstOfPack ("Tactivane");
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
    drops.dropRefusal = {};
    processeur.presetFacade = fichier.getFullPathName();
    ouvrirPreset (fichier);
    repaintAll();
}

void FacadeTactivane::pas (int delta)
{
    allerA (sounds.indexAfter (delta, presetNavigator.filteredSounds()));
}

bool FacadeTactivane::isFavourite()
{
    return favourite.isFavourite (sounds.fichierCourant());
}

bool FacadeTactivane::basculerAime()
{
    if (! favourite.toggle (sounds.fichierCourant()))
        return false;
    repaintArea (FrontCanvas::boite ("pr.capsule").expanded (2.0f));
    publishProperties();
    return true;
}

bool FacadeTactivane::isBusy() const
{
    // Busy on the first start until the delivered sounds are in and, while the panel shows, the
    // first one's poster is read: a hidden panel reads no poster, so it waits for none.
    return catalogue.isBusy (Showing::now (*this) && sounds.getCurrentIndex() >= 0
                              && (poster.getAskedPreset().isEmpty() || ! poster.isPosterUpToDate()));
}

//==============================================================================
juce::String FacadeTactivane::welcomeNotice()
{
    return drops.welcomeNotice (sounds.mesPresets().isEmpty());
}

bool FacadeTactivane::isInterestedInFileDrag (const juce::StringArray& fichiers)
{
    return ! fichiers.isEmpty();
}

void FacadeTactivane::filesDropped (const juce::StringArray& fichiers, int, int)
{
    dropFiles (fichiers);
}

juce::String FacadeTactivane::dropFiles (const juce::StringArray& fichiers)
{
    const auto choix = FrontDrops::choisir (fichiers, (bool) ouvrirPreset, (bool) openPack);
    if (choix.preset != juce::File())
    {
        drops.dropRefusal = {};
        const int i = sounds.mesPresets().indexOf (choix.preset);
        if (i >= 0)
            allerA (i);
        else
        {
            processeur.presetFacade = choix.preset.getFullPathName();
            ouvrirPreset (choix.preset);
        }
        repaintAll();
        return {};
    }
    if (choix.paquet != juce::File())
    {
        drops.dropRefusal = {};
        openPack (choix.paquet);
        repaintAll();
        return {};
    }
    drops.dropRefusal = choix.refusal;
    getProperties().set ("avisDepot", drops.dropRefusal);
    repaintAll();
    return choix.refusal;
}

juce::String FacadeTactivane::getTooltip()
{
    return pointer.tooltip();
}

//==============================================================================
void FacadeTactivane::mouseMove (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        pointer.hover (e.position);
}

void FacadeTactivane::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        pointer.clickAt (e.position, e.mods);
}

void FacadeTactivane::mouseDoubleClick (const juce::MouseEvent& e)
{
    macroKnobs.startRename (macroKnobs.knobUnder (e.getEventRelativeTo (this).position));
}

//==============================================================================
void FacadeTactivane::tick()
{
    advance (1);
}

void FacadeTactivane::advance (int pas)
{
    const auto turns = pace.advance (pas);
    if (playMeters.readLevel (processeur))
        repaintArea (FrontCanvas::boite ("pr.icone").expanded (6.0f));
    if (turns.notes)
        tickNotes();
    if (turns.slow)
        slowTick (turns.fichiers);
}

void FacadeTactivane::tickNotes()
{
    const auto changes = playMeters.readPlayed (processeur);
    if (catalogue.isOpen())
    {
        catalogue.feed (playMeters.getPlayed());
        return;
    }
    if (! changes.any() || ! Showing::now (*this) || presetNavigator.isOpen())
        return;
    // Only the boxes whose picture moved: a held chord with still expressions draws nothing.
    const auto redraw = [this] (const char* cle)
    {
        const auto b = FrontCanvas::boite (cle);
        if (b.getWidth() > 0.0f && b.getHeight() > 0.0f)
            repaintArea (b.expanded (8.0f, 10.0f));
    };
    if (changes.ruler)
        redraw ("pr.regle");
    static const char* const gauges[] = { "pr.jauge1", "pr.jauge2", "pr.jauge3" };
    for (size_t j = 0; j < 3; ++j)
        if (changes.gauges[j])
            redraw (gauges[j]);
}

void FacadeTactivane::slowTick (bool fichiers)
{
    tuningSwitch.relire();
    headerBand.suivre ((bool) surLogo);
    bool change = macroKnobs.suivre();

    // The current sound, when another part of the program changed it.
    if (fichiers)
    {
        // The entry count (for file systems whose times are coarse) is taken on the worker.
        juce::Component::SafePointer<FacadeTactivane> safeThis (this);
        // A count only tells the list to read the folder again: the instrument is not touched.
        worker.submit ("compte", [safeThis, dossier = sounds.dossierPresets()] (const std::atomic<bool>&)
        {
            const int n = ListeSons::compterEntrees (dossier);
            juce::MessageManager::callAsync ([safeThis, n] { if (safeThis != nullptr) safeThis->sounds.getSoundList().noterEntrees (n); });
        }, JobRunner::Result::leavesStateAlone);
    }
    if (sounds.suivre())
        change = true;

    if (poster.suivre (sounds.fichierCourant(), fichiers))
        change = true;

    if (demoTakes.suivre())
        repaintArea (FrontDemoTakes::zone());

    if (isBusy() != (bool) getProperties()["occupe"])
        change = true;
    if (change)
    {
        publishProperties();
        repaintAll();
    }
}

void FacadeTactivane::publishProperties()
{
    auto& p = getProperties();
    const auto& fiche = poster.getSoundSheet();
    p.set ("son", sounds.nomDuSon());
    p.set ("index", sounds.getCurrentIndex());
    p.set ("tags", fiche.ligneTags);
    p.set ("pack", fiche.pack);
    p.set ("description", fiche.description);
    juce::StringArray prises;
    for (const int s : fiche.slotsPrises)
        prises.add (juce::String (s + 1));
    p.set ("prises", prises.joinIntoString (","));
    p.set ("aime", isFavourite());
    p.set ("occupe", isBusy());
    p.set ("avisLivres", catalogue.getSiteSounds().deliveredNotice());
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

    const auto strip = FrontCanvas::boite ("pr.bandeau");
    g.fillRect (strip.getX(), strip.getBottom(), strip.getWidth(), 1.0f);

    // A repaint of a few boxes (the mark, the ruler, a gauge) draws only the parts it touches:
    // each part stays within its band of the layout, widened by a margin for strokes and glows.
    const auto clip = g.getClipBounds().toFloat();
    const auto touches = [&clip] (juce::Rectangle<float> band) { return band.isEmpty() || clip.intersects (band.expanded (8.0f)); };
    const auto boxes = [] (const char* a, const char* z) { return FrontCanvas::boite (a).getUnion (FrontCanvas::boite (z)); };

    if (touches (FrontCanvas::boite ("pr.icone")))
        playMeters.dessinerMarque (g);
    if (touches (strip))
        headerBand.dessiner (g, (bool) surLogo, sounds.nomDuSon(), isFavourite());
    if (touches (FrontCanvas::boite ("pr.affiche")))
    {
        const bool courant = sounds.fichierCourant() != juce::File();
        poster.dessiner (g, sounds.nomDuSon(), courant, courant ? juce::String() : welcomeNotice());
        if (courant)
        {
            tuningSwitch.dessiner (g, FrontCanvas::boite ("pr.repond"));
            demoTakes.dessiner (g);
        }
    }
    if (touches (FrontCanvas::boite ("pr.regle")))
        playMeters.drawRuler (g);
    if (touches (boxes ("pr.jauge1", "pr.jauge3")))
        playMeters.dessinerJauges (g);
    // The macros' band: from the section's caption down to the footer.
    const auto top = boxes ("pr.section", "pr.filet");
    const auto macros = top.withBottom (juce::jmax (top.getBottom(), FrontCanvas::boite ("pr.pied").getY()));
    if (touches (macros))
        macroKnobs.dessiner (g, sounds.fichierCourant() != juce::File());
    if (touches (FrontCanvas::boite ("pr.pied")))
        drawFooter (g);
}

void FacadeTactivane::drawFooter (juce::Graphics& g) const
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
    const auto& service = catalogue.getSiteSounds();
    const auto statut = service.statut().isNotEmpty() ? service.statut() : service.deliveredNotice();
    if (statut.isNotEmpty())
        FrontCanvas::texteSurBase (g, statut, b.getRight() - 24.0f - 300.0f, e.getBottom() - 4.0f, juce::Justification::centredRight);
}
