/*
 * Analyses a queue of instrument zones on a background thread. lancer() hands over the instrument
 * and the queue only while no thread is running, so run() reads them without a lock; `state` is
 * the part shared during a run, and it is touched under `lock`. For each zone the sample is read
 * and analysed, the binary profile and residual WAV are written, and last the zone's entry in
 * instrument.json gets a rounded summary that names those files. An error in one zone is recorded
 * and the queue goes on.
 */
#include "engines/dna/DNAAnalysisJob.h"
#include "engines/dna/DNAAnalysisFile.h"
#include "engines/dna/DNAAnalyzer.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNASampleLoader.h"
#include <cmath>

namespace
{
juce::var objet (std::initializer_list<std::pair<const char*, juce::var>> props)
{
    // The returned var holds a counted reference to the object, so nobody has to delete it.
    auto* o = new juce::DynamicObject();
    for (const auto& [k, v] : props)
        o->setProperty (k, v);
    return juce::var (o);
}

/** 32-bit FNV-1a of the UTF-8 bytes. */
uint32_t hachage (const juce::String& text)
{
    uint32_t h = 2166136261u;
    // The cast to an unsigned byte matters for accented text: where char is signed, a byte above
    // 127 would be sign-extended and change the upper bits of the hash.
    for (auto* p = text.toRawUTF8(); *p != 0; ++p)
        h = (h ^ (uint8_t) *p) * 16777619u;
    return h;
}
} // namespace

DNAAnalysisJob::DNAAnalysisJob() : juce::Thread ("DNA analysis") {}

DNAAnalysisJob::~DNAAnalysisJob()
{
    // The flag comes first because the analyser is given `stopRequested`, not the thread's own
    // exit signal; without it a long analysis could use up the 10 s wait.
    stopRequested.store (true);
    stopThread (10000);
}

void DNAAnalysisJob::lancer (std::shared_ptr<const DNAInstrument> ins, std::vector<int32_t> zones)
{
    if (ins == nullptr || zones.empty())
        return;
    {
        const juce::ScopedLock sl (lock);
        if (state.running)
            return;
    }
    // run() clears `running` shortly before its thread has really ended, so a new start may have
    // to wait a moment for the old one.
    if (isThreadRunning() && ! waitForThreadToExit (1000))
        return;
    instrument = std::move (ins);
    queue = std::move (zones);
    stopRequested.store (false);
    {
        // The state is filled in before the thread starts, since run() reads its total from it.
        const juce::ScopedLock sl (lock);
        state.running = true;
        state.done = 0;
        state.total = (int32_t) queue.size();
        state.message = "Starting...";
        state.errors.clear();
    }
    startThread (juce::Thread::Priority::normal);
}

DNAAnalysisJob::Etat DNAAnalysisJob::etat() const
{
    // Hands out a copy, so the caller can read it at leisure while the job goes on.
    const juce::ScopedLock sl (lock);
    return state;
}

juce::String DNAAnalysisJob::etiquette (const DNAInstrument::Zone& zone)
{
    return DNAInstrumentLoader::nomNote (zone.note) + " " + zone.layer;
}

void DNAAnalysisJob::run()
{
    int32_t done = 0, total = 0;
    {
        const juce::ScopedLock sl (lock);
        total = state.total;
    }
    for (const int32_t index : queue)
    {
        if (stopRequested.load() || threadShouldExit())
            break;
        // An index outside the instrument's zones is skipped without an error and does not count
        // as done.
        if (index < 0 || (size_t) index >= instrument->zones.size())
            continue;
        const auto& zone = instrument->zones[(size_t) index];
        const auto label = etiquette (zone);
        {
            const juce::ScopedLock sl (lock);
            state.message = "Analysing " + label + " (" + juce::String (done + 1) + "/" + juce::String (total) + ")...";
        }
        // Runs without the lock, so etat() stays quick during a long analysis. The lock taken on
        // the next line lasts to the end of this pass.
        const auto error = analyserZone (zone);
        const juce::ScopedLock sl (lock);
        if (error.isNotEmpty())
            state.errors.add (label + ": " + error);
        state.message = {};
        state.done = ++done;
    }
    // `running` and the closing message change under one lock, so a caller that sees the job
    // finished also sees its result.
    const juce::ScopedLock sl (lock);
    state.running = false;
    if (stopRequested.load())
        state.message = "Stopped.";
    else
        state.message = "Analysed " + juce::String (done) + " zone(s)" + (state.errors.isEmpty() ? "." : ", with errors.");
}

