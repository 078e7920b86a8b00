/*
 * Joins the fixed vocabulary with the contents of tags.xml to tell which words are known, how they
 * are spelled and which family they belong to. Learning a tag takes the lock, reads the known tags
 * and families, changes them in memory and rewrites the whole file. The lock has to be recursive
 * because the learning methods call load and learnedFamilies, which take it again. Built-in lists
 * are consulted before learned families, so learning a family for a built-in tag does not move it.
 */
#include "library/TagStore.h"
#include "library/VocabulaireTags.h"
#include "library/FichiersBibliotheque.h"
#include "core/settings/Produits.h"

namespace
{
using Verrou = std::lock_guard<std::recursive_mutex>;
std::recursive_mutex& verrou() { return FichiersBibliotheque::verrou (FichiersBibliotheque::Sorte::tags); }

// Clamps a family so that it can index the four-element tables: -1 reads as 0 and 7 as 3.
int borne (int famille) { return juce::jlimit (0, 3, famille); }

const juce::StringArray& extras (int famille)
{
    static const std::array<juce::StringArray, 4> e {
        juce::StringArray { "Piano", "Organ", "Strings", "Brass", "Woodwinds", "Choir", "Vocal", "Guitar",
                            "Drum", "Perc", "Synth", "Sequence", "Texture", "Ethnic" },
        juce::StringArray { "60s", "70s", "80s", "90s", "Ambient", "Bass Music", "Breakbeat", "Chiptune",
                            "Cinematic", "Classical", "Deep House", "Disco", "Downtempo", "Dub/Reggae",
                            "Electro", "Experimental", "Footwork", "Funk", "Fusion", "Future Bass",
                            "Game Audio", "Grime", "Hard Techno", "House", "IDM", "Indie Dance",
                            "Industrial", "Jazz/Blues", "Jungle", "Latin", "Metal", "Minimal", "Neo-Soul",
                            "Nu Jazz", "Orchestral", "Pop", "Psytrance", "Reggaeton", "Rock", "Soul",
                            "Soundtrack", "Synthwave", "Techno", "Trance", "Trip Hop", "World" },
        juce::StringArray { "Acid", "Airy", "Atmospheric", "Bizarre", "Classic", "Complex", "Ethereal",
                            "Funky", "Harsh", "Huge", "Mellow", "Melodic", "Sad", "Sharp", "Simple",
                            "Soundscape", "Thin", "Vintage" },
        juce::StringArray { "Acoustic", "Additive", "Analog", "Arpeggiated", "Chord", "Delay", "Digital",
                            "Dry", "Ensemble", "Evolving", "Filtered", "FM", "Gated", "Glitch", "Granular",
                            "Hoover", "Hybrid", "Metallic", "Mono", "MPE", "Natural", "Noise", "Processed",
                            "Random", "Reverb", "Reversed", "Rise", "Sample-based", "Slow Attack", "Solo",
                            "Stab", "Synced", "Transient", "Vibrato", "Wavetable" }
    };
    return e[(size_t) borne (famille)];
}

// One known tag with the family word it was learned with (empty when none).
struct Connus
{
    juce::StringArray tags;
    // The keys ignore case, and a tag without a family has no key here.
    juce::StringPairArray familles { true };
    // Set when an entry held several tags; load then writes the split form back.
    bool reparer = false;
};

// Takes no lock itself: load calls it with the lock held. When the file gives no root, the result
// is the defaults alone.
Connus lireConnus()
{
    Connus c;
    c.tags = TagStore::defaultTags();
    const auto root = FichiersBibliotheque::lire (TagStore::tagsFile());
    if (root == nullptr)
        return c;

    for (auto* child : root->getChildIterator())
    {
        const auto n = child->getStringAttribute ("n").trim();
        if (n.isEmpty())
            continue;
        const auto f = child->getStringAttribute ("f");
        if (n.containsAnyOf ("#,\t"))
        {
            // An entry "Dark#Warm" with the family "style" becomes the two tags Dark and Warm,
            // both of family "style".
            c.reparer = true;
            for (auto piece : juce::StringArray::fromTokens (TagStore::normalize (n), ",", {}))
            {
                // The cleaned text is joined by a comma and a space, so each piece after the first
                // still begins with a space.
                piece = piece.trim();
                if (piece.isEmpty())
                    continue;
                c.tags.addIfNotAlreadyThere (piece, true);
                // A family taken from a combined entry only fills a gap, whereas an entry for a
                // single tag replaces what was there.
                if (f.isNotEmpty() && ! c.familles.containsKey (piece))
                    c.familles.set (piece, f);
            }
        }
        else
        {
            c.tags.addIfNotAlreadyThere (n, true);
            if (f.isNotEmpty())
                c.familles.set (n, f);
        }
    }
    return c;
}

// Writes every known tag; with `sansDefautsNus`, the default tags without a family are left out.
bool ecrireConnus (const juce::StringArray& tags, const juce::StringPairArray& familles, bool sansDefautsNus)
{
    juce::XmlElement root ("Tags");
    for (const auto& t : tags)
    {
        const bool aFamille = familles.containsKey (t);
        // A default tag without a family can be left out because reading puts the defaults back.
        // One with a family must be written, or its family would be lost.
        if (sansDefautsNus && ! aFamille && TagStore::defaultTags().contains (t, true))
            continue;
        auto* e = root.createNewChildElement ("t");
        e->setAttribute ("n", t);
        if (aFamille)
            e->setAttribute ("f", familles[t]);
    }
    return FichiersBibliotheque::ecrire (root, TagStore::tagsFile());
}
} // namespace

