/*
 * Checks what `verifier` reports about a preset before it is published. Its result holds rows read
 * here by position: samples, description and tags, cover, then demos. Each row has a text and a
 * state, where 0 is fine, 1 is a remark and 2, seen here for missing samples, blocks. Presets,
 * sidecars, takes and previews are written as real files, because the checks look at the disk.
 * Rows are therefore read again with a new `verifier` call after a file changes.
 */
#include "PublishTest.h"
#include "online/publication/PublishChecks.h"
#include "library/DemoTakes.h"
#include "core/xml/XmlLecture.h"

using namespace publishtest;
using PublishChecks::verifier;

namespace
{
// The product folders are emptied before a test, so that a preset, cover or preview of an earlier
// test cannot change a row. Sample files live in a separate temporary folder, removed afterwards.
class PublishChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Produits::documents().deleteRecursively();
        Produits::donnees().deleteRecursively();
        // `createTempFile` only picks an unused name; the folder exists after the next line.
        dossier = juce::File::createTempFile ("samples");
        dossier.createDirectory();
    }
    void TearDown() override { dossier.deleteRecursively(); }

    // Four bytes are enough, since the check counts files that exist and does not decode them. The
    // path returned is absolute because relative ones are not counted.
    juce::String sample (const juce::String& name)
    {
        const auto f = dossier.getChildFile (name);
        f.replaceWithText ("RIFF");
        return f.getFullPathName();
    }
    juce::File dossier;
};
} // namespace

TEST_F (PublishChecksTest, TheSampleScanFindsAbsoluteSampleFilesOnceAndEnabledConvolutionIrs)
{
    // The attribute's name and the depth of the element do not matter for samples; an absolute
    // path and a known suffix in either case do. An `irFile` never counts as a sample. It is
    // listed as an impulse response only on an effect of type 7 that is not switched off, and a
    // missing `enabled` means on.
    const auto xml = XmlLecture::parse (
        "<P a='/s/one.WAV' b='rel/two.wav' c='/s/one.WAV'>"
        "<Z file='/s/three.flac' other='/s/doc.txt'/>"
        "<Fx type='7' irFile='/ir/hall.wav' enabled='1'/>"
        "<Fx type='7' irFile='/ir/off.wav' enabled='0'/>"
        "<Fx type='3' irFile='/ir/other.wav'/>"
        "<Fx irFile='/ir/untyped.wav'/>"
        "<Fx type='7' irFile='/ir/default.wav'><Deep k='/s/four.sfz'/></Fx>"
        "</P>");
    ASSERT_NE (xml, nullptr);
    juce::StringArray samples, irs;
    PublishChecks::cheminsDEchantillons (*xml, samples, irs);
    // Both lists keep the order of the document, and the repeated `/s/one.WAV` appears once.
    EXPECT_EQ (samples, juce::StringArray ({ "/s/one.WAV", "/s/three.flac", "/s/four.sfz" }));
    EXPECT_EQ (irs, juce::StringArray ({ "/ir/hall.wav", "/ir/default.wav" }));
}

