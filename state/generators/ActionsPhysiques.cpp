/*
 * Rolls, names and keeps physical-model presets by rules written in a text notebook. varier and
 * creerSons make tries, nommerMaintenant renames them, and garder moves one into the presets
 * folder and notes its values as a liked sound. The notebook, reached through Carnet, is the state
 * these actions share: they read rules from it and add lines to its "Journal" section. The
 * remaining functions choose the recipe that fits a preset, build the rules for a roll without
 * one, and format the text to show or log.
 */
#include "state/generators/ActionsPhysiques.h"
#include "state/generators/Horloge.h"
#include "state/generators/NommagePhysique.h"
#include "state/generators/TiragePhysique.h"
#include "state/generators/TriesActions.h"
#include "state/generators/VariationPhysique.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "engines/physical/PhysiqueParams.h"
#include "library/PluginPresetMeta.h"
#include <cstdio>

namespace PlimPhysique
{
namespace
{
// The literals hold UTF-8 bytes above 127, which juce::String's plain const char* constructor does
// not accept.
juce::String u8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }
// An empty recipe gives the title of the section common to all recipes; otherwise the recipe's
// name follows after a space. The result must match the notebook's heading.
juce::String sectionRegles (const juce::String& recipe) { return u8 ("R\xc3\xa8gles") + (recipe.isEmpty() ? juce::String() : " " + recipe); }
// False for an empty File and for a folder as well as for a missing file.
bool usable (const juce::File& f) { return f != juce::File() && f.existsAsFile(); }

juce::StringArray nomsDe (const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getFileNameWithoutExtension());
    return names;
}

/** Whether one "quand" condition ("id = 2, 3" or "id = 3 .. 2") holds for the preset. */
bool condition (const juce::String& line, const juce::XmlElement& preset)
{
    const auto t = line.trim();
    if (! t.startsWith ("-"))
        return false;
    // The colon needs its own test: without one, upToFirstOccurrenceOf returns the entire text,
    // and a bare "- quand" would pass the key test.
    if (PlimTrap::Regles::cle (t.substring (1).upToFirstOccurrenceOf (":", false, false)) != "quand" || ! t.containsChar (':'))
        return false;
    auto cond = t.fromFirstOccurrenceOf (":", false, false);
    // Drops a remark in parentheses, so "id = 2 (low)" is read as "id = 2".
    if (cond.containsChar ('('))
        cond = cond.upToFirstOccurrenceOf ("(", false, false);
    if (! cond.containsChar ('='))
        return false;
    // A negative index means that the name is no known setting, and the condition then fails.
    const int p = reglage (cond.upToFirstOccurrenceOf ("=", false, false));
    if (p < 0)
        return false;
    const auto v = valeurDe (preset, std::min (p, PhysiqueParams::nombre - 1));
    const auto w = cond.fromFirstOccurrenceOf ("=", false, false).trim();
    if (w.contains (".."))
    {
        // The ends may come in either order, with a small margin for float rounding: "3 .. 2"
        // accepts 1.9999 to 3.0001, so 2.5 holds.
        const auto a = (float) PlimTrap::nombreEnTete (w.upToFirstOccurrenceOf ("..", false, false).trim());
        const auto b = (float) PlimTrap::nombreEnTete (w.fromFirstOccurrenceOf ("..", false, false).trim());
        return std::min (a, b) - 0.0001f <= v && v <= std::max (a, b) + 0.0001f;
    }
    juce::StringArray pieces;
    pieces.addTokens (w, ",", {});
    // A list accepts its own numbers and nothing between them: "2, 3" holds for 2.0005 but not for
    // 2.5.
    for (const auto& piece : pieces)
        if (std::abs ((float) PlimTrap::nombreEnTete (piece.trim()) - v) < 0.001f)
            return true;
    return false;
}

// Fixed at three decimals, so 0.5 becomes "0.500".
juce::String trois (double v)
{
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%.3f", v);
    return buffer;
}
} // namespace