const std::array<juce::StringArray, 4>& TagStore::builtInLists()
{
    // Initialisation of a local static runs once even when threads arrive together. computeBuiltIn
    // must not call this method, since that would enter the unfinished initialisation again.
    static const std::array<juce::StringArray, 4> l { computeBuiltIn (0), computeBuiltIn (1),
                                                      computeBuiltIn (2), computeBuiltIn (3) };
    return l;
}

juce::StringArray TagStore::computeBuiltIn (int famille)
{
    famille = borne (famille);
    auto list = VocabulaireTags::liste (famille);
    for (const auto& w : extras (famille))
    {
        bool ailleurs = false;
        // Only the fixed lists of the other families are searched, so a word among the extras of
        // two families would stay in both.
        for (int autre = 0; autre < 4 && ! ailleurs; ++autre)
            ailleurs = autre != famille && VocabulaireTags::liste (autre).contains (w, true);
        if (! ailleurs)
            list.addIfNotAlreadyThere (w, true);
    }
    return list;
}

const juce::StringArray& TagStore::defaultTags()
{
    static const juce::StringArray d { "Piano", "Keys", "Organ", "Bass", "Pad", "Lead", "Strings", "Brass",
                                       "Woodwinds", "Perc", "Drum", "FX", "Synth", "Vocal", "Guitar",
                                       "Ethnic", "Ambient", "Arp", "Bell" };
    return d;
}

juce::File TagStore::tagsFile()
{
    return Produits::donnees().getChildFile ("tags.xml");
}

juce::StringArray TagStore::load()
{
    const Verrou lock (verrou());
    // The result of the repair write is not checked: the caller gets the split tags either way,
    // and if the write failed the next load meets the same entry and tries again.
    auto c = lireConnus();
    if (c.reparer)
        ecrireConnus (c.tags, c.familles, true);
    return c.tags;
}

bool TagStore::learn (const juce::StringArray& tags)
{
    const Verrou lock (verrou());
    auto known = load();
    bool change = false;
    for (const auto& tag : tags)
    {
        const auto t = tag.trim();
        // The list grows as tags are added, so a repeat within the argument itself is skipped too.
        if (t.isEmpty() || known.contains (t, true))
            continue;
        known.add (t);
        change = true;
    }
    if (! change)
        return true;
    // The whole file is replaced, so the families are read back from it and passed along to
    // survive. Here the default tags are written as well, even without a family.
    return ecrireConnus (known, learnedFamilies(), false);
}

bool TagStore::learnInFamily (const juce::String& tag, int famille)
{
    const Verrou lock (verrou());
    const auto t = tag.trim();
    // An empty tag returns false without touching the file.
    if (t.isEmpty())
        return false;
    auto known = load();
    known.addIfNotAlreadyThere (t, true);
    // Read after load on purpose: once load has split a combined entry in the file, its family is
    // found under each tag instead of under the joined text.
    auto families = learnedFamilies();
    // The table ignores case: setting the tag replaces the family of any spelling of it.
    families.set (t, familyKey (famille));
    return ecrireConnus (known, families, false);
}

