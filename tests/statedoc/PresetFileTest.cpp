/*
 * Checks the round trip of a whole preset: PresetFile::lire turns a file into an XML root, or into
 * null with a reason; applying that root to a processor is a separate step; PresetFile::ecrire
 * writes a processor's state back under a given name. Most checks run in process on a fresh
 * processor and compare its values or its state as text, while the last test starts the renderer
 * as a separate program and reads what it saved. Tests that need files work in a folder of their
 * own, emptied first. The plugin settings file is shared between tests, so the one that touches it
 * here deletes it at the end.
 */
#include "StateDocTestSupport.h"
#include "instrument/DriverSide.h"
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/ModulationRecords.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "core/modulation/Macros808.h"
#include "engines/dna/DNAEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "sequencing/ArpData.h"
#include "core/settings/PluginSettings.h"
#include "samplerfiles/SamplerFilesTestUtil.h"
#include "instrument/document/PresetFile.h"
#include <filesystem>

using namespace statedoc;

namespace
{
// Old contents go first, so files from an earlier run cannot disturb the tests that count what the
// folder holds. Two tests must not use the same name, or the later one would wipe the files of the
// first.
juce::File folder (const juce::String& name)
{
    auto f = testsupport::testHome().getChildFile ("statedoc").getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

// Returns the file so that a call can stand inside a case table or as an argument of lire. The
// check is an EXPECT because googletest's fatal assertions cannot be used in a function that
// returns a value.
juce::File write (const juce::File& f, const juce::String& text)
{
    EXPECT_TRUE (f.replaceWithText (text));
    return f;
}
} // namespace

TEST (PresetFile, FilesThatCannotBeReadGiveTheReasonAndApplyNothing)
{
    const auto dir = folder ("bad");
    auto p = freshProcessor();
    DocumentSide doc (*p);
    // A value away from the default 1. The cut and the wrong-root documents below both carry
    // masterVolume 1, so a partial apply would show in the state text.
    MixerValues (*p).masterVolume = 0.6f;
    const auto before = stateText (*p);
    const int counter = doc.stateChangeCounter.load();

    // The inner scope creates an empty file and closes the stream before the resize. The size is
    // then one byte past maxBytes, the smallest size that must be refused, and no 64 MB of text
    // has to be written.
    const auto big = dir.getChildFile ("big.xml");
    { juce::FileOutputStream out (big); }
    std::filesystem::resize_file (big.getFullPathName().toStdString(), (std::uintmax_t) PresetFile::maxBytes + 1);
    // 200 elements opened and none closed: the document is both deeply nested and unfinished.
    juce::String deep;
    for (int i = 0; i < 200; ++i) deep << "<a>";
    struct Case { juce::File file; const char* reasonHas; };
    const Case cases[] = {
        { dir.getChildFile ("missing.xml"), "no such file" },
        { dir, "folder" },
        { big, "64 MB" },
        { write (dir.getChildFile ("cut.xml"), "<?xml version=\"1.0\"?>\n<OndavellPreset name=\"x\"><Mixer masterVolume=\"1\"/><Lay"), "" },
        { write (dir.getChildFile ("garbage.xml"), "not xml at all \x01\x02"), "" },
        { write (dir.getChildFile ("layer.xml"), "<OndavellLayer><Mixer masterVolume=\"1\"/></OndavellLayer>"), "OndavellLayer" },
        { write (dir.getChildFile ("deep.xml"), "<OndavellPreset>" + deep), "" },
        { write (dir.getChildFile ("entity.xml"), "<!DOCTYPE x [<!ENTITY a \"b\">]><OndavellPreset/>"), "" },
        { write (dir.getChildFile ("empty.xml"), ""), "" },
    };
    for (const auto& c : cases)
    {
        juce::String reason;
        EXPECT_EQ (PresetFile::lire (c.file, reason), nullptr) << c.file.getFileName();
        EXPECT_TRUE (reason.isNotEmpty()) << c.file.getFileName();
        EXPECT_TRUE (reason.contains (c.reasonHas)) << reason;
    }
    // Compared once after the whole table, so a change made by one of the cases shows here; the
    // counter would also reveal a change that left the text equal.
    EXPECT_EQ (stateText (*p), before);
    EXPECT_EQ (doc.stateChangeCounter.load(), counter);

    // The root is recognised whatever its case.
    juce::String reason;
    EXPECT_NE (PresetFile::lire (write (dir.getChildFile ("case.xml"), "<ondavellPRESET/>"), reason), nullptr) << reason;
}

TEST (PresetFile, HostileValuesAreAppliedWithinBounds)
{
    // Route sources run from 0 to 4999 and destinations from 0 down to -4999, far more routes than
    // a patch needs. Layer indices run from -3 to 8, so 0 to 3 name real layers and the other
    // eight do not.
    juce::String routes, layers;
    for (int i = 0; i < 5000; ++i)
        routes << "<Route source=\"" << i << "\" dest=\"-" << i << "\" amount=\"1e300\" customCC=\"-9\"/>";
    for (int i = -3; i < 9; ++i)
        layers << "<Layer i=\"" << i << "\"><MasterFxChain><Slot i=\"99999999999\"/></MasterFxChain></Layer>";
    auto p = freshProcessor();
    EditingSide editing (*p);
    MixerValues mixer (*p);
    ModulationRecords records (*p);
    PerformanceSide perf (*p);
    SoundEngines engines (*p);
    // One document carries all the extreme values, so a block that is badly read cannot keep the
    // later blocks from being checked. The numbers cover integers past 32 bits, reals past the
    // float range, infinities and text where a number belongs.
    apply (*p, "<MoogLayers><Moog i=\"99999999999\"/><Moog i=\"-2147483648\"/></MoogLayers>"
               "<PhysiqueCouches l1=\"\" l2=\"\" l3=\"\" l4=\"\" edit=\"99999999999\"/>"
               "<DNA dnaOutput=\"-inf\" dnaRelease=\"1e308\" dnaOutputModKeyCurve=\"zz\"/>"
               "<Mixer niveauDb=\"1e308\" masterVolume=\"-1e308\" layerGroup0=\"99999999999\"/>"
               "<Layers>" + layers + "</Layers><Routing>" + routes + "</Routing>"
               "<Microtonal microEnabled=\"1\" microRoot=\"-99999\" microRootHz=\"1e-300\" microScl=\"x&#10;99999999999&#10;\"/>"
               "<Arp stepPitch=\"" + juce::String::repeatedString ("99999999999,", 500) + "\" modSeqSteps=\"-1\"/>"
               "<Macros808 punch=\"1e400\" decay=\"-nan\"/>");
    // The edit layer is an index into four layers, so 99999999999 ends at the last one, 3.
    EXPECT_EQ (PhysicalSide (*p).physEditLayer.load(), 3);
    // Reals beyond the float range are not finite once narrowed: they read as their defaults.
    EXPECT_EQ (mixer.niveauDb.load(), 0.0f);
    EXPECT_EQ (mixer.masterVolume.load(), 1.0f);
    EXPECT_EQ (engines.dnaEngine.params.value[0].load(), 0.0f);
    EXPECT_EQ (engines.dnaEngine.params.value[DNALayerParams::release].load(), 120.0f);
    // A customCC of -9 ends at 0 in the first 16 slots. The amount 1e300 does not fit a float, so
    // slot 0 reads 0.5, the same amount that a reset gives a route.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (records.routeSlots[i].customCC.load(), 0);
    EXPECT_EQ (records.routeSlots[0].amount.load(), 0.5f);
    // The block asks for microEnabled 1 and still leaves the tuning off. A root of 1e-300 Hz
    // narrows to zero as a float, and the default root takes its place; each of the 128 MIDI notes
    // must then give a finite number of cents.
    EXPECT_FALSE (perf.tuning.enabled.load());
    EXPECT_FLOAT_EQ (perf.tuning.rootHz, MicrotonalTuning::defaultRootHz);
    for (int k = 0; k < 128; ++k)
        ASSERT_TRUE (std::isfinite (perf.tuning.centsFor (k)));
    // The list holds 500 pitches; step 31 reads 24 instead of 99999999999, and a sequence length
    // of -1 becomes 1.
    EXPECT_EQ (perf.arpData.stepPitch[31].get(), 24);
    EXPECT_EQ (perf.arpData.modSeqSteps.get(), 1);
    EXPECT_EQ (editing.macros808.values[0].load(), 0.0f);   // beyond the float range reads as its default
    EXPECT_EQ (editing.macros808.values[1].load(), 0.0f);
}

TEST (PresetFile, WritesTheDocumentWithMacrosKeepingTheLibrarysRootAttributes)
{
    const auto dir = folder ("write");
    const auto target = dir.getChildFile ("My Preset.xml");
    // The target already exists with root attributes that the processor's state does not supply.
    // The write must replace name but carry take1 and pack over from this old root.
    write (target, "<?xml version=\"1.0\"?>\n<OndavellPreset name=\"Old\" version=\"1\" take1=\"a.mid\" pack=\"Drums\"><Mixer/></OndavellPreset>");

    auto p = freshProcessor();
    MixerValues (*p).masterVolume = 0.25f;
    ASSERT_TRUE (PresetFile::ecrire (*p, target, "My Preset").wasOk());
    const auto bytes = target.loadFileAsString();
    EXPECT_TRUE (bytes.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    juce::String reason;
    const auto root = PresetFile::lire (target, reason);
    ASSERT_NE (root, nullptr) << reason;
    EXPECT_EQ (root->getStringAttribute ("name"), "My Preset");
    EXPECT_EQ (root->getStringAttribute ("take1"), "a.mid");
    EXPECT_EQ (root->getStringAttribute ("pack"), "Drums");
    EXPECT_NE (root->getChildByName ("Macros"), nullptr);
    // Directories are counted too, so the preset itself must be the single entry left in the
    // folder.
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);   // no temporary left behind

    // Applying the saved root to a second processor closes the loop: equal state text means that
    // nothing the text covers was lost on the way through the file. The volume 0.25 has an exact
    // binary form, so it can be compared without a tolerance.
    auto q = freshProcessor();
    DocumentSide (*q).applyStateXml (*root);
    EXPECT_EQ (MixerValues (*q).masterVolume.load(), 0.25f);
    EXPECT_EQ (stateText (*q), stateText (*p));

    // A target that cannot be written fails and leaves the old file whole.
    const auto blocked = dir.getChildFile ("blocked");
    blocked.createDirectory();
    EXPECT_TRUE (PresetFile::ecrire (*p, blocked, "x").failed());
    EXPECT_TRUE (PresetFile::ecrire (*p, dir.getChildFile ("new folder").getChildFile ("x.xml"), "x").wasOk());
    EXPECT_EQ (target.loadFileAsString(), bytes);
}

TEST (PresetFile, AWriteClearsTheTemporaryFileAKilledWriteLeft)
{
    const auto dir = folder ("killed");
    const auto target = dir.getChildFile ("T.xml");
    // Five minutes is old enough for a temporary file to count as abandoned; one written just now
    // must be left alone.
    const auto old = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (5);
    struct Case { const char* name; bool stale; bool stays; };
    // A leftover is known by its name and its age together: the target's stem, _temp, then
    // hexadecimal digits. T_template.xml fails on letters such as l and t, T_temp.xml has no
    // digits at all, and the U file belongs to another target.
    const Case cases[] = {
        { "T_temp5e1f03a2.xml", true, false },   // what a kill during the last write left
        { "T_tempa.xml", true, false },
        { "T_temp9c4d.xml", false, true },       // a write still at work
        { "T_template.xml", true, true },        // the player's own files
        { "T_temp.xml", true, true },
        { "U_temp5e1f03a2.xml", true, true },
    };
    for (const auto& c : cases)
    {
        write (dir.getChildFile (c.name), "<OndavellPreset/>");
        if (c.stale)
            dir.getChildFile (c.name).setLastModificationTime (old);
    }
    auto p = freshProcessor();
    ASSERT_TRUE (PresetFile::ecrire (*p, target, "T").wasOk());
    for (const auto& c : cases)
        EXPECT_EQ (dir.getChildFile (c.name).exists(), c.stays) << c.name;
    // Four of the listed files stay and T.xml is added, which makes five; the write's own
    // temporary file would be a sixth.
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFiles), 5);
}

