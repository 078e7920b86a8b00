/*
 * Searches for the settings of one zone whose rendering comes closest to the zone's sample, a
 * lower score being better, and saves them only if they beat the start. The job's thread goes
 * through preparer, calibrer and conclure in that order, and publishes its status under a lock for
 * etat to copy. The search runs in unit coordinates from 0 to 1 per setting: coordonnees maps
 * settings into them and appliquer maps them back, both in the row order of reglagesCales.
 * calibrer works on an Etat of its own and hands it out through the progress callback.
 */
#include "engines/dna/DNACalibrator.h"
#include "engines/dna/DNAAnalysisJob.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNACmaEs.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNANelderMead.h"
#include "engines/dna/DNASampleLoader.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
/** The CMA-ES starting step of a setting, in its own unit. */
double pasNaturel (const DNAParamsBuilder::Reglage& row)
{
    // For the settings that logarithmique names, the step is a relative change: 0.05 means 5 %.
    // The others are in the setting's own unit. A setting not listed here gets 5 % of its range.
    static const std::pair<const char*, double> steps[] = {
        { "fineCents", 2.0 }, { "decayScale", 0.05 }, { "pluckPosition", 0.005 }, { "hardness", 0.05 },
        { "noiseDb", 3.0 }, { "noiseT60Ms", 0.5 }, { "noiseColorHz", 0.5 }, { "bodyMix", 0.25 },
        { "bodyQScale", 0.3 }, { "residualMix", 0.1 }, { "sympatheticMix", 0.2 },
    };
    for (const auto& [name, step] : steps)
        if (row.name == name)
            return step;
    return ((double) row.maximum - row.minimum) * 0.05;
}

juce::String trois (double x)
{
    return juce::String (x, 3);
}
} // namespace

DNACalibrator::DNACalibrator() : juce::Thread ("DNA calibration") {}

DNACalibrator::~DNACalibrator()
{
    // The search polls this flag rather than the thread's own exit signal, so it must be set
    // before the wait. The wait of up to 20 s leaves time for a rendering in progress to end.
    stopRequested.store (true);
    stopThread (20000);
}

bool DNACalibrator::lancer (std::shared_ptr<const DNAInstrument> ins, int32_t zoneIndex)
{
    // The running test protects more than the status: run reads instrument and zone without a
    // lock, so they may only be replaced while no thread is running.
    if (isThreadRunning() || ins == nullptr || zoneIndex < 0 || (size_t) zoneIndex >= ins->zoneParams.size()
        || (size_t) zoneIndex >= ins->zones.size() || ! ins->zoneParams[(size_t) zoneIndex].valid)
        return false;
    instrument = std::move (ins);
    zone = zoneIndex;
    // Cleared before the thread starts; a flag left over from an earlier stop would end the new
    // run at once.
    stopRequested.store (false);
    {
        const juce::ScopedLock sl (stateLock);
        // The running state is set here rather than in run, so a caller asking for the status
        // right after lancer already sees the job as running.
        state = {};
        state.running = true;
        state.message = "Preparing...";
    }
    startThread (juce::Thread::Priority::normal);
    return true;
}

DNACalibrator::Etat DNACalibrator::etat() const
{
    const juce::ScopedLock sl (stateLock);
    return state;
}

void DNACalibrator::publier (const std::function<void (Etat&)>& change)
{
    // The change is made while the lock is held, so callers should keep it short: etat waits for
    // it.
    const juce::ScopedLock sl (stateLock);
    change (state);
}

