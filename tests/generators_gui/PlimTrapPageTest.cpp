/*
 * Runs the built application as a separate process on a preset written to a temporary folder, has
 * it roll a batch, and judges the outcome from the JSON tree it dumps and the files it leaves. The
 * exit code is checked first, because the dump means nothing if the run failed.
 */
#include "support/TestSupport.h"
#include "state/generators/RulesFile.h"
#include <gtest/gtest.h>

namespace
{
// Searches depth-first, testing a node before its children. The result points into the tree passed
// in, so it is valid only while that tree lives unchanged.
const juce::var* findNamed (const juce::var& node, const juce::String& name)
{
    if (node["name"].toString() == name)
        return &node;
    if (auto* children = node["children"].getArray())
        for (const auto& child : *children)
            if (auto* found = findNamed (child, name))
                return found;
    return nullptr;
}
} // namespace

TEST (PlimTrapPage, BatchRollDumpsTheTries)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("batch");
    // The folder name is fixed, so a PT10 file left by an earlier run could otherwise satisfy the
    // last check.
    folder.deleteRecursively();
    folder.createDirectory();
    const auto ref = folder.getChildFile ("Big Reese.xml");
    ref.replaceWithText ("<?xml version=\"1.0\"?>\n<OndavellPreset><MoogLayers><L i=\"0\" waveform=\"1\"/></MoogLayers></OndavellPreset>\n");
    const auto dump = folder.getChildFile ("tree.json");
    const auto run = testsupport::runProgram (ONDAVELL_APP_BINARY, { "--page", "plimtrap", "--load", ref.getFullPathName(),
                                                                      "--do", "click:boutonLancer", "--dump-tree", dump.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto tree = juce::JSON::parse (dump);
    const auto& props = tree["props"];
    EXPECT_EQ (props["profil"].toString(), "Reese");
    EXPECT_EQ (props["reference"].toString(), ref.getFullPathName());
    ASSERT_EQ (props["essais"].size(), 10);
    EXPECT_TRUE (props["essais"][0].toString().startsWith ("Big Reese PT")) << props["essais"][0].toString();
    ASSERT_NE (findNamed (tree, "statut"), nullptr);
    EXPECT_TRUE ((*findNamed (tree, "statut"))["text"].toString().isNotEmpty());
    EXPECT_TRUE (folder.getChildFile ("Plim Trap - essais/Big Reese PT10.xml").existsAsFile());
    PlimTrap::dossier().deleteRecursively();
}
