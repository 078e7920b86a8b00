/*
 * Checks variation of an existing preset, from the single random draw up to the files and sidecars
 * written. Rules map a parameter to a range, a list or a number; tirer turns one rule into a
 * value, and generer applies the rules to copies of the reference, names them and describes what
 * changed. Results must repeat exactly for a seed, so the number of random outputs used counts as
 * behaviour, not as a detail. Tests therefore check draw counts and file bytes as well as values.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/Carnet.h"
#include "state/generators/CreationPhysique.h"
#include "state/generators/TiragePhysique.h"
#include "state/generators/VariationPhysique.h"
#include "core/xml/XmlLecture.h"
#include "engines/physical/PhysiqueParams.h"
#include "library/PluginPresetMeta.h"
#include <random>

using namespace generatorstest;
using PlimTrap::Regles;

namespace
{
/** A guitar preset named `name` in `where`, with `release` set. */
juce::File guitarPreset (const juce::File& where, const juce::String& name, double release = 0.4)
{
    return physicalPreset (where, name, 6, { { "release", release } });
}

float attr (const juce::File& f, const char* id) { return (float) XmlLecture::parseFile (f)->getDoubleAttribute (id); }

/** The number of outputs a source has used: compared with a fresh generator of the same seed. */
int drawsUsed (PlimPhysique::Source& s, juce::int64 seed)
{
    std::mt19937 ref ((std::uint32_t) seed);
    const auto next = s.brut();
    for (int n = 0; n < 100; ++n)
        if (ref() == next)
            return n;
    return -1;
}
} // namespace

class PhysicalVary : public Fixture
{
protected:
    void TearDown() override
    {
        PlimPhysique::dossier().deleteRecursively();
        Fixture::TearDown();
    }
    juce::String error;
};

TEST (PhysicalDraw, TirerCases)
{
    struct Case
    {
        const char* text;
        // A forced value takes the place of the random pick, and -1 means none. A negative
        // expected value means the result is random and only the draw count is checked.
        float current, exploration, forced, expected;
        int draws;
    };
    // Exploration is how far the value moves from the current one to the pick: from 50 towards 0
    // at 0.5 gives 25. On the logarithmic range a pick of 0.5 is the geometric middle, the square
    // root of 50 x 2000, about 316.2. In a list of three, 0.5 x 3 = 1.5 selects entry 1, while 1.0
    // x 3 = 3 lies past the end. A value found in the list costs one draw even when the pick is
    // forced, because that draw decides whether to change it.
    const Case cases[] = {
        { "0 .. 100", 50.0f, 1.0f, 0.25f, 25.0f, 0 },            // linear range, forced pick
        { "100 .. 0", 50.0f, 0.5f, 0.0f, 25.0f, 0 },             // ends in either order, half way from the current value
        { "2000 .. 50", 100.0f, 1.0f, 0.5f, 316.227766f, 0 },    // ratio 40: logarithmic
        { "0 .. 100", 150.0f, 0.0f, -1.0f, 100.0f, 1 },          // exploration 0 keeps the value, clamped into the range
        { "0, 1, 3", 5.0f, 0.0f, 0.5f, 1.0f, 0 },                // not in the list: picked at once
        { "0, 1, 3", 5.0f, 0.0f, -1.0f, -1.0f, 1 },              // ... with one draw
        { "0, 1, 3", 1.0f, 0.0f, 0.9f, 1.0f, 1 },                // in the list, exploration 0: one draw, kept
        { "0, 1, 3", 1.0f, 1.0f, 1.0f, 0.0f, 1 },                // U = 1.0 picks entry 0
        { " , ,", 7.0f, 1.0f, -1.0f, 7.0f, 0 },                  // no entry: unchanged
        { "0.7", 3.0f, 1.0f, -1.0f, 0.7f, 0 },                   // a single number, no draw
        { "abc", 3.0f, 1.0f, -1.0f, 0.0f, 0 },                   // no number reads as 0
    };
    for (const auto& c : cases)
    {
        PlimPhysique::Source s (77);
        const auto v = PlimPhysique::tirer (c.text, c.current, c.exploration, s, c.forced);
        if (c.expected >= 0.0f)
            EXPECT_NEAR (v, c.expected, 1e-3) << c.text;
        EXPECT_EQ (drawsUsed (s, 77), c.draws) << c.text;
    }
    // A logarithmic draw spreads its values over the decades; 0 .. 100 stays linear.
    PlimPhysique::Source s (5);
    int low = 0;
    for (int i = 0; i < 400; ++i)
        low += PlimPhysique::tirer ("2000 .. 50", 100.0f, 1.0f, s) < 316.0f ? 1 : 0;
    EXPECT_NEAR (low, 200, 40);
    // A range starting at 0 has no logarithm for its low end, so it is drawn linearly whatever its
    // ratio.
    EXPECT_FLOAT_EQ (PlimPhysique::tirer ("0 .. 100", 0.0f, 1.0f, s, 0.5f), 50.0f);

    // The uniform value is the output times 2^-32 in single precision: the largest outputs give 1.
    EXPECT_EQ ((float) 0xffffffffu * (1.0f / 4294967296.0f), 1.0f);
}