TEST (PresetFile, OnlyTheApplicationsProcessorWritesTheDnaSwitchAndOnlyWhenItChanges)
{
    const auto settings = PluginSettings::getSettingsFile();
    // The processor is built before the settings file is deleted, so that from here on the file's
    // presence shows whether an apply wrote it.
    auto p = freshProcessor();   // its start-up may write settings of its own
    settings.deleteFile();
    apply (*p, "<DNA dnaOn=\"1\"/>");
    EXPECT_FALSE (settings.exists());   // a private processor never writes settings

    DriverSide (*p).writesSettings = true;
    // The text yes reads as true, and the switch is already on from the first apply, so there is
    // no change to store.
    apply (*p, "<DNA dnaOn=\"yes\"/>");
    EXPECT_FALSE (settings.exists());   // the switch did not change: no write
    apply (*p, "<DNA dnaOn=\"0\"/>");
    ASSERT_TRUE (settings.existsAsFile());
    EXPECT_FALSE (PluginSettings::getDnaOn());
    settings.deleteFile();
    apply (*p, "");
    EXPECT_FALSE (settings.exists());   // off again: no write
    apply (*p, "<DNA dnaOn=\"true\"/>");
    EXPECT_TRUE (PluginSettings::getDnaOn());
    settings.deleteFile();
}

