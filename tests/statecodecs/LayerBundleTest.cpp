/*
 * Exports a sampler layer to an .ovak zip, imports it into another layer and compares the two by
 * XML text, mixer values, audio samples and pitch. The fixture loads a SoundFont bank into layer 0
 * and sets a few values beside it, so each test starts from a layer that is ready to export. State
 * lives in the processor: the engines, mixer values and editing side are accessors built on it, so
 * what the bundle calls change through the processor shows up in them. The tests of failing calls
 * take a snapshot first and require the same snapshot afterwards.
 */
#include "instrument/EditingSide.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/sampler/SamplerEngine.h"
#include "state/PresetFxSnapshots.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "core/settings/Produits.h"
#include "samplerfiles/SamplerFilesTestUtil.h"
#include "instrument/operations/LayerBundle.h"
#include <gtest/gtest.h>

namespace
{
struct BundleFixture : ::testing::Test
{
    // Must stay declared ahead of the members below: members initialise in declaration order, and
    // both are built from *p.
    OwnedProcessor p;
    SoundEngines engines { *p };
    MixerValues values { *p };
    juce::File dir;

    void SetUp() override
    {
        // The folder carries the running test's name, so files of one test do not turn up in
        // another's.
        dir = sftest::freshFolder (::testing::UnitTest::GetInstance()->current_test_info()->name());
        const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without this
        // bank reports the missing file instead of failing later on an empty layer.
        ASSERT_TRUE (bank.existsAsFile());
        juce::String error;
        ASSERT_TRUE (engines.samplerLayers[0].loadSF2 (bank, error)) << error;
        // 0.5 and 0.25 are exact in binary floating point, which lets the tests compare them with
        // EXPECT_EQ after the trip through text.
        values.layerVolume[0] = 0.5f;
        values.layerName[0] = "Piano";
        values.moogVolume[0] = 0.25f;
        EditingSide (*p).engineName[0] = "Warm";
    }

    // Imports put their WAVs under this Samples folder, outside dir. Left in place, they would
    // change which file names the next import finds taken.
    void TearDown() override { Produits::sousDossier ("Samples").deleteRecursively(); }

    // Serves as a fingerprint of layer n: equal strings mean that nothing writeLayerXml records
    // has changed. State it does not write goes unnoticed.
    juce::String layerText (int n)
    {
        juce::XmlElement e ("L");
        SamplerLayerXml::writeLayerXml (&e, engines.samplerLayers[(size_t) n]);
        return e.toString();
    }
};
} // namespace

