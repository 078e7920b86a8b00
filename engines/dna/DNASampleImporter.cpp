/*
 * Adds recordings to an instrument as zones of its JSON. Inside the callback given to
 * DNAInstrumentLoader::modifier, importer takes each path through decoding, choice of note, choice
 * of layer and copying, and only then touches the zones and the grid anchors. A file that drops
 * out on the way leaves a line in refused or an entry in twoNotes, and the loop goes on with the
 * next. question and ligneEtat turn that result into text for the user.
 */
#include "engines/dna/DNASampleImporter.h"
#include "core/files/CheckedCopy.h"
#include "core/settings/Produits.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "engines/dna/DNAPitchDetector.h"
#include "engines/dna/DNASampleLoader.h"
#include <algorithm>

namespace
{
/** Largest numbered name tried for a copy ("C4_2.wav" ...). */
constexpr int maxCopies = 100000;

// A zone without a numeric note sorts as 0. The clamp comes before the cast because converting a
// double outside int's range is undefined.
int noteOf (const juce::var& zone)
{
    double n = 0.0;
    return DNAInstrumentLoader::nombre (zone.getProperty ("note", {}), n) ? (int) std::clamp (n, -1.0e6, 1.0e6) : 0;
}

/** The copy of `source` in `samples`: the file itself when it is already there, a file of the same
    name and content, or a new copy under the first free name stem_k.ext. Empty when it fails. */
juce::File copier (const juce::File& source, const juce::File& samples)
{
    const auto stem = source.getFileNameWithoutExtension(), ext = source.getFileExtension();
    for (int k = 1; k <= maxCopies; ++k)
    {
        const auto target = samples.getChildFile (k == 1 ? source.getFileName() : stem + "_" + juce::String (k) + ext);
        // This test precedes the existence checks so that a file already in the folder is kept as
        // it is, without comparing it with itself.
        if (Produits::memeChemin (source, target))
            return target;
        if (target.existsAsFile())
        {
            // Importing the same recording twice reuses the first copy; different content under
            // the same name moves on to the next number.
            if (Produits::memeContenu (source, target))
                return target;
            continue;
        }
        if (target.exists())   // a folder of that name
            continue;
        // A failed copy ends the search instead of trying further names, and the caller recognises
        // the failure by the empty File.
        return CheckedCopy::copyFile (source, target) ? target : juce::File();
    }
    return {};
}
} // namespace

juce::String DNASampleImporter::coucheDuNom (const juce::String& stem, const std::vector<DNAInstrument::VelocityLayer>& layers)
{
    if (layers.empty())
        return {};
    const int len = stem.length();
    for (int i = 0; i + 1 < len; ++i)
    {
        const auto c = stem[i];
        // In "C4_v100" the v follows an underscore and gives 100, while in "Nov12" it follows a
        // letter and is passed over. The loop bound guarantees that stem[i + 1] exists.
        if ((c != 'v' && c != 'V') || (i > 0 && juce::CharacterFunctions::isLetter (stem[i - 1]))
            || ! juce::CharacterFunctions::isDigit (stem[i + 1]))
            continue;
        int j = i + 1;
        juce::int64 value = 0;
        while (j < len && juce::CharacterFunctions::isDigit (stem[j]))
        {
            // The cap keeps a long run of digits from overflowing the integer.
            value = std::min<juce::int64> (value * 10 + (stem[j] - '0'), 1000000000LL);
            ++j;
        }
        if (j < len && juce::CharacterFunctions::isLetter (stem[j]))
            continue;
        // A value outside every layer does not end the search: a later "v" and digits in the name
        // can still match.
        for (const auto& layer : layers)
            if (layer.min <= value && value <= layer.max)
                return layer.name;
    }
    for (const auto& layer : layers)
        if (layer.name == "mf")
            return layer.name;
    return layers.front().name;
}