juce::String DNAAnalysisJob::partieCouche (const juce::String& layer)
{
    if (layer.isEmpty())
        return "all";
    const auto clean = juce::File::createLegalFileName (layer);
    if (clean == layer)
        return layer;
    // The hash keeps apart layers whose legal names coincide: "a/b" and "ab" both clean to "ab",
    // but only the first gets a suffix. The padding keeps the suffix at eight digits.
    return clean + "_" + juce::String::toHexString ((juce::int64) hachage (layer)).paddedLeft ('0', 8);
}

juce::String DNAAnalysisJob::analyserZone (const DNAInstrument::Zone& zone)
{
    const auto folder = instrument->folder;
    const auto son = DNASampleLoader::lire (folder.getChildFile (zone.sample));
    if (son.error.isNotEmpty())
        return son.error;
    // A header may claim any rate; the stages size their buffers from it (0.4 s of residual, 2.5 s of
    // search), so a rate no recording uses would ask for gigabytes.
    if (son.sampleRate > maxSampleRate)
        return "the sample's rate (" + juce::String ((juce::int64) son.sampleRate) + " Hz) is above 768 kHz";
    DNAProfile profile;
    try
    {
        profile = DNAAnalyzer::analyser (son.mono(), son.sampleRate, zone.note, &stopRequested);
    }
    catch (const std::exception&)   // a header claiming an absurd rate asks for more memory than there is
    {
        return "the sample cannot be analysed (not enough memory for its length and rate)";
    }
    // A stop drops the result before anything is written. The empty string means no error, so a
    // stopped zone is not listed as failed.
    if (stopRequested.load())
        return {};
    // Written as a negation so that a NaN pitch is refused as well. The analyser's first note, if
    // there is one, serves as the explanation.
    if (! (profile.f0Hz > 0.0f))
        return profile.notes.empty() ? juce::String ("no pitch found") : profile.notes.front();

    // Relative to the instrument's folder, and stored that way in the JSON. Note 40 with no layer
    // gives analysis/40_all.bin, and its residual becomes analysis/40_all_attack.wav.
    const juce::String A = "analysis/" + juce::String (zone.note) + "_" + partieCouche (zone.layer) + ".bin";
    const auto target = folder.getChildFile (A);
    if (! target.getParentDirectory().createDirectory().wasOk() || ! DNAAnalysisFile::ecrire (profile, target))
        return "could not write " + A;
    juce::String R;
    if (! profile.attackResidualSamples.empty())
    {
        R = A.dropLastCharacters (4) + "_attack.wav";
        if (! DNAAnalysisFile::writeResidual (profile, folder.getChildFile (R)))
            return "could not write " + R;
    }

    juce::String error;
    bool edited = false;
    // The files are already on disk at this point, so the JSON never names one that failed to be
    // written. The callback reports its own failures through `error`, which is returned ahead of
    // `result`.
    const auto result = DNAInstrumentLoader::modifier (folder, [&] (juce::var& root)
    {
        // Set before any check: it records that the callback was reached, not that something was
        // changed.
        edited = true;
        if (! root.isObject())
        {
            error = "instrument.json is not valid any more: analysis kept in " + A + ", fix the JSON and analyse again";
            return false;
        }
        auto* zones = root.getProperty ("zones", {}).getArray();
        if (zones == nullptr)
        {
            error = "instrument.json has no zones any more";
            return false;
        }
        // The entry is looked up again by note and layer, since the file may have been reordered
        // since the instrument was loaded. The first match is the one updated.
        for (auto& e : *zones)
        {
            if (! DNAInstrumentLoader::memeZone (e, zone.note, zone.layer))
                continue;
            auto dna = resume (profile, A);
            if (R.isNotEmpty())
                dna.getDynamicObject()->setProperty ("attackResidual", R);
            auto* o = e.getDynamicObject();
            o->setProperty ("dna", dna);
            const auto before = o->getProperty ("calibratedParams");
            // Calibrated values belong to the previous analysis, so they are set aside and the
            // score is cleared. On a second analysis without a new calibration the value is null,
            // not an object, and the copy saved earlier survives.
            if (before.isObject())
            {
                o->setProperty ("calibratedParamsBefore", before);
                o->setProperty ("calibratedParams", juce::var());
                o->setProperty ("score", juce::var());
            }
            return true;
        }
        error = "the zone is no longer in instrument.json";
        return false;
    });
    if (error.isNotEmpty())
        return error;
    if (! edited)   // the file is missing, does not parse or holds no object
        return "instrument.json is not valid any more: analysis kept in " + A + ", fix the JSON and analyse again";
    return result.failed() ? result.getErrorMessage() : juce::String();
}

