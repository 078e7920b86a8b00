/*
 * Creates, backs up and empties instrument folders, and words the outcome for the tab. Both
 * operations return a Resultat that stays not ok until their last step, so an early return carries
 * its own title and text. instrument.json goes through a replaceable Writer, and it is written
 * last, after the folder work. Clearing relies on backupFolder for a free name, then hands that
 * folder back so that clearedLine can name it.
 */
#include "engines/dna/DNADossiers.h"
#include "core/files/CheckedCopy.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "core/settings/PluginSettings.h"
#include "core/files/LegalFileName.h"

namespace
{
// The var holds a counted reference to the new object, so nobody has to delete it.
juce::var objet (std::initializer_list<std::pair<const char*, juce::var>> props)
{
    auto* o = new juce::DynamicObject();
    for (auto& p : props)
        o->setProperty (p.first, p.second);
    return juce::var (o);
}

juce::var couche (const char* name, int min, int max)
{
    return objet ({ { "name", name }, { "min", min }, { "max", max } });
}

// Calling an empty std::function throws, so an empty writer is replaced here before use.
DNADossiers::Writer writerOrDefault (DNADossiers::Writer e)
{
    if (e)
        return e;
    return [] (const juce::File& f, const juce::var& v) { return DNAInstrumentLoader::ecrireJson (f, v); };
}
} // namespace

juce::File DNADossiers::dossierInstruments (const juce::File& current)
{
    if (current != juce::File())
        return current.getParentDirectory();
    return PluginSettings::getDnaInstrumentFolder().getParentDirectory();
}

juce::var DNADossiers::modele (const juce::String& name)
{
    // Both bounds belong to the layer: 1-42, 43-95 and 96-127 cover the velocities 1 to 127 with
    // no gap or overlap. Keep that when moving a bound.
    juce::Array<juce::var> layers { couche ("pp", 1, 42), couche ("mf", 43, 95), couche ("ff", 96, 127) };
    return objet ({ { "formatVersion", 1 },
                    { "name", name.replace ("\"", "'") },
                    { "family", "pluckedString" },
                    { "grid", objet ({ { "anchors", juce::Array<juce::var>() }, { "velocityLayers", layers } }) },
                    { "scoreWeights", objet ({ { "stft", 0.2 }, { "t60", 3.0 }, { "freqCents", 0.2 }, { "envelope", 0.1 } }) },
                    { "calibration", objet ({ { "maxSeconds", 60 }, { "optimizer", "cmaes" } }) },
                    { "expression", objet ({ { "velocityRangeDb", 30 }, { "pressureRangeDb", 12 }, { "slideHardness", 0.5 },
                                             { "releaseMs", 120 }, { "velocityHardness", 0.8 } }) },
                    { "zones", juce::Array<juce::var>() } });
}

// The folder gets the legal form of the name, while instrument.json keeps the typed one, so the
// two can differ.
DNADossiers::Resultat DNADossiers::creerInstrument (const juce::File& parent, const juce::String& typed, Writer ecrire)
{
    Resultat r;
    const auto name = typed.trim();
    if (name.isEmpty())
        return r;
    juce::String changes;
    const auto legal = legalFileName (name, &changes);
    if (legal.isEmpty())
    {
        r.titre = "Not a name";
        r.message = "\"" + name + "\" leaves no folder name (" + changes + ").\n\nPick another name.";
        return r;
    }
    const auto folder = parent.getChildFile (legal);
    // This test must come before createDirectory, which also succeeds on a folder that is already
    // there. Without it a failed write further down would delete an existing instrument. It also
    // catches a plain file of that name.
    if (folder.exists())
    {
        r.titre = "Already there";
        r.message = "\"" + legal + "\" is already in " + parent.getFileName() + ".\n\nOpen it with Open..., or pick another name.";
        return r;
    }
    const auto pasFait = [&]
    {
        r.titre = "Could not make it";
        r.message = "Nothing was written in " + parent.getFullPathName() + ".";
        return r;
    };
    if (! folder.createDirectory())
        return pasFait();
    if (! folder.getChildFile ("samples").createDirectory())
        return pasFait();
    if (writerOrDefault (std::move (ecrire)) (folder.getChildFile ("instrument.json"), modele (name)).failed())
    {
        // Takes the samples folder with it. The folder was made by this call, so nothing older is
        // lost, and the same name can be tried again.
        folder.deleteRecursively();
        r.titre = "Could not make it";
        r.message = "instrument.json could not be written.";
        return r;
    }
    r.ok = true;
    r.dossier = folder;
    r.message = legalFileNameNote (legal, changes);
    return r;
}

