// The FM page inside the editor with its files in the test HOME: saved presets (line ends, file
// name, the typed name, the global modulation block), loading by root name, the alerts of a
// failed save or a bad file, the editor's refresh after a load, and the hexter ROM banks.
#include <gtest/gtest.h>
#include "instrument/SoundEngines.h"
#include "support/EditorHarness.h"
#include "support/TestSupport.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmPreset.h"
#include "ui/fm/FmEditor.h"

namespace
{
// Each test drives the FM page of an editor that SetUp builds, then compares what the page shows
// with the engine's parameters, its preset or bank name and the files on disk. Presets are saved
// into the default preset folder, which is emptied before and after each test so that no file from
// another test can be found. Alerts go to `dialogs`, whose `asked` list the tests count and read.
// The ROM test builds its own bank files in a separate `hexter` folder of the test home.
struct FmPresetFilesTest : ::testing::Test
{
    void SetUp() override
    {
        // A skip or a failed assertion here returns from SetUp at once and the test body does not
        // run, but TearDown still does, with `folder` possibly still an empty File.
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
        harness = std::make_unique<guitest::EditorHarness>();
        // The editor owns the page; this pointer is valid only until `harness` is reset.
        page = guitest::child<FmEditor> (*harness->editor, "fmPage");
        ASSERT_NE (page, nullptr);
        folder = FmPreset::dossierParDefaut();
        folder.deleteRecursively();
    }
    void TearDown() override
    {
        // FailedSaveAlertsAndKeepsTheName may leave the folder read-only, and entries of such a
        // folder cannot be deleted, so write access comes back first.
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
        // Members are destroyed in reverse order, so `dialogs` would go before `harness`.
        // Resetting it here closes the editor while the fake dialogs still exist.
        harness = nullptr;
    }

    // The SoundEngines object is a temporary that ends with this call, so the reference must lead
    // to an engine that lives outside it.
    FmEngine& engine() { return SoundEngines (harness->processor).fmEngine; }

    std::unique_ptr<guitest::EditorHarness> harness;
    FmEditor* page = nullptr;
    guitest::FakeDialogs dialogs;
    juce::File folder;
};

/** Bank `i` of a hexter ROM file (raw 4096-byte banks one after another) wrapped as a 4104-byte
    32-voice dump written to `out`; false when the file holds no such bank. */
bool banqueHexter (const juce::File& rom, int i, const juce::File& out)
{
    juce::MemoryBlock tout;
    // Bank `i` needs (i + 1) * 4096 bytes: the fourth bank (i = 3) is there only from 16384 bytes
    // on.
    if (! rom.existsAsFile() || ! rom.loadFileAsData (tout) || tout.getSize() < (size_t) (i + 1) * 4096)
        return false;
    juce::MemoryBlock dump;
    const unsigned char tete[6] { 0xf0, 0x43, 0x00, 0x09, 0x20, 0x00 };
    dump.append (tete, 6);
    const auto* bank = static_cast<const unsigned char*> (tout.getData()) + i * 4096;
    dump.append (bank, 4096);
    int somme = 0;
    for (int k = 0; k < 4096; ++k)
        somme += bank[k];
    // The checksum makes the low seven bits of the total zero: a sum of 300 gives 84, and 300 + 84
    // = 384 = 3 * 128. With 6 bytes before the bank and 2 after it, the dump is 4104 bytes long.
    const unsigned char fin[2] { (unsigned char) ((-somme) & 0x7f), 0xf7 };
    dump.append (fin, 2);
    return out.replaceWithData (dump.getData(), dump.getSize());
}
} // namespace

