/*
 * Runs PlimTrap::generer on small reference presets written to the fixture's temporary folder,
 * then reads back the presets and sidecars it leaves in "Plim Trap - essais". Most checks parse
 * the saved files, so they cover what reached the disk and not just the returned Essai values. The
 * tests pin one seed's output against golden files, then cover zero exploration, counts and
 * numbering, forced choices, extreme ranges and refusals. Every call passes its seed explicitly
 * and Fixture installs a fixed clock, which keeps runs repeatable.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/Generer.h"
#include "core/xml/XmlLecture.h"

using namespace generatorstest;
using PlimTrap::Regles;

namespace
{

// The layer is copied because root owns the parsed tree and frees it on return. It is taken by
// position, so the reference must keep its i="0" layer first. The file has to exist and hold a
// MoogLayers element, as no pointer is checked here.
std::unique_ptr<juce::XmlElement> layerOf (const juce::File& f)
{
    auto root = XmlLecture::parseFile (f);
    auto* layer = root->getChildByName ("MoogLayers")->getChildElement (0);
    return std::make_unique<juce::XmlElement> (*layer);
}

// Returns a copy, for the same ownership reason as layerOf, of the first slot of the first chain.
// That is the slot writeReference leaves empty with type 0.
std::unique_ptr<juce::XmlElement> slotOf (const juce::File& f)
{
    auto root = XmlLecture::parseFile (f);
    return std::make_unique<juce::XmlElement> (*root->getChildByName ("SynthMasterFxChains")->getChildElement (0)->getChildElement (0));
}

// The folder name carries the seed used by the golden test, so changing that seed means changing
// this name and regenerating the files.
juce::File goldenFolder() { return golden ("seed-4242"); }
} // namespace

class Generer : public Fixture {};

TEST_F (Generer, ASeedGivesByteIdenticalTriesAndSidecars)
{
    const auto rules = rulesOf ({ { "variations", "3" }, { "exploration", "0.7" }, { "pitch", "9 .. 18" }, { "chute", "0.030 .. 0.040" },
                                  { "decay", "1.6 .. 2.8" }, { "drive", "1.2 .. 3.0" }, { "filtre", "1000 .. 3500" }, { "sustain", "0.8 .. 1" },
                                  { "resonance", "0 .. 0.1" }, { "glide", "0 .. 150" }, { "octave triangle", "0 .. 0.25" },
                                  { "formes", "sinus, triangle, scie, carre" }, { "unisson", "1, 1, 3" }, { "effets", "aucun, Distortion, BS Overdrive" },
                                  { "accordage strict", "oui" } });
    // Both liked values already fit the rules above: 2.5 lies inside 1.6 .. 2.8 and carre is in
    // the formes list.
    PlimTrap::SonAime liked;
    liked.nom = "Aime";
    liked.valeurs.set ("decay", "2.5");
    liked.valeurs.set ("formes", "carre");
    juce::String error;
    juce::Array<PlimTrap::Essai> first, second;
    for (auto* out : { &first, &second })
    {
        // Each run needs its own folder. In a shared one the second run would find PT01 to PT03
        // taken and number its tries from PT04, so the files could not be compared by name.
        const auto where = folder.getChildFile (out == &first ? "a" : "b");
        where.createDirectory();
        // The reference's sidecar has to be on disk before generer runs, because the tags and
        // stars checked further down come from it.
        const auto ref = writeReference (where, "Kick");
        where.getChildFile ("Kick.pmeta").replaceWithText ("<PluginPresetMeta tags=\"Bass\" stars=\"4\"/>");
        *out = PlimTrap::generer (ref, rules, { liked }, "808", 4242, error);
    }
    ASSERT_EQ (first.size(), 3);
    ASSERT_EQ (second.size(), 3);
    const auto tries = folder.getChildFile ("a").getChildFile ("Plim Trap - essais");
    // With this variable set, run a replaces the golden files before they are compared. The golden
    // check then compares the output with itself, and only the a against b comparison still tests
    // anything. The old folder is deleted first so that no stale file survives.
    if (juce::SystemStats::getEnvironmentVariable ("ONDAVELL_WRITE_GOLDEN", {}).isNotEmpty())
    {
        goldenFolder().deleteRecursively();
        tries.copyDirectoryTo (goldenFolder());
    }
    // Comparing a with b shows that a seed repeats within one run of the program; comparing with
    // the golden files catches a change in the drawing or writing from one build to the next.
    for (int i = 0; i < 3; ++i)
        for (const auto& ext : { ".xml", ".pmeta" })
        {
            const auto name = first[i].fichier.getFileNameWithoutExtension() + ext;
            EXPECT_EQ (tries.getChildFile (name).loadFileAsString(),
                       folder.getChildFile ("b/Plim Trap - essais").getChildFile (name).loadFileAsString()) << name;
            EXPECT_EQ (tries.getChildFile (name).loadFileAsString(), goldenFolder().getChildFile (name).loadFileAsString()) << name;
        }
    EXPECT_EQ (first[0].fichier.getFileName(), "Kick PT01.xml");
    auto meta = XmlLecture::parseFile (tries.getChildFile ("Kick PT01.pmeta"));
    // The reference's own tag stays first and the generator's tag is appended, while the stars
    // pass through as they were.
    EXPECT_EQ (meta->getStringAttribute ("tags"), "Bass, Plim Trap");
    EXPECT_EQ (meta->getStringAttribute ("stars"), "4");
    EXPECT_EQ (meta->getStringAttribute ("designer"), "Plim Trap");
    EXPECT_EQ (meta->getStringAttribute ("reference"), "Kick");
    // The sidecar comment and the returned changements must be the same text, so a listing and the
    // saved file describe a try alike.
    EXPECT_EQ (meta->getStringAttribute ("comment"), first[0].changements);
    EXPECT_EQ (meta->getStringAttribute ("notes"), "Variation de Kick (graine 4242) - a valider a l'oreille");
    // Everything outside the drawn settings is copied unchanged.
    auto root = XmlLecture::parseFile (first[0].fichier);
    EXPECT_EQ (root->getChildByName ("SamplerLayers")->getStringAttribute ("keep"), "untouched");
    EXPECT_EQ (root->getChildByName ("MoogLayers")->getChildElement (1)->getStringAttribute ("waveform"), "2");
    EXPECT_EQ (root->getStringAttribute ("name"), "Kick PT01");
    // The reference has no analogDrift attribute, so this 0 was written by generer and not copied.
    EXPECT_EQ (layerOf (first[0].fichier)->getStringAttribute ("analogDrift"), "0");

    // The texts of two tries are joined before comparing, so a single try that happens to match
    // between the two seeds does not fail the test.
    const auto other = PlimTrap::generer (writeReference (folder, "Kick"), rules, { liked }, "808", 4243, error);
    EXPECT_NE (other[0].changements + other[1].changements, first[0].changements + first[1].changements);
}

TEST_F (Generer, ExplorationZeroKeepsTheClampedStart)
{
    juce::String error;
    // tuneModEnv0 now appears twice in the layer, 30 first and the default 12 after it, and the
    // first one counts. The start is therefore 30, which the pitch range 9 .. 18 clamps to 18. The
    // decay of 2.0 is already inside 1 .. 3 and stays.
    const auto ref = writeReference (folder, "Kick", "ampDecay=\"2.0\" tuneModEnv0=\"30\"");
    const auto tries = PlimTrap::generer (ref, rulesOf ({ { "variations", "4" }, { "exploration", "0" }, { "pitch", "9 .. 18" }, { "decay", "1 .. 3" },
                                                          { "formes", "scie" }, { "effets", "Distortion" } }), {}, "808", 7, error);
    ASSERT_EQ (tries.size(), 4);
    for (const auto& t : tries)
    {
        const auto layer = layerOf (t.fichier);
        EXPECT_EQ (layer->getStringAttribute ("tuneModEnv0"), "18");
        EXPECT_EQ (layer->getDoubleAttribute ("ampDecay"), 2.0);
        EXPECT_EQ (layer->getStringAttribute ("waveform"), "1");               // the list never picks
        EXPECT_EQ (slotOf (t.fichier)->getStringAttribute ("type"), "0");
        // The text describes the values kept, including the clamped pitch, and says nothing of an
        // effect even though the rules list one. All four tries share it because nothing is drawn.
        EXPECT_EQ (t.changements, u8 ("sinus \xc2\xb7 pitch +18 \xc2\xb7 decay 2.0 s"));
    }
}

TEST_F (Generer, CountsAndNumbering)
{
    juce::String error;
    const auto ref = writeReference (folder, "Kick");
    // The count is held between 1 and 50, text that is not a number gives 1, and a fraction is cut
    // and not rounded: 2.9 makes 2 tries.
    struct Case { const char* variations; int count; } cases[] = { { "80", 50 }, { "0", 1 }, { "abc", 1 }, { "2.9", 2 } };
    for (const auto& c : cases)
    {
        // Removing the folder frees the numbers used by the previous case.
        folder.getChildFile ("Plim Trap - essais").deleteRecursively();
        EXPECT_EQ (PlimTrap::generer (ref, rulesOf ({ { "variations", c.variations } }), {}, "808", 1, error).size(), c.count) << c.variations;
    }
    // Only PT02 and a stray PT04 sidecar present: PT01, PT03, PT05 (an older try is never replaced).
    const auto tries = folder.getChildFile ("Plim Trap - essais");
    tries.deleteRecursively();
    tries.createDirectory();
    tries.getChildFile ("Kick PT02.xml").replaceWithText ("old");
    tries.getChildFile ("Kick PT04.pmeta").replaceWithText ("old");
    const auto made = PlimTrap::generer (ref, rulesOf ({ { "variations", "3" } }), {}, "808", 1, error);
    ASSERT_EQ (made.size(), 3);
    EXPECT_EQ (made[0].fichier.getFileName(), "Kick PT01.xml");
    EXPECT_EQ (made[1].fichier.getFileName(), "Kick PT03.xml");
    EXPECT_EQ (made[2].fichier.getFileName(), "Kick PT05.xml");
    EXPECT_EQ (tries.getChildFile ("Kick PT02.xml").loadFileAsString(), "old");
    EXPECT_EQ (tries.getChildFile ("Kick PT04.pmeta").loadFileAsString(), "old");
    // A reference that is itself a try gets its tries in the same folder.
    const auto again = PlimTrap::generer (made[1].fichier, rulesOf ({ { "variations", "1" } }), {}, "808", 1, error);
    // The suffix goes on the whole name of the reference, so numbering starts again: Kick PT03
    // gives Kick PT03 PT01, not Kick PT06.
    EXPECT_EQ (again[0].fichier, tries.getChildFile ("Kick PT03 PT01.xml"));
}

TEST_F (Generer, UnisonEffectsAndRanges)
{
    juce::String error;
    const auto ref = writeReference (folder, "Kick", "unisonDetune=\"40\"");
    // Makes one try at full exploration with the given rules set on top of the base ones. The
    // folder is not cleared between calls, so each call takes the next free PT number and earlier
    // tries stay readable.
    auto one = [&] (std::initializer_list<std::pair<const char*, const char*>> rules)
    {
        Regles r = rulesOf ({ { "variations", "1" }, { "exploration", "1" } });
        for (const auto& v : rules)
            r.regler (v.first, u8 (v.second));
        return PlimTrap::generer (ref, r, {}, "808", 99, error)[0];
    };
    // A request for 2 voices is written as 3. The reference's detune of 40 is replaced by a value
    // from 6 to 14, so these bounds also show that the old value was not kept.
    const auto two = one ({ { "unisson", "2" } });
    const auto layer = layerOf (two.fichier);
    EXPECT_EQ (layer->getStringAttribute ("unisonVoices"), "3");
    EXPECT_EQ (layer->getStringAttribute ("unisonSpread"), "0.5");
    EXPECT_GE (layer->getDoubleAttribute ("unisonDetune"), 6.0);
    EXPECT_LE (layer->getDoubleAttribute ("unisonDetune"), 14.0);
    EXPECT_TRUE (two.changements.endsWith ("unisson 3 voix"));
    // With one voice the detune is reset to 0 instead of keeping the reference's 40, and the text
    // leaves unison out.
    const auto single = one ({ { "unisson", "1" } });
    EXPECT_EQ (layerOf (single.fichier)->getStringAttribute ("unisonDetune"), "0");
    EXPECT_FALSE (single.changements.contains ("unisson"));

    // "aucun" is a real choice: the slot stays empty and the text says so. The unknown name
    // further down also leaves the slot empty but adds nothing to the text.
    const auto none = one ({ { "effets", "aucun" } });
    EXPECT_EQ (slotOf (none.fichier)->getStringAttribute ("type"), "0");
    EXPECT_EQ (slotOf (none.fichier)->getStringAttribute ("enabled"), "0");
    EXPECT_TRUE (none.changements.endsWith ("sans effet"));
    // The effect name is given in lower case and must still be recognised.
    const auto dist = slotOf (one ({ { "effets", "distortion" } }).fichier);
    EXPECT_EQ (dist->getStringAttribute ("type"), "13");
    EXPECT_GE (dist->getDoubleAttribute ("distDrive"), 9.0);
    EXPECT_LE (dist->getDoubleAttribute ("distDrive"), 30.0);
    EXPECT_TRUE (dist->hasAttribute ("distTone"));
    const auto delay = slotOf (one ({ { "effets", "BS Delay" } }).fichier);
    EXPECT_EQ (delay->getStringAttribute ("type"), "23");
    // The attributes run from bs0 to bs11; the check on bs12 makes sure that no extra one is
    // written.
    for (int p = 0; p < 12; ++p)
        EXPECT_TRUE (delay->hasAttribute ("bs" + juce::String (p))) << p;
    EXPECT_FALSE (delay->hasAttribute ("bs12"));
    EXPECT_EQ (delay->getStringAttribute ("mix"), "0.5");
    const auto unknown = one ({ { "effets", "Pas un effet" } });
    EXPECT_EQ (slotOf (unknown.fichier)->getStringAttribute ("type"), "0");
    EXPECT_EQ (unknown.changements, "sinus");

    // Ranges given as free text still write finite, in-range values.
    const auto wild = layerOf (one ({ { "glide", "0 .. 1e9" }, { "decay", "-1e999 .. 1e999" }, { "pitch", "500" }, { "sustain", "3 .. 4" }, { "drive", "-5" } }).fichier);
    EXPECT_GT (wild->getDoubleAttribute ("glideMs"), 0.0);
    EXPECT_LE (wild->getDoubleAttribute ("glideMs"), 2000.0);                // the glide row's top
    EXPECT_EQ (wild->getDoubleAttribute ("filterDrive"), 0.25);              // the ladder drive row's bottom
    EXPECT_TRUE (std::isfinite (wild->getDoubleAttribute ("ampDecay")));
    EXPECT_GT (wild->getDoubleAttribute ("ampDecay"), 0.0);
    EXPECT_EQ (wild->getStringAttribute ("tuneModEnv0"), "48");
    EXPECT_EQ (wild->getDoubleAttribute ("ampSustain"), 1.0);
}

TEST_F (Generer, RefusalsWriteNothing)
{
    juce::String error;
    const auto notPreset = folder.getChildFile ("x.xml");
    notPreset.replaceWithText ("<Other/>");
    EXPECT_TRUE (PlimTrap::generer (notPreset, {}, {}, "808", 1, error).isEmpty());
    EXPECT_EQ (error, "Ce fichier n'est pas un preset Ondavell.");
    const auto noSynth = folder.getChildFile ("y.xml");
    // The root tag is right, so this file gets past the first refusal, but its only entry has
    // i="1" and there is no i="0" layer to vary.
    noSynth.replaceWithText ("<OndavellPreset><MoogLayers><L i=\"1\"/></MoogLayers></OndavellPreset>");
    EXPECT_TRUE (PlimTrap::generer (noSynth, {}, {}, "808", 1, error).isEmpty());
    EXPECT_EQ (error, u8 ("Ce preset n'a pas de synth\xc3\xa9 1 : rien \xc3\xa0 varier."));
    // Both refusals have to come before the tries folder is created, so a rejected file leaves no
    // trace.
    EXPECT_FALSE (folder.getChildFile ("Plim Trap - essais").exists());
    // A tries folder that cannot be made: the first try cannot be written, and that is said.
    folder.getChildFile ("Plim Trap - essais").replaceWithText ("a file in its place");
    const auto ref = writeReference (folder, "Kick");
    EXPECT_TRUE (PlimTrap::generer (ref, {}, {}, "808", 1, error).isEmpty());
    // The literal is split after \xa9 because a hex escape takes every hex digit that follows, and
    // the c of "crire" would be read as part of it.
    EXPECT_EQ (error, u8 ("Impossible d'\xc3\xa9" "crire ") + folder.getChildFile ("Plim Trap - essais/Kick PT01.xml").getFullPathName());
    // Leading spaces, capitals and accents do not matter, and the English "saw" is accepted. An
    // unknown name gives -1, since 0 is itself a valid waveform.
    EXPECT_EQ (PlimTrap::detail::formeVersOnde (u8 ("  Sinus")), 1);
    EXPECT_EQ (PlimTrap::detail::formeVersOnde ("saw"), 0);
    EXPECT_EQ (PlimTrap::detail::formeVersOnde (u8 ("Carr\xc3\xa9")), 2);
    EXPECT_EQ (PlimTrap::detail::formeVersOnde ("bruit"), -1);
}
