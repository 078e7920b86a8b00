/*
 * Keeps the selected zone, the grid and the buttons in step with the current instrument. choisir()
 * is the central path: it saves pending edits, remembers the zone's note and layer, then refreshes
 * the grid, buttons and properties. instrumentChange() uses that remembered pair to find the same
 * cell again in a new instrument, and afterSettingsApplied() forces a full reselection.
 */
#include "ui/dna/DNAPanel.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/edit/DNAPaireAB.h"
#include "instrument/EcouteHote.h"

// A negative i means no selection; the remembered note and layer then stay as they were, so a
// later instrument can still bring the cell back.
void DNAPanel::choisir (int i)
{
    const auto instrument = moteur.slot.courant();
    if (i != zoneChoisie)
    {
        // Must run while zoneChoisie still names the zone that was edited.
        if (reglages.reglagesModifies)
            reglages.ecrireReglages();
        reglages.instantanes.clear();
        zoneChoisie = i;
        if (i >= 0 && instrument != nullptr && (size_t) i < instrument->zones.size())
        {
            noteRetenue = instrument->zones[(size_t) i].note;
            coucheRetenue = instrument->zones[(size_t) i].layer;
        }
        if (i >= 0 && instrument != nullptr)
            reglages.showZoneValues (i);
    }
    else if (i >= 0 && instrument != nullptr)
    {
        // The same index can belong to a new instrument, so the remembered cell is refreshed here
        // too. The knobs wait for 1500 ms without an edit: after an edit at 10000, a call at 11000
        // leaves them alone and one at 11500 reloads them.
        if ((size_t) i < instrument->zones.size())
        {
            noteRetenue = instrument->zones[(size_t) i].note;
            coucheRetenue = instrument->zones[(size_t) i].layer;
        }
        // A knob being moved is never overwritten by a re-selection of its own cell.
        if (horloge() - reglages.derniereEditionMs >= 1500.0)
            reglages.showZoneValues (i);
    }

    analysisReader.montrer (instrument, i);

    grille.montrer (instrument);
    grille.selection = i;
    grille.repaint();
    majGrillePortee();
    majBoutons();
    publishProperties();
    repaint();
}

void DNAPanel::instrumentChange()
{
    const auto instrument = moteur.slot.courant();
    const int zone = DNAEdition::retrouver (instrument.get(), noteRetenue, coucheRetenue);
    // Selection comes before layout because it hands the instrument to the grid, where
    // zonesCardHeight() reads the layer count.
    choisir (zone);
    // Another instrument may need another height (its velocity layers' rows).
    if (! scroller.getBounds().isEmpty())
        layoutPage (scroller.getBounds());
    // setSize() calls resized() only when the size changes, but the cards can need new heights
    // inside a page of the same size.
    resized();
    listenCard.rebuildIfLooping (horloge());
}

void DNAPanel::majGrillePortee()
{
    const auto instrument = moteur.slot.courant();
    DNARegion region { 0, -1, 0, 127 };
    // The default is assigned again so that nothing a failed deCase() may have written reaches the
    // grid.
    if (instrument == nullptr || ! DNARegion::deCase (*instrument, zoneChoisie, region))
        region = { 0, -1, 0, 127 };
    grille.region = region;
    grille.wholeInstrument = reglages.modeEdition == 1;
    grille.followedNote = reglages.modeEdition == 2 ? reglages.derniereNote : -1;
    grille.repaint();
}

void DNAPanel::majBoutons()
{
    const auto instrument = moteur.slot.courant();
    // zoneOk only says that the index exists; ready also needs jouable() to accept the zone, and
    // it governs playing the model, the knobs and the reset.
    const bool zoneOk = instrument != nullptr && zoneChoisie >= 0 && (size_t) zoneChoisie < instrument->zones.size();
    const bool ready = instrument != nullptr && DNAPaireAB::jouable (*instrument, zoneChoisie);
    const bool analysing = moteur.analysis.etat().running;
    const bool calibrating = moteur.calibration.etat().running;
    const bool abPlaying = moteur.ab.playing.load();
    // The host's player can belong to another owner, so Stop is enabled only for sound this panel
    // started.
    const bool ownSound = hote.getOwner() == this && hote.isPlaying();
    const bool limit = instrument != nullptr && instrument->maxSeconds > 0.0;

    boutonAnalyser.setEnabled (zoneOk && ! analysing);
    comparison.boutonComparer.setEnabled (zoneOk && ! comparison.comparaisonEnCours.load());
    boutonAnalyserTout.setEnabled (instrument != nullptr && ! instrument->zones.empty() && ! analysing);
    boutonJouerSample.setEnabled (zoneOk);
    boutonJouerModele.setEnabled (ready);
    // Stays enabled during playback even if the zone is no longer ready, so that the loop can
    // still be stopped.
    listenCard.boutonBoucleAB.setEnabled (ready || abPlaying);
    for (auto& knob : reglages.potsModele)
    {
        knob->setVisible (ready);
        knob->setEnabled (! calibrating);
    }
    calibrationControls.majBoutons (instrument != nullptr, ready, limit, calibrating);
    folders.boutonVider.setEnabled (! folders.clearPending && moteur.watcher.folder != juce::File());
    boutonArreter.setEnabled (ownSound);

    const auto caption = DNATabTextes::texteReset (reglages.modeEdition);
    if (reglages.boutonRemettre.getButtonText() != caption)
        reglages.boutonRemettre.setButtonText (caption);
    reglages.boutonRemettre.setTooltip (DNATabTextes::aideReset (reglages.modeEdition));
    bool anyObject = false;
    if (instrument != nullptr)
        for (const auto& z : instrument->zones)
            anyObject = anyObject || z.calibratedParams.isObject();
    // zoneOk is tested first because it guards the index.
    const bool ownObject = zoneOk && instrument->zones[(size_t) zoneChoisie].calibratedParams.isObject();
    // In mode 1 one calibrated zone anywhere is enough; in the other modes the selected zone
    // itself must have calibrated parameters.
    reglages.boutonRemettre.setEnabled (! calibrating && ready && (reglages.modeEdition == 1 ? anyObject : ownObject));
}

void DNAPanel::afterSettingsApplied()
{
    reglages.reglagesModifies = false;
    reglages.casesModifiees.clear();
    reglages.instantanes.clear();
    const int zone = zoneChoisie;
    // With -1 here, choisir() sees a change of zone and reloads the knobs at once, skipping the
    // 1500 ms wait. The modified flag is already false, so nothing is written back.
    zoneChoisie = -1;
    choisir (zone);
    listenCard.rebuildIfLooping (horloge());
}

