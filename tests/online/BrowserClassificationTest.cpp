// The sound browser's classification, filters, order and suggestions, and the texts beside a sound.
#include "online/ClassementSons.h"
#include "online/SonsNavigateur.h"
#include <gtest/gtest.h>

namespace
{
// Builds an installed card from its name, tags, favourite mark and comment. indexer() runs last,
// after the fields it can draw on are filled; a test that changed the name, the tags or the
// comment afterwards would have to call it again.
ClassementSons::Fiche fiche (const juce::String& nom, const juce::StringArray& tags, bool fav = false,
                             const juce::String& commentaire = {})
{
    ClassementSons::Fiche f;
    f.nom = nom;
    f.tags = tags;
    f.fav = fav;
    f.commentaire = commentaire;
    f.installe = true;
    f.indexer();
    return f;
}

// Turns the row numbers given by lignes() into names, in the order of the rows and not of the
// cards, so that a wrong order can be read in the failure message. Each row is an index into
// `fiches`; juce::Array answers an index out of range with a default card, which would show up
// here as an empty name.
juce::StringArray noms (const juce::Array<ClassementSons::Fiche>& fiches, const juce::Array<int>& lignes)
{
    juce::StringArray r;
    for (auto i : lignes)
        r.add (fiches[i].nom);
    return r;
}
} // namespace

// Each case sets only the filter fields it is about, on a fresh Filtres, and asks passe() about
// one card. Values within one kind are alternatives while different kinds must hold together: with
// the styles Jazz and Fusion plus the character Warm, "D" has Fusion but no Warm and fails,
// whereas "C" has Jazz and Warm and passes. Required tags must each be present, whatever their
// capitals: "jazz" and "PAD" match "Jazz" and "pad".
TEST (BrowserClassification, PasseFollowsEachFilterKind)
{
    const auto pluck = fiche ("A", { "pluck" });
    const auto nylon = fiche ("B", { "nylon" });
    const auto jazzWarm = fiche ("C", { "Jazz", "Warm", "pad" }, false, "Soft evening");
    const auto fusion = fiche ("D", { "Fusion" });
    auto cloudOnly = fiche ("E", { "Pad" });
    // Both flags are changed after indexer() has run, so the source cases need passe() to read
    // them as they stand on the card.
    cloudOnly.installe = false;
    cloudOnly.duSite = true;

    struct Cas
    {
        const char* quoi;
        std::function<void (ClassementSons::Filtres&)> regler;
        // A reference, which also holds for the case that builds its card in place: brace
        // initialisation of an aggregate extends the life of that temporary to the life of the
        // array. Moving the cases into a std::vector, or initialising with parentheses, would
        // leave the reference dangling.
        const ClassementSons::Fiche& f;
        bool attendu;
    } cas[] = {
        { "group by a lower-case type", [] (auto& x) { x.groupes = { "Guitar" }; }, pluck, true },
        { "a sub-type alone is no group", [] (auto& x) { x.groupes = { "Guitar" }; }, nylon, false },
        { "styles are alternatives", [] (auto& x) { x.styles = { "Jazz", "Fusion" }; }, fusion, true },
        { "style and character together", [] (auto& x) { x.styles = { "Jazz", "Fusion" }; x.caracteres = { "Warm" }; }, fusion, false },
        { "style and character both held", [] (auto& x) { x.styles = { "Jazz", "Fusion" }; x.caracteres = { "Warm" }; }, jazzWarm, true },
        { "required tags all", [] (auto& x) { x.tagsRequis = { "jazz", "PAD" }; }, jazzWarm, true },
        { "required tags missing one", [] (auto& x) { x.tagsRequis = { "jazz", "lead" }; }, jazzWarm, false },
        { "no tags fail a required tag", [] (auto& x) { x.tagsRequis = { "x" }; }, fiche ("F", {}), false },
        { "two words, two spaces", [] (auto& x) { x.texte = "warm  pad"; }, jazzWarm, true },
        { "capitals", [] (auto& x) { x.texte = "WARM PAD"; }, jazzWarm, true },
        { "a word in the comment", [] (auto& x) { x.texte = "evening"; }, jazzWarm, true },
        { "a word nowhere", [] (auto& x) { x.texte = "warm organ"; }, jazzWarm, false },
        { "spaces only", [] (auto& x) { x.texte = "   "; }, nylon, true },
        { "Installed skips the catalogue", [] (auto& x) { x.source = 1; }, cloudOnly, false },
        { "Cloud skips the installed", [] (auto& x) { x.source = 2; }, pluck, false },
        { "Cloud keeps the catalogue", [] (auto& x) { x.source = 2; }, cloudOnly, true },
    };
    for (const auto& c : cas)
    {
        // A new Filtres for each case, so nothing set by an earlier `regler` remains.
        ClassementSons::Filtres filtres;
        c.regler (filtres);
        EXPECT_EQ (ClassementSons::passe (c.f, filtres), c.attendu) << c.quoi;
    }
}