TEST_F (PublishChecksTest, TheSampleRowCountsFindsAndBlocks)
{
    struct Case
    {
        const char* name;
        // Called in the loop, so a case writes its sample files just before its preset is checked.
        std::function<juce::String()> body;
        int state;
        juce::String text;
        bool blocks;
    };
    // "Twice" has three references to two files and counts 2. In "Missing", the missing files take
    // precedence over the remark about the reverb, and the text gives their names without the
    // folders.
    const std::vector<Case> cases {
        { "One", [&] { return "<Z file='" + sample ("a.wav") + "'/>"; }, 0, "Sound complete - 1 sample file found", false },
        { "None", [] { return juce::String(); }, 0, "Sound complete - 0 sample files found", false },
        { "Twice", [&] { const auto a = sample ("a.wav"); return "<Z file='" + a + "'/><Z file='" + a + "'/><Z f='" + sample ("b.aiff") + "'/>"; },
          0, "Sound complete - 2 sample files found", false },
        { "Relative", [] { return juce::String ("<Z file='samples/a.wav'/>"); }, 0, "Sound complete - 0 sample files found", false },
        { "Ir", [&] { return "<Z file='" + sample ("a.wav") + "'/><Fx type='7' irFile='/ir/Hall.wav'/>"; }, 1,
          "Sound complete, but its convolution reverb uses Hall.wav from your disk - it does not travel in the pack", false },
        { "Missing", [&] { return "<Z file='/gone/x.wav'/><Z file='" + sample ("a.wav") + "'/><Z file='/gone/y.flac'/><Fx type='7' irFile='/ir/h.wav'/>"; },
          2, "2 sample file(s) missing: x.wav, y.flac (external drive unplugged?)", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto v = verifier (preset (c.name, {}, c.body()));
        EXPECT_EQ (v.controles[0].etat, c.state);
        EXPECT_EQ (v.controles[0].texte, c.text);
        EXPECT_EQ (v.blocked(), c.blocks);
    }
    // A missing or broken preset file counts nothing and blocks nothing.
    const auto broken = Produits::sousDossier ("Presets").getChildFile ("Broken.xml");
    // The element is never closed, so parsing yields nothing.
    broken.replaceWithText ("<OndavellPreset");
    EXPECT_EQ (verifier (broken).controles[0].texte, "Sound complete - 0 sample files found");
}

TEST_F (PublishChecksTest, DescriptionTagsAndCoverRows)
{
    const auto p = preset ("Keys");
    auto v = verifier (p);
    EXPECT_EQ (v.controles[1].etat, 1);
    EXPECT_EQ (v.controles[1].texte, "No description, no tags - add them with Edit... before publishing");
    EXPECT_EQ (v.controles[2].texte, "No cover - the site will show a placeholder");
    EXPECT_EQ (v.couverture, juce::File());

    // Spaces alone count as empty, for the tags here and for the description below.
    writeSidecar (p, "A warm piano", "  ");
    EXPECT_EQ (verifier (p).controles[1].texte, "No tags - add them with Edit... before publishing");
    writeSidecar (p, " ", "keys");
    EXPECT_EQ (verifier (p).controles[1].texte, "No description - add them with Edit... before publishing");
    writeSidecar (p, "A warm piano", "keys");
    EXPECT_EQ (verifier (p).controles[1].etat, 0);
    EXPECT_EQ (verifier (p).controles[1].texte, "Description and tags");

    // The cover is looked up in the `Images` folder beside the preset, under the preset's own
    // name.
    const auto images = p.getParentDirectory().getChildFile ("Images");
    images.createDirectory();
    images.getChildFile ("Keys.png").replaceWithText ("png");
    images.getChildFile ("Keys.jpg").createDirectory();   // a folder is no cover
    v = verifier (p);
    EXPECT_EQ (v.controles[2].etat, 0);
    EXPECT_EQ (v.controles[2].texte, "Cover: Keys.png");
    EXPECT_EQ (v.couverture, images.getChildFile ("Keys.png"));
}

TEST_F (PublishChecksTest, DemoRowListsTakesAndTheOutOfDatePreviews)
{
    const auto midi = Produits::sousDossier ("MIDI");
    const auto t1 = writeTake (midi.getChildFile ("t1.mid")), t3 = writeTake (midi.getChildFile ("t3.mid")), t5 = writeTake (midi.getChildFile ("t5.mid"));
    // Attributes and `demoListen` count takes from 1, while the result counts slots from 0:
    // `demoMidiPath3` is slot 2 and is shown as "Take 3".
    const auto p = preset ("Pad", "demoMidiPath1='" + t1.getFullPathName() + "' demoMidiPath3='" + t3.getFullPathName()
                                      + "' demoMidiPath5='" + t5.getFullPathName() + "' demoListen='1,3,5'");
    auto v = verifier (p);
    EXPECT_EQ (v.prises, juce::Array<int> ({ 0, 2, 4 }));
    // No preview has been rendered yet, so all the listed slots ask for one.
    EXPECT_EQ (v.aRendre, juce::Array<int> ({ 0, 2, 4 }));
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    EXPECT_EQ (v.controles[3].texte, "3 demos: Take 1" + dot + "Take 3" + dot + "Take 5 - 3 preview(s) missing or out of date");

    // Slots 0 and 2 up to date, slot 4 older than its take: only that one asks for a render.
    for (const auto& [slot, take] : { std::pair<int, juce::File> { 0, t1 }, { 2, t3 }, { 4, t5 } })
    {
        const auto w = PresetPreviewRenderer::previewWavFileFor (p, slot);
        writeWav (w);
        setModified (take, 100);
        // A preview as old as its take is still current; only an older one is stale. Slot 4
        // therefore gets 99 against 100, and 101 further down settles it.
        setModified (w, slot == 4 ? 99 : 100);
    }
    v = verifier (p);
    EXPECT_EQ (v.aRendre, juce::Array<int> ({ 4 }));
    EXPECT_EQ (v.controles[3].etat, 1);
    EXPECT_TRUE (v.controles[3].texte.endsWith (" - 1 preview(s) missing or out of date"));

    setModified (PresetPreviewRenderer::previewWavFileFor (p, 4), 101);
    v = verifier (p);
    EXPECT_TRUE (v.aRendre.isEmpty());
    EXPECT_EQ (v.controles[3].etat, 0);
    EXPECT_EQ (v.controles[3].texte, "3 demos: Take 1" + dot + "Take 3" + dot + "Take 5");

    EXPECT_EQ (verifier (preset ("Bare")).controles[3].texte, "No demo - record takes in the MIDI page (TAKES panel)");
}