// Finds the recipe by falling through three sources: the user's choice, the name recorded in the
// reference's sidecar, then the "quand" conditions in the notebook. Empty when none of them
// answers.
juce::String profilCourant (const juce::String& notebook, const juce::String& chosen, const juce::File& reference)
{
    if (chosen.isNotEmpty())
        return chosen;
    if (! usable (reference))
        return {};
    const auto recipes = profils (notebook);
    // A recorded name counts only while the notebook still has that recipe; a renamed or removed
    // one falls through to the conditions.
    if (const auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (reference)))
        if (recipes.contains (meta->getStringAttribute ("profil")))
            return meta->getStringAttribute ("profil");
    const auto preset = XmlLecture::parseFile (reference);
    if (preset == nullptr || recipes.isEmpty())
        return {};
    for (const auto& r : recipes)
    {
        juce::StringArray lines;
        lines.addLines (PlimTrap::section (notebook, sectionRegles (r)));
        // One condition that holds is enough, so several "quand" lines are alternatives. When two
        // recipes match, the earlier in the notebook's list wins.
        for (const auto& line : lines)
            if (condition (line, *preset))
                return r;
    }
    return {};
}

juce::String texteRegles (const juce::String& notebook, int modele, bool chosen, const juce::String& profil)
{
    auto t = PlimTrap::section (notebook, sectionRegles ({}));
    const auto recipes = profils (notebook);
    if (recipes.isEmpty())
        t << "\n\nPlim has not written recipes for " << titreModele (modele) << " yet: ask him in Claude Code.";
    else if (chosen && profil.isNotEmpty())
        t << "\n\n- " << profil << " -\n" << PlimTrap::section (notebook, sectionRegles (profil));
    else
        t << "\n\n- " << recipes.size() << " recipes -\n" << recipes.joinIntoString ("\n");
    const auto liked = sonsAimes (notebook, profil);
    juce::StringArray report;
    // Called for its report alone; the rules it returns are dropped. The report tells how the
    // liked sounds widen the ranges.
    regles (notebook, profil, liked, &report);
    t << "\n\n- Liked sounds " << profil << ": " << liked.size();
    if (! report.isEmpty())
        t << ". When rolling, they widen:\n" << report.joinIntoString ("\n");
    if (const auto waiting = PlimTrap::section (notebook, "Consignes de Ulvan"); waiting.isNotEmpty())
        t << "\n\n- Not learnt yet (Plim will turn them into rules in Claude Code) -\n" << waiting;
    return t;
}

juce::String ligneConsigne (const juce::String& instruction, const juce::String& profil, const juce::File& reference)
{
    const auto text = instruction.trim();
    if (text.isEmpty())
        return {};
    // Folds the instruction into a single notebook line: "a", a line break, "b" becomes "a / b".
    // The "\r\n" pairs go first, otherwise a stray "\r" would stay before each slash.
    auto line = "- " + PlimTrap::Horloge::current().date() + u8 (" \xe2\x80\x94 ") + text.replace ("\r\n", "\n").replace ("\n", " / ");
    if (profil.isNotEmpty())
        line << " [" << profil << "]";
    if (usable (reference))
        line << u8 ("  (r\xc3\xa9" "f\xc3\xa9rence : ") << reference.getFileNameWithoutExtension() << ")";
    return line;
}

// Builds rules for a roll without a recipe: the common rules as they are, plus a narrow range
// around the reference's own value for settings that the recipes let vary.
PlimTrap::Regles reglesAutour (const juce::String& notebook, const juce::XmlElement& reference, int modele)
{
    PlimTrap::Regles out;
    // The common rules go in first, so the contient test below lets them win over a recipe's rule
    // for the same key.
    const auto common = PlimTrap::Regles::depuis (notebook, {}).toutes();
    for (int k = 0; k < common.size(); ++k)
        out.regler (common.getAllKeys()[k], common.getAllValues()[k]);
    for (const auto& r : profils (notebook))
    {
        const auto rules = PlimTrap::Regles::depuis (notebook, r).toutes();
        for (int k = 0; k < rules.size(); ++k)
        {
            const auto& key = rules.getAllKeys()[k];
            const auto& value = rules.getAllValues()[k];
            if (cleDeGenerateur (key))
                continue;
            const int j = reglage (key);
            // A setting qualifies when its recipe rule is a plain range; lists and single values
            // are passed over. If several recipes name the same key, the first one settles it.
            if (j < 0 || jamaisChange (j, modele) || out.contient (key) || value.containsChar (',') || ! value.contains (".."))
                continue;
            const auto& d = PhysiqueParams::desc (j);
            const double v = valeurDe (reference, j);
            // The recipe's own limits are not used, just the fact that it varies the setting. The
            // range is 15% of the parameter's full span to either side, cut at its limits: for a
            // span of 0 to 1 and a value of 0.9, it runs from 0.75 to 1, not to 1.05.
            const double half = 0.15 * (d.maximum - d.minimum);
            out.regler (key, PlimTrap::nombreCourt (std::max (v - half, d.minimum)) + " .. " + PlimTrap::nombreCourt (std::min (v + half, d.maximum)));
        }
    }
    return out;
}

