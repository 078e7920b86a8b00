/*
 * Checks how new presets are made from a notebook's recipes, starting from a blank preset instead
 * of a reference. A creation run first measures a reference level, then draws candidates and
 * measures each one; a candidate that is too quiet or out of tune is drawn again, up to four
 * attempts. Most tests replace the measurer with a scripted list of levels, so the count of calls
 * reveals how many attempts were made. The last two use the real engine, to check the measurement
 * itself and its effect on a run.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/Carnet.h"
#include "state/generators/CreationPhysique.h"
#include "state/generators/MesureEssai.h"
#include "state/generators/TiragePhysique.h"
#include "core/xml/XmlLecture.h"
#include "engines/physical/PhysiqueParams.h"
#include "library/PluginPresetMeta.h"
#include <set>

using namespace generatorstest;

namespace
{
/** A notebook text: the common rules, then one section per recipe. */
juce::String notebook (const juce::String& common, std::initializer_list<std::pair<const char*, const char*>> recipes)
{
    juce::String t = u8 ("# Plim\n\n## R\xc3\xa8gles\n\n") + common + "\n\n";
    for (const auto& r : recipes)
        t << u8 ("## R\xc3\xa8gles ") << r.first << "\n\n" << r.second << "\n\n";
    return t + "## Journal\n";
}

/** A measurer that answers from a list of levels (the last one repeats) with no pitch offset. */
struct ScriptedEar
{
    std::vector<float> levels;
    int calls = 0;
    float operator() (const juce::XmlElement&, float& offset)
    {
        offset = 0.0f;
        return levels[(size_t) std::min (calls++, (int) levels.size() - 1)];
    }
};

float attr (const juce::File& f, const char* id) { return (float) XmlLecture::parseFile (f)->getDoubleAttribute (id); }
} // namespace

class PhysicalCreate : public Fixture
{
protected:
    void TearDown() override
    {
        PlimPhysique::dossier().deleteRecursively();
        Fixture::TearDown();
    }
    // Failures come back as an empty array with the reason in the error member.
    juce::Array<juce::File> create (const juce::String& text, const juce::String& recipe, ScriptedEar& ear, juce::int64 seed = 11, int model = 0)
    {
        PlimPhysique::OptionsCreation o;
        // Passed by reference so that the call count rises in the caller's object; a copy would
        // leave the caller's count at zero. The ear has to outlive the call to creer.
        o.mesurer = std::ref (ear);
        return PlimPhysique::creer (folder, text, recipe, model, seed, error, o);
    }
    juce::String error;
};

TEST (PhysicalCreateRules, WideningAndFamilies)
{
    // Each end moves out by half the width: 0.6 + 0.2 = 0.8. The low end would land on 0 but stops
    // at 0.1, half of its old value.
    EXPECT_EQ (PlimPhysique::elargie ("0.2 .. 0.6", 0, 1), "0.1 .. 0.8");
    // A wide ratio is widened on a logarithmic scale: 20 to 2000 spans two decades, so each end
    // moves by one, giving 2 and 20000. The next case caps the top at the limit.
    EXPECT_EQ (PlimPhysique::elargie ("2000 .. 20", 0, 1e6), "2 .. 20000");
    EXPECT_EQ (PlimPhysique::elargie ("20 .. 2000", 0, 2000), "2 .. 2000");
    EXPECT_EQ (PlimPhysique::elargie ("-1 .. 1", -10, 10), "-2 .. 2");
    // The family is the lowercase start of the id, up to the first capital; mixing swaps values
    // family by family.
    EXPECT_EQ (PlimPhysique::famille (PhysiqueParams::indexDe ("bodySize")), "body");
    EXPECT_EQ (PlimPhysique::famille (PhysiqueParams::indexDe ("aTune")), "a");
    EXPECT_EQ (PlimPhysique::famille (PhysiqueParams::indexDe ("gtrPluck")), "gtr");
    EXPECT_EQ (PlimPhysique::nomDeFamille ("b"), "object B");

    const auto blank = PlimPhysique::neuf (6);
    EXPECT_EQ (blank->getStringAttribute ("model"), "guitar");
    EXPECT_EQ (blank->getAttributeName (0), "name");
    EXPECT_EQ (blank->getIntAttribute ("enabled"), 1);
    // An unknown model number falls back to objects.
    EXPECT_EQ (PlimPhysique::neuf (42)->getStringAttribute ("model"), "objects");
}

