#include "ui/dna/DNAPanel.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/edit/DNATabTextes.h"
#include "ui/kit/Dialogs.h"

void DNAPanel::surChangementModele()
{
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr || zoneChoisie < 0 || (size_t) zoneChoisie >= instrument->zones.size()
        || (size_t) zoneChoisie >= instrument->zoneParams.size() || ! instrument->zoneParams[(size_t) zoneChoisie].valid)
        return;
    auto copy = std::make_shared<DNAInstrument> (*instrument);
    DNAEdition::Valeurs knobs {};
    for (size_t i = 0; i < knobs.size() && i < potsModele.size(); ++i)
        knobs[i] = (float) potsModele[i]->getValue();
    casesModifiees.clear();
    if (modeEdition == 1)
    {
        if (instantanes.empty())
            DNAEdition::prendreInstantane (*instrument, zoneChoisie, instantanes, valeursReference);
        casesModifiees = DNAEdition::appliquerGlobal (*copy, instantanes, valeursReference, knobs);
    }
    else
    {
        DNAEdition::appliquerUne (*copy, zoneChoisie, knobs);
        casesModifiees.push_back ({ copy->zones[(size_t) zoneChoisie].note, copy->zones[(size_t) zoneChoisie].layer });
    }
    moteur.slot.publier (copy);
    grille.montrer (copy);
    inspecteur.instrument = copy;
    ecoute.redemanderSiBoucle (horloge());
    derniereEditionMs = horloge();
    reglagesModifies = true;
    PollTicker::join (*this, 100);
    repaint (modelArea);
}

void DNAPanel::ecrireReglages()
{
    reglagesModifies = false;
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr)
    {
        casesModifiees.clear();
        return;
    }
    const auto touched = casesModifiees;
    casesModifiees.clear();
    if (! ecrireCalibratedParams (*instrument, DNAEdition::ecritsDe (*instrument, touched)))
    {
        // The file cannot be parsed at this moment: the cells stay pending and a later tick retries.
        casesModifiees = touched;
        reglagesModifies = true;
        derniereEditionMs = horloge();
    }
}

bool DNAPanel::ecrireCalibratedParams (const DNAInstrument& instrument, const std::vector<DNAEdition::Ecrit>& writes)
{
    const auto result = DNAEdition::ecrireCalibratedParams (instrument.folder, writes);
    if (result.illisible)
    {
        texteScoreModele = "Cannot save the settings: instrument.json is not valid right now; the settings wait and are tried again.";
        repaint();
        majProprietes();
        return false;
    }
    if (result.erreur.isNotEmpty())
    {
        texteScoreModele = "Cannot save the settings: " + result.erreur;
        repaint();
        majProprietes();
    }
    return true;
}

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
    const int zone = DNAEdition::prochaineCase (*instrument, fileCalibration, taken);
    if (zone < 0)
        return;
    choisir (zone);
    moteur.calibration.lancer (instrument, zone);
    texteScoreModele = DNATabTextes::calibrerTout (totalCalibration - (int) fileCalibration.size(), totalCalibration, taken.first,
                                                   taken.second);
    majProprietes();
    repaint();
}

void DNAPanel::changerPortee (int scope)
{
    if (scope == modeEdition)
        return;
    if (reglagesModifies)
        ecrireReglages();
    instantanes.clear();
    modeEdition = scope;
    if (scope == 2 && derniereNote >= 0)
        suiviEnAttente = true;
    majGrillePortee();
    majBoutons();
    majProprietes();
    repaint();
}

void DNAPanel::remettre()
{
    const auto instrument = moteur.slot.courant();
    if (instrument == nullptr || zoneChoisie < 0 || (size_t) zoneChoisie >= instrument->zones.size())
        return;
    if (modeEdition != 1)
    {
        reglagesModifies = false;
        derniereEditionMs = 0.0;
        casesModifiees.clear();
        const auto& z = instrument->zones[(size_t) zoneChoisie];
        ecrireCalibratedParams (*instrument, { { z.note, z.layer, juce::var() } });
        return;
    }
    int count = 0;
    for (const auto& z : instrument->zones)
        count += z.calibratedParams.isObject() ? 1 : 0;
    juce::Component::SafePointer<DNAPanel> self (this);
    Dialogs::get().confirm ("Reset every cell?",
                            "The hand settings and calibrations of " + juce::String (count)
                                + " cell(s) are forgotten: every cell goes back to its measured DNA.",
                            "Reset all", [self] (bool ok)
    {
        auto* panel = self.getComponent();
        if (! ok || panel == nullptr)
            return;
        const auto current = panel->moteur.slot.courant();
        if (current == nullptr)
            return;
        panel->reglagesModifies = false;
        panel->derniereEditionMs = 0.0;
        panel->casesModifiees.clear();
        panel->instantanes.clear();
        std::vector<DNAEdition::Ecrit> writes;
        for (const auto& z : current->zones)
            if (z.calibratedParams.isObject())
                writes.push_back ({ z.note, z.layer, juce::var() });
        panel->ecrireCalibratedParams (*current, writes);
    });
}

void DNAPanel::calibrer()
{
    if (reglagesModifies)
        ecrireReglages();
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
    if (reglagesModifies)
        ecrireReglages();
    fileCalibration.clear();
    for (size_t j = 0; j < instrument->zones.size() && j < instrument->zoneParams.size(); ++j)
        if (instrument->zoneParams[j].valid)
            fileCalibration.push_back ({ instrument->zones[j].note, instrument->zones[j].layer });
    totalCalibration = (int) fileCalibration.size();
    lancerSuivant();
}

void DNAPanel::apresReglagesAppliques()
{
    reglagesModifies = false;
    casesModifiees.clear();
    instantanes.clear();
    const int zone = zoneChoisie;
    zoneChoisie = -1;
    choisir (zone);
    ecoute.redemanderSiBoucle (horloge());
}

bool DNAPanel::bougerReglage (const juce::String& name, double value)
{
    for (auto& knob : potsModele)
        if (knob->paramId == "dna_model_" + name)
        {
            if (! knob->isVisible())
                return false;
            knob->setValue (value, juce::sendNotificationSync);
            return true;
        }
    return false;
}
