/*
 * Checks that a preset can be exported into one enciphered archive and imported under another HOME
 * with its samples, noise recordings and takes, and that damaged or malformed packs are turned
 * away. Data goes from a preset XML in a scratch folder through exportPresetFile to a pack file,
 * then through importPresetFile to stored files and a returned document whose paths point at them.
 * openPack and writePack use the cipher functions directly, to look inside a pack or to build one
 * the exporter would not make. The larger cases also run the renderer before and after the trip
 * and compare levels window by window. HOME and the plugin settings outlive a single test, so the
 * fixture resets both, and a test must switch HOME before it asks Produits for a path.
 */
#include "library/OvakpackFormat.h"
#include "library/DemoTakes.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerLayerXml.h"
#include "engines/fm/FmParams.h"
#include "instrument/document/PresetFile.h"
#include "support/TestSupport.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>

namespace
{
// Builds a block from values 0 to 255. One byte is taken from the start of each int, which is its
// low byte on a little-endian machine, so 0x97 arrives as the single byte 97.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock b;
    for (int v : values)
        b.append (&v, 1);
    return b;
}

// Makes an archive in memory from pairs of entry path and text, in the order given. Paths are
// passed on as they are, which lets a case use a name such as "../escape.txt". It takes text only;
// a binary file has to go through the builder's addFile.
juce::MemoryBlock zip (const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    // The builder owns the streams and reads them when the archive is written. Each stream keeps
    // its own copy of the text, so it does not depend on the caller's strings. The byte count
    // leaves out the terminating null.
    for (const auto& [path, content] : entries)
        builder.addEntry (new juce::MemoryInputStream (content.toRawUTF8(), content.getNumBytesAsUTF8(), true),
                          6, path, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// Every file below the folder, as paths relative to it.
juce::StringArray listing (const juce::File& folder)
{
    juce::StringArray names;
    // The search is recursive but returns files alone, so an empty folder never shows up in a
    // listing.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, true))
        names.add (f.getRelativePathFrom (folder));
    // Sorting ignores case, and the expected lists depend on it: "L2_0_low_sine.wav" comes between
    // "fiche.pmeta" and "preset.xml", where a case-sensitive sort would put it first.
    names.sort (true);
    return names;
}

// Names the import and export work folders still present in the system's temporary folder; an
// empty list means that both calls tidied up after themselves. Only the end of a name is compared,
// so a folder left by another process running at the same time is counted too.
juce::StringArray leftoverUnpackFolders()
{
    juce::StringArray names;
    for (const auto& f : juce::File::getSpecialLocation (juce::File::tempDirectory).findChildFiles (juce::File::findDirectories, false))
        if (f.getFileName().endsWith ("ovakpack_import") || f.getFileName().endsWith ("ovakpack_export"))
            names.add (f.getFileName());
    return names;
}

// A render's level in dB over consecutive windows of `window` samples, both channels.
std::vector<double> levelsDb (const juce::File& wav, int window)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // An unreadable or missing file gives no reader and so an empty list. Callers assert that the
    // list is not empty, since a comparison loop over nothing would pass.
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav));
    std::vector<double> levels;
    if (reader == nullptr)
        return levels;
    juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
    // The buffer has two channels whatever the file has. JUCE copies a mono recording into both,
    // so its level comes out the same as that of a stereo file with equal sides.
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    // Only full windows are measured; a remainder shorter than the window at the end is dropped.
    for (int from = 0; from + window <= audio.getNumSamples(); from += window)
    {
        // The mean power of the two channels. With an RMS of 0.1 on both, power is 0.5 * (0.01 +
        // 0.01) = 0.01, which gives -20 dB.
        const double power = 0.5 * (std::pow (testsupport::rms (audio.getReadPointer (0, from), window), 2.0)
                                    + std::pow (testsupport::rms (audio.getReadPointer (1, from), window), 2.0));
        // The small term keeps the logarithm finite: digital silence reads as -200 dB instead of
        // minus infinity.
        levels.push_back (10.0 * std::log10 (power + 1.0e-20));
    }
    return levels;
}

// Runs the renderer with these arguments and returns an empty string on success, otherwise "exit
// N: " and the program's output. Callers compare the result with "", so a failing run prints its
// own explanation, and the refusal cases search the same text for a message.
juce::String renderRun (const juce::StringArray& args)
{
    juce::StringArray command { ONDAVELL_RENDER_BINARY };
    command.addArray (args);
    const auto run = testsupport::runProgram (command, 300000);
    return run.exitCode == 0 ? juce::String() : "exit " + juce::String (run.exitCode) + ": " + run.output;
}