bool DNACalibrator::preparer (const DNAInstrument& ins, int32_t zoneIndex, const std::atomic<bool>* stop, Probleme& problem,
                              juce::String& error, const std::function<void()>& analysing)
{
    if (zoneIndex < 0 || (size_t) zoneIndex >= ins.zones.size() || (size_t) zoneIndex >= ins.zoneParams.size())
    {
        error = "Cannot calibrate: there is no such zone.";
        return false;
    }
    const auto& z = ins.zones[(size_t) zoneIndex];
    const auto son = DNASampleLoader::lire (ins.folder.getChildFile (z.sample));
    if (son.error.isNotEmpty() || son.buffer.getNumSamples() == 0 || son.sampleRate > DNAAnalysisJob::maxSampleRate)
    {
        error = "Cannot calibrate: " + (son.error.isNotEmpty() ? son.error
                                        : son.buffer.getNumSamples() == 0 ? juce::String ("the sample is empty")
                                                                          : juce::String ("the sample's rate is above 768 kHz"));
        return false;
    }
    // Everything the score compares against is taken from this one mono mix: its samples, its rate
    // and the profile measured from it.
    problem.reference = son.mono();
    problem.sampleRate = son.sampleRate;
    if (analysing) analysing();
    problem.referenceProfile = DNAAnalyzer::analyser (problem.reference, problem.sampleRate, z.note, stop);

    if (ins.scoreWeights.empty())
    {
        error = "Cannot calibrate: no scoreWeights in instrument.json.";
        return false;
    }
    problem.weights = DNAScore::poidsDepuis (ins.scoreWeights);
    problem.startParams = ins.zoneParams[(size_t) zoneIndex];
    problem.note = {};
    // Equal temperament from A4: note 60 gives 440 * 2^(-9/12) = 261.6 Hz.
    problem.note.frequencyHz = (float) (440.0 * std::pow (2.0, (z.note - 69) / 12.0));
    problem.note.velocity = problem.startParams.referenceVelocity;
    // The note starts at the onset stored for the zone and lasts as long as the reference, so that
    // rendering and recording line up. A zone without stored DNA starts at 0.
    problem.note.startSeconds = z.dna.has_value() ? z.dna->onsetMs / 1000.0 : 0.0;
    problem.note.lengthSeconds = (double) problem.reference.size() / problem.sampleRate;
    problem.note.noteOffSeconds = 0.0;
    return true;
}

void DNACalibrator::run()
{
    // The reference stays valid for the whole run: the instrument is held by the shared pointer,
    // which lancer does not replace while the thread is running.
    const auto& z = instrument->zones[(size_t) zone];
    Probleme problem;
    juce::String error;
    if (! preparer (*instrument, zone, &stopRequested, problem, error,
                    [this] { publier ([] (Etat& e) { e.message = "Analysing the sample..."; }); }))
    {
        publier ([&] (Etat& e) { e.running = false; e.message = error; });
        return;
    }

    const double maxSeconds = limiteSecondes (instrument->maxSeconds);
    const auto result = calibrer (problem, maxSeconds, instrument->optimizer, stopRequested, [this] (const Etat& now)
    {
        publier ([&] (Etat& e)
        {
            // The whole status is copied first and the message set after it, because calibrer's
            // own message may already hold its closing text while the search still goes on.
            e = now;
            e.running = true;
            e.message = "Calibrating: " + juce::String (now.tries) + " tries, best " + trois (now.bestScore)
                      + " (start " + trois (now.startScore) + ")";
        });
    });

    // Saving comes before the final status, so once the job no longer reports itself as running,
    // the outcome in the message is known.
    const auto outcome = conclure (instrument->folder, z.note, z.layer, result);
    publier ([&] (Etat& e)
    {
        e = result;
        e.message = result.message + "  " + juce::String (result.tries) + " tries in " + juce::String (result.seconds)
                  + " s: score " + trois (result.startScore) + " -> " + trois (result.bestScore) + "." + outcome;
    });
}

juce::String DNACalibrator::conclure (const juce::File& folder, int note, const juce::String& layer, const Etat& result)
{
    // Strictly better is required: an equal score leaves instrument.json untouched.
    return result.startScore > result.bestScore ? enregistrer (folder, note, layer, result)
                                                : juce::String ("   Nothing better than the start: nothing saved.");
}