// finDe() gives the finer instrument name inside the card's group. The tags strings, violin and
// piano give "Violin". A lone "piano" gives nothing, for no group comes with it, and strings,
// piano, keys gives nothing either: strings settles the group, and the later keys does not open a
// second search.
TEST (BrowserClassification, FinDeTakesTheFirstGroupOnly)
{
    struct Cas
    {
        juce::StringArray tags;
        const char* attendu;
    } cas[] = { { { "strings", "violin", "piano" }, "Violin" },
                { { "keys", "organ" }, "Organ" },
                { { "guitar" }, "" },
                { { "piano" }, "" },
                { { "strings", "piano", "keys" }, "" } };
    for (const auto& c : cas)
        EXPECT_EQ (ClassementSons::finDe (fiche ("x", c.tags)), juce::String (c.attendu)) << c.tags.joinIntoString (",");
}

// The number passed to basculer() picks the list it changes: 0 groups, 1 instruments, 2 styles, 3
// characters, and 7 here lands in the required tags. Groups hold one value at a time, the other
// lists tested here gather several.
TEST (BrowserClassification, BasculerReplacesGroupsAndTogglesValues)
{
    ClassementSons::Filtres f;
    ClassementSons::basculer (f, 0, "Strings");
    ClassementSons::basculer (f, 1, "Violin");
    // Choosing Keys replaces Strings and also drops Violin, which was chosen under the old group.
    // Left in place, it would go on filtering for an instrument of a group that is no longer
    // selected.
    ClassementSons::basculer (f, 0, "Keys");
    EXPECT_EQ (f.groupes, juce::StringArray ({ "Keys" }));
    EXPECT_TRUE (f.instruments.isEmpty());
    // The same group a second time switches it off, which leaves no group filter.
    ClassementSons::basculer (f, 0, "Keys");
    EXPECT_TRUE (f.groupes.isEmpty());

    ClassementSons::basculer (f, 2, "Jazz");
    ClassementSons::basculer (f, 2, "Fusion");
    ClassementSons::basculer (f, 3, "Warm");
    ClassementSons::basculer (f, 7, "custom");
    EXPECT_EQ (f.styles, juce::StringArray ({ "Jazz", "Fusion" }));
    EXPECT_EQ (f.caracteres, juce::StringArray ({ "Warm" }));
    EXPECT_EQ (f.tagsRequis, juce::StringArray ({ "custom" }));
    // Removing Jazz leaves Fusion alone: a toggle touches just its own value.
    ClassementSons::basculer (f, 2, "Jazz");
    EXPECT_EQ (f.styles, juce::StringArray ({ "Fusion" }));
}

// Order 0 sorts by name, order 1 puts the favourites first. Names compare without regard to
// capitals and with numbers as numbers, hence "Pad 9" before "pad 10", where plain text order
// would put the 1 before the 9.
TEST (BrowserClassification, RowsInNaturalOrderFavouritesFirst)
{
    const juce::Array<ClassementSons::Fiche> fiches { fiche ("pad 10", {}), fiche ("Pad 9", {}), fiche ("bell", {}, true),
                                                      fiche ("Choir 2", {}, true), fiche ("choir 10", {}) };
    ClassementSons::Filtres f;
    EXPECT_EQ (noms (fiches, ClassementSons::lignes (fiches, f, 0)),
               juce::StringArray ({ "bell", "Choir 2", "choir 10", "Pad 9", "pad 10" }));
    EXPECT_EQ (noms (fiches, ClassementSons::lignes (fiches, f, 1)),
               juce::StringArray ({ "bell", "Choir 2", "choir 10", "Pad 9", "pad 10" }));
    // In the list above the two favourites also come first by name, so both orders give the same
    // rows. Here they differ: by name "A" would lead, but the favourites "Z 9" and "Z 10" go
    // before it, in natural order between themselves.
    const juce::Array<ClassementSons::Fiche> deux { fiche ("Z 10", {}, true), fiche ("A", {}), fiche ("Z 9", {}, true) };
    EXPECT_EQ (noms (deux, ClassementSons::lignes (deux, f, 1)), juce::StringArray ({ "Z 9", "Z 10", "A" }));
}

