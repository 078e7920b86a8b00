/*
 * Runs the user-level actions against one notebook of recipes: choosing the recipe for a reference
 * preset, showing its rules, varying, creating, listing tries, keeping a try, and the same runs
 * from the command line. Tests start from the notebook text that SetUp writes, and several read
 * the notebook back to see which lines an action added or replaced. Runs put their presets in a
 * tries folder inside the presets folder; keeping moves one of them out and records it as a liked
 * sound.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/ActionsPhysiques.h"
#include "state/generators/TiragePhysique.h"
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "library/PluginPresetMeta.h"
#include "support/TestSupport.h"

using namespace generatorstest;

namespace
{
// Both recipes set release, so a test can tell which one wins, while bodySize appears in Wood
// alone. The two spellings of "quand" and the remark in brackets exercise the reading of
// conditions. The liked names matter to Keep: "Old" is kept again there, and "Bell 03" must
// survive the arrival of "Bell 03 (3)".
const char* const glassAndWood =
    "# Plim\n\n## R\xc3\xa8gles\n\n- variations : 2\n- exploration : 0.5\n\n"
    "## R\xc3\xa8gles Glass\n\n- quand : bodyType = 2, 3 (glass bodies)\n- release : 0.5 .. 4\n- malletStiff : 0, 1\n- gain : 0 .. 1\n\n"
    "## R\xc3\xa8gles Wood\n\n- Quand : bodyType = 4 .. 5\n- release : 0.1 .. 0.2\n- bodySize : 0.2 .. 0.4\n\n"
    "## Consignes de Ulvan\n\n## Sons aim\xc3\xa9s\n\n- [Wood] Old : release=0.300\n- [Glass] Bell 03 : release=1.000\n\n## Journal\n";

// Uses model 0, the model of the notebook that SetUp opens. The bodyType value is what the "quand"
// conditions test, so it picks the recipe.
juce::File objectsPreset (const juce::File& where, const juce::String& name, double bodyType, double release = 2.0)
{
    return physicalPreset (where, name, 0, { { "bodyType", bodyType }, { "release", release } });
}
} // namespace

class PhysicalActions : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // Cleared here as well as in TearDown, so that a run stopped half way cannot leave
        // notebook lines for the next test to read.
        PlimPhysique::dossier().deleteRecursively();
        carnet = PlimPhysique::Carnet::pour (0);
        carnet.ecrire (u8 (glassAndWood));
        presets = folder.getChildFile ("PhysicalPresets");
    }
    void TearDown() override
    {
        PlimPhysique::dossier().deleteRecursively();
        Fixture::TearDown();
    }
    PlimPhysique::Carnet carnet;
    juce::File presets;
};

TEST_F (PhysicalActions, CurrentRecipe)
{
    const auto text = carnet.lire();
    const auto ref = objectsPreset (folder, "Ref", 3.0);
    EXPECT_EQ (PlimPhysique::profilCourant (text, "Wood", ref), "Wood");   // the box wins
    EXPECT_EQ (PlimPhysique::profilCourant (text, {}, ref), "Glass");      // "quand" list with a comment
    EXPECT_EQ (PlimPhysique::profilCourant (text, {}, objectsPreset (folder, "W", 4.5)), "Wood");   // "Quand", a range
    EXPECT_EQ (PlimPhysique::profilCourant (text, {}, objectsPreset (folder, "N", 1.0)), "");
    EXPECT_EQ (PlimPhysique::profilCourant (text, {}, folder.getChildFile ("missing.xml")), "");

    struct Case { const char* sidecarProfil; const char* expected; };
    // The sidecar outranks the bodyType condition, but its name must match exactly. "Wood" wins
    // although bodyType 3 points to Glass; "wood" matches no recipe, so the choice falls back to
    // Glass.
    for (const auto& c : { Case { "Wood", "Wood" }, Case { "wood", "Glass" } })
    {
        juce::XmlElement meta ("PluginPresetMeta");
        meta.setAttribute ("profil", c.sidecarProfil);
        XmlLecture::writeFile (meta, PluginPresetMeta::sidecarFor (ref));
        EXPECT_EQ (PlimPhysique::profilCourant (text, {}, ref), c.expected) << c.sidecarProfil;
    }

    // The rules view: both recipes listed when none is chosen, the chosen one's body otherwise.
    const auto any = PlimPhysique::texteRegles (text, 0, false, "Wood");
    // "Wood" is passed here too, yet both recipes are listed, because the flag is false. The name
    // still narrows the liked count to one of the two liked lines.
    EXPECT_TRUE (any.contains ("\n\n- 2 recipes -\nGlass\nWood")) << any;
    EXPECT_TRUE (any.contains ("- Liked sounds Wood: 1")) << any;
    const auto glass = PlimPhysique::texteRegles (text, 0, true, "Glass");
    EXPECT_TRUE (glass.contains ("\n\n- Glass -\n- quand : bodyType")) << glass;
    EXPECT_TRUE (PlimPhysique::texteRegles ("## R\xc3\xa8gles\n", 6, false, {}).contains ("Plim has not written recipes for GUITAR yet: ask him in Claude Code."));

    // A line break in the instruction becomes " / ", which keeps the entry on one line. The
    // expected literal is split before "f" because a hex escape would otherwise take that letter
    // as one more digit.
    EXPECT_EQ (PlimPhysique::ligneConsigne ("darker\nless noise", "Glass", objectsPreset (folder, "Bell", 2.0)),
               u8 ("- 24/09/2025 14:05 \xe2\x80\x94 darker / less noise [Glass]  (r\xc3\xa9" "f\xc3\xa9rence : Bell)"));
    EXPECT_EQ (PlimPhysique::ligneConsigne ("  ", "Glass", {}), "");
}

TEST_F (PhysicalActions, AroundTheReference)
{
    const auto around = PlimPhysique::reglesAutour (carnet.lire(), *XmlLecture::parseFile (objectsPreset (folder, "R", 3.0, 2.0)), 0);
    // The half-width is 1.497, which is 15 % of 9.98, the span of 0.02 .. 10: 2.0 - 1.497 = 0.503
    // and 2.0 + 1.497 = 3.497.
    EXPECT_EQ (around.valeur ("release"), "0.503 .. 3.497");     // Glass's range, re-centred; Wood's same key loses
    EXPECT_EQ (around.valeur ("bodySize"), "0.35 .. 0.65");      // around the reference's own 0.5, ±15 % of 0 .. 1
    EXPECT_FALSE (around.contient ("malletStiff"));              // a list is left out
    EXPECT_FALSE (around.contient ("gain"));                     // never re-centred
    EXPECT_EQ (around.valeur ("variations"), "2");               // the common rules stay
    const auto low = PlimPhysique::reglesAutour (carnet.lire(), *XmlLecture::parseFile (objectsPreset (folder, "L", 3.0, 0.2)), 0);
    // Same half-width around 0.2: the top is 1.697, and the bottom would be -1.297, so it is held
    // at 0.02.
    EXPECT_EQ (low.valeur ("release"), "0.02 .. 1.697");
}

TEST_F (PhysicalActions, RunsWriteTheirJournalLines)
{
    const auto ref = objectsPreset (presets, "Bell", 3.0);
    const auto tries = PlimPhysique::dossierEssais (presets);
    const auto vary = PlimPhysique::varier (carnet, ref, tries, {}, 1234);
    ASSERT_EQ (vary.essais.size(), 2) << vary.rapport;
    // The journal time is matched to the minute, so the check depends on the clock standing still
    // during the test.
    EXPECT_TRUE (carnet.lire().contains (u8 ("- 24/09/2025 14:05 : 2 essais (autour) de \xc2\xab Bell \xc2\xbb (graine 1234) : Bell Plim01, Bell Plim02\n")));
    EXPECT_EQ (PlimPhysique::varier (carnet, {}, tries, {}, 1).rapport, "VARY needs a reference preset: pick one (or use CREATE).");

    PlimPhysique::OptionsCreation quiet;
    // A constant level with no pitch offset makes every candidate match the reference, so no sound
    // is rendered and no draw is repeated.
    quiet.mesurer = [] (const juce::XmlElement&, float& offset) { offset = 0.0f; return -20.0f; };
    const auto made = PlimPhysique::creerSons (carnet, presets, {}, 77, quiet);
    ASSERT_EQ (made.essais.size(), 2) << made.rapport;
    EXPECT_TRUE (carnet.lire().contains (u8 (" : CREATE 2 sons (toutes recettes) (graine 77) : ")));

    // The list: newest first; equal times put the greater name first.
    const auto rows = PlimPhysique::lireEssais (tries);
    // Two variations and two creations: both kinds of run end up in the same tries folder,
    // although creerSons was given the presets folder.
    ASSERT_EQ (rows.size(), 4);
    for (int i = 0; i + 1 < rows.size(); ++i)
    {
        const auto a = rows[i].fichier.getCreationTime().toMilliseconds(), b = rows[i + 1].fichier.getCreationTime().toMilliseconds();
        EXPECT_TRUE (a > b || (a == b && rows[i].fichier.getFileName() > rows[i + 1].fichier.getFileName()));
    }
}

TEST_F (PhysicalActions, Keep)
{
    const auto tries = PlimPhysique::dossierEssais (presets);
    // 1.23456 has more decimals than the liked line stores, so the rounding to 1.235 shows up
    // below.
    const auto t = objectsPreset (tries, "Bell 03", 3.0, 1.23456);
    juce::XmlElement meta ("PluginPresetMeta");
    meta.setAttribute ("profil", "Glass");
    meta.setAttribute ("reference", "Bell");
    meta.setAttribute ("comment", "Bright");
    meta.setAttribute ("notes", "old");
    XmlLecture::writeFile (meta, PluginPresetMeta::sidecarFor (t));
    // A name counts as taken if either its preset or its sidecar exists. "Bell 03" is blocked by
    // the first and "Bell 03 (2)" by a lone sidecar, which leaves (3).
    presets.getChildFile ("Bell 03.xml").replaceWithText ("<PhysicalPreset/>");
    presets.getChildFile ("Bell 03 (2).pmeta").replaceWithText ("<PluginPresetMeta/>");

    // "Wood" is passed on purpose: the try's sidecar says Glass, and that must win. In the second
    // call below the try has no sidecar, so the argument decides.
    const auto kept = PlimPhysique::garder (carnet, t, presets, "Wood");
    EXPECT_EQ (kept.garde.getFileName(), "Bell 03 (3).xml");
    EXPECT_EQ (kept.statut, "\"Bell 03 (3)\" is in your OBJECTS presets and Favorites, and Plim noted it as a liked sound: his next rolls will lean on it.");
    EXPECT_FALSE (t.exists());
    EXPECT_FALSE (PluginPresetMeta::sidecarFor (t).exists());
    EXPECT_EQ (XmlLecture::parseFile (kept.garde)->getStringAttribute ("name"), "Bell 03 (3)");
    const auto m = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (kept.garde));
    EXPECT_EQ (m->getStringAttribute ("comment"), "Bright");
    EXPECT_EQ (m->getStringAttribute ("reference"), "Bell");
    EXPECT_EQ (m->getIntAttribute ("fav"), 1);
    EXPECT_EQ (m->getStringAttribute ("notes"), "Plim - kept by Ulvan 24/09/2025 14:05");

    // Filed under the try's own recipe, three decimals, defaults for what the preset lacks.
    const auto text = carnet.lire();
    EXPECT_TRUE (text.contains ("- [Glass] Bell 03 (3) : release=1.235; malletStiff=")) << text;
    EXPECT_TRUE (text.contains ("- [Glass] Bell 03 : release=1.000"));   // another name stays
    EXPECT_TRUE (text.contains (u8 (" : GARD\xc3\x89 \xc2\xab Bell 03 (3) \xc2\xbb")));

    // The same name again replaces the earlier line, whatever its recipe.
    const auto again = objectsPreset (tries, "Old", 3.0);
    PlimPhysique::garder (carnet, again, presets, "Glass");
    EXPECT_FALSE (carnet.lire().contains ("- [Wood] Old :"));
    EXPECT_TRUE (carnet.lire().contains ("- [Glass] Old : release=2.000"));
    // The liked section sits just above the journal, so replacing a liked line must not swallow
    // the next heading.
    EXPECT_TRUE (carnet.lire().contains ("## Journal"));

    EXPECT_EQ (PlimPhysique::garder (carnet, tries.getChildFile ("gone.xml"), presets, {}).statut, "Could not move gone.xml");
}

TEST_F (PhysicalActions, RenderOptions)
{
    const auto ref = objectsPreset (folder, "Bell", 3.0);
    // The program runs in its own process, so it shares no objects with this test; the fixed seed
    // keeps its draws repeatable.
    const auto run = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--plim-vary", ref.getFullPathName(), "--seed", "5", "--no-names" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Plim - tries/Bell Plim01.xml")) << run.output;
    const auto refused = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--plim-create", "--model", "guitar", "--recipe", "Nope" });
    EXPECT_EQ (refused.exitCode, 1);
    EXPECT_TRUE (refused.output.contains ("Plim has no recipes yet for GUITAR")) << refused.output;
    // An unknown model name is a usage error and exits with 2, whereas a known model without
    // recipes exits with 1.
    EXPECT_EQ (testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--plim-create", "--model", "lute" }).exitCode, 2);
}