// Finds a name but does not create the folder: two calls before a createDirectory return the same
// one. The suffix matters when the same instrument is cleared twice within one second.
juce::File DNADossiers::backupFolder (const juce::File& folder, juce::Time t)
{
    const auto base = folder.getFileName() + "-backup-" + t.formatted ("%Y-%m-%d-%H%M%S");
    auto candidate = folder.getSiblingFile (base);
    for (int n = 2; candidate.exists(); ++n)
        candidate = folder.getSiblingFile (base + "-" + juce::String (n));
    return candidate;
}

// The order protects the content: parse first, then copy instrument.json to the backup, then move
// the folders, and rewrite the original only once the moves have succeeded.
DNADossiers::Resultat DNADossiers::clearInstrument (const juce::File& folder, const std::function<juce::Time()>& clock, Writer ecrire)
{
    Resultat r;
    r.titre = "Could not clear the instrument";
    const auto json = folder.getChildFile ("instrument.json");
    juce::var root;
    // A file that parses to an array or a number is refused as well, since the zones are set on an
    // object below.
    if (! json.existsAsFile() || juce::JSON::parse (json.loadFileAsString(), root).failed()
        || root.getDynamicObject() == nullptr)
    {
        r.message = "instrument.json is missing or not valid: nothing was changed.";
        return r;
    }
    const auto backup = backupFolder (folder, clock ? clock() : juce::Time::getCurrentTime());
    // A copy, not a move: the original has to stay in place until its emptied version is written
    // over it.
    if (! backup.createDirectory() || ! CheckedCopy::copyFile (json, backup.getChildFile ("instrument.json")))
    {
        r.message = "Could not create the backup folder " + backup.getFullPathName() + ": nothing was changed.";
        return r;
    }
    for (const char* sub : { "samples", "analysis" })
    {
        const auto d = folder.getChildFile (sub);
        // A folder that does not exist is skipped and is not a failure; an instrument may have no
        // analysis yet.
        if (d.isDirectory() && ! d.moveFileTo (backup.getChildFile (sub)))
        {
            r.message = juce::String ("Could not move ") + sub + " to the backup folder (is a file open elsewhere?).";
            return r;
        }
    }
    folder.getChildFile ("samples").createDirectory();
    // Edits the parsed object in place, so the keys not named here, such as the velocity layers
    // and score weights, are written back with the values they had.
    root.getDynamicObject()->setProperty ("zones", juce::Array<juce::var>());
    // The grid object is shared with root, so the change reaches the written file. An instrument
    // without a grid skips this step.
    if (auto* grid = root.getProperty ("grid", {}).getDynamicObject())
        grid->setProperty ("anchors", juce::Array<juce::var>());
    const auto written = writerOrDefault (std::move (ecrire)) (json, root);
    if (written.failed())
    {
        r.message = written.getErrorMessage();
        return r;
    }
    r.ok = true;
    r.titre = {};
    r.dossier = backup;
    return r;
}

// These promises describe clearInstrument: what it moves, and the keys it leaves alone. Change the
// text together with that method.
juce::String DNADossiers::clearQuestion (int zones, const juce::File& folder)
{
    const auto name = folder.getFileName();
    return "Start again from new samples: the " + juce::String (zones) + " zone(s) of \"" + name + "\" are removed.\n\n"
           "Nothing is deleted: the old samples, analyses and instrument.json are moved to a backup folder next to it (\""
           + name + "-backup-<date>\").\n\nThe velocity layers and the playing settings are kept.";
}

juce::String DNADossiers::noInstrumentText (const juce::File& chosen)
{
    return "\"" + chosen.getFileName() + " has no instrument.json (and neither has the folder above it).\n\n"
           "Choose the instrument folder itself, the one that contains instrument.json, samples and analysis.";
}

juce::String DNADossiers::notOpenedText (const juce::File& made)
{
    return "The folder is there. Open it with Open... (" + made.getFullPathName() + ").";
}

juce::String DNADossiers::clearedLine (const juce::File& backup)
{
    return "Cleared. The old content is in " + backup.getFileName() + ". Drop new samples on the grid.";
}