// An empty profile is logged as "(autour)", the case in which varier takes its rules from
// reglesAutour.
juce::String ligneVary (const juce::File& reference, const juce::String& profil, juce::int64 seed, const juce::Array<juce::File>& tries)
{
    return "- " + PlimTrap::Horloge::current().date() + " : " + juce::String (tries.size()) + " essais "
           + (profil.isNotEmpty() ? profil : juce::String ("(autour)")) + u8 (" de \xc2\xab ") + reference.getFileNameWithoutExtension()
           + u8 (" \xc2\xbb (graine ") + juce::String (seed) + ") : " + nomsDe (tries).joinIntoString (", ");
}

juce::String ligneCreate (const juce::String& recipe, juce::int64 seed, const juce::Array<juce::File>& tries)
{
    return "- " + PlimTrap::Horloge::current().date() + " : CREATE " + juce::String (tries.size()) + " sons "
           + (recipe.isNotEmpty() ? recipe : juce::String ("(toutes recettes)")) + " (graine " + juce::String (seed) + ") : "
           + nomsDe (tries).joinIntoString (", ");
}

Passage varier (const Carnet& carnet, const juce::File& reference, const juce::File& triesFolder, const juce::String& profil,
                juce::int64 seed, bool journal)
{
    Passage out;
    if (! usable (reference))
    {
        out.rapport = "VARY needs a reference preset: pick one (or use CREATE).";
        return out;
    }
    const auto notebook = carnet.lire();
    const auto liked = sonsAimes (notebook, profil);
    auto rules = regles (notebook, profil, liked, nullptr);
    // Without a profile the rules are replaced by ranges around the reference. If the reference
    // does not parse, the rules read above stay in use.
    if (profil.isEmpty())
        if (const auto root = XmlLecture::parseFile (reference))
            rules = reglesAutour (notebook, *root, carnet.modele);
    out.essais = generer (reference, triesFolder, rules, liked, profil, carnet.modele, seed, out.rapport);
    // A roll that made no files leaves no journal line. A failed journal write is reported apart
    // from `rapport`, and the tries are still returned.
    if (journal && ! out.essais.isEmpty())
        carnet.ajouter ("Journal", ligneVary (reference, profil, seed, out.essais), &out.journalError);
    return out;
}

// Unlike varier this needs no reference preset; an empty recipe is logged as "(toutes recettes)".
Passage creerSons (const Carnet& carnet, const juce::File& folder, const juce::String& recipe, juce::int64 seed,
                   const OptionsCreation& options, bool journal)
{
    Passage out;
    out.essais = creer (folder, carnet.lire(), recipe, carnet.modele, seed, out.rapport, options);
    if (journal && ! out.essais.isEmpty())
        carnet.ajouter ("Journal", ligneCreate (recipe, seed, out.essais), &out.journalError);
    return out;
}

juce::String ligneNoms (const juce::StringArray& names)
{
    return "- " + PlimTrap::Horloge::current().date() + " : noms (Claude) : " + names.joinIntoString (", ");
}

// Returns the tries with new paths where a name was applied. Callers must go on with this array,
// since the old paths of renamed files no longer exist.
juce::Array<juce::File> nommerMaintenant (const Carnet& carnet, const juce::Array<juce::File>& tries, const juce::File& presetsFolder,
                                          juce::String& error, const OptionsNommage& options)
{
    const auto answer = demanderNoms (promptNoms (tries, carnet.modele, presetsFolder), error, true, options);
    const auto renames = appliquerNoms (answer, tries, presetsFolder);
    auto out = tries;
    juce::StringArray names;
    for (const auto& r : renames)
    {
        // The new file takes the place of the old one, so the order of `tries` is kept.
        out.set (out.indexOf (r.ancien), r.nouveau);
        names.add (r.nouveau.getFileNameWithoutExtension());
    }
    // The fallback message is set only when `error` is still empty, so that a reason given by the
    // request is not overwritten.
    if (! names.isEmpty())
        carnet.ajouter ("Journal", ligneNoms (names));
    else if (error.isEmpty())
        error = "Claude sent no usable names.";
    return out;
}