TEST_F (BundleFixture, ABankLayerTravelsAsWavsAndComesBackAsImportedZones)
{
    const auto before = layerText (0);
    ASSERT_TRUE (LayerBundle::exportLayer (*p, dir, "My.Layer", 0));
    EXPECT_EQ (layerText (0), before);   // the layer points at its bank samples again
    const auto bundle = dir.getChildFile ("My.Layer.ovak");
    ASSERT_TRUE (bundle.existsAsFile());

    juce::ZipFile zip (bundle);
    ASSERT_GE (zip.getNumEntries(), 2);
    EXPECT_EQ (zip.getEntry (0)->filename, "layer.xml");
    {
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (0));
        const auto xml = juce::parseXML (in->readEntireStreamAsString());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "OndavellLayer");
        // getStringAttribute gives an empty string for an absent attribute too, so this accepts
        // either form.
        EXPECT_EQ (xml->getChildByName ("Sampler")->getStringAttribute ("sf2"), "");
        EXPECT_EQ (xml->getChildByName ("Moog")->getStringAttribute ("engineName"), "Warm");
        juce::StringArray names;
        const auto* mixer = xml->getChildByName ("LayerMixer");
        for (int i = 0; i < mixer->getNumAttributes(); ++i)
            names.add (mixer->getAttributeName (i));
        // Joining the names checks their order as well as the set: an attribute added, renamed or
        // moved fails here.
        EXPECT_EQ (names.joinIntoString (" "), "volume pan muted active group name keyLo keyHi velLo velHi moogVolume moogPan "
                                               "moogMuted moogActive moogGroup moogName moogKeyLo moogKeyHi moogVelLo moogVelHi");
    }
    const auto& source = engines.samplerLayers[0];
    int wavs = 0;
    for (int i = 1; i < zip.getNumEntries(); ++i)
    {
        const auto name = zip.getEntry (i)->filename;
        EXPECT_TRUE (name.startsWith ("samples/L1_") && name.endsWith (".wav")) << name;
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        juce::WavAudioFormat wav;
        // The reader takes over the released stream; true has it deleted even when no reader can
        // be made.
        std::unique_ptr<juce::AudioFormatReader> r (wav.createReaderFor (in.release(), true));
        ASSERT_NE (r, nullptr);
        EXPECT_EQ (r->bitsPerSample, 24u);
        ++wavs;
    }
    int withAudio = 0;
    // Adds 1 for a slot that has audio and whose index is its own position. A slot 5 with index 3
    // adds 0, so it must not bring a WAV of its own.
    for (size_t i = 0; i < source.layerSamples.size(); ++i)
        withAudio += source.layerSamples[i].index == (int) i && source.layerSamples[i].audio.getNumSamples() > 0;
    EXPECT_EQ (wavs, withAudio);

    // Goes into layer 1 so that layer 0 stays untouched as the reference for the comparisons
    // below.
    ASSERT_TRUE (LayerBundle::importLayer (*p, bundle, 1));
    const auto& back = engines.samplerLayers[1];
    EXPECT_TRUE (back.parser.presets.empty());
    EXPECT_TRUE (back.sf2.isEmpty());
    EXPECT_EQ (DocumentSide (*p).layerMissingSamples[1], 0);
    EXPECT_EQ (values.layerVolume[1].load(), 0.5f);
    EXPECT_EQ (values.layerName[1], "Piano");
    EXPECT_EQ (values.moogVolume[1].load(), 0.25f);
    EXPECT_EQ (EditingSide (*p).engineName[1], "Warm");
    ASSERT_FALSE (back.layerZones.empty());
    // The first zone plays the same audio at the same root as the original's.
    const auto& z0 = source.layerZones[0];
    const auto& s0 = source.layerSamples[(size_t) z0.sampleIndex];
    bool matched = false;
    // Looks for the first imported zone with the same key range and lower velocity, since zone
    // order is not assumed. The matched flag keeps a search that finds nothing from passing
    // silently.
    for (const auto& z : back.layerZones)
    {
        const auto& s = back.layerSamples[(size_t) z.sampleIndex];
        if (z.keyLo != z0.keyLo || z.keyHi != z0.keyHi || z.velLo != z0.velLo)
            continue;
        matched = true;
        // A negative root in the zone means the sample's own root applies, and the import must
        // hold the resolved key: zone -1 with sample 60 expects 60, zone 62 expects 62.
        EXPECT_EQ (z.rootKey, z0.rootKey >= 0 ? z0.rootKey : s0.rootKey);
        ASSERT_EQ (s.audio.getNumSamples(), s0.audio.getNumSamples());
        EXPECT_EQ (s.sampleRate, s0.sampleRate);
        // Every 97th sample of the first channel is enough to spot different audio. The tolerance
        // is about eight steps of 24-bit audio, one step being roughly 1.2e-7.
        for (int i = 0; i < s.audio.getNumSamples(); i += 97)
            ASSERT_NEAR (s.audio.getSample (0, i), s0.audio.getSample (0, i), 1.0e-6f);
        EXPECT_TRUE (s.file.startsWith (Produits::sousDossier ("Samples").getChildFile ("My.Layer").getFullPathName()));
        break;
    }
    EXPECT_TRUE (matched);

    // The same bundle again into another layer reuses the identical files; a different WAV of
    // the same name already there makes the import take a new name.
    const auto kept = juce::File (back.layerSamples[(size_t) back.layerZones[0].sampleIndex].file);
    // Overwrites the WAV layer 1 was imported with, so the next import meets its file name holding
    // other audio.
    sftest::writeWav (kept, sftest::sine (1, 500, 100.0), 44100.0, 24);
    // Planted in layer 2 to show that an import drops the snapshots stored for the layer it
    // replaces.
    EditingSide (*p).presetFxSnapshots.store (2, "x", 0, "<PresetFx/>");
    ASSERT_TRUE (LayerBundle::importLayer (*p, bundle, 2));
    const auto& third = engines.samplerLayers[2];
    const auto again = juce::File (third.layerSamples[(size_t) third.layerZones[0].sampleIndex].file);
    EXPECT_NE (again, kept);
    EXPECT_EQ (again.getParentDirectory(), kept.getParentDirectory());
    EXPECT_FALSE (EditingSide (*p).presetFxSnapshots.contains (2, "x", 0));
}