TEST_F (FmPresetFilesTest, SavedFileKeepsTheTypedNameAndTheModulationBlock)
{
    engine().params.set (FmIdx::algo, 12.0f);
    ASSERT_TRUE (page->savePreset ("Bell/Pad: 2"));
    // The slash and the colon cannot stay in a file name, so the file is "BellPad 2.xml". The
    // typed name survives in the `name` attribute, checked below.
    const auto file = folder.getChildFile (juce::File::createLegalFileName ("Bell/Pad: 2") + ".xml");
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
    juce::MemoryBlock brut;
    file.loadFileAsData (brut);
    const auto texte = brut.toString();
    EXPECT_TRUE (texte.contains ("\r\n"));
    // With each CR LF pair taken out, a line feed that remains would be a bare one.
    EXPECT_FALSE (texte.replace ("\r\n", "").containsChar ('\n'));
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "FMPreset");
    EXPECT_EQ (xml->getStringAttribute ("name"), "Bell/Pad: 2");
    EXPECT_NE (xml->getChildByName ("Modulation"), nullptr);
    EXPECT_EQ (engine().nomPreset, "Bell/Pad: 2");
    EXPECT_EQ (page->presetBar.currentName, "Bell/Pad: 2");
    EXPECT_TRUE (dialogs.asked.empty());
}

TEST_F (FmPresetFilesTest, RootNameDecidesAndABadFileAlerts)
{
    engine().params.set (FmIdx::algo, 9.0f);
    ASSERT_TRUE (page->savePreset ("Source"));
    const auto source = folder.getChildFile ("Source.xml");
    auto xml = juce::parseXML (source);
    ASSERT_NE (xml, nullptr);

    // Only the case of the root name changes, and the file must still load. The `name` attribute
    // still holds the name of the first save, so "lower" below comes from the file name.
    xml->setTagName ("fmpreset");
    const auto minuscule = folder.getChildFile ("lower.xml");
    ASSERT_TRUE (xml->writeTo (minuscule));
    // Both parameters are moved away from the expected values, so that 9 and 1 can only be the
    // work of the load.
    engine().params.set (FmIdx::algo, 2.0f);
    engine().params.set (FmIdx::enabled, 0.0f);
    EXPECT_TRUE (page->chargerPreset (minuscule));
    EXPECT_EQ (engine().params.get (FmIdx::algo), 9.0f);
    EXPECT_EQ (engine().params.get (FmIdx::enabled), 1.0f);
    EXPECT_EQ (engine().nomPreset, "lower");

    // This root starts with the accepted name, so a test of the prefix alone would let it through.
    xml->setTagName ("FMPresetX");
    const auto autre = folder.getChildFile ("other.xml");
    ASSERT_TRUE (xml->writeTo (autre));
    // The file holds 9, so a 4 that survives shows that the refused file changed nothing before it
    // was turned down.
    engine().params.set (FmIdx::algo, 4.0f);
    EXPECT_FALSE (page->chargerPreset (autre));
    EXPECT_EQ (engine().params.get (FmIdx::algo), 4.0f);
    EXPECT_EQ (engine().nomPreset, "lower");
    ASSERT_EQ (dialogs.asked.size(), 1u);
    EXPECT_EQ (dialogs.asked[0].title, "FM");
    EXPECT_TRUE (dialogs.asked[0].text.contains (FmPreset::texteIllisible));
}

TEST_F (FmPresetFilesTest, FailedSaveAlertsAndKeepsTheName)
{
    ASSERT_TRUE (page->savePreset ("Kept"));
    // A folder where the file should go cannot be replaced, whoever runs the test.
    ASSERT_TRUE (folder.getChildFile ("Blocked.xml").getChildFile ("inside").create());
    // A read-only folder refuses every new file (root writes there all the same).
    const bool lectureSeule = getuid() != 0 && folder.setReadOnly (true, false);
    // "Blocked" meets the folder made above; "Refused" needs a folder that really is read-only,
    // and is passed over otherwise.
    for (const char* nom : { "Blocked", "Refused" })
    {
        if (juce::String (nom) == "Refused" && ! lectureSeule)
            continue;
        // Cleared on each pass, so that the single alert counted below belongs to this save.
        dialogs.asked.clear();
        EXPECT_FALSE (page->savePreset (nom)) << nom;
        EXPECT_EQ (engine().nomPreset, "Kept") << nom;
        EXPECT_EQ (page->presetBar.currentName, "Kept") << nom;
        EXPECT_TRUE (folder.getChildFile ("Kept.xml").existsAsFile());
        ASSERT_EQ (dialogs.asked.size(), 1u) << nom;
        EXPECT_EQ (dialogs.asked[0].title, "FM");
        EXPECT_TRUE (dialogs.asked[0].text.contains (nom));
    }
    EXPECT_FALSE (folder.getChildFile ("Refused.xml").existsAsFile());
}

