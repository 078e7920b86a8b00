/*
 * Turns a parsed instrument.json into a checked DNAInstrument, and edits the file on disk. In
 * lire, a wrong structure stops the load with an error, while a missing or doubtful part adds a
 * warning and an unusable zone is skipped. The velocity layers are read before the zones, which
 * are checked against them. Residuals and playable records follow in zone order, so one index
 * means the same zone in zones, residuals, zoneStatus and zoneParams. modifier reads the file
 * afresh, lets a callback edit it and writes it through ecrireJson.
 */
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAZoneRecords.h"
#include "core/json/JsonLecture.h"
#include "engines/dna/DNAOfflineRenderer.h"
#include "engines/dna/DNASampleLoader.h"
#include <algorithm>
#include <cmath>
#include <mutex>

namespace
{
const juce::Identifier idFormatVersion ("formatVersion"), idName ("name"), idFamily ("family"), idGrid ("grid"),
    idAnchors ("anchors"), idVelocityLayers ("velocityLayers"), idMin ("min"), idMax ("max"),
    idScoreWeights ("scoreWeights"), idCalibration ("calibration"), idMaxSeconds ("maxSeconds"), idOptimizer ("optimizer"),
    idExpression ("expression"), idZones ("zones"), idNote ("note"), idLayer ("layer"), idSample ("sample"), idDna ("dna"),
    idCalibratedParams ("calibratedParams"), idScore ("score");

// Accepts 60 and 60.0 alike. On failure `out` may have changed: 2.5 is stored by nombre and then
// refused here.
bool entier (const juce::var& v, double& out)
{
    return DNAInstrumentLoader::nombre (v, out) && std::floor (out) == out;
}

bool entierDans (const juce::var& v, int lo, int hi, int& out)
{
    double d = 0.0;
    // The range is tested on the double, before the cast, because converting a double beyond the
    // int range is undefined. On failure `out` keeps its value, so callers can pass a field that
    // holds a default.
    if (! entier (v, d) || d < lo || d > hi) return false;
    out = (int) d;
    return true;
}

/** Optional finite number; absent or not a finite number leaves `out`. */
void optionnel (const juce::var& obj, const char* key, float& out)
{
    double d = 0.0;
    if (DNAInstrumentLoader::nombre (obj.getProperty (key, {}), d)) out = (float) d;
}

const char* const kNoms[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
} // namespace

bool DNAInstrumentLoader::nombre (const juce::var& v, double& out)
{
    // Tests the stored type first, since juce::var would also convert text and booleans: "60" in
    // quotes and true are refused. `out` is written only on success.
    if (! (v.isInt() || v.isInt64() || v.isDouble()))
        return false;
    const double d = (double) v;
    if (! std::isfinite (d)) return false;
    out = d;
    return true;
}

// True for a key that is present even when its value is null, which getProperty with an empty
// default does not tell from an absent key.
bool DNAInstrumentLoader::a (const juce::var& v, const juce::Identifier& name)
{
    auto* o = v.getDynamicObject();
    return o != nullptr && o->hasProperty (name);
}

juce::String DNAInstrumentLoader::nomNote (int note)
{
    // Note 60 gives index 0 and 60 / 12 - 1 = 4, so "C4". The added 12 and the floor keep negative
    // notes right: -1 gives index 11 and octave -2, so "B-2", where a plain % would index before
    // the table.
    return juce::String (kNoms[((note % 12) + 12) % 12]) + juce::String ((int) std::floor (note / 12.0) - 1);
}

juce::String DNAInstrumentLoader::etiquette (int note)
{
    return nomNote (note) + " (" + juce::String (note) + ")";
}

juce::File DNAInstrumentLoader::dansLeDossier (const juce::File& folder, const juce::String& relative)
{
    // getChildFile would take a path with one of these first characters as absolute and ignore the
    // folder.
    if (relative.isEmpty() || relative.startsWithChar ('/') || relative.startsWithChar ('~'))
        return {};
    const auto child = folder.getChildFile (relative);
    // getChildFile resolves ".." parts, so "samples/../../x.wav" ends outside the folder and is
    // refused here. An empty File is the refusal, which callers must test before opening anything.
    return child.isAChildOf (folder) ? child : juce::File();
}

bool DNAInstrumentLoader::lireAncres (const juce::var& grid, DNAInstrument& ins, juce::String& error)
{
    const auto v = grid.getProperty (idAnchors, {});
    // A missing or null list is a warning and the load goes on without anchors; a list of the
    // wrong type fails it.
    if (! a (grid, idAnchors) || v.isVoid() || v.isUndefined())
    {
        ins.warnings.add ("No grid.anchors.");
        return true;
    }
    if (! v.isArray())
    {
        error = "grid.anchors must be an array of MIDI notes.";
        return false;
    }
    for (const auto& e : *v.getArray())
    {
        int note = 0;
        if (! entierDans (e, 0, 127, note))
        {
            error = "grid.anchors: \"" + e.toString() + "\" is not a MIDI note (0-127).";
            return false;
        }
        // Strictly rising, so duplicates fail as well: 40, 45, 45 stops at the third entry.
        if (! ins.anchors.empty() && note <= ins.anchors.back())
        {
            error = "grid.anchors must go up, each note higher than the one before.";
            return false;
        }
        ins.anchors.push_back (note);
    }
    return true;
}

bool DNAInstrumentLoader::lireCouches (const juce::var& grid, DNAInstrument& ins, juce::String& error)
{
    const auto v = grid.getProperty (idVelocityLayers, {});
    if (! a (grid, idVelocityLayers) || v.isVoid() || v.isUndefined())
    {
        ins.warnings.add ("No grid.velocityLayers.");
        return true;
    }
    if (! v.isArray())
    {
        error = "grid.velocityLayers must be an array.";
        return false;
    }
    int i = 0;
    for (const auto& e : *v.getArray())
    {
        DNAInstrument::VelocityLayer layer;
        // The order of the tests matters: min and max are compared last, once both have been read
        // into the layer. The name is assigned inside the condition, so it is set for the
        // duplicate check below.
        const bool ok = e.isObject() && (layer.name = e.getProperty (idName, {}).toString()).isNotEmpty()
                     && entierDans (e.getProperty (idMin, {}), 1, 127, layer.min)
                     && entierDans (e.getProperty (idMax, {}), 1, 127, layer.max) && layer.min <= layer.max;
        if (! ok)
        {
            error = "grid.velocityLayers[" + juce::String (i) + "] needs a name and 1 <= min <= max <= 127.";
            return false;
        }
        for (const auto& old : ins.velocityLayers)
            if (old.name == layer.name)
            {
                error = "grid.velocityLayers: the name \"" + layer.name + "\" is used twice.";
                return false;
            }
        // Both ends are inclusive: 1-64 and 64-127 share velocity 64 and give a warning, 1-63 and
        // 64-127 do not. An overlap does not stop the load.
        for (const auto& old : ins.velocityLayers)
            if (layer.min <= old.max && old.min <= layer.max)
                ins.warnings.add ("Velocity layers \"" + old.name + "\" and \"" + layer.name + "\" overlap.");
        ins.velocityLayers.push_back (layer);
        ++i;
    }
    return true;
}

// A bad required value (f0Hz, a partial's n or amp, a body mode's hz, gain or q) fails the whole
// record, while a bad optional number keeps its default. On false `out` may be half filled, so
// lire reads into a local and moves it into the zone only on success.
bool DNAInstrumentLoader::lireDna (const juce::var& v, DNAInstrument::Dna& out)
{
    double d = 0.0;
    if (! nombre (v.getProperty ("f0Hz", {}), d) || ! (d > 0.0))
        return false;
    out.f0Hz = (float) d;
    optionnel (v, "inharmonicityB", out.inharmonicityB);
    optionnel (v, "pluckPosition", out.pluckPosition);
    optionnel (v, "levelDb", out.levelDb);
    const auto attack = v.getProperty ("attack", {});
    if (attack.isObject())
    {
        optionnel (attack, "onsetMs", out.onsetMs);
        optionnel (attack, "centroidHz", out.centroidHz);
        optionnel (attack, "noiseShare", out.noiseShare);
        optionnel (attack, "noiseDb", out.noiseDb);
        optionnel (attack, "noiseT60Ms", out.noiseT60Ms);
        optionnel (attack, "noiseCentroidHz", out.noiseCentroidHz);
        optionnel (attack, "stringDelayMs", out.stringDelayMs);
    }
    if (a (v, "analysisFile")) out.analysisFile = v.getProperty ("analysisFile", {}).toString();
    if (a (v, "attackResidual")) out.attackResidual = v.getProperty ("attackResidual", {}).toString();
    // The bound keeps the cast within int. Without a usable number the version stays 0, which
    // DNAEngine::changeListenerCallback counts as stale, so the zone can be analysed again.
    if (entier (v.getProperty ("analyzerVersion", {}), d) && std::abs (d) < 2.0e9) out.analyzerVersion = (int) d;

    if (const auto* partials = v.getProperty ("partials", {}).getArray())
        for (const auto& p : *partials)
        {
            DNAInstrument::Partial q;
            double n = 0.0, amp = 0.0;
            if (! entier (p.getProperty ("n", {}), n) || n < 1.0 || ! nombre (p.getProperty ("amp", {}), amp))
                return false;
            // Capped before the cast: 3000000000 would not fit an int and becomes 1000000000.
            q.n = n > 1.0e9 ? 1000000000 : (int) n;
            q.amp = (float) amp;
            const auto t60 = p.getProperty ("t60Ms", {});
            double t = 0.0;
            // An absent or null decay time is allowed and leaves 0; any other value that is not a
            // number, such as text, fails the record.
            if (nombre (t60, t)) q.t60Ms = (float) t;
            else if (! (t60.isVoid() || t60.isUndefined())) return false;
            optionnel (p, "phase", q.phase);
            optionnel (p, "hz", q.hz);
            double sa = 0.0, st = 0.0;
            // The second component is taken whole or not at all: unless both its amplitude and its
            // decay time are above 0, all four of its fields stay 0.
            if (nombre (p.getProperty ("secondAmp", {}), sa) && sa > 0.0 && nombre (p.getProperty ("secondT60Ms", {}), st) && st > 0.0)
            {
                q.secondAmp = (float) sa;
                q.secondT60Ms = (float) st;
                optionnel (p, "secondPhase", q.secondPhase);
                optionnel (p, "secondCents", q.secondCents);
            }
            out.partials.push_back (q);
        }
    if (const auto* modes = v.getProperty ("bodyModes", {}).getArray())
        for (const auto& m : *modes)
        {
            double hz = 0.0, gain = 0.0, q = 0.0;
            if (! nombre (m.getProperty ("hz", {}), hz) || ! nombre (m.getProperty ("gain", {}), gain)
                || ! nombre (m.getProperty ("q", {}), q) || ! (hz > 0.0) || ! (q > 0.0))
                return false;
            DNAInstrument::BodyMode b { (float) hz, (float) gain, (float) q, 0.0f };
            optionnel (m, "prominenceDb", b.prominenceDb);
            out.bodyModes.push_back (b);
        }
    if (const auto* sym = v.getProperty ("sympathetic", {}).getArray())
        for (const auto& s : *sym)
        {
            double hz = 0.0, level = 0.0, at = 0.0, t60 = 0.0;
            // Unlike a partial or a body mode, an incomplete entry here is dropped and the rest of
            // the record stands.
            if (nombre (s.getProperty ("hz", {}), hz) && nombre (s.getProperty ("levelDb", {}), level)
                && nombre (s.getProperty ("atMs", {}), at) && nombre (s.getProperty ("t60Ms", {}), t60) && hz > 0.0 && t60 > 0.0)
                out.sympathetic.push_back ({ (float) hz, (float) level, (float) at, (float) t60 });
        }
    return true;
}

bool DNAInstrumentLoader::lire (const juce::var& json, DNAInstrument& ins, juce::String& error)
{
    auto* root = json.getDynamicObject();
    if (root == nullptr || json.isArray())
    {
        error = "instrument.json must contain a JSON object.";
        return false;
    }
    double d = 0.0;
    if (! root->hasProperty (idFormatVersion) || ! entier (root->getProperty (idFormatVersion), d))
    {
        error = "formatVersion is missing (it must be a whole number).";
        return false;
    }
    if (d != 1.0)
    {
        // Below 1e15 the number goes through int64, so version 2 is shown as 2 without decimals; a
        // larger one stays a double, because it might not fit the integer.
        const bool small = std::abs (d) < 1.0e15;
        error = "formatVersion " + (small ? juce::String ((juce::int64) d) : juce::String (d))
              + " is unknown: this version of the plugin reads formatVersion 1.";
        return false;
    }
    ins.formatVersion = 1;

    const auto name = root->getProperty (idName);
    ins.name = name.toString();
    // A name stored as a number is refused too, although toString would give text for it. The
    // caller must have set ins.folder before, as lireDossier does.
    if (! name.isString() || ins.name.isEmpty())
    {
        ins.name = ins.folder.getFileName();
        ins.warnings.add ("No \"name\": using the folder name.");
    }
    ins.family = root->getProperty (idFamily).toString();
    if (ins.family.isEmpty())
        ins.warnings.add ("No \"family\".");

    if (root->hasProperty (idGrid))
    {
        const auto grid = root->getProperty (idGrid);
        if (! grid.isObject() || grid.isArray())
        {
            error = "\"grid\" must be an object.";
            return false;
        }
        if (! lireAncres (grid, ins, error) || ! lireCouches (grid, ins, error))
            return false;
    }
    else
        ins.warnings.add ("No \"grid\": no anchor notes, no velocity layers.");

    if (root->hasProperty (idScoreWeights))
    {
        const auto weights = root->getProperty (idScoreWeights);
        auto* o = weights.getDynamicObject();
        if (o == nullptr || weights.isArray())
        {
            error = "\"scoreWeights\" must be an object.";
            return false;
        }
        for (const auto& p : o->getProperties())
        {
            double w = 0.0;
            // Zero is a valid weight; a negative or non-numeric one fails the whole load rather
            // than being left out.
            if (! nombre (p.value, w) || w < 0.0)
            {
                error = "scoreWeights." + p.name.toString() + " must be a number >= 0.";
                return false;
            }
            ins.scoreWeights[p.name.toString()] = w;
        }
    }
    else
        ins.warnings.add ("No \"scoreWeights\": the score cannot be computed.");

    if (root->hasProperty (idCalibration))
    {
        const auto cal = root->getProperty (idCalibration);
        if (! cal.isObject() || cal.isArray())
        {
            error = "\"calibration\" must be an object.";
            return false;
        }
        double s = 0.0;
        if (nombre (cal.getProperty (idMaxSeconds, {}), s) && s > 0.0)
            ins.maxSeconds = s;
        else
        {
            ins.maxSeconds = 0.0;
            ins.warnings.add ("calibration.maxSeconds is missing or not > 0: calibration cannot run.");
        }
        ins.optimizer = cal.getProperty (idOptimizer, {}).toString();
        // An unknown optimizer name only warns, and the text is kept as it was read.
        if (ins.optimizer != "cmaes" && ins.optimizer != "neldermead")
            ins.warnings.add ("calibration.optimizer should be \"cmaes\" or \"neldermead\".");
    }
    else
        ins.warnings.add ("No \"calibration\": calibration cannot run.");

    if (root->hasProperty (idExpression))
    {
        const auto ex = root->getProperty (idExpression);
        if (! ex.isObject() || ex.isArray())
        {
            error = "\"expression\" must be an object.";
            return false;
        }
        const std::pair<const char*, float*> keys[] = { { "velocityRangeDb", &ins.velocityRangeDb }, { "pressureRangeDb", &ins.pressureRangeDb },
                                                        { "slideHardness", &ins.slideHardness }, { "releaseMs", &ins.releaseMs } };
        // A key that is missing or not a number leaves its field at the default 0 and adds a
        // warning.
        for (const auto& [key, field] : keys)
        {
            double v = 0.0;
            if (nombre (ex.getProperty (key, {}), v)) *field = (float) v;
            else ins.warnings.add ("expression." + juce::String (key) + " is missing: it has no effect.");
        }
        // These two are optional without a warning. velocityCurve has to be above 0, otherwise its
        // default of 1 stays.
        double v = 0.0;
        if (nombre (ex.getProperty ("velocityHardness", {}), v)) ins.velocityHardness = (float) v;
        if (nombre (ex.getProperty ("velocityCurve", {}), v) && v > 0.0) ins.velocityCurve = (float) v;
    }
    else
        ins.warnings.add ("No \"expression\": velocity, pressure, slide and release have no effect.");

    if (root->hasProperty (idZones))
    {
        const auto zones = root->getProperty (idZones);
        if (! zones.isArray())
        {
            error = "\"zones\" must be an array.";
            return false;
        }
        int index = 0;
        for (const auto& e : *zones.getArray())
        {
            // Counts the skipped entries too, so the number in a message is the position in the
            // file. It can differ from the index in ins.zones: if zones[1] is skipped, zones[2] of
            // the file becomes ins.zones[1].
            const juce::String P = "zones[" + juce::String (index++) + "]: ";
            if (! e.isObject() || e.isArray())
            {
                ins.warnings.add (P + "not an object, skipped.");
                continue;
            }
            DNAInstrument::Zone zone;
            if (! entierDans (e.getProperty (idNote, {}), 0, 127, zone.note))
            {
                ins.warnings.add (P + "\"note\" must be a MIDI note (0-127), skipped.");
                continue;
            }
            const auto L = etiquette (zone.note);
            zone.layer = e.getProperty (idLayer, {}).toString();
            // Without any velocity layers in the grid, whatever layer name a zone gives is
            // accepted.
            if (! ins.velocityLayers.empty()
                && std::none_of (ins.velocityLayers.begin(), ins.velocityLayers.end(), [&] (const auto& l) { return l.name == zone.layer; }))
            {
                ins.warnings.add (P + L + ": layer \"" + zone.layer + "\" is not in grid.velocityLayers, skipped.");
                continue;
            }
            // Note and layer together identify a zone, as in memeZone; the first definition in the
            // file wins.
            if (std::any_of (ins.zones.begin(), ins.zones.end(), [&] (const auto& z) { return z.note == zone.note && z.layer == zone.layer; }))
            {
                ins.warnings.add (P + L + " " + zone.layer + " is already defined, skipped.");
                continue;
            }
            zone.sample = e.getProperty (idSample, {}).toString();
            if (zone.sample.isEmpty())
            {
                ins.warnings.add (P + L + ": no \"sample\", skipped.");
                continue;
            }
            const auto sampleFile = dansLeDossier (ins.folder, zone.sample);
            if (sampleFile == juce::File())
            {
                ins.warnings.add (P + L + ": \"sample\" must be a path inside the instrument folder, skipped.");
                continue;
            }
            // A missing recording does not remove the zone. The engine's change listener passes
            // over such a zone until the file exists.
            if (! sampleFile.existsAsFile())
                ins.warnings.add (P + L + ": sample file not found (" + zone.sample + ").");

            const auto dna = e.getProperty (idDna, {});
            // Null or absent DNA is normal for a zone not analysed yet and gives no warning. DNA
            // that lireDna refuses leaves zone.dna empty as well, so the engine treats both cases
            // as stale.
            if (dna.isObject() && ! dna.isArray())
            {
                DNAInstrument::Dna read;
                if (lireDna (dna, read)) zone.dna = std::move (read);
                else ins.warnings.add (P + L + ": \"dna\" is incomplete, the note will be analysed again.");
            }
            else if (! (dna.isVoid() || dna.isUndefined()))
                ins.warnings.add (P + L + ": \"dna\" must be an object or null.");

            zone.calibratedParams = e.getProperty (idCalibratedParams, {});
            double score = 0.0;
            if (nombre (e.getProperty (idScore, {}), score)) zone.score = score;
            ins.zones.push_back (std::move (zone));
        }
    }
    else
        ins.warnings.add ("No \"zones\" yet.");

    // Attack residuals, confined to the folder before anything is opened.
    for (const auto& zone : ins.zones)
    {
        std::shared_ptr<const DNAInstrument::Residu> residu;
        if (zone.dna.has_value() && zone.dna->attackResidual.isNotEmpty())
        {
            juce::String problem;
            const auto file = dansLeDossier (ins.folder, zone.dna->attackResidual);
            if (file != juce::File())
            {
                const auto son = DNASampleLoader::lire (file);
                problem = son.error;
                if (son.error.isEmpty() && son.buffer.getNumSamples() > 0)
                {
                    auto r = std::make_shared<DNAInstrument::Residu>();
                    r->samples = son.mono();
                    r->sampleRate = son.sampleRate;
                    residu = std::move (r);
                }
            }
            if (residu == nullptr)
                ins.warnings.add ("Attack residual not readable for MIDI " + juce::String (zone.note) + " " + zone.layer + ": " + problem);
        }
        // Pushed even when null, so that residuals keeps one entry per zone and the indices stay
        // aligned.
        ins.residuals.push_back (std::move (residu));
    }

    // A separate pass, run once the zones and residuals are complete, because buildRecord receives
    // the whole instrument. The headroom is computed from the finished record and then stored in
    // it, so it has to follow buildRecord.
    for (size_t i = 0; i < ins.zones.size(); ++i)
    {
        DNAParams record;
        ins.zoneStatus.add (DNAZoneRecords::buildRecord (ins, i, record));
        record.headroom = DNAOfflineRenderer::headroom (record);
        ins.zoneParams.push_back (record);
    }
    return true;
}

juce::Result DNAInstrumentLoader::ecrireJson (const juce::File& file, const juce::var& value)
{
    // The text goes to a temporary file that replaces the target only once fully written, so a
    // failed write leaves the old instrument.json whole.
    juce::TemporaryFile temp (file);
    // Line ends are first reduced to a line feed and then expanded, so an existing "\r\n" does not
    // become "\r\r\n".
    auto text = juce::JSON::toString (value, false, 15).replace ("\r\n", "\n").replace ("\n", "\r\n");
    if (! text.endsWith ("\r\n"))
        text << "\r\n";
    // Nothing is written that the reader would refuse.
    if (const auto bounded = JsonLecture::check (text); bounded.failed())
        return juce::Result::fail ("Could not write " + file.getFullPathName() + ": the instrument is too large for its file ("
                                   + bounded.getErrorMessage() + ")");
    // The null line ending makes JUCE write the text as it stands, with the line ends prepared
    // above.
    if (! temp.getFile().replaceWithText (text, false, false, nullptr))
        return juce::Result::fail ("Could not write " + temp.getFile().getFullPathName());
    if (! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("Could not replace " + file.getFullPathName());
    return juce::Result::ok();
}

juce::File DNAInstrumentLoader::trouverDossier (const juce::File& chosen)
{
    if (chosen == juce::File())
        return {};
    // The chosen folder wins over its parent. Choosing instrument.json itself or the samples
    // folder works through the parent, but the search goes up one level only: for /g/samples/a.wav
    // it looks in /g/samples and not in /g.
    if (chosen.isDirectory() && chosen.getChildFile ("instrument.json").existsAsFile())
        return chosen;
    const auto parent = chosen.getParentDirectory();
    if (parent.isDirectory() && parent.getChildFile ("instrument.json").existsAsFile())
        return parent;
    return {};
}

bool DNAInstrumentLoader::memeZone (const juce::var& zone, int note, const juce::String& layer)
{
    double n = 0.0;
    // Works on the raw JSON, so it can pick out a zone in the document that modifier hands to
    // `edit`. A note of 60 or 60.0 matches 60; one stored as text does not.
    return zone.isObject() && nombre (zone.getProperty ("note", {}), n) && n == std::floor (n) && (int) n == note
           && zone.getProperty ("layer", {}).toString() == layer;
}

juce::Result DNAInstrumentLoader::modifier (const juce::File& folder, const std::function<bool (juce::var&)>& edit)
{
    // One lock for all folders, held from the read to the write, so that two threads editing in
    // this process cannot overwrite each other's change. It is not recursive: `edit` must not call
    // modifier.
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard (lock);
    const auto file = folder.getChildFile ("instrument.json");
    if (! file.existsAsFile())
        return juce::Result::fail ("No instrument.json in " + folder.getFullPathName());
    // The file is read again rather than taken from a loaded instrument's document, so changes
    // written since that load are kept.
    juce::var root;
    const auto parsed = JsonLecture::parseFile (file, root);
    if (parsed.failed())
        return juce::Result::fail ("instrument.json is not valid JSON: " + parsed.getErrorMessage());
    if (! root.isObject())
        return juce::Result::fail ("instrument.json must contain a JSON object.");
    // False from `edit` means there is nothing to save, which is not a failure. The file is left
    // untouched, so its modification time stays and the folder watcher sees no change.
    if (! edit (root))
        return juce::Result::ok();
    return ecrireJson (file, root);
}