juce::String DNACalibrator::enregistrer (const juce::File& folder, int note, const juce::String& layer, const Etat& result)
{
    // These flags tell the caller why nothing was saved: the edit was never called, "zones" is not
    // an array, or no entry matches the zone.
    bool edited = false, zonesValid = true, found = false;
    const auto written = DNAInstrumentLoader::modifier (folder, [&] (juce::var& root)
    {
        edited = true;
        auto* zones = root.getProperty ("zones", {}).getArray();
        if (zones == nullptr)
        {
            zonesValid = false;
            return false;
        }
        for (auto& e : *zones)
        {
            // The loop goes on after a match, so every entry with this note and layer receives the
            // same result.
            if (! DNAInstrumentLoader::memeZone (e, note, layer))
                continue;
            auto* o = e.getDynamicObject();
            o->setProperty ("calibratedParams", DNAParamsBuilder::versJson (result.bestParams));
            o->setProperty ("score", DNAAnalysisJob::decimales (result.bestScore, 4));
            found = true;
        }
        return found;
    });
    // Tested before the write result, so that a document which could not be edited gets its own
    // message instead of a general write error.
    if (! edited || ! zonesValid)
        return "   NOT SAVED: instrument.json is not valid right now.";
    if (written.failed())
        return "   NOT SAVED: " + written.getErrorMessage();
    // No zone matched: nothing was written.
    return found ? juce::String ("   Saved in instrument.json.")
                 : juce::String ("   NOT SAVED: the zone is no longer in instrument.json.");
}

std::vector<int> DNACalibrator::reglagesCales()
{
    std::vector<int> rows;
    const auto& table = DNAParamsBuilder::reglages();
    // levelDb is left out, so the search never moves it and it keeps its starting value. The order
    // of these rows is the order of the coordinates in appliquer, coordonnees and pasUnitaires;
    // all three must go through this list.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name != "levelDb")
            rows.push_back ((int) i);
    return rows;
}

bool DNACalibrator::logarithmique (const char* name)
{
    if (name == nullptr)
        return false;
    // A setting named here needs a minimum above 0, because the mappings take powers and
    // logarithms of maximum / minimum.
    for (const char* log : { "decayScale", "noiseT60Ms", "bodyQScale", "noiseColorHz" })
        if (std::strcmp (name, log) == 0)
            return true;
    return false;
}

DNAParams DNACalibrator::appliquer (DNAParams params, const std::vector<double>& x)
{
    const auto rows = reglagesCales();
    const auto& table = DNAParamsBuilder::reglages();
    for (size_t i = 0; i < rows.size() && i < x.size(); ++i)
    {
        const auto& row = table[(size_t) rows[i]];
        // A coordinate that is not finite becomes 0, the setting's minimum, and the rest are held
        // within 0 to 1, so a point outside the range gives the setting at its limit.
        const double u = std::clamp (std::isfinite (x[i]) ? x[i] : 0.0, 0.0, 1.0);
        const double lo = row.minimum, hi = row.maximum;
        // Halfway along a range of 0.25 to 4, the logarithmic mapping gives 1 and the linear one
        // 2.125. Equal steps of u are thus equal ratios for the logarithmic settings.
        params.*row.field = (float) (logarithmique (row.name.toRawUTF8()) ? lo * std::pow (hi / lo, u) : lo + (hi - lo) * u);
    }
    return params;
}

std::vector<double> DNACalibrator::coordonnees (const DNAParams& params)
{
    std::vector<double> x;
    const auto& table = DNAParamsBuilder::reglages();
    for (const int r : reglagesCales())
    {
        const auto& row = table[(size_t) r];
        const float lo = row.minimum, hi = row.maximum;
        // The value is brought into its range first, so the logarithm gets a valid ratio and the
        // coordinate lies between 0 and 1.
        const float v = DNAParamsBuilder::borner (r, params.*row.field);
        x.push_back ((double) (logarithmique (row.name.toRawUTF8()) ? std::log (v / lo) / std::log (hi / lo) : (v - lo) / (hi - lo)));
    }
    return x;
}

std::vector<double> DNACalibrator::pasUnitaires()
{
    std::vector<double> steps;
    const auto& table = DNAParamsBuilder::reglages();
    for (const int r : reglagesCales())
    {
        const auto& row = table[(size_t) r];
        const double s = pasNaturel (row), lo = row.minimum, hi = row.maximum;
        // A relative step s is ln (1 + s) on a logarithmic axis: 0.05 over a range of 0.25 to 4
        // gives 0.0488 / 2.773 = 0.0176. A linear step is simply its share of the range.
        steps.push_back (logarithmique (row.name.toRawUTF8()) ? std::log1p (s) / std::log (hi / lo) : s / (hi - lo));
    }
    return steps;
}

