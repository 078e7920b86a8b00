#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include "engines/dna/DNAProfile.h"
#include "engines/dna/DNAScore.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/** The "DNA calibration" thread: fits 11 of the 12 model settings of one zone to the zone's
    reference recording (render, score, let CMA-ES or Nelder-Mead propose; CMA-ES first measures
    how steeply the score answers each setting and cuts its first steps to that), and writes the best
    settings and their score into instrument.json when they beat the zone's current ones. It never
    hands anything to the engine: the folder watcher sees the rewritten file.
    Thread: lancer, the destructor, etat and the stop on the message thread (or one owner); run on
    the calibration's own thread; calibrer on any thread. */
class DNACalibrator : public juce::Thread
{
public:
    /** The published progress; copied whole under stateLock. */
    struct Etat
    {
        bool running = false;
        int32_t tries = 0, generations = 0;
        double startScore = 0, bestScore = 0, seconds = 0;
        std::vector<float> curve;
        juce::String message;
        DNAParams bestParams;
    };

    /** One calibration's fixed inputs, read-only while it runs (shared by the worker threads). */
    struct Probleme
    {
        std::vector<float> reference;
        DNAProfile referenceProfile;
        double sampleRate = 44100.0;
        DNAScore::Poids weights;
        DNAParams startParams;
        DNAOfflineRenderer::Note note;
    };

    /** What a test or a benchmark may put in place of the real thing; the defaults are the real thing. */
    struct Banc
    {
        /** Scores one candidate (default: juger). Called on several threads at once. */
        std::function<double (const DNAParams&)> juge;
        /** Hardware threads for the worker rule; 0 asks the platform. */
        int hardwareThreads = 0;
        /** Told the population of every CMA-ES optimiser built, the first included. */
        std::function<void (int population)> nouvelOptimiseur;
    };

    DNACalibrator();
    ~DNACalibrator() override;

    /** Starts calibrating zone `zoneIndex` of `instrument`. False, changing nothing, while running,
        for a null instrument, an index outside its records, or a zone whose record is not valid. */
    bool lancer (std::shared_ptr<const DNAInstrument> instrument, int32_t zoneIndex);

    /** A copy of the progress, taken under stateLock. */
    Etat etat() const;

    void run() override;

    /** One calibration without the thread; `progress` is called on the calling thread after the
        start score and after every generation or iteration. Returns the final state. */
    static Etat calibrer (const Probleme& problem, double maxSeconds, const juce::String& optimizer,
                          const std::atomic<bool>& stop, const std::function<void (const Etat&)>& progress);
    /** The same with parts put in place of the real ones. */
    static Etat calibrer (const Probleme& problem, double maxSeconds, const juce::String& optimizer,
                          const std::atomic<bool>& stop, const std::function<void (const Etat&)>& progress,
                          const Banc& banc);

    /** Builds the problem of zone `zoneIndex`: loads its sample (mono mix), analyses it afresh
        (`analysing` is called first; `stop` may cut the analysis short), takes the weights, the
        zone's record and its note. False with the "Cannot calibrate: ..." text in `error`. */
    static bool preparer (const DNAInstrument& instrument, int32_t zoneIndex, const std::atomic<bool>* stop,
                          Probleme& problem, juce::String& error, const std::function<void()>& analysing = {});

    /** Rows of DNAParamsBuilder::reglages searched: all but levelDb, in table order. */
    static std::vector<int> reglagesCales();
    /** True for the settings searched on a logarithmic scale. */
    static bool logarithmique (const char* name);
    /** `params` with the searched settings taken from unit coordinates x (clamped to 0..1). */
    static DNAParams appliquer (DNAParams params, const std::vector<double>& x);
    /** The unit coordinates of the searched settings of `params` (each clamped to its range). */
    static std::vector<double> coordonnees (const DNAParams& params);
    /** The CMA-ES starting step of each searched setting, in unit coordinates. */
    static std::vector<double> pasUnitaires();
    /** The share of the start score that one setting's first step may change it by. */
    static constexpr double sensitivityShare = 0.001;
    /** The first CMA-ES steps cut to the score's sensitivity. `probes` holds, for every searched
        setting in order, the start moved one step up then one step down (inside the cube) and
        `scores` their scores. A setting whose two steps both score worse, by more than
        sensitivityShare of the start score `s0` (by the parabola through the three points), gets
        the step that changes the score by that much, never below a thousandth of its step; the
        others keep theirs. */
    static std::vector<double> stepsForSensitivity (const std::vector<double>& x0, double s0,
                                                    const std::vector<std::vector<double>>& probes,
                                                    const std::vector<double>& scores, const std::vector<double>& steps);
    /** The rendering of `params` scored against the problem's reference (DNAScore total). */
    static double juger (const Probleme& problem, const DNAParams& params);
    /** The time limit of a calibration: `maxSeconds` when above 0, else 60 s. */
    static double limiteSecondes (double maxSeconds) { return maxSeconds > 0.0 ? maxSeconds : 60.0; }
    /** Worker threads for one generation: 1 below 2 hardware threads, else min(population, h - 1). */
    static int ouvriers (int population, int hardwareThreads);

    /** The save decision: enregistrer when the result is strictly better than its start, else the
        nothing-saved note. */
    static juce::String conclure (const juce::File& folder, int note, const juce::String& layer, const Etat& result);
    /** Writes the best settings and score into every zone of the folder's instrument.json with
        this note and layer; the English note of the outcome (three leading blanks). */
    static juce::String enregistrer (const juce::File& folder, int note, const juce::String& layer, const Etat& result);

    /** Set to stop; read by the calibration, its workers and the reference analysis. */
    std::atomic<bool> stopRequested { false };
    mutable juce::CriticalSection stateLock;

private:
    void publier (const std::function<void (Etat&)>& change);

    std::shared_ptr<const DNAInstrument> instrument;
    int32_t zone = -1;
    Etat state;
    JUCE_DECLARE_NON_COPYABLE (DNACalibrator)
};
