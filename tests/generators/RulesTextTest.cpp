/*
 * Checks the text side of the rules on strings alone, with no file or fixture: finding a section,
 * reading rules into values, ranges and lists, adding a line, and converting numbers.
 * Regles::depuis() turns a text and a profile name into a set of rules, and the getters then
 * interpret the stored text on request.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/Regles.h"
#include "state/generators/RulesFile.h"

using namespace generatorstest;
using PlimTrap::Regles;

TEST (RulesText, SectionsAreFoundOnlyAsWholeHeadingLines)
{
    const auto text = u8 ("# Titre\n## R\xc3\xa8gles 808 \n- a : 1\n## R\xc3\xa8gles\r\n- decay : 2\r\n\r\n## Vide\n## Journal");
    EXPECT_EQ (PlimTrap::trouverSection (text, u8 ("R\xc3\xa8gles 808")), -1);          // a blank after the name
    EXPECT_EQ (PlimTrap::section (text, u8 ("R\xc3\xa8gles")), "- decay : 2");           // CR LF, trimmed
    EXPECT_EQ (PlimTrap::section (text, "Vide"), "");                                  // next heading right after
    EXPECT_EQ (PlimTrap::section (text, "Journal"), "");                               // heading on the last line
    EXPECT_EQ (PlimTrap::section (text, "Absente"), "");
    // The first line takes 12 characters with its line feed, so the real heading starts at index
    // 12.
    EXPECT_EQ (PlimTrap::trouverSection ("x## Journal\n## Journal\n", "Journal"), 12);  // not mid-line
}

TEST (RulesText, RulesReadCommonThenProfileWithTheLastLineWinning)
{
    // Keys match without regard to case or to the accents that cle() folds, so both spellings of
    // "sons aimés" are one key. Within a section the later line wins, and the profile's section
    // wins over the common one.
    const auto text = u8 ("## R\xc3\xa8gles\n- Decay : 2\nsons aim\xc3\xa9s : 0.2\n- SONS AIM\xc3\x89S : 0.3\n- vide :\n- sans deux-points\n"
                          "## R\xc3\xa8gles 808\n- decay : 0.5 .. 1\n- filtre : 3500 .. 1000   (Hz)\n- glide : 40\n- pitch : 12 ..\n"
                          "- unisson : 1, 1, 3\n- formes : , sinus ,, scie\n- e : 1e9\n");
    const auto withProfile = Regles::depuis (text, "808");
    const auto common = Regles::depuis (text, {});
    // Ends are put in order, so "3500 .. 1000" reads as 1000 to 3500 with the "(Hz)" ignored. A
    // single number gives both ends. The missing end in "12 .." counts as 0, which makes the range
    // 0 to 12.
    struct Case { const char* key; float lo, hi; } ranges[] = {
        { "decay", 0.5f, 1.0f }, { "filtre", 1000.0f, 3500.0f }, { "glide", 40.0f, 40.0f }, { "pitch", 0.0f, 12.0f }, { "e", 1e9f, 1e9f } };
    for (const auto& c : ranges)
    {
        EXPECT_EQ (withProfile.plage (c.key, {}).getStart(), c.lo) << c.key;
        EXPECT_EQ (withProfile.plage (c.key, {}).getEnd(), c.hi) << c.key;
    }
    EXPECT_EQ (common.plage ("decay", {}), juce::Range<float> (2.0f, 2.0f));
    // The fallback range is returned because the key is absent.
    EXPECT_EQ (common.plage ("absent", { 6.0f, 14.0f }), juce::Range<float> (6.0f, 14.0f));
    // Repeated items stay in a list, while the empty ones between commas are dropped.
    EXPECT_EQ (withProfile.liste ("unisson"), juce::StringArray ({ "1", "1", "3" }));
    EXPECT_EQ (withProfile.liste ("formes"), juce::StringArray ({ "sinus", "scie" }));
    EXPECT_EQ (common.valeur ("sons aimes"), "0.3");          // the line without "-" is prose
    EXPECT_TRUE (common.contient ("vide"));
    EXPECT_EQ (common.valeur ("vide"), "");
    EXPECT_FALSE (common.contient ("sans deux-points"));
    EXPECT_EQ (Regles::cle (u8 ("  Sons AIM\xc3\xa9S  ")), "sons aimes");
    // The first ten letters lose their accents; the last one, "ë", is not folded and stays as it
    // is.
    EXPECT_EQ (Regles::cle (u8 ("\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa0\xc3\xa2\xc3\xb4\xc3\xbb\xc3\xb9\xc3\xae\xc3\xa7\xc3\xab")), u8 ("eeeaaouuic\xc3\xab"));
}

TEST (RulesText, AppendingLandsAfterTheSectionsLastLine)
{
    // Blank lines at the end of the section are dropped before the new line goes in, and one is
    // put back when another heading follows. Blank lines of other sections stay untouched. An
    // absent section is created at the end with its heading.
    struct Case { const char* text; const char* section; const char* expected; } cases[] = {
        { "## A\n- x\n\n\n\n## Journal\n- j\n\n\n\n", "Journal", "## A\n- x\n\n\n\n## Journal\n- j\nNEW\n" },
        { "## A\n- x\n\n\n## B\n", "A", "## A\n- x\nNEW\n\n## B\n" },
        { "## A\n- x\n\n", "Absente", "## A\n- x\n\n## Absente\n\nNEW\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PlimTrap::avecLigneDansSection (c.text, c.section, "NEW"), juce::String (c.expected)) << c.text;
}

TEST (RulesText, NumbersReadAndPrint)
{
    // Reading stops at the first character that cannot continue the number: " -3.5e2x" gives -350,
    // and "1e" gives 1 because no exponent digits follow. Text without a leading number gives 0.
    struct Case { const char* text; double value; } cases[] = {
        { "12", 12 }, { " -3.5e2x", -350 }, { ".5", 0.5 }, { "abc", 0 }, { "", 0 }, { "1e", 1 }, { "+2.", 2 }, { "-", 0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (PlimTrap::nombreEnTete (c.text), c.value) << c.text;
    EXPECT_EQ (PlimTrap::nombreCourt (0.03), "0.03");
    EXPECT_EQ (PlimTrap::nombreCourt (3500), "3500");
    EXPECT_EQ (PlimTrap::nombreCourt (1e-05), "1e-05");
    EXPECT_EQ (PlimTrap::nombreCourt (2.5f), "2.5");
}