TEST_F (BundleFixture, BadBundlesReturnFalseAndChangeNothing)
{
    const auto original = layerText (0);
    // Imports over the loaded layer 0, so even a partly applied bundle would show in its XML or
    // volume.
    const auto check = [&] (const juce::File& f, const char* what) {
        EXPECT_FALSE (LayerBundle::importLayer (*p, f, 0)) << what;
        EXPECT_EQ (layerText (0), original) << what;
        EXPECT_EQ (values.layerVolume[0].load(), 0.5f) << what;
    };
    const auto damaged = dir.getChildFile ("damaged.ovak");
    // Starts with the zip local header signature but has no central directory, so a look at the
    // first bytes alone would accept it.
    damaged.replaceWithText ("PK\x03\x04 not really a zip");
    check (damaged, "damaged");
    check (dir.getChildFile ("absent.ovak"), "absent");
    check (dir, "folder");

    // Builds a zip with one entry. The source file is reused by each call, which works because
    // writeToStream has read it before the lambda returns; the output stream closes on return too,
    // so the caller gets a complete file.
    const auto zipOf = [&] (const juce::String& file, const juce::String& entry, const juce::String& text) {
        const auto src = dir.getChildFile ("src.txt");
        src.replaceWithText (text);
        juce::ZipFile::Builder b;
        b.addFile (src, 6, entry);
        const auto out = dir.getChildFile (file);
        juce::FileOutputStream s (out);
        b.writeToStream (s, nullptr);
        return out;
    };
    check (zipOf ("wrongroot.ovak", "layer.xml", "<OndavellPreset/>"), "wrong root");
    check (zipOf ("slip.ovak", "../../escaped.xml", "<OndavellLayer/>"), "zip slip");
    EXPECT_FALSE (dir.getParentDirectory().getParentDirectory().getChildFile ("escaped.xml").exists());

    // A refused export leaves an old bundle whole.
    const auto old = dir.getChildFile ("Keep.ovak");
    old.replaceWithText ("old bundle");
    // Layer index 7 is refused, and the file already standing at the target path must keep its
    // content.
    EXPECT_FALSE (LayerBundle::exportLayer (*p, dir, "Keep", 7));
    EXPECT_EQ (old.loadFileAsString(), "old bundle");
    // The extension is added only when absent, and a dot inside the name is not taken for one:
    // My.Layer becomes My.Layer.ovak.
    EXPECT_EQ (LayerBundle::targetFor (dir, "My.ovak"), dir.getChildFile ("My.ovak"));
    EXPECT_EQ (LayerBundle::targetFor (dir, "My.Layer"), dir.getChildFile ("My.Layer.ovak"));
}

namespace
{
/** Key 69 held for half a second on a prepared layer of its own, in stereo. */
juce::AudioBuffer<float> playA4 (SamplerEngine& layer)
{
    // frames is a whole number of blocks, 86 * 256 = 22016, so the last copy ends exactly at the
    // end of the buffer.
    constexpr int block = 256, frames = 22016;
    layer.prepare (44100.0, block);
    juce::AudioBuffer<float> all (2, frames), b (2, block);
    for (int done = 0; done < frames; done += block)
    {
        juce::MidiBuffer midi;
        if (done == 0)
            midi.addEvent (juce::MidiMessage::noteOn (2, 69, (juce::uint8) 100), 0);
        b.clear();
        layer.processBlock (b, midi);
        for (int ch = 0; ch < 2; ++ch)
            all.copyFrom (ch, done, b, ch, 0, block);
    }
    return all;
}

// Returns the position in parser.presets, which selectPreset takes, not the program number; -1
// when bank 0 lacks the program.
int presetOf (const SF2Parser& parser, int program)
{
    for (size_t i = 0; i < parser.presets.size(); ++i)
        if (parser.presets[i].bank == 0 && parser.presets[i].program == program)
            return (int) i;
    return -1;
}
} // namespace

