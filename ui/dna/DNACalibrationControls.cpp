/*
 * Runs calibrations for one zone or for a queue of zones, and reports their progress to the tab.
 * calibrateAll fills the queue and starts the first zone; each later call of tick starts the next
 * one once the engine is idle. tick also copies the score curve and new messages from the engine.
 */
#include "ui/dna/DNACalibrationControls.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "ui/dna/DNAPanel.h"

DNACalibrationControls::DNACalibrationControls (DNAPanel& owner) : tab (owner)
{
    boutonCalibrer.setName ("boutonCalibrer");
    boutonStop.setName ("boutonStop");
    boutonCalibrerTout.setName ("boutonCalibrerTout");
    boutonCalibrerTout.setTooltip ("Calibrate every analysed zone, one after the other");
    boutonCalibrerTout.onClick = [this] { calibrateAll(); };
    boutonCalibrer.setTooltip ("Calibrate this zone: try variations of the settings and keep what sounds closest to the sample (score)");
    boutonCalibrer.onClick = [this] { calibrer(); };
    boutonStop.setTooltip ("Stop the calibration and keep the best settings found so far");
    boutonStop.onClick = [this]
    {
        // The queue is emptied before the stop is requested; otherwise tick would start the next
        // zone as soon as this one ended.
        fileCalibration.clear();
        tab.moteur.calibration.stopRequested.store (true);
    };
}

void DNACalibrationControls::lancerSuivant()
{
    auto& moteur = tab.moteur;
    if (fileCalibration.empty() || moteur.calibration.etat().running)
        return;
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr)
    {
        fileCalibration.clear();
        return;
    }
    Case taken;
    const int zone = DNAEdition::prochaineCase (*instrument, fileCalibration, taken);
    if (zone < 0)
        return;
    tab.choisir (zone);
    moteur.calibration.lancer (instrument, zone);
    // The progress number is the total less what is still queued: 5 in all with 3 left gives 2.
    tab.texteScoreModele = DNATabTextes::calibrerTout (totalCalibration - (int) fileCalibration.size(), totalCalibration, taken.first,
                                                       taken.second);
    tab.publishProperties();
    tab.repaint();
}

void DNACalibrationControls::calibrer()
{
    // Pending edits are written before the slot is read for the launch below.
    if (tab.reglages.reglagesModifies)
        tab.reglages.ecrireReglages();
    if (! tab.moteur.calibration.lancer (tab.moteur.slot.courant(), tab.zoneChoisie))
    {
        tab.texteScoreModele = "Cannot calibrate this zone now.";
        tab.repaint();
    }
    tab.majBoutons();
    tab.publishProperties();
}

void DNACalibrationControls::calibrateAll()
{
    const auto instrument = tab.moteur.slot.courant();
    if (instrument == nullptr)
        return;
    if (tab.reglages.reglagesModifies)
        tab.reglages.ecrireReglages();
    fileCalibration.clear();
    for (size_t j = 0; j < instrument->zones.size() && j < instrument->zoneParams.size(); ++j)
        if (instrument->zoneParams[j].valid)
            fileCalibration.push_back ({ instrument->zones[j].note, instrument->zones[j].layer });
    totalCalibration = (int) fileCalibration.size();
    lancerSuivant();
}

void DNACalibrationControls::tick()
{
    // Unwritten edits hold the queue back until they are written.
    if (! fileCalibration.empty() && ! tab.moteur.calibration.etat().running && ! tab.reglages.reglagesModifies)
        lancerSuivant();

    const auto calibration = tab.moteur.calibration.etat();
    bool differs = calibration.curve.size() != courbeScore.scores.size();
    for (size_t i = 0; ! differs && i < calibration.curve.size(); ++i)
        differs = ! (calibration.curve[i] == courbeScore.scores[i]);
    if (differs)
    {
        courbeScore.scores = calibration.curve;
        courbeScore.repaint();
    }
    // Each message is copied once, so a text set elsewhere stays visible until the engine's
    // message changes.
    if (calibration.message.isNotEmpty() && calibration.message != lastCalibrationMessage)
    {
        lastCalibrationMessage = calibration.message;
        tab.texteScoreModele = calibration.message;
        tab.repaint();
    }
}

void DNACalibrationControls::majBoutons (bool instrument, bool ready, bool limit, bool calibrating)
{
    boutonCalibrer.setEnabled (ready && ! calibrating && limit);
    // The queue test keeps this button off between two zones too, when nothing is running for a
    // moment.
    boutonCalibrerTout.setEnabled (instrument && ! calibrating && fileCalibration.empty() && limit);
    boutonStop.setEnabled (calibrating);
}