double DNAAnalysisJob::decimales (double x, int k)
{
    // A negative `k` rounds to the left of the decimal point: 1234 with k = -1 becomes 1230.
    const double s = std::pow (10.0, k);
    return std::round (x * s) / s;
}

double DNAAnalysisJob::significatifs (double x)
{
    // The logarithm of zero is infinite and cannot be turned into a digit count, so such values
    // become 0.
    if (x == 0.0 || ! std::isfinite (x))
        return 0.0;
    // Keeps three significant digits: 0.012345 has exponent -2, so k is 4 and the result is
    // 0.0123.
    return decimales (x, 2 - (int) std::floor (std::log10 (std::abs (x))));
}

juce::var DNAAnalysisJob::resume (const DNAProfile& p, const juce::String& analysisFile)
{
    const auto d = [] (float x, int k) { return juce::var (decimales ((double) x, k)); };
    const auto sig = [] (float x) { return juce::var (significatifs ((double) x)); };
    const auto ms = [] (double x) { return juce::var ((juce::int64) std::llround (x)); };

    juce::Array<juce::var> partials, modes, symps, bands, notes;
    for (const auto& q : p.partials)
    {
        // Drops partials with a zero, negative or NaN amplitude, so the JSON list can be shorter
        // than the one in the binary file.
        if (! (q.amp > 0.0f))
            continue;
        auto v = objet ({ { "n", q.n }, { "hz", d (q.hz, 2) }, { "amp", sig (q.amp) },
                          { "t60Ms", q.hasT60 ? ms (q.t60Ms) : juce::var() }, { "phase", d (q.phase, 3) } });
        // A second vibration is listed only beside a measured main decay. The binary file does not
        // hold these values, nor the sympathetic resonances below, so the JSON is where they are
        // kept.
        if (q.secondAmp > 0.0f && q.hasT60)
        {
            auto* o = v.getDynamicObject();
            o->setProperty ("secondAmp", sig (q.secondAmp));
            o->setProperty ("secondT60Ms", ms (q.secondT60Ms));
            o->setProperty ("secondPhase", d (q.secondPhase, 3));
            o->setProperty ("secondCents", d (q.secondCents, 2));
        }
        partials.add (v);
    }
    for (const auto& m : p.bodyModes)
        modes.add (objet ({ { "hz", d (m.hz, 1) }, { "gain", d (m.gain, 2) }, { "q", d (m.q, 1) }, { "prominenceDb", d (m.prominenceDb, 1) } }));
    for (const auto& s : p.sympathetic)
        symps.add (objet ({ { "hz", d (s.hz, 2) }, { "levelDb", d (s.levelDb, 1) }, { "atMs", ms ((double) s.atSeconds * 1000.0) },
                            { "t60Ms", ms ((double) s.t60Seconds * 1000.0) }, { "prominenceDb", d (s.prominenceDb, 1) } }));
    for (const auto& b : p.residualDb)
        bands.add (juce::Array<juce::var> { d (b.bandHz, 1), d (b.bandDb, 1) });
    for (const auto& n : p.notes)
        notes.add (n);
    // A missing rate becomes 1 so that the divisions below stay finite.
    const double sr = p.sampleRate > 0.0 ? p.sampleRate : 1.0;
    // The string delay needs three decimals because it can be a few samples long: one sample at
    // 48000 Hz is 0.021 ms, which one decimal would round to 0.
    const auto attack = objet ({
        { "onsetMs", decimales (p.onsetSample * 1000.0 / sr, 1) },
        { "stringDelayMs", decimales ((p.stringStartSample - p.onsetSample) * 1000.0 / sr, 3) },
        { "centroidHz", ms (p.centroidHz) }, { "noiseShare", d (p.noiseShare, 3) }, { "noiseDb", d (p.noiseDb, 1) },
        { "noiseT60Ms", d (p.noiseT60Ms, 1) }, { "noiseCentroidHz", ms (p.noiseCentroidHz) } });
    return objet ({ { "f0Hz", d (p.f0Hz, 3) }, { "centsFromNote", d (p.centsFromNote, 2) }, { "inharmonicityB", sig (p.inharmonicityB) },
                    { "pluckPosition", d (p.pluckPosition, 3) }, { "pluckConfidence", d (p.pluckConfidence, 2) },
                    { "levelDb", d (p.levelDb, 1) }, { "partials", partials }, { "bodyModes", modes }, { "sympathetic", symps },
                    { "attack", attack }, { "residualDb", bands }, { "notes", notes }, { "analysisFile", analysisFile },
                    { "analyzerVersion", DNAAnalyzer::version } });
}