TEST_F (FmPresetFilesTest, RefreshAfterALoadShowsItsAlgorithm)
{
    // Tab 11 holds the FM page, which must be showing for this test.
    harness->editor->switchTab (11);
    guitest::runFor (100);
    ASSERT_TRUE (page->isShowing());
    engine().params.set (FmIdx::algo, 21.0f);
    ASSERT_TRUE (page->savePreset ("Twenty-one"));
    engine().params.set (FmIdx::algo, 3.0f);
    harness->editor->refreshAllFromState (true);
    // No message loop is run between the refresh and this check, so the page has to be up to date
    // when the call returns.
    EXPECT_EQ (page->getProperties()["algo"], juce::var (3));
    // A load through the preset bar refreshes the page.
    page->presetBar.refresh();
    ASSERT_TRUE (page->presetBar.loadFile (folder.getChildFile ("Twenty-one.xml")));
    EXPECT_EQ (page->getProperties()["algo"], juce::var (21));
    EXPECT_EQ (page->presetBar.currentName, "Twenty-one");
}

TEST_F (FmPresetFilesTest, HexterRomBanksGiveTheirNamesAndAlgorithms)
{
    const auto dir = testsupport::testHome().getChildFile ("hexter");
    dir.createDirectory();
    int lues = 0;
    juce::Array<juce::File> roms;
    for (const char* nom : { "dx7_roms.dx7", "tx7_roms.dx7", "fb01_roms_converted_12.dx7", "fb01_roms_converted_34.dx7",
                             "fb01_roms_converted_5.dx7" })
        if (const auto f = testsupport::systemFile ((juce::String ("/usr/share/hexter/") + nom).toRawUTF8()); f.existsAsFile())
            roms.add (f);
    // One index covers four banks per file: i = 6 is the second file (6 / 4 = 1) and its third
    // bank (6 % 4 = 2), written with the suffix "-3".
    for (int i = 0; i < 4 * roms.size(); ++i)
    {
        const auto& rom = roms.getReference (i / 4);
        const auto f = dir.getChildFile (rom.getFileNameWithoutExtension() + "-" + juce::String (i % 4 + 1) + ".syx");
        // A ROM file with fewer than four banks ends up here for the ones it lacks.
        if (! banqueHexter (rom, i % 4, f))
            continue;
        ASSERT_EQ (f.getSize(), 4104);
        ASSERT_TRUE (page->bankCard.chargerBanque (f)) << f.getFileName();
        ++lues;
        EXPECT_EQ (engine().banque.nombre, 32);
        EXPECT_EQ (engine().banque.nom, f.getFileName());
        // The list publishes its names in one string split at "|". Empty names would still count
        // as tokens, hence the separate check that each has text.
        const auto noms = juce::StringArray::fromTokens (page->bankCard.bankList.getProperties()["voices"].toString(), "|", "");
        ASSERT_EQ (noms.size(), 32);
        for (int v = 0; v < 32; ++v)
        {
            EXPECT_EQ (noms[v], engine().banque.nomVoix (v));
            EXPECT_TRUE (noms[v].isNotEmpty());
            // The low five bits of byte 110 count algorithms from 0 and the list counts from 1, so
            // a stored 21 shows as 22.
            EXPECT_EQ (page->bankCard.bankList.algorithmOf (v), (engine().banque.voix[(size_t) v][110] & 31) + 1);
        }
        // The page's `voice` property counts from 1, while `algorithmOf` and `nomVoix` count from
        // 0: both lines speak of the bank's first voice.
        EXPECT_EQ (page->getProperties()["voice"], juce::var (1));
        EXPECT_EQ (page->currentAlgorithm(), page->bankCard.bankList.algorithmOf (0));
        // The preset bar names the voice that plays, its runs of spaces made one ("BRASS   1"
        // reads "BRASS 1"), and follows a click on another voice.
        auto words = juce::StringArray::fromTokens (engine().banque.nomVoix (0), " ", "");
        words.removeEmptyStrings();
        EXPECT_EQ (page->presetBar.nameButton.getButtonText(), words.joinIntoString (" ")) << f.getFileName();
        EXPECT_FALSE (page->presetBar.nameButton.getButtonText().contains ("  "));
        // Index 5 is the sixth voice.
        page->bankCard.chooseVoice (5);
        words = juce::StringArray::fromTokens (engine().banque.nomVoix (5), " ", "");
        words.removeEmptyStrings();
        EXPECT_EQ (page->presetBar.nameButton.getButtonText(), words.joinIntoString (" ")) << f.getFileName();
        // The bank's long file name wraps whole into its row at the body's width and the least one.
        const auto before = page->getBounds();
        for (const int w : { FmEditor::bodyWidth, FmEditor::minimumWidth })
        {
            page->setSize (w, page->getHeight());
            const auto& card = page->bankCard;
            // The last argument is the number of lines that fit: a row 30 pixels high gives 2.
            const auto lines = FmBankCard::bankNameLines (card.bankNameText(), FmBankCard::bankNameFont(), card.bankNameArea.getWidth(),
                                                          card.bankNameArea.getHeight() / 15);
            // Joined without a separator, the lines must give back the file name, so wrapping may
            // neither drop nor add a character.
            EXPECT_EQ (lines.joinIntoString (""), f.getFileName()) << w;
            for (const auto& line : lines)
                EXPECT_LE (FmBankCard::bankNameFont().getStringWidthFloat (line), (float) card.bankNameArea.getWidth()) << w << " " << line;
            EXPECT_GE (card.bankScroller.getY(), card.bankNameArea.getBottom()) << w;
        }
        // The next bank is loaded at the original size again.
        page->setBounds (before);
    }
    // Without any bank read, the refusal checks below are skipped too, as they compare with a bank
    // already loaded.
    if (lues == 0)
        GTEST_SKIP() << "hexter is not installed";

    const auto mauvais = dir.getChildFile ("bad.syx");
    mauvais.replaceWithText ("not a bank");
    // The name of the last good bank, which the refused file must leave in place.
    const auto nom = engine().banque.nom;
    EXPECT_FALSE (page->bankCard.chargerBanque (mauvais));
    EXPECT_EQ (engine().banque.nom, nom);
    EXPECT_GE (lues, 4);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().title, "FM");
    EXPECT_EQ (dialogs.asked.back().text, "This file is not a 6-operator SysEx bank (32 voices) or a single voice.");
}

TEST_F (FmPresetFilesTest, PollRunsOnlyWhileTheTabShows)
{
    harness->editor->switchTab (11);
    guitest::runFor (100);
    EXPECT_TRUE (page->isPolling());
    // An outside change shows within a few ticks.
    engine().params.set (FmIdx::algo, 27.0f);
    // The value was set on the engine with no refresh call, so the wait gives the page's polling
    // time to pick it up.
    EXPECT_TRUE (guitest::waitFor ("the page showing algorithm 27", [this] { return page->getProperties()["algo"] == juce::var (27); }));
    harness->editor->switchTab (0);
    guitest::runFor (100);
    EXPECT_FALSE (page->isPolling());
}