TEST_F (PhysicalCreate, StratifiedWithoutWideningVelocities)
{
    const auto text = notebook ("- variations : 8", { { "Bois", "- width : 0 .. 1\n- malletVel : 0.2 .. 0.3" } });
    ScriptedEar ear { { -20.0f } };
    const auto out = create (text, {}, ear);
    ASSERT_EQ (out.size(), 8) << error;
    std::set<int> strata;
    for (const auto& f : out)
    {
        // With eight creations over 0 .. 1, each value is (k + U) / 8 for its own k, so
        // multiplying by 8 and truncating recovers k. For instance 0.40 gives 3.2, interval 3.
        strata.insert ((int) (attr (f, "width") * 8.0f));
        EXPECT_GE (attr (f, "malletVel"), 0.2f);
        EXPECT_LE (attr (f, "malletVel"), 0.3f);
    }
    EXPECT_EQ (strata.size(), 8u);   // no two creations share an interval
    EXPECT_EQ (out[0].getFileName(), "Bois 01.xml");
    EXPECT_EQ (out[7].getFileName(), "Bois 08.xml");
    const auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (out[0]));
    EXPECT_EQ (meta->getStringAttribute ("profil"), "Bois");
    EXPECT_EQ (meta->getStringAttribute ("comment"), "Plim's recipe: Bois");
    EXPECT_EQ (meta->getStringAttribute ("notes"), "Plim - created, to check by ear");
    EXPECT_FALSE (meta->hasAttribute ("melange"));
    EXPECT_EQ (ear.calls, 9);   // one reference, then every candidate accepted at once
}

TEST_F (PhysicalCreate, LevelChecksAndCorrection)
{
    const auto text = notebook ("- variations : 1", { { "Bois", "- width : 0 .. 1\n- idee : Warm wood" } });
    struct Case
    {
        std::vector<float> levels;   // reference, then the candidates
        int calls;
        float outLevel;              // NaN: the blank's value
    };
    // The correction is the reference level minus the candidate's, rounded to a tenth and held
    // within ±12. In the first case -13 is refused and -5 accepted, which gives +5; the count
    // includes the reference, so three calls mean two attempts.
    const Case cases[] = {
        { { 0.0f, -13.0f, -5.0f }, 3, 5.0f },      // 13 dB quieter is drawn again
        { { 0.0f, 20.0f }, 2, -12.0f },            // 20 dB louder: accepted, corrected by -12
        { { 0.0f, -0.6f }, 2, NAN },               // 0.6 dB: no correction
        { { 0.0f, -3.45f }, 2, 3.5f },             // rounded to one decimal, half away from zero
        { { 0.0f, -30.0f }, 5, 12.0f },            // four attempts, the last accepted whatever it measures
    };
    const auto blankLevel = (float) PlimPhysique::neuf (0)->getDoubleAttribute ("outLevel");
    for (const auto& c : cases)
    {
        // Emptied so that each case starts with a free folder and its own numbering.
        folder.getChildFile ("Plim - tries").deleteRecursively();
        ScriptedEar ear { c.levels };
        const auto out = create (text, "Bois", ear);
        ASSERT_EQ (out.size(), 1);
        EXPECT_EQ (ear.calls, c.calls);
        EXPECT_NEAR (attr (out[0], "outLevel"), std::isnan (c.outLevel) ? blankLevel : c.outLevel, 1e-4);
        EXPECT_EQ (XmlLecture::parseFile (PluginPresetMeta::sidecarFor (out[0]))->getStringAttribute ("comment"), "Warm wood");
    }
}

TEST_F (PhysicalCreate, OneRecipeTakesNoMixingDraw)
{
    // With one creation the stratified value is (0 + U) / 1: the first output when nothing else was drawn.
    ScriptedEar ear { { -20.0f } };
    const auto one = create (notebook ("- variations : 1", { { "Bois", "- width : 0 .. 1" } }), "Bois", ear, 99);
    ASSERT_EQ (one.size(), 1);
    PlimPhysique::Source s (99);
    // One extra draw anywhere before width would shift the sequence and break this equality, so it
    // also guards the order of draws for existing seeds.
    EXPECT_FLOAT_EQ (attr (one[0], "width"), s.uniform());

    // A second recipe adds the mixing draw first; mixed tries say with what.
    const auto text = notebook ("- variations : 20", { { "Bois", "- width : 0 .. 1\n- bodySize : 0 .. 1" },
                                                       { "Metal", "- width : 0.5\n- bodySize : 0.9" } });
    ScriptedEar ear2 { { -20.0f } };
    const auto out = create (text, "Bois", ear2, 99);
    ASSERT_EQ (out.size(), 20);
    EXPECT_NE (attr (out[0], "width"), attr (one[0], "width"));
    int mixed = 0;
    for (const auto& f : out)
    {
        const auto meta = XmlLecture::parseFile (PluginPresetMeta::sidecarFor (f));
        if (const auto mix = meta->getStringAttribute ("melange"); mix.isNotEmpty())
        {
            ++mixed;
            // A mix borrows one whole family from the other recipe, and the creation stays filed
            // under Bois.
            EXPECT_TRUE (mix == "Metal (width)" || mix == "Metal (body)") << mix;
            EXPECT_EQ (meta->getStringAttribute ("profil"), "Bois");
            EXPECT_EQ (meta->getStringAttribute ("comment"), "Plim's recipe: Bois Mixed with " + mix + ".");
        }
    }
    EXPECT_GT (mixed, 0);
    // Both bounds matter: mixing has to happen by chance, neither in no creation nor in all
    // twenty.
    EXPECT_LT (mixed, 20);
}