TEST (PhysicalDraw, DecrireThresholdsAndNumbers)
{
    juce::XmlElement a ("PhysicalPreset"), b ("PhysicalPreset");
    EXPECT_EQ (PlimPhysique::decrire (a, b), "");
    a.setAttribute ("width", 0.0);
    // A difference of 0.004 is too small to report, so width is missing from the text expected
    // below as well.
    b.setAttribute ("width", 0.004);
    EXPECT_EQ (PlimPhysique::decrire (a, b), "");
    a.setAttribute ("release", 0.4);
    b.setAttribute ("release", 1.2);
    a.setAttribute ("glide", 120.4);
    b.setAttribute ("glide", 122);
    // The first preset has no bodySize, so its default of 0.50 is shown as the old value. Glide
    // was set before bodySize yet is listed after it: the order does not follow the attributes.
    b.setAttribute ("bodySize", 0.625);
    EXPECT_EQ (PlimPhysique::decrire (a, b),
               u8 ("Release 0.40 \xe2\x86\x92 1.20 \xc2\xb7 Body Size 0.50 \xe2\x86\x92 0.63 \xc2\xb7 Glide 120 \xe2\x86\x92 122"));
    juce::XmlElement c ("PhysicalPreset"), d ("PhysicalPreset");
    c.setAttribute ("glide", 100.5);
    // The format depends on each number's size: 100 and above are shown whole, smaller ones with
    // two decimals, so one line can mix both.
    d.setAttribute ("glide", 99.125);   // 100.5 rounds to the even 100; 99.125 keeps two decimals, half away from zero
    EXPECT_EQ (PlimPhysique::decrire (c, d), u8 ("Glide 100 \xe2\x86\x92 99.13"));
}

TEST (PhysicalDraw, NeverChangedAndFolders)
{
    for (const char* id : { "enabled", "gain", "playMono", "saxTune", "outLevel", "aTune", "aFine", "bTune", "bFine", "windTune", "windFine" })
        EXPECT_TRUE (PlimPhysique::jamaisChange (PhysiqueParams::indexDe (id), 0)) << id;
    EXPECT_FALSE (PlimPhysique::jamaisChange (PhysiqueParams::indexDe ("release"), 0));
    const juce::File f ("/tmp/x/Plim - tries");
    // Asking for the tries folder of a tries folder gives the same folder, so varying a try does
    // not nest a new one inside.
    EXPECT_EQ (PlimPhysique::dossierEssais (f), f);
    EXPECT_EQ (PlimPhysique::dossierEssais (f.getParentDirectory()), f);
}

TEST_F (PhysicalVary, SameSeedSameBytesAndSidecars)
{
    const auto ref = guitarPreset (folder, "Nylon");
    const auto rules = rulesOf ({ { "variations", "3" }, { "release", "0.5 .. 4" }, { "gtrPluck", "0, 1, 2" }, { "gain", "0 .. 1" } });
    const auto tries = folder.getChildFile ("Plim - tries");
    const auto first = PlimPhysique::generer (ref, tries, rules, {}, "Soft", 6, 42, error);
    ASSERT_EQ (first.size(), 3) << error;
    EXPECT_EQ (first[0].getFileName(), "Nylon Plim01.xml");
    juce::StringArray bytes;
    for (const auto& f : first)
        bytes.add (f.loadFileAsString());
    // The names must be free again for the second run: the preset's name is stored in the file, so
    // other numbers would change the bytes.
    tries.deleteRecursively();
    const auto again = PlimPhysique::generer (ref, tries, rules, {}, "Soft", 6, 42, error);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (again[i].loadFileAsString(), bytes[i]);
    // The rules include gain with a range, and it must be ignored.
    EXPECT_FLOAT_EQ (attr (first[0], "gain"), attr (ref, "gain"));   // never changed

    const auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (first[0]));
    ASSERT_NE (meta, nullptr);
    EXPECT_EQ (meta->getStringAttribute ("designer"), "Plim");
    EXPECT_EQ (meta->getStringAttribute ("profil"), "Soft");
    EXPECT_EQ (meta->getStringAttribute ("reference"), "Nylon");
    EXPECT_EQ (meta->getStringAttribute ("notes"), "Plim - to check by ear");
    EXPECT_EQ (XmlLecture::parseFile (first[0])->getStringAttribute ("name"), "Nylon Plim01");
}