TEST_F (BundleFixture, AnImportedLayerPlaysAtTheOriginalsPitch)
{
    auto& source = engines.samplerLayers[0];
    const int flute = presetOf (source.parser, 73);
    ASSERT_GE (flute, 0);
    source.selectPreset (flute);
    ASSERT_TRUE (LayerBundle::exportLayer (*p, dir, "Flute", 0));
    ASSERT_TRUE (LayerBundle::importLayer (*p, dir.getChildFile ("Flute.ovak"), 1));
    EXPECT_EQ (DocumentSide (*p).layerMissingSamples[1], 0);

    const auto original = playA4 (source);
    const auto imported = playA4 (engines.samplerLayers[1]);
    ASSERT_TRUE (testsupport::allFinite (imported));
    // Skips the first 4410 samples, 0.1 s, to measure past the attack. The window ends at 20794,
    // within the 22016 rendered.
    const double f0 = testsupport::peakFrequency (original.getReadPointer (0) + 4410, 16384, 44100.0);
    const double f1 = testsupport::peakFrequency (imported.getReadPointer (0) + 4410, 16384, 44100.0);
    EXPECT_NEAR (f0, 440.0, 440.0 * 0.015);
    // Measured against the original rather than 440 Hz, so the bank's own tuning cancels out. The
    // limit is about 1.3 Hz, while a root key wrong by one semitone would shift the pitch by about
    // 26 Hz.
    EXPECT_NEAR (f1, f0, f0 * 0.003);
    // Keeps a nearly silent import from passing on the frequency of its residue.
    EXPECT_GT (testsupport::rms (imported.getReadPointer (0) + 4410, 16384), 0.005);
}

TEST_F (BundleFixture, AnExportThatCannotBeWrittenFailsAndLeavesNothingBehind)
{
    const auto before = layerText (0);
    const auto plainFile = dir.getChildFile ("plain.txt");
    plainFile.replaceWithText ("a file, not a folder");
    // A bundle name already taken by a folder with something in it.
    const auto taken = dir.getChildFile ("Taken.ovak");
    ASSERT_TRUE (taken.createDirectory());
    taken.getChildFile ("inside.txt").replaceWithText ("kept");

    struct Case { juce::File folder; const char* name; };
    // In turn: a folder path that runs through a plain file, a folder that does not exist, and a
    // target name held by a non-empty folder.
    for (const auto& c : { Case { plainFile.getChildFile ("sub"), "Beneath" }, Case { dir.getChildFile ("none/deeper"), "Absent" },
                           Case { dir, "Taken" } })
    {
        // Walks dir recursively, so a stray temporary file or a newly created "none" folder would
        // show. Sorting removes any dependence on the order in which the file system lists
        // entries.
        const auto listing = [&] {
            juce::StringArray names;
            for (const auto& f : dir.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
                names.add (f.getFullPathName());
            names.sort (false);
            return names.joinIntoString ("\n");
        };
        const auto filesBefore = listing();
        EXPECT_FALSE (LayerBundle::exportLayer (*p, c.folder, c.name, 0)) << c.name;
        EXPECT_EQ (listing(), filesBefore) << c.name;   // no partial bundle, no temporary file
        EXPECT_EQ (layerText (0), before) << c.name;    // the layer points at its own samples again
    }
    // The listing compares names only, so the content is checked separately.
    EXPECT_EQ (taken.getChildFile ("inside.txt").loadFileAsString(), "kept");
}
