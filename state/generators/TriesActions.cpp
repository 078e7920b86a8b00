/*
 * Rolling and keeping both end in the rules file. A roll reads that file's text, takes from it the
 * liked sounds and the widened rules of a profile, has the tries written, then adds a line to the
 * journal section. Keeping moves a try out of the tries folder into the folder above, then gives
 * it a sidecar and its reference's pack, notes its values as a liked sound and adds its own
 * journal line. In both, the preset files come first, and trouble with the rules file is reported
 * apart without undoing them.
 */
#include "state/generators/TriesActions.h"
#include "state/generators/Horloge.h"
#include "state/generators/PresetReading.h"
#include "state/generators/RulesFile.h"
#include "core/xml/XmlLecture.h"
#include "library/PackStore.h"
#include "library/PluginPresetMeta.h"

namespace PlimTrap
{
namespace
{
// The wrapper declares the bytes to be UTF-8, which the accented French literals below need;
// JUCE's plain char constructor expects ASCII.
juce::String u8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }
}

juce::String rollLine (const juce::File& reference, const juce::String& profile, juce::int64 seed, const juce::Array<Essai>& essais)
{
    juce::StringArray names;
    for (const auto& e : essais)
        names.add (e.fichier.getFileNameWithoutExtension());
    // Three tries of "Kick" with seed 42 read "3 essais", the profile, "de « Kick » (graine 42) :"
    // and the three names separated by commas.
    return "- " + Horloge::current().date() + " : " + juce::String (essais.size()) + " essais " + profile + u8 (" de \xc2\xab ")
           + reference.getFileNameWithoutExtension() + u8 (" \xc2\xbb (graine ") + juce::String (seed) + ") : " + names.joinIntoString (", ");
}

RollResult roll (const juce::File& reference, const juce::String& profile, juce::int64 seed)
{
    RollResult r;
    bool readable = false;
    const auto text = regles().lire (&readable);
    // The liked sounds and the rules come from the one text read above, so they cannot mix two
    // states of the file.
    const auto liked = sonsAimes (text, profile);
    const auto rules = elargir (Regles::depuis (text, profile), liked, nullptr);
    r.essais = generer (reference, rules, liked, profile, seed, r.error);
    if (r.essais.isEmpty())
    {
        // A message set by generer wins; this one covers an empty result without a reason. The
        // literal is split before "crit" because c is a hex digit and would be read as part of the
        // escape.
        if (r.error.isEmpty())
            r.error = u8 ("Rien n'a \xc3\xa9t\xc3\xa9 \xc3\xa9" "crit.");
        return r;
    }
    r.error = {};   // a write failure after some tries: the roll goes on with those
    ajouterDansSection ("Journal", rollLine (reference, profile, seed, r.essais), &r.rulesError);
    return r;
}

juce::Array<juce::File> triesNewestFirst (const juce::File& folder)
{
    // The creation time is read once per file, so the sort compares fixed values and does not
    // query the disk at each comparison.
    struct Row
    {
        juce::File f;
        juce::int64 t;
    };
    std::vector<Row> rows;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*.xml"))
        rows.push_back ({ f, f.getCreationTime().toMilliseconds() });
    std::sort (rows.begin(), rows.end(), [] (const Row& a, const Row& b)
    {
        if (a.t != b.t)
            return a.t > b.t;
        return a.f.getFileName().compare (b.f.getFileName()) > 0;
    });
    juce::Array<juce::File> out;
    for (const auto& r : rows)
        out.add (r.f);
    return out;
}

juce::File keptFileFor (const juce::File& folder, const juce::String& name)
{
    // The sidecar counts too: a leftover one would otherwise be tied to the newly kept preset.
    auto isFree = [] (const juce::File& f) { return ! f.exists() && ! PluginPresetMeta::sidecarFor (f).exists(); };
    auto k = folder.getChildFile (name + ".xml");
    for (int n = 2; ! isFree (k); ++n)
        k = folder.getChildFile (name + " (" + juce::String (n) + ").xml");
    return k;
}

juce::String referenceNameOf (const juce::File& tryFile, const juce::File& fallback)
{
    // An absent, unreadable or empty reference falls through to the file name.
    if (auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (tryFile)))
        if (const auto ref = meta->getStringAttribute ("reference"); ref.isNotEmpty())
            return ref;
    const auto name = tryFile.getFileNameWithoutExtension();
    // For "Deep Kick PT03", at is 9 and the text from 12 is "03", so the result is "Deep Kick".
    const int at = name.lastIndexOf (" PT");
    if (at > 0 && name.substring (at + 3).containsOnly ("0123456789"))
        return name.substring (0, at);
    return fallback.getFileNameWithoutExtension();
}

KeepResult keep (const juce::File& tryFile, const juce::File& reference)
{
    KeepResult r;
    // Two levels up: the try must sit directly in a tries folder that is itself inside the presets
    // folder.
    const auto folder = tryFile.getParentDirectory().getParentDirectory();
    const auto kept = keptFileFor (folder, tryFile.getFileNameWithoutExtension());
    // Looked up while the try's sidecar still exists, since it is deleted further down.
    const auto refName = referenceNameOf (tryFile, reference);
    const auto trySidecar = PluginPresetMeta::sidecarFor (tryFile);
    // The move comes before any other write, so when it fails no pack, sidecar or rules text has
    // been changed.
    if (! tryFile.existsAsFile() || ! tryFile.moveFileTo (kept))
    {
        r.error = u8 ("Impossible de d\xc3\xa9placer ") + tryFile.getFileName();
        return r;
    }
    r.kept = kept;
    r.pack = PackStore::packOf (folder, refName);
    if (r.pack.isNotEmpty())
        PackStore::setPack (folder, kept.getFileNameWithoutExtension(), r.pack);

    // The try's sidecar with its notes replaced and marked a favourite; every other attribute
    // the generator wrote is carried over (a try without a readable sidecar gets a new one).
    const auto stamp = Horloge::current().date();
    PluginPresetMeta meta;
    meta.load (tryFile);
    meta.notes = "Plim Trap - garde par Ulvan le " + stamp;
    meta.fav = true;
    // The old sidecar goes only once the new one is saved, so a failed save does not lose the
    // try's attributes.
    if (meta.save (kept, tryFile))
        trySidecar.deleteFile();

    if (auto root = XmlLecture::parseFile (kept))
    {
        const auto values = extraire (*root);
        noterSonAime (kept.getFileNameWithoutExtension(), values, profilDe (kept, &values), &r.rulesError);
    }
    juce::String journalError;
    ajouterDansSection ("Journal", "- " + stamp + u8 (" : GARD\xc3\x89 \xc2\xab ") + kept.getFileNameWithoutExtension() + u8 (" \xc2\xbb"), &journalError);
    // The error from noting the liked sound has priority; the journal's shows only when there was
    // none.
    if (r.rulesError.isEmpty())
        r.rulesError = journalError;
    return r;
}
} // namespace PlimTrap
