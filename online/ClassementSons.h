#pragma once
#include <juce_core/juce_core.h>

/** How the sound browser classifies, filters, orders and suggests sounds: the constant tables of
    instrument groups, styles and characters, and pure functions over them. No state besides the
    tables, which are built once on first use.

    Filter kinds (`genre`): 0 group, 1 instrument sub-type, 2 style, 3 character, anything else a
    required tag. Tag comparisons ignore case; values inside the filter lists compare exactly.
    Thread: any (the tables are function-local statics). */
class ClassementSons
{
public:
    /** One instrument group. */
    struct Groupe
    {
        juce::String cle, libelle;
        juce::StringArray types;         ///< tags that put a sound in the group
        juce::StringArray instruments;   ///< the group's sub-types
    };

    /** What the classification needs of one sound. */
    struct Fiche
    {
        juce::String nom, commentaire;
        juce::StringArray tags;
        bool fav = false, installe = false, duSite = false;
        int note = 0;                  ///< the rating, 0 to 5
        juce::String texteRecherche;   ///< lower case: nom, tags, commentaire

        /** Sets texteRecherche from nom, tags and commentaire. */
        void indexer();
        bool porte (const juce::String& tag) const { return tags.contains (tag, true); }
    };

    /** The browser's filter state; all empty means every sound of source "All". */
    struct Filtres
    {
        int source = 0;   ///< 0 "All", 1 "Installed", 2 "Cloud"
        juce::StringArray groupes, instruments, styles, caracteres, tagsRequis;
        juce::String texte;

        /** The list of one kind. */
        juce::StringArray& liste (int genre);
    };

    /** One entry of the search dropdown: a filter value (filtre true) or a sound. */
    struct Suggestion
    {
        bool filtre = false;
        juce::String libelle, detail, valeur;
        int genre = -1;
    };

    static const juce::Array<Groupe>& groupes();
    /** The style filter's words: the tag library's genre family. */
    static const juce::StringArray& styles();
    /** The character filter's words: the tag library's style family, then its characteristics. */
    static const juce::StringArray& caracteres();

    /** True when one of the sound's tags is one of the group's types. */
    static bool dansGroupe (const Fiche&, const Groupe&);
    /** The first group (table order) the sound belongs to; nullptr when none. */
    static const Groupe* premierGroupe (const Fiche&);

    static bool passe (const Fiche&, const Filtres&);
    /** The instrument sub-type of the sound's first group; empty when none. */
    static juce::String finDe (const Fiche&);

    /** The sound's classification line: its type word as every page shows it (TagStore::typeText),
        then its sub-type when it has one, joined with " · ". */
    static juce::String typeLine (const Fiche&);

    /** Toggles one value: removed when present; else added, a group replacing the chosen group
        and its sub-types. */
    static void basculer (Filtres&, int genre, const juce::String& valeur);

    /** Indices of the sounds that pass, ordered by name (natural order, ignoring case), the
        favourites first when `tri` is 1, the highest rating first when it is 2. */
    static juce::Array<int> lignes (const juce::Array<Fiche>& fiches, const Filtres&, int tri);

    /** The dropdown's entries for the typed text: up to three filter values some sound of
        `toutes` carries (labels starting with the text first), then up to three of the rows
        shown (`lignes` into `toutes`). Empty for an empty text or the source "Cloud". */
    static juce::Array<Suggestion> suggestions (const juce::Array<Fiche>& toutes, const juce::Array<int>& lignes,
                                                const juce::String& texte, int source);
};