// Gives each test an empty scratch folder, a preset path inside it and no stored packs or
// settings. The helpers below write presets and open or build packs in that folder.
class OvakpackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = testsupport::testHome();
        // HOME is set first because the Produits folders follow it; the deletions below have to
        // act on the test home.
        useHome (home);
        Produits::documents().deleteRecursively();
        Produits::donnees().getChildFile ("Paquets").deleteRecursively();
        // Some tests store a packKey, which changes the cipher key. Without this a leftover key
        // would decide how the next test's packs are written and read.
        PluginSettings::getSettingsFile().deleteFile();
        root = home.getChildFile ("packs");
        root.deleteRecursively();
        root.createDirectory();
        preset = root.getChildFile ("Presets/Pad.xml");
        // Only the folder is made. The preset itself is written by the test or by one of the
        // writers below.
        preset.getParentDirectory().createDirectory();
    }
    void TearDown() override
    {
        // A test may end with HOME pointing at its second user. Switching back first makes the
        // Produits paths below name the first user's folders; the second user's files lie under
        // root and go with it.
        useHome (home);
        root.deleteRecursively();
        Produits::documents().deleteRecursively();
        Produits::donnees().getChildFile ("Paquets").deleteRecursively();
        PluginSettings::getSettingsFile().deleteFile();
    }

    // Changes HOME for the whole process, replacing any earlier value. A Produits path taken
    // before the call still names the old home, so paths have to be asked for again afterwards.
    static void useHome (const juce::File& h) { setenv ("HOME", h.getFullPathName().toRawUTF8(), 1); }

    // Finds a file that the system's packages install. A missing one is recorded as a failure with
    // its path, but the file is still returned and the test goes on; tests that would rather skip
    // call systemFile themselves.
    juce::File material (const char* path)
    {
        auto f = testsupport::systemFile (path);
        EXPECT_TRUE (f.existsAsFile()) << path;
        return f;
    }

    // A preset using every kind of outside file: a zone sample, two noise recordings (one of an
    // inactive layer), takes 1 and 3 (3 in the MIDI folder), a missing take 2, an empty take 4,
    // artwork as both .jpeg and .png and a sidecar with the user's own fields.
    void writeFullPreset()
    {
        sample = material ("/usr/share/lmms/samples/shapes/low_sine.wav");
        take1 = material ("/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid");
        const auto noises = Produits::sousDossier ("Noises");
        noises.createDirectory();
        noises.getChildFile ("rain.wav").replaceWithText ("rain recording");
        noises.getChildFile ("wind.wav").replaceWithText ("wind recording");
        const auto midi = Produits::sousDossier ("MIDI");
        midi.createDirectory();
        // The document gets no demoMidiPath3. This take can be found only by its name, the
        // preset's name followed by "_take3", in the MIDI folder.
        material ("/usr/share/games/openttd/baseset/openmsx/chemistry_lab.mid").copyFileTo (midi.getChildFile ("Pad_take3.mid"));

        juce::XmlElement xml ("OndavellPreset");
        xml.setAttribute ("demoMidiPath1", take1.getFullPathName());
        // This file is never created, so the export has to leave take 2 out and mark the pack
        // incomplete.
        xml.setAttribute ("demoMidiPath2", root.getChildFile ("gone.mid").getFullPathName());
        xml.setAttribute ("demoMidiPath4", "");
        xml.setAttribute ("demoMidiPath", root.getChildFile ("old.mid").getFullPathName());
        // Switches off the layer with index 1, the one that names wind.wav below. Its recording
        // exists on disk, so its absence from the pack can only come from the layer being
        // inactive.
        xml.createNewChildElement ("Mixer")->setAttribute ("moogActive1", 0);
        auto* layer = xml.createNewChildElement ("Layers")->createNewChildElement ("Layer");
        // The index is deliberately not 0: it reappears in the packed sample's name,
        // "L2_0_low_sine.wav", which shows that the name comes from the attribute and not from the
        // layer's place in the document.
        layer->setAttribute ("i", 2);
        layer->createNewChildElement ("Sampler")->setAttribute ("sf2", "");
        layer->createNewChildElement ("ImportedZones")->createNewChildElement ("Zone")->setAttribute ("file", sample.getFullPathName());
        auto* moog = xml.createNewChildElement ("MoogLayers");
        for (int i = 0; i < 3; ++i)
        {
            auto* m = moog->createNewChildElement ("Layer");
            m->setAttribute ("i", i);
            // Layers 0 and 2 share rain.wav, which must be packed once; layer 1 alone uses
            // wind.wav.
            m->setAttribute ("noiseFile", i == 1 ? "wind.wav" : "rain.wav");
        }
        // ASSERT_ macros need a void function and leave only this helper when they fail. The
        // failure is recorded, but the calling test carries on.
        ASSERT_TRUE (xml.writeTo (preset));

        const auto images = preset.getSiblingFile ("Images");
        images.createDirectory();
        images.getChildFile ("Pad.jpeg").replaceWithText ("jpeg bytes");
        images.getChildFile ("Pad.png").replaceWithText ("png bytes");
        // fav and stars are the user's own marks, which the export strips; designer and tags
        // travel with the preset.
        preset.withFileExtension ("pmeta").replaceWithText ("<PresetMeta fav=\"1\" stars=\"4\" designer=\"Ana\" tags=\"pad,warm\"/>");
    }

    // A preset of two sampler layers playing alone: layer 1 a SoundFont bank's first preset,
    // layer 2 one recording over every key (an imported zone).
    void writeSamplerPreset (const juce::File& bank, const juce::File& recording)
    {
        // The engines and the mixer are views on this processor, so it is declared first and
        // outlives them. What is set through them ends up in the file because PresetFile::ecrire
        // writes the same processor.
        OwnedProcessor p { ProcessorMode::privateRender };
        SoundEngines engines (*p);
        MixerValues mixer (*p);
        juce::String error;
        ASSERT_TRUE (engines.samplerLayers[0].loadSF2 (bank, error)) << error;
        engines.samplerLayers[0].selectPreset (0);
        SF2Zone zone;
        // The recording has to be imported before the zone is added, since the zone refers to it
        // by the index returned here. A negative index means the import failed.
        zone.sampleIndex = engines.samplerLayers[1].importSampleFile (recording);
        ASSERT_GE (zone.sampleIndex, 0);
        zone.rootKey = 72;
        zone.atten = 12.0f;
        engines.samplerLayers[1].addZone (zone);
        // Leaves the sampler layers 0 and 1 as the only sound: the moog layers and the remaining
        // layers go off here and the FM engine just below. A level difference between two renders
        // then points at the samples or their zones.
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = false;
            mixer.layerActive[i] = i < 2;
        }
        engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
        const auto written = PresetFile::ecrire (*p, preset, preset.getFileNameWithoutExtension());
        ASSERT_TRUE (written.wasOk()) << written.getErrorMessage();
    }

    // The archive inside a pack file.
    std::unique_ptr<juce::ZipFile> openPack (const juce::File& pack, juce::MemoryBlock& block)
    {
        EXPECT_TRUE (pack.loadFileAsData (block));
        EXPECT_TRUE (OvakpackFormat::detail::decryptInPlace (block));
        return std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (block, false), true);
    }

    // Enciphers an archive as it stands and stores it under root. The cipher pads and overwrites
    // its block in place, so it works on a copy and the caller's archive can be used again. The
    // file's name matters: an import of "Hostile.ovakpack" goes to the folder Paquets/Hostile. A
    // second call with the same name replaces the first file.
    juce::File writePack (const juce::String& name, const juce::MemoryBlock& archive)
    {
        auto block = archive;
        OvakpackFormat::detail::encryptInPlace (block);
        const auto f = root.getChildFile (name);
        EXPECT_TRUE (f.replaceWithData (block.getData(), block.getSize()));
        return f;
    }

    // home is the first user's HOME and root the scratch folder below it. sample and take1 are set
    // only by writeFullPreset and name system files, which the tests read but do not change.
    juce::File home, root, preset, sample, take1;
};
} // namespace

// Padding fills the last block and is never absent: 13 bytes become 16, while 16 bytes gain a
// whole block and become 24, and even an empty block grows to 8. Deciphering has to give back the
// exact length as well as the bytes.
TEST_F (OvakpackTest, PaddingIsPkcs7ToEightBytes)
{
    struct Case { size_t length; size_t padded; };
    for (auto c : { Case { 16, 24 }, Case { 13, 16 }, Case { 0, 8 }, Case { 7, 8 } })
    {
        juce::MemoryBlock block (c.length, true);
        // A pattern that changes from byte to byte, so that swapped or repeated bytes would show
        // in the comparison.
        for (size_t i = 0; i < c.length; ++i)
            block[i] = (char) (i * 37);
        const auto original = block;
        OvakpackFormat::detail::encryptInPlace (block);
        ASSERT_EQ (block.getSize(), c.padded) << c.length;
        EXPECT_NE (block, original);
        ASSERT_TRUE (OvakpackFormat::detail::decryptInPlace (block));
        EXPECT_EQ (block, original) << c.length;

        // The padding bytes themselves: n bytes of value n.
        juce::MemoryBlock plain (c.length, true);
        OvakpackFormat::detail::encryptInPlace (plain, bytes ({ 1, 2, 3, 4, 5, 6, 7, 8 }));
        EXPECT_EQ (plain.getSize(), c.padded);
    }
    // Enciphered data is a whole number of 8-byte blocks and at least one of them. Other lengths
    // are refused, and the block keeps its size.
    for (size_t length : { (size_t) 0, (size_t) 12, (size_t) 17 })
    {
        juce::MemoryBlock odd (length, true);
        EXPECT_FALSE (OvakpackFormat::detail::decryptInPlace (odd)) << length;
        EXPECT_EQ (odd.getSize(), length);
    }
}

