#pragma once
#include <juce_core/juce_core.h>
#include <array>

/** The tag vocabulary the editors offer and the tags the user has learned.

    Built-in family lists (0 type, 1 genre, 2 style, 3 characteristics: 21, 50, 26 and 40 words)
    join VocabulaireTags' fixed words and extra words of each family. Learned tags live in
    `tags.xml` of Produits::donnees(): root `Tags`, one `t n=tag [f=family word]` per known tag.
    Static operations; the constant tables are built once, `tags.xml` is read again on every call
    and every change to it is a read-modify-write under the tags lock.
    Thread: message or worker (file I/O under a lock); the pure operations (`canonical`,
    `normalize`, `familyOf`, `builtInLists`, ...) any. */
class TagStore
{
public:
    TagStore() = delete;

    /** The four built-in lists, built on first use. */
    static const std::array<juce::StringArray, 4>& builtInLists();

    /** One built-in list: the family's fixed words, then each extra word that no other family's
        fixed list holds and the list does not hold yet (case ignored). */
    static juce::StringArray computeBuiltIn (int famille);

    /** The 19 default instrument tags every list of known tags starts with. */
    static const juce::StringArray& defaultTags();

    /** `tags.xml` in Produits::donnees(). */
    static juce::File tagsFile();

    /** The known tags: the defaults, then the learned ones in file order (no repeats, case
        ignored). An entry holding several tags ('#', ',' or tab) is split, and the file is then
        rewritten in its repaired form. */
    static juce::StringArray load();

    /** Adds the new ones of these tags (trimmed, empty ones and known ones skipped, case
        ignored). The file is rewritten only when something was added; returns false only when
        that write failed. */
    static bool learn (const juce::StringArray& tags);

    /** Learns `tag` (when new) with the family word of `famille` (0..3), replacing the family it
        had (case ignored); returns whether tags.xml was written. */
    static bool learnInFamily (const juce::String& tag, int famille);

    /** The learned family word of each tag that has one (case-insensitive keys; a later entry
        overrides an earlier one). */
    static juce::StringPairArray learnedFamilies();

    /** A tag text cleaned into distinct tags joined by ", " ('#', ',', tab, CR and LF separate;
        pieces trimmed, empty ones and case-insensitive repeats dropped). */
    static juce::String normalize (const juce::String& text);

    /** The canonical form of a tag: the built-in lists' spelling first, then
        VocabulaireTags::canonique. Empty for an empty tag or a designer name. */
    static juce::String canonical (const juce::String& tag);

    /** Whether any built-in list holds the tag (case ignored, not trimmed). */
    static bool isBuiltInTag (const juce::String& tag);

    /** The family 0..3 of a tag: its built-in list, else its learned family word ("type" 0,
        "genre" 1, "style" 2, anything else and no word 3). */
    static int familyOf (const juce::String& tag, const juce::StringPairArray& learned);

    /** The tags the chips of one family offer: its built-in list, then the learned tags
        canonicalised that belong to the family. */
    static juce::StringArray vocabulary (int famille);

    /** A sound's type: the first word of `typeWords` (the built-in type list unless given) that
        one of its tags, read through VocabulaireTags::canonique as the library reads stored tags,
        equals, case ignored; empty when none. Thread: any. */
    static juce::String typeOf (const juce::StringArray& tags, const juce::StringArray& typeWords = builtInLists()[0]);

    /** What every page shows for a sound's type: typeOf, or noType when it has none. Thread: any. */
    static juce::String typeText (const juce::StringArray& tags, const juce::StringArray& typeWords = builtInLists()[0]);

    /** The word shown for a sound without a type: "No type". */
    static constexpr const char* noType = "No type";

    /** "type", "genre", "style", "character" (clamped to 0..3). */
    static juce::String familyKey (int famille);

    /** "TYPE", "GENRES", "STYLES", "CHARACTERISTICS" (clamped to 0..3). */
    static juce::String familyName (int famille);
};