juce::StringPairArray TagStore::learnedFamilies()
{
    const Verrou lock (verrou());
    juce::StringPairArray table (true);
    const auto root = FichiersBibliotheque::lire (tagsFile());
    if (root == nullptr)
        return table;
    for (auto* child : root->getChildIterator())
        if (child->hasAttribute ("f"))
            table.set (child->getStringAttribute ("n").trim(), child->getStringAttribute ("f"));
    return table;
}

juce::String TagStore::normalize (const juce::String& text)
{
    // Spaces do not separate, so "Deep House" stays one tag. "#Dark #warm, dark" splits into an
    // empty piece, "Dark", "warm" and "dark", and comes out as "Dark, warm": the first spelling
    // wins.
    const auto pieces = juce::StringArray::fromTokens (text.replaceCharacter ('#', ','), ",\t\r\n", {});
    juce::StringArray kept;
    for (const auto& p : pieces)
    {
        const auto t = p.trim();
        if (t.isNotEmpty())
            kept.addIfNotAlreadyThere (t, true);
    }
    return kept.joinIntoString (", ");
}

juce::String TagStore::canonical (const juce::String& tag)
{
    const auto t = tag.trim();
    if (t.isEmpty())
        return {};
    // Searching these lists first keeps the spelling "Piano" for "piano", which
    // VocabulaireTags::canonique would turn into "Keys".
    for (const auto& list : builtInLists())
        for (const auto& w : list)
            if (w.equalsIgnoreCase (t))
                return w;
    return VocabulaireTags::canonique (t);
}

bool TagStore::isBuiltInTag (const juce::String& tag)
{
    for (const auto& list : builtInLists())
        if (list.contains (tag, true))
            return true;
    return false;
}

int TagStore::familyOf (const juce::String& tag, const juce::StringPairArray& learned)
{
    for (int f = 0; f < 4; ++f)
        if (builtInLists()[(size_t) f].contains (tag, true))
            return f;
    // A tag missing from the table gives an empty word and so ends in family 3. The table should
    // ignore case, as the one from learnedFamilies does, or another spelling of the tag would miss
    // its family.
    const auto word = learned[tag];
    if (word == "type")  return 0;
    if (word == "genre") return 1;
    if (word == "style") return 2;
    return 3;
}

juce::StringArray TagStore::vocabulary (int famille)
{
    auto result = builtInLists()[(size_t) borne (famille)];
    const auto learned = learnedFamilies();
    for (const auto& tag : load())
    {
        const auto c = canonical (tag);
        if (c.isEmpty())
            continue;
        // Skips a default tag that has neither a built-in list nor a learned family; otherwise
        // familyOf would put it among the characteristics, its answer for unknown words.
        if (defaultTags().contains (tag, true) && ! isBuiltInTag (c) && ! learned.containsKey (c))
            continue;
        if (familyOf (c, learned) == famille)
            result.addIfNotAlreadyThere (c, true);
    }
    return result;
}

juce::String TagStore::familyKey (int famille)
{
    // These words are stored in tags.xml and compared in familyOf, so changing one would send the
    // tags already saved under it to family 3. "character" needs no comparison there because 3 is
    // the fallback.
    static const char* const k[] = { "type", "genre", "style", "character" };
    return k[borne (famille)];
}

juce::String TagStore::typeOf (const juce::StringArray& tags, const juce::StringArray& typeWords)
{
    // Each tag as the library reads it (a synonym becomes its word: "piano" reads "Keys").
    juce::StringArray read;
    for (const auto& t : tags)
        read.add (VocabulaireTags::canonique (t));
    // The order of the type words decides, not that of the tags: with the words "Bass", "Pad" and
    // tags read as "Pad", "Bass", the answer is "Bass".
    for (const auto& w : typeWords)
        if (read.contains (w, true))
            return w;
    return {};
}

juce::String TagStore::typeText (const juce::StringArray& tags, const juce::StringArray& typeWords)
{
    const auto t = typeOf (tags, typeWords);
    return t.isNotEmpty() ? t : juce::String (noType);
}

juce::String TagStore::familyName (int famille)
{
    // Same order as the words in familyKey; both tables must keep to the family numbers.
    static const char* const n[] = { "TYPE", "GENRES", "STYLES", "CHARACTERISTICS" };
    return n[borne (famille)];
}