juce::Array<Essai> lireEssais (const juce::File& triesFolder)
{
    juce::Array<Essai> out;
    for (const auto& f : PlimTrap::triesNewestFirst (triesFolder))
    {
        // A try without a readable sidecar is still listed, with an empty comment.
        const auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (f));
        out.add ({ f, meta != nullptr ? meta->getStringAttribute ("comment") : juce::String() });
    }
    return out;
}

// Works in an order that matters: read the sidecar, move the preset, write the new sidecar, then
// note the sound in the notebook. Once the move has succeeded the preset counts as kept, and later
// steps that fail do not undo it.
Garde garder (const Carnet& carnet, const juce::File& tryFile, const juce::File& presetsFolder, const juce::String& profil)
{
    Garde out;
    presetsFolder.createDirectory();
    const auto kept = PlimTrap::keptFileFor (presetsFolder, tryFile.getFileNameWithoutExtension());
    const auto oldMeta = PluginPresetMeta::sidecarFor (tryFile);
    auto meta = XmlLecture::parseFile (oldMeta);
    auto recipe = profil;
    // The recipe recorded with the try beats the one passed in, which may have changed since the
    // roll.
    if (meta != nullptr && meta->getStringAttribute ("profil").isNotEmpty())
        recipe = meta->getStringAttribute ("profil");

    if (! tryFile.existsAsFile() || ! tryFile.moveFileTo (kept))
    {
        out.statut = "Could not move " + tryFile.getFileName();
        return out;
    }
    out.garde = kept;
    const auto name = kept.getFileNameWithoutExtension();
    auto preset = XmlLecture::parseFile (kept);
    // The name inside the preset has to follow its file name; the file is rewritten only when the
    // two differ.
    if (preset != nullptr && preset->getStringAttribute ("name") != name)
    {
        preset->setAttribute ("name", name);
        XmlLecture::writeFile (*preset, kept);
    }

    // A try without a sidecar gets a fresh one, so the note and the favourite mark below always
    // have a place to go.
    if (meta == nullptr)
        meta = std::make_unique<juce::XmlElement> ("PluginPresetMeta");
    meta->setAttribute ("notes", "Plim - kept by Ulvan " + PlimTrap::Horloge::current().date());
    meta->setAttribute ("fav", 1);
    // The old sidecar goes only once the new one is written: a failed write keeps the try's data.
    if (XmlLecture::writeFile (*meta, PluginPresetMeta::sidecarFor (kept)))
        oldMeta.deleteFile();

    // A kept file that does not parse stays kept, but no liked sound is recorded because its
    // values cannot be read.
    if (preset != nullptr)
    {
        // `true` makes the keys ignore case.
        juce::StringPairArray values (true);
        // Records the settings that the recipe's rules mention, not the entire preset.
        const auto rules = PlimTrap::Regles::depuis (carnet.lire(), recipe).toutes();
        for (int k = 0; k < rules.size(); ++k)
        {
            const auto& key = rules.getAllKeys()[k];
            // Generator keys are turned into -1 before the lookup, so they are skipped along with
            // unknown names.
            const int j = cleDeGenerateur (key) ? -1 : reglage (key);
            if (j < 0 || jamaisChange (j, carnet.modele))
                continue;
            // Stored under the parameter's id instead of the rule's spelling, so two spellings of
            // one setting end in a single entry.
            values.set (PhysiqueParams::desc (j).id, trois (valeurDe (*preset, j)));
        }
        carnet.ecrire (PlimTrap::avecSonAime (carnet.lire(), name, values, recipe));
    }
    carnet.ajouter ("Journal", "- " + PlimTrap::Horloge::current().date() + u8 (" : GARD\xc3\x89 \xc2\xab ") + name + u8 (" \xc2\xbb"));
    out.statut = "\"" + name + "\" is in your " + titreModele (carnet.modele)
                 + " presets and Favorites, and Plim noted it as a liked sound: his next rolls will lean on it.";
    return out;
}
} // namespace PlimPhysique
