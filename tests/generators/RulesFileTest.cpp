/*
 * Checks the rules file as it lies on disk: the bytes of the template, the errors when it cannot
 * be read or written, and the result of appending lines. Reading it with lireFichier() also
 * creates it from the template when it is absent, which the first and last tests rely on.
 * Comparisons go through bytesOf() where line ends and encoding matter.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/Regles.h"
#include "state/generators/SonsAimes.h"
#include <unistd.h>

using namespace generatorstest;

namespace
{

// Gives an empty block when the file cannot be read, or when a folder stands in its place.
juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    return m;
}

/** Puts an unreadable thing where the rules file goes: a file of mode 000, or (as root, who
    reads any file) a folder. */
void makeUnreadable (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    if (geteuid() == 0)
        file.createDirectory();
    else
    {
        file.replaceWithText ("## R\xc3\xa8gles\n- variations : 3\n");
        chmod (file.getFullPathName().toRawUTF8(), 0);
    }
}
} // namespace

class RulesFile : public Fixture {};

TEST_F (RulesFile, TemplateIsWrittenByteForByteWithCrLf)
{
    const auto text = PlimTrap::lireFichier();
    const auto bytes = bytesOf (PlimTrap::rulesFile());
    // With this variable set, the golden file is first replaced by the present output, so the
    // comparison below then passes. Without it the golden file is only read.
    if (juce::SystemStats::getEnvironmentVariable ("ONDAVELL_WRITE_GOLDEN", {}).isNotEmpty())
        golden ("plim-trap-regles.md").replaceWithData (bytes.getData(), bytes.getSize());
    EXPECT_EQ (bytes, bytesOf (golden ("plim-trap-regles.md")));
    const auto raw = bytes.toString();
    EXPECT_TRUE (raw.endsWith ("\r\n## Journal\r\n"));
    // Once the CR LF pairs are taken out, a line feed still there would be a bare one.
    EXPECT_FALSE (raw.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_TRUE (raw.startsWith (u8 ("# Plim Trap \xe2\x80\x94 ses r\xc3\xa8gles\r\n")));
    // An empty profile reads the common rules alone; a named one adds its own section.
    const auto common = PlimTrap::Regles::depuis (text, {});
    EXPECT_EQ (common.valeur ("variations"), "10");
    EXPECT_EQ (common.valeur ("accordage strict"), "oui");
    const auto reese = PlimTrap::Regles::depuis (text, "Reese");
    EXPECT_EQ (reese.valeur ("filtre"), "100 .. 500");
    EXPECT_EQ (reese.liste ("effets"), juce::StringArray ({ "Distortion", "aucun" }));
    EXPECT_EQ (PlimTrap::Regles::depuis (text, "808").liste ("effets").size(), 4);
}

TEST_F (RulesFile, AnUnreadableRulesFileIsNeverRewritten)
{
    makeUnreadable (PlimTrap::rulesFile());
    // This block is empty because the file is unreadable, so the comparison at the end would fail
    // if readable content had taken its place.
    const auto before = bytesOf (PlimTrap::rulesFile());
    juce::String error;
    EXPECT_FALSE (PlimTrap::ajouterDansSection ("Journal", "- ligne", &error));
    EXPECT_TRUE (error.contains (PlimTrap::rulesFile().getFullPathName())) << error;
    EXPECT_TRUE (error.contains ("illisible")) << error;
    juce::StringPairArray values;
    values.set ("filtre", "2400");
    // Cleared so that the next check sees the message of noterSonAime() and not the one left by
    // the first call.
    error = {};
    EXPECT_FALSE (PlimTrap::noterSonAime ("Kick", values, "808", &error));
    EXPECT_TRUE (error.isNotEmpty());
    EXPECT_EQ (bytesOf (PlimTrap::rulesFile()), before);
    EXPECT_EQ (PlimTrap::rulesFile().exists(), true);
    chmod (PlimTrap::rulesFile().getFullPathName().toRawUTF8(), 0644);
    // Works for both forms that makeUnreadable() can leave, a file or a folder.
    PlimTrap::rulesFile().deleteRecursively();
}

TEST_F (RulesFile, AFolderThatCannotBeMadeReportsTheWriteFailure)
{
    // The rules folder's parent is a plain file: nothing can be created below it.
    PlimTrap::dossier().getParentDirectory().deleteRecursively();
    PlimTrap::dossier().getParentDirectory().replaceWithText ("x");
    juce::String error;
    EXPECT_FALSE (PlimTrap::ajouterDansSection ("Journal", "- ligne", &error));
    EXPECT_TRUE (error.startsWith (u8 ("Impossible d'\xc3\xa9" "crire le fichier de r\xc3\xa8gles "))) << error;
    // Left in place, this plain file would keep the rules folder from being created again.
    PlimTrap::dossier().getParentDirectory().deleteFile();
}

TEST_F (RulesFile, AppendsRewriteTheWholeFileInCrLf)
{
    PlimTrap::lireFichier();
    ASSERT_TRUE (PlimTrap::ajouterDansSection ("Consignes de Ulvan", u8 ("- jamais de carr\xc3\xa9")));
    // Two appends to the same section show that a new line goes after the earlier one.
    ASSERT_TRUE (PlimTrap::ajouterDansSection ("Journal", "- une"));
    ASSERT_TRUE (PlimTrap::ajouterDansSection ("Journal", "- deux"));
    const auto raw = bytesOf (PlimTrap::rulesFile()).toString();
    // Both endings are accepted: they differ only by a blank line between the heading and its
    // first entry.
    EXPECT_TRUE (raw.endsWith ("## Journal\r\n\r\n- une\r\n- deux\r\n") || raw.endsWith ("## Journal\r\n- une\r\n- deux\r\n")) << raw.getLastCharacters (60);
    EXPECT_EQ (PlimTrap::section (PlimTrap::lireFichier(), "Consignes de Ulvan"), u8 ("- jamais de carr\xc3\xa9"));
    EXPECT_FALSE (raw.replace ("\r\n", "").containsChar ('\n'));
    // Nothing is left beside it: the rewrite went through a temporary file moved into place.
    EXPECT_EQ (PlimTrap::dossier().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
