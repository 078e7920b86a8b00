/*
 * Runs the real application as a separate process, scripts its save page through command-line
 * actions and judges it by exit code and printed text. The settings written here are how the
 * second test reaches that process, so it has to put them back at the end. Both tests are skipped
 * when no display is set.
 */
#include "support/TestSupport.h"
#include "core/settings/PluginSettings.h"
#include <gtest/gtest.h>

namespace
{
testsupport::ProgramRun runApp (const juce::StringArray& args)
{
    return testsupport::runProgram (ONDAVELL_APP_BINARY, args, 120000);
}
} // namespace

TEST (SaveBatch, ThePageTypesRollsAndConfirms)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";
    // The actions must come in this order, since the confirm step prints the name and notes as
    // they stand at that moment. The spaces around the typed name are gone from the output.
    const auto run = runApp ({ "--page", "save", "--do", "save-name:  Night Drive ", "--do", "save-die:notes",
                               "--do", "save-confirm", "--quit" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("saved: Night Drive\n")) << run.output;
    // The line break right after "tags=" is part of the match, so any tag at all would fail it.
    EXPECT_TRUE (run.output.contains ("meta: tags=\n")) << run.output;   // no expression tag claimed on its own
    EXPECT_TRUE (run.output.contains ("meta: notes=- ")) << run.output;

    // There is no die for "style": the run ends with code 2 instead of ignoring the action.
    const auto refused = runApp ({ "--page", "save", "--do", "save-die:style", "--quit" });
    EXPECT_EQ (refused.exitCode, 2) << refused.output;
    const auto tags = runApp ({ "--page", "save/tags", "--quit" });
    EXPECT_EQ (tags.exitCode, 0) << tags.output;
}

TEST (SaveBatch, TheSettingNamesTheAssistantThatAnswers)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display";
    const auto standIn = juce::File (ONDAVELL_TEST_FIXTURES_DIR).getSiblingFile ("support").getChildFile ("assistant-stand-in");
    ASSERT_TRUE (PluginSettings::setValeur ("assistantChemin", standIn.getFullPathName()));
    const auto run = runApp ({ "--page", "save", "--do", "save-suggest", "--quit" });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("suggested: Stand In\n")) << run.output;

    ASSERT_TRUE (PluginSettings::setValeur ("assistantChemin", ""));   // an empty setting turns the assistant off
    const auto off = runApp ({ "--page", "save", "--do", "save-suggest", "--quit" });
    EXPECT_TRUE (off.output.contains ("The naming assistant is not installed on this computer.")) << off.output;
    // The attribute is removed, not left empty, because an empty value means "off" and would carry
    // over to later runs.
    PluginSettings::modifier ([] (juce::XmlElement& e) { e.removeAttribute ("assistantChemin"); });
}
