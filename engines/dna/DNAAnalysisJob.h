#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAProfile.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <memory>
#include <vector>

/** The "DNA analysis" thread: measures the DNA of queued zones of an instrument snapshot, writes
    each zone's analysis file and attack residual into the folder's "analysis" folder and its "dna"
    object into instrument.json (through DNAInstrumentLoader::modifier). It never hands anything to
    the engine: the folder watcher sees the rewritten file.
    Thread: lancer, the destructor and the status copies on the message thread (or any one owner);
    run and analyserZone on the job's own thread. */
class DNAAnalysisJob : public juce::Thread
{
public:
    struct Etat
    {
        bool running = false;
        int32_t done = 0, total = 0;
        juce::String message;
        juce::StringArray errors;
    };

    DNAAnalysisJob();
    ~DNAAnalysisJob() override;

    /** Queues the zones and starts; does nothing while running, or for a null instrument or an
        empty list. */
    void lancer (std::shared_ptr<const DNAInstrument> instrument, std::vector<int32_t> zoneIndices);

    /** A copy of the status, taken under the job's lock. */
    Etat etat() const;

    /** Asks the job to stop: the current zone returns early and writes nothing. */
    void arreter() { stopRequested.store (true); }

    void run() override;

    /** Analyses one zone of the instrument; the error text, empty when done or stopped. */
    juce::String analyserZone (const DNAInstrument::Zone& zone);

    /** The zone's "dna" object as JSON. */
    static juce::var resume (const DNAProfile& profile, const juce::String& analysisFile);

    /** "C4 mf": the note's name and octave (60 is C4), a blank and the layer. */
    static juce::String etiquette (const DNAInstrument::Zone& zone);

    /** The layer part of the file names: "all" for an empty layer, the layer itself when it is
        already a legal file name, else its cleaned form, "_" and 8 hex digits of a hash of the
        exact layer text (so that layers cleaning to one name keep separate files). */
    static juce::String partieCouche (const juce::String& layer);

    /** Rounds x to k decimals (halves away from zero), computed in double. */
    static double decimales (double x, int k);
    /** Rounds x to 3 significant digits; 0 for 0 or a value that is not finite. */
    static double significatifs (double x);

    /** Highest sample rate analysed (the highest audio interfaces offer). */
    static constexpr double maxSampleRate = 768000.0;

    std::atomic<bool> stopRequested { false };

private:
    std::shared_ptr<const DNAInstrument> instrument;
    std::vector<int32_t> queue;
    mutable juce::CriticalSection lock;
    Etat state;
    JUCE_DECLARE_NON_COPYABLE (DNAAnalysisJob)
};
