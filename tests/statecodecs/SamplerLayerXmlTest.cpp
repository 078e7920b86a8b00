/*
 * Checks that a sampler layer written to XML and read into another SamplerEngine gives the same
 * layer, and that incomplete or damaged input follows fixed rules. Round trips write through
 * layerOf or layerText, read with readInto and compare the text of a second write, so a value lost
 * on the way shows as a differing string. Other tests feed hand-written XML or call the sample
 * finder, the root note parser and the edits reader directly. The product's Samples folder is
 * shared state: one test expects it to be absent, another creates it and removes it again.
 */
#include "CodecTestSupport.h"
#include "core/settings/Produits.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/ImportedZonesXml.h"
#include "engines/sampler/SamplerEditsXml.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "samplerfiles/SamplerFilesTestUtil.h"
#include <gtest/gtest.h>

using namespace SamplerLayerXml;

namespace
{
// A bank installed on the system, not shipped with the tests, so callers assert existsAsFile
// before they load it.
juce::File timgm() { return testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2"); }

// Flattens the whole layer to one string, so two engines can be compared in a single check that
// covers values, attribute order and element order alike.
juce::String layerText (const SamplerEngine& engine)
{
    juce::XmlElement layer ("Layer");
    writeLayerXml (&layer, engine);
    return codectest::oneLine (layer);
}

std::unique_ptr<juce::XmlElement> layerOf (const SamplerEngine& engine)
{
    auto layer = std::make_unique<juce::XmlElement> ("Layer");
    writeLayerXml (layer.get(), engine);
    return layer;
}

// Holds what readLayerXml reports through its out pointers: the path of a bank that was not found,
// the number of imported zones that could not be loaded, and messages for other trouble.
struct ReadResult
{
    juce::String missingBank;
    int missingSamples = 0;
    juce::StringArray problems;
};

// Starts from an empty result on each call, so the counts and messages belong to this read alone.
// The engine is not reset here; tests rely on that to see which values a read leaves untouched.
ReadResult readInto (const juce::XmlElement& layer, SamplerEngine& engine)
{
    ReadResult r;
    readLayerXml (&layer, engine, &r.missingBank, &r.missingSamples, 44100.0, 512, &r.problems);
    return r;
}

// Builds the 16 attribute names of one modulation group, in written order: "gainMod" gives
// "gainModCc74" first and "gainModEnv3" last. The order matters because the lists are compared
// position by position.
juce::StringArray groupNames (const juce::String& prefix)
{
    juce::StringArray out;
    for (auto s : { "Cc74", "Pressure", "Pitchbend", "Velocity", "ModWheel", "KeyTrack", "SlewRise", "SlewFall",
                    "Lfo0", "Lfo1", "Lfo2", "Lfo3", "Env0", "Env1", "Env2", "Env3" })
        out.add (prefix + s);
    return out;
}

// Keeps the order in which the attributes are stored, so a comparison with an expected list also
// fails when two attributes merely change places.
juce::StringArray namesOf (const juce::XmlElement& e)
{
    juce::StringArray out;
    for (int i = 0; i < e.getNumAttributes(); ++i)
        out.add (e.getAttributeName (i));
    return out;
}
} // namespace

TEST (SamplerLayerXml, AFreshLayerWritesTheSevenChildrenInTheirStoredForm)
{
    SamplerEngine engine;
    const auto layer = layerOf (engine);
    juce::StringArray tags;
    for (const auto* c = layer->getFirstChildElement(); c != nullptr; c = c->getNextElement())
        tags.add (c->getTagName());
    EXPECT_EQ (tags, juce::StringArray ({ "Sampler", "SamplerEnv", "SamplerEdits", "ImportedZones", "ModMatrix",
                                          "MasterFxChain", "SamplerVoiceFx" }));
    EXPECT_EQ (layer->getNumAttributes(), 0);

    const auto& sampler = *layer->getChildByName ("Sampler");
    // The expected list is 15 plain names followed by 10 groups of 16, 175 names in all. A new
    // attribute, or one written earlier or later than before, breaks the comparison and so shows a
    // change of the stored form.
    juce::StringArray expected ({ "sf2", "preset", "gain", "outputGain", "pressureSmooth", "pressureThreshold",
                                  "pressureCurve", "velEnabled", "layersSimultaneous", "pan", "glideMs", "mono",
                                  "legato", "tuneSemis", "fineCents" });
    for (auto g : { "gainMod", "adsrAtkMod", "adsrDecMod", "adsrSusMod", "adsrRelMod", "adsrHoldMod", "tuneMod",
                    "fineMod", "panMod", "glideMod" })
        expected.addArray (groupNames (g));
    EXPECT_EQ (namesOf (sampler), expected);
    // Both sides are cut to the same 190 characters, so this compares the values of the leading
    // plain attributes without spelling out the 160 modulation depths behind them.
    EXPECT_EQ (codectest::attributes (sampler).joinIntoString (" ").substring (0, 190),
               juce::String ("sf2= preset=0 gain=1.0 outputGain=1.0 pressureSmooth=25.0 pressureThreshold=0.0 "
                             "pressureCurve=1.0 velEnabled=1 layersSimultaneous=1 pan=0.0 glideMs=0.0 mono=0 legato=0 "
                             "tuneSemis=0.0 fineCents=0.0 gainModCc74=0.0").substring (0, 190));

    // The long decimals are floats widened to double: 0.01f becomes 0.009999999776482582, while
    // 1.0 is exact and stays short. Rounding them when writing would change the stored text.
    EXPECT_EQ (codectest::oneLine (*layer->getChildByName ("SamplerEnv")),
               "<SamplerEnv enabled=\"1\" attack=\"0.009999999776482582\" hold=\"0.0\" decay=\"0.1000000014901161\" "
               "sustain=\"1.0\" release=\"0.300000011920929\"/>");
    EXPECT_EQ (codectest::oneLine (*layer->getChildByName ("SamplerEdits")), "<SamplerEdits/>");
    EXPECT_EQ (codectest::oneLine (*layer->getChildByName ("ImportedZones")), "<ImportedZones/>");

    const auto& matrix = *layer->getChildByName ("ModMatrix");
    // Four sources by four destinations give 16 Cell elements, followed by 4 Slew elements. Cells
    // run destination first, so child 6 is s=1, d=2 (1 * 4 + 2), and child 19 is the Slew for d=3
    // (16 + 3).
    ASSERT_EQ (matrix.getNumChildElements(), 20);
    EXPECT_EQ (codectest::oneLine (*matrix.getChildElement (0)), "<Cell s=\"0\" d=\"0\" min=\"0.0\" max=\"0.0\"/>");
    EXPECT_EQ (codectest::oneLine (*matrix.getChildElement (6)), "<Cell s=\"1\" d=\"2\" min=\"0.0\" max=\"0.0\"/>");
    EXPECT_EQ (codectest::oneLine (*matrix.getChildElement (19)), "<Slew d=\"3\" rise=\"0.0\" fall=\"0.0\"/>");

    const auto& chain = *layer->getChildByName ("MasterFxChain");
    // Each of the eight slots must carry three modulation groups even when it is untouched; the
    // first attribute of a group stands for the whole group here.
    ASSERT_EQ (chain.getNumChildElements(), 8);
    for (auto* slot : chain.getChildIterator())
        for (auto g : { "rcToneModCc74", "rcWidthModCc74", "rcGainModCc74" })
            EXPECT_TRUE (slot->hasAttribute (g)) << g;

    const auto& fx = *layer->getChildByName ("SamplerVoiceFx");
    juce::StringArray fxNames ({ "filterEnabled", "filterType", "filterCutoffHz", "filterReso", "filterKeytrack",
                                 "volKeytrack", "cutoffCc74", "cutoffPressure", "cutoffPitchbend", "cutoffVelocity",
                                 "resoCc74", "resoPressure", "resoPitchbend", "resoVelocity", "driveEnabled",
                                 "driveAmount", "driveCc74", "drivePressure", "drivePitchbend", "driveVelocity" });
    for (auto g : { "cutoffModAll", "resoModAll", "driveModAll" })
        fxNames.addArray (groupNames (g));
    EXPECT_EQ (namesOf (fx), fxNames);
    EXPECT_EQ (fx.getStringAttribute ("filterCutoffHz"), "20000.0");

    // Read back into a fresh layer: nothing loaded, nothing reported, the same text.
    SamplerEngine back;
    const auto r = readInto (*layer, back);
    EXPECT_TRUE (r.missingBank.isEmpty());
    EXPECT_EQ (r.missingSamples, 0);
    EXPECT_TRUE (r.problems.isEmpty());
    EXPECT_EQ (layerText (back), codectest::oneLine (*layer));
}

TEST (SamplerLayerXml, ValuesReadWithTheirAbsentDefaultsAndFlagRules)
{
    SamplerEngine engine;
    // Set away from its default of on, so the check below can tell a value left alone from one
    // reset to the default.
    engine.env.enabled = false;
    // The tag is spelled "sampler" in lower case and its values still take effect. The two Cell
    // elements use s=4 and d=-1, just outside the 0 to 3 range on either side.
    auto layer = juce::parseXML ("<Layer><sampler velEnabled='true' mono='1' gain='0.5'/>"
                                 "<SamplerVoiceFx cutoffCc74='0.5'/>"
                                 "<ModMatrix><Cell s='4' d='0' min='1' max='1'/><Cell s='0' d='-1' min='1' max='1'/>"
                                 "<Slew d='2' rise='3' fall='4'/></ModMatrix></Layer>");
    // Both depths are non-zero before the read, which separates the two rules: modWheel has no
    // plain attribute and is kept, while cc74 has one (resoCc74), whose absence resets it to 0.
    engine.voiceFx.cutoffModAll.modWheel = 0.25f;
    engine.voiceFx.resoModAll.cc74 = 0.7f;
    readInto (*layer, engine);
    EXPECT_FALSE (engine.velEnabled.load());     // "true" reads as an int: off
    EXPECT_TRUE (engine.mono.load());
    EXPECT_TRUE (engine.layersSimultaneous.load());
    EXPECT_EQ (engine.gain.load(), 0.5f);
    EXPECT_FALSE (engine.env.enabled.load());   // no SamplerEnv: unchanged
    EXPECT_EQ (engine.voiceFx.cutoffModAll.cc74.load(), 0.5f);
    EXPECT_EQ (engine.voiceFx.cutoffModAll.modWheel.load(), 0.25f);   // no "All" group: kept
    EXPECT_EQ (engine.voiceFx.resoModAll.cc74.load(), 0.0f);          // plain depth absent: 0
    // Both out-of-range cells carry max=1, so a single non-zero entry would mean that a bad index
    // was wrapped or clamped into the matrix instead of being dropped.
    for (int s = 0; s < 4; ++s)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ (engine.modMatrix.max[s][d], 0.0f);
    EXPECT_EQ (engine.modMatrix.slewRise[2], 3.0f);
    EXPECT_EQ (engine.modMatrix.slewFall[2], 4.0f);
    EXPECT_EQ (engine.modMatrix.slewRise[1], 0.0f);

    // A single attribute of the "All" group is enough for the whole group to be read. Its 0.125
    // wins over the plain cutoffCc74 of 0.5, and modWheel, still 0.25 from the first read, falls
    // to 0 because the group is present without it.
    auto withAll = juce::parseXML ("<Layer><SamplerVoiceFx cutoffCc74='0.5' cutoffModAllCc74='0.125'/></Layer>");
    readInto (*withAll, engine);
    EXPECT_EQ (engine.voiceFx.cutoffModAll.cc74.load(), 0.125f);
    EXPECT_EQ (engine.voiceFx.cutoffModAll.modWheel.load(), 0.0f);
}

TEST (SamplerLayerXml, RootNotesAreReadFromNames)
{
    // The note is (octave + 1) * 12 plus the semitone, so C4 is 60 and Eb2 is 3 * 12 + 3 = 39. One
    // octave digit is read, which makes "C10" a C1, or 24. "G#9" would be 128, past the top of the
    // range, and gives -1. A letter directly before the note rules it out ("aC4", "DB5") but a
    // digit does not ("1C4"). Note letters must be upper case, and only a small b is a flat.
    struct Case { const char* text; int note; };
    for (const auto& c : { Case { "Piano_C4", 60 }, { "Bass E1", 28 }, { "Eb2", 39 }, { "Grand A#3", 58 }, { "1C4", 60 },
                           { "C10", 24 }, { "G9", 127 }, { "G#9", -1 }, { "A4B", 69 }, { "C#", -1 }, { "DB5", -1 },
                           { "aC4", -1 }, { "Cello", -1 }, { "c4", -1 }, { "C-1", -1 }, { "", -1 }, { "Cb0", 11 } })
        EXPECT_EQ (ImportedZonesXml::parseRootNoteFromName (c.text), c.note) << c.text;
}

TEST (SamplerLayerXml, MovedSamplesAreFoundByTheirExactNameWithinTheBounds)
{
    const auto root = sftest::freshFolder ("finder");
    const auto tone = sftest::sine (1, 100, 440.0);
    // Several names contain characters that a wildcard search would interpret, so a finder that
    // passed the name on as a pattern would match the wrong file or none. Three files share the
    // name Same.wav to settle which one wins.
    for (auto rel : { "x/*", "y/a;b", "y/[x]", "z/deep/er/Late.wav", "a/b/c/d/TooDeep.wav", "p/Same.wav",
                      "q/r/Same.wav", "b/Same.wav", "case.wav" })
    {
        root.getChildFile (rel).getParentDirectory().createDirectory();
        sftest::writeWav (root.getChildFile (rel), tone);
    }
    SampleFinder finder (root);
    // Builds a path in a folder that is not there, so locate cannot return early for an existing
    // file and has to search by name. Getting the same path back means that nothing was found.
    const auto gone = [] (const char* name) { return juce::File ("/nowhere/" + juce::String (name)); };
    EXPECT_EQ (finder.locate (gone ("*")), root.getChildFile ("x/*"));          // not a pattern
    EXPECT_EQ (finder.locate (gone ("a;b")), root.getChildFile ("y/a;b"));
    EXPECT_EQ (finder.locate (gone ("[x]")), root.getChildFile ("y/[x]"));
    EXPECT_EQ (finder.locate (gone ("x")), gone ("x"));                        // "[x]" is not a class
    // Depth counts the file itself: z/deep/er/Late.wav is at level 4 and is found,
    // a/b/c/d/TooDeep.wav is at level 5 and is not.
    EXPECT_EQ (finder.locate (gone ("Late.wav")), root.getChildFile ("z/deep/er/Late.wav"));
    EXPECT_EQ (finder.locate (gone ("TooDeep.wav")), gone ("TooDeep.wav"));    // below depth 4
    // b/Same.wav and p/Same.wav are both at level 2 and q/r/Same.wav at level 3. The shallower
    // level wins, then b sorts before p, so the result does not depend on the order in which the
    // file system lists folders.
    EXPECT_EQ (finder.locate (gone ("Same.wav")), root.getChildFile ("b/Same.wav"));   // shallowest, then sorted
    EXPECT_EQ (finder.locate (gone ("CASE.wav")), gone ("CASE.wav"));          // names are exact
    EXPECT_EQ (finder.locate (gone ("x")), gone ("x"));                        // folders are not samples
    // An existing file is returned as it is, even when one of the same name lies below the root.
    const auto here = sftest::freshFolder ("finder-here").getChildFile ("Same.wav");
    sftest::writeWav (here, tone);
    EXPECT_EQ (finder.locate (here), here);
    // Without a Samples folder nothing is searched.
    EXPECT_FALSE (Produits::sousDossier ("Samples").exists());
    // A finder built without a root uses the product's Samples folder. This holds only while no
    // other test leaves that folder behind.
    EXPECT_EQ (SampleFinder().locate (gone ("Same.wav")), gone ("Same.wav"));
}

TEST (SamplerLayerXml, ABankLayerWithEditsAndImportedRecordingsComesBackTheSame)
{
    const auto bank = timgm();
    const auto piano = sftest::lmms ("instruments/piano01.ogg");
    const auto flute = sftest::lmms ("instruments/flute01.ogg");
    const auto shape = sftest::lmms ("shapes/sine.wav");
    ASSERT_TRUE (bank.existsAsFile() && piano.existsAsFile() && flute.existsAsFile());
    SamplerEngine engine;
    juce::String error;
    ASSERT_TRUE (engine.loadSF2 (bank, error)) << error;
    engine.selectPreset (0);
    // Zone 0 gives the sample to replace and zone 1 is edited below, so the preset needs at least
    // two zones.
    ASSERT_GE (engine.layerZones.size(), 2u);
    const int replacedIndex = engine.layerZones[0].sampleIndex;
    ASSERT_TRUE (engine.replaceSample (replacedIndex, piano));
    const int looped = engine.layerZones.back().sampleIndex;
    engine.setLoopEdit (looped, 100, 900, 32, true);
    engine.setLoopXfadeCurve (looped, 2);
    // Works on a copy and hands it back through updateZone, so the change passes through the
    // engine and not straight into its list.
    auto edited = engine.layerZones[1];
    edited.keyHi = 90;
    edited.atten = 3.5f;
    edited.releaseMode = true;
    engine.updateZone (1, edited);
    // Two imports take place in either case: when the shape file is not installed, the flute is
    // imported a second time.
    for (const auto& f : { flute, shape.existsAsFile() ? shape : flute })
    {
        const int i = engine.importSampleFile (f);
        ASSERT_GE (i, 0);
        SF2Zone z;
        z.sampleIndex = i;
        z.keyLo = 70;
        z.keyHi = 80;
        z.rootKey = 74;
        engine.addZone (z);
    }
    // Narrows the last imported sample to a range of its own, so that sample ranges have to
    // survive the round trip too.
    engine.setSampleRange (engine.layerZones.back().sampleIndex, 10, 500);
    engine.gain = 0.7f;
    engine.tuneMod.pressure = 0.3f;
    engine.modMatrix.max[1][2] = 0.5f;
    engine.voiceFx.driveModAll.lfo[1] = 0.2f;

    // This text is the reference. It is parsed afresh for the second engine, so the values really
    // pass through their written form.
    const auto first = layerText (engine);
    SamplerEngine back;
    const auto r = readInto (*juce::parseXML (first), back);
    EXPECT_TRUE (r.missingBank.isEmpty());
    EXPECT_EQ (r.missingSamples, 0);
    EXPECT_TRUE (r.problems.isEmpty()) << r.problems.joinIntoString ("\n");
    EXPECT_EQ (layerText (back), first);
    // Equal text alone would not show a property that both writes leave out, so some of the
    // restored state is also inspected directly.
    EXPECT_TRUE (back.layerSamples[(size_t) replacedIndex].replaced);
    EXPECT_EQ (back.layerZones.size(), engine.layerZones.size());
    EXPECT_EQ (back.layerZones[1].keyHi, 90);
    EXPECT_TRUE (first.contains ("file=\"" + piano.getFullPathName() + "\""));
}

TEST (SamplerLayerXml, MissingBanksAreReportedKeptAndWrittenBack)
{
    const auto dir = sftest::freshFolder ("missingbank");
    const auto deleted = dir.getChildFile ("Gone.sf2");
    const auto broken = dir.getChildFile ("Broken.sf2");
    broken.replaceWithText ("RIFF not a bank");
    struct Case { juce::String path; bool reportedMissing; bool problem; };
    // The first three paths name no file that can be opened as a bank (deleted, a folder, a
    // relative path) and come back in missingBank. The fourth file exists but cannot be parsed,
    // which is reported as a problem and not as a missing bank, so a user is not asked to look for
    // a file that is there.
    for (const auto& c : { Case { deleted.getFullPathName(), true, false }, Case { dir.getFullPathName(), true, false },
                           Case { "banks/Relative.sf2", true, false }, Case { broken.getFullPathName(), false, true } })
    {
        juce::XmlElement layer ("Layer");
        auto* s = layer.createNewChildElement ("Sampler");
        s->setAttribute ("sf2", c.path);
        s->setAttribute ("preset", 3);
        layer.createNewChildElement ("SamplerEnv")->setAttribute ("attack", 0.5);
        SamplerEngine engine;
        const auto r = readInto (layer, engine);
        EXPECT_EQ (r.missingBank, c.reportedMissing ? c.path : juce::String()) << c.path;
        EXPECT_EQ (r.problems.size(), c.problem ? 1 : 0) << c.path;
        EXPECT_TRUE (engine.parser.presets.empty());
        EXPECT_EQ (engine.env.attack.load(), 0.5f);   // the rest is still read
        // The engine holds no bank at this point, yet a save must still write the path it was
        // given; otherwise opening and saving a project on a machine without the bank would lose
        // the reference.
        const auto again = layerOf (engine);
        EXPECT_EQ (again->getChildByName ("Sampler")->getStringAttribute ("sf2"), c.path);
    }
}

TEST (SamplerLayerXml, UnloadableImportedZonesAreCountedAndWrittenBack)
{
    const auto dir = sftest::freshFolder ("missingzones");
    const auto junk = dir.getChildFile ("junk.wav");
    junk.replaceWithText ("not audio");
    // One name contains a note and the other does not, which decides below how a root key of -1 is
    // worked out.
    const auto good = sftest::writeWav (dir.getChildFile ("Piano A#3.wav"), sftest::sine (1, 2000, 233.0));
    const auto pad = sftest::writeWav (dir.getChildFile ("Pad.wav"), sftest::sine (1, 2000, 233.0));
    juce::XmlElement layer ("Layer");
    auto* zones = layer.createNewChildElement ("ImportedZones");
    // Three absent files and the junk file make the four zones that cannot be loaded. They come
    // first in the document, so the test can also show that they are moved behind the loaded ones
    // on writing.
    for (auto f : { "/gone/one.wav", "/gone/two.wav", "/gone/three.wav" })
        zones->createNewChildElement ("Zone")->setAttribute ("file", f);
    zones->createNewChildElement ("Zone")->setAttribute ("file", junk.getFullPathName());
    // A root key of -1 asks for the root to be worked out. The name "Piano A#3" gives (3 + 1) * 12
    // + 10 = 58.
    auto* named = zones->createNewChildElement ("Zone");
    named->setAttribute ("file", good.getFullPathName());
    named->setAttribute ("rootKey", -1);
    named->setAttribute ("smpEnd", 700);
    // "Pad" holds no note, so the root falls back to the middle of the key range: (40 + 51) / 2 =
    // 45 in whole numbers.
    auto* ranged = zones->createNewChildElement ("Zone");
    ranged->setAttribute ("file", pad.getFullPathName());
    ranged->setAttribute ("rootKey", -1);
    ranged->setAttribute ("keyLo", 40);
    ranged->setAttribute ("keyHi", 51);
    // With no rootKey attribute at all the root is plainly 60, which is a different case from an
    // explicit -1.
    auto* plain = zones->createNewChildElement ("Zone");
    plain->setAttribute ("file", pad.getFullPathName());

    SamplerEngine engine;
    const auto r = readInto (layer, engine);
    EXPECT_EQ (r.missingSamples, 4);
    ASSERT_EQ (engine.layerZones.size(), 3u);
    EXPECT_EQ (engine.layerZones[0].rootKey, 58);
    EXPECT_EQ (engine.layerZones[1].rootKey, 45);
    EXPECT_EQ (engine.layerZones[2].rootKey, 60);
    const auto& s0 = engine.layerSamples[(size_t) engine.layerZones[0].sampleIndex];
    EXPECT_EQ (s0.smpStart, 0);
    // The stored end of 700 is kept as a sub-range of the 2000 frames. The plain zone has no
    // smpEnd, so its sample runs to the end of the file.
    EXPECT_EQ (s0.smpEnd, 700);
    EXPECT_EQ (engine.layerSamples[(size_t) engine.layerZones[2].sampleIndex].smpEnd, 2000);

    // The four unloaded zones follow the loaded ones, as they were read, and survive another round.
    const auto written = layerOf (engine);
    const auto* out = written->getChildByName ("ImportedZones");
    // Three loaded zones and four unloaded ones make seven. The unloaded ones start at index 3 in
    // their original order, which puts the junk file last, at index 6.
    ASSERT_EQ (out->getNumChildElements(), 7);
    EXPECT_EQ (out->getChildElement (3)->getStringAttribute ("file"), "/gone/one.wav");
    EXPECT_EQ (out->getChildElement (6)->getStringAttribute ("file"), junk.getFullPathName());
    SamplerEngine again;
    EXPECT_EQ (readInto (*written, again).missingSamples, 4);
    EXPECT_EQ (layerText (again), codectest::oneLine (*written));
    // Starting a new preset must also forget the unloaded zones, or they would be written into a
    // layer they never belonged to.
    again.createNewPreset ("x");
    EXPECT_EQ (layerOf (again)->getChildByName ("ImportedZones")->getNumChildElements(), 0);

    // A missing file found by name below the product's Samples folder is re-imported from there.
    auto samples = Produits::sousDossier ("Samples").getChildFile ("moved");
    samples.createDirectory();
    pad.copyFileTo (samples.getChildFile ("Elsewhere.wav"));
    juce::XmlElement moved ("Layer");
    moved.createNewChildElement ("ImportedZones")->createNewChildElement ("Zone")->setAttribute ("file", "/old/Elsewhere.wav");
    SamplerEngine found;
    EXPECT_EQ (readInto (moved, found).missingSamples, 0);
    EXPECT_EQ (found.layerZones.size(), 1u);
    // Removes the folder again because the finder test expects it to be absent.
    Produits::sousDossier ("Samples").deleteRecursively();
}

// Loads the bank and selects the first preset with at least three zones, since the edits below
// address zones 0 to 2. The parser's presets keep the zones as the bank defines them, while
// layerZones is the working list that the edits change, so the first can serve as a reference for
// the second.
struct EditsFixture : ::testing::Test
{
    SamplerEngine engine;
    size_t count = 0;
    void SetUp() override
    {
        const auto bank = timgm();
        ASSERT_TRUE (bank.existsAsFile());
        juce::String error;
        ASSERT_TRUE (engine.loadSF2 (bank, error)) << error;
        for (int p = 0; p < (int) engine.parser.presets.size(); ++p)
            if (engine.parser.presets[(size_t) p].zones.size() >= 3)
            {
                engine.selectPreset (p);
                break;
            }
        // Read back through the selected preset, so the assertion that follows also covers a bank
        // in which the loop found nothing suitable.
        count = engine.parser.presets[(size_t) engine.preset].zones.size();
        ASSERT_GE (count, 3u);
    }
    // The parsed element is dereferenced at once, so the text must be well-formed: parseXML
    // returns null for text it cannot parse.
    void apply (const juce::String& text, juce::StringArray* problems = nullptr)
    {
        SamplerEditsXml::apply (*juce::parseXML (text), engine, problems);
    }
};

TEST_F (EditsFixture, AMatchingPresetRebuildsTheZoneListInDocumentOrder)
{
    const auto& preset = engine.parser.presets[(size_t) engine.preset].zones;
    // A presetZones equal to the real count makes the Zone elements the complete new list. pz=2
    // and pz=0 copy those bank zones, and pz=-1 makes a new zone from the defaults with sample 5.
    // The result is three zones in document order, however many the preset has.
    apply ("<SamplerEdits presetZones='" + juce::String ((int) count) + "'>"
           "<Zone i='0' pz='2' si='999'/><Zone i='1' pz='0' keyHi='50'/><Zone i='2' pz='-1' si='5'/>"
           "<Loop si='" + juce::String (preset[0].sampleIndex) + "'/></SamplerEdits>");
    ASSERT_EQ (engine.layerZones.size(), 3u);
    EXPECT_EQ (engine.layerZones[0].sampleIndex, preset[2].sampleIndex);   // si ignored for a copied zone
    EXPECT_EQ (engine.layerZones[0].keyLo, preset[2].keyLo);
    EXPECT_EQ (engine.layerZones[1].keyHi, 50);
    EXPECT_EQ (engine.layerZones[1].presetZone, 0);
    EXPECT_EQ (engine.layerZones[2].sampleIndex, 5);
    EXPECT_EQ (engine.layerZones[2].keyLo, 0);
    EXPECT_EQ (engine.layerZones[2].keyHi, 127);
    // A Loop element with nothing but a sample index reads as loop off, and its end is still kept
    // one frame past its start so that the loop is never empty.
    const auto& s = engine.layerSamples[(size_t) preset[0].sampleIndex];
    EXPECT_FALSE (s.hasLoop);
    EXPECT_EQ (s.loopEnd, s.loopStart + 1);
}

TEST_F (EditsFixture, WithoutACountZonesAreEditedInPlaceAndAChangedBankKeepsItsZones)
{
    // A copy and not a reference, because apply changes the list it is compared with.
    const auto before = engine.layerZones;
    // Without presetZones the elements only patch existing zones. The one with no i must not fall
    // back to zone 0, and i=99 must not make the list grow.
    apply ("<SamplerEdits><Zone i='1' keyHi='42'/><Zone keyHi='1'/><Zone i='99' keyHi='1'/></SamplerEdits>");
    ASSERT_EQ (engine.layerZones.size(), count);
    EXPECT_EQ (engine.layerZones[1].keyHi, 42);
    EXPECT_EQ (engine.layerZones[0].keyHi, before[0].keyHi);

    const int si = engine.layerZones[0].sampleIndex;
    juce::StringArray problems;
    // One zone fewer than the preset has stands for a bank that changed since the save. Zone
    // indices could then point at other zones, so all zone edits are skipped with one message;
    // loops are addressed by sample and still apply.
    apply ("<SamplerEdits presetZones='" + juce::String ((int) count - 1) + "'><Zone i='0' keyHi='7'/>"
           "<Loop si='" + juce::String (si) + "' start='10' end='400' on='1'/></SamplerEdits>", &problems);
    EXPECT_EQ (engine.layerZones[0].keyHi, before[0].keyHi);   // zone edits skipped
    EXPECT_EQ (problems.size(), 1);
    EXPECT_TRUE (engine.layerSamples[(size_t) si].hasLoop);    // loops still applied
    EXPECT_EQ (engine.layerSamples[(size_t) si].loopStart, 10);
}

TEST_F (EditsFixture, AnApplyBakesEachEditedSampleOnceAndPublishesTheResultOnce)
{
    engine.prepare (44100.0, 256);
    juce::String text ("<SamplerEdits><Zone i='0' keyHi='64'/>");
    std::vector<int> looped;
    // More than 500 frames leaves room for the loop from 10 to 400 and the range end of 480, so
    // every chosen sample can take the values unclamped.
    for (size_t p = 0; p < engine.layerSamples.size(); ++p)
        if (engine.layerSamples[p].index == (int) p && engine.layerSamples[p].audio.getNumSamples() > 500)
        {
            looped.push_back ((int) p);
            text << "<Loop si='" << (int) p << "' start='10' end='400' xfade='16' curve='1' on='1' smpStart='0' smpEnd='480'/>";
        }
    text << "</SamplerEdits>";
    // Without at least one edited sample the count and the loop over samples below would pass
    // while testing nothing.
    ASSERT_FALSE (looped.empty());

    // Nothing has taken a play set yet, so every buffer a bake replaces stays retained: one per
    // edited sample shows that each was baked once, not once per loop, curve and range.
    const auto retained = engine.numRetainedBuffers();
    apply (text);
    EXPECT_EQ (engine.numRetainedBuffers() - retained, looped.size());

    juce::AudioBuffer<float> block (2, 256);
    block.clear();
    // Processing a block makes the engine take the published play set, so currentPlaySet is asked
    // only afterwards.
    engine.processBlock (block, {});
    const auto* set = engine.currentPlaySet();
    ASSERT_NE (set, nullptr);
    EXPECT_EQ (set->zones[0].keyHi, 64);
    for (const int p : looped)
    {
        // Had the set been published before the last bake or edit, it would still hold an earlier
        // playback, loop or range than the layer does.
        const auto& published = set->samples[(size_t) p];
        const auto& own = engine.layerSamples[(size_t) p];
        EXPECT_EQ (published.playback, own.playback) << p;
        EXPECT_TRUE (published.hasLoop) << p;
        EXPECT_EQ (published.loopStart, 10) << p;
        EXPECT_EQ (published.loopEnd, 400) << p;
        EXPECT_EQ (published.smpEnd, 480) << p;
        EXPECT_EQ (own.xfadeCurve, 1) << p;
    }
}

TEST (SamplerLayerXml, BothHalvesOfAStereoPresetTravelAsImportedZonesWithTheirShape)
{
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    ASSERT_TRUE (bank.existsAsFile());
    SamplerEngine engine;
    juce::String error;
    ASSERT_TRUE (engine.loadSF2 (bank, error)) << error;

    // The stereo preset with the least audio keeps the test short.
    const auto& headers = engine.parser.samples;
    // Gives the SF2 sample type of a zone's sample, where 2 is a right half and 4 a left half. A
    // zone whose index lies outside the headers gives 0, so callers can test for a half without
    // checking the index first.
    const auto typeOf = [&] (const SF2Zone& z) {
        return z.sampleIndex >= 0 && (size_t) z.sampleIndex < headers.size() ? (int) headers[(size_t) z.sampleIndex].sampleType : 0;
    };
    int chosen = -1;
    juce::int64 least = 0;
    for (size_t p = 0; p < engine.parser.presets.size(); ++p)
    {
        bool right = false, left = false;
        juce::int64 frames = 0;
        for (const auto& z : engine.parser.presets[p].zones)
        {
            // The flags accumulate over all zones, so the preset qualifies when it has a right and
            // a left half anywhere, not necessarily in neighbouring zones.
            right = right || typeOf (z) == 2;
            left = left || typeOf (z) == 4;
            if (typeOf (z) != 0)
                frames += (juce::int64) headers[(size_t) z.sampleIndex].end - headers[(size_t) z.sampleIndex].start;
        }
        // A negative chosen accepts the first stereo preset whatever its size. After that only a
        // strictly smaller one replaces it, so the earliest preset wins a tie.
        if (right && left && (chosen < 0 || frames < least))
        {
            chosen = (int) p;
            least = frames;
        }
    }
    ASSERT_GE (chosen, 0);
    engine.selectPreset (chosen);

    // Once every sample is backed by a file (as while a bundle is written), every zone is an
    // imported zone, each half of a pair naming its half and keeping the bank zone's shape.
    const auto dir = sftest::freshFolder ("rightchannel");
    ASSERT_TRUE (engine.exportSamplesForBundle (dir, "L1").complete());
    int rightZones = 0;
    for (const auto& z : engine.layerZones)
        rightZones += typeOf (z) == 2;
    ASSERT_GT (rightZones, 0);
    const auto written = layerOf (engine);
    const auto* imported = written->getChildByName ("ImportedZones");
    const auto* edits = written->getChildByName ("SamplerEdits");
    // Every zone has moved to ImportedZones, so SamplerEdits must be empty; a zone described in
    // both places would be restored twice.
    EXPECT_EQ (imported->getNumChildElements(), (int) engine.layerZones.size());
    EXPECT_EQ (edits->getNumChildElements(), 0);
    int rightWritten = 0;
    for (const auto* z : imported->getChildIterator())
        rightWritten += z->getIntAttribute ("sampleType") == 2 ? 1 : 0;
    EXPECT_EQ (rightWritten, rightZones);

    // Read into an empty layer without the bank (as a bundle is): every zone plays from its file
    // with its half and its envelope, and the next save is the same.
    written->getChildByName ("Sampler")->setAttribute ("sf2", juce::String());
    SamplerEngine back;
    const auto r = readInto (*written, back);
    EXPECT_EQ (r.missingSamples, 0);
    ASSERT_EQ (back.layerZones.size(), engine.layerZones.size());
    for (size_t i = 0; i < back.layerZones.size(); ++i)
    {
        const auto& a = engine.layerZones[i];
        const auto& b = back.layerZones[i];
        // Each side looks the type up in its own engine's headers, because sample indices need not
        // agree between the two. Only right or not right is compared.
        EXPECT_EQ (back.parser.samples[(size_t) b.sampleIndex].sampleType == 2, typeOf (a) == 2) << i;
        EXPECT_EQ (b.release, a.release) << i;
        EXPECT_EQ (b.decay, a.decay) << i;
    }
    // Only ImportedZones is compared, since the bank path in the written layer was cleared by
    // hand.
    EXPECT_EQ (codectest::oneLine (*layerOf (back)->getChildByName ("ImportedZones")), codectest::oneLine (*imported));
}
