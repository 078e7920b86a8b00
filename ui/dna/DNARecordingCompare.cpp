/*
 * Scores another recording against the selected zone's sample and shows the result in the tab's
 * status line. The chooser and compareWith() both find the reference sample and end in comparer(),
 * which marks the comparison as running and hands the scoring to the tab's job runner. The job
 * returns a function that takes the panel, and that function shows the line and clears the mark.
 */
#include "ui/dna/DNARecordingCompare.h"
#include "engines/dna/DNAComparaison.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "ui/dna/DNAPanel.h"
#include "ui/kit/Dialogs.h"

DNARecordingCompare::DNARecordingCompare (DNAPanel& owner) : tab (owner)
{
    boutonComparer.setName ("boutonComparer");
    boutonComparer.setTooltip ("Score how close another audio file is to the selected zone's sample (0 = identical)");
    boutonComparer.onClick = [this] { choisirComparaison(); };
}

void DNARecordingCompare::compareWith (const juce::File& other)
{
    const auto instrument = tab.moteur.slot.courant();
    const int zone = tab.zoneChoisie;
    if (instrument != nullptr && zone >= 0 && zone < (int) instrument->zones.size())
        comparer (instrument, zone, DNAInstrumentLoader::dansLeDossier (instrument->folder, instrument->zones[(size_t) zone].sample), other);
}

void DNARecordingCompare::choisirComparaison()
{
    const auto instrument = tab.moteur.slot.courant();
    const int zone = tab.zoneChoisie;
    if (instrument == nullptr || zone < 0 || zone >= (int) instrument->zones.size())
        return;
    const auto reference = DNAInstrumentLoader::dansLeDossier (instrument->folder, instrument->zones[(size_t) zone].sample);
    // The callback holds the instrument, zone and reference from the moment the chooser opened, so
    // changing the selection meanwhile does not change what is compared. A cancelled chooser gives
    // an empty file, which fails existsAsFile().
    Dialogs::get().chooseFile (tab.selecteurFichier, "Compare with...", reference.getParentDirectory(), "*.wav;*.aif;*.aiff;*.flac", false,
                               [this, instrument, zone, reference] (juce::File other)
                               {
                                   if (other.existsAsFile())
                                       comparer (instrument, zone, reference, other);
                               });
}

void DNARecordingCompare::comparer (std::shared_ptr<const DNAInstrument> instrument, int zone, const juce::File& reference, const juce::File& other)
{
    if (instrument == nullptr || zone < 0 || zone >= (int) instrument->zones.size())
        return;
    // Set before majBoutons(), which reads it to disable Compare.
    comparaisonEnCours.store (true);
    tab.texteScoreModele = "Comparing with " + other.getFileName() + "...";
    tab.majBoutons();
    tab.repaint();
    // Weights and note are copied out so that the job needs neither the instrument nor the panel.
    const auto weights = instrument->scoreWeights;
    const int note = instrument->zones[(size_t) zone].note;
    tab.runJob ("compare", [reference, other, note, weights] (const std::atomic<bool>&)
    {
        const auto line = DNAComparaison::comparer (reference, other, note, weights);
        return std::function<void (DNAPanel&)> ([line] (DNAPanel& panel)
        {
            panel.texteScoreModele = line;
            // Cleared before majBoutons() so that the button can be enabled again.
            panel.comparison.comparaisonEnCours.store (false);
            panel.majBoutons();
            panel.publishProperties();
            panel.repaint();
        });
    });
}
