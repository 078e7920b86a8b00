// The 200 ms poll and the resynchronisation of the pages after a whole-state change.
#include "ui/editor/PluginEditor.h"
#include "instrument/PluginProcessor.h"
#include "ui/kit/Dialogs.h"

void OndavellEditor::timerCallback()
{
    if (! bandOpen)
        majBandeEnveloppe();
    // Compared for difference, not order, so several changes between two ticks cost one refresh: a
    // counter going from 5 to 8 re-reads the pages once. refreshAllFromState stores the new value
    // itself.
    if (processor.stateChangeCounter.load() != lastSeenStateCounter)
        refreshAllFromState (true);
    // Flags changed elsewhere (mixer strips, a loaded preset) show within one tick.
    updateLayerBtnAppearance();
    // Runs at each tick, even when the counter has not moved, because the button states can change
    // without it.
    updateSynthLayerBtnAppearance();
    majSoloMuteParties();
}

void OndavellEditor::majSoloMuteParties()
{
    layerBars.majSoloMuteParties (partSoloButtons, partMuteButtons);
}

void OndavellEditor::refreshAllFromState (bool /*updateSynthPresetName*/)
{
    ++refreshCount;
    // Each page re-reads the processor here, in the page order, as the pages are built.
    relireModulation();
    envelopeEditor.rafraichir();
    arpPage.syncFromData();
    // The rows of the master, sampler-layer and synth-layer chains re-read their slots.
    resyncChainesFx();

    juce::StringArray sf2Lines;
    for (size_t i = 0; i < 4; ++i)
        if (processor.layerMissingSf2[i].isNotEmpty())
        {
            // Layers are numbered from 1 for the user: index 2 is shown as "L3".
            sf2Lines.add ("L" + juce::String ((int) i + 1) + ": " + processor.layerMissingSf2[i]);
            // Cleared as soon as it is noted, so the missing file is reported once and not again
            // at the next refresh.
            processor.layerMissingSf2[i].clear();
        }
    if (! sf2Lines.isEmpty())
    {
        statusLabel.setText ("Missing SF2 (" + juce::String (sf2Lines.size()) + ") - check your drive",
                             juce::dontSendNotification);
        Dialogs::get().message ("SF2 introuvable",
                                "Le(s) fichier(s) suivant(s) n'ont pas ete retrouves (verifiez que le disque est bien "
                                "connecte) :\n\n" + sf2Lines.joinIntoString ("\n"));
    }

    juce::StringArray sampleLines;
    for (size_t i = 0; i < 4; ++i)
        if (processor.layerMissingSamples[i] > 0)
        {
            sampleLines.add ("L" + juce::String ((int) i + 1) + ": " + juce::String (processor.layerMissingSamples[i])
                             + " sample(s) introuvable(s)");
            // Zeroed for the same reason as the SF2 entry: the count is reported a single time.
            processor.layerMissingSamples[i] = 0;
        }
    if (! sampleLines.isEmpty())
    {
        // When both kinds are missing this text replaces the SF2 status, while a dialog message is
        // issued for each.
        statusLabel.setText ("Missing samples - check your drive", juce::dontSendNotification);
        Dialogs::get().message ("Samples introuvables",
                                "Certains samples references par ce preset n'ont pas ete retrouves (verifiez que le "
                                "disque externe est bien connecte) :\n\n" + sampleLines.joinIntoString ("\n"));
    }

    // Marks this state as shown. Callers that refresh directly, such as apresChargement, thereby
    // spare the next tick a second pass over the same change.
    lastSeenStateCounter = processor.stateChangeCounter.load();
    updateLayerBtnAppearance();
    updateSynthLayerBtnAppearance();
    majSoloMuteParties();
}

// The reverse of pushModulationToProcessor: the processor's values overwrite the page's copies, so
// an edit not yet pushed is lost. This is why the save and snapshot paths push first.
void OndavellEditor::relireModulation()
{
    for (int n = 0; n < 4; ++n)
    {
        modulationPage.envs[n] = processor.modEnvs[(size_t) n];
        modulationPage.lfos[n] = processor.modLfos[(size_t) n];
    }
    // Called after all eight copies are replaced, so that the controls are synchronised with the
    // new values.
    modulationPage.syncAllFromData();
}
