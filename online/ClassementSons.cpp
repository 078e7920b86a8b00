/*
 * Filters, sorts and suggests sounds for a browser from their tags, name and comment. A filter set
 * is edited through basculer; lignes keeps the sounds that passe accepts and sorts them, and
 * suggestions offers filter values and sounds for the text being typed. The group table ties these
 * together, and its order decides which group a sound is shown under. The rows returned by lignes
 * are indices into the array it was given, so they go stale when that array changes.
 */
#include "online/ClassementSons.h"
#include "library/TagStore.h"
#include <algorithm>
#include <functional>

void ClassementSons::Fiche::indexer()
{
    // Lower-cased because passe() lower-cases the query and then compares with case. It must be
    // rebuilt whenever the name, tags or comment change, or searches will use the old text.
    texteRecherche = (nom + " " + tags.joinIntoString (" ") + " " + commentaire).toLowerCase();
}

juce::StringArray& ClassementSons::Filtres::liste (int genre)
{
    // These numbers are the ones suggestions() puts in its rows, so the two must stay in step. Any
    // number outside 0 to 3 selects the required tags.
    switch (genre)
    {
        case 0: return groupes;
        case 1: return instruments;
        case 2: return styles;
        case 3: return caracteres;
        default: return tagsRequis;
    }
}

const juce::Array<ClassementSons::Groupe>& ClassementSons::groupes()
{
    static const juce::Array<Groupe> table = []
    {
        juce::Array<Groupe> t;
        for (auto& g : std::initializer_list<Groupe> {
        { "Strings", "Strings", { "Strings" }, { "Violin", "Cello", "Viola da Gamba" } },
        { "Brass", "Brass", { "Brass" }, { "Trumpet" } },
        { "Woodwinds", "Woodwinds", { "Woodwinds" }, { "English Horn", "Zurna", "Saxophone" } },
        { "Keys", "Keys", { "Keys" }, { "Piano", "Electric Piano", "Organ" } },
        { "Guitar", "Guitar & Plucked", { "Guitar", "Pluck" }, { "Nylon", "Acoustic", "Bouzouki", "Koto", "Kalimba" } },
        { "Bells", "Bells & Mallets", { "Bells" }, { "Celesta", "Music Box", "Toy Piano" } },
        { "Choir", "Choir & Voice", { "Choir", "Vocal" }, {} },
        { "Pad", "Pads & Textures", { "Pad", "Texture" }, {} },
        { "Lead", "Lead", { "Lead" }, {} },
        { "Bass", "Bass", { "Bass" }, {} },
        { "FX", "FX", { "FX" }, {} } })
            t.add (g);
        return t;
    }();
    return table;
}

// The browser filters on the library's own families: its styles are the genre family's words,
// its characters the style family's then the characteristics family's.
const juce::StringArray& ClassementSons::styles()
{
    return TagStore::builtInLists()[1];
}

const juce::StringArray& ClassementSons::caracteres()
{
    static const juce::StringArray c = []
    {
        // l is a copy, so appending the second family leaves the library's own list as it was.
        auto l = TagStore::builtInLists()[2];
        l.addArray (TagStore::builtInLists()[3]);
        return l;
    }();
    return c;
}

bool ClassementSons::dansGroupe (const Fiche& f, const Groupe& g)
{
    for (const auto& t : g.types)
        if (f.porte (t))
            return true;
    return false;
}

const ClassementSons::Groupe* ClassementSons::premierGroupe (const Fiche& f)
{
    // The first match in table order wins: a sound tagged both "Pad" and "Strings" belongs to
    // "Strings".
    for (const auto& g : groupes())
        if (dansGroupe (f, g))
            return &g;
    return nullptr;
}

namespace
{
bool porteUn (const ClassementSons::Fiche& f, const juce::StringArray& valeurs)
{
    for (const auto& v : valeurs)
        if (f.porte (v))
            return true;
    return false;
}
} // namespace

bool ClassementSons::passe (const Fiche& f, const Filtres& filtres)
{
    if ((filtres.source == 1 && ! f.installe) || (filtres.source == 2 && ! f.duSite))
        return false;
    if (! filtres.groupes.isEmpty())
    {
        bool dedans = false;
        // The filter holds group keys while sounds carry types, so the table translates: the key
        // "Guitar" also accepts a sound tagged "Pluck". One matching group is enough.
        for (const auto& g : groupes())
            dedans = dedans || (filtres.groupes.contains (g.cle) && dansGroupe (f, g));
        if (! dedans)
            return false;
    }
    // Within one list any value will do, but each list that is not empty must be met: instruments
    // {Cello, Violin} with styles {Jazz} needs Jazz and one of the two instruments. An empty list
    // sets no condition.
    for (const auto* l : { &filtres.instruments, &filtres.styles, &filtres.caracteres })
        if (! l->isEmpty() && ! porteUn (f, *l))
            return false;
    // Unlike the lists above, required tags must all be present.
    for (const auto& t : filtres.tagsRequis)
        if (! f.porte (t))
            return false;
    // Words are matched separately and in any order: "vio warm" finds a sound whose search text
    // contains both pieces, even far apart or inside longer words.
    for (const auto& morceau : juce::StringArray::fromTokens (filtres.texte.toLowerCase(), " ", {}))
        if (morceau.trim().isNotEmpty() && ! f.texteRecherche.contains (morceau))
            return false;
    return true;
}

