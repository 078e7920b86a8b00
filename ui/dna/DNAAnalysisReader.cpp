/*
 * Fills the inspector with one zone's analysis profile and sample. montrer records the choice and
 * handles the absence of a zone, lire decides whether the files must be read and starts a job, and
 * the function that job returns puts the result into the panel. Two keys steer this: analysisKey
 * names the files the inspector holds, requestedFilesKey those being waited for.
 */
#include "ui/dna/DNAAnalysisReader.h"
#include "engines/dna/DNAAnalysisFile.h"
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "ui/dna/DNAPanel.h"

void DNAAnalysisReader::montrer (const std::shared_ptr<const DNAInstrument>& instrument, int i)
{
    auto& inspecteur = tab.inspecteur;
    inspecteur.instrument = instrument;
    inspecteur.zone = i;
    // The null test must come first, as the last test reads the instrument. Together they let lire
    // index the zones without checking again.
    if (instrument == nullptr || i < 0 || (size_t) i >= instrument->zones.size())
    {
        inspecteur.analysed = false;
        inspecteur.message = "Select a zone.";
        inspecteur.analysisKey.clear();
        // Emptying this key makes a read still under way fail the comparison when it returns, so
        // it cannot overwrite the message.
        requestedFilesKey.clear();
    }
    else
        lire (*instrument, i);
    inspecteur.repaint();
}

void DNAAnalysisReader::lire (const DNAInstrument& instrument, int zone)
{
    auto& inspecteur = tab.inspecteur;
    const auto& z = instrument.zones[(size_t) zone];
    if (! z.dna.has_value() || z.dna->analysisFile.isEmpty())
    {
        inspecteur.analysed = false;
        inspecteur.message = "This zone is not analysed yet: click Analyze.";
        inspecteur.analysisKey.clear();
        requestedFilesKey.clear();
        return;
    }
    const auto analysisName = z.dna->analysisFile;
    const auto analysis = DNAInstrumentLoader::dansLeDossier (instrument.folder, analysisName);
    const auto sample = DNAInstrumentLoader::dansLeDossier (instrument.folder, z.sample);
    // Both identities go into the key, so a change to either file alone leads to a new read.
    const auto key = DNAEdition::identite (analysis) + DNAEdition::identite (sample);
    if (key == inspecteur.analysisKey)
    {
        inspecteur.analysed = true;
        return;
    }
    if (key == requestedFilesKey)
        return;   // already being read
    requestedFilesKey = key;
    inspecteur.analysed = false;
    inspecteur.message = juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"));
    // The job captures copies of the paths and names, not the instrument or the zone, so it does
    // not depend on either staying alive.
    tab.runJob ("inspecteur", [analysis, sample, key, analysisName] (const std::atomic<bool>&)
    {
        // std::function needs a callable that can be copied; shared pointers allow that without
        // duplicating the profile or the samples.
        auto profile = std::make_shared<DNAProfile>();
        const auto reason = DNAAnalysisFile::lire (analysis, *profile);
        auto samples = std::make_shared<std::vector<float>>();
        if (reason.isEmpty())
        {
            const auto son = DNASampleLoader::lire (sample);
            // If the sample cannot be read, the vector stays empty and the analysis is still
            // shown.
            if (son.error.isEmpty() && son.buffer.getNumChannels() > 0)
                *samples = son.mono();
        }
        return std::function<void (DNAPanel&)> ([profile, samples, key, reason, analysisName] (DNAPanel& panel)
        {
            // Counted before the key is compared, so dropped results are included.
            ++panel.analysisReader.analysisReads;
            if (key != panel.analysisReader.requestedFilesKey)
                return;   // another zone was chosen meanwhile
            panel.analysisReader.requestedFilesKey.clear();
            auto& view = panel.inspecteur;
            if (reason.isNotEmpty())
            {
                view.message = "Cannot read " + analysisName + ": " + reason + ". Analyze again.";
                // With both keys empty, the next time this zone is shown its files are read again.
                view.analysisKey.clear();
                view.analysed = false;
            }
            else
            {
                view.profile = std::move (*profile);
                view.samples = std::move (*samples);
                view.analysisKey = key;
                view.analysed = true;
            }
            view.repaint();
        });
    });
}