TEST_F (PhysicalVary, BaseNamesAndFreeNumbers)
{
    const auto tries = folder.getChildFile ("Plim - tries");
    const auto rules = rulesOf ({ { "variations", "2" }, { "release", "0.5 .. 4" } });
    const auto ref = guitarPreset (tries, "Nylon Plim03");
    // A sidecar without a preset is enough to block number 01. The reference itself holds 03, so
    // the two new files get 02 and 04.
    tries.getChildFile ("Nylon Plim01.pmeta").replaceWithText ("<x/>");
    auto out = PlimPhysique::generer (ref, tries, rules, {}, {}, 6, 1, error);
    ASSERT_EQ (out.size(), 2);
    EXPECT_EQ (out[0].getFileName(), "Nylon Plim02.xml");
    EXPECT_EQ (out[1].getFileName(), "Nylon Plim04.xml");

    struct Case { const char* name; const char* first; };
    // The mark is stripped from the end of a name, with or without a number, so "Solo Plim"
    // becomes the base "Solo". In the middle of a name it belongs to the name and stays.
    for (const auto& c : { Case { "Guitar Plim Solo", "Guitar Plim Solo Plim01.xml" }, Case { "Solo Plim", "Solo Plim01.xml" } })
    {
        const auto r = guitarPreset (folder, c.name);
        const auto files = PlimPhysique::generer (r, PlimPhysique::dossierEssais (folder), rules, {}, {}, 6, 1, error);
        ASSERT_FALSE (files.isEmpty());
        EXPECT_EQ (files[0].getFileName(), c.first);
    }
}

TEST_F (PhysicalVary, CountsExplorationAndRefusals)
{
    const auto ref = guitarPreset (folder, "Ref", 2.0);
    struct Case { const char* variations; int count; };
    // Counts are truncated, then held within 1 .. 40.
    for (const auto& c : { Case { "0", 1 }, Case { "-3", 1 }, Case { "100", 40 }, Case { "3.9", 3 } })
    {
        const auto tries = folder.getChildFile ("t" + juce::String (c.variations));
        EXPECT_EQ (PlimPhysique::generer (ref, tries, rulesOf ({ { "variations", c.variations }, { "release", "0.5 .. 4" } }), {}, {}, 6, 9, error).size(),
                   c.count) << c.variations;
    }

    // Exploration 0: a range keeps the current value (clamped into it); a list keeps a value it holds.
    const auto still = PlimPhysique::generer (ref, folder.getChildFile ("still"),
                                              rulesOf ({ { "variations", "4" }, { "exploration", "0" }, { "release", "3 .. 4" },
                                                         { "bodySize", "2000 .. 50" }, { "gtrPluck", "0, 2" } }), {}, {}, 6, 3, error);
    for (const auto& f : still)
    {
        // The reference has 2.0, below the range, so even without exploration the value moves to
        // the nearest end, 3.
        EXPECT_FLOAT_EQ (attr (f, "release"), 3.0f);
        EXPECT_FLOAT_EQ (attr (f, "gtrPluck"), 0.0f);
    }

    // Only never-changed rules: no rule. Other model, or not a physical preset.
    EXPECT_TRUE (PlimPhysique::generer (ref, folder, rulesOf ({ { "outLevel", "0 .. 1" }, { "aTune", "0 .. 1" } }), {}, "Soft", 6, 1, error).isEmpty());
    // Rules that name only untouchable parameters count as no rules, and the message adds the
    // recipe in brackets.
    EXPECT_EQ (error, "Plim has no rules yet for GUITAR (Soft): ask him in Claude Code.");
    EXPECT_TRUE (PlimPhysique::generer (ref, folder, rulesOf ({ { "release", "1 .. 2" } }), {}, {}, 2, 1, error).isEmpty());
    EXPECT_EQ (error, "This preset belongs to another model.");
    const auto bad = folder.getChildFile ("bad.xml");
    bad.replaceWithText ("<OndavellPreset/>");
    EXPECT_TRUE (PlimPhysique::generer (bad, folder, rulesOf ({ { "release", "1 .. 2" } }), {}, {}, 6, 1, error).isEmpty());
    EXPECT_EQ (error, "This is not a PHYSICAL preset.");
}

TEST_F (PhysicalVary, LikedValuesAreClampedAndNamed)
{
    const auto ref = guitarPreset (folder, "Ref");
    PlimTrap::SonAime liked;
    liked.profil = "Soft";
    liked.nom = "Wild";
    // No rule covers release, so its value can come only from the liked sound. 500 is brought down
    // to the parameter's upper limit, 10.
    liked.valeurs.set ("release", "500");
    // A liked value for a parameter that runs leave alone is ignored, so the output keeps the
    // reference's level.
    liked.valeurs.set ("outLevel", "9");
    const auto out = PlimPhysique::generer (ref, folder.getChildFile ("t"), rulesOf ({ { "variations", "1" }, { "sons aimes", "1" }, { "width", "0.5" } }),
                                            { liked }, "Soft", 6, 4, error);
    ASSERT_EQ (out.size(), 1);
    EXPECT_FLOAT_EQ (attr (out[0], "release"), 10.0f);
    EXPECT_FLOAT_EQ (attr (out[0], "outLevel"), attr (ref, "outLevel"));
    EXPECT_TRUE (XmlLecture::parseFile (PluginPresetMeta::sidecarFor (out[0]))->getStringAttribute ("comment").startsWith ("from Wild: Width"));
}