std::vector<double> DNACalibrator::stepsForSensitivity (const std::vector<double>& x0, double s0,
                                                       const std::vector<std::vector<double>>& probes,
                                                       const std::vector<double>& scores, const std::vector<double>& steps)
{
    // Shortens the steps of settings to which the score reacts strongly and leaves the others
    // alone. The probes come in pairs, 2i a step up and 2i + 1 a step down along setting i; a
    // setting without a complete pair keeps its step.
    auto cut = steps;
    const double allowed = sensitivityShare * std::abs (s0);
    for (size_t i = 0; i < steps.size() && 2 * i + 1 < probes.size() && 2 * i + 1 < scores.size() && i < x0.size(); ++i)
    {
        // The score along setting i as g t + c t^2 / 2, through the start and the two probes.
        const double hp = probes[2 * i][i] - x0[i], hm = x0[i] - probes[2 * i + 1][i];
        const double dp = scores[2 * i] - s0, dm = scores[2 * i + 1] - s0;
        double g = 0.0, c = 0.0;
        if (hp > 0.0 && hm > 0.0)
        {
            // Solves dp = g hp + c hp^2 / 2 and dm = -g hm + c hm^2 / 2. With both distances 0.1,
            // dp = 0.03 and dm = 0.01, c is 4 and g is 0.1.
            c = 2.0 * (dp * hm + dm * hp) / (hp * hm * (hp + hm));
            g = (dp - c * hp * hp / 2.0) / hp;
        }
        else if (hp > 0.0)
            g = dp / hp;
        else if (hm > 0.0)
            g = -dm / hm;
        // A downward curvature counts as none and the slope is taken without its sign, so the
        // estimate is the larger rise of the two directions.
        const double a = std::max (c, 0.0) / 2.0, b = std::abs (g), h = steps[i];
        // A step that found something better is the right size already.
        if (dp < 0.0 || dm < 0.0 || ! std::isfinite (a) || ! std::isfinite (b) || b * h + a * h * h <= allowed)
            continue;
        // The step whose expected change of the score is the allowed share of it.
        const double s = a > 0.0 ? (std::sqrt (b * b + 4.0 * a * allowed) - b) / (2.0 * a) : allowed / b;
        // s solves a s^2 + b s = allowed. With a = 2, b = 0.1, h = 0.1 and 0.01 allowed, the full
        // step would cost 0.03 and s is (0.3 - 0.1) / 4 = 0.05. The step never grows and never
        // falls below a thousandth of its size. In the case a = 0, b cannot be 0, since the test
        // above would have passed the setting over.
        cut[i] = std::clamp (s, h * 1.0e-3, h);
    }
    return cut;
}

double DNACalibrator::juger (const Probleme& problem, const DNAParams& params)
{
    // Runs on several worker threads at once with the same problem, so it must only read it.
    const auto rendering = DNAOfflineRenderer::rendre (params, problem.note, problem.sampleRate);
    return DNAScore::comparer (problem.reference, problem.referenceProfile, rendering, problem.sampleRate, problem.weights).total;
}

int DNACalibrator::ouvriers (int population, int hardwareThreads)
{
    // Leaves one hardware thread free: 8 threads and 12 candidates give 7 workers.
    // hardware_concurrency may return 0 when the count is unknown, which gives a single worker.
    return hardwareThreads < 2 ? 1 : std::max (1, std::min (population, hardwareThreads - 1));
}

DNACalibrator::Etat DNACalibrator::calibrer (const Probleme& problem, double maxSeconds, const juce::String& optimizer,
                                             const std::atomic<bool>& stop, const std::function<void (const Etat&)>& progress)
{
    return calibrer (problem, maxSeconds, optimizer, stop, progress, Banc());
}

