/*
 * Turns the liked-sounds section of a rules text into SonAime values, writes such lines back, and
 * uses them to widen a rule set before a draw. lireLigne and avecSonAime are the two ends of one
 * line format, so a change to either must be matched in the other. Saving goes from noterSonAime
 * through avecSonAime, which drops earlier lines of the same name and appends the new one.
 * Widening goes through elargir, which works on a copy and leaves the rules on disk alone.
 */
#include "state/generators/SonsAimes.h"
#include "state/generators/RulesFile.h"

namespace PlimTrap
{
namespace
{
/** The liked sound of one section line; false when the line is none. */
bool lireLigne (juce::String line, SonAime& out)
{
    line = line.trim();
    if (! line.startsWith ("-") || ! line.containsChar (':'))
        return false;
    // "- [Reese] Grave : drive=3; filtre=200" gives profile "Reese", name "Grave" and two pairs.
    // The first ":" ends the head; later ones belong to the values.
    line = line.substring (1);
    const auto head = line.upToFirstOccurrenceOf (":", false, false).trim();
    // Resetting restores the default profile "808", which a head without brackets then keeps.
    out = {};
    if (head.startsWith ("["))
    {
        out.profil = head.substring (1).upToFirstOccurrenceOf ("]", false, false).trim();
        out.nom = head.fromFirstOccurrenceOf ("]", false, false).trim();
    }
    else
        out.nom = head;
    juce::StringArray pairs;
    pairs.addTokens (line.fromFirstOccurrenceOf (":", false, false), ";", "");
    // Pieces without "=" are skipped, and the split is at the first "=", so a value may itself
    // contain one. A key repeated on the line keeps its last value.
    for (const auto& pair : pairs)
        if (pair.containsChar ('='))
            out.valeurs.set (pair.upToFirstOccurrenceOf ("=", false, false).trim(), pair.fromFirstOccurrenceOf ("=", false, false).trim());
    return out.valeurs.size() > 0;
}

/** The name of a liked-sound line (its head without the bracketed profile), or nothing. */
juce::String nomDeLigne (const juce::String& raw)
{
    // Unlike lireLigne, this asks for no key=value pair, so "- [808] Kick :" still yields "Kick"
    // and is replaced when that sound is saved again.
    const auto line = raw.trim();
    if (! line.startsWith ("-") || ! line.containsChar (':'))
        return {};
    auto head = line.substring (1).upToFirstOccurrenceOf (":", false, false).trim();
    if (head.startsWith ("[") && head.containsChar (']'))
        head = head.fromFirstOccurrenceOf ("]", false, false).trim();
    return head;
}

// Keys whose rule is a "min .. max" text; elargir stretches their ends. Keys in neither array,
// such as "exploration", are copied unchanged.
const char* const rangeKeys[] = { "pitch", "chute", "decay", "sustain", "drive", "filtre", "resonance", "glide",
                                  "ecart unisson", "octave triangle", "distortion drive" };
// Keys whose rule is a comma-separated list. "unisson" belongs here although its items are
// numbers, because it is a choice of values and not an interval.
const char* const listKeys[] = { "formes", "effets", "unisson" };

juce::String range (float lo, float hi) { return nombreCourt (lo) + " .. " + nombreCourt (hi); }
} // namespace

juce::String sectionSonsAimes() { return juce::String (juce::CharPointer_UTF8 ("Sons aim\xc3\xa9s")); }

juce::Array<SonAime> tousLesSonsAimes (const juce::String& text)
{
    juce::Array<SonAime> out;
    juce::StringArray lines;
    lines.addLines (section (text, sectionSonsAimes()));
    for (const auto& line : lines)
        if (SonAime s; lireLigne (line, s))
            out.add (s);
    return out;
}

juce::Array<SonAime> sonsAimes (const juce::String& text, const juce::String& profil)
{
    auto out = tousLesSonsAimes (text);
    if (profil.isNotEmpty())
        out.removeIf ([&] (const SonAime& s) { return s.profil != profil; });
    return out;
}

juce::String avecSonAime (const juce::String& text, const juce::String& nom, const juce::StringPairArray& valeurs,
                          const juce::String& profil)
{
    auto t = text;
    const int at = trouverSection (t, sectionSonsAimes());
    if (at >= 0)
    {
        // lf becomes the line feed just before the next "## " heading, or stays -1 when this
        // section runs to the end of the text.
        int lf = -1;
        for (int i = t.indexOfChar (at, '\n'); i >= 0; i = t.indexOfChar (i + 1, '\n'))
            if (t.substring (i + 1).startsWith ("## ")) { lf = i; break; }
        // The heading is the first of these lines and stays, since it does not start with "-".
        // With CR LF text each line keeps its CR, which nomDeLigne trims before comparing.
        juce::StringArray lines;
        lines.addTokens (lf < 0 ? t.substring (at) : t.substring (at, lf), "\n", "");
        // Going backwards keeps the indices still to visit valid after a removal. The "-" test
        // matters when nom is empty: nomDeLigne also returns an empty name for prose and blank
        // lines, which would otherwise be deleted.
        for (int i = lines.size(); --i >= 0;)
            if (nomDeLigne (lines[i]) == nom && lines[i].trim().startsWith ("-"))
                lines.remove (i);
        // One blank line is put back before the next heading; lf + 1 skips the old line feed so
        // that it is not doubled.
        auto rebuilt = t.substring (0, at) + lines.joinIntoString ("\n").trimEnd() + "\n";
        if (lf >= 0)
            rebuilt << "\n" << t.substring (lf + 1);
        t = rebuilt;
    }
    juce::StringArray pairs;
    for (int i = 0; i < valeurs.size(); ++i)
        pairs.add (valeurs.getAllKeys()[i] + "=" + valeurs.getAllValues()[i]);
    return avecLigneDansSection (t, sectionSonsAimes(), "- [" + profil + "] " + nom + " : " + pairs.joinIntoString ("; "));
}

bool noterSonAime (const juce::String& nom, const juce::StringPairArray& valeurs, const juce::String& profil, juce::String* error)
{
    const auto file = regles();
    bool lisible = false;
    const auto text = file.lire (&lisible);
    if (! lisible)
        return file.ajouter (sectionSonsAimes(), {}, error);   // refuses with the reason, writes nothing
    return file.ecrire (avecSonAime (text, nom, valeurs, profil), error);
}

bool elargirPlage (Regles& regles, const juce::String& key, const juce::Array<SonAime>& aimes, juce::StringArray* rapport)
{
    // An absent key would start from 0 .. 0 and pull zero into the result; elargir avoids this by
    // calling only for keys the set contains.
    const auto old = regles.plage (key, {});
    float lo = old.getStart(), hi = old.getEnd();
    juce::StringArray names;
    for (const auto& s : aimes)
        for (int i = 0; i < s.valeurs.size(); ++i)
        {
            if (! s.valeurs.getAllKeys()[i].equalsIgnoreCase (key))
                continue;
            const auto v = (float) nombreEnTete (s.valeurs.getAllValues()[i]);
            // With 9 .. 18 and sounds at 7 then 20, the result is 7 .. 20 and both are named. A
            // sound at 19 coming after the one at 20 is not named, as the range already holds it.
            if (v < lo || v > hi)
            {
                lo = std::min (lo, v);
                hi = std::max (hi, v);
                names.addIfNotAlreadyThere (s.nom);
            }
        }
    // An unchanged range returns before regler, so the rule's text stays exactly as the user wrote
    // it.
    if (lo == old.getStart() && hi == old.getEnd())
        return false;
    regles.regler (key, range (lo, hi));
    if (rapport != nullptr)
        rapport->add (key + " : " + range (old.getStart(), old.getEnd()) + juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 "))
                      + range (lo, hi) + " (" + names.joinIntoString (", ") + ")");
    return true;
}

Regles elargir (const Regles& regles, const juce::Array<SonAime>& aimes, juce::StringArray* rapport)
{
    auto out = regles;
    for (const char* key : rangeKeys)
        if (out.contient (key))
            elargirPlage (out, key, aimes, rapport);
    // A "formes" value must be exactly one of these words, in lower case, to be added.
    static const juce::StringArray waveWords { "sinus", "triangle", "scie", "carre" };
    for (const char* key : listKeys)
    {
        if (! out.contient (key))
            continue;
        auto list = out.liste (key);
        juce::StringArray added;
        for (const auto& s : aimes)
        {
            const auto v = s.valeurs.getValue (key, {});
            if (v.isEmpty() || (juce::String (key) == "formes" && ! waveWords.contains (v, false)))
                continue;
            // Comparing through cle ignores case and accents. The list already includes values
            // added by earlier sounds, so two sounds sharing a new value add it once.
            bool present = false;
            for (const auto& item : list)
                present = present || Regles::cle (item) == Regles::cle (v);
            if (present)
                continue;
            list.add (v);
            added.add (v);
        }
        if (! added.isEmpty())
        {
            // "1, 1, 3" with a liked 5 becomes "1, 1, 3, 5", reported as "unisson : + 5"; existing
            // repeats survive, and with them their weight in a draw.
            out.regler (key, list.joinIntoString (", "));
            if (rapport != nullptr)
                rapport->add (juce::String (key) + " : + " + added.joinIntoString (", "));
        }
    }
    return out;
}
} // namespace PlimTrap
