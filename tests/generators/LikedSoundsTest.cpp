/*
 * Tests the liked sounds kept as text lines in a notebook: sonsAimes parses them, avecSonAime
 * writes one back, and elargir stretches a rule set until it covers them. The tests work on
 * strings and values in memory, so they need no fixture or folder.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/SonsAimes.h"

using namespace generatorstest;
using PlimTrap::SonAime;

namespace
{
SonAime sound (const char* name, std::initializer_list<std::pair<const char*, const char*>> values, const char* profile = "808")
{
    SonAime s;
    s.nom = name;
    s.profil = profile;
    for (const auto& v : values)
        s.valeurs.set (v.first, u8 (v.second));
    return s;
}
const juce::String aimes = juce::CharPointer_UTF8 ("## Sons aim\xc3\xa9s\n");
} // namespace

TEST (LikedSounds, LinesAreReadWithTheirProfile)
{
    // Wob is dropped because it has no key=value pair, and "bad" is skipped inside Bass 1, where
    // the later filtre wins. A line without a dash is not a sound, and a line without a tag
    // belongs to 808.
    const auto text = aimes + "- Kick : pitch=12; decay=2\n- [Reese] Wob : x\n- [Reese] Bass 1 : filtre=200 ; bad ; filtre=300\nprose : a=1\n## Journal\n";
    const auto all = PlimTrap::sonsAimes (text, {});
    ASSERT_EQ (all.size(), 2);
    EXPECT_EQ (all[0].profil, "808");
    EXPECT_EQ (all[0].nom, "Kick");
    EXPECT_EQ (all[0].valeurs.size(), 2);
    EXPECT_EQ (all[1].nom, "Bass 1");
    EXPECT_EQ (all[1].valeurs["filtre"], "300");
    EXPECT_EQ (PlimTrap::sonsAimes (text, "Reese").size(), 1);
    // Profile names are matched with their case.
    EXPECT_EQ (PlimTrap::sonsAimes (text, "reese").size(), 0);
}

TEST (LikedSounds, NotingReplacesEveryLineOfTheSameName)
{
    // Both Kick lines go, whatever their profile, and the new one is placed last in the section.
    // The extra blank lines before Journal shrink to one.
    const auto text = "## A\n" + aimes + "- [808] Kick : a=1\n- [Reese] Other : a=2\n- [Reese] Kick : a=3\n\n\n## Journal\n- j\n";
    juce::StringPairArray v;
    v.set ("formes", "sinus");
    v.set ("pitch", "12.0");
    const auto out = PlimTrap::avecSonAime (text, "Kick", v, "Reese");
    EXPECT_EQ (out, "## A\n" + aimes + "- [Reese] Other : a=2\n- [Reese] Kick : formes=sinus; pitch=12.0\n\n## Journal\n- j\n");
    // Without a liked section, one is added at the end of the text.
    const auto created = PlimTrap::avecSonAime ("## A\n", "Kick", v, "808");
    EXPECT_EQ (created, "## A\n\n" + aimes + "\n- [808] Kick : formes=sinus; pitch=12.0\n");
}

TEST (LikedSounds, WideningTableAndReport)
{
    PlimTrap::Regles rules;
    rules.regler ("decay", "1.6 .. 2.8");
    rules.regler ("filtre", "1000 .. 3500");
    rules.regler ("glide", "40");
    rules.regler ("formes", "sinus, scie");
    rules.regler ("effets", "aucun, Distortion");
    rules.regler ("unisson", "1");
    // A raises the top of decay to 3.1 and B lowers its bottom to 1.2, through an upper-case key.
    // "bruit" is no known waveform and is ignored, while "Sinus" and "distortion" match entries
    // already listed despite their case.
    const juce::Array<SonAime> liked { sound ("A", { { "decay", "3.1" }, { "filtre", "2000" }, { "formes", "bruit" }, { "effets", "BS Overdrive" } }),
                                       sound ("B", { { "DECAY", "1.2" }, { "formes", "Sinus" }, { "effets", "distortion" } }),
                                       sound ("C", { { "formes", "triangle" }, { "glide", "abc" }, { "unisson", "3" } }) };
    juce::StringArray report;
    const auto wide = PlimTrap::elargir (rules, liked, &report);
    EXPECT_EQ (wide.valeur ("decay"), "1.2 .. 3.1");
    EXPECT_EQ (wide.valeur ("filtre"), "1000 .. 3500");                // inside: no change
    EXPECT_EQ (wide.valeur ("glide"), "0 .. 40");                       // "abc" reads as 0
    EXPECT_EQ (wide.valeur ("formes"), "sinus, scie, triangle");
    EXPECT_EQ (wide.valeur ("effets"), "aucun, Distortion, BS Overdrive");
    EXPECT_EQ (wide.valeur ("unisson"), "1, 3");
    juce::StringArray expected;
    expected.add (u8 ("decay : 1.6 .. 2.8 \xe2\x86\x92 1.2 .. 3.1 (A, B)"));
    // A rule holding a single number is reported as a range with equal ends.
    expected.add (u8 ("glide : 40 .. 40 \xe2\x86\x92 0 .. 40 (C)"));
    expected.addArray ({ "formes : + triangle", "effets : + BS Overdrive", "unisson : + 3" });
    EXPECT_EQ (report, expected);
    EXPECT_EQ (rules.valeur ("decay"), "1.6 .. 2.8");                   // the given set is untouched
    EXPECT_EQ (PlimTrap::elargir (rules, {}, nullptr).toutes(), rules.toutes());
}