DNACalibrator::Etat DNACalibrator::calibrer (const Probleme& problem, double maxSeconds, const juce::String& optimizer,
                                             const std::atomic<bool>& stop, const std::function<void (const Etat&)>& progress,
                                             const Banc& banc)
{
    // A judge supplied through banc replaces the rendering and scoring. On the CMA-ES path it is
    // called from several threads at once and must allow that.
    const auto juge = banc.juge ? banc.juge : [&problem] (const DNAParams& p) { return juger (problem, p); };
    const auto tell = [&progress] (const Etat& e) { if (progress) progress (e); };
    const double t0 = juce::Time::getMillisecondCounterHiRes();
    const auto elapsed = [t0] { return (juce::Time::getMillisecondCounterHiRes() - t0) / 1000.0; };
    const auto stopped = [&stop] { return stop.load(); };

    Etat E;
    E.running = true;
    const auto x0 = coordonnees (problem.startParams);
    // The start itself is judged first and is the best so far, so the result can never score worse
    // than the start.
    const double s0 = juge (problem.startParams);
    E.startScore = E.bestScore = s0;
    E.bestParams = problem.startParams;
    E.tries = 1;
    E.curve.push_back ((float) s0);
    tell (E);

    // Any other optimizer name, including an empty one, takes the CMA-ES path.
    if (optimizer == "neldermead")
    {
        const auto objective = [&] (const std::vector<double>& x)
        {
            // appliquer holds the point inside the ranges, so a point outside scores like the one
            // at the limit. The best settings are kept here as they appear, not taken from the
            // minimiser at the end.
            const auto p = appliquer (problem.startParams, x);
            const double s = juge (p);
            E.tries += 1;
            if (s < E.bestScore)
            {
                E.bestScore = s;
                E.bestParams = p;
            }
            return s;
        };
        const auto continuer = [&] { return ! stopped() && elapsed() < maxSeconds; };
        const auto progres = [&] (double, int)
        {
            E.curve.push_back ((float) E.bestScore);
            E.generations += 1;
            E.seconds = elapsed();
            tell (E);
        };
        DNANelderMead::minimiser (objective, x0, 0.1, continuer, progres, 1e-4);
        E.message = stopped() ? "Stopped." : elapsed() >= maxSeconds ? "Time limit reached." : "Converged.";
    }
    else
    {
        const int hardware = banc.hardwareThreads > 0 ? banc.hardwareThreads : (int) std::thread::hardware_concurrency();
        // Scores the candidates (unit coordinates inside the cube) on the worker threads.
        const auto scoreAll = [&] (const std::vector<std::vector<double>>& candidates)
        {
            const int count = (int) candidates.size();
            std::vector<double> scores (candidates.size(), 0.0);
            std::atomic<int> next { 0 }, judged { 0 };
            const auto worker = [&]
            {
                // fetch_add hands each index to exactly one worker, and each worker writes only
                // the score of its own index, so the list needs no lock.
                for (int j = next.fetch_add (1); j < count; j = next.fetch_add (1))
                {
                    if (stopped())
                    {
                        // After a stop the remaining candidates get a huge score without being
                        // rendered. Both users of scoreAll test the stop again before reading the
                        // scores, so this value is not taken as a measurement.
                        scores[(size_t) j] = 1.0e9;
                        continue;
                    }
                    scores[(size_t) j] = juge (appliquer (problem.startParams, candidates[(size_t) j]));
                    judged.fetch_add (1);
                }
            };
            std::vector<std::thread> pool;
            // Starts at 1 because the calling thread is itself one of the workers.
            for (int t = 1; t < ouvriers (count, hardware); ++t)
                pool.emplace_back (worker);
            worker();   // the calibration thread takes its share as well
            for (auto& th : pool)
                th.join();
            // E is changed only after all workers have joined. Candidates skipped by a stop are
            // not counted as tries.
            E.tries += judged.load();
            return scores;
        };
        auto bestX = x0;
        const auto keepBest = [&] (const std::vector<std::vector<double>>& candidates, const std::vector<double>& scores)
        {
            for (size_t j = 0; j < candidates.size(); ++j)
                if (scores[j] < E.bestScore)
                {
                    // Keeps the point as it was judged, inside the ranges, so that every optimiser
                    // built from bestX starts at a legal point.
                    bestX = candidates[j];
                    E.bestScore = scores[j];
                    E.bestParams = appliquer (problem.startParams, candidates[j]);
                }
        };

        // Before the first generation, one step each way along every setting measures how steeply
        // the score answers it; the first steps are cut to what the score can take.
        auto unitSteps = pasUnitaires();
        {
            std::vector<std::vector<double>> probes;
            for (size_t i = 0; i < x0.size(); ++i)
                for (const double side : { 1.0, -1.0 })
                {
                    // Each setting adds its upward probe and then its downward one, the order
                    // stepsForSensitivity reads. A probe that cannot move at a limit stays in the
                    // list, or the pairs after it would shift.
                    auto x = x0;
                    x[i] = std::clamp (x0[i] + side * unitSteps[i], 0.0, 1.0);
                    probes.push_back (x);
                }
            const auto scores = scoreAll (probes);
            if (! stopped())
            {
                keepBest (probes, scores);
                unitSteps = stepsForSensitivity (x0, s0, probes, scores, unitSteps);
            }
        }

        // Starts from the best probe if one beat the start, with the shortened steps as the scale
        // of each setting.
        auto cma = std::make_unique<DNACmaEs> (bestX, 1.0, 12345u, 0, unitSteps);
        if (banc.nouvelOptimiseur) banc.nouvelOptimiseur (cma->lambda);
        double lastBest = E.bestScore;
        int k = 1, stall = 0, bigLambda = cma->lambda;
        // Set in advance because the loop has only two ways out, the time limit and a stop, and a
        // stop replaces the text.
        E.message = "Time limit reached.";
        for (;;)
        {
            if (stopped())
            {
                E.message = "Stopped.";
                break;
            }
            if (elapsed() >= maxSeconds)
                break;

            const int lambda = cma->lambda;
            const auto& population = cma->echantillonner();
            std::vector<std::vector<double>> candidates ((size_t) lambda);
            std::vector<double> penalties ((size_t) lambda, 0.0);
            for (size_t j = 0; j < (size_t) lambda; ++j)
            {
                candidates[j] = population[j];
                for (size_t i = 0; i < candidates[j].size(); ++i)
                {
                    const double y = population[j][i];
                    const double c = std::clamp (std::isfinite (y) ? y : 0.5, 0.0, 1.0);
                    candidates[j][i] = c;
                    // The penalty is the squared distance outside the range: 1.2 is judged at 1.0
                    // and adds 0.04, which the weight of 10 turns into 0.4. It tells the optimiser
                    // how far outside a point was, which the score of the limit alone would hide.
                    // A value that is not finite is judged at 0.5 with a penalty no real score
                    // could offset.
                    penalties[j] += std::isfinite (y) ? (y - c) * (y - c) : 1.0e6;
                }
            }
            const auto scores = scoreAll (candidates);
            // A generation cut short is dropped whole, so the filler scores reach neither the best
            // result nor the optimiser.
            if (stopped())
            {
                E.message = "Stopped.";
                break;
            }
            // Compares the plain scores without the penalty, because the clamped candidate is a
            // legal setting that really earned its score.
            keepBest (candidates, scores);

            std::vector<double> fitness ((size_t) lambda);
            for (size_t j = 0; j < (size_t) lambda; ++j)
                fitness[j] = scores[j] + 10.0 * penalties[j];
            // The fitness values stand in the same order as the population they answer.
            cma->repondre (fitness);

            E.generations += 1;
            E.seconds = elapsed();
            E.curve.push_back ((float) E.bestScore);
            tell (E);

            // Counts generations in a row without a better score. The 40th, or a step size below
            // 0.001, ends this optimiser and starts another.
            stall = E.bestScore < lastBest ? 0 : stall + 1;
            lastBest = std::min (lastBest, E.bestScore);
            if (stall > 39 || cma->sigma < 0.001)
            {
                // Restarts alternate, each from the best point so far. Odd ones double the
                // population, so 10 becomes 20, 40, then 80 and stays there, with a small initial
                // step. Even ones return to the first optimiser's settings. k changes the seed
                // each time, so a restart does not repeat the same draws.
                if (k % 2 == 1)
                {
                    bigLambda = std::min (2 * bigLambda, 80);
                    cma = std::make_unique<DNACmaEs> (bestX, 0.2, 12345u + (uint32_t) k, bigLambda, std::vector<double>());
                }
                else
                    cma = std::make_unique<DNACmaEs> (bestX, 1.0, 12345u + (uint32_t) k, 0, unitSteps);
                if (banc.nouvelOptimiseur) banc.nouvelOptimiseur (cma->lambda);
                k += 1;
                stall = 0;
            }
        }
    }

    E.seconds = elapsed();
    E.running = false;
    return E;
}