// The text "or" keeps four cards: Church by its organ tag, Hall by its tags, Orbit and Morph by
// their names; "Other" does not contain it. The six suggestions are three filter values followed
// by three sounds. Among the values, Organ and Orchestral begin with the text and so precede
// World, which only contains it.
TEST (BrowserClassification, SuggestionsOfferCarriedValuesPrefixFirst)
{
    const juce::Array<ClassementSons::Fiche> fiches {
        fiche ("Church", { "keys", "organ" }), fiche ("Hall", { "orchestral", "world", "horror", "short" }),
        fiche ("Other", {}), fiche ("Orbit", { "pad" }), fiche ("Morph", {}),
    };
    ClassementSons::Filtres f;
    f.texte = "or";
    const auto lignes = ClassementSons::lignes (fiches, f, 0);
    // The typed text has a capital and a trailing space, and must still match as "or" does.
    const auto s = ClassementSons::suggestions (fiches, lignes, "Or ", 0);
    ASSERT_EQ (s.size(), 6);
    EXPECT_EQ (s[0].libelle, "Organ");
    // The same kind number that basculer() takes for an instrument.
    EXPECT_EQ (s[0].genre, 1);
    // The escaped bytes are the UTF-8 form of a single character, the middle dot. They go through
    // CharPointer_UTF8 because a juce::String built straight from a char pointer expects plain
    // ASCII.
    EXPECT_EQ (s[0].detail, juce::String (juce::CharPointer_UTF8 ("INSTRUMENT \xc2\xb7 KEYS")));
    EXPECT_EQ (s[1].libelle, "Orchestral");
    EXPECT_EQ (s[1].detail, "STYLE");
    EXPECT_EQ (s[2].libelle, "World");
    // The remaining rows name sounds, not filter values: `filtre` is false and the kind is -1,
    // which stands for none of the filter lists.
    for (int i = 3; i < 6; ++i)
    {
        EXPECT_FALSE (s[i].filtre);
        EXPECT_EQ (s[i].genre, -1);
    }
    EXPECT_EQ (s[3].valeur, "Church");
    EXPECT_EQ (s[3].detail, "KEYS");
    EXPECT_TRUE (ClassementSons::suggestions (fiches, lignes, "or", 2).isEmpty());
    EXPECT_TRUE (ClassementSons::suggestions (fiches, lignes, "  ", 0).isEmpty());
}

// lireTags() splits at commas outside quotes, trims each piece, drops the empty ones and keeps the
// quotes as part of the tag.
TEST (BrowserTexts, TagsStateWordsAndTimes)
{
    struct Tags
    {
        const char* texte;
        juce::StringArray attendu;
    } tags[] = { { "a, b ,c", { "a", "b", "c" } },
                 { "warm, \"big, round\", soft", { "warm", "\"big, round\"", "soft" } },
                 { ",, x,  ,", { "x" } },
                 { "", {} } };
    for (const auto& t : tags)
        EXPECT_EQ (SonsNavigateur::lireTags (t.texte), t.attendu) << t.texte;

    SonsNavigateur::Son cloud;
    cloud.duSite = true;
    SonsNavigateur::Son installe;
    installe.installe = installe.duSite = true;
    // The two flags after the sound are a running download and a failed one, and the optional last
    // one is an update on offer. A running download wins over a failure, a failure over an update;
    // "Get" appears only for a catalogue sound that is not installed, and a sound that is neither
    // installed nor in the catalogue gets no text.
    EXPECT_EQ (SonsNavigateur::texteEtat (cloud, true, true), "Downloading");
    EXPECT_EQ (SonsNavigateur::texteEtat (cloud, false, true), "Retry");
    EXPECT_EQ (SonsNavigateur::texteEtat (cloud, false, false), juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x93 Get")));
    EXPECT_EQ (SonsNavigateur::texteEtat (installe, false, false), "");
    EXPECT_EQ (SonsNavigateur::texteEtat (installe, false, false, true), "Update available");
    EXPECT_EQ (SonsNavigateur::texteEtat (installe, false, true, true), "Retry") << "a failed update says so, not the offer";
    EXPECT_EQ (SonsNavigateur::texteEtat (installe, true, false, true), "Downloading");
    EXPECT_EQ (SonsNavigateur::texteEtat (SonsNavigateur::Son(), false, false), "");

    // Seconds are rounded before they are split into minutes: 59.6 becomes 60 and reads "1:00",
    // while 0.4 becomes 0.
    const std::pair<double, const char*> temps[] = { { 0.4, "0:00" }, { 59.6, "1:00" }, { 61, "1:01" }, { 65, "1:05" }, { 600, "10:00" } };
    for (const auto& [s, t] : temps)
        EXPECT_EQ (SonsNavigateur::texteTemps (s), juce::String (t)) << s;
}