TEST_F (PhysicalCreate, Refusals)
{
    ScriptedEar ear { { 0.0f } };
    EXPECT_TRUE (create (notebook ("- variations : 2", {}), {}, ear, 1, 6).isEmpty());
    EXPECT_EQ (error, "Plim has no recipes yet for GUITAR: ask him in Claude Code.");
    // Cleared between cases so that an old message cannot satisfy the next check.
    error = {};
    EXPECT_TRUE (create (notebook ("- variations : 2", { { "Bois", "- width : 0 .. 1" } }), "Verre", ear).isEmpty());
    EXPECT_EQ (error, "Plim has no recipes yet for OBJECTS: ask him in Claude Code.");
    error = {};
    // The recipe exists, but both of its keys are parameters that runs leave alone, so nothing
    // remains to draw.
    EXPECT_TRUE (create (notebook ("- variations : 2", { { "Bois", "- outLevel : 0 .. 3\n- gain : 1" } }), {}, ear).isEmpty());
    EXPECT_EQ (error, "Plim's recipes set nothing yet: ask him in Claude Code.");
    EXPECT_FALSE (folder.getChildFile ("Plim - tries").getChildFile ("Bois 01.xml").exists());
}

TEST (PhysicalMeasure, GuitarPitchAndObjects)
{
    PlimPhysique::MesureEssai guitar (6);
    auto sharp = PlimPhysique::neuf (6);
    sharp->setAttribute ("gtrFine", 25.0);
    float offset = 0.0f;
    const auto level = guitar.mesurerEssai (*sharp, offset);
    EXPECT_GT (level, -80.0f);
    EXPECT_NEAR (offset, 25.0f, 1.0f);
    // The same measurer is used again, so a reading near 0 shows that the 25 cents of the previous
    // preset did not carry over.
    auto inTune = PlimPhysique::neuf (6);
    guitar.mesurerEssai (*inTune, offset);
    EXPECT_NEAR (offset, 0.0f, 1.0f);

    PlimPhysique::MesureEssai objects (0);
    EXPECT_GT (objects.mesurerEssai (*PlimPhysique::neuf (0), offset), -120.0f);
    EXPECT_EQ (offset, 0.0f);

    // A candidate the engine refuses measures -200 dB; no temporary preset is left behind.
    juce::XmlElement wrong ("NotAPreset");
    EXPECT_EQ (objects.mesurerEssai (wrong, offset), -200.0f);
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    // Looks at every matching directory in the system's temp folder, including those of other
    // runs. Both measurers are still alive here, so their directories may exist but must be empty.
    for (const auto& d : temp.findChildFiles (juce::File::findDirectories, false, "plim-mesure-*"))
        EXPECT_EQ (d.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << d.getFullPathName();
}

TEST_F (PhysicalCreate, RealGuitarRejectsASharpCandidate)
{
    // Every candidate is 25 cents sharp: the four attempts are all measured, the last one kept.
    const auto text = notebook ("- variations : 1", { { "Sharp", "- gtrFine : 25\n- gtrDecay : 0.7 .. 0.9" } });
    PlimPhysique::MesureEssai realEar (6);
    int calls = 0;
    PlimPhysique::OptionsCreation o;
    o.mesurer = [&] (const juce::XmlElement& e, float& offset) { ++calls; return realEar.mesurerEssai (e, offset); };
    const auto out = PlimPhysique::creer (folder, text, {}, 6, 3, error, o);
    ASSERT_EQ (out.size(), 1) << error;
    // One reference plus four attempts.
    EXPECT_EQ (calls, 5);
}