juce::String ClassementSons::finDe (const Fiche& f)
{
    // Instruments of the first group alone are tried: a sound tagged "Strings", "Brass" and
    // "Trumpet" gives an empty text, since "Strings" comes first and does not list "Trumpet".
    if (const auto* g = premierGroupe (f))
        for (const auto& i : g->instruments)
            if (f.porte (i))
                return i;
    return {};
}

juce::String ClassementSons::typeLine (const Fiche& f)
{
    auto ligne = TagStore::typeText (f.tags);
    const auto fin = finDe (f);
    // The instrument is left out when it would just repeat the type text.
    if (fin.isNotEmpty() && ! fin.equalsIgnoreCase (ligne))
        ligne << juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) << fin;
    return ligne;
}

void ClassementSons::basculer (Filtres& filtres, int genre, const juce::String& valeur)
{
    auto& l = filtres.liste (genre);
    if (l.contains (valeur))
    {
        l.removeString (valeur);
        return;
    }
    // One group is active at a time. Choosing "Brass" while "Strings" and "Cello" are set leaves
    // "Brass" alone; a "Cello" kept from before would go on filtering the brass sounds.
    if (genre == 0)
    {
        filtres.groupes.clear();
        filtres.instruments.clear();
    }
    l.add (valeur);
}

juce::Array<int> ClassementSons::lignes (const juce::Array<Fiche>& fiches, const Filtres& filtres, int tri)
{
    juce::Array<int> r;
    for (int i = 0; i < fiches.size(); ++i)
        if (passe (fiches.getReference (i), filtres))
            r.add (i);
    std::sort (r.begin(), r.end(), [&] (int a, int b)
    {
        const auto& fa = fiches.getReference (a);
        const auto& fb = fiches.getReference (b);
        // Favourites or notes decide only when they differ; ties fall through to the name, which
        // keeps the ordering consistent, as std::sort requires.
        if (tri == 1 && fa.fav != fb.fav)
            return fa.fav;
        if (tri == 2 && fa.note != fb.note)
            return fa.note > fb.note;
        // Natural order ignores case and compares digits as numbers, so "Pad 2" comes before "Pad
        // 10".
        return fa.nom.compareNatural (fb.nom, false) < 0;
    });
    return r;
}

juce::Array<ClassementSons::Suggestion> ClassementSons::suggestions (const juce::Array<Fiche>& toutes,
                                                                     const juce::Array<int>& lignesMontrees,
                                                                     const juce::String& texte, int source)
{
    juce::Array<Suggestion> r;
    const auto q = texte.trim().toLowerCase();
    if (q.isEmpty() || source == 2)
        return r;

    juce::Array<Suggestion> debut, dedans;
    auto candidat = [&] (const juce::String& libelle, int genre, const juce::String& valeur, const juce::String& detail,
                         const std::function<bool (const Fiche&)>& porte)
    {
        const auto l = libelle.toLowerCase();
        // A value is offered when its label contains the query and at least one sound in toutes
        // carries it, so picking it alone cannot lead to an empty list because of a missing tag.
        if (! l.contains (q) || std::none_of (toutes.begin(), toutes.end(), porte))
            return;
        (l.startsWith (q) ? debut : dedans).add ({ true, libelle, detail, valeur, genre });
    };
    for (const auto& g : groupes())
    {
        candidat (g.libelle, 0, g.cle, "INSTRUMENT", [&g] (const Fiche& f) { return dansGroupe (f, g); });
        for (const auto& i : g.instruments)
            candidat (i, 1, i, juce::String (juce::CharPointer_UTF8 ("INSTRUMENT \xc2\xb7 ")) + g.libelle.toUpperCase(), [&i] (const Fiche& f) { return f.porte (i); });
    }
    for (const auto& s : styles())
        candidat (s, 2, s, "STYLE", [&s] (const Fiche& f) { return f.porte (s); });
    for (const auto& c : caracteres())
        candidat (c, 3, c, "CHARACTER", [&c] (const Fiche& f) { return f.porte (c); });

    // Labels that start with the query go before those that merely contain it: "pi" puts "Piano"
    // ahead of "Electric Piano". Cutting after the merge lets the better matches survive.
    r.addArray (debut);
    r.addArray (dedans);
    r.removeRange (3, r.size());
    for (int k = 0; k < juce::jmin (3, lignesMontrees.size()); ++k)
    {
        // The rows must be indices into this same toutes array, as lignes() returns them for it.
        const auto& f = toutes.getReference (lignesMontrees[k]);
        const auto* g = premierGroupe (f);
        // The genre -1 marks a sound, not a filter value; passed to Filtres::liste() it would
        // select the required tags.
        r.add ({ false, f.nom, g != nullptr ? g->libelle.toUpperCase() : juce::String(), f.nom, -1 });
    }
    return r;
}
