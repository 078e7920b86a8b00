/*
 * Tests the notebooks of the physical models: the template text and appending to a section, then
 * how profiles, parameter names and liked sounds are read from such a text and widen its rules.
 * Only the first test touches files, so only it uses the fixture.
 */
#include "GeneratorsTestUtil.h"
#include "state/generators/Carnet.h"
#include "state/generators/Regles.h"

using namespace generatorstest;

class Notebook : public Fixture
{
protected:
    // These notebooks live under PlimPhysique's own folder, which the base TearDown does not
    // clear, so it is deleted here first.
    void TearDown() override
    {
        PlimPhysique::dossier().deleteRecursively();
        Fixture::TearDown();
    }
};

TEST_F (Notebook, TemplatesByteForByteWithLf)
{
    const auto carnet = PlimPhysique::Carnet::pour (9);
    EXPECT_EQ (carnet.fichier.getFileName(), "plim-objects-regles.md");
    const auto text = carnet.lire();
    // Raw bytes are compared, not decoded text, so a change of line endings or encoding fails too.
    juce::MemoryBlock bytes;
    carnet.fichier.loadFileAsData (bytes);
    if (juce::SystemStats::getEnvironmentVariable ("ONDAVELL_WRITE_GOLDEN", {}).isNotEmpty())
        golden ("plim-objects-regles.md").replaceWithData (bytes.getData(), bytes.getSize());
    juce::MemoryBlock expected;
    golden ("plim-objects-regles.md").loadFileAsData (expected);
    EXPECT_EQ (bytes, expected);
    EXPECT_TRUE (text.startsWith (u8 ("# Plim \xe2\x80\x94 OBJECTS : ses r\xc3\xa8gles\n\n> ")));
    EXPECT_TRUE (text.endsWith (u8 ("## Sons aim\xc3\xa9s\n\n## Journal\n")));
    EXPECT_FALSE (text.containsChar ('\r'));
    EXPECT_EQ (PlimTrap::Regles::depuis (text, {}).valeur ("exploration"), "0.5");
    EXPECT_TRUE (PlimPhysique::Carnet::pour (1).lire().startsWith (u8 ("# Plim \xe2\x80\x94 E.PIANO : ")));

    // The carriage return at the end of the added line must be dropped, leaving the file with LF
    // endings only.
    ASSERT_TRUE (carnet.ajouter ("Journal", "- une\r"));
    juce::MemoryBlock after;
    carnet.fichier.loadFileAsData (after);
    EXPECT_TRUE (after.toString().endsWith ("## Journal\n- une\n"));
    EXPECT_FALSE (after.toString().containsChar ('\r'));
}

TEST (NotebookText, ProfilesKeysAndWidening)
{
    const auto text = u8 ("## R\xc3\xa8gles\n- variations : 4\n- malletStiff : 0, 1\n- noiseColor : 0.2 .. 0.4\n- gain : 0.5\n- pasUnReglage : 0, 1\n"
                          "## R\xc3\xa8gles  Bois \n## R\xc3\xa8gles Metal\n## R\xc3\xa8gles Bois\n## R\xc3\xa8gles \n## R\xc3\xa8glesX\n"
                          "## Sons aim\xc3\xa9s\n- [] A : malletStiff=2.4; noiseColor=0.1; gain=0.9\n- [] B : malletStiff=2.5; pasUnReglage=7\n"
                          "- [Metal] C : malletStiff=3.5\n- D : malletStiff=9\n");
    // Names are trimmed and listed once, in order of first appearance. The bare heading and the
    // one running straight into an X name no profile.
    EXPECT_EQ (PlimPhysique::profils (text), juce::StringArray ({ "Bois", "Metal" }));
    EXPECT_EQ (PlimPhysique::reglage ("  MalletStiff "), PlimPhysique::reglage ("malletStiff"));
    EXPECT_GE (PlimPhysique::reglage ("malletStiff"), 0);
    EXPECT_EQ (PlimPhysique::reglage ("pasUnReglage"), -1);
    EXPECT_EQ (PlimPhysique::reglage ("gain"), 1);

    const auto untagged = PlimPhysique::sonsAimes (text, {});
    ASSERT_EQ (untagged.size(), 2);                       // "[]" only: D is a 808 line
    juce::StringArray report;
    // A adds 2 to the list first, so B's 2.5 brings nothing new and the report credits A alone.
    const auto wide = PlimPhysique::regles (text, {}, untagged, &report);
    EXPECT_EQ (wide.valeur ("malletstiff"), "0, 1, 2");  // 2.4 and 2.5 both round to 2
    EXPECT_EQ (wide.valeur ("noisecolor"), "0.1 .. 0.4");
    EXPECT_EQ (wide.valeur ("gain"), "0.5");             // a single number is never widened
    EXPECT_EQ (wide.valeur ("pasunreglage"), "0, 1");    // names no parameter
    EXPECT_EQ (wide.valeur ("variations"), "4");
    juce::StringArray expected;
    expected.add ("malletstiff : + 2 (A)");
    expected.add (u8 ("noisecolor : 0.2 .. 0.4 \xe2\x86\x92 0.1 .. 0.4 (A)"));
    EXPECT_EQ (report, expected);
    // The Metal section is empty, so the general list 0, 1 applies. 3.5 becomes 4 while 2.5 became
    // 2: halves round to the even number.
    EXPECT_EQ (PlimPhysique::regles (text, "Metal", PlimPhysique::sonsAimes (text, "Metal"), nullptr).valeur ("malletstiff"), "0, 1, 4");
}
