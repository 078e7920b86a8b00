#include "engines/dna/DNAImports.h"
#include <juce_events/juce_events.h>

void DNAImports::ajouter (std::shared_ptr<const DNAInstrument> instrument, const juce::StringArray& files, Finished fin, int note)
{
    if (instrument == nullptr)
        return;
    auto compteur = enVol;
    compteur->fetch_add (1);
    jobs.submit ({}, [instrument = std::move (instrument), files, compteur, fin = std::move (fin), note] (const std::atomic<bool>&)
    {
        // Runs to its end even when the owner goes: the files copied so far stay consistent with
        // instrument.json, and the folder watcher finds them on its next check.
        auto bilan = DNASampleImporter::importer (*instrument, files, note);
        if (! juce::MessageManager::callAsync ([compteur, fin, bilan]
            {
                compteur->fetch_sub (1);
                if (fin)
                    fin (bilan);
            }))
            compteur->fetch_sub (1);
    });
}