DNASampleImporter::Bilan DNASampleImporter::importer (const DNAInstrument& instrument, const juce::StringArray& files, int note)
{
    const bool forced = note >= 0 && note <= 127;
    Bilan bilan;
    const auto folder = instrument.folder;
    bool edited = false;
    const auto written = DNAInstrumentLoader::modifier (folder, [&] (juce::var& root)
    {
        // Stays false when modifier does not run this callback, which is how the end of importer
        // tells an unusable instrument.json from a failed write.
        edited = true;
        auto* object = root.getDynamicObject();
        if (! root.getProperty ("zones", {}).isArray())
            object->setProperty ("zones", juce::Array<juce::var>());
        // A juce::var shares its array with its copies, so edits through this reference reach root
        // although getProperty returns by value.
        auto& zones = *root.getProperty ("zones", {}).getArray();
        const auto samples = folder.getChildFile ("samples");
        samples.createDirectory();

        for (const auto& path : files)
        {
            const juce::File source (path);
            const auto name = source.getFileName();
            if (! source.hasFileExtension ("wav;aif;aiff;flac"))
            {
                bilan.refused.add (name + ": not a WAV / AIFF / FLAC file");
                continue;
            }
            const auto son = DNASampleLoader::lire (source);
            // Decoding comes before copying, so a file that cannot be read is refused without
            // leaving a copy in the folder.
            if (son.error.isNotEmpty() || son.buffer.getNumSamples() == 0)
            {
                bilan.refused.add (name + ": " + (son.error.isNotEmpty() ? son.error : juce::String ("the file holds no audio")));
                continue;
            }
            DNAPitchDetector::Note pitch;
            // A given note skips both pitch detection and the two-note test, so a recording that
            // was set aside can be imported once its note has been chosen.
            if (forced)
            {
                pitch.clear = true;
                pitch.note = note;
            }
            else
            {
                const auto mono = son.mono();
                const auto two = DNAPitchDetector::twoNotes (mono, son.sampleRate);
                if (two.size() == 2)
                {
                    // Equal peaks count the first note as the louder. The file is neither copied
                    // nor given a zone here.
                    bilan.twoNotes.push_back ({ source.getFullPathName(), two[0].note.note, two[1].note.note, two[0].peak >= two[1].peak });
                    continue;
                }
                pitch = DNAPitchDetector::noteDe (mono, son.sampleRate);
            }
            if (! pitch.clear)
            {
                bilan.refused.add (name + ": no clear pitch");
                continue;
            }
            const auto layer = coucheDuNom (source.getFileNameWithoutExtension(), instrument.velocityLayers);
            // The copy is made before any zone is removed, so when it fails the existing zone for
            // this note and layer stays in place.
            const auto copy = copier (source, samples);
            if (copy == juce::File())
            {
                bilan.refused.add (name + ": could not copy it");
                continue;
            }

            bool removed = false;
            // Going backwards keeps the remaining indices valid after a removal.
            for (int i = zones.size(); --i >= 0;)
                if (DNAInstrumentLoader::memeZone (zones.getReference (i), pitch.note, layer))
                {
                    zones.remove (i);
                    removed = true;
                }
            // Counts once per file, even when several zones with the same note and layer were
            // removed.
            ++(removed ? bilan.replaced : bilan.added);
            auto* zone = new juce::DynamicObject();
            zone->setProperty ("note", pitch.note);
            zone->setProperty ("layer", layer);
            zone->setProperty ("sample", "samples/" + copy.getFileName());
            // These three start as null, so nothing measured on a replaced recording carries over
            // to the new one.
            zone->setProperty ("dna", juce::var());
            zone->setProperty ("calibratedParams", juce::var());
            zone->setProperty ("score", juce::var());
            zones.add (juce::var (zone));
            bilan.imported.add (name + " -> " + DNAInstrumentLoader::nomNote (pitch.note) + " (" + juce::String (pitch.note) + ") " + layer);

            // The grid must be an object before anchors can be set on it, so missing levels are
            // created from the outside in.
            if (! root.getProperty ("grid", {}).isObject())
                object->setProperty ("grid", juce::var (new juce::DynamicObject()));
            auto grid = root.getProperty ("grid", {});
            if (! grid.getProperty ("anchors", {}).isArray())
                grid.getDynamicObject()->setProperty ("anchors", juce::Array<juce::var>());
            auto& anchors = *grid.getProperty ("anchors", {}).getArray();
            bool present = false;
            for (const auto& a : anchors)
            {
                double n = 0.0;
                // Compared as numbers, so an anchor stored as 60.0 already covers note 60.
                present = present || (DNAInstrumentLoader::nombre (a, n) && n == pitch.note);
            }
            if (! present)
            {
                anchors.add (pitch.note);
                // Sorting works on copies of the values, which is why the array can be emptied and
                // refilled in order afterwards.
                std::vector<juce::var> sorted (anchors.begin(), anchors.end());
                std::stable_sort (sorted.begin(), sorted.end(), [] (const juce::var& a, const juce::var& b)
                {
                    double x = 0.0, y = 0.0;
                    DNAInstrumentLoader::nombre (a, x);
                    DNAInstrumentLoader::nombre (b, y);
                    return x < y;
                });
                anchors.clearQuick();
                for (auto& v : sorted) anchors.add (v);
            }
        }

        std::vector<juce::var> sorted (zones.begin(), zones.end());
        std::stable_sort (sorted.begin(), sorted.end(), [] (const juce::var& a, const juce::var& b)
        {
            // Zones go by note, then by layer name as text, so "f" comes before "mf" and "mf"
            // before "p".
            const int na = noteOf (a), nb = noteOf (b);
            if (na != nb)
                return na < nb;
            return a.getProperty ("layer", {}).toString() < b.getProperty ("layer", {}).toString();
        });
        zones.clearQuick();
        for (auto& v : sorted) zones.add (v);
        // Reports a change only if at least one zone was added or replaced.
        return bilan.added + bilan.replaced > 0;
    });
    if (! edited)
    {
        bilan = {};
        bilan.refused.add ("instrument.json is not valid right now");
    }
    else if (written.failed())
        bilan.refused.add (written.getErrorMessage());
    return bilan;
}

juce::String DNASampleImporter::question (const Bilan::TwoNotes& t)
{
    const auto named = DNAInstrumentLoader::etiquette;
    return juce::File (t.file).getFileName() + " holds two notes: " + named (t.first) + (t.firstLouder ? ", the louder, then " : " then ")
           + named (t.second) + (t.firstLouder ? "" : ", the louder") + ". Which note is it?";
}

juce::String DNASampleImporter::ligneEtat (const Bilan& bilan)
{
    // Replaced files are part of the total: 3 added and 1 replaced read "Imported 4 sample(s) (1
    // replaced)".
    juce::String line = "Imported " + juce::String (bilan.added + bilan.replaced) + " sample(s)";
    if (bilan.replaced > 0)
        line << " (" << bilan.replaced << " replaced)";
    if (! bilan.twoNotes.empty())
        line << ", " << (int) bilan.twoNotes.size() << " holding two notes";
    if (! bilan.refused.isEmpty())
        line << ", " << bilan.refused.size() << " refused: " << bilan.refused.joinIntoString (juce::String::fromUTF8 ("  \xc2\xb7  "));
    return line + ".";
}