TEST (PresetFile, ANiveauDbOfSixRendersASineAtTwiceTheLevel)
{
    const auto dir = folder ("sine");
    // The recording is A4 at 440 Hz and the zone's root key is 69, the MIDI number of that note,
    // so playing 69 needs no transposition.
    const auto wav = sftest::writeWav (dir.getChildFile ("sine A4.wav"), sftest::sine (1, 44100, 440.0, 0.25f));
    const auto layer = "<Layers><Layer i=\"0\"><ImportedZones><Zone file=\"" + wav.getFullPathName()
                     + "\" rootKey=\"69\" hasLoop=\"0\"/></ImportedZones></Layer></Layers>";
    // Each level gets a processor of its own, so no voice or smoothed gain carries over. The four
    // synth layers are switched off to leave the sampler alone in the output, and the zone count
    // proves that the recording loaded.
    const auto levelOf = [&] (const juce::String& niveau) {
        auto p = freshProcessor();
        audioProcessor (*p).prepareToPlay (44100.0, 512);
        apply (*p, layer + "<Mixer " + niveau + " moogVolume0=\"1\" moogActive0=\"0\" moogActive1=\"0\" moogActive2=\"0\" moogActive3=\"0\" layerVolume0=\"1\"/>");
        EXPECT_EQ (SoundEngines (*p).samplerLayers[0].layerZones.size(), 1u);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127), 0);
        const auto out = testsupport::render (audioProcessor (*p), midi, 44100.0, 512, 0.5);
        // Measures from sample 4410 (0.1 s), past the attack, over 8820 samples (0.2 s). That span
        // holds 88 whole cycles of 440 Hz and ends well inside the half second rendered.
        return testsupport::rms (out.getReadPointer (0, 4410), 8820);
    };
    const double plain = levelOf ("niveauDb=\"0\"");
    const double raised = levelOf ("niveauDb=\"6\"");
    // Guards the divisions below: a silent render would make both ratios meaningless.
    ASSERT_GT (plain, 0.01);
    // Six decibels is a factor of about 1.9953, not exactly 2, and the tolerance of 0.002 is tight
    // enough to tell the two apart. At -48 dB the factor is about 0.00398.
    EXPECT_NEAR (raised / plain, std::pow (10.0, 6.0 / 20.0), 0.002);
    EXPECT_NEAR (levelOf ("niveauDb=\"-48\"") / plain, std::pow (10.0, -48.0 / 20.0), 1e-4);
}

