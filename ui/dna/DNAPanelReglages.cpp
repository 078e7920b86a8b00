/*
 * Starts calibrations, for the selected zone or for a queue of cells, and reselects the zone after
 * settings are applied. calibrerTout() fills the queue and lancerSuivant() takes one cell from it
 * per call, doing nothing while a calibration is running. Pending knob edits are written before a
 * calibration starts.
 */
#include "ui/dna/DNAPanel.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "ui/kit/Dialogs.h"

void DNAPanel::lancerSuivant()
{
    if (fileCalibration.empty() || moteur.calibration.etat().running)
        return;
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr)
    {
        fileCalibration.clear();
        return;
    }
    Case taken;
    // The queue holds note and layer pairs, not indices, so each cell is looked up in the
    // instrument that is current now.
    const int zone = DNAEdition::prochaineCase (*instrument, fileCalibration, taken);
    if (zone < 0)
        return;
    choisir (zone);
    moteur.calibration.lancer (instrument, zone);
    // Progress is the total less what is still queued: 8 cells with 5 left passes 3.
    texteScoreModele = DNATabTextes::calibrerTout (totalCalibration - (int) fileCalibration.size(), totalCalibration, taken.first,
                                                   taken.second);
    majProprietes();
    repaint();
}

void DNAPanel::calibrer()
{
    if (reglages.reglagesModifies)
        reglages.ecrireReglages();
    if (! moteur.calibration.lancer (moteur.slot.courant(), zoneChoisie))
    {
        texteScoreModele = "Cannot calibrate this zone now.";
        repaint();
    }
    majBoutons();
    majProprietes();
}

void DNAPanel::calibrerTout()
{
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr)
        return;
    if (reglages.reglagesModifies)
        reglages.ecrireReglages();
    fileCalibration.clear();
    for (size_t j = 0; j < instrument->zones.size() && j < instrument->zoneParams.size(); ++j)
        if (instrument->zoneParams[j].valid)
            fileCalibration.push_back ({ instrument->zones[j].note, instrument->zones[j].layer });
    totalCalibration = (int) fileCalibration.size();
    lancerSuivant();
}

void DNAPanel::apresReglagesAppliques()
{
    // Cleared before choisir(), which would otherwise write the settings again.
    reglages.reglagesModifies = false;
    reglages.casesModifiees.clear();
    reglages.instantanes.clear();
    const int zone = zoneChoisie;
    zoneChoisie = -1;
    choisir (zone);
    ecoute.redemanderSiBoucle (horloge());
}