// Checks the cipher itself against published vectors. These are usually written as big-endian
// words, while packs hold each 32-bit word low byte first: the word 51866FD5 is stored as D5 6F 86
// 51. The two words of a block keep their order; only the bytes inside each are turned round.
TEST_F (OvakpackTest, BlowfishKnownAnswersInLittleEndianWords)
{
    struct Case { juce::MemoryBlock key, plain, cipher; };
    for (const auto& c : { Case { bytes ({ 0, 0, 0, 0, 0, 0, 0, 0 }), bytes ({ 0, 0, 0, 0, 0, 0, 0, 0 }),
                                  bytes ({ 0x45, 0x97, 0xF9, 0x4E, 0x78, 0xDD, 0x98, 0x61 }) },
                           // key FFFFFFFFFFFFFFFF, FFFFFFFFFFFFFFFF -> 51866FD5 B85ECB8A
                           Case { bytes ({ 255, 255, 255, 255, 255, 255, 255, 255 }), bytes ({ 255, 255, 255, 255, 255, 255, 255, 255 }),
                                  bytes ({ 0xD5, 0x6F, 0x86, 0x51, 0x8A, 0xCB, 0x5E, 0xB8 }) },
                           // key 3000000000000000, 10000000 00000001 -> 7D856F9A 613063F2
                           Case { bytes ({ 0x30, 0, 0, 0, 0, 0, 0, 0 }), bytes ({ 0, 0, 0, 0x10, 1, 0, 0, 0 }),
                                  bytes ({ 0x9A, 0x6F, 0x85, 0x7D, 0xF2, 0x63, 0x30, 0x61 }) } })
    {
        auto block = c.plain;
        OvakpackFormat::detail::encryptInPlace (block, c.key);
        // Eight bytes of plain text fill a block, so padding adds a second one. Only the first
        // block is the known answer.
        ASSERT_EQ (block.getSize(), 16u);
        EXPECT_EQ (juce::MemoryBlock (block.getData(), 8), c.cipher)
            << juce::String::toHexString (block.getData(), 8);
    }
}