TEST (PresetFile, RendererAppliesAndSavesWholePresets)
{
    const auto dir = folder ("render");
    const auto saved = dir.getChildFile ("first.xml");
    auto r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--save-preset", saved.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    juce::String reason;
    const auto first = PresetFile::lire (saved, reason);
    ASSERT_NE (first, nullptr) << reason;
    // No name was given on the command line; the preset takes it from the file name without its
    // extension.
    EXPECT_EQ (first->getStringAttribute ("name"), "first");

    // A preset applied first, an option over it, saved after every option.
    const auto preset = write (dir.getChildFile ("in.xml"),
                               "<OndavellPreset name=\"in\"><Mixer masterVolume=\"0.5\" niveauDb=\"3\"/><Arp pattern=\"2\"/>"
                               "<FutureBlock x=\"1\"/></OndavellPreset>");
    const auto second = dir.getChildFile ("second.xml");
    r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--preset-file", preset.getFullPathName(), "--arp-set", "octaves=3",
                                                           "--save-preset", second.getFullPathName() });
    ASSERT_EQ (r.exitCode, 0) << r.output;
    const auto doc = PresetFile::lire (second, reason);
    ASSERT_NE (doc, nullptr) << reason;
    // The applied values survive into the saved file, the octaves option joins pattern 2 instead
    // of replacing the whole Arp block, and the unknown FutureBlock is carried through.
    EXPECT_EQ (doc->getChildByName ("Mixer")->getStringAttribute ("niveauDb"), "3.0");
    EXPECT_EQ (doc->getChildByName ("Arp")->getStringAttribute ("pattern"), "2");
    EXPECT_EQ (doc->getChildByName ("Arp")->getStringAttribute ("octaves"), "3");
    EXPECT_NE (doc->getChildByName ("FutureBlock"), nullptr);

    // A file that cannot be read: the reason and exit 1; the load report on standard error.
    r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--preset-file", dir.getChildFile ("none.xml").getFullPathName(),
                                                           "--save-preset", second.getFullPathName() });
    EXPECT_EQ (r.exitCode, 1);
    EXPECT_TRUE (r.output.contains ("none.xml")) << r.output;
    const auto missingBank = write (dir.getChildFile ("bank.xml"),
                                    "<OndavellPreset><Layers><Layer i=\"1\"><Sampler sf2=\"/gone/bank.sf2\"/></Layer></Layers></OndavellPreset>");
    r = testsupport::runProgram (ONDAVELL_RENDER_BINARY, { "--preset-file", missingBank.getFullPathName(),
                                                           "--save-preset", second.getFullPathName() });
    // A missing bank does not stop the load: the program ends with 0 but names the path it could
    // not find.
    EXPECT_EQ (r.exitCode, 0) << r.output;
    EXPECT_TRUE (r.output.contains ("/gone/bank.sf2")) << r.output;
}
