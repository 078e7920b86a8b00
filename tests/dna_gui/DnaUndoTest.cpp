// An undo whose snapshot writes DNA settings into instrument.json reaches the DNA tab through the
// instrument service: its pending hand settings are dropped and its zone selected again.
#include "DnaFixture.h"
#include "instrument/SoundEngines.h"
#include "support/EditorHarness.h"
#include "engines/dna/DNAEngine.h"
#include "state/DnaModele.h"
#include "ui/editor/PluginEditor.h"
#include "ui/dna/DNAPanel.h"

TEST (DnaUndo, ASnapshotThatWritesDnaSettingsResetsThePendingEdits)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("dna-undo/Steel");
    ASSERT_GT (dnafixture::make (folder), 0);
    guitest::EditorHarness h;
    auto& engine = SoundEngines (h.processor).dnaEngine;
    dnafixture::load (engine, folder);
    DNAPanel* panel = nullptr;
    for (int i = 0; i < (int) pageRows().size() && panel == nullptr; ++i)
        panel = dynamic_cast<DNAPanel*> (&h.editor->getPage (i));
    ASSERT_NE (panel, nullptr);
    panel->instrumentChange();
    ASSERT_EQ (panel->zoneChoisie, 0);

    // The state before the edit, then a hand edit written to the file.
    juce::XmlElement before ("STATE");
    DnaModele::ajouter (before, engine);
    ASSERT_TRUE (panel->reglages.moveKnob ("decayScale", 2.5));
    panel->reglages.ecrireReglages();
    engine.watcher.charger();
    // Another edit still pending when the undo comes.
    ASSERT_TRUE (panel->reglages.moveKnob ("hardness", 0.1));
    ASSERT_TRUE (panel->reglages.reglagesModifies);

    h.editor->getService().applyHistorySnapshot (before, {});
    EXPECT_FALSE (panel->reglages.reglagesModifies);
    EXPECT_TRUE (panel->reglages.casesModifiees.empty());
    EXPECT_EQ (panel->zoneChoisie, 0);
    EXPECT_FALSE (juce::JSON::parse (folder.getChildFile ("instrument.json"))["zones"][0]["calibratedParams"].isObject());
}