// Follows a preset with every kind of outside file through an export, a look inside the pack, an
// import under a second HOME and two further imports of the same pack.
TEST_F (OvakpackTest, ExportPacksEverythingThePresetUsesAndImportStoresIt)
{
    writeFullPreset();
    const auto pack = root.getChildFile ("out/Pad.ovakpack");
    // The folder is new and empty, so the count of one child below shows that the export leaves
    // nothing beside the pack.
    pack.getParentDirectory().createDirectory();
    ASSERT_TRUE (OvakpackFormat::exportPresetFile (preset, pack));
    EXPECT_EQ (pack.getSize() % 8, 0);
    EXPECT_EQ (pack.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    juce::MemoryBlock block;
    const auto archive = openPack (pack, block);
    juce::StringArray entries;
    for (int e = 0; e < archive->getNumEntries(); ++e)
        entries.add (archive->getEntry (e)->filename);
    // The order counts here as well as the names. wind.wav is missing because its layer is off,
    // rain.wav appears once for its two layers, the two artworks give one entry, and takes 2 and 4
    // have no file to pack.
    EXPECT_EQ (entries, juce::StringArray ({ "preset.xml", "artwork.jpg", "fiche.pmeta", "samples/L2_0_low_sine.wav",
                                             "noises/rain.wav", "takes/take1.mid", "takes/take3.mid" }));

    // Parses one entry of the pack. getEntry returns null for an unknown name and the result is
    // dereferenced at once, so it is meant for entries that the list above has shown to exist.
    const auto packedXml = [&] (const char* entry)
    {
        std::unique_ptr<juce::InputStream> in (archive->createStreamForEntry (*archive->getEntry (entry)));
        return juce::parseXML (in->readEntireStreamAsString());
    };
    const auto doc = packedXml ("preset.xml");
    ASSERT_NE (doc, nullptr);
    EXPECT_EQ (doc->getStringAttribute ("demoMidiPath1"), "takes/take1.mid");
    // A take whose file is gone loses its attribute, while take 4, present but empty, keeps its
    // own: the two states stay distinguishable in the pack.
    EXPECT_FALSE (doc->hasAttribute ("demoMidiPath2"));
    EXPECT_EQ (doc->getStringAttribute ("demoMidiPath3"), "takes/take3.mid");
    EXPECT_TRUE (doc->hasAttribute ("demoMidiPath4"));
    EXPECT_FALSE (doc->hasAttribute ("demoMidiPath"));
    EXPECT_EQ (doc->getIntAttribute ("ovakpackVersion"), 1);
    EXPECT_EQ (doc->getIntAttribute ("ovakpackIncomplete"), 1);   // take 2 is gone
    // The inactive layer's noise is cleared, so the packed document names no recording that the
    // pack does not hold.
    EXPECT_EQ (doc->getChildByName ("MoogLayers")->getChildElement (1)->getStringAttribute ("noiseFile"), "");
    EXPECT_EQ (doc->getChildByName ("Layers")->getChildByName ("Layer")->getChildByName ("ImportedZones")
                   ->getChildByName ("Zone")->getStringAttribute ("file"), "samples/L2_0_low_sine.wav");
    const auto fiche = packedXml ("fiche.pmeta");
    ASSERT_NE (fiche, nullptr);
    EXPECT_FALSE (fiche->hasAttribute ("fav"));
    EXPECT_FALSE (fiche->hasAttribute ("stars"));
    EXPECT_EQ (fiche->getStringAttribute ("designer"), "Ana");
    EXPECT_EQ (fiche->getStringAttribute ("tags"), "pad,warm");
    EXPECT_TRUE (preset.withFileExtension ("pmeta").loadFileAsString().contains ("stars"));   // the user's file stays

    // Import under another user's HOME.
    const auto other = root.getChildFile ("otherhome");
    other.createDirectory();
    // Has to come before the import, which works out where to store files from the HOME in force
    // at that moment.
    useHome (other);
    juce::File unpackFolder;
    // The folder is an output: on success it names the place where the pack's files were stored.
    const auto imported = OvakpackFormat::importPresetFile (pack, unpackFolder);
    ASSERT_NE (imported, nullptr);
    const auto dest = Produits::donnees().getChildFile ("Paquets/Pad");
    EXPECT_TRUE (dest.isAChildOf (other));
    EXPECT_EQ (unpackFolder, dest);
    // Samples lose their "samples/" folder and lie directly in the destination, while takes keep
    // theirs. The noise recording is not here, because it goes to the user's shared "Noises"
    // folder.
    EXPECT_EQ (listing (dest), juce::StringArray ({ "artwork.jpg", "fiche.pmeta", "L2_0_low_sine.wav", "preset.xml",
                                                    "takes/take1.mid", "takes/take3.mid" }));
    EXPECT_EQ (imported->getChildByName ("Layers")->getChildByName ("Layer")->getChildByName ("ImportedZones")
                   ->getChildByName ("Zone")->getStringAttribute ("file"), dest.getChildFile ("L2_0_low_sine.wav").getFullPathName());
    {
        // The layer's sample, written as WAV: the same audio.
        const auto stored = levelsDb (dest.getChildFile ("L2_0_low_sine.wav"), 256), original = levelsDb (sample, 256);
        ASSERT_EQ (stored.size(), original.size());
        ASSERT_FALSE (stored.empty());
        for (size_t w = 0; w < stored.size(); ++w)
            EXPECT_NEAR (stored[w], original[w], 0.01) << w;
    }
    EXPECT_EQ (imported->getStringAttribute ("demoMidiPath1"), dest.getChildFile ("takes/take1.mid").getFullPathName());
    EXPECT_TRUE (dest.getChildFile ("takes/take1.mid").hasIdenticalContentTo (take1));
    EXPECT_EQ (Produits::sousDossier ("Noises").getChildFile ("rain.wav").loadFileAsString(), "rain recording");
    EXPECT_TRUE (leftoverUnpackFolders().isEmpty()) << leftoverUnpackFolders().joinIntoString (" ");

    // The takes panel reads the imported takes.
    const auto importedPreset = dest.getChildFile ("Imported.xml");
    ASSERT_TRUE (imported->writeTo (importedPreset));
    const auto takes = PresetPreviewRenderer::lireEtatPrises (importedPreset);
    // The players count from zero: take 1 is player 0 and take 3 is player 2.
    EXPECT_EQ (takes.lecteurs(), juce::Array<int> ({ 0, 2 }));
    importedPreset.deleteFile();

    // A second import stores no second copies; a different recording of the same name already in
    // "Noises" stays, and the pack's goes beside it, named in the document.
    const auto before = listing (dest);
    // The same name now has other content. The import must neither overwrite it nor use it, so the
    // pack's recording becomes "rain (2).wav" and the document has to follow that name.
    Produits::sousDossier ("Noises").getChildFile ("rain.wav").replaceWithText ("somebody else's rain");
    const auto again = OvakpackFormat::importPresetFile (pack, unpackFolder);
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (listing (dest), before);
    EXPECT_EQ (Produits::sousDossier ("Noises").getChildFile ("rain.wav").loadFileAsString(), "somebody else's rain");
    EXPECT_EQ (again->getChildByName ("MoogLayers")->getChildElement (0)->getStringAttribute ("noiseFile"), "rain (2).wav");
    EXPECT_EQ (Produits::sousDossier ("Noises").getChildFile ("rain (2).wav").loadFileAsString(), "rain recording");
    // By now "rain (2).wav" already holds the pack's recording. The import recognises it and
    // reuses it, so no "rain (3).wav" appears.
    const auto third = OvakpackFormat::importPresetFile (pack, unpackFolder);
    ASSERT_NE (third, nullptr);
    EXPECT_EQ (listing (Produits::sousDossier ("Noises")), juce::StringArray ({ "rain (2).wav", "rain.wav" }));
}

// Two halves: sources that cannot be exported leave an existing pack as it was, and a readable
// preset with unusable references is still exported, without those files and marked incomplete.
TEST_F (OvakpackTest, ExportRefusesBadSourcesAndNeverPacksFilesOutsideItsFolders)
{
    const auto pack = root.getChildFile ("out.ovakpack");
    // A recognisable text in the target's place. It must survive the four refused exports: cut
    // XML, a wrong root element, a missing file and a folder given as the preset.
    pack.replaceWithText ("an older pack");
    preset.replaceWithText ("<OndavellPreset><Layers><Layer i=\"0\">");   // cut short
    EXPECT_FALSE (OvakpackFormat::exportPresetFile (preset, pack));
    preset.replaceWithText ("<SomethingElse/>");
    EXPECT_FALSE (OvakpackFormat::exportPresetFile (preset, pack));
    EXPECT_FALSE (OvakpackFormat::exportPresetFile (root.getChildFile ("missing.xml"), pack));
    EXPECT_FALSE (OvakpackFormat::exportPresetFile (root, pack));
    EXPECT_EQ (pack.loadFileAsString(), "an older pack");
    EXPECT_TRUE (leftoverUnpackFolders().isEmpty());

    // A noise name that leaves "Noises", and a missing zone sample: packed without them, marked
    // incomplete.
    const auto secret = Produits::documents().getChildFile ("secret.txt");
    secret.getParentDirectory().createDirectory();
    secret.replaceWithText ("private");
    Produits::sousDossier ("Noises").createDirectory();
    // The root element is in lower case here and the export still accepts it, unlike the foreign
    // root element above.
    juce::XmlElement xml ("ondavellpreset");
    auto* moog = xml.createNewChildElement ("MoogLayers")->createNewChildElement ("Layer");
    moog->setAttribute ("i", 0);
    moog->setAttribute ("noiseFile", "../secret.txt");
    auto* zone = xml.createNewChildElement ("Layers")->createNewChildElement ("Layer")
                     ->createNewChildElement ("ImportedZones")->createNewChildElement ("Zone");
    zone->setAttribute ("file", root.getChildFile ("nowhere/kick.wav").getFullPathName());
    ASSERT_TRUE (xml.writeTo (preset));
    ASSERT_TRUE (OvakpackFormat::exportPresetFile (preset, pack));

    juce::MemoryBlock block;
    const auto archive = openPack (pack, block);
    // Only preset.xml may be left: neither the recording outside "Noises" nor the missing sample
    // makes an entry.
    ASSERT_EQ (archive->getNumEntries(), 1);
    std::unique_ptr<juce::InputStream> in (archive->createStreamForEntry (0));
    const auto doc = juce::parseXML (in->readEntireStreamAsString());
    EXPECT_EQ (doc->getIntAttribute ("ovakpackIncomplete"), 1);
    EXPECT_FALSE (block.toString().contains ("private"));
}

// Reads a pack with tools that share no code with the exporter. An error made the same way in
// enciphering and deciphering would cancel out in the other tests but not here.
TEST_F (OvakpackTest, AnOutsideBlowfishAndUnzipReadThePack)
{
    const juce::File python ("/usr/bin/python3"), unzip ("/usr/bin/unzip");
    if (! python.existsAsFile() || ! unzip.existsAsFile()
        || testsupport::runProgram ({ python.getFullPathName(), "-c", "import Cryptodome" }).exitCode != 0)
        GTEST_SKIP() << "needs python3-pycryptodome and unzip (scripts/setup-deps.sh)";

    writeFullPreset();
    // 54 hexadecimal digits, which make a 27-byte key. The setting has to be stored before the
    // export, because the export enciphers with the key then in force; the script receives the
    // same digits.
    const auto keyHex = juce::String::repeatedString ("3c", 27);
    ASSERT_TRUE (PluginSettings::setValeur ("packKey", keyHex));
    const auto pack = root.getChildFile ("Pad.ovakpack");
    ASSERT_TRUE (OvakpackFormat::exportPresetFile (preset, pack));

    // pycryptodome loads each block's words big-endian: the pack's words are little-endian.
    const auto archive = root.getChildFile ("Pad.zip");
    // swap reverses each group of four bytes, so 1 2 3 4 5 6 7 8 becomes 4 3 2 1 8 7 6 5. It is
    // applied before deciphering and again after it. The last plain byte n must lie between 1 and
    // 8 and be repeated n times; those bytes are cut off and the rest is the archive. The
    // arguments are the key, the pack and the output file, in that order.
    const char* script =
        "import sys\n"
        "from Cryptodome.Cipher import Blowfish\n"
        "swap = lambda b: b''.join(b[i:i + 4][::-1] for i in range(0, len(b), 4))\n"
        "data = open(sys.argv[2], 'rb').read()\n"
        "plain = swap(Blowfish.new(bytes.fromhex(sys.argv[1]), Blowfish.MODE_ECB).decrypt(swap(data)))\n"
        "n = plain[-1]\n"
        "assert 1 <= n <= 8 and plain[-n:] == bytes([n]) * n\n"
        "open(sys.argv[3], 'wb').write(plain[:-n])\n";
    const auto decipher = testsupport::runProgram ({ python.getFullPathName(), "-c", script, keyHex,
                                                     pack.getFullPathName(), archive.getFullPathName() });
    ASSERT_EQ (decipher.exitCode, 0) << decipher.output;
    // With -t, unzip unpacks each entry in memory, checks its CRC and prints its name, so one run
    // covers both the exit code and the names looked for below.
    const auto listed = testsupport::runProgram ({ unzip.getFullPathName(), "-t", archive.getFullPathName() });
    EXPECT_EQ (listed.exitCode, 0) << listed.output;
    for (const char* entry : { "preset.xml", "artwork.jpg", "fiche.pmeta", "noises/rain.wav", "takes/take3.mid" })
        EXPECT_TRUE (listed.output.contains (entry)) << entry << "\n" << listed.output;
}

// Makes one pack under a 27-byte key and tries to read it under four settings. The key is compared
// by its bytes, so the case of the hexadecimal digits does not matter, while one differing byte is
// enough for the import to return null.
TEST_F (OvakpackTest, APackOfOneKeyIsNullUnderAnother)
{
    preset.replaceWithText ("<OndavellPreset/>");
    const auto pack = root.getChildFile ("A.ovakpack");
    ASSERT_TRUE (PluginSettings::setValeur ("packKey", juce::String::repeatedString ("0f", 27)));
    ASSERT_TRUE (OvakpackFormat::exportPresetFile (preset, pack));
    juce::File unpackFolder (root.getChildFile ("untouched"));

    struct Case { const char* key; bool reads; };
    // The order matters at the end: the malformed setting comes last and is still stored when the
    // fixed key is checked after the loop.
    for (auto c : { Case { "0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F", true },   // same key, other case
                    Case { "0e0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f", false },  // key B
                    Case { "", false },                                                            // the fixed key
                    Case { "zz0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f", false } })// malformed: fixed key
    {
        ASSERT_TRUE (PluginSettings::setValeur ("packKey", c.key));
        EXPECT_EQ (OvakpackFormat::importPresetFile (pack, unpackFolder) != nullptr, c.reads) << c.key;
    }
    EXPECT_EQ (OvakpackFormat::detail::cipherKey().toString(), "Tactivane-Ondavell-pack-v1!");
    ASSERT_TRUE (PluginSettings::setValeur ("packKey", juce::String::repeatedString ("0f", 27)));
    // The digits "0f" turn into the byte 0x0F and not into the characters '0' and 'f', so 54
    // digits give 27 bytes.
    EXPECT_EQ (OvakpackFormat::detail::cipherKey(), juce::MemoryBlock (juce::String::repeatedString ("\x0f", 27).toRawUTF8(), 27));
}

// Each archive here is enciphered correctly, so a refusal comes from the checks on its contents.
// After each one the output folder must be unchanged, nothing stored under Paquets, no work folder
// left and no escape.txt in the temporary folder.
TEST_F (OvakpackTest, HostilePacksAreRefusedOrCleanedWithNothingWrittenOutside)
{
    const juce::String presetXml ("<OndavellPreset/>");
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto paquets = Produits::donnees().getChildFile ("Paquets");
    const auto good = zip ({ { "preset.xml", presetXml } });

    // An archive's directory is at its end, so the first half alone has entries but nothing that
    // lists them.
    auto truncated = good;
    truncated.setSize (good.getSize() / 2);
    juce::MemoryBlock tooMany;
    {
        std::vector<std::pair<juce::String, juce::String>> entries { { "preset.xml", presetXml } };
        // With preset.xml already in the list, this makes entreesMaximales + 1 entries, one above
        // the limit.
        for (int i = 0; i < OvakpackFormat::entreesMaximales; ++i)
            entries.emplace_back ("samples/s" + juce::String (i), "x");
        tooMany = zip (entries);
    }
    // A directory that claims a tiny entry whose data inflates to a megabyte, and one that
    // claims more than may ever be unpacked.
    auto patchSize = [&] (juce::MemoryBlock archive, const juce::String& entry, juce::uint32 size)
    {
        auto* data = static_cast<juce::uint8*> (archive.getData());
        // Looks for central directory records by their signature, 0x02014b50. In such a record the
        // unpacked size is at offset 24, the name's length at 28 and the name itself at 46, after
        // the fixed part. Comparing the name as well picks out the wanted entry.
        for (size_t at = 0; at + 46 < archive.getSize(); ++at)
            if (juce::ByteOrder::littleEndianInt (data + at) == 0x02014b50
                && juce::String::fromUTF8 ((const char*) data + at + 46, (int) juce::ByteOrder::littleEndianShort (data + at + 28)) == entry)
                std::memcpy (data + at + 24, &size, 4);
        return archive;
    };
    // The entry really holds 1 << 20 = 1,048,576 characters, all alike, so it compresses to very
    // little. The cases below make its directory claim 1000 bytes and then 0x7fffffff, just under
    // 2 GiB.
    const auto bomb = zip ({ { "preset.xml", presetXml }, { "samples/big.wav", juce::String::repeatedString ("0", 1 << 20) } });

    struct Case { const char* name; juce::MemoryBlock archive; };
    for (const auto& c : { Case { "zip-slip", zip ({ { "preset.xml", presetXml }, { "../escape.txt", "out" } }) },
                           Case { "absolute entry", zip ({ { "preset.xml", presetXml }, { "/tmp/escape.txt", "out" } }) },
                           Case { "noise climbing out", zip ({ { "preset.xml", presetXml }, { "noises/../../escape.txt", "out" } }) },
                           Case { "backslash", zip ({ { "preset.xml", presetXml }, { "..\\escape.txt", "out" } }) },
                           Case { "lying directory", patchSize (bomb, "samples/big.wav", 1000) },
                           Case { "zip bomb", patchSize (bomb, "samples/big.wav", 0x7fffffffu) },
                           Case { "too many entries", tooMany },
                           Case { "truncated", truncated },
                           Case { "no preset", zip ({ { "other.xml", presetXml } }) },
                           Case { "wrong root", zip ({ { "preset.xml", "<OndavellSettings/>" } }) } })
    {
        // Starts with a known value, so that a refused import which still wrote to its output
        // would be noticed.
        juce::File unpackFolder (root.getChildFile ("untouched"));
        EXPECT_EQ (OvakpackFormat::importPresetFile (writePack ("hostile.ovakpack", c.archive), unpackFolder), nullptr) << c.name;
        EXPECT_EQ (unpackFolder, root.getChildFile ("untouched")) << c.name;
        EXPECT_FALSE (temp.getChildFile ("escape.txt").exists()) << c.name;
        EXPECT_FALSE (paquets.exists()) << c.name;
        EXPECT_TRUE (leftoverUnpackFolders().isEmpty()) << c.name;
    }

    // Files that are no pack at all.
    juce::File unpackFolder;
    const auto plain = root.getChildFile ("plain.ovakpack");
    // By length: nothing at all, 7 bytes (less than a block), 8 bytes (exactly one block, so the
    // length alone does not rule it out) and 17 bytes (two blocks and one byte over).
    for (const juce::String content : { juce::String(), juce::String ("1234567"), juce::String ("12345678"), juce::String ("not a pack at all") })
    {
        plain.replaceWithText (content);
        EXPECT_EQ (OvakpackFormat::importPresetFile (plain, unpackFolder), nullptr) << content;
    }
    // A valid pack with three bytes added. Its length is no longer a multiple of 8, so it is
    // refused even though the archive in front is complete.
    auto odd = good;
    OvakpackFormat::detail::encryptInPlace (odd);
    odd.append ("abc", 3);
    EXPECT_TRUE (plain.replaceWithData (odd.getData(), odd.getSize()));
    EXPECT_EQ (OvakpackFormat::importPresetFile (plain, unpackFolder), nullptr);
    EXPECT_EQ (OvakpackFormat::importPresetFile (root, unpackFolder), nullptr);
    EXPECT_FALSE (paquets.exists());
}

// If the last deciphered byte is no padding count from 1 to 8, nothing may be cut off. The fillers
// 0, 9 and 0x41 all lie outside that range.
TEST_F (OvakpackTest, ALastByteThatIsNoPaddingKeepsTheWholeArchive)
{
    // Blocks are enciphered one by one, so dropping the padding block of an enciphered archive
    // whose own length is a multiple of 8 leaves a file whose last deciphered byte is the
    // archive's trailing filler.
    for (int filler : { 0, 9, 0x41 })
    {
        auto block = zip ({ { "preset.xml", "<OndavellPreset/>" } });
        // Adds at least one filler byte, and up to eight, so the archive always ends in filler and
        // fills its last block exactly.
        do
            block.append (&filler, 1);
        while (block.getSize() % 8 != 0);
        const auto length = block.getSize();
        OvakpackFormat::detail::encryptInPlace (block);
        // The length is a multiple of 8, so enciphering added one whole padding block. Going back
        // to the earlier size removes just that block and leaves the others decipherable.
        block.setSize (length);
        const auto pack = root.getChildFile ("filler.ovakpack");
        ASSERT_TRUE (pack.replaceWithData (block.getData(), block.getSize()));
        juce::File unpackFolder;
        EXPECT_NE (OvakpackFormat::importPresetFile (pack, unpackFolder), nullptr) << filler;
    }
}

// The document names outside files by absolute path, by climbing out with ".." and by a proper
// entry path. Only references that the pack itself can satisfy become real paths after the import.
TEST_F (OvakpackTest, ImportKeepsOnlyThePacksOwnFilesFromItsPaths)
{
    // Paths in a hostile document: only their last component counts, looked for in the pack.
    const auto outside = root.getChildFile ("private/id_rsa");
    outside.getParentDirectory().createDirectory();
    outside.replaceWithText ("private key");
    const juce::String doc = "<OndavellPreset demoMidiPath1=\"" + outside.getFullPathName() + "\""
                             " demoMidiPath2=\"takes/../../private/id_rsa\" demoMidiPath3=\"takes/take3.mid\""
                             " demoMidiPath4=\"\" demoMidiPath=\"" + outside.getFullPathName() + "\">"
                             "<Layers><Layer i=\"0\"><ImportedZones>"
                             "<Zone file=\"../../private/id_rsa\"/><Zone file=\"" + outside.getFullPathName() + "\"/>"
                             "<Zone file=\"samples/kick.wav\"/></ImportedZones></Layer></Layers></OndavellPreset>";
    juce::File unpackFolder;
    const auto imported = OvakpackFormat::importPresetFile (
        writePack ("Hostile.ovakpack", zip ({ { "preset.xml", doc }, { "samples/kick.wav", "kick" }, { "takes/take3.mid", "MThd" } })),
        unpackFolder);
    ASSERT_NE (imported, nullptr);
    const auto dest = Produits::donnees().getChildFile ("Paquets/Hostile");
    EXPECT_EQ (listing (dest), juce::StringArray ({ "kick.wav", "preset.xml", "takes/take3.mid" }));
    // A take that the pack does not hold loses its attribute, whereas a zone, checked further
    // down, stays with a bare file name. The empty take 4 is kept.
    EXPECT_FALSE (imported->hasAttribute ("demoMidiPath1"));
    EXPECT_FALSE (imported->hasAttribute ("demoMidiPath2"));
    EXPECT_FALSE (imported->hasAttribute ("demoMidiPath"));
    EXPECT_TRUE (imported->hasAttribute ("demoMidiPath4"));
    EXPECT_EQ (imported->getStringAttribute ("demoMidiPath3"), dest.getChildFile ("takes/take3.mid").getFullPathName());
    const auto* zones = imported->getChildByName ("Layers")->getChildByName ("Layer")->getChildByName ("ImportedZones");
    EXPECT_EQ (zones->getChildElement (0)->getStringAttribute ("file"), "id_rsa");   // missing: its name alone
    EXPECT_EQ (zones->getChildElement (1)->getStringAttribute ("file"), "id_rsa");
    EXPECT_EQ (zones->getChildElement (2)->getStringAttribute ("file"), dest.getChildFile ("kick.wav").getFullPathName());
    // The document carried no such attribute; the import itself sets it because some references
    // could not be met.
    EXPECT_EQ (imported->getIntAttribute ("ovakpackIncomplete"), 1);
    EXPECT_EQ (outside.loadFileAsString(), "private key");
}

// Renders the same music before the export and after an import under a second HOME, and compares
// the two. The bank is deleted in between, so an equal sound has to come from the samples in the
// pack.
TEST_F (OvakpackTest, ASoundFontPresetTravelsWholeAndRendersTheSameUnderAnotherHome)
{
    const auto system = testsupport::systemFile ("/usr/share/sounds/sf2/TimGM6mb.sf2");
    if (! system.existsAsFile())
        GTEST_SKIP() << "timgm6mb-soundfont is needed";
    // The bank lives only among the first user's files: the second user can play it only from the pack.
    const auto bank = root.getChildFile ("banks/TimGM6mb.sf2");
    bank.getParentDirectory().createDirectory();
    ASSERT_TRUE (system.copyFileTo (bank));
    writeSamplerPreset (bank, material ("/usr/share/lmms/samples/shapes/low_sine.wav"));
    const auto take = material ("/usr/share/games/openttd/baseset/openmsx/5432gone_redfarn.mid").getFullPathName();
    const auto before = root.getChildFile ("before.wav");
    // The reference render has to be made while the bank still exists.
    ASSERT_EQ (renderRun ({ "--preset-file", preset.getFullPathName(), "--midi", take, "--seconds", "8",
                            "--out", before.getFullPathName() }), "");

    const auto pack = root.getChildFile ("Piano.ovakpack");
    ASSERT_TRUE (OvakpackFormat::exportPresetFile (preset, pack));
    {
        juce::MemoryBlock block;
        const auto archive = openPack (pack, block);
        std::unique_ptr<juce::InputStream> in (archive->createStreamForEntry (*archive->getEntry ("preset.xml")));
        const auto packed = in->readEntireStreamAsString();
        EXPECT_FALSE (packed.contains ("TimGM6mb")) << "the bank's path stays out of the pack";
        // The prefix tells which layer a sample belongs to: "L0_" for the bank's preset, which may
        // need several samples, and "L1_" for the one recording of the second layer.
        int bankSamples = 0, zoneSamples = 0;
        for (int e = 0; e < archive->getNumEntries(); ++e)
        {
            const auto name = archive->getEntry (e)->filename;
            bankSamples += name.startsWith ("samples/L0_") ? 1 : 0;
            zoneSamples += name.startsWith ("samples/L1_") ? 1 : 0;
        }
        EXPECT_GT (bankSamples, 0);
        EXPECT_EQ (zoneSamples, 1);
        EXPECT_EQ (juce::parseXML (packed)->getIntAttribute ("ovakpackIncomplete"), 0);
    }
    // Only possible after the first render and the export, which both need the bank.
    ASSERT_TRUE (bank.deleteFile());

    const auto other = root.getChildFile ("otherhome");
    other.createDirectory();
    useHome (other);
    const auto after = root.getChildFile ("after.wav");
    const auto saved = root.getChildFile ("saved/Piano.xml");
    ASSERT_EQ (renderRun ({ "--import-pack", pack.getFullPathName(), "--midi", take, "--seconds", "8",
                            "--out", after.getFullPathName(), "--save-preset", saved.getFullPathName() }), "");

    // Level by half second, within 0.5 dB wherever the music sounds.
    const auto a = levelsDb (before, 24000), b = levelsDb (after, 24000);
    ASSERT_EQ (a.size(), b.size());
    ASSERT_FALSE (a.empty());
    // Levels are judged against the loudest window: if that is -15 dB, windows above -55 dB are
    // compared and quieter ones are skipped, since a tiny difference there would count for many
    // dB. The check on the loudest window keeps two silent renders from passing as equal.
    const double loudest = *std::max_element (a.begin(), a.end());
    EXPECT_GT (loudest, -40.0);
    for (size_t w = 0; w < a.size(); ++w)
        if (a[w] > loudest - 40.0)
            EXPECT_NEAR (b[w], a[w], 0.5) << "window " << w;

    // --save-preset wrote the document the import returned: its samples are the second user's.
    const auto doc = juce::parseXML (saved);
    ASSERT_NE (doc, nullptr);
    const auto dest = Produits::donnees().getChildFile ("Paquets/Piano");
    EXPECT_TRUE (dest.isAChildOf (other));
    const auto* zones = doc->getChildByName ("Layers")->getChildByName ("Layer")->getChildByName ("ImportedZones");
    ASSERT_NE (zones, nullptr);
    ASSERT_GT (zones->getNumChildElements(), 0);
    for (auto* zone : zones->getChildIterator())
        EXPECT_TRUE (juce::File (zone->getStringAttribute ("file")).isAChildOf (dest)) << zone->getStringAttribute ("file");
    // The bank reference stays empty after the import, so the layer plays from its zones' files
    // alone.
    EXPECT_EQ (doc->getChildByName ("Layers")->getChildByName ("Layer")->getChildByName ("Sampler")->getStringAttribute ("sf2"), "");
}

// Takes two programs of a bank through a pack and compares a long held note second by second,
// which shows a lost loop, envelope or release as a difference in level.
TEST_F (OvakpackTest, SoundFontProgramsKeepTheirEnvelopesLoopsAndFiltersThroughAPack)
{
    const auto bank = testsupport::systemFile ("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    if (! bank.existsAsFile())
        GTEST_SKIP() << "fluid-soundfont-gm is needed";
    // C4 held for six seconds, then two seconds of release.
    const auto held = root.getChildFile ("held.mid");
    {
        juce::MidiMessageSequence track;
        track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
        // A MIDI file without a tempo event plays at 120 quarter notes a minute, half a second
        // each. Twelve quarters of 960 ticks therefore last six seconds.
        track.addEvent (juce::MidiMessage::noteOff (1, 60), 12.0 * 960.0);
        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (track);
        juce::FileOutputStream out (held);
        ASSERT_TRUE (out.openedOk() && midi.writeTo (out));
    }
    // The grand piano decays through its loop under its envelope and opens its filter by its
    // modulation envelope; the flute holds its loop and stops on its release.
    const struct
    {
        // decayDb is a lower bound on the fall from the second to the sixth second: the grand has
        // to lose 6 dB or more, while the flute, with 0, merely must not grow louder.
        const char* name;
        int program;
        double decayDb;   ///< at least this much between the second and the sixth second
    } cases[] = { { "grand", 0, 6.0 }, { "flute", 73, 0.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The previous pass ended under the second user's HOME. The source preset, its reference
        // render and the export belong to the first.
        useHome (home);
        const auto source = root.getChildFile (juce::String (c.name) + ".xml");
        ASSERT_EQ (renderRun ({ "--sf2", bank.getFullPathName(), "--program", juce::String (c.program),
                                "--save-preset", source.getFullPathName() }), "");
        const auto before = root.getChildFile (juce::String (c.name) + "-before.wav");
        ASSERT_EQ (renderRun ({ "--preset-file", source.getFullPathName(), "--midi", held.getFullPathName(), "--seconds", "8",
                                "--out", before.getFullPathName() }), "");
        const auto pack = root.getChildFile (juce::String (c.name) + ".ovakpack");
        ASSERT_TRUE (OvakpackFormat::exportPresetFile (source, pack));

        const auto other = root.getChildFile ("otherhome");
        other.createDirectory();
        useHome (other);
        const auto after = root.getChildFile (juce::String (c.name) + "-after.wav");
        const auto saved = root.getChildFile (juce::String (c.name) + "-installed.xml");
        ASSERT_EQ (renderRun ({ "--import-pack", pack.getFullPathName(), "--midi", held.getFullPathName(), "--seconds", "8",
                                "--out", after.getFullPathName(), "--save-preset", saved.getFullPathName() }), "");

        // Level by second, over the note and its release, within 0.5 dB wherever it sounds.
        const auto a = levelsDb (before, 48000), b = levelsDb (after, 48000);
        ASSERT_EQ (a.size(), b.size());
        // Seconds are indexed from zero and b[6] is read below, so seven windows are the least
        // that will do.
        ASSERT_GE (a.size(), 7u);
        // Seconds more than 60 dB below the first one are left out, where the release has faded
        // and small differences would count for many dB.
        for (size_t w = 0; w < a.size(); ++w)
            if (a[w] > a[0] - 60.0)
                EXPECT_NEAR (b[w], a[w], 0.5) << "second " << w;
        // b[1] is the second from 1 to 2 and b[5] the one from 5 to 6, the last with the key down.
        // b[6] is the first second after the release and has to be at least 3 dB lower.
        EXPECT_GE (b[1] - b[5], c.decayDb);
        EXPECT_LT (b[6], b[5] - 3.0) << "the release takes the note down";

        // The installed zones play from files, with the bank zones' shape written out.
        const auto doc = juce::parseXML (saved);
        ASSERT_NE (doc, nullptr);
        const auto* zones = doc->getChildByName ("Layers")->getChildByName ("Layer")->getChildByName ("ImportedZones");
        ASSERT_NE (zones, nullptr);
        ASSERT_GT (zones->getNumChildElements(), 0);
        for (const auto* zone : zones->getChildIterator())
        {
            EXPECT_TRUE (zone->hasAttribute ("release") && ! zone->hasAttribute ("modulators")) << zone->getStringAttribute ("file");
            EXPECT_EQ (zone->getIntAttribute ("hasLoop"), 1) << zone->getStringAttribute ("file");
        }
        if (c.program == 0)
            EXPECT_TRUE (zones->getFirstChildElement()->hasAttribute ("filterCutoff"));
    }
}

// An earlier pack must come through the import with nothing added to its zone, play with the
// default shape and be written again with the same number of attributes.
TEST_F (OvakpackTest, APackMadeBeforeZoneShapesWereWrittenReadsAsItWas)
{
    // A pack of the earlier form: its zone names its ranges, tuning and loop and nothing of an
    // envelope, filter or modulator.
    const auto wav = material ("/usr/share/lmms/samples/shapes/low_sine.wav");
    const juce::String document =
        "<OndavellPreset ovakpackVersion=\"1\" ovakpackIncomplete=\"0\"><Layers><Layer i=\"0\"><Sampler sf2=\"\"/>"
        "<ImportedZones><Zone file=\"samples/L0_0_low_sine.wav\" keyLo=\"0\" keyHi=\"127\" velLo=\"0\" velHi=\"127\" "
        "rootKey=\"45\" atten=\"3.0\" pan=\"0.0\" coarse=\"0\" fine=\"0\" pitchCorr=\"0\" scaleTuning=\"100\" "
        "exclusiveClass=\"0\" sampleMode=\"1\" releaseMode=\"0\" fixedPitch=\"0\" hasLoop=\"1\" loopStart=\"100\" "
        "loopEnd=\"900\" xfadeLen=\"64\" xfadeCurve=\"0\" smpStart=\"0\" smpEnd=\"0\"/></ImportedZones></Layer></Layers>"
        "</OndavellPreset>";
    // Uses the builder directly because the sample is a binary file on disk, and zip accepts only
    // text.
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (document.toRawUTF8(), document.getNumBytesAsUTF8(), true), 6, "preset.xml",
                      juce::Time::getCurrentTime());
    builder.addFile (wav, 6, "samples/L0_0_low_sine.wav");
    juce::MemoryOutputStream archive;
    ASSERT_TRUE (builder.writeToStream (archive, nullptr));
    const auto pack = writePack ("Old.ovakpack", archive.getMemoryBlock());

    juce::File folder;
    juce::String reason;
    const auto doc = OvakpackFormat::importPresetFile (pack, folder, &reason);
    ASSERT_NE (doc, nullptr) << reason;
    const auto* layer = doc->getChildByName ("Layers")->getChildByName ("Layer");
    const auto* zone = layer->getChildByName ("ImportedZones")->getChildByName ("Zone");
    // The same text parsed on its own serves as the measure for the imported document.
    const auto original = juce::parseXML (document);
    const auto* was = original->getChildByName ("Layers")->getChildByName ("Layer")->getChildByName ("ImportedZones")->getChildByName ("Zone");
    // The equal count rules out added attributes, and the loop rules out lost or altered ones,
    // since an absent attribute reads as an empty string and none here is empty. "file" is skipped
    // because the import replaces it with the stored sample's path.
    EXPECT_EQ (zone->getNumAttributes(), was->getNumAttributes());
    for (int i = 0; i < was->getNumAttributes(); ++i)
        if (was->getAttributeName (i) != "file")
            EXPECT_EQ (zone->getStringAttribute (was->getAttributeName (i)), was->getAttributeValue (i)) << was->getAttributeName (i);

    // It plays as a zone made here: the short envelope, no filter, no modulator, one mono half.
    SamplerEngine engine;
    int missing = 0;
    SamplerLayerXml::readLayerXml (layer, engine, nullptr, &missing, 44100.0, 512);
    EXPECT_EQ (missing, 0);
    ASSERT_EQ (engine.layerZones.size(), 1u);
    // A zone as constructed, whose values stand for "nothing was said about the envelope".
    // Comparing with it avoids repeating the default numbers here.
    const SF2Zone plain;
    const auto& z = engine.layerZones[0];
    EXPECT_EQ (z.rootKey, 45);
    EXPECT_EQ (z.atten, 3.0f);
    EXPECT_EQ (z.attack, plain.attack);
    EXPECT_EQ (z.decay, plain.decay);
    EXPECT_EQ (z.sustain, plain.sustain);
    EXPECT_EQ (z.release, plain.release);
    EXPECT_FALSE (z.filtered());
    EXPECT_FALSE (z.hasLfo());
    EXPECT_EQ (engine.parser.samples[(size_t) z.sampleIndex].sampleType, 1);
    EXPECT_TRUE (engine.layerSamples[(size_t) z.sampleIndex].hasLoop);

    // Written again, the zone gains no attribute.
    juce::XmlElement again ("Layer");
    // Goes from the engine back to XML: a shape that still has its default values must not be
    // written out, or old zones would grow with each save.
    SamplerLayerXml::writeLayerXml (&again, engine);
    EXPECT_EQ (again.getChildByName ("ImportedZones")->getChildByName ("Zone")->getNumAttributes(), was->getNumAttributes());
}

// Checks the renderer as a program: each refusal has to end with exit code 1, name its reason and
// write no preset, even though --save-preset asks for one.
TEST_F (OvakpackTest, TheRendererRefusesAPackItCannotReadAndASecondInstrument)
{
    preset.replaceWithText ("<OndavellPreset/>");
    const auto pack = root.getChildFile ("A.ovakpack");
    ASSERT_TRUE (OvakpackFormat::exportPresetFile (preset, pack));
    const auto notAPack = root.getChildFile ("B.ovakpack");
    // Exactly one cipher block, so the file passes the length rule and is refused only when no
    // archive is found inside, which gives a different message from a missing file.
    notAPack.replaceWithText ("12345678");
    const auto saved = root.getChildFile ("saved.xml");

    // what labels a failing case, args is the command line after the program's name and message is
    // a part of the output that has to appear. The last case uses a readable pack, so its refusal
    // can only come from giving two instruments.
    struct Case { const char* what; juce::StringArray args; const char* message; };
    const Case cases[] = {
        { "not a pack", { "--import-pack", notAPack.getFullPathName(), "--save-preset", saved.getFullPathName() },
          "could not read this pack: the pack holds no entry (it is damaged or no pack)" },
        { "missing pack", { "--import-pack", root.getChildFile ("none.ovakpack").getFullPathName(), "--save-preset", saved.getFullPathName() },
          "could not read this pack: the pack file is missing" },
        { "two instruments", { "--import-pack", pack.getFullPathName(), "--preset-file", preset.getFullPathName(),
                               "--save-preset", saved.getFullPathName() }, "cannot go together" },
    };
    for (const auto& c : cases)
    {
        const auto failure = renderRun (c.args);
        EXPECT_TRUE (failure.startsWith ("exit 1:")) << c.what << ": " << failure;
        EXPECT_TRUE (failure.contains (c.message)) << c.what << ": " << failure;
        EXPECT_FALSE (saved.exists()) << c.what;
    }
    EXPECT_FALSE (Produits::donnees().getChildFile ("Paquets/B").exists());
}
